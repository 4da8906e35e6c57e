/*
 * Checks the rows that demoData builds for one fixed day against the schema's table definitions,
 * the screens' pick lists and the entry masks. demo() builds the tables once and keeps them in a
 * function-local static, so every test reads the same list. table() and column() find a table by
 * name and copy one column out of it; either throws std::out_of_range for an unknown name, and
 * gtest reports that as a failure of the calling test. Parameterised suites cover masked columns
 * and list-bound columns, and single tests cover keys, counts, dates, ages and references between
 * tables.
 */
#include "common/Deployment.h"
#include "common/PickLists.h"
#include "common/UFuncoes.h"
#include "data/DemoData.h"
#include "data/TableDefs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTime>

namespace {

// A fixed reference day, so the date checks below have a stable point and SameDaySameRows can
// build the data a second time from the same input.
const QDate kToday(2024, 6, 14);

const QList<DemoTable>& demo()
{
    // Built on first use and kept for the rest of the test program; the language makes the first
    // initialisation of a function-local static happen exactly once.
    static const QList<DemoTable> tables = demoData(kToday);
    return tables;
}

const DemoTable& table(const QString& name)
{
    // Linear search by name; the first table with a matching name is returned, so a later table
    // with the same name would never be seen here.
    for (const DemoTable& t : demo()) {
        if (t.table == name)
            return t;
    }
    // Throwing rather than returning an empty table makes a misspelt name fail loudly instead of
    // letting loops over no rows pass.
    throw std::out_of_range("no demo rows for " + name.toStdString());
}

// The values of one column, nulls included.
QVariantList column(const QString& tableName, const QString& columnName)
{
    const DemoTable& t = table(tableName);
    // indexOf gives -1 when the name is absent.
    const qsizetype index = t.columns.indexOf(columnName);
    if (index < 0)
        throw std::out_of_range("no demo column " + columnName.toStdString());
    QVariantList values;
    // Each row is indexed at the column's position, so this relies on every row being as wide as
    // the column list, which EveryValueFitsItsColumn asserts.
    for (const QVariantList& row : t.rows)
        values.append(row.at(index));
    return values;
}

// Builds the location text for failure messages; for example table ESCOLA, column TELEFONE and row
// 3 give "ESCOLA.TELEFONE row 3".
std::string where(const DemoTable& t, const ColumnDef& def, qsizetype row)
{
    return t.table.toStdString() + "." + def.name + " row " + std::to_string(row);
}

// Checks each demo table in order: every demo column exists in its TableDef, no column is listed
// twice, every NOT NULL column of the schema is supplied, and then every cell's null-ness and Qt
// type agree with its column's field type.
TEST(DemoDataTest, EveryValueFitsItsColumn)
{
    for (const DemoTable& t : demo()) {
        const TableDef& def = tableDef(t.table);
        // Kept in demo column order, so the value at position i of a row is checked against
        // columns[i].
        std::vector<const ColumnDef*> columns;
        for (const QString& name : t.columns) {
            const auto it = std::find_if(def.columns.begin(), def.columns.end(),
                                         [&](const ColumnDef& c) { return name == QLatin1String(c.name); });
            // ASSERT stops the test at the first unknown column, because the cell loop below would
            // otherwise have no definition for it.
            ASSERT_NE(it, def.columns.end()) << t.table.toStdString() << "." << name.toStdString();
            columns.push_back(&*it);
        }
        // A duplicate name makes the set smaller than the list; for example A, B, A gives a set of
        // 2 against a list of 3.
        EXPECT_EQ(QSet<QString>(t.columns.begin(), t.columns.end()).size(), t.columns.size())
            << t.table.toStdString();
        for (const ColumnDef& c : def.columns) {
            if (c.notNull) {
                EXPECT_TRUE(t.columns.contains(QLatin1String(c.name)))
                    << t.table.toStdString() << "." << c.name;
            }
        }
        for (qsizetype r = 0; r < t.rows.size(); ++r) {
            const QVariantList& row = t.rows.at(r);
            // ASSERT because the cell loop reads one value per known column; a short row would be
            // read out of range.
            ASSERT_EQ(row.size(), t.columns.size()) << t.table.toStdString() << " row " << r;
            for (size_t i = 0; i < columns.size(); ++i) {
                const ColumnDef& c = *columns[i];
                const QVariant& value = row.at(static_cast<qsizetype>(i));
                // A null is accepted only for nullable columns, and it skips the type check since
                // it has no type to compare.
                if (value.isNull()) {
                    EXPECT_FALSE(c.notNull) << where(t, c, r);
                    continue;
                }
                const int type = value.typeId();
                switch (c.type) {
                case ds::FieldType::String:
                case ds::FieldType::FixedString:
                    // Text cells must be non-empty and no longer than the declared size; a column
                    // of size 30 accepts 1 to 30 characters. The ASSERT keeps the length checks
                    // from running on a value of the wrong type.
                    ASSERT_EQ(type, QMetaType::QString) << where(t, c, r);
                    EXPECT_LE(value.toString().size(), c.size) << where(t, c, r);
                    EXPECT_FALSE(value.toString().isEmpty()) << where(t, c, r);
                    break;
                case ds::FieldType::Integer:
                    EXPECT_EQ(type, QMetaType::Int) << where(t, c, r);
                    break;
                case ds::FieldType::Date:
                    ASSERT_EQ(type, QMetaType::QDate) << where(t, c, r);
                    EXPECT_TRUE(value.toDate().isValid()) << where(t, c, r);
                    break;
                case ds::FieldType::Time:
                    ASSERT_EQ(type, QMetaType::QTime) << where(t, c, r);
                    EXPECT_TRUE(value.toTime().isValid()) << where(t, c, r);
                    break;
                case ds::FieldType::Blob:
                    // Only the type is checked for blobs and memos: neither a size limit nor
                    // emptiness applies to them here.
                    EXPECT_EQ(type, QMetaType::QByteArray) << where(t, c, r);
                    break;
                case ds::FieldType::Memo:
                    EXPECT_EQ(type, QMetaType::QString) << where(t, c, r);
                    break;
                // A field type with no rule here fails instead of passing unchecked.
                default:
                    ADD_FAILURE() << "unexpected column type at " << where(t, c, r);
                }
            }
        }
    }
}

// The key column of each table, read in row order, must run 1, 2, 3 and so on; a table of 4 rows
// must have keys 1 to 4 in that order. A table with no rows fails, since it has nothing to number.
TEST(DemoDataTest, KeysRunFromOneInEveryTable)
{
    for (const DemoTable& t : demo()) {
        const QVariantList keys = column(t.table, QLatin1String(tableDef(t.table).keyColumn));
        ASSERT_FALSE(keys.isEmpty()) << t.table.toStdString();
        for (qsizetype i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys.at(i).toInt(), i + 1) << t.table.toStdString();
    }
}

// A second build for the same day must give the same tables in the same order, with the same
// column names and the same rows value for value.
TEST(DemoDataTest, SameDaySameRows)
{
    const QList<DemoTable> again = demoData(kToday);
    ASSERT_EQ(again.size(), demo().size());
    for (qsizetype i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again.at(i).columns, demo().at(i).columns);
        EXPECT_TRUE(again.at(i).rows == demo().at(i).rows) << again.at(i).table.toStdString();
    }
}

// No generated table may be named CAD_ESCOLAR_CRON.
TEST(DemoDataTest, CalendarRowIsLeftToTheSchema)
{
    for (const DemoTable& t : demo())
        EXPECT_NE(t.table, QStringLiteral("CAD_ESCOLAR_CRON"));
}

// The set of NIVEL values must be exactly "1" to "4": every level present and no other, with any
// number of users at each.
TEST(DemoDataTest, OneAccountPerSectorLevel)
{
    const DemoTable& users = table(QStringLiteral("USUARIO"));
    QSet<QString> levels;
    for (const QVariant& level : column(users.table, QStringLiteral("NIVEL")))
        levels.insert(level.toString());
    EXPECT_EQ(levels, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4")}));
    // The sign-in boxes force capitals, so stored logins and passwords must be in capitals.
    for (const char* name : {"LOGIN", "SENHA"}) {
        for (const QVariant& value : column(users.table, QLatin1String(name)))
            EXPECT_EQ(value.toString(), value.toString().toUpper());
    }
}

// One column whose stored text must follow an entry mask.
struct FormatCase
{
    const char* table;
    const char* column;
    bool cpf; // CPF format with right check digits; otherwise telephone format
};

class DemoFormatTest : public testing::TestWithParam<FormatCase>
{
};

// Every non-null value must match the mask: telephones as (DD)DDDDD-DDDD, such as
// "(11)91234-5678", and CPFs as DDD.DDD.DDD-DD that must also pass TestaCpf. At least one filled
// value is required, so a column of nulls cannot pass by having nothing to check.
TEST_P(DemoFormatTest, StoredLikeTheEntryMask)
{
    // Static, so each pattern is compiled once for all the instantiations.
    static const QRegularExpression phone(QStringLiteral("^\\(\\d\\d\\)\\d{5}-\\d{4}$"));
    static const QRegularExpression cpf(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    int filled = 0;
    for (const QVariant& value : column(QLatin1String(GetParam().table), QLatin1String(GetParam().column))) {
        if (value.isNull())
            continue;
        ++filled;
        const QString text = value.toString();
        if (GetParam().cpf) {
            EXPECT_TRUE(cpf.match(text).hasMatch()) << text.toStdString();
            EXPECT_TRUE(TestaCpf(text)) << text.toStdString();
        } else {
            EXPECT_TRUE(phone.match(text).hasMatch()) << text.toStdString();
        }
    }
    EXPECT_GT(filled, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, DemoFormatTest,
    testing::Values(FormatCase{"ESCOLA", "TELEFONE", false}, FormatCase{"ENCAMINHAMENTO", "CONTATO_1", false},
                    FormatCase{"ENCAMINHAMENTO", "CONTATO_2", false},
                    FormatCase{"ENCAMINHAMENTO", "CPF", true}, FormatCase{"ATENDIMENTO", "CONTATO_1", false},
                    FormatCase{"USERPUB", "TELEFONEUSERPUB", false},
                    FormatCase{"COLABORADOR", "CONTATO_COLABORADOR", false},
                    FormatCase{"FUNCIONARIO", "CONTATO", false}, FormatCase{"FUNCIONARIO", "CPF", true},
                    FormatCase{"TBAGENDA", "FONE", false},
                    FormatCase{"CAD_ESCOLAR_ANUAL", "CONTATO_1", false},
                    FormatCase{"CAD_ESCOLAR_ANUAL", "CPF", true}, FormatCase{"CAD_ALUNO", "CPF", true}),
    [](const testing::TestParamInfo<FormatCase>& info) {
        // Names each instance table_column, such as ESCOLA_TELEFONE; every table and column pair
        // is listed once, as gtest needs unique instance names.
        return std::string(info.param.table) + "_" + info.param.column;
    });

// One list-bound column and the exact texts its values may take.
struct ListCase
{
    const char* table;
    const char* column;
    QStringList allowed;
};

class DemoPickListTest : public testing::TestWithParam<ListCase>
{
};

// Nulls pass; any other value, read as text, must equal one of the allowed items exactly, case
// included.
TEST_P(DemoPickListTest, ValuesComeFromTheScreensLists)
{
    for (const QVariant& value : column(QLatin1String(GetParam().table), QLatin1String(GetParam().column))) {
        if (!value.isNull()) {
            EXPECT_TRUE(GetParam().allowed.contains(value.toString())) << value.toString().toStdString();
        }
    }
}

// Decodes each literal as UTF-8 into a QStringList, for lists that have no picklists function.
QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// Most allowed lists come from the picklists and deployment functions; ANO_BASE is checked against
// the list built for kToday's year, so it shares the reference day with the generated rows.
INSTANTIATE_TEST_SUITE_P(
    Columns, DemoPickListTest,
    testing::Values(ListCase{"ENCAMINHAMENTO", "STATUS", picklists::statusList()},
                    ListCase{"ENCAMINHAMENTO", "NOME_ESCOLAS", deployment::fullSchoolList()},
                    ListCase{"ENCAMINHAMENTO", "NOMES_SERIES", picklists::gradeList()},
                    ListCase{"ENCAMINHAMENTO", "NOMES_TURNOS", picklists::shiftList()},
                    ListCase{"ENCAMINHAMENTO", "RECEBE_S_N", texts({"SIM", "NAO"})},
                    ListCase{"ENCAMINHAMENTO", "USUARIO", texts({"VIDA", "ESCOLA", "SUPORTE", "RH"})},
                    ListCase{"VAGAS", "ESCOLA", deployment::fullSchoolList()},
                    ListCase{"VAGAS", "SERIE", picklists::gradeList()},
                    ListCase{"VAGAS", "TURNO", picklists::shiftList()},
                    ListCase{"ESCOLA", "ESCOLA", deployment::fullSchoolList()},
                    ListCase{"SERIE", "SERIE", picklists::gradeList()},
                    ListCase{"TURNO", "TURNO", picklists::shiftList()},
                    ListCase{"CAD_ESCOLAR_ANUAL", "NOME_ESCOLA", deployment::municipalSchoolList()},
                    ListCase{"CAD_ESCOLAR_ANUAL", "NOME_SERIE", picklists::registrationGradeList()},
                    ListCase{"CAD_ESCOLAR_ANUAL", "NOME_TURNO", picklists::shiftList()},
                    ListCase{"CAD_ESCOLAR_ANUAL", "SITUACAO", texts({"ATIVO", "INATIVO"})},
                    ListCase{"CAD_ESCOLAR_ANUAL", "ANO_BASE", picklists::baseYearList(kToday.year())},
                    ListCase{
                        "ATENDIMENTO", "STATUS",
                        texts({"AGUARDANDO", "RESOLVIDO", "PENDENTE", "PROTOCOLADO", "URGENTE", "OUTROS"})}),
    [](const testing::TestParamInfo<ListCase>& info) {
        return std::string(info.param.table) + "_" + info.param.column;
    });

TEST(DemoDataTest, RegistersHoldEveryListItem)
{
    // The register tables must hold exactly these counts: 31 schools, 19 grades, 4 shifts and one
    // PRESIDENTE row.
    EXPECT_EQ(table(QStringLiteral("ESCOLA")).rows.size(), 31);
    EXPECT_EQ(table(QStringLiteral("SERIE")).rows.size(), 19);
    EXPECT_EQ(table(QStringLiteral("TURNO")).rows.size(), 4);
    EXPECT_EQ(table(QStringLiteral("PRESIDENTE")).rows.size(), 1);
}

TEST(DemoDataTest, RequestsSpreadOverTheMonthsBeforeToday)
{
    // DATA_ATENDIMENTO must have at least 250 values, each strictly after the same day one year
    // before kToday and strictly before kToday, and together they must cover at least five
    // calendar months.
    const QVariantList served = column(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("DATA_ATENDIMENTO"));
    EXPECT_GE(served.size(), 250);
    QSet<int> months;
    for (const QVariant& value : served) {
        const QDate date = value.toDate();
        EXPECT_LT(date, kToday);
        EXPECT_GT(date, kToday.addYears(-1));
        months.insert(date.month());
    }
    EXPECT_GE(months.size(), 5);
}

// The grade's position in gradeList gives the expected age at the service date: position 0 expects
// 1 year and each later grade one more, so position 16 expects 17. Positions past 16 are checked
// only for EJA, which needs at least 18. A grade text not in the list gives -1, which takes the
// first branch and expects age 0.
TEST(DemoDataTest, ChildrenAreOfTheirGradesAge)
{
    const QVariantList served = column(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("DATA_ATENDIMENTO"));
    const QVariantList born = column(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("DATA_NASC"));
    const QVariantList grades = column(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("NOMES_SERIES"));
    for (qsizetype i = 0; i < served.size(); ++i) {
        const qsizetype grade = picklists::gradeList().indexOf(grades.at(i).toString());
        const int age = ageInYears(born.at(i).toDate(), served.at(i).toDate());
        if (grade <= 16) { // from "MATERNAL I" (1 year) to "3° E. MEDIO" (17 years)
            EXPECT_EQ(age, grade + 1) << grades.at(i).toString().toStdString();
        } else if (grades.at(i).toString() == u"EJA") {
            EXPECT_GE(age, 18);
        }
    }
}

// VAGAS needs at least 150 rows; in each, QTD_VAGAS is not negative and not above Q_MAT_1.
TEST(DemoDataTest, VacanciesNeverExceedThePlaces)
{
    const DemoTable& vagas = table(QStringLiteral("VAGAS"));
    EXPECT_GE(vagas.rows.size(), 150);
    const QVariantList free = column(vagas.table, QStringLiteral("QTD_VAGAS"));
    const QVariantList places = column(vagas.table, QStringLiteral("Q_MAT_1"));
    QSet<QString> offers;
    for (qsizetype i = 0; i < free.size(); ++i) {
        EXPECT_GE(free.at(i).toInt(), 0);
        EXPECT_GE(places.at(i).toInt(), free.at(i).toInt());
        const QVariantList& row = vagas.rows.at(i);
        // Reads row positions 1, 2 and 3 directly, so this depends on the column order of the
        // VAGAS demo table; the '|' keeps "AB" + "C" apart from "A" + "BC".
        offers.insert(row.at(1).toString() + u'|' + row.at(2).toString() + u'|' + row.at(3).toString());
    }
    // One report per school, grade and shift.
    EXPECT_EQ(offers.size(), vagas.rows.size());
}

// Every IDUSERPUB must lie between 1 and the USERPUB row count, which matches real keys because
// KeysRunFromOneInEveryTable makes USERPUB's keys run 1 to n.
TEST(DemoDataTest, VisitsPointAtExistingVisitors)
{
    const qsizetype visitors = table(QStringLiteral("USERPUB")).rows.size();
    for (const QVariant& id : column(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("IDUSERPUB"))) {
        EXPECT_GE(id.toInt(), 1);
        EXPECT_LE(id.toInt(), visitors);
    }
    // HORARIOATEND's text must be two-digit hours, minutes and seconds, such as 09:30:00.
    static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (const QVariant& time : column(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("HORARIOATEND")))
        EXPECT_TRUE(clock.match(time.toString()).hasMatch()) << time.toString().toStdString();
}

} // namespace
