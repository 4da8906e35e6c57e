#pragma once

#include "forms/FormDialog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

// A window that lists requests to act on, one line each: a double click (or "Ir para o
// Pedido") closes it and shows that request in the register.
class RequestListWindow : public FormDialog
{
    Q_OBJECT

public:
    using GoTo = std::function<void(int key)>;

    struct Line
    {
        int key = 0;
        QStringList cells;
        bool shaded = false; // groups of lines alternate their ground
    };

    void setGoTo(GoTo goTo) { m_goTo = std::move(goTo); }
    QTableWidget* table() const { return m_table; }

    // "Ir para o Pedido": the selected line's request.
    void btn_ir_pedidoClick();

protected:
    RequestListWindow(const QString& name, const QString& caption, const QString& rule, QWidget* parent);
    void setLines(const QStringList& headings, const std::vector<Line>& lines, const QString& count);

private:
    GoTo m_goTo;
    QTableWidget* m_table;
    QLabel* m_count;
    std::vector<int> m_keys;
};
