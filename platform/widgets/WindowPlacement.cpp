#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace dbw {

namespace {

// The window it opens over: its parent's, else the modal window or the active one.
QWidget* openerOf(QWidget* window)
{
    if (QWidget* parent = window->parentWidget())
        return parent->window();
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate != window && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

bool hasFrame(const QWidget* window)
{
    return window && window->isVisible() && window->windowHandle() &&
           !window->windowHandle()->frameMargins().isNull();
}

// The margins of a frame the window manager has already drawn: the window's own, its opener's,
// or any other window's on the screen.
QMargins knownFrameMargins(QWidget* window, QWidget* opener)
{
    if (window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
        return window->windowHandle()->frameMargins();
    if (hasFrame(opener))
        return opener->windowHandle()->frameMargins();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && hasFrame(other))
            return other->windowHandle()->frameMargins();
    }
    return typicalFrameMargins();
}

} // namespace

QMargins typicalFrameMargins()
{
    return {4, 32, 4, 6};
}

QRect placedClientRect(const QSize& client, const QMargins& frame, const QRect& available)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize size(std::clamp(client.width(), 1, std::max(1, available.width() - frameWidth)),
                     std::clamp(client.height(), 1, std::max(1, available.height() - frameHeight)));
    const QPoint frameTopLeft(available.x() + (available.width() - size.width() - frameWidth) / 2,
                              available.y() + (available.height() - size.height() - frameHeight) / 2);
    return {frameTopLeft + QPoint(frame.left(), frame.top()), size};
}

void placeOnScreen(QWidget* window)
{
    QWidget* opener = openerOf(window);
    if (!window->parentWidget() && opener) {
        window->winId(); // the native window, to say whose it is before it is shown
        window->windowHandle()->setTransientParent(opener->windowHandle());
    }
    const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    if (!screen || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return; // the window manager gives it the screen
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize wanted =
        window->size().expandedTo(window->minimumSizeHint()).boundedTo(window->maximumSize());
    window->setGeometry(
        placedClientRect(wanted, knownFrameMargins(window, opener), screen->availableGeometry()));
}

} // namespace dbw
