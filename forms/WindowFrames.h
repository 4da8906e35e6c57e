#pragma once

#include <Qt>

// The title-bar buttons a window asks for. Without Qt::CustomizeWindowHint an X11 window
// manager is told nothing about the buttons left out and shows them all.
namespace frames {

// A fixed dialog frame whose title bar has the system menu only: its close button, no
// minimise, no maximise.
Qt::WindowFlags systemMenuOnly();

} // namespace frames
