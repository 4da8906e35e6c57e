/*
 * Exercises the Firebird wrapper against scratch databases: attaching, transactions, statements
 * bound by name or position, how each column type comes back, kept statements, error texts and
 * script splitting. FirebirdTest runs kScript on a new TestDatabase and then attaches. Each test
 * opens transactions on that connection and runs statements inside them. Rows written in one
 * transaction are read in a later one only after commit. The free tests check attach strings,
 * attach and create failures, the cancelled-wait error, and the script and parameter parsers,
 * without the fixture.
 */
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbInputMessage.h"
#include "platform/firebird/FbScript.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <string>

using testing_support::TestDatabase;

namespace {

// One column of each kind the round trip checks, a sequence, and a procedure. SET TERM swaps the
// terminator so the procedure body, with its semicolons including the one in the comment, stays
// one statement. The splitter test below expects this script to give three statements.
const char* kScript = R"(
CREATE TABLE T (
  ID INTEGER NOT NULL PRIMARY KEY,
  NAME VARCHAR(20),
  CODE CHAR(10),
  BORN DATE,
  AT_TIME TIME,
  PHOTO BLOB SUB_TYPE 0,
  NOTE BLOB SUB_TYPE 1
);
CREATE SEQUENCE GEN_T;
SET TERM ^ ;
CREATE PROCEDURE SP_GEN_T_ID RETURNS (ID INTEGER) AS
BEGIN
  ID = NEXT VALUE FOR GEN_T; -- a comment; with a semicolon
END^
SET TERM ; ^
)";

class FirebirdTest : public ::testing::Test
{
protected:
    // The script runs before the attach, so the connection sees T, GEN_T and SP_GEN_T_ID.
    void SetUp() override
    {
        db.run(QString::fromUtf8(kScript));
        connection.attach(db.params());
    }
    TestDatabase db;
    fb::Connection connection;
};

TEST_F(FirebirdTest, ValuesRoundTripWithTheirTypes)
{
    // The length is given as 6 so the leading NUL byte is kept in the array.
    const QByteArray photo("\x00\x01\xFFpng", 6);
    {
        fb::Transaction tx = connection.startTransaction();
        fb::Statement insert(tx, QStringLiteral("INSERT INTO T (ID, NAME, CODE, BORN, AT_TIME, PHOTO, NOTE) "
                                                "VALUES (:id, :name, :code, :born, :at, :photo, :note)"));
        // "ID" binds the parameter written :id, so names match without regard to case.
        insert.bind(QStringLiteral("ID"), 1);
        insert.bind(QStringLiteral("name"), QStringLiteral("JOÃO CONCEIÇÃO"));
        insert.bind(QStringLiteral("code"), QStringLiteral("AB"));
        insert.bind(QStringLiteral("born"), QDate(2019, 2, 28));
        insert.bind(QStringLiteral("at"), QTime(14, 30, 5));
        insert.bind(QStringLiteral("photo"), photo);
        insert.bind(QStringLiteral("note"), QStringLiteral("linha 1\nlinha 2 ação"));
        // execute returns the number of rows affected.
        EXPECT_EQ(insert.execute(), 1);
        // The commit makes the row visible to the read in the next transaction.
        tx.commit();
    }
    fb::Transaction tx = connection.startTransaction();
    fb::Statement select(tx, QStringLiteral("select * from T"));
    select.open();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(select.columnIndex(QStringLiteral("id"))).toInt(), 1);
    EXPECT_EQ(select.value(1).toString(), QStringLiteral("JOÃO CONCEIÇÃO"));
    // CHAR(10) comes back padded with spaces to 10 characters, and the column metadata reports
    // that length.
    EXPECT_EQ(select.value(2).toString(), QStringLiteral("AB        ")) << "fixed text keeps its padding";
    EXPECT_EQ(select.value(3).toDate(), QDate(2019, 2, 28));
    EXPECT_EQ(select.value(4).toTime(), QTime(14, 30, 5));
    EXPECT_EQ(select.value(5).toByteArray(), photo);
    EXPECT_EQ(select.value(6).toString(), QStringLiteral("linha 1\nlinha 2 ação"));
    EXPECT_EQ(select.columns()[2].charLength, 10u);
    EXPECT_EQ(select.columns()[0].relation, QStringLiteral("T"));
    EXPECT_FALSE(select.next());
}

TEST_F(FirebirdTest, RepeatedNamedParameterAndNullsAndRowsAffected)
{
    fb::Transaction tx = connection.startTransaction();
    for (int id : {1, 2, 3}) {
        fb::Statement insert(tx, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:id, :name)"));
        insert.bind(QStringLiteral("id"), id);
        // A null QVariant stores NULL for id 2.
        insert.bind(QStringLiteral("name"), id == 2 ? QVariant() : QVariant(QStringLiteral("A%1").arg(id)));
        insert.execute();
    }
    fb::Statement update(tx,
                         QStringLiteral("UPDATE T SET NAME = 'X:notaparam' WHERE NAME like :p OR NAME = :P"));
    EXPECT_EQ(update.parameterNames(), QStringList({QStringLiteral("p"), QStringLiteral("P")}));
    update.bind(QStringLiteral("p"), QStringLiteral("A%"));
    EXPECT_EQ(update.execute(), 2);
    fb::Statement nulls(tx, QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME IS NULL"));
    nulls.open();
    ASSERT_TRUE(nulls.next());
    // The NULL row for id 2 is untouched by the update, so one NULL remains.
    EXPECT_EQ(nulls.value(0).toLongLong(), 1);
}

// A kept statement is taken by the next statement of its text, whatever became of the last
// one: used at the same time, failed, or prepared before the connection was made again.
TEST_F(FirebirdTest, KeptStatementsServeTheirTextAgain)
{
    const QString insert = QStringLiteral("INSERT INTO T (ID, NAME) VALUES (?, 'K')");
    auto insertRow = [&](fb::Transaction& tx, int id) {
        // Reuse::Kept asks for a prepared statement kept for this text, so calls after the first
        // reuse it instead of preparing again.
        fb::Statement st(tx, insert, fb::Statement::Reuse::Kept);
        st.bind(0, id);
        return st.execute();
    };
    {
        fb::Transaction tx = connection.startTransaction();
        EXPECT_EQ(insertRow(tx, 1), 1);
        EXPECT_EQ(insertRow(tx, 2), 1);
        // Two statements of the same text are live at once and both execute.
        fb::Statement first(tx, insert, fb::Statement::Reuse::Kept);
        fb::Statement second(tx, insert, fb::Statement::Reuse::Kept);
        first.bind(0, 3);
        second.bind(0, 4);
        EXPECT_EQ(first.execute() + second.execute(), 2);
        // The duplicate key throws. The next kept statement of the same text still inserts 5.
        EXPECT_THROW(insertRow(tx, 1), fb::Error); // the key is taken
        EXPECT_EQ(insertRow(tx, 5), 1);
        tx.commit();
    }
    // After detaching and attaching again, a kept statement of the same text still executes on the
    // new connection.
    connection.detach();
    connection.attach(db.params());
    fb::Transaction tx = connection.startTransaction();
    EXPECT_EQ(insertRow(tx, 6), 1);
    fb::Statement count(tx, QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = 'K'"));
    count.open();
    ASSERT_TRUE(count.next());
    // Ids 1 to 6 were inserted with NAME 'K', and 1 was refused the second time, so 6 rows.
    EXPECT_EQ(count.value(0).toLongLong(), 6);
}

TEST_F(FirebirdTest, ProcedureReturnsFreshIds)
{
    fb::Transaction tx = connection.startTransaction();
    fb::Statement call(tx, QStringLiteral("EXECUTE PROCEDURE SP_GEN_T_ID"));
    call.execute();
    // Output values are read from the statement after execute. The second call gets the next
    // sequence value, first + 1.
    const int first = call.value(call.columnIndex(QStringLiteral("id"))).toInt();
    call.execute();
    EXPECT_EQ(call.value(0).toInt(), first + 1);
}

TEST_F(FirebirdTest, ErrorsCarryTheServersText)
{
    fb::Transaction tx = connection.startTransaction();
    try {
        // The failure comes from preparing, in the constructor, before any execute.
        fb::Statement bad(tx, QStringLiteral("select * from NO_SUCH_TABLE"));
        FAIL() << "prepared a select on a missing table";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_TABLE"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Table unknown"))) << e.what();
    }
    fb::Statement tooLong(tx, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, ?)"));
    // 21 characters for a VARCHAR(20) column pass bind and fail at execute with the server's
    // truncation text.
    tooLong.bind(0, QString(21, QLatin1Char('X')));
    try {
        tooLong.execute();
        FAIL() << "a text longer than its column was accepted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("truncation"))) << e.what();
    }
}

// A text parameter reaches the table whole or not at all, at every length: the lengths around a
// column's size, the client's 32,765-byte limit and the 16-bit length the message carries.
TEST_F(FirebirdTest, TextParametersAreStoredWholeOrRefused)
{
    // MARCA is written in the same row, so a stored row shows whether the whole insert went
    // through.
    db.run(QStringLiteral("CREATE TABLE TEXTOS (ID INTEGER NOT NULL PRIMARY KEY, CURTO VARCHAR(255), "
                          "LONGO VARCHAR(32765) CHARACTER SET OCTETS, MARCA VARCHAR(10));"));
    struct Case
    {
        const char* column;
        qsizetype length;
        bool stored;
    };
    // Lengths sit around each column's size, the 32,765-byte limit, and 65536 and its multiples. A
    // 16-bit length would wrap 65536 and 1 << 20 to 0, 65537 to 1 and 131080 to 8, which CURTO
    // would accept, so these must all be refused.
    const Case cases[] = {
        {"CURTO", 255, true},      {"CURTO", 256, false},    {"CURTO", 65535, false},
        {"CURTO", 65536, false},   {"CURTO", 131080, false}, {"CURTO", 1 << 20, false},
        {"LONGO", 32765, true},    {"LONGO", 32766, false},  {"LONGO", 65535, false},
        {"LONGO", 65536, false},   {"LONGO", 65537, false},  {"LONGO", 131080, false},
        {"LONGO", 1 << 20, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        const std::string where = std::string(c.column) + " " + std::to_string(c.length);
        QString text;
        text.reserve(c.length);
        for (qsizetype i = 0; i < c.length; ++i)
            text += QLatin1Char(static_cast<char>('a' + i % 23));
        bool refused = false;
        try {
            // Each case uses its own transaction. On an error it is dropped without commit.
            fb::Transaction tx = connection.startTransaction();
            fb::Statement insert(tx, QStringLiteral("INSERT INTO TEXTOS (ID, %1, MARCA) VALUES (?, ?, ?)")
                                         .arg(QLatin1String(c.column)));
            insert.bind(0, id);
            insert.bind(1, text);
            insert.bind(2, QStringLiteral("MARCA"));
            insert.execute();
            tx.commit();
        } catch (const fb::Error& e) {
            refused = true;
            // Past kMaxTextParameterBytes the refusal must carry the "não cabe" text. Refusals at
            // shorter lengths are only counted.
            if (c.length > fb::kMaxTextParameterBytes) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("não cabe"))) << where << ": " << e.what();
            }
        }
        EXPECT_EQ(refused, !c.stored) << where;
        // A read transaction confirms no row for a refused case, and the full text with MARCA for
        // a stored one.
        fb::Transaction tx = connection.startReadTransaction();
        fb::Statement select(
            tx, QStringLiteral("SELECT %1, MARCA FROM TEXTOS WHERE ID = ?").arg(QLatin1String(c.column)));
        select.bind(0, id);
        select.open();
        if (!c.stored) {
            EXPECT_FALSE(select.next()) << where << ": a row was stored";
            continue;
        }
        ASSERT_TRUE(select.next()) << where;
        EXPECT_EQ(select.value(0).toString(), text) << where;
        EXPECT_EQ(select.value(1).toString(), QStringLiteral("MARCA")) << where;
    }
}

// What an error box shows for a wait the user gave up, whatever the client said (the server's
// cancel or an aborted connection): Portuguese alone.
TEST(FirebirdError, ACancelledWaitIsSaidInPortugueseAlone)
{
    for (const char* text : {"operation was cancelled", "Unable to complete network request to host"}) {
        // With the cancelled code, what() gives the fixed Portuguese sentence, whichever client
        // text was passed. message() keeps that text.
        const fb::Error error(QString::fromLatin1(text), {fb::Error::kCancelled, 335544721L});
        EXPECT_TRUE(error.isCancelled());
        EXPECT_STREQ(error.what(), "A espera pelo servidor do banco de dados foi cancelada.") << text;
        EXPECT_EQ(error.message(), QString::fromLatin1(text)) << "the client's own text stays with it";
    }
}

TEST(FirebirdAttach, FailuresAreReportedWithTheirReason)
{
    struct Case
    {
        const char* name;
        fb::AttachParams params;
        const char* expected;
    };
    // Each case expects the error message to contain the part that failed: the missing database
    // setting, the file path, or the host.
    const Case cases[] = {
        {"no database path", {}, "DATABASE"},
        {"missing file",
         {QString(), QStringLiteral("/nonexistent/dir/x.fdb"), QStringLiteral("SYSDBA"), {}, {}},
         "/nonexistent/dir/x.fdb"},
        {"refused port",
         {QStringLiteral("127.0.0.1/1"),
          QStringLiteral("/tmp/x.fdb"),
          QStringLiteral("SYSDBA"),
          QStringLiteral("x"),
          {}},
         "127.0.0.1"},
    };
    for (const Case& c : cases) {
        fb::Connection connection;
        try {
            connection.attach(c.params);
            ADD_FAILURE() << c.name << ": attached";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.expected))) << c.name << ": " << e.what();
        }
        // A failed attach leaves the connection closed.
        EXPECT_FALSE(connection.isOpen()) << c.name;
    }
}

TEST(FirebirdAttach, AttachStringJoinsHostAndPath)
{
    // A host is joined to the path with a colon. A path that already holds a host and port, and a
    // path without a host, pass through unchanged.
    EXPECT_EQ(fb::attachString({QStringLiteral("srv"), QStringLiteral("/db/x.fdb"), {}, {}, {}}),
              QStringLiteral("srv:/db/x.fdb"));
    EXPECT_EQ(fb::attachString({QString(), QStringLiteral("srv/3051:/db/x.fdb"), {}, {}, {}}),
              QStringLiteral("srv/3051:/db/x.fdb"));
    EXPECT_EQ(fb::attachString({QString(), QStringLiteral("/db/x.fdb"), {}, {}, {}}),
              QStringLiteral("/db/x.fdb"));
}

TEST(FirebirdCreate, RefusesToOverwriteAFile)
{
    TestDatabase db;
    // Creating over an existing file throws, and the attach after it shows the file is still a
    // usable database.
    EXPECT_THROW(fb::Connection::createDatabase(db.path(), QStringLiteral("SYSDBA"), QString()), fb::Error);
    fb::Connection connection;
    connection.attach(db.params()); // still a database
}

TEST(FirebirdScript, SplitsOnTerminatorsOutsideTextsAndComments)
{
    const QStringList statements = fb::splitScript(
        QString::fromUtf8(kScript) + QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'a;b');"));
    // The CREATE TABLE, CREATE SEQUENCE and CREATE PROCEDURE statements, plus the insert. The SET
    // TERM lines are not statements, and the procedure ends at END without its terminator.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(statements[2].startsWith(QStringLiteral("CREATE PROCEDURE")));
    EXPECT_TRUE(statements[2].endsWith(QStringLiteral("END")));
    // The semicolon inside 'a;b' does not split, and the trailing terminator is dropped.
    EXPECT_EQ(statements[3], QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'a;b')"));
}

TEST(FirebirdScript, NamedParametersBecomePositional)
{
    QStringList names;
    // Each :name outside comments, string literals and quoted identifiers becomes ?, and the names
    // are collected in the order they appear.
    EXPECT_EQ(fb::positionalSql(
                  QStringLiteral("select * from USUARIO where login like :login and senha like :senha "
                                 "-- :not\n and x = ':no' and \"A:B\" = 1"),
                  &names),
              QStringLiteral(
                  "select * from USUARIO where login like ? and senha like ? -- :not\n and x = ':no' and "
                  "\"A:B\" = 1"));
    EXPECT_EQ(names, QStringList({QStringLiteral("login"), QStringLiteral("senha")}));
}

} // namespace
