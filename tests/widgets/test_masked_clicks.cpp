// Where a click into a masked box leaves the cursor, and what typing after it gives.
#include "platform/widgets/EditMask.h"
#include "platform/widgets/MaskedClicks.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The same masks as the data-aware tests' fields, turned into Qt input masks once.
const QString kPhone = dbw::EditMask::parse(QStringLiteral("!\\(99\\)00000-0000;1;_")).qtInputMask();
const QString kCpf = dbw::EditMask::parse(QStringLiteral("000\\.000\\.000\\-00;1;_")).qtInputMask();
const QString kDate = dbw::EditMask::parse(QStringLiteral("!99/99/0000;1;_")).qtInputMask();
const QString kTime = dbw::EditMask::parse(QStringLiteral("!90:00;1;_")).qtInputMask();

// maskedClickPosition takes the Qt mask, the text shown and the clicked position, and returns
// where the cursor goes. In these cases a click on a typed digit stays there, while a click past
// what is typed goes to the blank after the last typed character, or to the first free position
// when nothing is typed. The one-digit area code shows both: clicked at 14 it goes to 8, clicked
// on its blank at 1 it stays.
TEST(MaskedClicks, TheCursorGoesToTheFreePositionTheClickMeans)
{
    const struct
    {
        const char* name;
        QString mask;
        QString display;
        int clicked;
        int placed;
    } cases[] = {
        {"empty phone, at the start", kPhone, QStringLiteral("(__)_____-____"), 0, 1},
        {"empty phone, between the brackets", kPhone, QStringLiteral("(__)_____-____"), 2, 1},
        {"empty phone, on the closing bracket", kPhone, QStringLiteral("(__)_____-____"), 3, 1},
        {"empty phone, right of the mask", kPhone, QStringLiteral("(__)_____-____"), 14, 1},
        {"area code typed, at the end", kPhone, QStringLiteral("(49)_____-____"), 14, 4},
        {"area code typed, before its bracket", kPhone, QStringLiteral("(49)_____-____"), 3, 4},
        {"one digit typed, in the number", kPhone, QStringLiteral("(4_)_____-____"), 7, 2},
        {"half a number, past the hyphen", kPhone, QStringLiteral("(49)991__-____"), 12, 7},
        {"on a typed digit: there, to type over it", kPhone, QStringLiteral("(49)99123-4567"), 5, 5},
        {"full, right of the mask: the end", kPhone, QStringLiteral("(49)99123-4567"), 14, 14},
        {"a stored one-digit area code, at the end", kPhone, QStringLiteral("(_6)4912_-____"), 14, 8},
        {"a stored one-digit area code, on its blank", kPhone, QStringLiteral("(_6)4912_-____"), 1, 1},
        {"empty cpf, in the middle", kCpf, QStringLiteral("___.___.___-__"), 7, 0},
        {"cpf in part, at the end", kCpf, QStringLiteral("123.4__.___-__"), 14, 5},
        {"cpf in part, on a dot", kCpf, QStringLiteral("123.456.___-__"), 7, 8},
        {"empty date, at the end", kDate, QStringLiteral("__/__/____"), 10, 0},
        {"date in part, in the year", kDate, QStringLiteral("11/1_/____"), 8, 4},
        {"date, on the month", kDate, QStringLiteral("11/12/2026"), 3, 3},
        {"empty time, at the end", kTime, QStringLiteral("__:__"), 5, 0},
        {"hour typed, at the end", kTime, QStringLiteral("09:__"), 5, 3},
        {"no mask: where clicked", QString(), QStringLiteral("ABC"), 2, 2},
    };
    for (const auto& c : cases) {
        // The name of the case is printed if the position differs.
        EXPECT_EQ(dbw::maskedClickPosition(c.mask, c.display, c.clicked), c.placed) << c.name;
    }
}

// A real box, clicked with the mouse at the pixel of each position, then typed into.
TEST(MaskedClicks, TypingAfterAClickFillsTheBoxFromTheFreePosition)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 220, 28);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 50, 220, 28);
    // Clicks into box are kept on free positions. other takes the focus before each click, so each
    // click enters box anew.
    dbw::keepClicksOnFreePositions(box);
    window.show();
    QApplication::setActiveWindow(&window);

    // the pixel of a cursor position in the box
    auto pixelOf = [&](int position) {
        box->setCursorPosition(position);
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    };
    const struct
    {
        const char* name;
        QString mask;
        int clickAt; // a cursor position, or -1: right of the text
        const char* keys;
        QString shown;
    } cases[] = {
        {"phone, right of an empty mask", kPhone, -1, "49912345678", QStringLiteral("(49)91234-5678")},
        {"phone, between the brackets", kPhone, 2, "49912345678", QStringLiteral("(49)91234-5678")},
        {"phone, on the hyphen", kPhone, 9, "49912345678", QStringLiteral("(49)91234-5678")},
        {"cpf, right of an empty mask", kCpf, -1, "12345678909", QStringLiteral("123.456.789-09")},
        {"cpf, in the middle", kCpf, 6, "12345678909", QStringLiteral("123.456.789-09")},
        {"date, right of an empty mask", kDate, -1, "05032020", QStringLiteral("05/03/2020")},
        {"date, on a slash", kDate, 5, "05032020", QStringLiteral("05/03/2020")},
        {"time, right of an empty mask", kTime, -1, "0930", QStringLiteral("09:30")},
    };
    for (const auto& c : cases) {
        box->setInputMask(c.mask);
        box->clear();
        other->setFocus();
        // -1 clicks 6 pixels from the right edge, past the mask's text.
        const QPoint at = c.clickAt < 0 ? QPoint(box->width() - 6, box->height() / 2) : pixelOf(c.clickAt);
        box->setCursorPosition(0);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        // Wherever the click lands, every digit ends in its place.
        EXPECT_EQ(box->displayText(), c.shown) << c.name;
    }
}

} // namespace
