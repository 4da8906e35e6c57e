/*
 * Paints a status bar of panels whose widths stretch to fit their text. setText stores a text and
 * schedules a repaint. At paint time the font shrinks in half-point steps until the needed widths
 * fit the bar, and the panel rectangles are laid out left to right from those widths. The clock
 * and the time and date text helpers used by status bars also live here.
 */
#include "shell/StatusPanels.h"

#include "platform/system/Locale.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <numeric>

StatusPanels::StatusPanels(const QString& objectName, int height, std::vector<Panel> panels, QWidget* parent)
    : QWidget(parent), m_panels(std::move(panels)), m_texts(m_panels.size())
{
    setObjectName(objectName);
    setFixedHeight(height);
    // the panels' widths were laid out for a small sans-serif face
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    setFont(small);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusPanels::setText(int panel, const QString& text)
{
    // at() throws std::out_of_range for an index outside the panel list given at construction.
    m_texts.at(static_cast<size_t>(panel)) = text;
    update();
}

QString StatusPanels::text(int panel) const
{
    return m_texts.at(static_cast<size_t>(panel));
}

namespace {
// Pixels added to each text's measured width before it is compared with the panel's own width.
constexpr int Padding = 6;
constexpr double SmallestPoints = 6;
} // namespace

std::vector<int> StatusPanels::neededWidths(double pointSize) const
{
    std::vector<int> widths;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        QFont font = this->font();
        font.setPointSizeF(pointSize);
        font.setBold(m_panels[i].bold);
        widths.push_back(
            std::max(m_panels[i].width, QFontMetrics(font).horizontalAdvance(m_texts[i]) + Padding));
    }
    return widths;
}

double StatusPanels::fittingPointSize() const
{
    double size = font().pointSizeF();
    auto total = [this](double points) {
        const std::vector<int> widths = neededWidths(points);
        return std::accumulate(widths.begin(), widths.end(), 0);
    };
    // Steps of half a point, clamped at 6: from 8 points the tries are 8, 7.5, 7, 6.5 and 6. At 6
    // the loop stops even if the texts still overflow.
    while (size > SmallestPoints && total(size) > width())
        size = std::max(SmallestPoints, size - 0.5);
    return size;
}

QFont StatusPanels::textFont(int panel) const
{
    QFont result = font();
    result.setPointSizeF(fittingPointSize());
    result.setBold(m_panels.at(size_t(panel)).bold);
    return result;
}

QRect StatusPanels::panelRect(int panel) const
{
    // Each panel as wide as its text asks; when the bar is too narrow for that even in the
    // smallest font, the panels that grew give the excess back in proportion to their growth.
    std::vector<int> widths = neededWidths(fittingPointSize());
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    int growth = 0;
    for (size_t i = 0; i < m_panels.size(); ++i)
        growth += widths[i] - m_panels[i].width;
    // Excess is capped by growth, so no panel ends below its given width. A non-positive excess
    // leaves the widths as they are, and a positive one implies a positive growth to divide by.
    // Example: given widths 150 and 150 need 150 and 250 at the smallest font. In a 300-pixel bar,
    // total is 400, growth 100 and excess 100, so the second panel gives back all 100 and ends at
    // 150. In a 350-pixel bar the excess is 50 and it ends at 200.
    const int excess = std::min(total - width(), growth);
    int left = 0;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        if (excess > 0)
            widths[i] -= int(qint64(widths[i] - m_panels[i].width) * excess / growth);
        if (int(i) == panel)
            return QRect(left, 1, widths[i], height() - 1);
        left += widths[i];
    }
    // An index past the last panel gets an empty rectangle.
    return {};
}

void StatusPanels::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Window);
    painter.fillRect(rect(), face);
    painter.setPen(face.darker(125));
    painter.drawLine(0, 0, width(), 0);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const Panel& panel = m_panels[i];
        const QRect box = panelRect(int(i));
        painter.fillRect(box, face);
        painter.setPen(face.darker(125));
        painter.drawLine(box.right(), box.top() + 2, box.right(), box.bottom() - 2);
        painter.setFont(textFont(int(i)));
        painter.setPen(panel.color);
        // The clip stops one pixel short of the right edge, where the separator line was just
        // drawn, so the text cannot cover it.
        painter.setClipRect(box.adjusted(0, 0, -1, 0));
        painter.drawText(box.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         m_texts[i]);
        painter.setClipping(false);
    }
}

QString longTimeText()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

QString longDateText()
{
    return sys::longDate(QDate::currentDate());
}

QTimer* startClock(QObject* owner, std::function<void()> tick)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    // The owner is the connection's context, so tick stops being called once the owner is
    // destroyed.
    QObject::connect(timer, &QTimer::timeout, owner, std::move(tick));
    timer->start();
    return timer;
}
