#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Search boxes that the plain widgets lack.

// The masked telephone box, "(  )     -    " while empty.
QLineEdit* makePhoneBox(QWidget* parent, const QString& name);
// The phone box's text as the stored telephones read: literals kept, a blank for every
// position not typed yet.
QString phoneText(const QLineEdit* box);
// Empties a box without running its change handler.
void clearQuietly(QLineEdit* box);
