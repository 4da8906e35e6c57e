#include "forms/WindowFrames.h"

namespace frames {

Qt::WindowFlags systemMenuOnly()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

} // namespace frames
