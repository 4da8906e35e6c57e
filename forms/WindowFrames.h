#pragma once

#include <Qt>

// The title-bar buttons a window asks for. Without Qt::CustomizeWindowHint an X11 window
// manager is told nothing about the buttons left out and shows them all. Every window the
// program opens over another is a dialog: a window manager then keeps it with the window under
// it, and minimising one minimises and restores them together.
namespace frames {

// A fixed dialog frame whose title bar has the system menu only: its close button, no
// minimise, no maximise.
Qt::WindowFlags systemMenuOnly();

// A window the user may resize, with every title-bar button.
Qt::WindowFlags everyButton();

} // namespace frames
