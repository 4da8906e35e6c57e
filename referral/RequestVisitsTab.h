#pragma once

#include "referral/CurrentRequestTab.h"

#include <QDateTime>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace referral {

// "ATENDIMENTOS": the visits the family made about the selected request, newest first, with
// how long it waited when the desk stamped its arrival and service, and a button to record a
// visit; or, on a database that lacks the table, what to do about it.
class RequestVisitsTab final : public CurrentRequestTab
{
    Q_OBJECT

public:
    RequestVisitsTab(ds::ClientDataSet* requests, QWidget* parent);

    bool available() const { return m_grid != nullptr; }
    QString missingText() const;
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    QTableWidget* grid() const { return m_grid; }

    // "Registrar Atendimento": a visit about the selected request, now.
    void btn_registrar_atendimentoClick();

protected:
    void showRequest(std::optional<int> key) override;

private:
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    QLabel* m_notice = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace referral
