#pragma once

#include "forms/FormDialog.h"
#include "requests/SeatReservations.h"

#include <QDateTime>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// "RESERVAS COM PRAZO VENCIDO": the seats reserved whose family did not come by the deadline;
// "Liberar" gives them all back in one step, after a question.
class TFrm_Reservas_Vencidas final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Reservas_Vencidas(QWidget* parent = nullptr);

    void setClock(std::function<QDateTime()> now);
    const std::vector<requests::Seat>& overdue() const { return m_overdue; }
    void reload();
    void LiberarClick();

private:
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    std::vector<requests::Seat> m_overdue;
    QTableWidget* m_table;
    QLabel* m_count;
    QPushButton* m_liberar;
};

// Opens the list over the owner, or says what the database lacks.
void openOverdueSeats(QWidget* owner);
