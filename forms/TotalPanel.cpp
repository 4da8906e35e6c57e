/*
 * Builds the purple total panel, a caption centred above a bold 18-pixel counter label, stacked
 * with no spacing. The counter label goes back through the out-parameter, which must point to
 * writable storage because it is written every time.
 */
#include "forms/TotalPanel.h"

#include "forms/ScreenParts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

QFrame* totalPanel(QWidget* parent, QLabel** counter)
{
    auto* total = new QFrame(parent);
    total->setObjectName(QStringLiteral("pnl_total"));
    paintPanel(total, QColor(128, 0, 128));
    auto* layout = new QVBoxLayout(total);
    layout->setContentsMargins(10, 2, 10, 2);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(QStringLiteral("Total Geral "), total), 0, Qt::AlignHCenter);
    auto* label = new QLabel(QStringLiteral("total"), total);
    label->setObjectName(QStringLiteral("lbl_total_aluno"));
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    label->setFont(bold);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    *counter = label;
    return total;
}
