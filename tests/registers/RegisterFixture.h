#pragma once

#include "tests/support/ScreenTest.h"

using namespace screen_driver;

// The registers' screens on the demo database; nobody signed in.
class RegisterTest : public testing_support::ScreenTest
{
};
