#pragma once

#include "forms/RecordScreen.h"

class QLineEdit;

// The schools' contact people, searched by name or by school.
class TFrm_Cad_Colaborador final : public RecordScreen
{
    Q_OBJECT

public:
    explicit TFrm_Cad_Colaborador(QWidget* parent = nullptr);

    // The access check before a delete.
    bool nivel();

protected:
    void FormShow() override;
    void EditbuscaChange() override;
    void edtescolaChange();
    void bntfiltroClick();
    void EditbuscaClick() { bntfiltroClick(); }
    void edtescolaClick() { bntfiltroClick(); }
    bool mayDelete() override { return nivel(); }

private:
    // The two boxes share the dataset's one filter: the box typed in last wins.
    void searchBy(const QString& prefix, const QLineEdit* box);

    QLineEdit* m_edtescola;
};
