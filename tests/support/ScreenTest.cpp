/*
 * Each test gets a fresh DemoDataModule dated at the fixed clock's day; teardown drops it and
 * empties the sign-in login source. leaveSignedIn puts CdsUsuario in the state a sign-in leaves it
 * in.
 */
#include "tests/support/ScreenTest.h"

#include "data/PasswordStore.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"

#include <gtest/gtest.h>

namespace testing_support {

void ScreenTest::SetUp()
{
    demo = std::make_unique<DemoDataModule>(true, now().date());
}

void ScreenTest::TearDown()
{
    demo.reset();
    setSignedInLoginSource({});
}

void ScreenTest::signInAs(const QString& login, const QString& password)
{
    setSignedInLoginSource([login] { return login; });
    leaveSignedIn(login, password);
}

void leaveSignedIn(const QString& login, const QString& password)
{
    ds::ClientDataSet* users = dm->CdsUsuario;
    // The table is closed and unfiltered first, so that reopening it with the login loads every
    // row of that login, not only a row an earlier filter kept.
    users->close();
    users->setFiltered(false);
    users->setParam(QStringLiteral("login"), login);
    users->open();
    const bool protectedDatabase = passwords::isProtected(dm->conexao);
    int code = -1;
    // Every row is tried; a later match overwrites an earlier one, and code stays -1 when none
    // matches.
    for (int row = 0; row < users->recordCount(); ++row) {
        users->moveTo(row);
        const int user = users->fieldByName(QStringLiteral("CODIGO")).asInteger();
        if (passwords::matches(dm->conexao, protectedDatabase, user,
                               users->fieldByName(QStringLiteral("SENHA")).asString(), password))
            code = user;
    }
    ASSERT_GE(code, 0) << "no user " << login.toStdString() << " with that password";
    users->setFilter(QStringLiteral("CODIGO = '%1'").arg(code));
    users->setFiltered(true);
    users->close();
}

} // namespace testing_support
