#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class QWidget;

namespace dbw {

// Calls the handler for each event of one type that reaches the widget, before the widget
// sees it; the handler returns true to swallow the event. Edit boxes have no click event,
// editors no exit event: screens watch for them with this.
class EventWatch final : public QObject
{
    Q_OBJECT

public:
    EventWatch(QWidget* widget, QEvent::Type type, std::function<bool(QEvent*)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

// The handler runs on a mouse press on the widget; the widget still gets the press.
void onClick(QWidget* widget, std::function<void()> handler);

} // namespace dbw
