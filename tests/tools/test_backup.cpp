// Firebird's own backup of a database, its restore into a new one, and the check that a backup
// restores to what was backed up: every table and every sequence.
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/DbToolFixture.h"
#include "tools/Backup.h"
#include "tools/DatabaseDigest.h"

#include "data/DemoDatabase.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace dbtool_testing;
using dbtool::DatabaseDigest;

// Takes the digest on a connection of its own, detached before returning.
DatabaseDigest digestAt(const fb::AttachParams& params)
{
    fb::Connection connection;
    connection.attach(params);
    DatabaseDigest digest = dbtool::digestOf(connection);
    connection.detach();
    return digest;
}

// The table name is spliced into the SQL as given.
qint64 count(const fb::AttachParams& params, const QString& table)
{
    return testing_support::scalarOn(params, QStringLiteral("select count(*) from %1").arg(table))
        .toLongLong();
}

// Each test gets its own temporary folder holding banco.fdb, a copy of the demo template.
class Backup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testing_support::copyTemplateDatabase(path(QStringLiteral("banco.fdb")), true, QDate(2026, 12, 11));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    fb::AttachParams demo() const { return fileParams(path(QStringLiteral("banco.fdb"))); }
    // A backup of the demo database restored into a new file, whose parameters it returns.
    fb::AttachParams restoredCopy()
    {
        // The file names are fixed, so at most one call per test: a second backup onto banco.fbk
        // is refused.
        dbtool::backupDatabase(demo().database, path(QStringLiteral("banco.fbk")), {});
        dbtool::restoreDatabase(path(QStringLiteral("banco.fbk")), path(QStringLiteral("copia.fdb")), {});
        return fileParams(path(QStringLiteral("copia.fdb")));
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(Backup, RestoresEveryTableAndSequenceAsTheyWere)
{
    const DatabaseDigest original = digestAt(demo());
    // Lower bounds only, enough to show that the digest reads the program's tables and sequences.
    ASSERT_GE(original.tables.size(), 20u) << "the program's tables";
    ASSERT_GE(original.sequences.size(), 15u);
    qint64 rows = 0;
    // Rows summed over every table, to show the demo rows are there.
    for (const auto& [table, digest] : original.tables)
        rows += digest.rows;
    EXPECT_GT(rows, 100) << "the demo rows";

    const DatabaseDigest restored = digestAt(restoredCopy());
    // differences gives an empty list when the digests match; the two labels name the sides in its
    // messages.
    EXPECT_EQ(dbtool::differences(original, restored, QStringLiteral("no banco"), QStringLiteral("na cópia")),
              QStringList());
    EXPECT_EQ(restored.tables.size(), original.tables.size());
    EXPECT_EQ(restored.sequences, original.sequences);
}

// A changed value, a row gone, a table added and a moved sequence: each is named, nothing else
// (but the change log, with the lines the change and the deletion wrote).
TEST_F(Backup, TheComparisonNamesWhatDiffers)
{
    // The copy is made first, so the changes below reach it alone and demo stays the original.
    const fb::AttachParams copy = restoredCopy();
    const qint64 cities = count(demo(), QStringLiteral("CIDADE"));
    ASSERT_GT(cities, 0);
    // The copy should end with two more lines: one each for the update and the delete below.
    const qint64 logLines = count(demo(), QStringLiteral("REGISTRO_ALTERACAO"));
    // Only the lowest school's name changes, so ESCOLA keeps its row count but not its content.
    run(copy, QStringLiteral("update ESCOLA set ESCOLA = ESCOLA || ' X' where ESCOLA_ID = "
                             "(select min(ESCOLA_ID) from ESCOLA)"));
    run(copy, QStringLiteral("delete from CIDADE where ID = (select max(ID) from CIDADE)"));
    run(copy, QStringLiteral("create table SO_NA_COPIA (ID integer)"));
    // Moved on the copy only; gen_id with step 0 reads the demo's current value without advancing
    // it.
    run(copy, QStringLiteral("alter sequence SEQ_VAGAS restart with 99999"));
    const qint64 vacancies =
        testing_support::scalarOn(demo(), QStringLiteral("select gen_id(SEQ_VAGAS, 0) from rdb$database"))
            .toLongLong();

    // The expected messages list the tables by name, then the sequence.
    EXPECT_EQ(
        dbtool::differences(digestAt(demo()), digestAt(copy), QStringLiteral("no banco"),
                            QStringLiteral("na cópia")),
        QStringList(
            {QStringLiteral("tabela CIDADE: %1 linhas no banco, %2 na cópia").arg(cities).arg(cities - 1),
             QStringLiteral("tabela ESCOLA: as mesmas %1 linhas em número, com conteúdo diferente")
                 .arg(count(demo(), QStringLiteral("ESCOLA"))),
             QStringLiteral("tabela REGISTRO_ALTERACAO: %1 linhas no banco, %2 na cópia")
                 .arg(logLines)
                 .arg(logLines + 2),
             QStringLiteral("tabela SO_NA_COPIA: só na cópia"),
             QStringLiteral("sequência SEQ_VAGAS: %1 no banco, 99999 na cópia").arg(vacancies)}));
}

TEST_F(Backup, VerifyRestoresTheBackupAndComparesItWithTheDatabase)
{
    const QString backup = path(QStringLiteral("banco.fbk"));
    dbtool::backupDatabase(demo().database, backup, {});

    // Without a database only the restored digest is reported, and it must match the demo's.
    const dbtool::VerifyReport alone = dbtool::verifyBackup(backup, std::nullopt, {});
    EXPECT_EQ(dbtool::differences(alone.restored, digestAt(demo()), {}, {}), QStringList());
    EXPECT_TRUE(alone.differences.isEmpty());
    // Given the database, the restore is compared with it: nothing differs yet.
    EXPECT_EQ(dbtool::verifyBackup(backup, demo().database, {}).differences, QStringList());

    // A city added after the backup makes two differences: CIDADE and the change log.
    run(demo(), QStringLiteral("insert into CIDADE (ID, CIDADE) values (9001, 'DEPOIS DA COPIA')"));
    const QStringList after = dbtool::verifyBackup(backup, demo().database, {}).differences;
    ASSERT_EQ(after.size(), 2) << after.join(u'\n').toStdString();
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("tabela CIDADE: "))) << after[0].toStdString();
    // and the change log's line of the new city
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("tabela REGISTRO_ALTERACAO: "))) << after[1].toStdString();
}

TEST_F(Backup, NothingIsOverwrittenAndABrokenBackupIsRefused)
{
    const QString backup = path(QStringLiteral("banco.fbk"));
    dbtool::backupDatabase(demo().database, backup, {});
    const qint64 size = QFileInfo(backup).size();
    // A backup onto an existing file is refused, leaving the file the same size.
    EXPECT_THROW(dbtool::backupDatabase(demo().database, backup, {}), std::exception);
    EXPECT_EQ(QFileInfo(backup).size(), size);

    const qint64 schools = count(demo(), QStringLiteral("ESCOLA"));
    run(demo(), QStringLiteral("delete from CIDADE"));
    // Restoring onto an existing database is refused: CIDADE, emptied above, stays empty and
    // ESCOLA keeps its count.
    EXPECT_THROW(dbtool::restoreDatabase(backup, demo().database, {}), std::exception);
    EXPECT_EQ(count(demo(), QStringLiteral("CIDADE")), 0) << "the database was left as it was";
    EXPECT_EQ(count(demo(), QStringLiteral("ESCOLA")), schools);

    const QString broken = path(QStringLiteral("quebrada.fbk"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a backup, so verify and restore must throw, as they must for a
    // file that does not exist.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(dbtool::verifyBackup(broken, std::nullopt, {}), std::exception);
    EXPECT_THROW(dbtool::restoreDatabase(broken, path(QStringLiteral("nova.fdb")), {}), std::exception);
    EXPECT_THROW(
        dbtool::restoreDatabase(path(QStringLiteral("nao-existe.fbk")), path(QStringLiteral("nova.fdb")), {}),
        std::exception);
}

// On a server the backup is taken while a workstation keeps a change open: the backup holds
// what was committed when it began, and restores on the server as a new database.
TEST(ServerBackup, TakenWhileAWorkstationHoldsAnOpenChange)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    // The process id keeps simultaneous runs apart; the server's directory is also reached through
    // this machine's file system, so leftovers are removed directly.
    const QString stem =
        server->directory + QStringLiteral("/backup-%1").arg(QCoreApplication::applicationPid());
    // The remote path form is the server's hostname, a colon, then the file path.
    const QString database = server->hostname + u':' + stem + QStringLiteral(".fdb");
    const QString restoredPath = server->hostname + u':' + stem + QStringLiteral("-restaurado.fdb");
    QFile::remove(stem + QStringLiteral(".fdb"));
    QFile::remove(stem + QStringLiteral("-restaurado.fdb"));
    const dbtool::Login login{kSysdba, server->password};
    createSchemaDatabase(database, kSysdba, server->password);
    const fb::AttachParams params{QString(), database, kSysdba, server->password, {}};
    {
        fb::Connection connection;
        connection.attach(params);
        loadDemoData(connection, QDate(2026, 12, 11));
        connection.detach();
    }
    QTemporaryDir local;
    const QString backup = local.filePath(QStringLiteral("servidor.fbk"));

    fb::Connection workstation;
    workstation.attach(params);
    // The update stays uncommitted in this transaction; the digest taken on another connection
    // sees only committed rows.
    fb::Transaction open = workstation.startTransaction();
    fb::Statement change(open, QStringLiteral("update ESCOLA set ESCOLA = 'AINDA NAO GRAVADA'"));
    change.execute();
    const DatabaseDigest committed = digestAt(params);

    // Backed up and restored while the transaction is still open.
    dbtool::backupDatabase(database, backup, login);
    dbtool::restoreDatabase(backup, restoredPath, login);
    const fb::AttachParams restored{QString(), restoredPath, kSysdba, server->password, {}};
    // The restore matches the committed state, without the open change.
    EXPECT_EQ(dbtool::differences(committed, digestAt(restored), {}, {}), QStringList());

    // Once committed, the live database differs from the restore in ESCOLA and in the change log.
    open.commit();
    workstation.detach();
    const QStringList after = dbtool::differences(digestAt(params), digestAt(restored), {}, {});
    ASSERT_EQ(after.size(), 2) << after.join(u'\n').toStdString();
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("tabela ESCOLA: "))) << after[0].toStdString();
    // and the change log's lines of the change
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("tabela REGISTRO_ALTERACAO: "))) << after[1].toStdString();
    // A failed assertion above returns before this removal; the removals at the start clear such
    // leftovers.
    QFile::remove(stem + QStringLiteral(".fdb"));
    QFile::remove(stem + QStringLiteral("-restaurado.fdb"));
}

} // namespace
