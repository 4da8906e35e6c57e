#pragma once

#include "tests/support/ScreenTest.h"

#include <memory>

using namespace screen_driver;

// The registers of users, collaborators, employees, the calendar and the agenda on the demo
// database, with SUPORTE (level 3) signed in.
class MoreRegistersTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }

    template <typename Screen, typename... Args> std::unique_ptr<Screen> open(Args&&... args)
    {
        auto screen = std::make_unique<Screen>(nullptr, std::forward<Args>(args)...);
        showScreen(screen.get());
        return screen;
    }
};
