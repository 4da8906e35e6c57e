#pragma once

#include <QDate>
#include <QDateTime>

#include <concepts>
#include <functional>
#include <type_traits>

namespace sys {

// What a screen takes as now: the system's clock, unless a test gives it another.
class Clock
{
public:
    Clock() = default;
    // Any source of the current moment; an empty one leaves the system's clock.
    template <typename Source>
    requires(!std::same_as<std::remove_cvref_t<Source>, Clock> && std::is_invocable_r_v<QDateTime, Source&>)
        Clock(Source source)
        : m_source(std::move(source))
    {
    }

    QDateTime now() const { return m_source ? m_source() : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }

private:
    std::function<QDateTime()> m_source;
};

} // namespace sys
