// A start that cannot open its database says, in Portuguese, which config.ini it read, the
// file or server it could not open, what is wrong and how to fix it, with the database's own
// text; then it ends before any window is shown.
#include "app/Startup.h"
#include "data/U_datamodulo.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The config.ini in the test executable's folder: the start reads this file and names it in its
// error text, and TearDown removes it after each test.
QString besideExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini"));
}

// ASSERT_TRUE in a void helper returns only from writeFile, so the caller goes on with whatever
// file was already there.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The text of the one error box the start showed.
QString startWith(const QString& database)
{
    // Empty HOSTNAME and PASSWORD, with only DATABASE varying per case.
    writeFile(besideExecutable(),
              QStringLiteral("[CONFIG]\nHOSTNAME=\nDATABASE=%1\nUSER_NAME=SYSDBA\nPASSWORD=\n")
                  .arg(database)
                  .toUtf8());
    testing_support::DialogScript dialogs;
    // A failed start must return 1 and leave no data module behind.
    EXPECT_EQ(runQuenara(*qApp), 1);
    EXPECT_EQ(dm, nullptr);
    // Any box count other than one is a failure and returns no text, so the callers' content
    // checks fail as well.
    if (dialogs->shown().size() != 1) {
        ADD_FAILURE() << "boxes shown: " << dialogs->shown().size();
        return {};
    }
    EXPECT_EQ(dialogs->shown()[0].icon, dlg::Icon::Error);
    return dialogs->shown()[0].text;
}

class StartFailure : public ::testing::Test
{
protected:
    void TearDown() override { QFile::remove(besideExecutable()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

TEST_F(StartFailure, EachCauseIsNamedWithItsFix)
{
    // A real database that lacks every table of the program.
    testing_support::TestDatabase empty; // no tables of the program
    // A file that exists but is no database.
    writeFile(path(QStringLiteral("lixo.fdb")), QByteArray(16384, 'x'));
    // Per case: the DATABASE value written and the phrases that must all appear in the error text.
    const struct
    {
        const char* name;
        QString database;
        QStringList says;
    } cases[] = {
        {"a file that is not there",
         path(QStringLiteral("banco.fdb")),
         {QStringLiteral("Banco de dados: %1, neste computador (Firebird embutido)")
              .arg(path(QStringLiteral("banco.fdb"))),
          QStringLiteral("O arquivo do banco não existe."),
          QStringLiteral("quenara-db create %1").arg(path(QStringLiteral("banco.fdb")))}},
        {"a folder that is not there",
         path(QStringLiteral("nao/existe/banco.fdb")),
         {QStringLiteral("A pasta do banco, %1, não existe").arg(path(QStringLiteral("nao/existe")))}},
        {"a file that is no database",
         path(QStringLiteral("lixo.fdb")),
         {QStringLiteral("O arquivo não é um banco Firebird que esta versão abra.")}},
        {"a database without the program's tables",
         empty.path(),
         {QStringLiteral("O banco não tem as tabelas do programa."), QStringLiteral("quenara-db create")}},
        {"a server that does not answer",
         QStringLiteral("127.0.0.1/1:/var/lib/firebird/3.0/data/banco.fdb"),
         {QStringLiteral("Banco de dados: /var/lib/firebird/3.0/data/banco.fdb, no servidor 127.0.0.1/1"),
          QStringLiteral("O servidor 127.0.0.1/1 não respondeu."), QStringLiteral("RemoteBindAddress")}},
        {"no database named",
         QString(),
         {QStringLiteral("A chave DATABASE do config.ini está vazia ou ausente.")}},
    };
    // Each case runs a whole start. Every text must begin with the fixed header naming the config
    // path, contain each listed phrase, and carry the database's own message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = startWith(c.database);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível abrir o banco de dados.\r\r"
                                                   "Configuração lida: ") +
                                    besideExecutable() + u'\r'))
            << text.toStdString();
        for (const QString& part : c.says)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n in: " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\rMensagem do banco: "))) << "the database's own text";
    }
}

// Needs a reachable server given by QN_TEST_SERVER and is skipped otherwise; a wrong PASSWORD must
// be named as a refused user or password, with the keys to check.
TEST_F(StartFailure, AServerThatRefusesThePassword)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    writeFile(besideExecutable(),
              QStringLiteral("[CONFIG]\nHOSTNAME=%1\nDATABASE=%2/banco.fdb\nUSER_NAME=SYSDBA\n"
                             "PASSWORD=errada\n")
                  .arg(server->hostname, server->directory)
                  .toUtf8());
    testing_support::DialogScript dialogs;
    EXPECT_EQ(runQuenara(*qApp), 1);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_TRUE(
        dialogs->shown()[0].text.contains(QStringLiteral("O servidor recusou o usuário SYSDBA ou a senha.")))
        << dialogs->shown()[0].text.toStdString();
    EXPECT_TRUE(
        dialogs->shown()[0].text.contains(QStringLiteral("Confira USER_NAME e PASSWORD no config.ini.")));
}

// With no config.ini, the text names the expected path marked as missing and points to
// config.ini.exemplo.
TEST_F(StartFailure, NoConfigIniSaysSoAndWhereItShouldBe)
{
    QFile::remove(besideExecutable());
    testing_support::DialogScript dialogs;
    EXPECT_EQ(runQuenara(*qApp), 1);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const QString text = dialogs->shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Configuração: %1 (não existe)").arg(besideExecutable())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("config.ini.exemplo")));
}

} // namespace
