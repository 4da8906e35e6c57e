#include "tests/support/ScreenTest.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"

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
    dm->CdsUsuario->close();
    dm->CdsUsuario->setParam(QStringLiteral("login"), login);
    dm->CdsUsuario->setParam(QStringLiteral("senha"), password);
}

} // namespace testing_support
