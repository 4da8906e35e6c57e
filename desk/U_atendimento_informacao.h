#pragma once

#include "forms/RecordScreen.h"
#include "platform/system/Clock.h"

#include <QDateTime>

#include <functional>

class QLineEdit;

namespace dbw {
class DBEdit;
}

// "FORMULARIO DE ATENDIMENTO VIDA ESCOLAR": what families ask the school-life sector about a
// pupil, and how far each request has got.
class TFrm_Cad_Atendimento final : public RecordScreen
{
    Q_OBJECT

public:
    explicit TFrm_Cad_Atendimento(QWidget* parent = nullptr);

    // The clock for the date of a new request (tests set a fixed day).
    void setClock(sys::Clock clock) { m_clock = std::move(clock); }

    // The access check before a delete.
    bool nivel();

protected:
    void bntnovoClick() override;
    void bnteditarClick() override;
    bool mayDelete() override { return nivel(); }
    void edt_obsChange();
    // Only digits and the comma reach "ANO LETIVO"; true swallows the key.
    static bool dbanoletivoKeyPress(const QKeyEvent* key);
    void Atendimento1Click();

private:
    void buildEditors();
    void buildSearchStrip();
    void buildMenu();

    sys::Clock m_clock;
    dbw::DBEdit* m_dbdata_atend = nullptr;
    dbw::DBEdit* m_dbdata_nasc = nullptr;
    QLineEdit* m_edt_obs = nullptr;
};
