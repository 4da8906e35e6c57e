/*
 * Exercises the data module Tdm against a database copied from a template into a temporary
 * directory, with a config.ini written beside it and handed over through setConfigPath before
 * start(). The tests cover the dataset catalogue opening and its settings, the schema agreeing
 * with the declared TableDefs, the stored generators, how config.ini is parsed and read again
 * before each connection, the errors raised by start() and open(), and loading the demo data. One
 * test needs a server named by the QN_TEST_SERVER environment variable and skips without it. The
 * exec helper attaches its own connection for each statement and commits it, so each change is
 * outside the module's connection.
 */
#include "data/DemoDatabase.h"
#include "data/TableDefs.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/StoredProc.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace {

// A fresh database made from the shipped schema, and a config.ini that points at it.
class DataModuleTest : public ::testing::Test
{
protected:
    // Each test gets its own copy of the template in its own temporary directory, because gtest
    // builds a new fixture for every test.
    void SetUp() override
    {
        dbPath = dir.filePath(QStringLiteral("banco.fdb"));
        testing_support::copyTemplateDatabase(dbPath, false);
        writeConfig(QStringLiteral("[CONFIG]\nHOSTNAME=\nDATABASE=%1\nUSER_NAME=SYSDBA\nPASSWORD=masterkey\n")
                        .arg(dbPath));
        // The module reads this file when it connects, so the path is set before any start().
        module.setConfigPath(configPath());
    }
    QString configPath() const { return dir.filePath(QStringLiteral("config.ini")); }
    // Truncates, so each call replaces the whole config rather than adding to it.
    void writeConfig(const QString& text) const
    {
        QFile file(configPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    // Opens its own connection and transaction for each statement and commits before returning, so
    // the module's next read sees the change.
    void exec(const QString& sql)
    {
        fb::Connection connection;
        connection.attach({QString(), dbPath, QStringLiteral("SYSDBA"), QString(), {}});
        fb::Transaction tx = connection.startTransaction();
        fb::Statement st(tx, sql);
        st.execute();
        tx.commit();
    }
    QTemporaryDir dir;
    QString dbPath;
    Tdm module;
};

// Each of the 17 client datasets must open on the fresh schema; CdsUsuario gets its login
// parameter before opening.
TEST_F(DataModuleTest, EveryDatasetOfTheCatalogueOpensOnAFreshDatabase)
{
    module.start();
    const QList<ds::ClientDataSet*> all = module.clientDataSets();
    ASSERT_EQ(all.size(), 17);
    for (ds::ClientDataSet* cds : all) {
        if (cds == module.CdsUsuario)
            cds->setParam(QStringLiteral("login"), QStringLiteral("VIDA"));
        EXPECT_NO_THROW(cds->open()) << cds->objectName().toStdString();
        EXPECT_TRUE(cds->isActive()) << cds->objectName().toStdString();
    }
    // The fresh database's calendar table holds exactly one row.
    EXPECT_EQ(module.cds_cad_cronograma_escolar->recordCount(), 1) << "the calendar's one row";
}

// Checks settings the module carries before anything is opened: sort field, filtered flags,
// identifier quoting, command text, edit masks and key and required flags.
TEST_F(DataModuleTest, CatalogueSettings)
{
    EXPECT_EQ(module.cdsaluno->indexFieldNames(), QStringLiteral("DATA_ATENDIMENTO"));
    // cdsaluno is already flagged as filtered before any screen sets a filter.
    EXPECT_TRUE(module.cdsaluno->filtered());
    EXPECT_FALSE(module.cdsfuncionario->filtered());
    EXPECT_TRUE(module.provescola->quotesIdentifiers());
    EXPECT_FALSE(module.provcidade->quotesIdentifiers());
    EXPECT_EQ(module.sqlcidade->commandText(), QStringLiteral("select *  from CIDADE"));
    auto mask = [](ds::ClientDataSet* cds, const char* field) {
        return cds->fieldByName(QLatin1String(field)).def().editMask;
    };
    EXPECT_EQ(mask(module.cdsaluno, "CPF"), QStringLiteral("000\\.000\\.000\\-00;1;_"));
    EXPECT_EQ(mask(module.cdsaluno, "CONTATO_2"), QStringLiteral("!\\(99\\)00000-0000;1;_"));
    EXPECT_EQ(mask(module.cdsaluno, "DATA_NASC"), QStringLiteral("!99/99/0000;1;_"));
    EXPECT_EQ(mask(module.cds_cad_escolar_anual, "DATA_ATENDIMENTO"), QString());
    EXPECT_EQ(mask(module.cdsvagas, "HORA"), QStringLiteral("!90:00;1;_"));
    EXPECT_TRUE(module.cdsescola->fieldByName(QStringLiteral("ESCOLA_ID")).def().key);
    EXPECT_FALSE(module.cdsvagas->fieldByName(QStringLiteral("VAGA_CODIGO")).def().key);
    EXPECT_TRUE(module.cdsvagas->fieldByName(QStringLiteral("VAGA_CODIGO")).def().required);
    // field lists follow the table's documented order
    EXPECT_EQ(module.cdsaluno->fieldDefs().front().name, QStringLiteral("CODIGO"));
    EXPECT_EQ(module.cdsaluno->fieldDefs().back().name, QStringLiteral("USUARIO"));
}

// The shipped script and the declared fields describe the same columns.
TEST_F(DataModuleTest, SchemaMatchesTheDeclaredColumns)
{
    fb::Connection connection;
    connection.attach({QString(), dbPath, QStringLiteral("SYSDBA"), QString(), {}});
    fb::Transaction tx = connection.startTransaction();
    // Prepared once, then bound, opened and closed again for each declared table.
    fb::Statement st(
        tx,
        QStringLiteral(
            "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_LENGTH, "
            "coalesce(rf.RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
            "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = :t"));
    for (const TableDef& table : tableDefs()) {
        st.bind(QStringLiteral("t"), QLatin1String(table.name));
        st.open();
        // Per trimmed column name: field type, sub type, character length and the not-null flag.
        std::map<QString, std::tuple<int, int, int, bool>> actual;
        while (st.next())
            actual[st.value(0).toString()] = {st.value(1).toInt(), st.value(2).toInt(), st.value(3).toInt(),
                                              st.value(4).toInt() != 0};
        st.close();
        // Equal counts together with every declared name being found mean no undeclared column
        // exists, provided the declared names are distinct.
        EXPECT_EQ(actual.size(), table.columns.size()) << table.name;
        for (const ColumnDef& column : table.columns) {
            const auto it = actual.find(QLatin1String(column.name));
            ASSERT_NE(it, actual.end()) << table.name << "." << column.name;
            const auto [type, subType, length, notNull] = it->second;
            const char* where = column.name;
            // Compares the type code the system table stores against the declared type; lengths
            // are compared only for the two character types.
            switch (column.type) {
            case ds::FieldType::String:
                EXPECT_EQ(type, 37) << where; // VARCHAR
                EXPECT_EQ(length, column.size) << where;
                break;
            case ds::FieldType::FixedString:
                EXPECT_EQ(type, 14) << where; // CHAR
                EXPECT_EQ(length, column.size) << where;
                break;
            case ds::FieldType::Integer:
                EXPECT_EQ(type, 8) << where;
                break;
            case ds::FieldType::Date:
                EXPECT_EQ(type, 12) << where;
                break;
            case ds::FieldType::Time:
                EXPECT_EQ(type, 13) << where;
                break;
            case ds::FieldType::Blob:
            case ds::FieldType::Memo:
                EXPECT_EQ(type, 261) << where;
                // A Memo must have sub type 1 and a Blob sub type 0.
                EXPECT_EQ(subType, column.type == ds::FieldType::Memo ? 1 : 0) << where;
                break;
            // A declared type this switch does not handle fails the test instead of passing
            // unchecked.
            default:
                ADD_FAILURE() << "unexpected type for " << where;
            }
            EXPECT_EQ(notNull, column.notNull) << table.name << "." << where;
        }
    }
}

TEST_F(DataModuleTest, GeneratorsShareTheirSequencesAndPaddingIsKept)
{
    module.start();
    ds::StoredProc turno(module.conexao, QStringLiteral("SP_GEN_TURNO_ID"));
    ds::StoredProc atendimento(module.conexao, QStringLiteral("SP_GEN_ATENDIMENTO_ID"));
    const int city = turno.execute();
    // Two calls in a row must give consecutive numbers.
    EXPECT_EQ(turno.execute(), city + 1) << "a city then a shift";
    const int desk = atendimento.execute();
    EXPECT_EQ(atendimento.execute(), desk + 1);
    ds::StoredProc missing(module.conexao, QStringLiteral("SP_GEN_NADA_ID"));
    // Constructing a procedure with an unknown name does not throw; the failure comes on execute
    // as fb::Error.
    EXPECT_THROW(missing.execute(), fb::Error);

    // CNH_CAT is given 'AB' and must read back padded with spaces to ten characters; TITULO_SECAO,
    // not inserted, must read as an empty string.
    exec(QStringLiteral("insert into FUNCIONARIO (ID, CNH_CAT, TITULO_ZONA) values (1, 'AB', '12')"));
    module.cdsfuncionario->open();
    EXPECT_EQ(module.cdsfuncionario->fieldByName(QStringLiteral("CNH_CAT")).asString(),
              QStringLiteral("AB        "));
    EXPECT_EQ(module.cdsfuncionario->fieldByName(QStringLiteral("TITULO_SECAO")).asString(), QString());
}

TEST_F(DataModuleTest, ConfigNamesMatchWithoutCaseAndEmptyValuesRemoveParameters)
{
    // DATABASE under [other] must be ignored; section and key names match regardless of case, and
    // the spaces around the user name are trimmed.
    writeConfig(
        QStringLiteral("[other]\ndatabase=/wrong.fdb\n[config]\nhostname=\ndatabase=%1\nuser_name= SYSDBA \n"
                       "Password=\n")
            .arg(dbPath));
    // Starts from values that are not empty, so the checks show which ones the config replaced or
    // cleared.
    fb::AttachParams params{QStringLiteral("built-in"),
                            QStringLiteral("C:\\ESCOLAR\\banco\\banco.fdb"),
                            QStringLiteral("sysdba"),
                            QStringLiteral("built-in"),
                            {}};
    module.conexaoBeforeConnect(params);
    EXPECT_EQ(params.hostname, QString());
    EXPECT_EQ(params.database, dbPath);
    EXPECT_EQ(params.userName, QStringLiteral("SYSDBA"));
    EXPECT_EQ(params.password, QString()) << "no fallback to the built-in value";
    EXPECT_NO_THROW(module.start());
}

// Closing the connection forces the next open to reconnect, which must read the rewritten
// config.ini pointing at a file that does not exist.
TEST_F(DataModuleTest, ConfigIsReadAnewBeforeEachConnection)
{
    module.start();
    module.conexao->close();
    writeConfig(QStringLiteral("[CONFIG]\nDATABASE=%1\n").arg(dir.filePath(QStringLiteral("moved.fdb"))));
    EXPECT_THROW(module.cdsescola->open(), fb::Error) << "the reconnect read the new, wrong path";
}

TEST_F(DataModuleTest, StartFailuresCarryTheDatabasesText)
{
    struct Case
    {
        const char* name;
        QString config; // empty: no file at all
        const char* expected;
    };
    const Case cases[] = {
        {"missing config.ini", QString(), "DATABASE"},
        {"wrong path", QStringLiteral("[CONFIG]\nDATABASE=/nonexistent/banco.fdb\n"),
         "/nonexistent/banco.fdb"},
        {"unreachable host",
         QStringLiteral("[CONFIG]\nHOSTNAME=127.0.0.1/1\nDATABASE=/x.fdb\nUSER_NAME=SYSDBA\n"), "127.0.0.1"},
    };
    for (const Case& c : cases) {
        // Removed first, so the case with an empty config really has no file at all.
        QFile::remove(configPath());
        if (!c.config.isEmpty())
            writeConfig(c.config);
        // A new Tdm for each case, so no connection from an earlier case is reused.
        Tdm failing;
        failing.setConfigPath(configPath());
        try {
            failing.start();
            ADD_FAILURE() << c.name << ": started";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.expected))) << c.name << ": " << e.what();
        }
    }
}

TEST_F(DataModuleTest, MissingTableStopsTheStartAndMissingColumnTheOpen)
{
    // Dropping a column still lets start() succeed; only opening the dataset fails, with a
    // DataError naming the field.
    exec(QStringLiteral("alter table ESCOLA drop CODIGO_CENSO"));
    module.start();
    try {
        module.cdsescola->open();
        FAIL() << "opened without CODIGO_CENSO";
    } catch (const ds::DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'CODIGO_CENSO' not found"));
    }
    module.conexao->close();
    // Without CAD_ALUNO, start() itself fails with a message naming the table.
    exec(QStringLiteral("drop table CAD_ALUNO"));
    Tdm failing;
    failing.setConfigPath(configPath());
    try {
        failing.start();
        FAIL() << "started without CAD_ALUNO";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CAD_ALUNO"))) << e.what();
    }
}

TEST_F(DataModuleTest, DemoDataLoadsAndNewKeysFollowIt)
{
    {
        fb::Connection connection;
        connection.attach({QString(), dbPath, QStringLiteral("SYSDBA"), QString(), {}});
        loadDemoData(connection, QDate(2026, 12, 11));
    }
    module.start();
    module.cdsaluno->open();
    module.cdsescola->open();
    EXPECT_GE(module.cdsaluno->recordCount(), 200);
    EXPECT_EQ(module.cdsescola->recordCount(), 31);
    // The last record in DATA_ATENDIMENTO order need not hold the highest CODIGO, so every row is
    // searched; field 0 is CODIGO, as the catalogue test checks.
    module.cdsaluno->last();
    const int lastKey = module.cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger();
    int highest = 0;
    for (int r = 0; r < module.cdsaluno->recordCount(); ++r)
        highest = std::max(highest, module.cdsaluno->value(r, 0).toInt());
    EXPECT_GE(highest, lastKey);
    ds::StoredProc generator(module.conexao, QStringLiteral("SP_GEN_ENCAMINHAMENTO_ID"));
    // The generator continues right after the highest key the demo data loaded.
    EXPECT_EQ(generator.execute(), highest + 1);
}

// HOSTNAME plus a path, or a server name, a colon and a path in DATABASE alone, reach the
// same database on a server.
TEST(DataModuleServer, HostnameAndDatabaseCombine)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    QTemporaryDir dir;
    // The process id in the file name keeps concurrent runs on the same server apart.
    const QString path =
        server->directory + QStringLiteral("/startup-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(path);
    createSchemaDatabase(server->hostname + QLatin1Char(':') + path, QStringLiteral("SYSDBA"),
                         server->password);
    // Both forms must reach the same database: HOSTNAME and DATABASE given separately, or HOSTNAME
    // empty and hostname:path in DATABASE; arg fills hostname, path and password into %1, %2 and
    // %3 of either.
    const QString configs[] = {
        QStringLiteral("[CONFIG]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=SYSDBA\nPASSWORD=%3\n"),
        QStringLiteral("[CONFIG]\nHOSTNAME=\nDATABASE=%1:%2\nUSER_NAME=SYSDBA\nPASSWORD=%3\n"),
    };
    for (const QString& config : configs) {
        QFile file(dir.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(config.arg(server->hostname, path, server->password).toUtf8());
        file.close();
        Tdm module;
        module.setConfigPath(file.fileName());
        EXPECT_NO_THROW(module.start()) << config.toStdString();
        // Opening the calendar and finding its one row shows the connection reached the schema
        // just created.
        module.cds_cad_cronograma_escolar->open();
        EXPECT_EQ(module.cds_cad_cronograma_escolar->recordCount(), 1);
    }
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The same first config with a wrong password must make start() fail with a message mentioning
    // the password, in any letter case.
    file.write(configs[0].arg(server->hostname, path, QStringLiteral("wrong")).toUtf8());
    file.close();
    Tdm refused;
    refused.setConfigPath(file.fileName());
    try {
        refused.start();
        ADD_FAILURE() << "a wrong password was accepted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("password"), Qt::CaseInsensitive)) << e.what();
    }
    QFile::remove(path);
}

} // namespace
