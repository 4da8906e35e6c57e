/*
 * Tests a client-side dataset against a test database seeded with a PESSOA table, a child FILHO
 * table and a key sequence. Rows are opened into a local cache where they are sorted, filtered,
 * located and edited, and they reach the database only through applyUpdates or the saveRecord and
 * deleteRecordAndApply calls. Each fixture test rebuilds the schema in SetUp, opens a Workstation
 * on it and declares PESSOA's fields before any open. A second Workstation on the same parameters,
 * or a direct exec, plays the other writer that provokes conflicts, and scalar reads back what was
 * actually stored. One test repeats the conflict case on a real server and is skipped when
 * QN_TEST_SERVER is unset.
 */
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/StoredProc.h"
#include "tests/dataset/Workstation.h"
#include "tests/support/TestDatabase.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

using namespace ds;
using dataset_test::ServerDatabase;
using dataset_test::Workstation;
using testing_support::TestDatabase;
using testing_support::TestServer;

namespace {

// Seed data the tests count on: four people, where ID 2 has a null city, ID 3 has a null date and
// only ID 1 has a CODE; and three children, two under parent 1 and one under parent 3, so the
// parent column sums to 5. SET TERM lets the procedure body hold a semicolon without ending the
// statement.
const char* kSchema = R"(
CREATE TABLE PESSOA (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(30),
  NASC DATE,
  CIDADE VARCHAR(20),
  FOTO BLOB SUB_TYPE 0,
  CODE CHAR(4)
);
CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, NOME VARCHAR(30));
CREATE SEQUENCE GEN_PESSOA;
SET TERM ^ ;
CREATE PROCEDURE SP_GEN_PESSOA_ID RETURNS (ID INTEGER) AS BEGIN ID = NEXT VALUE FOR GEN_PESSOA; END^
SET TERM ; ^
INSERT INTO PESSOA (ID, NOME, NASC, CIDADE, CODE) VALUES (1, 'BRUNO', '2019-05-01', 'CORMAVI', 'A');
INSERT INTO PESSOA (ID, NOME, NASC, CIDADE) VALUES (2, 'ÁGUEDA', '2020-01-10', NULL);
INSERT INTO PESSOA (ID, NOME, NASC, CIDADE) VALUES (3, 'ABEL', NULL, 'CORMAVI');
INSERT INTO PESSOA (ID, NOME, NASC, CIDADE) VALUES (4, 'carla', '2018-12-31', 'SERRA');
INSERT INTO FILHO VALUES (1, 1, 'F1');
INSERT INTO FILHO VALUES (2, 1, 'F2');
INSERT INTO FILHO VALUES (3, 3, 'F3');
)";

// Declared fields in table order, so NOME sits at field index 1, which names() relies on. The
// sizes repeat the column widths (30, 20, 4), and NASC carries an edit mask whose blank form the
// refusal test expects to read as null.
std::vector<FieldDef> pessoaFields()
{
    return {
        {QStringLiteral("ID"), FieldType::Integer, 0, true, true, {}},
        {QStringLiteral("NOME"), FieldType::String, 30, false, false, {}},
        {QStringLiteral("NASC"), FieldType::Date, 0, false, false, QStringLiteral("!99/99/0000;1;_")},
        {QStringLiteral("CIDADE"), FieldType::String, 20, false, false, {}},
        {QStringLiteral("FOTO"), FieldType::Blob, 0, false, false, {}},
        {QStringLiteral("CODE"), FieldType::FixedString, 4, false, false, {}},
    };
}

class ClientDataSetTest : public ::testing::Test
{
protected:
    // Every test starts from a freshly seeded database, so edits that land in one test never leak
    // into another.
    void SetUp() override
    {
        db.run(QString::fromUtf8(kSchema));
        ws = std::make_unique<Workstation>(db.params());
        // Field definitions must be set before open; the missing-field test shows that open checks
        // them against the table.
        ws->cds.setFieldDefs(pessoaFields());
    }
    // Display texts of the NOME column for the visible rows only, in the current sort and filter
    // order.
    QStringList names()
    {
        QStringList out;
        for (int r = 0; r < ws->cds.recordCount(); ++r)
            out << ws->cds.displayText(r, 1);
        return out;
    }
    TestDatabase db;
    std::unique_ptr<Workstation> ws;
};

// Sorting, filtering and locate all act on the cached rows. Field names are matched without regard
// to case ("nome", "code").
TEST_F(ClientDataSetTest, OpensSortsFiltersAndLocates)
{
    ClientDataSet& cds = ws->cds;
    cds.setIndexFieldNames(QStringLiteral("nome"));
    // Filtering is switched on before any filter text is set, and with an empty text all four rows
    // still show.
    cds.setFiltered(true);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 4);
    // The expected order places the accented and lower-case names among their base letters rather
    // than after Z, as a plain code-point sort would.
    EXPECT_EQ(names(), QStringList({QStringLiteral("ABEL"), QStringLiteral("ÁGUEDA"), QStringLiteral("BRUNO"),
                                    QStringLiteral("carla")}))
        << "accents and case sort with their letters";
    EXPECT_EQ(cds.recNo(), 0);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("code")).asString(), QString()) << "ABEL has no code";

    cds.setFilter(QStringLiteral("cidade = 'CORMAVI'"));
    EXPECT_EQ(names(), QStringList({QStringLiteral("ABEL"), QStringLiteral("BRUNO")}));
    cds.setFiltered(false);
    EXPECT_EQ(cds.recordCount(), 4);
    cds.setFiltered(true);

    // 'C%' misses "carla" until case-insensitive filtering is on. After that the same text matches
    // it alone.
    cds.setFilter(QStringLiteral("nome like 'C%'"));
    EXPECT_EQ(cds.recordCount(), 0) << "case-sensitive";
    cds.setFilterCaseInsensitive(true);
    EXPECT_EQ(names(), QStringList({QStringLiteral("carla")}));

    // An unterminated quote makes the text unparseable. The previous filter and its single-row
    // result must both survive the throw.
    EXPECT_THROW(cds.setFilter(QStringLiteral("nome like 'C")), DataError);
    EXPECT_EQ(cds.filter(), QStringLiteral("nome like 'C%'")) << "a bad text leaves the filter in force";
    EXPECT_EQ(cds.recordCount(), 1);

    cds.setFilter(QString());
    // A partial text "bru" finds the row with ID 1. With the third flag cleared the same text
    // finds nothing, and a failed locate leaves the current row where it was.
    EXPECT_TRUE(cds.locate(QStringLiteral("NOME"), QStringLiteral("bru"), true, true));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    // CODE is CHAR(4), so the stored 'A' comes back padded to four characters.
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CODE")).asString(), QStringLiteral("A   ")) << "padding kept";
    // The date stored as 2019-05-01 is shown day first, as 01/05/2019.
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NASC")).displayText(), QStringLiteral("01/05/2019"));
    EXPECT_FALSE(cds.locate(QStringLiteral("NOME"), QStringLiteral("bru"), false, true));
    EXPECT_FALSE(cds.locate(QStringLiteral("NOME"), QStringLiteral("ZZ"), true, true));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ID")).asInteger(), 1) << "a failed locate does not move";
}

// The bytes read in place agree with the values, nulls, padding, accents and the row being
// edited included.
TEST_F(ClientDataSetTest, TextBytesAreTheValuesAsUtf8)
{
    ClientDataSet& cds = ws->cds;
    cds.setIndexFieldNames(QStringLiteral("NOME"));
    cds.open();
    // textBytes must be null exactly when the value is null, and otherwise equal to the value's
    // text encoded as UTF-8.
    auto agrees = [&](int row, int field) {
        const QVariant value = cds.value(row, field);
        const QByteArrayView bytes = cds.textBytes(row, field);
        return bytes.isNull() == value.isNull() && bytes == value.toString().toUtf8();
    };
    for (int row = 0; row < cds.recordCount(); ++row) {
        for (const char* field : {"NOME", "CIDADE", "CODE"})
            EXPECT_TRUE(agrees(row, cds.fieldIndex(QLatin1String(field)))) << row << field;
    }
    const int nome = cds.fieldIndex(QStringLiteral("NOME"));
    const int cidade = cds.fieldIndex(QStringLiteral("CIDADE"));
    // With the NOME index, row 2 is the third name in sort order. Its edit buffer, not the stored
    // row, is what textBytes must show.
    cds.moveTo(2);
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ÉDER"));
    cds.fieldByName(QStringLiteral("CIDADE")).setValue(QVariant());
    EXPECT_EQ(cds.textBytes(2, nome), QStringLiteral("ÉDER").toUtf8()) << "as typed";
    EXPECT_TRUE(cds.textBytes(2, cidade).isNull());
    cds.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("SÃO JOÃO"));
    // Both views are taken first and compared afterwards. Reading the second field must not
    // invalidate the bytes already handed out for the first.
    const QByteArrayView typedName = cds.textBytes(2, nome);
    const QByteArrayView typedCity = cds.textBytes(2, cidade);
    EXPECT_EQ(typedName, QStringLiteral("ÉDER").toUtf8()) << "two fields of the edited row side by side";
    EXPECT_EQ(typedCity, QStringLiteral("SÃO JOÃO").toUtf8());
    EXPECT_TRUE(agrees(1, nome)) << "the other rows as stored";
    // After cancel, row 2 reads the stored value again.
    cds.cancel();
    EXPECT_TRUE(agrees(2, nome));
    // ID is an integer field, and asking it for text bytes is expected to throw.
    EXPECT_THROW(cds.textBytes(0, cds.fieldIndex(QStringLiteral("ID"))), DataError);
}

// With the CORMAVI filter only IDs 1 and 3 are visible. Once sorted, rowsInStoreOrder must give
// each view row 0..1 exactly once, whatever order it returns them in.
TEST_F(ClientDataSetTest, RowsInStoreOrderAreTheRowsInViewOnce)
{
    ClientDataSet& cds = ws->cds;
    cds.setIndexFieldNames(QStringLiteral("NOME"));
    cds.setFilter(QStringLiteral("cidade = 'CORMAVI'"));
    cds.setFiltered(true);
    cds.open();
    ASSERT_GT(cds.recordCount(), 1);
    std::vector<int> rows = cds.rowsInStoreOrder();
    std::sort(rows.begin(), rows.end());
    std::vector<int> inView(static_cast<size_t>(cds.recordCount()));
    std::iota(inView.begin(), inView.end(), 0);
    EXPECT_EQ(rows, inView);
}

// Filter, filtered flag and index are set before the first open and must still apply after a close
// and reopen.
TEST_F(ClientDataSetTest, SettingsStayAfterCloseAndOpen)
{
    ClientDataSet& cds = ws->cds;
    cds.setFiltered(true);
    cds.setFilter(QStringLiteral("cidade = 'CORMAVI'"));
    cds.setIndexFieldNames(QStringLiteral("NOME"));
    cds.open();
    cds.close();
    cds.open();
    EXPECT_EQ(names(), QStringList({QStringLiteral("ABEL"), QStringLiteral("BRUNO")}));
}

// APELIDO is declared but has no column in PESSOA. The open must throw with the field named and
// leave the dataset inactive.
TEST_F(ClientDataSetTest, MissingDeclaredFieldFailsTheOpen)
{
    std::vector<FieldDef> fields = pessoaFields();
    fields.push_back({QStringLiteral("APELIDO"), FieldType::String, 10, false, false, {}});
    ws->cds.setFieldDefs(fields);
    try {
        ws->cds.open();
        FAIL() << "opened";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'APELIDO' not found"));
    }
    EXPECT_FALSE(ws->cds.isActive());
}

// One new row goes through insert, edit and delete, and each step is applied on its own and
// checked in the database.
TEST_F(ClientDataSetTest, InsertEditDeleteLandInTheDatabase)
{
    ClientDataSet& cds = ws->cds;
    StoredProc generator(&ws->connection, QStringLiteral("SP_GEN_PESSOA_ID"));
    cds.open();
    // The key comes from the sequence through the stored procedure, shifted by 100.
    const int key = generator.execute() + 100;
    cds.last();
    cds.insert();
    EXPECT_EQ(cds.state(), DataSetState::Insert);
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(key);
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JOSÉ D'ÁVILA"));
    // A leap day typed day first must be stored as 2020-02-29. The name with an apostrophe and
    // accents must also arrive unchanged.
    cds.fieldByName(QStringLiteral("NASC")).setAsString(QStringLiteral("29/02/2020"));
    cds.fieldByName(QStringLiteral("FOTO")).setValue(QByteArray("\x89PNG", 4));
    cds.post();
    // The posted row is counted at once (5 rows) even though nothing has been sent yet. After
    // applyUpdates no change remains pending.
    EXPECT_EQ(cds.recordCount(), 5);
    ASSERT_TRUE(cds.applyUpdates().ok());
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = %1").arg(key)).toString(),
              QStringLiteral("JOSÉ D'ÁVILA"));
    EXPECT_EQ(ws->scalar(QStringLiteral("select NASC from PESSOA where ID = %1").arg(key)).toDate(),
              QDate(2020, 2, 29));

    cds.edit();
    cds.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("SERRA"));
    cds.post();
    ASSERT_TRUE(cds.applyUpdates().ok());
    EXPECT_EQ(ws->scalar(QStringLiteral("select CIDADE from PESSOA where ID = %1").arg(key)).toString(),
              QStringLiteral("SERRA"));

    // Deleting drops the count back to 4 locally before the apply removes the stored row.
    cds.deleteRecord();
    EXPECT_EQ(cds.recordCount(), 4);
    ASSERT_TRUE(cds.applyUpdates().ok());
    EXPECT_EQ(ws->scalar(QStringLiteral("select count(*) from PESSOA where ID = %1").arg(key)).toInt(), 0);
}

TEST_F(ClientDataSetTest, UnquotedProviderWritesToo)
{
    // A second workstation built from a different query text and a false third argument must still
    // write back.
    Workstation plain(db.params(), QStringLiteral("select *  from PESSOA"), false);
    plain.cds.open();
    plain.cds.locate(QStringLiteral("ID"), 4, false, false);
    // No post comes before applyUpdates. The test expects the row still in edit state to be taken
    // with the apply.
    plain.cds.edit();
    plain.cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CARLA"));
    ASSERT_TRUE(plain.cds.applyUpdates().ok());
    EXPECT_EQ(plain.scalar(QStringLiteral("select NOME from PESSOA where ID = 4")).toString(),
              QStringLiteral("CARLA"));
}

TEST_F(ClientDataSetTest, UpdateMatchesNullsAndIgnoresBlobs)
{
    ClientDataSet& cds = ws->cds;
    cds.open();
    // The update of this row must match its null CIDADE. A plain equality test would never match a
    // null.
    ASSERT_TRUE(cds.locate(QStringLiteral("ID"), 2, false, false)); // CIDADE is null
    // another workstation changes only the picture: blobs are not part of the match
    ws->exec(QStringLiteral("update PESSOA set FOTO = x'0102' where ID = 2"));
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("AGUEDA"));
    cds.post();
    const ApplyResult result = cds.applyUpdates();
    EXPECT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = 2")).toString(),
              QStringLiteral("AGUEDA"));
}

// Two changes are pending: an edit of ID 1 and a new row whose key 3 already exists. The failing
// insert must undo the edit too.
TEST_F(ClientDataSetTest, FirstFailureRollsBackEverythingAndKeepsThePendingChanges)
{
    ClientDataSet& cds = ws->cds;
    cds.open();
    cds.locate(QStringLiteral("ID"), 1, false, false);
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BRUNO II"));
    cds.post();
    cds.append();
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(3); // key already taken
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DUPLICADO"));
    cds.post();
    ApplyResult result = cds.applyUpdates();
    EXPECT_EQ(result.errorCount, 1);
    // a new row whose key is taken: told apart, since it may be the row itself stored by an earlier try
    EXPECT_EQ(result.failure, ApplyResult::Failure::KeyExists);
    EXPECT_TRUE(result.message.contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) ||
                result.message.contains(QStringLiteral("unique"), Qt::CaseInsensitive))
        << result.message.toStdString();
    // Both changes stay pending, so the user can correct and retry.
    EXPECT_EQ(cds.changeCount(), 2);
    EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = 1")).toString(),
              QStringLiteral("BRUNO"))
        << "the first change was rolled back with the second";

    // the user mends the row and saves again: both changes land
    cds.edit();
    // The current row after the failed apply is the new one. Moving its key to 50 is enough for
    // both pending changes to land together.
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(50);
    cds.post();
    result = cds.applyUpdates();
    EXPECT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = 1")).toString(),
              QStringLiteral("BRUNO II"));
    EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = 50")).toString(),
              QStringLiteral("DUPLICADO"));
}

// A 21-character text in a 20-character field is refused by the dataset itself. The change stays
// pending and the field keeps the text as typed.
TEST_F(ClientDataSetTest, OverLongTextIsRefusedAndKept)
{
    ClientDataSet& cds = ws->cds;
    cds.open();
    cds.edit();
    cds.fieldByName(QStringLiteral("CIDADE")).setAsString(QString(21, QLatin1Char('X')));
    cds.post();
    const ApplyResult result = cds.applyUpdates();
    EXPECT_EQ(result.failure, ApplyResult::Failure::Refused);
    EXPECT_EQ(result.message,
              QStringLiteral("o campo CIDADE aceita no máximo 20 caracteres e o texto dele tem 21"));
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CIDADE")).asString(), QString(21, QLatin1Char('X')));
}

// Whatever its length, a text is stored as typed or refused before anything is sent: the
// refusal names the field and its size (in characters, an accented one counting once), the row
// stays pending as typed and the database keeps what it held. With the fields declared and with
// the fields the table gives.
TEST_F(ClientDataSetTest, TextLongerThanItsFieldIsRefusedBeforeAnythingIsSent)
{
    // One length that fits the 20-character CIDADE and several that do not, up to 1 << 20 =
    // 1,048,576 characters.
    const qsizetype lengths[] = {20, 21, 65535, 65536, 131080, 1 << 20};
    ClientDataSet& cds = ws->cds;
    int newKey = 100;
    // The whole run is repeated with the declared fields and with no declarations, when the sizes
    // come from the table.
    for (const bool declared : {true, false}) {
        cds.close();
        cds.setFieldDefs(declared ? pessoaFields() : std::vector<FieldDef>());
        cds.open();
        for (const qsizetype length : lengths) {
            const std::string where = (declared ? "declared, " : "from the table, ") + std::to_string(length);
            // Each 'Ç' is one character but two UTF-8 bytes. At length 21 the text is 42 bytes,
            // yet the refusal must say 21.
            const QString text(length, QChar(u'Ç'));
            const bool fits = length <= 20;
            const QString refusal =
                QStringLiteral("o campo CIDADE aceita no máximo 20 caracteres e o texto dele tem %1")
                    .arg(length);
            // Taken before the edit, so a refused save can be shown to have left the stored city
            // untouched.
            const QVariant cityBefore = ws->scalar(QStringLiteral("select CIDADE from PESSOA where ID = 1"));

            ASSERT_TRUE(cds.locate(QStringLiteral("ID"), 1, false, false));
            cds.edit();
            // NOME gets a valid change in the same row, so the refusal must hold back the whole
            // row and not only CIDADE. No post comes before the apply.
            cds.fieldByName(QStringLiteral("NOME"))
                .setAsString(QStringLiteral("BRUNO ") + QString::number(length));
            cds.fieldByName(QStringLiteral("CIDADE")).setAsString(text);
            ApplyResult result = cds.applyUpdates();
            if (fits) {
                EXPECT_TRUE(result.ok()) << where << ": " << result.message.toStdString();
                EXPECT_EQ(ws->scalar(QStringLiteral("select CIDADE from PESSOA where ID = 1")).toString(),
                          text)
                    << where;
            } else {
                EXPECT_EQ(result.failure, ApplyResult::Failure::Refused) << where;
                EXPECT_EQ(result.message, refusal) << where;
                EXPECT_EQ(cds.changeCount(), 1) << where;
                EXPECT_EQ(cds.fieldByName(QStringLiteral("CIDADE")).asString(), text)
                    << where << ": as typed";
                EXPECT_EQ(ws->scalar(QStringLiteral("select CIDADE from PESSOA where ID = 1")), cityBefore)
                    << where;
                EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = 1")).toString(),
                          QStringLiteral("BRUNO"))
                    << where << ": the other fields wait with it";
                // Drops the refused pending change, so the append below starts with nothing else
                // waiting.
                cds.cancelUpdates();
            }

            // Keys run from 101 upward, one per length and pass, so they never clash with the
            // seeded rows or with each other.
            cds.append();
            cds.fieldByName(QStringLiteral("ID")).setAsInteger(++newKey);
            cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO"));
            cds.fieldByName(QStringLiteral("CIDADE")).setAsString(text);
            result = cds.applyUpdates();
            const QVariant stored =
                ws->scalar(QStringLiteral("select CIDADE from PESSOA where ID = %1").arg(newKey));
            if (fits) {
                EXPECT_TRUE(result.ok()) << where << ": " << result.message.toStdString();
                EXPECT_EQ(stored.toString(), text) << where;
            } else {
                EXPECT_EQ(result.failure, ApplyResult::Failure::Refused) << where;
                EXPECT_EQ(result.message, refusal) << where;
                // A refused new row must not exist at all; an absent row reads back as an invalid
                // QVariant.
                EXPECT_FALSE(stored.isValid()) << where << ": no new row";
                cds.cancelUpdates();
            }
            // Only a save that fitted changed row 1. It is reset in the database and reopened so
            // the next length starts from the seed values.
            if (fits) {
                // back as it was, for the next length
                cds.close();
                ws->exec(QStringLiteral("update PESSOA set NOME = 'BRUNO', CIDADE = 'CORMAVI' where ID = 1"));
                cds.open();
            }
        }
    }
}

// Each misuse must throw with its own message or exception, and the dataset must stay usable
// afterwards.
TEST_F(ClientDataSetTest, RefusalsCarryTheirTexts)
{
    ClientDataSet& cds = ws->cds;
    cds.open();
    cds.insert();
    try {
        cds.post();
        FAIL() << "posted without a key";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'ID' must have a value"));
    }
    // A failed post keeps the insert open, so the key can still be filled in.
    EXPECT_EQ(cds.state(), DataSetState::Insert);
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(77);
    cds.post();
    // Refresh is refused while the posted insert is still pending.
    try {
        cds.refresh();
        FAIL() << "refreshed over a pending change";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Must apply updates before refreshing data"));
    }
    // Outside edit or insert, setting a field throws.
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X")), DataError)
        << "browse state";
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NADA")), DataError);
    cds.edit();
    // 31 February is not a date. Any std::exception is accepted here.
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NASC")).setAsString(QStringLiteral("31/02/2020")),
                 std::exception);
    // The mask's empty form, with only separators and spaces, is stored as null, not rejected.
    cds.fieldByName(QStringLiteral("NASC")).setAsString(QStringLiteral("  /  /    "));
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("NASC")).isNull()) << "an empty masked date is null";
}

// The new row is given a key drawn from the sequence, shifted by 100, and is then cancelled before
// it is posted.
TEST_F(ClientDataSetTest, CancelledNewRowLeavesNothingAndUsesUpItsKey)
{
    ClientDataSet& cds = ws->cds;
    StoredProc generator(&ws->connection, QStringLiteral("SP_GEN_PESSOA_ID"));
    cds.open();
    const int first = generator.execute();
    cds.last();
    cds.insert();
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(first + 100);
    // The unposted insert is not counted: still 4 rows.
    EXPECT_EQ(cds.recordCount(), 4) << "the unposted row is not counted";
    cds.cancel();
    EXPECT_EQ(cds.recordCount(), 4);
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_TRUE(cds.applyUpdates().ok());
    EXPECT_EQ(ws->scalar(QStringLiteral("select count(*) from PESSOA")).toInt(), 4);
    // The sequence moves on to first + 1. The value drawn earlier is not given back by the cancel.
    EXPECT_EQ(generator.execute(), first + 1);
}

// Both workstations read ID 3 before either saves. The second save is matched against values that
// the first has already replaced.
TEST_F(ClientDataSetTest, SecondWorkstationsSaveIsAConflictAndStaysPending)
{
    Workstation other(db.params());
    other.cds.setFieldDefs(pessoaFields());
    ws->cds.open();
    other.cds.open();
    // Each workstation edits and posts its own new name locally. Nothing is sent until the applies
    // below.
    for (ClientDataSet* cds : {&ws->cds, &other.cds}) {
        cds->locate(QStringLiteral("ID"), 3, false, false);
        cds->edit();
        cds->fieldByName(QStringLiteral("NOME"))
            .setAsString(cds == &ws->cds ? QStringLiteral("PRIMEIRO") : QStringLiteral("SEGUNDO"));
        cds->post();
    }
    EXPECT_TRUE(ws->cds.applyUpdates().ok());
    const ApplyResult second = other.cds.applyUpdates();
    EXPECT_EQ(second.errorCount, 1);
    EXPECT_EQ(second.failure, ApplyResult::Failure::Conflict);
    // The refused change stays pending, and the field still shows the second workstation's text.
    EXPECT_EQ(other.cds.changeCount(), 1);
    EXPECT_EQ(other.cds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(ws->scalar(QStringLiteral("select NOME from PESSOA where ID = 3")).toString(),
              QStringLiteral("PRIMEIRO"));

    // a delete of a row changed elsewhere conflicts the same way
    other.cds.cancelUpdates();
    other.cds.refresh();
    ws->cds.edit();
    ws->cds.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("SERRA"));
    ASSERT_TRUE(ws->cds.applyUpdates().ok());
    other.cds.deleteRecord();
    EXPECT_EQ(other.cds.applyUpdates().failure, ApplyResult::Failure::Conflict);
    // The conflicting delete removes nothing.
    EXPECT_EQ(ws->scalar(QStringLiteral("select count(*) from PESSOA where ID = 3")).toInt(), 1);
}

// sum(pai) over the visible rows: 1 + 1 + 3 = 5 unfiltered, 3 with only F3 visible, and null when
// no row is visible.
TEST_F(ClientDataSetTest, AggregatesSumTheVisibleRows)
{
    Workstation vagas(db.params(), QStringLiteral("select * from FILHO"));
    vagas.cds.addAggregate(QStringLiteral("total"), QStringLiteral("sum(pai)"));
    vagas.cds.setFiltered(true);
    vagas.cds.open();
    EXPECT_EQ(vagas.cds.aggregateValue(QStringLiteral("total")).toInt(), 5);
    vagas.cds.setFilter(QStringLiteral("NOME = 'F3'"));
    EXPECT_EQ(vagas.cds.aggregateValue(QStringLiteral("total")).toInt(), 3);
    vagas.cds.setFilter(QStringLiteral("NOME = 'NINGUEM'"));
    EXPECT_TRUE(vagas.cds.aggregateValue(QStringLiteral("total")).isNull());
}

// Linking the detail's PAI to the master's ID narrows the detail to the children of the master's
// current row, and the detail follows each master move.
TEST_F(ClientDataSetTest, DetailFollowsTheMastersCurrentRow)
{
    Workstation filhos(db.params(), QStringLiteral("select * from FILHO"));
    ClientDataSet& master = ws->cds;
    master.setIndexFieldNames(QStringLiteral("ID"));
    master.open();
    filhos.cds.open();
    // The link is set after both opens, and it filters at once: master row ID 1 has two children.
    filhos.cds.setMasterSource(&master, {QStringLiteral("ID")}, {QStringLiteral("PAI")});
    EXPECT_EQ(filhos.cds.recordCount(), 2);
    master.next(); // ID 2: no children
    EXPECT_EQ(filhos.cds.recordCount(), 0);
    master.next(); // ID 3
    EXPECT_EQ(filhos.cds.recordCount(), 1);
    // A new detail row gets PAI filled from the master's current ID (3). After the post it counts
    // among that master's children.
    filhos.cds.append();
    EXPECT_EQ(filhos.cds.fieldByName(QStringLiteral("PAI")).asInteger(), 3)
        << "a new detail row takes the link";
    filhos.cds.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    filhos.cds.post();
    EXPECT_EQ(filhos.cds.recordCount(), 2);
}

// The model's rows follow the dataset's visible rows and include an unposted insert while it is
// open.
TEST_F(ClientDataSetTest, ModelShowsTheVisibleRowsAndTheRowBeingInserted)
{
    ClientDataSet& cds = ws->cds;
    DataSetModel model(&cds);
    // Column 0 shows NASC and column 1 shows NOME, under their own headers.
    model.setColumns({{QStringLiteral("NASC"), QStringLiteral("DATA"), Qt::AlignCenter},
                      {QStringLiteral("NOME"), QStringLiteral("ALUNO"), Qt::AlignLeft}});
    cds.setIndexFieldNames(QStringLiteral("NOME"));
    cds.setFiltered(true);
    cds.open();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("ALUNO"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("ABEL"));
    // View row 1 in NOME order is ID 2, whose date 2020-01-10 shows as 10/01/2020.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("10/01/2020"));
    cds.setFilter(QStringLiteral("nome like 'B%'"));
    EXPECT_EQ(model.rowCount(), 1);
    cds.insert();
    EXPECT_EQ(model.rowCount(), 2);
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO"));
    // The inserted row sits at recNo, and its typed name shows before any post.
    EXPECT_EQ(model.data(model.index(cds.recNo(), 1), Qt::DisplayRole).toString(), QStringLiteral("NOVO"));
    cds.cancel();
    EXPECT_EQ(model.rowCount(), 1);
}

// Two workstations through a real Firebird server on loopback.
TEST(ServerWorkstations, FirstSaveLandsSecondIsAConflict)
{
    // Runs only when a server is configured; otherwise the test is skipped, not failed.
    const std::optional<TestServer> server = TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    const ServerDatabase database(*server, QStringLiteral("conflict"), QString::fromUtf8(kSchema));
    const fb::AttachParams& params = database.params();
    {
        // Two independent connections to the same server database, each with its own cache.
        Workstation a(params);
        Workstation b(params);
        for (Workstation* w : {&a, &b}) {
            w->cds.setFieldDefs(pessoaFields());
            w->cds.open();
            w->cds.locate(QStringLiteral("ID"), 1, false, false);
            w->cds.edit();
            w->cds.fieldByName(QStringLiteral("NOME"))
                .setAsString(w == &a ? QStringLiteral("A") : QStringLiteral("B"));
            w->cds.post();
        }
        EXPECT_TRUE(a.cds.applyUpdates().ok());
        const ApplyResult second = b.cds.applyUpdates();
        // The second save conflicts and rolls back. Its change stays pending, and the row count
        // shows that nothing was partly written.
        EXPECT_EQ(second.failure, ApplyResult::Failure::Conflict);
        EXPECT_EQ(b.cds.changeCount(), 1);
        EXPECT_EQ(b.scalar(QStringLiteral("select NOME from PESSOA where ID = 1")).toString(),
                  QStringLiteral("A"));
        EXPECT_EQ(b.scalar(QStringLiteral("select count(*) from PESSOA")).toInt(), 4)
            << "nothing half-written";
    }
}

} // namespace

namespace {

// The save, delete and cancel of a record-editing screen, against a second workstation.
TEST_F(ClientDataSetTest, RefusedSaveReopensTheRowAsTypedAndCancelOrDeleteShowWhatIsStored)
{
    // Used only to write around the dataset and to read back what was stored.
    Workstation other(db.params());
    ws->cds.open();
    ws->cds.setFilter(QStringLiteral("NOME like 'A%'"));
    ws->cds.setFiltered(true);
    ASSERT_TRUE(ws->cds.locate(QStringLiteral("ID"), 3, false, false));
    ws->cds.edit();
    // The new name no longer matches 'A%', so once posted the row would drop out of the filtered
    // view.
    ws->cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO")); // the filter hides it
    other.exec(QStringLiteral("delete from PESSOA where ID = 3"));

    // The row is deleted underneath, so the save conflicts. The dataset returns to edit with the
    // filter off, so the row is back in view with the typed values and one pending change.
    const ApplyResult refused = ws->cds.saveRecord();
    EXPECT_EQ(refused.failure, ApplyResult::Failure::Conflict);
    EXPECT_EQ(ws->cds.state(), DataSetState::Edit);
    EXPECT_FALSE(ws->cds.filtered()) << "the row typed is back in view";
    EXPECT_EQ(ws->cds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(ws->cds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("NOVO"));
    EXPECT_EQ(ws->cds.changeCount(), 1);

    // Cancelling drops the pending change and rereads the data. ID 3 is gone, since it was deleted
    // elsewhere.
    ws->cds.cancelRecord();
    EXPECT_EQ(ws->cds.state(), DataSetState::Browse);
    EXPECT_EQ(ws->cds.changeCount(), 0);
    EXPECT_FALSE(ws->cds.locate(QStringLiteral("ID"), 3, false, false)) << "reloaded: deleted elsewhere";

    ASSERT_TRUE(ws->cds.locate(QStringLiteral("ID"), 1, false, false));
    other.exec(QStringLiteral("update PESSOA set NOME = 'BRUNA' where ID = 1"));
    // Stale delete: the name changed elsewhere. The delete is undone, no change stays pending, the
    // cursor stays on ID 1, and the reread row shows the stored name.
    EXPECT_EQ(ws->cds.deleteRecordAndApply().failure, ApplyResult::Failure::Conflict);
    EXPECT_EQ(ws->cds.changeCount(), 0);
    EXPECT_EQ(ws->cds.fieldByName(QStringLiteral("ID")).asInteger(), 1) << "still on the row";
    ASSERT_TRUE(ws->cds.locate(QStringLiteral("ID"), 1, false, false)) << "the delete is undone";
    EXPECT_EQ(ws->cds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("BRUNA"));

    ws->cds.insert();
    ws->cds.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    ws->cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NINA"));
    // A successful save leaves browse state, and the other connection sees the row at once. The
    // delete that follows also applies immediately.
    EXPECT_TRUE(ws->cds.saveRecord().ok());
    EXPECT_EQ(ws->cds.state(), DataSetState::Browse);
    EXPECT_EQ(other.scalar(QStringLiteral("select NOME from PESSOA where ID = 9")).toString(),
              QStringLiteral("NINA"));
    EXPECT_TRUE(ws->cds.deleteRecordAndApply().ok());
    EXPECT_EQ(other.scalar(QStringLiteral("select count(*) from PESSOA where ID = 9")).toInt(), 0);
}

} // namespace
