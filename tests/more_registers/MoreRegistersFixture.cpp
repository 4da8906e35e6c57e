/*
 * Drives screens the way a user would for the register tests. SetUp builds a fresh data holder and
 * signs in as SUPORTE, and TearDown undoes both in reverse order. The helpers show and activate a
 * screen, click a named button, type text key by key through whatever holds focus, replace an
 * editor's contents, and save a screenshot when asked to.
 */
#include "tests/more_registers/MoreRegistersFixture.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QtTest/QTest>

void MoreRegistersTest::SetUp()
{
    // A new m_data is built for every test and dropped in TearDown, so no rows or state carry from
    // one test into the next.
    m_data.emplace();
    signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
}

void MoreRegistersTest::TearDown()
{
    // The login source is cleared before the data goes, so no lambda naming the last login
    // outlives the test.
    setSignedInLoginSource({});
    m_data.reset();
}

void MoreRegistersTest::showScreen(QWidget* screen)
{
    screen->show();
    QApplication::setActiveWindow(screen);
}

void MoreRegistersTest::signInAs(const QString& login, const QString& password)
{
    // The lambda captures login by value, so the source keeps answering after the caller's string
    // is gone; the user dataset is closed first so its next open runs with the new login and
    // password.
    setSignedInLoginSource([login] { return login; });
    dm->CdsUsuario->close();
    dm->CdsUsuario->setParam(QStringLiteral("login"), login);
    dm->CdsUsuario->setParam(QStringLiteral("senha"), password);
}

void MoreRegistersTest::click(QWidget* screen, const char* name)
{
    // A button that is not found is skipped without a failure; a disabled one records a failure
    // naming it and is still clicked.
    if (auto* b = child<QAbstractButton>(screen, name)) {
        EXPECT_TRUE(b->isEnabled()) << name;
        b->click();
    }
}

void MoreRegistersTest::typeInto(QWidget* widget, const QString& text)
{
    widget->setFocus();
    for (QChar c : text) {
        // Focus is read again for every character because a key such as Tab, or a grid opening its
        // cell editor, can move it mid-string; ASCII goes as a key click, anything else (the "í"
        // in "Matrícula") as a text-only event with Key_unknown.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void MoreRegistersTest::retype(QWidget* edit, const QString& digits)
{
    edit->setFocus();
    // Ctrl+A then Backspace empties the editor and Home puts the cursor at the start, so the
    // digits land on an empty field even when an input mask is present.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, digits);
}

void MoreRegistersTest::screenshot(QWidget* screen, const QString& name)
{
    // Screenshots are opt-in: with QN_SCREENSHOT_DIR unset nothing is written; otherwise the
    // folder is created if needed and the file is saved as name plus ".png".
    const QString target = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    if (target.isEmpty())
        return;
    QDir().mkpath(target);
    EXPECT_TRUE(screen->grab().save(QDir(target).filePath(name + QStringLiteral(".png"))));
}
