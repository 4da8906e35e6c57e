// Bringing a department's existing database up to date: the upgrade's steps, run twice, the
// visits' foreign key with and without orphaned visits, the tool itself, and a server.
#include "data/DemoDatabase.h"
#include "data/SchemaUpgrade.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbScript.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using schema_upgrade::Outcome;

// Every connection in these tests logs in as this user.
const QString kSysdba = QStringLiteral("SYSDBA");

fb::AttachParams fileParams(const QString& path)
{
    // Points at a local database file, logged in as SYSDBA.
    return {QString(), path, kSysdba, QString(), {}};
}

// A database as an older copy of the program made it, with the demo rows.
void makeOldDatabase(const fb::AttachParams& params)
{
    // The database is created, attached, and given the old schema and the demo rows. It is
    // detached at the end so the next attach, or the external tool, finds it free.
    fb::Connection::createDatabase(fb::attachString(params), params.userName, params.password);
    fb::Connection connection;
    connection.attach(params);
    fb::runScript(connection, testing_support::oldSchemaScript());
    loadDemoData(connection, QDate(2026, 12, 11));
    connection.detach();
}

// Runs a query on its own connection and read transaction, and returns one string per row. Each
// value is trimmed so that CHAR padding does not count; a row (ENCAMINHAMENTO, STATUS, 3) becomes
// "ENCAMINHAMENTO|STATUS|3".
QStringList column(const fb::AttachParams& params, const QString& sql)
{
    fb::Connection connection;
    connection.attach(params);
    fb::Transaction tx = connection.startReadTransaction();
    fb::Statement st(tx, sql);
    st.open();
    QStringList out;
    while (st.next()) {
        QStringList values;
        for (int c = 0; c < static_cast<int>(st.columns().size()); ++c)
            values << st.value(c).toString().trimmed();
        out << values.join(u'|');
    }
    st.close();
    tx.commit();
    connection.detach();
    return out;
}

// Runs one statement in its own transaction and commits it. If execute throws, the commit is never
// reached, which is what the EXPECT_THROW calls rely on.
void run(const fb::AttachParams& params, const QString& sql)
{
    fb::Connection connection;
    connection.attach(params);
    fb::Transaction tx = connection.startTransaction();
    fb::Statement st(tx, sql);
    st.execute();
    tx.commit();
    connection.detach();
}

// Parses the program's built-in script into steps and applies them to the database. The result is
// one report per step, in script order.
std::vector<schema_upgrade::StepReport> upgrade(const fb::AttachParams& params)
{
    fb::Connection connection;
    connection.attach(params);
    auto reports =
        schema_upgrade::upgrade(connection, schema_upgrade::parseSteps(schema_upgrade::upgradeScript()));
    connection.detach();
    return reports;
}

// Keeps only each step's outcome, so runs can be compared as a list such as eight Present.
std::vector<Outcome> outcomes(const std::vector<schema_upgrade::StepReport>& reports)
{
    std::vector<Outcome> out;
    for (const auto& report : reports)
        out.push_back(report.outcome);
    return out;
}

// Every object a user made, as text that does not depend on generated names: the columns, the
// indexes with their columns, the constraints, the triggers and procedures with their source,
// the sequences.
QStringList metadata(const fb::AttachParams& params)
{
    // The six queries are joined and sorted. That way two databases compare equal whatever order
    // their catalog rows come back in. The coalesce calls make a missing flag equal to 0.
    QStringList all;
    all << column(
        params,
        QStringLiteral(
            "select rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, rf.RDB$FIELD_POSITION, f.RDB$FIELD_TYPE, "
            "f.RDB$CHARACTER_LENGTH, coalesce(rf.RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS rf "
            "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE join RDB$RELATIONS r on "
            "r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"));
    all << column(params, QStringLiteral(
                              "select i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, coalesce(i.RDB$UNIQUE_FLAG, 0), "
                              "s.RDB$FIELD_NAME, s.RDB$FIELD_POSITION from RDB$INDICES i join "
                              "RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME where "
                              "coalesce(i.RDB$SYSTEM_FLAG, 0) = 0"));
    all << column(params,
                  QStringLiteral("select c.RDB$CONSTRAINT_NAME, c.RDB$CONSTRAINT_TYPE, c.RDB$RELATION_NAME, "
                                 "coalesce(r.RDB$DELETE_RULE, '') from RDB$RELATION_CONSTRAINTS c left join "
                                 "RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
                                 "where c.RDB$CONSTRAINT_TYPE <> 'NOT NULL'"));
    all << column(params, QStringLiteral("select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                                         "RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE from RDB$TRIGGERS where "
                                         "coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    all << column(params,
                  QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where "
                                 "coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    all << column(params, QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS where "
                                         "coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // Sorted as one list, so rows from different queries can interleave. The comparison is still
    // exact because both sides are sorted the same way.
    all.sort();
    return all;
}

// isql keeps the comments in a trigger's source; the program's own script runner drops them.
QStringList withoutComments(QStringList metadata)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (QString& line : metadata)
        line = line.remove(comment).simplified();
    return metadata;
}

// The rows of the tables that the old database has, as text.
QStringList data(const fb::AttachParams& params)
{
    QStringList all;
    // Each row is prefixed with its table name, so rows from different tables stay distinct after
    // the sort.
    for (const char* table : {"ENCAMINHAMENTO", "VAGAS", "USERPUB", "ATENDIMENTO_GERAL", "USUARIO", "ESCOLA"})
        all << column(params, QStringLiteral("select '%1', t.* from %1 t").arg(QLatin1String(table)));
    all.sort();
    return all;
}

TEST(UpgradeScript, HasNamedStepsWhoseStatementsEachCreateAKnownObject)
{
    // Parses without connecting, so this test needs no database.
    const std::vector<schema_upgrade::Step> steps =
        schema_upgrade::parseSteps(schema_upgrade::upgradeScript());
    QStringList names;
    for (const auto& step : steps)
        names << step.name;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("historico dos pedidos"), QStringLiteral("tentativas de contato"),
                           QStringLiteral("indices da busca de pedidos duplicados"),
                           QStringLiteral("FK_ATENDIMENTO_GERAL_USERPUB"),
                           QStringLiteral("senhas protegidas"), QStringLiteral("registro de alteracoes"),
                           QStringLiteral("atendimentos ligados ao pedido"),
                           QStringLiteral("vagas reservadas da fila")}));
    // The foreign-key step has two statements. The first creates nothing and lists orphaned
    // visits; only the second adds the constraint.
    ASSERT_EQ(steps[3].statements.size(), 2u);
    EXPECT_FALSE(steps[3].statements[0].creates) << "the check that lists orphaned visits";
    EXPECT_EQ(steps[3].statements[1].creates->kind, schema_upgrade::ObjectKind::Constraint);
    EXPECT_EQ(steps[4].statements.back().creates->name, QStringLiteral("TR_USUARIO_SENHA_EXCLUSAO"));
    EXPECT_EQ(steps[0].statements.back().creates->name, QStringLiteral("TR_ENCAMINHAMENTO_HISTORICO"));
    // The grant can sit anywhere in step 5, so it is searched for rather than indexed.
    const auto grant =
        std::find_if(steps[5].statements.begin(), steps[5].statements.end(), [](const auto& s) {
            return s.creates && s.creates->kind == schema_upgrade::ObjectKind::Grant;
        });
    ASSERT_NE(grant, steps[5].statements.end());
    EXPECT_EQ(grant->creates->name, QStringLiteral("REGISTRO_ALTERACAO TO PUBLIC"));
    EXPECT_EQ(steps[7].statements[3].creates->kind, schema_upgrade::ObjectKind::Exception);

    const struct
    {
        const char* name;
        const char* script;
    } refused[] = {
        {"a statement the upgrade cannot check", "-- step: x\nUPDATE ENCAMINHAMENTO SET STATUS = 'X';\n"},
        {"a statement before the first step", "CREATE TABLE T (A INTEGER);\n-- step: x\n"},
        {"a drop", "-- step: x\nDROP TABLE ENCAMINHAMENTO;\n"},
        {"a grant to a user", "-- step: x\nGRANT SELECT ON ENCAMINHAMENTO TO USER MARIA;\n"},
    };
    // Each of these scripts must be rejected while it is parsed, before anything could run against
    // a database.
    for (const auto& c : refused)
        EXPECT_THROW(schema_upgrade::parseSteps(QString::fromLatin1(c.script)), fb::Error) << c.name;
}

TEST(Upgrade, TwiceOnAnOldDatabaseGivesWhatANewOneHasAndKeepsEveryRow)
{
    QTemporaryDir dir;
    const fb::AttachParams old = fileParams(dir.filePath(QStringLiteral("old.fdb")));
    // The rows are captured before the upgrade so the test can prove later that none changed.
    makeOldDatabase(old);
    const QStringList rows = data(old);

    const auto first = upgrade(old);
    // There are eight steps, and on an old database every one of them is applied.
    EXPECT_EQ(outcomes(first), std::vector<Outcome>(8, Outcome::Applied));
    EXPECT_EQ(first[0].created, (QStringList{QStringLiteral("ENCAMINHAMENTO_HISTORICO"),
                                             QStringLiteral("IX_ENCAMINHAMENTO_HISTORICO"),
                                             QStringLiteral("SEQ_ENCAMINHAMENTO_HISTORICO"),
                                             QStringLiteral("TR_ENCAMINHAMENTO_HISTORICO")}));
    // A second run finds every object and reports each step as already present.
    const auto second = upgrade(old);
    EXPECT_EQ(outcomes(second), std::vector<Outcome>(8, Outcome::Present));
    EXPECT_EQ(schema_upgrade::describe(second[0]),
              QStringList{QStringLiteral("historico dos pedidos: já presente")});

    EXPECT_EQ(data(old), rows);
    const fb::AttachParams fresh = fileParams(dir.filePath(QStringLiteral("new.fdb")));
    createSchemaDatabase(fresh.database, kSysdba, QString());
    // After the upgrade, the old database's user objects match those of a database created new.
    EXPECT_EQ(metadata(old), metadata(fresh));

    // and the history is written from now on
    run(old, QStringLiteral("update ENCAMINHAMENTO set STATUS = 'STATUS DE TESTE' where CODIGO = 3"));
    EXPECT_EQ(column(old, QStringLiteral(
                              "select count(*) from ENCAMINHAMENTO_HISTORICO where CODIGO_ENCAMINHAMENTO "
                              "= 3 and CAMPO = 'STATUS'")),
              QStringList{QStringLiteral("1")});
    // and no vacancy row gives more seats than it has
    run(old, QStringLiteral("insert into VAGAS (VAGA_CODIGO, QTD_VAGAS) values (9001, 1)"));
    run(old, QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, STATUS) values (9101, 'AGUARDANDO')"));
    run(old, QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, STATUS) values (9102, 'AGUARDANDO')"));
    const QString seat =
        QStringLiteral("insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, "
                       "SITUACAO) values (%1, 9001, %2, 'RESERVADA')");
    run(old, seat.arg(1).arg(9101));
    EXPECT_THROW(run(old, seat.arg(2).arg(9102)), fb::Error);
}

TEST(Upgrade, OrphanedVisitsKeepTheForeignKeyOutAndAreNamed)
{
    QTemporaryDir dir;
    const fb::AttachParams old = fileParams(dir.filePath(QStringLiteral("old.fdb")));
    makeOldDatabase(old);
    // Visitors 777 and 778 are not in USERPUB, so both visits are orphaned. Visit 9002 also has no
    // date, which the report prints as "data vazia".
    run(old,
        QStringLiteral("insert into ATENDIMENTO_GERAL (CODATEND, IDUSERPUB, DATAATEND) values (9001, 777, "
                       "'2026-03-02')"));
    run(old, QStringLiteral("insert into ATENDIMENTO_GERAL (CODATEND, IDUSERPUB) values (9002, 778)"));
    const QStringList rows = data(old);

    const auto first = upgrade(old);
    // Only the foreign-key step is left out. Every other step is still applied.
    EXPECT_EQ(outcomes(first),
              (std::vector<Outcome>{Outcome::Applied, Outcome::Applied, Outcome::Applied, Outcome::LeftOut,
                                    Outcome::Applied, Outcome::Applied, Outcome::Applied, Outcome::Applied}));
    EXPECT_EQ(
        schema_upgrade::describe(first[3]),
        (QStringList{QStringLiteral("FK_ATENDIMENTO_GERAL_USERPUB: deixado de fora; nada foi apagado nem "
                                    "alterado. Resolva estes 2 caso(s) e rode o upgrade de novo:"),
                     QStringLiteral("  Visita 9001 de 2026-03-02: o visitante 777 nao existe em USERPUB"),
                     QStringLiteral("  Visita 9002 de data vazia: o visitante 778 nao existe em USERPUB")}));
    EXPECT_EQ(data(old), rows) << "nothing deleted";
    // The constraint must not exist after a left-out step.
    EXPECT_EQ(column(old, QStringLiteral(
                              "select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = "
                              "'FK_ATENDIMENTO_GERAL_USERPUB'")),
              QStringList{QStringLiteral("0")});

    // settled by hand, the next run adds it
    run(old, QStringLiteral("insert into USERPUB (IDUSERPUB, NOMEUSERPUB) values (777, 'VISITANTE')"));
    run(old, QStringLiteral("update ATENDIMENTO_GERAL set IDUSERPUB = 777 where CODATEND = 9002"));
    EXPECT_EQ(outcomes(upgrade(old)),
              (std::vector<Outcome>{Outcome::Present, Outcome::Present, Outcome::Present, Outcome::Applied,
                                    Outcome::Present, Outcome::Present, Outcome::Present, Outcome::Present}));
    EXPECT_THROW(run(old, QStringLiteral("delete from USERPUB where IDUSERPUB = 777")), fb::Error);
}

// A run that stopped half-way (a statement failed, the connection dropped) is finished by the
// next one, statement by statement.
TEST(Upgrade, FinishesAStepLeftHalfDone)
{
    QTemporaryDir dir;
    const fb::AttachParams old = fileParams(dir.filePath(QStringLiteral("old.fdb")));
    makeOldDatabase(old);
    // Creating the sequence by hand stands for a run that stopped half-way. The step is still
    // reported as applied, and its created list leaves out the sequence that was already there.
    run(old, QStringLiteral("create sequence SEQ_TENTATIVA_CONTATO"));
    const auto reports = upgrade(old);
    EXPECT_EQ(reports[1].outcome, Outcome::Applied);
    EXPECT_EQ(reports[1].created, (QStringList{QStringLiteral("TENTATIVA_CONTATO"),
                                               QStringLiteral("SP_GEN_TENTATIVA_CONTATO_ID")}));
}

// Runs the tool named by QN_DB_TOOL with the caller's environment, minus both password variables,
// plus any given ones. Output and errors come back as one text. The exit code goes through the
// pointer, and the wait is at most two minutes.
QString runTool(const QStringList& arguments, int* exitCode,
                const std::map<QString, QString>& environment = {})
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("QUENARA_DB_PASSWORD"));
    variables.remove(QStringLiteral("ISC_PASSWORD"));
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    tool.setProcessEnvironment(variables);
    tool.start(QStringLiteral(QN_DB_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    *exitCode = tool.exitCode();
    return QString::fromUtf8(tool.readAll());
}

TEST(UpgradeTool, RunTwiceThenWithAnOrphanedVisit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.fdb"));
    makeOldDatabase(fileParams(path));
    int status = -1;
    QString out = runTool({QStringLiteral("upgrade"), path}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    // Each of the eight steps prints its own "aplicado (criado: " line.
    EXPECT_EQ(out.count(QStringLiteral(": aplicado (criado: ")), 8) << out.toStdString();
    out = runTool({QStringLiteral("upgrade"), path}, &status);
    EXPECT_EQ(status, 0);
    // The second run's whole output is compared, one "já presente" line per step in script order.
    EXPECT_EQ(
        out,
        QStringLiteral(
            "historico dos pedidos: já presente\ntentativas de contato: já presente\nindices da "
            "busca de pedidos duplicados: já presente\nFK_ATENDIMENTO_GERAL_USERPUB: já presente\nsenhas "
            "protegidas: já presente\nregistro de alteracoes: já presente\natendimentos ligados ao pedido: "
            "já presente\nvagas reservadas da fila: já presente\n"));

    const QString second = dir.filePath(QStringLiteral("orphan.fdb"));
    makeOldDatabase(fileParams(second));
    run(fileParams(second),
        QStringLiteral("insert into ATENDIMENTO_GERAL (CODATEND, IDUSERPUB) values (9001, 777)"));
    out = runTool({QStringLiteral("upgrade"), second}, &status);
    // Exit code 3 marks a run in which a step was left out, and the orphaned visit is named in the
    // output.
    EXPECT_EQ(status, 3) << "a step left out";
    EXPECT_TRUE(
        out.contains(QStringLiteral("  Visita 9001 de data vazia: o visitante 777 nao existe em USERPUB")))
        << out.toStdString();

    out = runTool({QStringLiteral("upgrade"), dir.filePath(QStringLiteral("missing.fdb"))}, &status);
    // A database that does not exist gives exit code 1 and a message prefixed with the tool's
    // name.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(out.startsWith(QStringLiteral("quenara-db: "))) << out.toStdString();
    out = runTool({QStringLiteral("upgrade"), path, QStringLiteral("--demo")}, &status);
    // This argument gives exit code 2, the same code as the refused command lines in the password
    // test below.
    EXPECT_EQ(status, 2);
}

// The DBA's way: the script the tool prints, applied with isql twice. The second run only
// reports that the objects exist; nothing changes.
TEST(UpgradeTool, ItsScriptAppliedWithIsqlTwice)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // The test is skipped where isql-fb cannot be found, rather than failing.
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb not installed";
    QTemporaryDir dir;
    const fb::AttachParams old = fileParams(dir.filePath(QStringLiteral("old.fdb")));
    makeOldDatabase(old);
    const QStringList rows = data(old);
    int status = -1;
    // The script is whatever the tool prints. Because the channels are merged, any other output
    // would end up in the file as well.
    const QString script = runTool({QStringLiteral("upgrade-script")}, &status);
    ASSERT_EQ(status, 0);
    const QString scriptPath = dir.filePath(QStringLiteral("upgrade.sql"));
    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();

    // Runs isql as SYSDBA, quietly, feeding it the saved script against the old database.
    auto applyWithIsql = [&] {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(isql, {QStringLiteral("-user"), kSysdba, QStringLiteral("-q"), QStringLiteral("-i"),
                             scriptPath, old.database});
        EXPECT_TRUE(process.waitForFinished(120000));
        return QString::fromUtf8(process.readAll());
    };
    const QString first = applyWithIsql();
    // The first run must report no failed statement.
    EXPECT_FALSE(first.contains(QStringLiteral("Statement failed"))) << first.toStdString();
    const QStringList afterFirst = metadata(old);
    const fb::AttachParams fresh = fileParams(dir.filePath(QStringLiteral("new.fdb")));
    createSchemaDatabase(fresh.database, kSysdba, QString());
    // Comments are stripped from both sides because isql keeps them in trigger source.
    EXPECT_EQ(withoutComments(afterFirst), withoutComments(metadata(fresh)));

    const QString second = applyWithIsql();
    // The second run only reports objects that already exist. Metadata and rows stay as they were.
    EXPECT_TRUE(second.contains(QStringLiteral("already exists"))) << second.toStdString();
    EXPECT_EQ(metadata(old), afterFirst);
    EXPECT_EQ(data(old), rows);
    // and the tool finds nothing left to do
    EXPECT_EQ(outcomes(upgrade(old)), std::vector<Outcome>(8, Outcome::Present));
}

// The tool protects the passwords of a database made by an older copy (adding what it needs), and
// run again takes only the passwords written in plain text since. It no longer takes a password
// on its command line.
TEST(ProtectPasswordsTool, ProtectsThePasswordsAndRunAgainTakesTheNewOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.fdb"));
    makeOldDatabase(fileParams(path));
    // The same closing line follows both runs' output.
    const QString next =
        QStringLiteral("Só as cópias do programa desta versão em diante entram neste banco de dados.\n");
    int status = -1;
    QString out = runTool({QStringLiteral("protect-passwords"), path}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    // The demo's four passwords become hashes on the first run.
    EXPECT_EQ(out, QStringLiteral("senhas protegidas: 4 guardada(s) agora como hash, 0 já protegida(s), 0 "
                                  "usuário(s) sem senha\n") +
                       next);
    // Afterwards every SENHA holds the same marker text, and one SENHA_PROTECAO row exists.
    EXPECT_EQ(column(fileParams(path), QStringLiteral("select distinct SENHA from USUARIO")),
              QStringList{QStringLiteral("(protegida)")});
    EXPECT_EQ(column(fileParams(path), QStringLiteral("select count(*) from SENHA_PROTECAO")),
              QStringList{QStringLiteral("1")});

    // One password written in plain text and one user with no password. The next run hashes only
    // the first, counts 3 as already protected and 1 as having no password.
    run(fileParams(path), QStringLiteral("update USUARIO set SENHA = 'NOVA1' where CODIGO = 2"));
    run(fileParams(path), QStringLiteral("insert into USUARIO (CODIGO, NOME) values (9, 'SEM SENHA')"));
    out = runTool({QStringLiteral("protect-passwords"), path}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_EQ(out, QStringLiteral("senhas protegidas: 1 guardada(s) agora como hash, 3 já protegida(s), 1 "
                                  "usuário(s) sem senha\n") +
                       next);

    // Each command refuses a password given on its command line, with exit code 2 and a message
    // saying so.
    for (const char* command : {"upgrade", "protect-passwords", "create"}) {
        out = runTool({QLatin1String(command), path, QStringLiteral("--password"), QStringLiteral("segredo")},
                      &status);
        EXPECT_EQ(status, 2) << command;
        EXPECT_TRUE(out.contains(QStringLiteral("--password não é mais aceito"))) << out.toStdString();
    }
    out = runTool({QStringLiteral("protect-passwords")}, &status);
    EXPECT_EQ(status, 2) << "no database";
}

TEST(UpgradeTool, OnADatabaseOnAServer)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    // The process id in the file name keeps parallel runs apart. The file is removed first in case
    // an earlier run left it behind.
    const QString path =
        server->directory + QStringLiteral("/upgrade-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(path);
    // The server's host name and the path, joined by ':', make the database string for the remote
    // server.
    const fb::AttachParams params{QString(), server->hostname + u':' + path, kSysdba, server->password, {}};
    makeOldDatabase(params);
    const QStringList arguments = {QStringLiteral("upgrade"), params.database, QStringLiteral("--user"),
                                   kSysdba};
    int status = -1;
    // the password from the environment, not from the command line every user of the machine sees
    QString out = runTool(arguments, &status, {{QStringLiteral("QUENARA_DB_PASSWORD"), server->password}});
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral(": aplicado")), 8) << out.toStdString();
    out = runTool(arguments, &status, {{QStringLiteral("ISC_PASSWORD"), server->password}});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.count(QStringLiteral(": já presente")), 8) << out.toStdString();
    out = runTool({QStringLiteral("protect-passwords"), params.database}, &status,
                  {{QStringLiteral("QUENARA_DB_PASSWORD"), server->password}});
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("senhas protegidas: 4 guardada(s) agora como hash")))
        << out.toStdString();
    // With a wrong password the server refuses the login, and the tool exits with 1.
    out = runTool(arguments, &status, {{QStringLiteral("QUENARA_DB_PASSWORD"), QStringLiteral("errada")}});
    EXPECT_EQ(status, 1) << "a wrong password is the server's refusal: " << out.toStdString();
    QFile::remove(path);
}

} // namespace
