#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace dbw {

// The frame a window manager adds around a window while none is known yet: a title bar and
// thin borders, a little more than the usual ones.
QMargins typicalFrameMargins();

// Where a window's client area goes so that the whole window, frame included, is centred in
// the available area and inside it; a client larger than the room the frame leaves is made
// smaller.
QRect placedClientRect(const QSize& client, const QMargins& frame, const QRect& available);

// Before a window is shown: ties it, when it has no parent, to the window it opens over, so
// that a window manager keeps them together (minimised and restored as one); and places it,
// frame included, wholly on the screen of that window.
void placeOnScreen(QWidget* window);

} // namespace dbw
