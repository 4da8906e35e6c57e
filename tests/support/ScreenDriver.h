#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class QComboBox;

// Drives screens as a user would, finding controls by their objectNames.
namespace screen_driver {

// Shows the window as the active one, as a shell would, and lets it settle.
void showScreen(QWidget* screen);

template <typename T = QWidget> T* child(QWidget* screen, const char* name)
{
    auto* w = screen->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Clicks a button (tool button or push button), which must be enabled.
void click(QWidget* screen, const char* name);
// Clicks a button whether or not it is enabled: a disabled one ignores the click.
void tryClick(QWidget* screen, const char* name);
// Types the text key by key into the widget, or into the part of it that took the focus
// (a grid's cell editor); accented letters arrive as typed characters.
void typeInto(QWidget* widget, const QString& text);
// Replaces what a masked box shows by the typed digits.
void retype(QWidget* edit, const QString& digits);
// Picks the item as the user would (a bound pick-list writes it into the row).
void pick(QComboBox* combo, const QString& item);
void mousePress(QWidget* widget);
// Checks the window's picture: shown, wholly on the screen, not blank, and no control cut off
// by the one that holds it; then saves it as <name>.png in QN_SCREENSHOT_DIR, when set.
void screenshot(QWidget* screen, const QString& name);

// Runs handler on the next window opened modally, once its event loop runs; a window the
// handler leaves open is a failure, and is left.
void onNextModal(std::function<void(QWidget*)> handler);
// Leaves the next modal window at once, noting its objectName in seen.
void leaveNextModal(QStringList* seen);
// Leaves the given window the way its exit command does.
void leave(QWidget* window);

} // namespace screen_driver
