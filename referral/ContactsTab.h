#pragma once

#include "platform/system/Clock.h"
#include "referral/CurrentRequestTab.h"

#include <QDateTime>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dbw {
class DBGrid;
}

namespace requests {
class ContactLog;
}

namespace referral {

// "CONTATOS": the attempts to reach the selected request's family, newest first, and a line to
// record one; or, on a database that lacks the table, what to do about it.
class ContactsTab final : public CurrentRequestTab
{
    Q_OBJECT

public:
    ContactsTab(ds::ClientDataSet* requests, QWidget* parent);

    bool available() const { return m_log != nullptr; }
    QString missingText() const;
    requests::ContactLog* log() const { return m_log; }
    void setClock(sys::Clock clock) { m_clock = std::move(clock); }
    QPushButton* overdueButton() const { return m_overdue; }

    // "Registrar Contato"
    void btn_registrar_contatoClick();

protected:
    void showRequest(std::optional<int> key) override;

private:
    void buildEntry(QWidget* box);
    void outcomeChosen();

    sys::Clock m_clock;
    requests::ContactLog* m_log = nullptr;
    QLabel* m_notice = nullptr;
    dbw::DBGrid* m_grid = nullptr;
    QComboBox* m_channel = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_outcome = nullptr;
    QLineEdit* m_deadline = nullptr;
    QLineEdit* m_note = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_overdue = nullptr;
};

} // namespace referral
