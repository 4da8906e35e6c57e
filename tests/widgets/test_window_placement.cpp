// Where a window goes, frame included, on the screen the department's workstations have.
#include "platform/widgets/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, TheWholeFrameIsCentredInsideTheAvailableArea)
{
    const QRect screen(0, 0, 1366, 768);
    // These margins make the frame 2 pixels wider and 25 taller than the client area.
    const QMargins openbox(1, 20, 1, 5); // as openbox frames a window that may be resized
    const struct
    {
        const char* name;
        QSize client;
        QMargins frame;
        QRect available;
        // This is the client area that placedClientRect must return, not the frame.
        QRect placed; // the client area
    } cases[] = {
        {"a register", QSize(1125, 581), openbox, screen, QRect(120, 101, 1125, 581)},
        {"as tall as the screen allows", QSize(1360, 743), openbox, screen, QRect(3, 20, 1360, 743)},
        {"taller than the screen: made shorter, the title bar on it", QSize(1300, 760), openbox, screen,
         QRect(33, 20, 1300, 743)},
        {"wider than the screen: made narrower", QSize(1400, 600), openbox, screen, QRect(1, 91, 1364, 600)},
        {"a panel at the top takes its room", QSize(800, 600), openbox, QRect(0, 30, 1366, 738),
         QRect(283, 106, 800, 600)},
        {"no frame known yet: room for a usual one", QSize(1300, 740), dbw::typicalFrameMargins(), screen,
         QRect(33, 32, 1300, 730)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked example, "a register": the frame is 1127x606. Horizontally, (1366-1127)/2 = 119,
        // plus a left margin of 1, gives 120. Vertically, (768-606)/2 = 81, plus a top margin of
        // 20, gives 101. A client taller than 768-25 = 743 is cut to 743, with its frame's top at
        // 0.
        const QRect placed = dbw::placedClientRect(c.client, c.frame, c.available);
        EXPECT_EQ(placed, c.placed);
        const QRect frame = placed.marginsAdded(c.frame);
        EXPECT_TRUE(c.available.contains(frame));
        // A frame top above the area would put the title bar off the screen.
        EXPECT_GE(frame.top(), c.available.top()) << "the title bar on the screen";
    }
}

} // namespace
