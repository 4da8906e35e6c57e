#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Small pieces the screens are built from.

// A plain edit box that turns whatever is typed or pasted into capitals (the search boxes).
QLineEdit* capitalsBox(QWidget* parent, const QString& name);

// A label written in white, for the coloured strips.
QLabel* whiteLabel(const QString& text, QWidget* parent);

// Fills a panel with a colour; its labels write in white.
void paintPanel(QWidget* panel, const QColor& background);
