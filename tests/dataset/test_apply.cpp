/*
 * Tests how ClientDataSet's applyUpdates and deleteRecordAndApply react when another session has
 * changed, deleted or inserted a row after this workstation read it. Most tests build a fresh
 * TestDatabase from kSchema's two AGENDA rows and give the dataset agendaFields, so memo, picture
 * and fixed-width text are typed as the table declares. The competing change is committed through
 * Workstation.exec or a second connection before the save runs. The parameterised cases fix which
 * differences count as a conflict, and the single tests cover sub-millisecond times, a delete
 * racing a save, taken keys, chained saves and structure changes.
 */
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "tests/dataset/Workstation.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

using namespace ds;
using dataset_test::Workstation;
using testing_support::TestDatabase;

namespace {

// The agenda's shape: a subject memo, a picture, plain and fixed-width text.
const char* kSchema = R"(
CREATE TABLE AGENDA (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(30),
  CODE CHAR(4),
  ASSUNTO BLOB SUB_TYPE 1,
  FOTO BLOB SUB_TYPE 0
);
INSERT INTO AGENDA (ID, NOME, CODE, ASSUNTO, FOTO) VALUES (1, 'ANA', 'A', 'REUNIAO', x'0102');
INSERT INTO AGENDA (ID, NOME) VALUES (2, 'BIA');
)";

// Field definitions in kSchema's column order; CODE has size 4 like its CHAR(4) column, and ID is
// the only field with both boolean flags set.
std::vector<FieldDef> agendaFields()
{
    return {
        {QStringLiteral("ID"), FieldType::Integer, 0, true, true, {}},
        {QStringLiteral("NOME"), FieldType::String, 30, false, false, {}},
        {QStringLiteral("CODE"), FieldType::FixedString, 4, false, false, {}},
        {QStringLiteral("ASSUNTO"), FieldType::Memo, 0, false, false, {}},
        {QStringLiteral("FOTO"), FieldType::Blob, 0, false, false, {}},
    };
}

struct ApplyCase
{
    // Also the instance name, so it must be unique and usable as a gtest name.
    const char* name;
    // An empty text means no competing change.
    const char* elsewhere; // what another workstation commits after this one read the rows
    // ID of the row that is located and edited.
    int row;
    const char* field; // what this workstation then changes
    // Typed into the field; when there is no conflict it is also the value expected in the
    // database.
    QVariant value;
    // Whether applyUpdates must report Conflict.
    bool conflict;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ApplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyCheck : public ::testing::TestWithParam<ApplyCase>
{
protected:
    // A new database for each case, so one case's changes never reach another.
    void SetUp() override
    {
        db.run(QString::fromUtf8(kSchema));
        ws = std::make_unique<Workstation>(db.params(), QStringLiteral("select * from AGENDA"));
        ws->cds.setFieldDefs(agendaFields());
    }
    // Reads the field straight from the database in a transaction of its own; null comes back as
    // an empty byte array. The field name and row are pasted into the SQL, so they must come from
    // the case table.
    QByteArray stored(int row, const char* field)
    {
        const QVariant v = ws->scalar(
            QStringLiteral("select %1 from AGENDA where ID = %2").arg(QString::fromLatin1(field)).arg(row));
        return v.isNull() ? QByteArray() : v.toByteArray();
    }
    TestDatabase db;
    std::unique_ptr<Workstation> ws;
};

// The row is read by open and locate before the other session commits, so the dataset holds the
// old values; before is taken after that commit, to show a conflicting save leaves it unchanged.
TEST_P(ApplyCheck, ChangedElsewhereIsAConflictAndStaysPending)
{
    const ApplyCase& c = GetParam();
    ClientDataSet& cds = ws->cds;
    cds.open();
    ASSERT_TRUE(cds.locate(QStringLiteral("ID"), c.row, false, false));
    if (*c.elsewhere)
        ws->exec(QString::fromUtf8(c.elsewhere));
    const QByteArray before = stored(c.row, c.field);
    cds.edit();
    cds.fieldByName(QString::fromLatin1(c.field)).setValue(c.value);
    // edit, setValue and post queue exactly one pending change for applyUpdates.
    cds.post();
    const ApplyResult result = cds.applyUpdates();
    // On conflict the change must stay pending with the value as typed, and the database must keep
    // the other session's value.
    if (c.conflict) {
        EXPECT_EQ(result.failure, ApplyResult::Failure::Conflict) << result.message.toStdString();
        EXPECT_EQ(cds.changeCount(), 1) << "the change stays pending";
        EXPECT_EQ(cds.fieldByName(QString::fromLatin1(c.field)).value(), c.value) << "as typed";
        EXPECT_EQ(stored(c.row, c.field), before) << "the other workstation's value stays";
    } else {
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(cds.changeCount(), 0);
        // Blobs compare as raw bytes and text as its UTF-8 bytes; the case trailing_blank_here
        // needs "ANA " stored with its blank.
        const QByteArray wanted =
            c.value.typeId() == QMetaType::QByteArray ? c.value.toByteArray() : c.value.toString().toUtf8();
        EXPECT_EQ(stored(c.row, c.field), wanted);
    }
}

const QVariant kSubject(QStringLiteral("ALTERADO AQUI"));
// The explicit length keeps all four bytes.
const QVariant kPicture(QByteArray("\x89PNG", 4));

// Conflicts: any committed change to the edited memo or picture, filling, emptying or one added
// trailing blank included, a deleted row, and a trailing blank added to NOME even when CODE is
// edited. No conflict: no change elsewhere, a blank typed here, FOTO changed while only ASSUNTO is
// edited, and CODE rewritten from 'A' to 'A ', which as CHAR(4) stores the same padded value.
INSTANTIATE_TEST_SUITE_P(
    RowCheck, ApplyCheck,
    ::testing::Values(
        ApplyCase{"memo_changed_elsewhere", "update AGENDA set ASSUNTO = 'OUTRO' where ID = 1", 1, "ASSUNTO",
                  kSubject, true},
        ApplyCase{"memo_filled_elsewhere", "update AGENDA set ASSUNTO = 'OUTRO' where ID = 2", 2, "ASSUNTO",
                  kSubject, true},
        ApplyCase{"memo_emptied_elsewhere", "update AGENDA set ASSUNTO = NULL where ID = 1", 1, "ASSUNTO",
                  kSubject, true},
        ApplyCase{"memo_trailing_blank_elsewhere", "update AGENDA set ASSUNTO = 'REUNIAO ' where ID = 1", 1,
                  "ASSUNTO", kSubject, true},
        ApplyCase{"picture_changed_elsewhere", "update AGENDA set FOTO = x'0103' where ID = 1", 1, "FOTO",
                  kPicture, true},
        ApplyCase{"row_deleted_elsewhere", "delete from AGENDA where ID = 1", 1, "ASSUNTO", kSubject, true},
        ApplyCase{"name_trailing_blank_elsewhere", "update AGENDA set NOME = 'ANA ' where ID = 1", 1, "CODE",
                  QVariant(QStringLiteral("B   ")), true},
        ApplyCase{"same_column_trailing_blank_elsewhere", "update AGENDA set NOME = 'BIA ' where ID = 2", 2,
                  "NOME", QVariant(QStringLiteral("BIANCA")), true},
        ApplyCase{"memo_unchanged_elsewhere", "", 1, "ASSUNTO", kSubject, false},
        ApplyCase{"memo_filled_here", "", 2, "ASSUNTO", kSubject, false},
        ApplyCase{"trailing_blank_here", "", 1, "NOME", QVariant(QStringLiteral("ANA ")), false},
        ApplyCase{"other_blob_changed_elsewhere", "update AGENDA set FOTO = x'0103' where ID = 1", 1,
                  "ASSUNTO", kSubject, false},
        ApplyCase{"fixed_text_compares_padded", "update AGENDA set CODE = 'A ' where ID = 1", 1, "NOME",
                  QVariant(QStringLiteral("ANA MARIA")), false}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// A stale delete is checked as a stale update is: a row changed elsewhere since it was read, its
// memo and picture included, is not deleted; the delete is undone and the rows are read again.
struct DeleteCase
{
    const char* name;
    // An empty text means no competing change.
    const char* elsewhere;
    int row;
    bool conflict;
};

void PrintTo(const DeleteCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeleteCheck : public ::testing::TestWithParam<DeleteCase>
{
protected:
    // A new database for each case, so a deleted row never affects the next case.
    void SetUp() override
    {
        db.run(QString::fromUtf8(kSchema));
        ws = std::make_unique<Workstation>(db.params(), QStringLiteral("select * from AGENDA"));
        ws->cds.setFieldDefs(agendaFields());
    }
    TestDatabase db;
    std::unique_ptr<Workstation> ws;
};

TEST_P(DeleteCheck, ChangedElsewhereIsAConflictAndTheRowStays)
{
    const DeleteCase& c = GetParam();
    ClientDataSet& cds = ws->cds;
    cds.open();
    ASSERT_TRUE(cds.locate(QStringLiteral("ID"), c.row, false, false));
    if (*c.elsewhere)
        ws->exec(QString::fromUtf8(c.elsewhere));
    // Read after the competing commit, so a conflicting delete must leave the dataset showing the
    // row as it is stored now, not as it was first read.
    const QVariant subject =
        ws->scalar(QStringLiteral("select ASSUNTO from AGENDA where ID = %1").arg(c.row));
    const ApplyResult result = cds.deleteRecordAndApply();
    const int left =
        ws->scalar(QStringLiteral("select count(*) from AGENDA where ID = %1").arg(c.row)).toInt();
    if (c.conflict) {
        EXPECT_EQ(result.failure, ApplyResult::Failure::Conflict) << result.message.toStdString();
        EXPECT_EQ(left, 1) << "the other workstation's change stays";
        // Nothing stays pending: a conflicting delete is undone, whereas a conflicting update in
        // ApplyCheck stays pending.
        EXPECT_EQ(cds.changeCount(), 0);
        ASSERT_TRUE(cds.locate(QStringLiteral("ID"), c.row, false, false)) << "the row is back in the list";
        EXPECT_EQ(cds.fieldByName(QStringLiteral("ASSUNTO")).value(), subject) << "as stored now";
    } else {
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(left, 0);
    }
}

// A delete conflicts on a committed change to any column of its row, blobs included and even from
// null to a value; a change to another row does not block it.
INSTANTIATE_TEST_SUITE_P(
    RowCheck, DeleteCheck,
    ::testing::Values(
        DeleteCase{"memo_changed_elsewhere", "update AGENDA set ASSUNTO = 'OUTRO' where ID = 1", 1, true},
        DeleteCase{"memo_filled_elsewhere", "update AGENDA set ASSUNTO = 'OUTRO' where ID = 2", 2, true},
        DeleteCase{"memo_emptied_elsewhere", "update AGENDA set ASSUNTO = NULL where ID = 1", 1, true},
        DeleteCase{"memo_trailing_blank_elsewhere", "update AGENDA set ASSUNTO = 'REUNIAO ' where ID = 1", 1,
                   true},
        DeleteCase{"picture_changed_elsewhere", "update AGENDA set FOTO = x'0103' where ID = 1", 1, true},
        DeleteCase{"picture_filled_elsewhere", "update AGENDA set FOTO = x'0103' where ID = 2", 2, true},
        DeleteCase{"name_changed_elsewhere", "update AGENDA set NOME = 'ANA MARIA' where ID = 1", 1, true},
        DeleteCase{"other_row_changed_elsewhere", "update AGENDA set ASSUNTO = 'OUTRO' where ID = 2", 1,
                   false},
        DeleteCase{"unchanged", "", 1, false}, DeleteCase{"unchanged_without_blobs", "", 2, false}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// Times kept by another program with tenths of a millisecond ("10:00:00.1234") are read to the
// millisecond; the row check still finds the row, so it can be saved and deleted, and a time
// changed elsewhere by a millisecond is still a conflict.
TEST(ApplyCheckOfTimes, TenthsOfAMillisecondWrittenElsewhereStillMatch)
{
    TestDatabase db;
    // Rows 1 to 5 hold sub-millisecond parts of 0.1234, just before midnight, just after midnight,
    // none, and a time of 0.9990 with a null timestamp.
    db.run(QStringLiteral(R"(
CREATE TABLE HORARIO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), HORA TIME, MOMENTO TIMESTAMP);
INSERT INTO HORARIO VALUES (1, 'A', '10:00:00.1234', '2024-03-05 10:00:00.1234');
INSERT INTO HORARIO VALUES (2, 'B', '23:59:59.9999', '2024-03-05 23:59:59.9999');
INSERT INTO HORARIO VALUES (3, 'C', '00:00:00.0001', '2024-03-05 00:00:00.0001');
INSERT INTO HORARIO VALUES (4, 'D', '10:00:00', '2024-03-05 10:00:00');
INSERT INTO HORARIO VALUES (5, 'E', '23:59:59.9990', NULL);
)"));
    Workstation ws(db.params(), QStringLiteral("select * from HORARIO"));
    ws.cds.open(); // fields as the table gives them: a time and a moment
    // Reads the stored time and timestamp as the server renders them as text, so any rounding
    // written by a save would show; a null MOMENTO reads as "-".
    auto stamp = [&](int row) {
        return ws
            .scalar(QStringLiteral("select cast(HORA as varchar(13)) || ' ' || coalesce(cast(MOMENTO as "
                                   "varchar(24)), '-') from HORARIO where ID = %1")
                        .arg(row))
            .toString();
    };
    // For each row, a save that changes only NOME must succeed and leave the time text as it was,
    // and then the row must delete.
    for (int row = 1; row <= 5; ++row) {
        const QString before = stamp(row);
        ASSERT_TRUE(ws.cds.locate(QStringLiteral("ID"), row, false, false));
        ws.cds.edit();
        ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SALVO"));
        ApplyResult result = ws.cds.applyUpdates();
        EXPECT_TRUE(result.ok()) << "row " << row << ": " << result.message.toStdString();
        EXPECT_EQ(stamp(row), before) << "row " << row << ": the time is left as it was";
        ASSERT_TRUE(ws.cds.locate(QStringLiteral("ID"), row, false, false));
        result = ws.cds.deleteRecordAndApply();
        EXPECT_TRUE(result.ok()) << "row " << row << ": " << result.message.toStdString();
    }
    // Row 6 is read with 0.1234, then moved elsewhere to 0.1244, one millisecond later; the save
    // must see that as a conflict.
    ws.exec(QStringLiteral("INSERT INTO HORARIO VALUES (6, 'F', '10:00:00.1234', NULL)"));
    // refresh reads row 6 into the dataset before the competing change.
    ws.cds.refresh();
    ASSERT_TRUE(ws.cds.locate(QStringLiteral("ID"), 6, false, false));
    ws.exec(QStringLiteral("UPDATE HORARIO SET HORA = '10:00:00.1244' WHERE ID = 6"));
    ws.cds.edit();
    ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SALVO"));
    EXPECT_EQ(ws.cds.applyUpdates().failure, ApplyResult::Failure::Conflict);
}

// A save that waits for a row another workstation is deleting, and finds it deleted once that
// delete is committed: a conflict like any other, not the server's internal message.
TEST(ApplyRace, ASaveOfARowDeletedMeanwhileIsAConflict)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kSchema));
    Workstation ws(db.params(), QStringLiteral("select * from AGENDA"));
    ws.cds.setFieldDefs(agendaFields());
    ws.cds.open();
    // Run once editing a plain column and once editing the memo.
    for (const char* field : {"NOME", "ASSUNTO"}) {
        // Closed while row 1 is restored, since the previous pass's other session deleted it, then
        // opened again so the row is read fresh.
        ws.cds.close();
        ws.exec(
            QStringLiteral("UPDATE OR INSERT INTO AGENDA (ID, NOME, ASSUNTO) VALUES (1, 'ANA', 'REUNIAO') "
                           "MATCHING (ID)"));
        ws.cds.open();
        ASSERT_TRUE(ws.cds.locate(QStringLiteral("ID"), 1, false, false));
        ws.cds.edit();
        ws.cds.fieldByName(QLatin1String(field)).setAsString(QStringLiteral("MUDADO"));
        ws.cds.post();
        // A second connection deletes row 1 but does not commit yet, so the row stays taken until
        // the commit.
        fb::Connection other;
        other.attach(db.params());
        fb::Transaction deleting = other.startTransaction();
        {
            // The statement is destroyed at the end of this block, before the transaction is
            // committed on the other thread.
            fb::Statement remove(deleting, QStringLiteral("DELETE FROM AGENDA WHERE ID = 1"));
            remove.execute();
        }
        // Commits after half a second, so the save started on this thread is already waiting for
        // the row when the delete lands.
        std::thread commit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            deleting.commit();
        });
        const ApplyResult result = ws.cds.applyUpdates();
        // Joined before the checks and before other and deleting leave scope, because the thread
        // uses them by reference.
        commit.join();
        EXPECT_EQ(result.failure, ApplyResult::Failure::Conflict)
            << field << ": " << result.message.toStdString();
        EXPECT_EQ(ws.cds.changeCount(), 1) << field;
        // Drops the pending change so the next pass starts clean.
        ws.cds.cancelUpdates();
    }
}

// A new row whose key is already in the table, as when an earlier try reached the database but
// its answer was lost: told apart from other refusals, and the row stays pending.
TEST(ApplyRetry, ANewRowWhoseKeyIsTakenMayBeInTheDatabaseAlready)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kSchema));
    Workstation ws(db.params(), QStringLiteral("select * from AGENDA"));
    ws.cds.setFieldDefs(agendaFields());
    ws.cds.open();
    ws.cds.append();
    ws.cds.fieldByName(QStringLiteral("ID")).setAsInteger(3);
    ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CAIO"));
    ws.cds.post();
    ws.exec(QStringLiteral("INSERT INTO AGENDA (ID, NOME) VALUES (3, 'CAIO')")); // the earlier try
    // Key 3 is now held by a committed row equal to the pending one; the save reports KeyExists
    // rather than a general error and keeps the insert pending.
    const ApplyResult result = ws.cds.applyUpdates();
    EXPECT_EQ(result.failure, ApplyResult::Failure::KeyExists) << result.message.toStdString();
    EXPECT_EQ(ws.cds.changeCount(), 1);
    // an update that breaks a key is the database refusing it, as before
    ws.cds.cancelUpdates();
    // Moving row 2's key to 1, which row 1 holds, is reported as DatabaseError, not KeyExists.
    ASSERT_TRUE(ws.cds.locate(QStringLiteral("ID"), 2, false, false));
    ws.cds.edit();
    ws.cds.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    EXPECT_EQ(ws.cds.applyUpdates().failure, ApplyResult::Failure::DatabaseError);
}

// A row saved from here, trailing blanks and short fixed text included, is read back the same
// way by the next save's row check.
TEST(ApplyCheckAfterSave, OwnSavesChainWithoutFalseConflicts)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kSchema));
    Workstation ws(db.params(), QStringLiteral("select * from AGENDA"));
    ws.cds.setFieldDefs(agendaFields());
    ws.cds.open();
    // New row 3 with trailing blanks in NOME and ASSUNTO and one letter in the four-wide CODE,
    // saved with applyUpdates and no post.
    ws.cds.append();
    ws.cds.fieldByName(QStringLiteral("ID")).setAsInteger(3);
    ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CAIO  "));
    ws.cds.fieldByName(QStringLiteral("CODE")).setAsString(QStringLiteral("C"));
    ws.cds.fieldByName(QStringLiteral("ASSUNTO")).setAsString(QStringLiteral("PRIMEIRA "));
    ASSERT_TRUE(ws.cds.applyUpdates().ok());
    // Each pass edits the row the previous save wrote, so every row check compares against values
    // written from here; the last pass sets an empty subject.
    for (const char* subject : {"SEGUNDA", "SEGUNDA ", "TERCEIRA", ""}) {
        ws.cds.edit();
        ws.cds.fieldByName(QStringLiteral("ASSUNTO")).setAsString(QString::fromUtf8(subject));
        ws.cds.fieldByName(QStringLiteral("NOME"))
            .setAsString(QStringLiteral("CAIO ") + QString::fromUtf8(subject));
        const ApplyResult result = ws.cds.applyUpdates();
        ASSERT_TRUE(result.ok()) << subject << ": " << result.message.toStdString();
    }
    // The empty subject ends up stored as null, while NOME keeps its trailing blank: "CAIO " plus
    // "" is "CAIO ".
    EXPECT_TRUE(ws.scalar(QStringLiteral("select ASSUNTO from AGENDA where ID = 3")).isNull());
    EXPECT_EQ(ws.scalar(QStringLiteral("select NOME from AGENDA where ID = 3")).toString(),
              QStringLiteral("CAIO "));
}

// Saves keep their statements prepared; another workstation's change to the table (a trigger
// added, a column added, a trigger's body altered) reaches the next save all the same.
TEST(ApplyAfterStructureChange, SavesRunTheTriggersTheTableHasNow)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kSchema));
    Workstation ws(db.params(), QStringLiteral("select * from AGENDA"));
    // Used only for scalar and exec; its dataset is never opened in this test.
    Workstation upgrade(db.params());
    ws.cds.setFieldDefs(agendaFields());
    ws.cds.open();
    auto save = [&](const char* name) {
        ws.cds.edit();
        ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(name));
        const ApplyResult result = ws.cds.applyUpdates();
        ASSERT_TRUE(result.ok()) << name << ": " << result.message.toStdString();
    };
    auto logged = [&](const char* text) {
        return upgrade
            .scalar(QStringLiteral("select count(*) from LOG_NOME where NOME = '%1'")
                        .arg(QString::fromUtf8(text)))
            .toInt();
    };
    // Two saves before any structure change, so the update statement has already run once.
    save("X1");
    save("X2");
    upgrade.exec(QStringLiteral("CREATE TABLE LOG_NOME (NOME VARCHAR(40))"));
    upgrade.exec(QStringLiteral("CREATE TRIGGER TR_LOG FOR AGENDA AFTER UPDATE AS BEGIN "
                                "INSERT INTO LOG_NOME VALUES (NEW.NOME); END"));
    save("X3");
    // The trigger created after those saves must fire on the next one: exactly one log row for X3.
    EXPECT_EQ(logged("X3"), 1);
    upgrade.exec(QStringLiteral("ALTER TABLE AGENDA ADD EXTRA INTEGER"));
    // A column added to AGENDA must not stop the next save or its trigger.
    save("X4");
    EXPECT_EQ(logged("X4"), 1);
    upgrade.exec(
        QStringLiteral("ALTER TRIGGER TR_LOG AS BEGIN INSERT INTO LOG_NOME VALUES ('2:' || NEW.NOME); END"));
    // The altered body prefixes "2:", so finding "2:X5" shows the new body ran.
    save("X5");
    EXPECT_EQ(logged("2:X5"), 1);
}

// Saves keep their statements prepared; a change to a trigger of a table that the saved
// table's triggers write (a history table: a body altered, a trigger added, made inactive,
// dropped) reaches the next save all the same.
TEST(ApplyAfterStructureChange, SavesRunTheTriggersOfTheTablesTheirTriggersWrite)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kSchema) + QStringLiteral(R"(
CREATE TABLE HISTORICO (NOME VARCHAR(40), VERSAO VARCHAR(10));
SET TERM ^ ;
CREATE TRIGGER TR_AGENDA_HISTORICO FOR AGENDA AFTER UPDATE AS
BEGIN
  INSERT INTO HISTORICO (NOME) VALUES (NEW.NOME);
END^
CREATE TRIGGER TR_HISTORICO_VERSAO FOR HISTORICO BEFORE INSERT AS
BEGIN
  NEW.VERSAO = 'V1';
END^
SET TERM ; ^
)"));
    Workstation ws(db.params(), QStringLiteral("select * from AGENDA"));
    Workstation upgrade(db.params());
    ws.cds.setFieldDefs(agendaFields());
    ws.cds.open();
    // Saves one name and returns the VERSAO of the history row written for it, read through the
    // other workstation.
    auto save = [&](const char* name) -> QString {
        ws.cds.edit();
        ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(name));
        const ApplyResult result = ws.cds.applyUpdates();
        EXPECT_TRUE(result.ok()) << name << ": " << result.message.toStdString();
        return upgrade
            .scalar(
                QStringLiteral("select VERSAO from HISTORICO where NOME = '%1'").arg(QString::fromUtf8(name)))
            .toString();
    };
    // The history trigger sets V1, so each save's row shows which version of the BEFORE INSERT
    // triggers ran.
    EXPECT_EQ(save("H1"), QStringLiteral("V1"));
    EXPECT_EQ(save("H2"), QStringLiteral("V1"));
    upgrade.exec(QStringLiteral("ALTER TRIGGER TR_HISTORICO_VERSAO AS BEGIN NEW.VERSAO = 'V2'; END"));
    EXPECT_EQ(save("H3"), QStringLiteral("V2"));
    upgrade.exec(
        QStringLiteral("CREATE TRIGGER TR_HISTORICO_VERSAO_3 FOR HISTORICO BEFORE INSERT POSITION 5 AS "
                       "BEGIN NEW.VERSAO = NEW.VERSAO || '+3'; END"));
    // POSITION 5 fires after TR_HISTORICO_VERSAO at the default position 0, so it appends "+3" to
    // "V2".
    EXPECT_EQ(save("H4"), QStringLiteral("V2+3"));
    upgrade.exec(QStringLiteral("ALTER TRIGGER TR_HISTORICO_VERSAO_3 INACTIVE"));
    // An inactive trigger no longer fires, so the value is back to "V2".
    EXPECT_EQ(save("H5"), QStringLiteral("V2"));
    upgrade.exec(QStringLiteral("DROP TRIGGER TR_HISTORICO_VERSAO"));
    // With one trigger dropped and the other inactive, nothing sets VERSAO and the row reads as a
    // null string.
    EXPECT_TRUE(save("H6").isNull());
}

} // namespace
