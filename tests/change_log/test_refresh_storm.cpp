// Workstations saving at once, each in transactions that stay open for a while and end in any
// order, while two others keep their lists up to date through the change log. Now and then the
// savers stop where they are (their transactions still open) and each list must equal a whole
// fetch, row for row.
#include "tests/change_log/ChangeLogFixture.h"
#include "tests/support/TestDatabase.h"

#include "platform/firebird/FbError.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using namespace change_log_test;

namespace {

constexpr int kClerks = 4;
constexpr int kCheckpoints = 8;
constexpr auto kBetweenCheckpoints = std::chrono::milliseconds(250);
constexpr int kDemoRequests = 300;

// Where the clerks stop, between two statements, so that the lists can be compared with a
// whole fetch while nothing commits.
class Checkpoint final
{
public:
    void stopAll()
    {
        std::unique_lock lock(m_mutex);
        m_stopped = true;
        m_changed.wait(lock, [this] { return m_waiting == m_running; });
    }
    void goOn()
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = false;
        m_changed.notify_all();
    }
    void finish()
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_stopped = false;
        m_changed.notify_all();
    }
    // A clerk between two statements; false once the storm is over.
    bool pass()
    {
        std::unique_lock lock(m_mutex);
        if (m_stopped) {
            ++m_waiting;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_stopped; });
            --m_waiting;
        }
        return !m_finished;
    }
    void leave()
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopped = false;
    bool m_finished = false;
    int m_waiting = 0;
    int m_running = kClerks;
};

// Clerk number id touches only its own rows (the demo requests whose key leaves id when divided
// by the number of clerks, and the keys it makes), so that no clerk waits on another's lock.
void work(const fb::AttachParams& params, int id, Checkpoint& checkpoint, QStringList& errors,
          std::mutex& guard)
{
    std::mt19937 random(static_cast<unsigned>(id) * 104729u + 7u);
    const int ownBase = 100000 * (id + 1);
    int made = 0;
    auto ownKey = [&] {
        if (made > 0 && random() % 3 == 0)
            return ownBase + static_cast<int>(random() % static_cast<unsigned>(made));
        return static_cast<int>(random() % (kDemoRequests / kClerks)) * kClerks + id +
               (id == 0 ? kClerks : 0);
    };
    try {
        Clerk clerk(params);
        bool open = false;
        for (int n = 0; checkpoint.pass(); ++n) {
            if (!open) {
                clerk.begin();
                open = true;
            }
            const unsigned kind = random() % 10;
            QString sql;
            if (kind < 3) {
                static const char* const statuses[] = {"AGUARDANDO", "MATRICULADO", "URGENTE"};
                sql = QStringLiteral(
                          "update ENCAMINHAMENTO set NOME_ALUNO = 'C%1 N%2', STATUS = '%3' where CODIGO = %4")
                          .arg(id)
                          .arg(n)
                          .arg(QLatin1String(statuses[random() % 3]))
                          .arg(ownKey());
            } else if (kind < 5) {
                sql =
                    QStringLiteral("update ENCAMINHAMENTO set DATA_ATENDIMENTO = DATA_ATENDIMENTO + %1 where "
                                   "CODIGO = %2")
                        .arg(static_cast<int>(random() % 21) - 10)
                        .arg(ownKey());
            } else if (kind < 7) {
                sql = QStringLiteral(
                          "insert into ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, STATUS) "
                          "select %1, DATA_ATENDIMENTO, 'NOVO C%2', 'AGUARDANDO' from RDB$DATABASE "
                          "left join ENCAMINHAMENTO on CODIGO = %3")
                          .arg(ownBase + made++)
                          .arg(id)
                          .arg(1 + random() % kDemoRequests);
            } else if (kind < 9) {
                sql = QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = %1").arg(ownKey());
            } else if (made > 0) {
                // a row of its own making: no contact attempt points to it
                const int from = ownBase + static_cast<int>(random() % static_cast<unsigned>(made));
                sql = QStringLiteral("update ENCAMINHAMENTO set CODIGO = %1 where CODIGO = %2")
                          .arg(ownBase + made++)
                          .arg(from);
            } else {
                continue;
            }
            clerk.run(sql);
            const unsigned end = random() % 12;
            if (end < 3) {
                clerk.commit();
                open = false;
            } else if (end == 3) {
                clerk.rollback();
                open = false;
            }
        }
        if (open)
            clerk.commit();
    } catch (const std::exception& error) {
        const std::lock_guard lock(guard);
        errors << QStringLiteral("clerk %1: %2").arg(id).arg(QString::fromUtf8(error.what()));
    }
    checkpoint.leave();
}

void storm(const fb::AttachParams& params)
{
    std::vector<std::unique_ptr<Reader>> readers;
    readers.push_back(std::make_unique<Reader>(params, QStringLiteral("ENCAMINHAMENTO")));
    readers.push_back(std::make_unique<Reader>(params, QStringLiteral("ENCAMINHAMENTO"),
                                               View{QStringLiteral("select * from ENCAMINHAMENTO"),
                                                    QStringLiteral("NOME_ALUNO"),
                                                    QStringLiteral("STATUS = 'AGUARDANDO'")}));
    std::vector<int> wholeFetches(readers.size(), 0);
    int changedKeys = 0;
    auto refreshAll = [&] {
        for (size_t r = 0; r < readers.size(); ++r) {
            const HeldTable::Outcome outcome = readers[r]->refresh();
            wholeFetches[r] += outcome.wholeFetch ? 1 : 0;
            changedKeys += outcome.changedKeys;
        }
    };
    refreshAll();

    Checkpoint checkpoint;
    QStringList errors;
    std::mutex guard;
    std::vector<std::thread> clerks;
    for (int id = 0; id < kClerks; ++id)
        clerks.emplace_back(work, params, id, std::ref(checkpoint), std::ref(errors), std::ref(guard));
    for (int round = 0; round < kCheckpoints; ++round) {
        // refreshes while the clerks save, then one where they stand still
        const auto until = std::chrono::steady_clock::now() + kBetweenCheckpoints;
        while (std::chrono::steady_clock::now() < until)
            refreshAll();
        checkpoint.stopAll();
        refreshAll();
        for (auto& reader : readers)
            EXPECT_TRUE(sameRows(reader->rows(), reader->wholeFetch())) << "checkpoint " << round;
        checkpoint.goOn();
    }
    checkpoint.finish();
    for (std::thread& clerk : clerks)
        clerk.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    refreshAll();
    for (auto& reader : readers)
        EXPECT_TRUE(sameRows(reader->rows(), reader->wholeFetch())) << "at the end";
    EXPECT_EQ(wholeFetches, std::vector<int>(readers.size(), 1)) << "only the first reading";
    EXPECT_GT(changedKeys, 100) << "a storm";
}

TEST(RefreshStorm, OnTheEmbeddedEngine)
{
    Database db;
    storm(db.params());
}

TEST(RefreshStorm, OnAServer)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    Database db(server->hostname, server->password, server->directory);
    storm(db.params());
}

} // namespace
