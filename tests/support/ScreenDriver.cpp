/*
 * Drives Qt widgets for GoogleTest screen tests the way a user would. Controls are found by
 * objectName, then clicked, typed into or picked from, and most actions then pump the event loop
 * so their effects land before the next step. screenshot checks a window's grabbed picture and its
 * layout, and may save it. onNextModal queues a handler on a zero-delay timer, so it must be
 * called before the code that opens the modal. The handler is meant to meet that modal's own event
 * loop, and leave ends a QDialog as accepted.
 */
#include "tests/support/ScreenDriver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

namespace screen_driver {

void showScreen(QWidget* screen)
{
    screen->show();
    // Activation makes this window the one whose focus widget QApplication reports, which typeInto
    // relies on.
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
        // The target is chosen per character because a key may open an editor inside widget that
        // takes the focus, and the rest of the text must go there; a focus outside widget is
        // ignored.
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
        // ASCII goes as a key click; any other character, such as 'ç' (code 231), goes as
        // Key_unknown carrying the character as its text.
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
    // Select all, erase, then Home, in that order, so the digits fill the mask from its first
    // position.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, digits);
}

void pick(QComboBox* combo, const QString& item)
{
    // The match is exact and case-sensitive: with items "Sala" and "Sala 1", only the first
    // matches "Sala".
    const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so slots bound to activated would not run
    // without this.
    emit combo->activated(index);
}

void mousePress(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
}

namespace {

// Widgets of a scrolled area's contents move past its edges by design.
bool scrolledContents(const QWidget* widget)
{
    // The walk starts at the parent and asks of each ancestor whether it is the viewport of its
    // own parent scroll area, so a widget at any depth below a viewport counts.
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w)
            return true;
    }
    return false;
}

int distinctColours(const QImage& picture, int enough)
{
    QSet<QRgb> colours;
    // Every third pixel of every third row is sampled, and sampling stops once enough colours are
    // found, so the result is at most enough.
    for (int y = 0; y < picture.height() && colours.size() < enough; y += 3) {
        for (int x = 0; x < picture.width() && colours.size() < enough; x += 3)
            colours.insert(picture.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

} // namespace

void screenshot(QWidget* screen, const QString& name)
{
    // what a window fills in after its first paint, and the layout that makes room for it
    QApplication::processEvents();
    QApplication::processEvents();
    const std::string what = name.toStdString();
    ASSERT_TRUE(screen->isVisible()) << what << ": the window is not on the screen";
    const QImage picture = screen->grab().toImage();
    ASSERT_FALSE(picture.isNull()) << what;
    // grab works in device pixels: a 400x300 window at ratio 2 gives an 800x600 picture.
    EXPECT_EQ(picture.size(), screen->size() * screen->devicePixelRatio()) << what;
    const QRect available = screen->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(screen->frameGeometry())) << what << ": the window leaves the screen";
    EXPECT_GE(distinctColours(picture, 8), 8) << what << ": the picture is all but blank";
    // Each visible child is checked against its direct parent's rect, since geometry is in parent
    // coordinates; child windows and scrolled contents are exempt.
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || scrolledContents(w))
            continue;
        const QWidget* parent = w->parentWidget();
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << what << ": " << w->metaObject()->className() << " " << w->objectName().toStdString()
            << " is cut off by " << parent->objectName().toStdString();
    }
    const QString dir = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    EXPECT_TRUE(picture.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

void onNextModal(std::function<void(QWidget*)> handler)
{
    QTimer::singleShot(0, qApp, [handler = std::move(handler)] {
        // A zero-delay timer fires at the next event loop turn; when that turn is the modal's own
        // loop, the modal is the active modal widget.
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no window opened modally";
        // The pointer is guarded because the handler may close and delete the window; a deleted
        // window is not checked.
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
    // done hides the dialog and ends its exec loop with Accepted.
    dialog->done(QDialog::Accepted);
}

} // namespace screen_driver
