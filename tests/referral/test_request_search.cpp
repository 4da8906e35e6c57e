// The request search: it filters the data module's requests for the register.
#include "data/U_datamodulo.h"
#include "platform/widgets/DBGrid.h"
#include "referral/U_pesquisa.h"
#include "tests/referral/ReferralFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

class RequestSearchTest : public ReferralTest
{
protected:
    // The query, then the client data set, are opened before the form is built, since the form
    // works on the data module's requests. The clock fixes "today" at 11/12/2026.
    void open()
    {
        dm->sqlaluno->open();
        dm->cdsaluno->open();
        search = std::make_unique<TFrm_Filtro>();
        search->setClock(&ReferralTest::now);
        showScreen(search.get());
    }
    // The form is destroyed before the base fixture's own teardown runs.
    void TearDown() override
    {
        search.reset();
        ReferralTest::TearDown();
    }
    // Defaults to QComboBox because most controls looked up here are choice lists.
    template <typename T = QComboBox> T* w(const char* name) const { return child<T>(search.get(), name); }
    // Counts requests matching a WHERE clause. The result is compared with the data set's record
    // count.
    int count(const QString& where) const
    {
        return scalar(QStringLiteral("select count(*) from ENCAMINHAMENTO where ") + where).toInt();
    }
    // The counter label's text, compared as a string.
    QString total() const { return w<QLabel>("lbl_total_aluno")->text(); }

    std::unique_ptr<TFrm_Filtro> search;
};

TEST_F(RequestSearchTest, OpensOnEveryRequestAndTheCurrentMonth)
{
    // A filter left over from elsewhere. Opening the search must drop it and show every request.
    dm->cdsaluno->setFilter(QStringLiteral("status = 'URGENTE'"));
    dm->cdsaluno->setFiltered(true);
    open();
    EXPECT_FALSE(dm->cdsaluno->filtered());
    EXPECT_EQ(total(), QString::number(count(QStringLiteral("1=1"))));
    // The default period runs from the 1st of the clock's month to the clock's day.
    EXPECT_EQ(w<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 11));
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Pesquisa"));
}

TEST_F(RequestSearchTest, ThePeriodIncludesBothEnds)
{
    const QDate served = scalar(QStringLiteral("select max(DATA_ATENDIMENTO) from ENCAMINHAMENTO "
                                               "where DATA_ATENDIMENTO < '2026-12-01'"))
                             .toDate();
    open();
    // An empty filter marks a case whose filter text is not checked, only its row count.
    const struct
    {
        QDate from, to;
        QString filter;
        int rows;
    } cases[] = {
        {served, served,
         QStringLiteral("data_atendimento>='%1' and data_atendimento<='%1'")
             .arg(served.toString(QStringLiteral("dd/MM/yyyy"))),
         count(QStringLiteral("DATA_ATENDIMENTO = '%1'").arg(served.toString(Qt::ISODate)))},
        {served.addDays(1), served.addDays(1), {}, 0},
        {QDate(2026, 12, 1), QDate(2026, 12, 9),
         QStringLiteral("data_atendimento>='01/12/2026' and data_atendimento<='09/12/2026'"),
         count(QStringLiteral("DATA_ATENDIMENTO between '2026-12-01' and '2026-12-09'"))},
        {QDate(2026, 12, 9), QDate(2026, 12, 1), {}, 0}, // from after to
    };
    for (const auto& c : cases) {
        w<QDateEdit>("DateTimePicker1")->setDate(c.from);
        w<QDateEdit>("DateTimePicker2")->setDate(c.to);
        click(search.get(), "BitBtn6");
        if (!c.filter.isEmpty()) {
            EXPECT_EQ(dm->cdsaluno->filter(), c.filter);
        }
        // On failure, the start date is printed to tell the cases apart.
        EXPECT_EQ(dm->cdsaluno->recordCount(), c.rows) << c.from.toString().toStdString();
        EXPECT_EQ(total(), QString::number(c.rows));
    }
    // Keeps the first case from passing with an empty day.
    EXPECT_GE(cases[0].rows, 1);
}

TEST_F(RequestSearchTest, TheFourWayAndTwoWayFilters)
{
    open();
    const QString school = QStringLiteral("E.M. PAULO FREIRE");
    pick(w("db_escola_5"), school);
    pick(w("db_serie_5"), QStringLiteral("EJA"));
    pick(w("db_turno_5"), QStringLiteral("NOTURNO"));
    // With no status chosen, the filter still compares status with an empty string. No request has
    // that, so the list is empty.
    click(search.get(), "Button3");
    EXPECT_EQ(dm->cdsaluno->filter(),
              QStringLiteral("nome_escolas = 'E.M. PAULO FREIRE'and nomes_series ='EJA'"
                             "and nomes_turnos ='NOTURNO'and status =''"));
    EXPECT_EQ(dm->cdsaluno->recordCount(), 0); // the status left unselected
    EXPECT_EQ(total(), QStringLiteral("0"));
    pick(w("db_status_5"), QStringLiteral("AGUARDANDO"));
    click(search.get(), "Button3");
    EXPECT_EQ(dm->cdsaluno->filter(),
              QStringLiteral("nome_escolas = 'E.M. PAULO FREIRE'and nomes_series ='EJA'"
                             "and nomes_turnos ='NOTURNO'and status ='AGUARDANDO'"));

    // Taken from the first request, so the two-way filter is sure to match at least one row. The
    // parts are split on '|'.
    const QVariant busy =
        scalar(QStringLiteral("select first 1 NOME_ESCOLAS || '|' || STATUS from ENCAMINHAMENTO "
                              "order by CODIGO"));
    const QStringList parts = busy.toString().split(u'|');
    pick(w("db_escola_3"), parts[0]);
    pick(w("db_status_3"), parts[1]);
    // The two-way filter also replaces the four-way one rather than adding to it.
    click(search.get(), "btn_filtra_esc_status");
    EXPECT_EQ(dm->cdsaluno->filter(),
              QStringLiteral("nome_escolas = '%1'and status ='%2'").arg(parts[0], parts[1]));
    const int rows = count(QStringLiteral("NOME_ESCOLAS = '%1' and STATUS = '%2'").arg(parts[0], parts[1]));
    EXPECT_GE(rows, 1);
    EXPECT_EQ(dm->cdsaluno->recordCount(), rows);
    EXPECT_EQ(total(), QString::number(rows));
}

TEST_F(RequestSearchTest, TheNameSearchesStartFromTheWholeListAndLeaveTheCounter)
{
    open();
    // The period count is kept to show later that the name boxes never restore it.
    click(search.get(), "BitBtn6");
    const QString counted = total();
    const struct
    {
        const char* box;
        QString typed;
        QString filter;
        QString where;
    } cases[] = {
        {"edtpesquisa", QStringLiteral("mar"), QStringLiteral("NOME_ALUNO like 'MAR%'"),
         QStringLiteral("NOME_ALUNO like 'MAR%'")},
        {"edtbuscamae", QStringLiteral("an"), QStringLiteral("RESPONSAVEL_1 like 'AN%'"),
         QStringLiteral("RESPONSAVEL_1 like 'AN%'")},
    };
    for (const auto& c : cases) {
        // A status is chosen on each round, so the press below has something to clear.
        pick(w("db_status_3"), QStringLiteral("URGENTE"));
        auto* box = w<QLineEdit>(c.box);
        mousePress(box);
        EXPECT_EQ(w("db_status_3")->currentIndex(), -1);
        // The counter after the clear. Typing a name must leave it as it is.
        const QString afterClear = total();
        typeInto(box, c.typed);
        EXPECT_EQ(dm->cdsaluno->filter(), c.filter);
        EXPECT_EQ(dm->cdsaluno->recordCount(), count(c.where));
        EXPECT_EQ(total(), afterClear); // not counted by the name search
    }
    // Clearing the boxes did change the counter, unlike typing a name.
    EXPECT_NE(counted, total());
    // btn_filtro removes the filter altogether and empties the name box.
    click(search.get(), "btn_filtro");
    EXPECT_FALSE(dm->cdsaluno->filtered());
    EXPECT_TRUE(w<QLineEdit>("edtpesquisa")->text().isEmpty());
}

TEST_F(RequestSearchTest, SairKeepsTheFilterAndTheCloseButtonDoesNothing)
{
    open();
    typeInto(w<QLineEdit>("edtpesquisa"), QStringLiteral("MAR"));
    // A window close from outside is ignored; only btn_sair hides the search.
    search->close();
    EXPECT_TRUE(search->isVisible());
    click(search.get(), "btn_sair");
    EXPECT_FALSE(search->isVisible());
    // Leaving keeps the name filter, so the register goes on showing the narrowed list.
    EXPECT_TRUE(dm->cdsaluno->filtered());
    EXPECT_EQ(dm->cdsaluno->filter(), QStringLiteral("NOME_ALUNO like 'MAR%'"));
}

} // namespace
