#pragma once

#include "tests/support/ScreenTest.h"

using namespace screen_driver;

// The referral screens on the demo database, with VIDA (level 1) signed in.
class ReferralTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
};
