#include "platform/widgets/DatePicker.h"

#include "platform/dataset/Conversions.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/EventWatch.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace dbw {

namespace {

const QString kDigits = QStringLiteral("ddMMyyyy");
constexpr int kSectionStarts[] = {0, 2, 4}; // day, month, year in the digits
constexpr int kLength = 8;

// Where the digit at index i stands in "dd/MM/yyyy".
int shownPosition(int i)
{
    return i + (i >= 2 ? 1 : 0) + (i >= 4 ? 1 : 0);
}

QString shown(const QString& digits)
{
    return digits.left(2) + QLatin1Char('/') + digits.mid(2, 2) + QLatin1Char('/') + digits.mid(4);
}

bool isSeparator(const QString& text)
{
    return text == u"/" || text == u"." || text == u"-";
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setUp();
}

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setUp();
}

void DatePicker::setUp()
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // a date picked in the calendar or stepped with the arrows ends what was being typed
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_showingTyped)
            m_next = -1;
    });
    // A click on the text (the calendar's arrow is the box's own) starts a new date.
    new EventWatch(lineEdit(), QEvent::MouseButtonPress, [this](QEvent*) {
        finishTyping();
        return false;
    });
    new EventWatch(lineEdit(), QEvent::MouseButtonRelease, [this](QEvent* event) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            startTyping(0);
            lineEdit()->selectAll(); // what is typed now replaces the whole date
        }
        return false;
    });
}

void DatePicker::startTyping(int digit)
{
    m_digits = date().toString(kDigits);
    m_next = digit;
}

void DatePicker::typeDigit(QChar digit)
{
    if (!isTyping())
        startTyping(kSectionStarts[std::clamp(currentSectionIndex(), 0, 2)]);
    if (m_next >= kLength)
        return; // every digit typed: like a full mask, the box takes no more
    m_digits[m_next++] = digit;
    showTyped();
}

void DatePicker::closeSection()
{
    // "1/" is the first day: the one digit typed moves to the end of its section.
    if (!isTyping() || (m_next != 1 && m_next != 3))
        return;
    const int start = m_next - 1;
    m_digits[start + 1] = m_digits[start];
    m_digits[start] = QLatin1Char('0');
    ++m_next;
    showTyped();
}

void DatePicker::stepBack()
{
    if (m_next > 0)
        --m_next;
    lineEdit()->setCursorPosition(shownPosition(m_next));
}

void DatePicker::showTyped()
{
    const QDate typed = QDate::fromString(m_digits, kDigits);
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        const QScopedValueRollback<bool> showing(m_showingTyped, true);
        setDate(typed);
    }
    // A date half typed may not exist yet (29/02 before its leap year): it is shown as typed,
    // past the box's own check, which would turn it into another date.
    const QSignalBlocker quiet(lineEdit());
    const QValidator* check = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(shown(m_digits));
    lineEdit()->setValidator(check);
    lineEdit()->setCursorPosition(shownPosition(m_next));
}

void DatePicker::finishTyping()
{
    if (!isTyping())
        return;
    m_next = -1;
    const QString typed = shown(m_digits);
    const QString held = textFromDateTime(dateTime());
    if (typed == held)
        return;
    lineEdit()->setText(held);
    dlg::showError(window(), ds::notADate(typed));
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        typeDigit(text[0]);
        return;
    }
    if (isSeparator(text)) {
        closeSection();
        return;
    }
    if (isTyping() && event->key() == Qt::Key_Backspace) {
        stepBack();
        return;
    }
    finishTyping();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    // back from the calendar or from a box: the typing goes on where it was
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        startTyping(0);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finishTyping();
    QDateEdit::focusOutEvent(event);
}

} // namespace dbw
