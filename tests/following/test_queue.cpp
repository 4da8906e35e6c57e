// A request's place in the waiting list of its school, grade and shift.
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "requests/RequestQueue.h"
#include "tests/following/FollowingFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <map>

namespace {

using requests::QueuePlace;
using requests::RequestQueue;

struct Request
{
    int key;
    const char* status;
    const char* school;
    const char* grade;
    const char* shift;
    QDate served; // invalid: none
};

struct QueueCase
{
    const char* name;
    std::vector<Request> requests;
    std::map<int, const char*> places; // key -> "position/count"; absent keys do not queue
};

const QDate d1(2026, 3, 2);
const QDate d2(2026, 3, 3);
const QDate d3(2026, 3, 4);

class QueueRule : public ::testing::TestWithParam<QueueCase>
{
};

TEST_P(QueueRule, PlacesEachWaitingRequest)
{
    const QueueCase& c = GetParam();
    RequestQueue queue;
    for (const Request& r : c.requests) {
        queue.add(r.key, requests::waitingOf(QString::fromUtf8(r.status)), QString::fromUtf8(r.school),
                  QString::fromUtf8(r.grade), QString::fromUtf8(r.shift), r.served);
    }
    queue.rank();
    for (const Request& r : c.requests) {
        const std::optional<QueuePlace> place = queue.placeOf(r.key);
        const auto expected = c.places.find(r.key);
        if (expected == c.places.end()) {
            EXPECT_FALSE(place) << "key " << r.key;
            continue;
        }
        ASSERT_TRUE(place) << "key " << r.key;
        EXPECT_EQ(QStringLiteral("%1/%2").arg(place->position).arg(place->count),
                  QLatin1String(expected->second))
            << "key " << r.key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueRule,
    ::testing::Values(QueueCase{"urgent_first_then_by_date",
                                {{1, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {2, "URGENTE", "CMEI A", "MATERNAL I", "MATUTINO", d3},
                                 {3, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d2}},
                                {{2, "1/3"}, {1, "2/3"}, {3, "3/3"}}},
                      QueueCase{"ties_on_the_date_go_by_key",
                                {{5, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {3, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {4, "URGENTE", "CMEI A", "MATERNAL I", "MATUTINO", d2},
                                 {2, "URGENTE", "CMEI A", "MATERNAL I", "MATUTINO", d2}},
                                {{2, "1/4"}, {4, "2/4"}, {3, "3/4"}, {5, "4/4"}}},
                      QueueCase{"no_school_queues_by_grade_and_shift_apart",
                                {{1, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {2, "AGUARDANDO", "", "MATERNAL I", "MATUTINO", d2},
                                 {3, "AGUARDANDO", "  ", "MATERNAL I", "MATUTINO", d3},
                                 {4, "AGUARDANDO", "", "MATERNAL I", "VESPERTINO", d1}},
                                {{1, "1/1"}, {2, "1/2"}, {3, "2/2"}, {4, "1/1"}}},
                      QueueCase{"each_school_grade_and_shift_is_a_queue",
                                {{1, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {2, "AGUARDANDO", "CMEI B", "MATERNAL I", "MATUTINO", d1},
                                 {3, "AGUARDANDO", "CMEI A", "MATERNAL II", "MATUTINO", d1},
                                 {4, "AGUARDANDO", "CMEI A", "MATERNAL I", "INTEGRAL", d1},
                                 {5, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d2}},
                                {{1, "1/2"}, {2, "1/1"}, {3, "1/1"}, {4, "1/1"}, {5, "2/2"}}},
                      QueueCase{"names_differing_in_case_or_blanks_are_one_queue",
                                {{1, "AGUARDANDO", "cmei a ", "maternal i", "MATUTINO", d2},
                                 {2, "AGUARDANDO", "CMEI  A", "MATERNAL I", " matutino", d1}},
                                {{2, "1/2"}, {1, "2/2"}}},
                      QueueCase{"only_waiting_statuses_queue",
                                {{1, "ENCAMINHADO", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {2, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d2},
                                 {3, " URGENTE ", "CMEI A", "MATERNAL I", "MATUTINO", d3},
                                 {4, "", "CMEI A", "MATERNAL I", "MATUTINO", d1},
                                 {5, "JA AVISADO", "CMEI A", "MATERNAL I", "MATUTINO", d1}},
                                {{3, "1/2"}, {2, "2/2"}}},
                      QueueCase{"without_a_date_of_service_after_the_dated",
                                {{1, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", QDate()},
                                 {2, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d3},
                                 {3, "URGENTE", "CMEI A", "MATERNAL I", "MATUTINO", QDate()}},
                                {{3, "1/3"}, {2, "2/3"}, {1, "3/3"}}}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST(QueueText, ReadsAsTheLabelAndTheColumnShowIt)
{
    const QueuePlace place{3, 17, QStringLiteral("CMEI A"), QStringLiteral("MATERNAL I"),
                           QStringLiteral("MATUTINO")};
    EXPECT_EQ(requests::placeText(place), QStringLiteral("3º de 17 na fila: CMEI A / MATERNAL I / MATUTINO"));
    EXPECT_EQ(requests::shortPlaceText(place), QStringLiteral("3º de 17"));
    RequestQueue queue;
    queue.add(1, requests::Waiting::Yes, QString(), QStringLiteral("EJA"), QStringLiteral("NOTURNO"), d1);
    queue.rank();
    EXPECT_EQ(requests::placeText(*queue.placeOf(1)),
              QStringLiteral("1º de 1 na fila: (SEM ESCOLA) / EJA / NOTURNO"));
}

// Three requests waiting for one school, grade and shift; every other request referred.
class QueueOnScreen : public FollowingTest
{
protected:
    void SetUp() override
    {
        FollowingTest::SetUp();
        exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'ENCAMINHADO'"));
        const char* rows[] = {
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-02' where CODIGO = "
            "10",
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-03' where CODIGO = "
            "11",
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-04' where CODIGO = "
            "12",
        };
        for (const char* sql : rows)
            exec(QString::fromLatin1(sql));
        exec(
            QStringLiteral("update ENCAMINHAMENTO set NOME_ESCOLAS = 'CMEI PEQUENO PRINCIPE', NOMES_SERIES = "
                           "'MATERNAL II', NOMES_TURNOS = 'MATUTINO' where CODIGO in (10, 11, 12)"));
    }
    QString gridPlace(int key) const
    {
        auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
        const int codigo = dm->cdsaluno->fieldIndex(QStringLiteral("CODIGO"));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (dm->cdsaluno->value(r, codigo).toInt() == key)
                return grid->model()->index(r, 3).data().toString();
        }
        return QStringLiteral("(not listed)");
    }
};

TEST_F(QueueOnScreen, BesideTheStatusInTheGridAndMovingUpWhenOneLeaves)
{
    open();
    QApplication::processEvents(); // the places come right after the list's first paint
    EXPECT_EQ(w<dbw::DBGrid>("dbgrid_aluno")->model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("FILA"));
    EXPECT_EQ(w<QLabel>("lbl_regra_fila")->text(), requests::queueRule());
    select(11);
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("2º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    EXPECT_EQ(gridPlace(10), QStringLiteral("1º de 3"));
    EXPECT_EQ(gridPlace(12), QStringLiteral("3º de 3"));
    EXPECT_EQ(gridPlace(20), QString()); // referred: not in a queue

    // the first is referred through the register: the others move up once it is saved
    select(10);
    click(screen.get(), "bnteditar");
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("ENCAMINHADO"));
    EXPECT_EQ(gridPlace(11), QStringLiteral("2º de 3")) << "recomputed on saving, not while typing";
    click(screen.get(), "bntgravar");
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(), QString());
    EXPECT_EQ(gridPlace(11), QStringLiteral("1º de 2"));
    EXPECT_EQ(gridPlace(12), QStringLiteral("2º de 2"));
    select(12);
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("2º de 2 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));

    // an urgent newcomer goes ahead of both, whatever the filter on the list
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("CRIANCA URGENTE"));
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("URGENTE"));
    pick(w<dbw::DBComboBox>("db_look_escola"), QStringLiteral("CMEI PEQUENO PRINCIPE"));
    pick(w<dbw::DBComboBox>("db_look_serie"), QStringLiteral("MATERNAL II"));
    pick(w<dbw::DBComboBox>("db_look_turno"), QStringLiteral("MATUTINO"));
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(), QString()) << "a row not saved has no place yet";
    click(screen.get(), "bntgravar");
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("1º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    typeInto(w<QLineEdit>("Editbusca"), QStringLiteral("CRIANCA"));
    EXPECT_EQ(dm->cdsaluno->recordCount(), 1);
    EXPECT_EQ(w<dbw::DBGrid>("dbgrid_aluno")->model()->index(0, 3).data().toString(),
              QStringLiteral("1º de 3"));
}

TEST_F(QueueOnScreen, TheWaitingListDocumentPrintsThePlace)
{
    open();
    select(12);
    QString printed;
    onPreview = [&](const documents::Document& document) {
        const report::ReportLayout layout = document.QuickRep1().layout();
        const report::PlacedItem* place = layout.pages.at(0).findNamed(QStringLiteral("fila"));
        printed = place ? place->text() : QStringLiteral("(none)");
    };
    w<QAction>("ImprimirListadeEspera1")->trigger();
    EXPECT_EQ(printed, QStringLiteral("3º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    select(20);
    w<QAction>("ImprimirListadeEspera1")->trigger();
    EXPECT_EQ(printed, QStringLiteral("(none)")) << "a referred request has no place to print";
}

} // namespace
