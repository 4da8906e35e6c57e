// The date boxes take a whole date typed after a click or a Tab.
#include "platform/widgets/DatePicker.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class DatePickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        picker = new dbw::DatePicker(QDate(2026, 2, 1), &window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(picker);
        layout->addWidget(after);
        window.resize(300, 120);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Into the box the way given, from the box before it.
    void enter(const char* way)
    {
        before->setFocus();
        QApplication::processEvents();
        auto* text = picker->findChild<QLineEdit*>();
        const QString how = QString::fromLatin1(way);
        if (how == u"tab")
            QTest::keyClick(before, Qt::Key_Tab);
        else if (how == u"click at the start")
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(4, text->height() / 2));
        else if (how == u"click in the middle")
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
        else
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier,
                              QPoint(text->width() - 4, text->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(picker->hasFocus()) << way;
    }

    testing_support::DialogScript dialogs;
    QWidget window;
    QLineEdit* before = nullptr;
    dbw::DatePicker* picker = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(DatePickerTest, TakesAWholeDateTypedAfterAClickOrATab)
{
    const struct
    {
        const char* keys;
        QDate date; // after leaving the box
    } typed[] = {
        {"01122026", QDate(2026, 12, 1)},
        {"31012025", QDate(2025, 1, 31)}, // a day the month on screen (February) has not
        {"29022024", QDate(2024, 2, 29)}, // a leap day, typed before its year
        {"05032025", QDate(2025, 3, 5)},
        {"1/3/2025", QDate(2025, 3, 1)},  // slashes close a section typed in part
        {"0112", QDate(2026, 12, 1)},     // day and month alone: the year stays
        {"011220269", QDate(2026, 12, 1)} // a digit past the year goes nowhere
    };
    for (const char* way : {"tab", "click at the start", "click in the middle", "click at the end"}) {
        for (const auto& t : typed) {
            SCOPED_TRACE(std::string(way) + " " + t.keys);
            picker->setDate(QDate(2026, 2, 1));
            enter(way);
            QTest::keyClicks(picker, QString::fromLatin1(t.keys));
            QTest::keyClick(picker, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(picker->date(), t.date);
            EXPECT_EQ(picker->text(), t.date.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(DatePickerTest, ADateThatDoesNotExistIsRefusedOnceWhenLeft)
{
    picker->setDate(QDate(2026, 2, 1));
    enter("click in the middle");
    QTest::keyClicks(picker, QStringLiteral("31042026"));
    EXPECT_EQ(picker->text(), QStringLiteral("31/04/2026")) << "shown as typed";
    QTest::keyClick(picker, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("'31/04/2026' não é uma data válida")});
    EXPECT_EQ(picker->date(), QDate(2026, 2, 1));
    EXPECT_EQ(picker->text(), QStringLiteral("01/02/2026"));
}

TEST_F(DatePickerTest, ArrowsAndBackspaceStillWork)
{
    picker->setDate(QDate(2026, 2, 1));
    enter("tab");
    QTest::keyClicks(picker, QStringLiteral("153"));
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClicks(picker, QStringLiteral("042026"));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(picker->date(), QDate(2026, 4, 15)) << "the month's digit typed again";

    enter("tab");
    QTest::keyClick(picker, Qt::Key_Up); // the day, one up
    EXPECT_EQ(picker->date(), QDate(2026, 4, 16));

    // typing begun, then a date picked in the calendar: what is typed next starts anew from the day
    enter("tab");
    QTest::keyClicks(picker, QStringLiteral("2"));
    picker->setDate(QDate(2027, 7, 9)); // as the calendar sets it
    QTest::keyClicks(picker, QStringLiteral("05"));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(picker->date(), QDate(2027, 7, 5)) << "the picked date's month and year";
}

} // namespace
