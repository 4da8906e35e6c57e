/*
 * Declares the schools search window: opening and closing its data, clearing the filter, and the
 * per-column search behind its three boxes.
 */
#pragma once

#include "forms/FormDialog.h"

class QLineEdit;

namespace dbw {
class DataSource;
class DBGrid;
} // namespace dbw

// "Pesquisar Escolas": the schools register, read-only, with three type-to-find boxes.
class TFrm_Pesquisa_Escolas final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Pesquisa_Escolas(QWidget* parent = nullptr);

    void ativabanco();
    void desativabanco();
    void LIMPAFILTRO();

protected:
    // Every show starts from the full list with empty boxes.
    void FormShow() override { LIMPAFILTRO(); }
    void FormClose(bool& canClose) override;

private:
    void search(const QString& prefix, const QString& typed);

    dbw::DataSource* m_ds_scola;
    QLineEdit* m_Editbusca;
    QLineEdit* m_edt_busca_coordenador;
    QLineEdit* m_edtbusca_contato;
    dbw::DBGrid* m_DBGrid1;
};
