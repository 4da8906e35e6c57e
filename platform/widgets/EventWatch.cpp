/*
 * Installs a filter on a widget that hands events of one type to a handler, swallowing those the
 * handler returns true for. The watcher is the widget's child, so it goes with it. onClick always
 * lets the press through.
 */
#include "platform/widgets/EventWatch.h"

#include <QWidget>

namespace dbw {

EventWatch::EventWatch(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler)
    : QObject(widget), m_type(type), m_handler(std::move(handler))
{
    widget->installEventFilter(this);
}

bool EventWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == m_type && m_handler(event))
        return true;
    return QObject::eventFilter(watched, event);
}

void onClick(QWidget* widget, std::function<void()> handler)
{
    new EventWatch(widget, QEvent::MouseButtonPress, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

} // namespace dbw
