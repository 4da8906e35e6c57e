/*
 * Installs a single Enter-key filter, owned by the window, on each focusable child that exists at
 * the call. Enter clicks a focused button; on any other control it moves the focus to the next
 * tab-focusable, visible, enabled control of the same window.
 */
#include "forms/EnterMovesFocus.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class EnterFilter final : public QObject
{
public:
    // The window is the parent, so the filter is deleted with it.
    explicit EnterFilter(QWidget* window) : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // A focused button is clicked and the key is consumed, so the focus does not move past it.
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            button->click();
            return true;
        }
        focusNext(static_cast<QWidget*>(watched));
        return true;
    }

private:
    static void focusNext(QWidget* from)
    {
        // Walks the focus chain at most once round. Reaching from again ends the loop, and the
        // focus then stays where it was.
        for (QWidget* next = from->nextInFocusChain(); next && next != from;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
                next->window() == from->window()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
};

} // namespace

void installEnterMovesFocus(QWidget* window)
{
    auto* filter = new EnterFilter(window);
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // Controls with NoFocus never receive keys, so they get no filter.
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(filter);
    }
}
