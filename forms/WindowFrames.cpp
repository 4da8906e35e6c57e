/*
 * Builds the two title-bar flag sets. Only the fixed one sets CustomizeWindowHint, so only its
 * listed buttons show.
 */
#include "forms/WindowFrames.h"

namespace frames {

Qt::WindowFlags systemMenuOnly()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

Qt::WindowFlags everyButton()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint;
}

} // namespace frames
