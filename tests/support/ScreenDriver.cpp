#include "tests/support/ScreenDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

namespace screen_driver {

void showScreen(QWidget* screen)
{
    screen->show();
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
}

void click(QWidget* screen, const char* name)
{
    if (auto* b = child<QAbstractButton>(screen, name)) {
        EXPECT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    QApplication::processEvents();
}

void tryClick(QWidget* screen, const char* name)
{
    if (auto* b = child<QAbstractButton>(screen, name))
        b->click();
    QApplication::processEvents();
}

void typeInto(QWidget* widget, const QString& text)
{
    widget->setFocus();
    for (QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
}

void retype(QWidget* edit, const QString& digits)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, digits);
}

void pick(QComboBox* combo, const QString& item)
{
    const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void mousePress(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
}

void screenshot(QWidget* screen, const QString& name)
{
    const QString dir = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // what a window fills in after its first paint, and the layout that makes room for it
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

void onNextModal(std::function<void(QWidget*)> handler)
{
    QTimer::singleShot(0, qApp, [handler = std::move(handler)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no window opened modally";
        const QPointer<QWidget> window(modal);
        handler(modal);
        if (window && window->isVisible() && window == QApplication::activeModalWidget()) {
            ADD_FAILURE() << window->objectName().toStdString() << " was left open";
            leave(window);
        }
    });
}

void leaveNextModal(QStringList* seen)
{
    onNextModal([seen](QWidget* window) {
        seen->append(window->objectName());
        leave(window);
    });
}

void leave(QWidget* window)
{
    auto* dialog = qobject_cast<QDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->done(QDialog::Accepted);
}

} // namespace screen_driver
