#pragma once

#include <QString>

class QLineEdit;

namespace dbw {

// Where a click into a box with an input mask (Qt's notation, e.g. "\(99\)00000-0000;_")
// leaves the cursor, so that what is typed next lands where the user means: in a box with
// nothing typed, at its first free position; in a blank stretch (past the typed text, or
// between brackets still empty), at the first free position of that stretch; on a typed
// character, there, to type over it. display is the box's text with its blanks.
int maskedClickPosition(const QString& inputMask, const QString& display, int clicked);

// Makes every plain click into the box follow maskedClickPosition while it has an input
// mask; a drag or a double click keeps its selection.
void keepClicksOnFreePositions(QLineEdit* box);

} // namespace dbw
