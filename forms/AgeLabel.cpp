/*
 * Shows the age from a birth-date editor in a bold, coloured label, and refreshes it when a grid's
 * row changes by a click or by the Up or Down key. Each refresh from the grid runs under the
 * window's error report.
 */
#include "forms/AgeLabel.h"

#include "common/UFuncoes.h"
#include "platform/dataset/Conversions.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/EventWatch.h"

#include <QKeyEvent>
#include <QTimer>

AgeLabel::AgeLabel(const dbw::DBEdit* birthDate, std::function<QDate()> today, const Look& look,
                   QWidget* parent)
    : QLabel(look.designText, parent), m_birthDate(birthDate), m_today(std::move(today))
{
    setObjectName(QStringLiteral("lb_idade"));
    QFont big = font();
    big.setPixelSize(look.pixelSize);
    big.setBold(true);
    setFont(big);
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, look.colour);
    setPalette(coloured);
    setMinimumWidth(170);
}

void AgeLabel::showAge()
{
    // The age is read from the editor's displayed text, not from a field value.
    const QString text = m_birthDate->editText();
    // No birth date, or no row: no age, and the handler goes on.
    if (ds::isBlankDateText(text)) {
        clear();
        return;
    }
    // ageText receives the parsed birth date and the date that the today callback returns.
    setText(ageText(ds::toDate(text), m_today()));
}

void AgeLabel::followGrid(dbw::DBGrid* grid)
{
    // A failure in showAge shows the error box over the window and does not stop the grid.
    const auto showGuarded = [this] { dlg::guarded(window(), [this] { showAge(); }); };
    connect(grid, &QAbstractItemView::clicked, this, showGuarded);
    new dbw::EventWatch(grid, QEvent::KeyPress, [this, showGuarded](QEvent* event) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // once the arrow has moved the row
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            QTimer::singleShot(0, this, showGuarded);
        // Returning false lets the grid still handle the key.
        return false;
    });
}
