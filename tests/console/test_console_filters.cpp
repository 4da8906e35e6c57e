// The console's filters: the nine groups, the period, the name searches and the reset.
#include "common/Deployment.h"
#include "tests/console/ConsoleFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <map>
#include <vector>

namespace {

// The values of one request, by column: what the pick-lists are set to.
using Request = std::map<QString, QString>;

// One filter group: a test name, the button that applies it, the pick-lists to set, and the filter
// text the console is expected to set.
struct GroupCase
{
    const char* name;
    const char* button;
    // Each pick-list and the column whose value it is given.
    std::vector<std::pair<const char*, const char*>> picks;
    // The filter text, with {COLUMN} standing for that column's value.
    const char* expression;
};

// Parameterised over the nine GroupCase values; each instance opens the console, sets its group's
// pick-lists from sample() and presses its button.
class GroupFilters : public ConsoleTest, public ::testing::WithParamInterface<GroupCase>
{
protected:
    // The oldest request: its values are found by every group.
    Request sample() const
    {
        // Each column is read by its own query, but every query takes the first row by CODIGO, so
        // all the values belong to one request and that combination is known to exist.
        Request values;
        for (const char* column : {"NOME_ESCOLAS", "NOMES_SERIES", "NOMES_TURNOS", "STATUS", "RECEBE_S_N"}) {
            values[QLatin1String(column)] =
                scalar(QStringLiteral("select first 1 %1 from ENCAMINHAMENTO order by CODIGO")
                           .arg(QLatin1String(column)))
                    .toString();
        }
        return values;
    }
};

// Builds the expected filter text and an SQL where clause from the same picked values, then
// compares the console's filter, the dataset's row count and the total label against a direct
// count in ENCAMINHAMENTO.
TEST_P(GroupFilters, EachGroupFiltersByItsPickListsAndCounts)
{
    const GroupCase& c = GetParam();
    const Request values = sample();
    open();
    QString expected = QLatin1String(c.expression);
    QStringList where;
    for (const auto& [pickList, column] : c.picks) {
        const QString value = values.at(QLatin1String(column));
        pick(w(pickList), value);
        // Each {COLUMN} placeholder becomes the picked value: for the status group with URGENTE,
        // the expected text becomes status = 'URGENTE'.
        expected.replace(QStringLiteral("{%1}").arg(QLatin1String(column)), value);
        where << QStringLiteral("%1 = '%2'").arg(QLatin1String(column), value);
    }
    click(console.get(), c.button);
    // The where clause joins one equality per pick-list with and, independently of the filter text
    // the console builds.
    const int rows = count(where.join(QStringLiteral(" and ")));
    EXPECT_GE(rows, 1);
    EXPECT_EQ(filter(), expected);
    // The dataset must hold exactly the rows the SQL counts, so the filter and the where clause
    // select the same requests.
    EXPECT_EQ(dm->cdsaluno->recordCount(), rows);
    EXPECT_EQ(total(), QString::number(rows));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// The last argument names each instance after GroupCase::name, so a failure reports the group, not
// an index.
INSTANTIATE_TEST_SUITE_P(
    Console, GroupFilters,
    ::testing::Values(
        GroupCase{"status", "btn_filtra_status", {{"edtStatus", "STATUS"}}, "status = '{STATUS}'"},
        GroupCase{
            "grade", "btn_filtra_serie", {{"db_serie_3", "NOMES_SERIES"}}, "nomes_series = '{NOMES_SERIES}'"},
        GroupCase{
            "benefit", "btn_filtra_bf", {{"db_bolsa_familia", "RECEBE_S_N"}}, "recebe_s_n = '{RECEBE_S_N}'"},
        GroupCase{"school",
                  "btn_filtra_escola",
                  {{"db_escolas_4", "NOME_ESCOLAS"}},
                  "nome_escolas = '{NOME_ESCOLAS}'"},
        GroupCase{"school_grade_shift",
                  "Button4",
                  {{"edt_nome_escola", "NOME_ESCOLAS"},
                   {"edt_nome_serie", "NOMES_SERIES"},
                   {"edt_nome_turno", "NOMES_TURNOS"}},
                  "nome_escolas = '{NOME_ESCOLAS}'and nomes_series ='{NOMES_SERIES}'and nomes_turnos "
                  "='{NOMES_TURNOS}'"},
        GroupCase{"school_grade",
                  "BitBtn3",
                  {{"edt_pesq_nome_escola", "NOME_ESCOLAS"}, {"db_serie_4", "NOMES_SERIES"}},
                  "nome_escolas = '{NOME_ESCOLAS}'and nomes_series ='{NOMES_SERIES}'"},
        // captioned "ESCOLA E SERIE", it takes the status too
        GroupCase{
            "school_grade_and_status",
            "Button5",
            {{"db_escola_2", "NOME_ESCOLAS"}, {"db_serie_2", "NOMES_SERIES"}, {"db_status_2", "STATUS"}},
            "nome_escolas = '{NOME_ESCOLAS}'and nomes_series ='{NOMES_SERIES}'and status ='{STATUS}'"},
        GroupCase{"school_status",
                  "Button2",
                  {{"db_escola_3", "NOME_ESCOLAS"}, {"db_status_3", "STATUS"}},
                  "nome_escolas = '{NOME_ESCOLAS}'and status ='{STATUS}'"},
        GroupCase{"school_grade_shift_status",
                  "Button3",
                  {{"db_escola_5", "NOME_ESCOLAS"},
                   {"db_serie_5", "NOMES_SERIES"},
                   {"db_turno_5", "NOMES_TURNOS"},
                   {"db_status_5", "STATUS"}},
                  "nome_escolas = '{NOME_ESCOLAS}'and nomes_series ='{NOMES_SERIES}'and nomes_turnos "
                  "='{NOMES_TURNOS}'and status ='{STATUS}'"}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

using Filters = ConsoleTest;

// Texts of all items in the order the combo holds them.
QStringList itemsOf(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Only the school of Button2's group is picked; the empty status list turns its part of the filter
// into a comparison with an empty string, which no request matches.
TEST_F(Filters, AGroupWithAPickListLeftEmptyFindsNothing)
{
    open();
    pick(w("db_escola_3"), QStringLiteral("E.M. PAULO FREIRE"));
    click(console.get(), "Button2");
    EXPECT_EQ(filter(), QStringLiteral("nome_escolas = 'E.M. PAULO FREIRE'and status =''"));
    EXPECT_EQ(dm->cdsaluno->recordCount(), 0);
    EXPECT_EQ(total(), QStringLiteral("0"));
}

// The benefit list offers exactly SIM then NAO, and filtering by each value counts the same rows
// as the table does.
TEST_F(Filters, TheBenefitListOffersTheRegistersValues)
{
    open();
    EXPECT_EQ(itemsOf(w("db_bolsa_familia")), (QStringList{QStringLiteral("SIM"), QStringLiteral("NAO")}));
    for (const QString& value : {QStringLiteral("SIM"), QStringLiteral("NAO")}) {
        pick(w("db_bolsa_familia"), value);
        click(console.get(), "btn_filtra_bf");
        // Each pass picks and filters again; the expected total depends on the benefit value
        // alone, so the previous filter must not narrow the next.
        const int rows = count(QStringLiteral("RECEBE_S_N = '%1'").arg(value));
        EXPECT_GE(rows, 1) << value.toStdString();
        EXPECT_EQ(total(), QString::number(rows));
    }
}

// Two requests get a school name outside the deployment's list; every school pick-list must then
// offer the full list followed by that name.
TEST_F(Filters, RequestsForOtherSchoolsAreFoundByEverySchoolList)
{
    const QString others = QStringLiteral("OUTRO(A)S");
    // Runs before open(), so the console sees the two changed rows, which is where the total of 2
    // checked below comes from.
    exec(QStringLiteral("update ENCAMINHAMENTO set NOME_ESCOLAS = 'OUTRO(A)S' where CODIGO in (3, 7)"));
    open();
    QStringList schools = deployment::fullSchoolList();
    schools << others;
    for (const char* list : {"db_escolas_4", "edt_nome_escola", "edt_pesq_nome_escola", "db_escola_2",
                             "db_escola_3", "db_escola_5"})
        EXPECT_EQ(itemsOf(w(list)), schools) << list;
    pick(w("db_escolas_4"), others);
    click(console.get(), "btn_filtra_escola");
    EXPECT_EQ(filter(), QStringLiteral("nome_escolas = 'OUTRO(A)S'"));
    EXPECT_EQ(total(), QStringLiteral("2"));
}

// Drives BitBtn6 with the two date pickers: one day, a day with no requests, a whole month, and a
// range whose start is after its end.
TEST_F(Filters, ThePeriodIncludesBothEnds)
{
    // The latest day with a request below the cutoff, so the one-day case is sure to find rows.
    const QDate served = scalar(QStringLiteral("select max(DATA_ATENDIMENTO) from ENCAMINHAMENTO "
                                               "where DATA_ATENDIMENTO < '2026-12-01'"))
                             .toDate();
    open();
    const struct
    {
        const char* name;
        QDate from, to;
        QString expression;
        int rows;
    } cases[] = {
        {"one day", served, served,
         QStringLiteral("data_atendimento>='%1' and data_atendimento<='%1'")
             .arg(served.toString(QStringLiteral("dd/MM/yyyy"))),
         count(QStringLiteral("DATA_ATENDIMENTO = '%1'").arg(served.toString(Qt::ISODate)))},
        {"a day without requests", served.addDays(1), served.addDays(1), {}, 0},
        {"a month", QDate(2026, 11, 1), QDate(2026, 11, 30),
         QStringLiteral("data_atendimento>='01/11/2026' and data_atendimento<='30/11/2026'"),
         count(QStringLiteral("DATA_ATENDIMENTO between '2026-11-01' and '2026-11-30'"))},
        {"from after to", QDate(2026, 11, 30), QDate(2026, 11, 1),
         QStringLiteral("data_atendimento>='30/11/2026' and data_atendimento<='01/11/2026'"), 0},
    };
    // The single day must find something, and the month more than the single day, so the two cases
    // do not select the same rows.
    EXPECT_GE(cases[0].rows, 1);
    EXPECT_GE(cases[2].rows, cases[0].rows + 1);
    // The pickers are set and the button pressed for every case, so each filter replaces the
    // previous one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w<QDateEdit>("DateTimePicker1")->setDate(c.from);
        w<QDateEdit>("DateTimePicker2")->setDate(c.to);
        click(console.get(), "BitBtn6");
        // An empty expression skips the filter text check for that case; only the counts are
        // compared.
        if (!c.expression.isEmpty()) {
            EXPECT_EQ(filter(), c.expression);
        }
        EXPECT_EQ(dm->cdsaluno->recordCount(), c.rows);
        EXPECT_EQ(total(), QString::number(c.rows));
    }
}

// A group filter is applied first to record its total; each name search then replaces the whole
// filter while the total label keeps the group's count.
TEST_F(Filters, TheNameSearchesReplaceTheFilterAndLeaveTheCounter)
{
    open();
    pick(w("db_escolas_4"),
         scalar(QStringLiteral("select first 1 NOME_ESCOLAS from ENCAMINHAMENTO")).toString());
    click(console.get(), "btn_filtra_escola");
    const QString counted = total();
    const struct
    {
        const char* box;
        QString typed;
        QString expression;
        QString where;
    } cases[] = {
        {"edtbuscanome", QStringLiteral("mar"), QStringLiteral("NOME_ALUNO like 'MAR%'"),
         QStringLiteral("NOME_ALUNO like 'MAR%'")},
        {"edtmae", QStringLiteral("an"), QStringLiteral("RESPONSAVEL_1 like 'AN%'"),
         QStringLiteral("RESPONSAVEL_1 like 'AN%'")},
        {"edtbuscanome", QStringLiteral("%silva"), QStringLiteral("NOME_ALUNO like '%SILVA%'"),
         QStringLiteral("NOME_ALUNO like '%SILVA%'")},
    };
    // The typed text is uppercased and a trailing % added; a leading % typed by the user is kept,
    // giving a contains search such as '%SILVA%'.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = w<QLineEdit>(c.box);
        box->setFocus();
        typeInto(box, c.typed);
        EXPECT_EQ(filter(), c.expression);
        const int rows = count(c.where);
        EXPECT_GE(rows, 1);
        EXPECT_EQ(dm->cdsaluno->recordCount(), rows);
        EXPECT_EQ(total(), counted); // a search does not count
        // Cleared before the next case; the next filter is still compared exactly, so its search
        // must replace this one.
        box->clear();
    }
}

// Sets text in both search boxes, picks, a group filter and a period, then inserts a request
// behind the console; pressing the mouse in the mother box must clear the picks and the name
// search, keep the mother text and the period, reset the filter and read the table again.
TEST_F(Filters, ClickingIntoASearchBoxStartsFromTheWholeList)
{
    open();
    const int named = count(QStringLiteral("NOME_ALUNO is not null"));
    typeInto(w<QLineEdit>("edtmae"), QStringLiteral("MARIA"));
    typeInto(w<QLineEdit>("edtbuscanome"), QStringLiteral("JO"));
    pick(w("db_escola_5"), QStringLiteral("E.M. PAULO FREIRE"));
    pick(w("edtStatus"), QStringLiteral("URGENTE"));
    click(console.get(), "btn_filtra_status");
    w<QDateEdit>("DateTimePicker1")->setDate(QDate(2026, 6, 1));
    // Inserted after the list was loaded, so only a new fetch can include it in the total checked
    // below.
    exec(QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO) "
                        "values (9001, '2026-12-11', 'NOVA CRIANCA DE OUTRA ESTACAO')"));

    mousePress(w<QLineEdit>("edtmae"));
    EXPECT_EQ(w("db_escola_5")->currentIndex(), -1);
    EXPECT_EQ(w("edtStatus")->currentIndex(), -1);
    EXPECT_TRUE(w<QLineEdit>("edtbuscanome")->text().isEmpty());
    EXPECT_EQ(w<QLineEdit>("edtmae")->text(), QStringLiteral("MARIA")); // kept, as the period
    EXPECT_EQ(w<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 6, 1));
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    // named was counted before the insert, so the one added is the new row.
    EXPECT_EQ(total(), QString::number(named + 1)); // fetched anew
    // typing on in the mother box replaces the reset by the mother's filter
    QTest::keyClick(w<QLineEdit>("edtmae"), Qt::Key_End);
    typeInto(w<QLineEdit>("edtmae"), QStringLiteral(" "));
    EXPECT_EQ(filter(), QStringLiteral("RESPONSAVEL_1 like 'MARIA %'"));
}

TEST_F(Filters, LimparFiltroClearsEveryPickList)
{
    open();
    const QList<QComboBox*> pickLists = console->findChildren<QComboBox*>();
    ASSERT_EQ(pickLists.size(), 19); // the groups' eighteen and the seat's state
    // Index 0 gives every list a selection, so the reset has something to clear in each.
    for (QComboBox* list : pickLists)
        list->setCurrentIndex(0);
    // A name no request starts with empties the view, so the reset's refill can be seen.
    typeInto(w<QLineEdit>("edtbuscanome"), QStringLiteral("ZZZ"));
    EXPECT_EQ(dm->cdsaluno->recordCount(), 0);
    click(console.get(), "btlimpafiltro");
    for (QComboBox* list : pickLists) {
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
        EXPECT_TRUE(list->currentText().isEmpty());
    }
    EXPECT_TRUE(w<QLineEdit>("edtbuscanome")->text().isEmpty());
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    // After the reset the total counts every request that has a name.
    EXPECT_EQ(total(), QString::number(count(QStringLiteral("NOME_ALUNO is not null"))));
}

} // namespace
