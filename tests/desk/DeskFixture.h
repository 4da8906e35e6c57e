#pragma once

#include "tests/support/ScreenTest.h"

#include <QDateTime>

#include <memory>

using namespace screen_driver;

// The service desk and the information requests on the demo database, with the screens'
// clock at the fixture's moment unless a test moves it.
class DeskTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }

    int count(const QString& table, const QString& where = {}) const
    {
        return scalar(QStringLiteral("select count(*) from ") + table +
                      (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
            .toInt();
    }

    QDateTime clock = now();
};
