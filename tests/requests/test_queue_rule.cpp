// A request's place in the waiting list of its school, grade and shift.
#include "requests/RequestQueue.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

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

// Three consecutive dates of service, d1 earliest. Within the same urgency an earlier date queues
// ahead.
const QDate d1(2026, 3, 2);
const QDate d2(2026, 3, 3);
const QDate d3(2026, 3, 4);

// Each QueueCase below runs as its own named test through this fixture.
class QueueRule : public ::testing::TestWithParam<QueueCase>
{
};

// Each case feeds every request into one queue and ranks it once. It then checks each request's
// position and the size of its queue, or that the request has no place.
TEST_P(QueueRule, PlacesEachWaitingRequest)
{
    const QueueCase& c = GetParam();
    RequestQueue queue;
    for (const Request& r : c.requests) {
        // waitingOf tolerates surrounding blanks: in "only_waiting_statuses_queue" " URGENTE "
        // queues first. ENCAMINHADO, an empty status and JA AVISADO get no place.
        queue.add(r.key, requests::waitingOf(QString::fromUtf8(r.status)), QString::fromUtf8(r.school),
                  QString::fromUtf8(r.grade), QString::fromUtf8(r.shift), r.served);
    }
    // Places are read only after rank has run over every request added.
    queue.rank();
    for (const Request& r : c.requests) {
        const std::optional<QueuePlace> place = queue.placeOf(r.key);
        const auto expected = c.places.find(r.key);
        if (expected == c.places.end()) {
            EXPECT_FALSE(place) << "key " << r.key;
            continue;
        }
        ASSERT_TRUE(place) << "key " << r.key;
        // Formats the place as "position/count" so it compares directly with the string in the
        // case's map.
        EXPECT_EQ(QStringLiteral("%1/%2").arg(place->position).arg(place->count),
                  QLatin1String(expected->second))
            << "key " << r.key;
    }
}

// The cases trace the ordering rule. URGENTE goes first whatever its date, so key 2 at d3 is 1/3
// ahead of key 1 at d1. Equal urgency and date fall back to key, so 2 before 4 and 3 before 5. An
// empty or blank school makes one queue of its own per grade and shift. A request with no date
// goes after all the dated ones of its urgency, yet urgent key 3 with no date still leads.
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

// A queue brought up to date one saved request at a time places every request as one built
// afresh from the requests as they then stand.
TEST(QueueUpkeep, OneSavedRequestAtATimeGivesTheQueueBuiltAfresh)
{
    // The requests as stored, keyed by code, so a save below replaces the entry for its key.
    std::map<int, Request> requests = {
        {1, {1, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1}},
        {2, {2, "URGENTE", "CMEI A", "MATERNAL I", "MATUTINO", d3}},
        {3, {3, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d2}},
        {4, {4, "AGUARDANDO", "CMEI B", "MATERNAL I", "MATUTINO", d1}},
        {5, {5, "MATRICULADO", "CMEI A", "MATERNAL I", "MATUTINO", d1}},
        {6, {6, "AGUARDANDO", "", "MATERNAL II", "VESPERTINO", QDate()}},
        {7, {7, "AGUARDANDO", "CMEI B", "MATERNAL I", "MATUTINO", d2}},
    };
    // The saves are applied in order, each on top of the ones before. Between them they move a
    // request between queues, change its urgency or date, leave and re-enter waiting, add new keys
    // 8 and 9, and delete key 2.
    const struct
    {
        const char* what;
        Request saved; // status "" : deleted
    } saves[] = {
        {"moves to another school", {1, "AGUARDANDO", "CMEI B", "MATERNAL I", "MATUTINO", d1}},
        {"becomes urgent", {3, "URGENTE", "CMEI A", "MATERNAL I", "MATUTINO", d2}},
        {"an earlier date", {7, "AGUARDANDO", "CMEI B", "MATERNAL I", "MATUTINO", QDate(2025, 1, 1)}},
        {"stops waiting", {4, "MATRICULADO", "CMEI B", "MATERNAL I", "MATUTINO", d1}},
        {"starts waiting", {5, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d1}},
        {"a new request, spelt otherwise", {9, "AGUARDANDO", "cmei  b", "MATERNAL I", "MATUTINO", d1}},
        {"a new request in a new queue", {8, "URGENTE", "CMEI C", "PRE I", "INTEGRAL", d3}},
        {"deleted", {2, "", "", "", "", QDate()}},
        {"saved unchanged", {6, "AGUARDANDO", "", "MATERNAL II", "VESPERTINO", QDate()}},
        {"back after leaving", {4, "AGUARDANDO", "CMEI A", "MATERNAL I", "MATUTINO", d3}},
    };
    // Shared by both queues, so kept and afresh read statuses and names the same way.
    auto add = [](RequestQueue& queue, const Request& r) {
        queue.add(r.key, requests::waitingOf(QString::fromUtf8(r.status)), QString::fromUtf8(r.school),
                  QString::fromUtf8(r.grade), QString::fromUtf8(r.shift), r.served);
    };
    // kept is built and ranked once here. After that it changes only through place and drop, one
    // request at a time.
    RequestQueue kept;
    for (const auto& [key, r] : requests)
        add(kept, r);
    kept.rank();
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        const Request& r = save.saved;
        // A non-empty status means the request was saved. The empty status marks a deletion.
        if (*r.status) {
            requests[r.key] = r;
            // Both the stored map and the kept queue take the new state of this one request. The
            // map feeds the rebuilt queue below.
            kept.place(r.key, requests::waitingOf(QString::fromUtf8(r.status)), QByteArray(r.school),
                       QByteArray(r.grade), QByteArray(r.shift), r.served);
        } else {
            requests.erase(r.key);
            kept.drop(r.key);
        }
        // A queue built from scratch from the stored requests as they now stand. It is the
        // reference that kept must match after every save.
        RequestQueue afresh;
        for (const auto& [key, request] : requests)
            add(afresh, request);
        afresh.rank();
        EXPECT_EQ(kept.waitingCount(), afresh.waitingCount());
        // Keys 1 to 9 cover every key ever used, so a key that was dropped or never added must be
        // placeless in both. Whole QueuePlace values are compared, school, grade and shift
        // spelling included.
        for (int key = 1; key <= 9; ++key)
            EXPECT_EQ(kept.placeOf(key), afresh.placeOf(key)) << "key " << key;
    }
}

TEST(QueueText, ReadsAsTheLabelAndTheColumnShowIt)
{
    // Position 3 of a queue of 17, then the school, grade and shift the queue is shown under.
    const QueuePlace place{3, 17, QStringLiteral("CMEI A"), QStringLiteral("MATERNAL I"),
                           QStringLiteral("MATUTINO")};
    EXPECT_EQ(requests::placeText(place), QStringLiteral("3º de 17 na fila: CMEI A / MATERNAL I / MATUTINO"));
    EXPECT_EQ(requests::shortPlaceText(place), QStringLiteral("3º de 17"));
    RequestQueue queue;
    // A request with no school still queues, and its place text shows "(SEM ESCOLA)" for the
    // school.
    queue.add(1, requests::Waiting::Yes, QString(), QStringLiteral("EJA"), QStringLiteral("NOTURNO"), d1);
    queue.rank();
    EXPECT_EQ(requests::placeText(*queue.placeOf(1)),
              QStringLiteral("1º de 1 na fila: (SEM ESCOLA) / EJA / NOTURNO"));
}

// Three requests waiting for one school, grade and shift; every other request referred.

} // namespace
