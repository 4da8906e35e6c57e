#include "platform/widgets/MaskedClicks.h"

#include "platform/widgets/EventWatch.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <vector>

namespace dbw {

namespace {

struct MaskLayout
{
    std::vector<int> editable; // display positions that take a typed character
    QChar blank = QLatin1Char(' ');
};

MaskLayout layoutOf(const QString& inputMask)
{
    static const QString takesInput = QStringLiteral("AaNnXx90Dd#HhBb");
    static const QString takesNoPlace = QStringLiteral("><![]{}");
    MaskLayout layout;
    const qsizetype end = inputMask.indexOf(QLatin1Char(';'));
    const QString mask = end < 0 ? inputMask : inputMask.left(end);
    if (end >= 0 && end + 1 < inputMask.size())
        layout.blank = inputMask[end + 1];
    int position = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\')) {
            ++i; // the next character is shown as it is
            ++position;
        } else if (takesInput.contains(c)) {
            layout.editable.push_back(position++);
        } else if (!takesNoPlace.contains(c)) {
            ++position;
        }
    }
    return layout;
}

} // namespace

int maskedClickPosition(const QString& inputMask, const QString& display, int clicked)
{
    const MaskLayout layout = layoutOf(inputMask);
    const std::vector<int>& places = layout.editable;
    if (places.empty())
        return clicked;
    auto filled = [&](size_t k) {
        const int at = places[k];
        return at < display.size() && display[at] != layout.blank;
    };
    // the first position at or after the click that takes a character
    size_t k = 0;
    while (k < places.size() && places[k] < clicked)
        ++k;
    if (k < places.size() && filled(k))
        return places[k];
    while (k > 0 && !filled(k - 1))
        --k;
    return k < places.size() ? places[k] : static_cast<int>(display.size());
}

void keepClicksOnFreePositions(QLineEdit* box)
{
    new EventWatch(box, QEvent::MouseButtonRelease, [box](QEvent* event) {
        // The press has placed the cursor where the mouse was; the release leaves it alone.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !box->inputMask().isEmpty() &&
            !box->hasSelectedText())
            box->setCursorPosition(
                maskedClickPosition(box->inputMask(), box->displayText(), box->cursorPosition()));
        return false;
    });
}

} // namespace dbw
