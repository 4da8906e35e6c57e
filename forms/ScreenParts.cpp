/*
 * Small widget factories for the screens: an edit box forced to capitals, a white label, and a
 * panel painter that fills the background and turns its text white. All three set the widget's
 * palette, except the box, which uses the shared char-case helper.
 */
#include "forms/ScreenParts.h"

#include "platform/widgets/CharCase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

QLineEdit* capitalsBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    dbw::forceCharCase(box, dbw::CharCase::Upper);
    return box;
}

QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void paintPanel(QWidget* panel, const QColor& background)
{
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
}
