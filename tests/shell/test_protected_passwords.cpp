// Passwords kept as hashes once `quenara-db protect-passwords` has protected the database: the
// sign-in before and after, passwords written meanwhile by an older copy, the users register
// changing a password only when one is typed, and a database protected while it is open.
#include "data/PasswordStore.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "platform/firebird/FbConnection.h"
#include "platform/widgets/DBEdit.h"
#include "registers/U_cadusuario.h"
#include "shell/U_login.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace screen_driver;
using testing_support::DemoDataModule;
using testing_support::ScreenTest;

const QString kWrong = QStringLiteral("Usúario e Senha Incorretos");

class ProtectedPasswords : public ScreenTest
{
protected:
    // Signs in through a login form as a user types: true when the form let the user in.
    bool signIn(const QString& login, const QString& password)
    {
        bool signedIn = false;
        {
            TFrmLogin form;
            QObject::connect(&form, &TFrmLogin::signedIn, [&signedIn] { signedIn = true; });
            QTest::keyClicks(form.EdtUsuario, login);
            QTest::keyClicks(form.EdtSenha, password);
            form.BtnAcessar->click();
        }
        setSignedInLoginSource([login] { return login; }); // the form is gone
        return signedIn;
    }

    // Another workstation runs the tool's protection on the database.
    passwords::Protection protect()
    {
        fb::Connection connection;
        connection.attach({QString(), demo->databasePath(), QStringLiteral("SYSDBA"), QString(), {}});
        const passwords::Protection done = passwords::protectAll(connection);
        connection.detach();
        return done;
    }

    QString senhaOf(const QString& login) const
    {
        return scalar(QStringLiteral("select SENHA from USUARIO where LOGIN = '%1'").arg(login)).toString();
    }

    std::unique_ptr<TFrmCadUsuario> openRegister()
    {
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
        auto screen = std::make_unique<TFrmCadUsuario>();
        showScreen(screen.get());
        return screen;
    }
};

TEST_F(ProtectedPasswords, SignInBeforeAndAfterTheDatabaseIsProtected)
{
    EXPECT_TRUE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA123")));
    EXPECT_FALSE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA12")));

    // protected while this workstation is connected
    const passwords::Protection done = protect();
    EXPECT_EQ(done.hashed, 4);
    EXPECT_EQ(done.alreadyHashed, 0);
    for (const char* login : {"VIDA", "ESCOLA", "SUPORTE", "RH"})
        EXPECT_EQ(senhaOf(QLatin1String(login)), QStringLiteral("(protegida)")) << login;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIO_SENHA where HASH_SENHA starting with "
                                    "'$argon2id$' and HASH_SENHA not containing '123'"))
                  .toInt(),
              4);
    // an older copy's query finds nobody with the password any more
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIO where LOGIN like 'VIDA' and SENHA like "
                                    "'VIDA123'"))
                  .toInt(),
              0);

    dialogs->clear();
    EXPECT_TRUE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA123")));
    EXPECT_TRUE(signIn(QStringLiteral("RH"), QStringLiteral("RH123")));
    EXPECT_FALSE(signIn(QStringLiteral("VIDA"), QStringLiteral("RH123")));
    EXPECT_FALSE(signIn(QStringLiteral("VIDA"), QStringLiteral("(protegida)"))) << "typed, it is in capitals";
    EXPECT_FALSE(signIn(QStringLiteral("VIDA"), QStringLiteral("%")));
    EXPECT_EQ(dialogs->texts().count(kWrong), 3);
    // the access checks read the signed-in user's row as before
    EXPECT_TRUE(signIn(QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA123")));
    EXPECT_TRUE(checkAccess(nullptr, QStringLiteral("2"), AccessVariant::Silent));
}

TEST_F(ProtectedPasswords, RunAgainItTakesThePasswordsAnOlderCopyWroteSince)
{
    protect();
    exec(QStringLiteral("update USUARIO set SENHA = 'NOVA9' where LOGIN = 'ESCOLA'")); // an older copy
    exec(QStringLiteral("insert into USUARIO values (30, 'ANTIGA', 'ANTIGA', 'VELHA1', '1')"));
    EXPECT_FALSE(signIn(QStringLiteral("ESCOLA"), QStringLiteral("NOVA9")))
        << "a plain password is no longer read";
    EXPECT_FALSE(signIn(QStringLiteral("ANTIGA"), QStringLiteral("VELHA1")));
    EXPECT_TRUE(signIn(QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA123")));

    const passwords::Protection done = protect();
    EXPECT_EQ(done.hashed, 2);
    EXPECT_EQ(done.alreadyHashed, 3);
    EXPECT_TRUE(signIn(QStringLiteral("ESCOLA"), QStringLiteral("NOVA9")));
    EXPECT_FALSE(signIn(QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA123")));
    EXPECT_TRUE(signIn(QStringLiteral("ANTIGA"), QStringLiteral("VELHA1")));
    EXPECT_EQ(senhaOf(QStringLiteral("ANTIGA")), QStringLiteral("(protegida)"));
    // a user deleted by any copy takes the hash along
    exec(QStringLiteral("delete from USUARIO where CODIGO = 30"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USUARIO_SENHA where CODIGO = 30")).toInt(), 0);
}

TEST_F(ProtectedPasswords, TheRegisterChangesAPasswordOnlyWhenOneIsTyped)
{
    protect();
    auto screen = openRegister();
    auto* dbsenha = child<dbw::DBEdit>(screen.get(), "dbsenha");
    EXPECT_TRUE(
        child<QLabel>(screen.get(), "lblsenhas")->text().startsWith(QStringLiteral("Senhas protegidas")));
    ASSERT_TRUE(dm->cdslogin->locate(QStringLiteral("LOGIN"), QStringLiteral("VIDA"), false, false));
    EXPECT_TRUE(dbsenha->text().isEmpty()) << "nothing of the stored password is shown";
    screenshot(screen.get(), QStringLiteral("usuarios_senhas_protegidas"));

    click(screen.get(), "bnteditar");
    EXPECT_TRUE(dbsenha->text().isEmpty());
    typeInto(dbsenha, QStringLiteral("nova1"));
    EXPECT_EQ(dbsenha->text(), QStringLiteral("NOVA1")) << "in capitals, as the sign-in's box";
    EXPECT_EQ(dbsenha->displayText(), QStringLiteral("#####"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_TRUE(dbsenha->text().isEmpty());
    EXPECT_EQ(senhaOf(QStringLiteral("VIDA")), QStringLiteral("(protegida)"));

    // another change to the user, no password typed: the password stays
    click(screen.get(), "bnteditar");
    auto* dbnome = child<dbw::DBEdit>(screen.get(), "dbnome");
    dbnome->selectAll();
    typeInto(dbnome, QStringLiteral("MARIA A SOUZA"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(scalar(QStringLiteral("select NOME from USUARIO where LOGIN = 'VIDA'")).toString(),
              QStringLiteral("MARIA A SOUZA"));

    // a new user
    click(screen.get(), "bntnovo");
    typeInto(dbnome, QStringLiteral("CARLOS"));
    typeInto(child<dbw::DBEdit>(screen.get(), "dbusuario"), QStringLiteral("CARLOS"));
    typeInto(dbsenha, QStringLiteral("C123"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(senhaOf(QStringLiteral("CARLOS")), QStringLiteral("(protegida)"));
    // a password typed for one user does not stay in the box for the next
    click(screen.get(), "bnteditar");
    typeInto(dbsenha, QStringLiteral("ESQUECIDA"));
    click(screen.get(), "bntcancelar");
    dm->cdslogin->first();
    EXPECT_TRUE(dbsenha->text().isEmpty());
    click(screen.get(), "bntsair");

    EXPECT_TRUE(signIn(QStringLiteral("VIDA"), QStringLiteral("NOVA1")));
    EXPECT_FALSE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA123")));
    EXPECT_TRUE(signIn(QStringLiteral("CARLOS"), QStringLiteral("C123")));
}

// The register was opened on a database not yet protected; the protection comes while a new user
// is being typed. The password typed never lands in plain text.
TEST_F(ProtectedPasswords, ADatabaseProtectedWhileTheRegisterIsOpen)
{
    auto screen = openRegister();
    EXPECT_TRUE(child<QLabel>(screen.get(), "lblsenhas")
                    ->text()
                    .contains(QStringLiteral("quenara-db protect-passwords ") + demo->databasePath()));
    click(screen.get(), "bntnovo");
    typeInto(child<dbw::DBEdit>(screen.get(), "dbnome"), QStringLiteral("DORA"));
    typeInto(child<dbw::DBEdit>(screen.get(), "dbusuario"), QStringLiteral("DORA"));
    auto* dbsenha = child<dbw::DBEdit>(screen.get(), "dbsenha");
    typeInto(dbsenha, QStringLiteral("D123"));
    EXPECT_EQ(dm->cdslogin->fieldByName(QStringLiteral("SENHA")).asString(), QStringLiteral("D123"));
    protect();
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(senhaOf(QStringLiteral("DORA")), QStringLiteral("(protegida)"));
    EXPECT_TRUE(dbsenha->text().isEmpty()) << "the box now stands for a protected password";
    EXPECT_TRUE(
        child<QLabel>(screen.get(), "lblsenhas")->text().startsWith(QStringLiteral("Senhas protegidas")));
    // and editing an older user goes on without a false conflict
    ASSERT_TRUE(dm->cdslogin->locate(QStringLiteral("LOGIN"), QStringLiteral("RH"), false, false));
    click(screen.get(), "bnteditar");
    typeInto(dbsenha, QStringLiteral("RH456"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    click(screen.get(), "bntsair");
    EXPECT_TRUE(signIn(QStringLiteral("DORA"), QStringLiteral("D123")));
    EXPECT_TRUE(signIn(QStringLiteral("RH"), QStringLiteral("RH456")));
}

// A database made by an older copy has no tables for the hashes: everything works as before, and
// the protection adds them.
TEST(ProtectedPasswordsOldDatabase, WorksAsBeforeUntilProtected)
{
    testing_support::DialogScript dialogs;
    DemoDataModule demo(true, QDate(2026, 12, 11), testing_support::Schema::Old);
    auto signIn = [](const QString& login, const QString& password) {
        bool signedIn = false;
        {
            TFrmLogin form;
            QObject::connect(&form, &TFrmLogin::signedIn, [&signedIn] { signedIn = true; });
            form.EdtUsuario->setText(login);
            form.EdtSenha->setText(password);
            form.BtnAcessar->click();
        }
        setSignedInLoginSource({});
        return signedIn;
    };
    EXPECT_FALSE(passwords::isProtected(dm->conexao));
    EXPECT_TRUE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA123")));
    fb::Connection connection;
    connection.attach({QString(), demo.databasePath(), QStringLiteral("SYSDBA"), QString(), {}});
    EXPECT_EQ(passwords::protectAll(connection).hashed, 4);
    connection.detach();
    EXPECT_TRUE(passwords::isProtected(dm->conexao));
    EXPECT_TRUE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA123")));
    EXPECT_FALSE(signIn(QStringLiteral("VIDA"), QStringLiteral("VIDA")));
}

} // namespace
