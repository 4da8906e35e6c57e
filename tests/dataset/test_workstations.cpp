#include "platform/dataset/ClientDataSet.h"
#include "tests/dataset/Workstation.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <thread>
#include <vector>

using namespace ds;
using dataset_test::ServerDatabase;
using dataset_test::Workstation;
using testing_support::TestServer;

namespace {

const char* kSchema = R"(
CREATE TABLE RECADO (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(40),
  OBS VARCHAR(40),
  ASSUNTO BLOB SUB_TYPE 1
);
INSERT INTO RECADO (ID, NOME, OBS, ASSUNTO) VALUES (1, 'UM', NULL, 'PRIMEIRO');
INSERT INTO RECADO (ID, NOME, OBS, ASSUNTO) VALUES (2, 'DOIS', 'OBS', NULL);
INSERT INTO RECADO (ID, NOME, OBS, ASSUNTO) VALUES (3, 'TRES', 'OBS', 'TERCEIRO');
)";

constexpr int kRows = 3;
constexpr int kWorkstations = 4;
constexpr auto kDuration = std::chrono::seconds(3);
constexpr int kMaxSavesEach = 3000;
const QStringList kColumns = {QStringLiteral("NOME"), QStringLiteral("OBS"), QStringLiteral("ASSUNTO")};
constexpr int kMaxText = 40;

std::vector<FieldDef> recadoFields()
{
    return {
        {QStringLiteral("ID"), FieldType::Integer, 0, true, true, {}},
        {QStringLiteral("NOME"), FieldType::String, kMaxText, false, false, {}},
        {QStringLiteral("OBS"), FieldType::String, kMaxText, false, false, {}},
        {QStringLiteral("ASSUNTO"), FieldType::Memo, 0, false, false, {}},
    };
}

// The values of one row's changeable columns, null kept apart from empty.
using RowState = std::vector<QVariant>;

RowState stateOf(ClientDataSet& cds)
{
    RowState state;
    for (const QString& column : kColumns)
        state.push_back(cds.fieldByName(column).value());
    return state;
}

QString describe(const RowState& state)
{
    QStringList parts;
    for (const QVariant& v : state)
        parts << (v.isNull() ? QStringLiteral("null") : QLatin1Char('"') + v.toString() + QLatin1Char('"'));
    return parts.join(QStringLiteral(", "));
}

// What a workstation was told was saved: one column of a row, as it read it and as it saved it.
struct Save
{
    int row;
    int column;
    QVariant before;
    QVariant after;
};

struct Log
{
    std::vector<Save> saves;
    int conflicts = 0;
    QStringList errors;
};

// One clerk: picks a row, changes one column (a fresh value, or one more trailing blank of the
// value it holds), saves; after a conflict, drops the change and reads the rows again.
void work(const fb::AttachParams& params, int id, std::chrono::steady_clock::time_point deadline, Log& log)
{
    try {
        Workstation ws(params, QStringLiteral("select * from RECADO"));
        ws.cds.setFieldDefs(recadoFields());
        ws.cds.open();
        std::mt19937 random(static_cast<unsigned>(id) * 7919u + 17u);
        for (int n = 0; n < kMaxSavesEach && std::chrono::steady_clock::now() < deadline; ++n) {
            const int row = 1 + static_cast<int>(random() % kRows);
            if (!ws.cds.locate(QStringLiteral("ID"), row, false, false)) {
                log.errors << QStringLiteral("row %1 not found").arg(row);
                return;
            }
            const int column = static_cast<int>(random() % kColumns.size());
            const QVariant held = ws.cds.fieldByName(kColumns[column]).value();
            QString value;
            if (random() % 3 == 0 && !held.isNull() && held.toString().size() < kMaxText)
                value = held.toString() + QLatin1Char(' ');
            else
                value = QStringLiteral("W%1-%2").arg(id).arg(n);
            ws.cds.edit();
            ws.cds.fieldByName(kColumns[column]).setAsString(value);
            ws.cds.post();
            const ApplyResult result = ws.cds.applyUpdates();
            if (result.ok()) {
                log.saves.push_back({row, column, held, ws.cds.fieldByName(kColumns[column]).value()});
                continue;
            }
            if (result.failure != ApplyResult::Failure::Conflict) {
                log.errors << QStringLiteral("saving: ") + result.message;
                return;
            }
            ++log.conflicts;
            ws.cds.cancelUpdates();
            ws.cds.refresh(); // every row, however busy the others keep it
            if (ws.cds.recordCount() != kRows) {
                log.errors << QStringLiteral("a reload read %1 rows").arg(ws.cds.recordCount());
                return;
            }
        }
    } catch (const std::exception& error) { // a failed load or refresh ("BLOB not found")
        log.errors << QStringLiteral("reading: ") + QString::fromUtf8(error.what());
    }
}

// Several workstations save the same few rows at once through the loopback server. A save
// changes one column and is checked against that column's value as read (and against every
// other column but the memo), so the saves of one column form one chain, from the first value
// to what the database holds: two saves made on the same value mean one overwrote the other
// unseen, a save left out of the chain was lost.
TEST(ServerWorkstations, EveryAcknowledgedSaveSurvives)
{
    const std::optional<TestServer> server = TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    const ServerDatabase database(*server, QStringLiteral("workstations"), QString::fromUtf8(kSchema));

    std::map<int, RowState> initial;
    {
        Workstation reader(database.params(), QStringLiteral("select * from RECADO"));
        reader.cds.setFieldDefs(recadoFields());
        reader.cds.open();
        for (int row = 1; row <= kRows; ++row) {
            ASSERT_TRUE(reader.cds.locate(QStringLiteral("ID"), row, false, false));
            initial[row] = stateOf(reader.cds);
        }
    }

    std::vector<Log> logs(kWorkstations);
    const auto deadline = std::chrono::steady_clock::now() + kDuration;
    {
        std::vector<std::thread> clerks;
        for (int id = 0; id < kWorkstations; ++id)
            clerks.emplace_back(work, database.params(), id, deadline,
                                std::ref(logs[static_cast<size_t>(id)]));
        for (std::thread& clerk : clerks)
            clerk.join();
    }

    std::map<std::pair<int, int>, std::vector<const Save*>> savesOf; // by row and column
    int total = 0;
    int conflicts = 0;
    for (const Log& log : logs) {
        EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(QLatin1Char('\n')).toStdString();
        for (const Save& save : log.saves)
            savesOf[{save.row, save.column}].push_back(&save);
        total += static_cast<int>(log.saves.size());
        conflicts += log.conflicts;
    }
    std::cout << total << " saves acknowledged, " << conflicts << " conflicts\n";
    EXPECT_GT(total, kWorkstations) << "the workstations hardly saved";

    Workstation reader(database.params(), QStringLiteral("select * from RECADO"));
    reader.cds.setFieldDefs(recadoFields());
    reader.cds.open();
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_TRUE(reader.cds.locate(QStringLiteral("ID"), row, false, false));
        const RowState stored = stateOf(reader.cds);
        for (int column = 0; column < kColumns.size(); ++column) {
            const std::string where =
                QStringLiteral("row %1, %2: ").arg(row).arg(kColumns[column]).toStdString();
            std::vector<const Save*> pending = savesOf[{row, column}];
            QVariant value = initial[row][static_cast<size_t>(column)];
            for (;;) {
                std::vector<const Save*> next;
                for (const Save* save : pending) {
                    if (save->before == value)
                        next.push_back(save);
                }
                if (next.empty())
                    break;
                ASSERT_EQ(next.size(), 1u)
                    << where << "two saves acknowledged on " << describe({value}).toStdString() << ": "
                    << describe({next[0]->after, next[1]->after}).toStdString();
                value = next[0]->after;
                pending.erase(std::find(pending.begin(), pending.end(), next[0]));
            }
            EXPECT_TRUE(pending.empty())
                << where << pending.size() << " acknowledged saves are lost, the first "
                << describe({pending.empty() ? value : pending[0]->after}).toStdString();
            EXPECT_EQ(describe({stored[static_cast<size_t>(column)]}), describe({value}))
                << where << "the database does not hold the last save";
        }
    }
}

// ---- memo edits and deletes ----------------------------------------------------------------

constexpr int kNotes = 40;
constexpr int kDeletesEach = 4; // so that most rows stay for the memo changes the whole time

std::vector<FieldDef> lembreteFields()
{
    return {
        {QStringLiteral("ID"), FieldType::Integer, 0, true, true, {}},
        {QStringLiteral("NOME"), FieldType::String, kMaxText, false, false, {}},
        {QStringLiteral("ASSUNTO"), FieldType::Memo, 0, false, false, {}},
    };
}

QString lembreteSchema()
{
    QString script = QStringLiteral("CREATE TABLE LEMBRETE (ID INTEGER NOT NULL PRIMARY KEY, NOME "
                                    "VARCHAR(40), ASSUNTO BLOB SUB_TYPE 1);\n");
    for (int row = 1; row <= kNotes; ++row)
        script += QStringLiteral("INSERT INTO LEMBRETE VALUES (%1, 'N%1', %2);\n")
                      .arg(row)
                      .arg(row % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("'ASSUNTO %1'").arg(row));
    return script;
}

// What a workstation was told was done to a row's memo: changed from before to after, or the
// row deleted while it held before.
struct MemoSave
{
    int row;
    QVariant before;
    QVariant after;
    bool deleted;
};

struct MemoLog
{
    std::vector<MemoSave> saves;
    int conflicts = 0;
    QStringList errors;
};

// One clerk: picks a row; mostly changes its memo, now and then (a few times in all) deletes it;
// after a conflict reads the rows again.
void editAndDelete(const fb::AttachParams& params, int id, std::chrono::steady_clock::time_point deadline,
                   MemoLog& log)
{
    try {
        Workstation ws(params, QStringLiteral("select * from LEMBRETE"));
        ws.cds.setFieldDefs(lembreteFields());
        ws.cds.open();
        std::mt19937 random(static_cast<unsigned>(id) * 104729u + 3u);
        int deletesLeft = kDeletesEach;
        for (int n = 0; n < kMaxSavesEach && std::chrono::steady_clock::now() < deadline; ++n) {
            const int row = 1 + static_cast<int>(random() % kNotes);
            if (!ws.cds.locate(QStringLiteral("ID"), row, false, false))
                continue; // deleted, as far as this workstation read
            const QVariant held = ws.cds.fieldByName(QStringLiteral("ASSUNTO")).value();
            ApplyResult result;
            MemoSave save{row, held, QVariant(), deletesLeft > 0 && random() % 8 == 0};
            if (save.deleted) {
                result = ws.cds.deleteRecordAndApply(); // undone and read again when refused
            } else {
                ws.cds.edit();
                ws.cds.fieldByName(QStringLiteral("ASSUNTO"))
                    .setAsString(QStringLiteral("W%1-%2").arg(id).arg(n));
                save.after = ws.cds.fieldByName(QStringLiteral("ASSUNTO")).value();
                result = ws.cds.saveRecord();
            }
            if (result.ok()) {
                log.saves.push_back(save);
                deletesLeft -= save.deleted ? 1 : 0;
                continue;
            }
            if (result.failure != ApplyResult::Failure::Conflict) {
                log.errors << QStringLiteral("saving: ") + result.message;
                return;
            }
            ++log.conflicts;
            if (!save.deleted) {
                ws.cds.cancelRecord(); // drops the change and reads the rows again
            }
        }
    } catch (const std::exception& error) {
        log.errors << QStringLiteral("reading: ") + QString::fromUtf8(error.what());
    }
}

// Several workstations change the memos of a table and delete its rows at once through the
// loopback server. Each row's acknowledged memo changes form one chain from the first value; an
// acknowledged delete ends it, and must have been made on the chain's last value: a delete made
// on an older one wiped a memo change it never saw.
TEST(ServerWorkstations, NoMemoChangeIsLostToAStaleDelete)
{
    const std::optional<TestServer> server = TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    const ServerDatabase database(*server, QStringLiteral("memos"), lembreteSchema());

    std::map<int, QVariant> initial;
    {
        Workstation reader(database.params(), QStringLiteral("select * from LEMBRETE"));
        reader.cds.setFieldDefs(lembreteFields());
        reader.cds.open();
        for (int row = 1; row <= kNotes; ++row) {
            ASSERT_TRUE(reader.cds.locate(QStringLiteral("ID"), row, false, false));
            initial[row] = reader.cds.fieldByName(QStringLiteral("ASSUNTO")).value();
        }
    }

    std::vector<MemoLog> logs(kWorkstations);
    const auto deadline = std::chrono::steady_clock::now() + kDuration;
    {
        std::vector<std::thread> clerks;
        for (int id = 0; id < kWorkstations; ++id)
            clerks.emplace_back(editAndDelete, database.params(), id, deadline,
                                std::ref(logs[static_cast<size_t>(id)]));
        for (std::thread& clerk : clerks)
            clerk.join();
    }

    std::map<int, std::vector<const MemoSave*>> savesOf;
    int edits = 0;
    int deletes = 0;
    int conflicts = 0;
    for (const MemoLog& log : logs) {
        EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(QLatin1Char('\n')).toStdString();
        for (const MemoSave& save : log.saves) {
            savesOf[save.row].push_back(&save);
            (save.deleted ? deletes : edits) += 1;
        }
        conflicts += log.conflicts;
    }
    std::cout << edits << " memo changes and " << deletes << " deletes acknowledged, " << conflicts
              << " conflicts\n";
    EXPECT_GT(edits, kWorkstations) << "the workstations hardly saved";
    EXPECT_GT(deletes, 0) << "no row was deleted";

    Workstation reader(database.params(), QStringLiteral("select * from LEMBRETE"));
    reader.cds.setFieldDefs(lembreteFields());
    reader.cds.open();
    for (int row = 1; row <= kNotes; ++row) {
        const std::string where = QStringLiteral("row %1: ").arg(row).toStdString();
        std::vector<const MemoSave*> pending = savesOf[row];
        QVariant value = initial[row];
        bool deleted = false;
        while (!deleted) {
            std::vector<const MemoSave*> next;
            for (const MemoSave* save : pending) {
                if (describe({save->before}) == describe({value}))
                    next.push_back(save);
            }
            if (next.empty())
                break;
            ASSERT_EQ(next.size(), 1u)
                << where << "two changes acknowledged on " << describe({value}).toStdString();
            deleted = next[0]->deleted;
            value = next[0]->after;
            pending.erase(std::find(pending.begin(), pending.end(), next[0]));
        }
        EXPECT_TRUE(pending.empty()) << where << pending.size()
                                     << " acknowledged changes are lost, the first "
                                     << (pending.empty()
                                             ? std::string()
                                             : (pending[0]->deleted
                                                    ? std::string("a delete")
                                                    : describe({pending[0]->after}).toStdString()));
        const bool stored = reader.cds.locate(QStringLiteral("ID"), row, false, false);
        EXPECT_EQ(stored, !deleted) << where << (deleted ? "deleted, yet stored" : "not deleted, yet gone");
        if (stored && !deleted) {
            EXPECT_EQ(describe({reader.cds.fieldByName(QStringLiteral("ASSUNTO")).value()}),
                      describe({value}))
                << where << "the database does not hold the last change";
        }
    }
}

} // namespace
