#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

namespace dbw {

// A date box with its calendar that takes a whole date typed in one go: the digits of the
// day, the month and the year one after the other, the slashes optional ("01122026",
// "1/12/2026"). A click into the box, or the focus coming in, starts the date anew at the
// day; a section full of digits passes on to the next; the arrow keys and the calendar work
// as usual. A typed date that does not exist is not taken: leaving the box says so and shows
// the date it still holds.
class DatePicker final : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);
    explicit DatePicker(const QDate& date, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setUp();
    void startTyping(int digit);
    void typeDigit(QChar digit);
    void closeSection();
    void stepBack();
    void showTyped();
    // Ends the typing; a date that does not exist is reported and the box shows its date again.
    void finishTyping();
    bool isTyping() const { return m_next >= 0; }

    QString m_digits; // ddMMyyyy as shown while typing
    int m_next = -1;  // the digit typed next; -1 while not typing
    bool m_showingTyped = false;
};

} // namespace dbw
