/*
 * Drives the referral screens for tests. Each test gets a fresh demo data module dated by now()
 * and is signed in as VIDA. The helpers then show a screen, press tool or push buttons by object
 * name, pick combo items, type keys and save grabs of the screen. Signing in swaps the login
 * source and resets the user dataset's parameters, so it has to happen before a screen that reads
 * them is opened. The showing, clicking and typing helpers end by processing pending events, so
 * slots and repaints have run before the next assertion. onNextModal queues a handler for the next
 * modal window; if the handler leaves that window open, it records a failure and accepts the
 * window.
 */
#include "tests/referral/ReferralFixture.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

void ReferralTest::SetUp()
{
    demo = std::make_unique<testing_support::DemoDataModule>(true, now().date());
    signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
}

void ReferralTest::TearDown()
{
    demo.reset();
    setSignedInLoginSource({});
}

void ReferralTest::signInAs(const QString& login, const QString& password)
{
    // The login is captured by value, so the source keeps returning it after the caller's string
    // is gone.
    setSignedInLoginSource([login] { return login; });
    // The user dataset is closed first, so the new login and password parameters are used when it
    // is next opened instead of the previous user's row.
    dm->CdsUsuario->close();
    dm->CdsUsuario->setParam(QStringLiteral("login"), login);
    dm->CdsUsuario->setParam(QStringLiteral("senha"), password);
}

void ReferralTest::showScreen(QWidget* screen)
{
    screen->show();
    // Making the screen the active window lets focus and key handling behave as they would for a
    // user.
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
}

void ReferralTest::clickTool(QWidget* screen, const char* name)
{
    // A button that is not found is skipped without a failure. Only a button that exists but is
    // disabled records a failure, and the message names it.
    if (auto* b = child<QToolButton>(screen, name)) {
        EXPECT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    QApplication::processEvents();
}

void ReferralTest::clickButton(QWidget* screen, const char* name)
{
    if (auto* b = child<QPushButton>(screen, name))
        b->click();
    QApplication::processEvents();
}

void ReferralTest::pick(QComboBox* combo, const QString& item)
{
    // The match is exact and case-sensitive, so "eja" would not select "EJA". A missing item stops
    // the helper through the ASSERT before the index changes.
    const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which fires only on a user's choice, so the signal
    // is emitted here for slots that listen for the pick.
    emit combo->activated(index);
}

void ReferralTest::typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
    QApplication::processEvents();
}

void ReferralTest::mousePress(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
}

void ReferralTest::screenshot(QWidget* screen, const QString& name)
{
    // Grabs are taken only when QN_SCREENSHOT_DIR is set. Without it the call does nothing and
    // asserts nothing.
    const QString dir = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

void onNextModal(std::function<void(QWidget*)> handler)
{
    // A zero-delay single shot runs once the caller has entered the modal event loop, which is
    // when activeModalWidget returns the new window.
    QTimer::singleShot(0, qApp, [handler = std::move(handler)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no window opened modally";
        // The QPointer clears itself if the handler destroyed the window, so the check below never
        // touches a deleted widget.
        const QPointer<QWidget> window(modal);
        handler(modal);
        // If the window is still visible and still the top modal, the handler never closed it.
        // done(Accepted) ends its loop so the test does not hang.
        if (window && window->isVisible() && window == QApplication::activeModalWidget()) {
            ADD_FAILURE() << window->objectName().toStdString() << " was left open";
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->done(QDialog::Accepted);
        }
    });
}
