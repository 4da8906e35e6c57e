#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fb {
class Connection;
class Transaction;
} // namespace fb

// The log of changed rows that the tables' triggers write (REGISTRO_ALTERACAO), read so that a
// workstation fetches again only the rows changed since it last read a table. Whatever the log
// cannot vouch for (a database without it, restored from a backup, its lines deleted past the
// last reading, a trigger altered) makes a reading ask for every row instead.
namespace change_log {

QString logTable(); // REGISTRO_ALTERACAO

// Where a reading left a table: what the next reading must still look at.
struct Mark
{
    QDateTime databaseCreated; // a restored backup is a database created anew
    // Every transaction numbered below it had ended before the rows were read, so its lines were
    // read then or before.
    qint64 oldestActive = 0;
    // The lines at or above oldestActive already read, as (transaction, where the line is
    // stored), ascending: read again they would change nothing.
    std::vector<std::pair<qint64, qint64>> read;
    // The line of the newest transaction read for the table, which stays in the log until
    // pruned: gone, the database was put back to an older copy of itself. 0: none yet.
    qint64 anchorTransaction = 0;
    qint64 anchorLine = 0;
};

struct Reading
{
    // The log cannot tell what changed: every row must be read again; why, in Portuguese.
    std::optional<QString> wholeFetch;
    // Otherwise the keys of the rows inserted, changed or deleted since the mark (both keys of
    // a change of key), ascending.
    std::vector<qint64> keys;
    // Where the table stands once its rows are read (those of keys, in the reading's snapshot;
    // or all of them, after the reading); none where the log is missing.
    std::optional<Mark> mark;
};

// Reads the rows of keys in the snapshot the log was read in.
using RowsReader = std::function<void(fb::Transaction& snapshot, const std::vector<qint64>& keys)>;

// What changed in table since the mark (without one, where a whole fetch that follows leaves
// it). When the log can tell, readRows runs with the keys in the same snapshot, so that the rows
// are those of the reading.
Reading read(fb::Connection& connection, const QString& table, const std::optional<Mark>& since,
             const RowsReader& readRows = {});

// Whether the database has the log at all.
bool installed(fb::Connection& connection);

// Whether the database logs the changes of table (the table's trigger and the one that notes
// altered triggers are there and active).
bool logsTable(fb::Connection& connection, const QString& table);

// What a screen says where the log is missing: what to run to add it, for the database named.
QString missingText(const QString& database);

struct Pruning
{
    qint64 below = 0; // lines of transactions below this one are gone; 0 when none went so
    qint64 lines = 0; // how many lines went
};

// Deletes the lines older than keepDays whose transactions every reader has seen end, and
// notes below which transaction lines are gone; also lines that a restored backup brought
// from the database it was taken of. A pruning that meets another one running does nothing.
Pruning prune(fb::Connection& connection, int keepDays = 7);

} // namespace change_log
