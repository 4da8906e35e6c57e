#include "platform/dataset/ClientDataSet.h"
#include "tests/dataset/Workstation.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
    const char* name;
    const char* elsewhere; // what another workstation commits after this one read the rows
    int row;
    const char* field; // what this workstation then changes
    QVariant value;
    bool conflict;
};

void PrintTo(const ApplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyCheck : public ::testing::TestWithParam<ApplyCase>
{
protected:
    void SetUp() override
    {
        db.run(QString::fromUtf8(kSchema));
        ws = std::make_unique<Workstation>(db.params(), QStringLiteral("select * from AGENDA"));
        ws->cds.setFieldDefs(agendaFields());
    }
    QByteArray stored(int row, const char* field)
    {
        const QVariant v = ws->scalar(
            QStringLiteral("select %1 from AGENDA where ID = %2").arg(QString::fromLatin1(field)).arg(row));
        return v.isNull() ? QByteArray() : v.toByteArray();
    }
    TestDatabase db;
    std::unique_ptr<Workstation> ws;
};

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
    cds.post();
    const ApplyResult result = cds.applyUpdates();
    if (c.conflict) {
        EXPECT_EQ(result.failure, ApplyResult::Failure::Conflict) << result.message.toStdString();
        EXPECT_EQ(cds.changeCount(), 1) << "the change stays pending";
        EXPECT_EQ(cds.fieldByName(QString::fromLatin1(c.field)).value(), c.value) << "as typed";
        EXPECT_EQ(stored(c.row, c.field), before) << "the other workstation's value stays";
    } else {
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(cds.changeCount(), 0);
        const QByteArray wanted =
            c.value.typeId() == QMetaType::QByteArray ? c.value.toByteArray() : c.value.toString().toUtf8();
        EXPECT_EQ(stored(c.row, c.field), wanted);
    }
}

const QVariant kSubject(QStringLiteral("ALTERADO AQUI"));
const QVariant kPicture(QByteArray("\x89PNG", 4));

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

// A row saved from here, trailing blanks and short fixed text included, is read back the same
// way by the next save's row check.
TEST(ApplyCheckAfterSave, OwnSavesChainWithoutFalseConflicts)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kSchema));
    Workstation ws(db.params(), QStringLiteral("select * from AGENDA"));
    ws.cds.setFieldDefs(agendaFields());
    ws.cds.open();
    ws.cds.append();
    ws.cds.fieldByName(QStringLiteral("ID")).setAsInteger(3);
    ws.cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CAIO  "));
    ws.cds.fieldByName(QStringLiteral("CODE")).setAsString(QStringLiteral("C"));
    ws.cds.fieldByName(QStringLiteral("ASSUNTO")).setAsString(QStringLiteral("PRIMEIRA "));
    ASSERT_TRUE(ws.cds.applyUpdates().ok());
    for (const char* subject : {"SEGUNDA", "SEGUNDA ", "TERCEIRA", ""}) {
        ws.cds.edit();
        ws.cds.fieldByName(QStringLiteral("ASSUNTO")).setAsString(QString::fromUtf8(subject));
        ws.cds.fieldByName(QStringLiteral("NOME"))
            .setAsString(QStringLiteral("CAIO ") + QString::fromUtf8(subject));
        const ApplyResult result = ws.cds.applyUpdates();
        ASSERT_TRUE(result.ok()) << subject << ": " << result.message.toStdString();
    }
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
            .scalar(QStringLiteral("select count(*) from LOG_NOME where NOME = '%1'").arg(QString::fromUtf8(text)))
            .toInt();
    };
    save("X1");
    save("X2");
    upgrade.exec(QStringLiteral("CREATE TABLE LOG_NOME (NOME VARCHAR(40))"));
    upgrade.exec(QStringLiteral("CREATE TRIGGER TR_LOG FOR AGENDA AFTER UPDATE AS BEGIN "
                                "INSERT INTO LOG_NOME VALUES (NEW.NOME); END"));
    save("X3");
    EXPECT_EQ(logged("X3"), 1);
    upgrade.exec(QStringLiteral("ALTER TABLE AGENDA ADD EXTRA INTEGER"));
    save("X4");
    EXPECT_EQ(logged("X4"), 1);
    upgrade.exec(QStringLiteral("ALTER TRIGGER TR_LOG AS BEGIN INSERT INTO LOG_NOME VALUES ('2:' || NEW.NOME); END"));
    save("X5");
    EXPECT_EQ(logged("2:X5"), 1);
}

} // namespace
