#pragma once

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace ds {
class ClientDataSet;
}

namespace fb {
class Connection;
}

// Shared by the benchmarks: the row count, timing, memory, the printed lines, and a database
// of requests.
namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first argument, when given: how many requests the benchmark works on (100,000 by default).
int rowCountArgument(int argc, char** argv);

// What every benchmark sets before its application object: a lock folder of its own for the
// embedded engine and the offscreen platform, unless the environment names others. Lives as
// long as the benchmark.
class BenchEnvironment final
{
public:
    BenchEnvironment();

private:
    QTemporaryDir m_lockDir;
};

size_t heapInUse();     // bytes the allocator has handed out, mapped blocks included
size_t residentBytes(); // the process's resident memory
// Its resident memory of its own (heap and other anonymous pages), without the pages of the
// libraries' code and the fonts it maps, which the first window brings in whatever it shows.
size_t anonymousResidentBytes();
void releaseFreeMemory(); // gives freed heap pages back, so that a later rise is new memory

double median(std::vector<double> values);

// The rows a closed dataset holds dropped, as a program just started holds none: its next
// opening reads every row.
void forgetHeldRows(ds::ClientDataSet& dataSet);

// The median of several runs, in milliseconds.
template <typename F> double medianOf(int runs, F&& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(msSince(start));
    }
    return median(std::move(times));
}

// Every request through the client layer with each value touched and nothing kept: the
// baseline that opening a dataset is measured against, run next to each opening so that both
// meet the same load of the machine.
class RawFetch final
{
public:
    explicit RawFetch(const QString& path);
    ~RawFetch();
    double run(); // milliseconds

private:
    std::unique_ptr<fb::Connection> m_connection;
};

// A budget set for 100,000 requests, for work over the whole list: the same below, in
// proportion to the rows above.
double budgetForRows(double budgetAt100k, int rows);

// "<name>: <value> <unit>", a figure printed for reference or as a baseline.
void report(const char* name, double value, const char* unit);
// "<name>: <value> <unit> (ratio <value/baseline>, goal <= <goal>)"; a figure with a fixed
// budget passes the budget as its baseline and 1 as its goal.
void reportGoal(const char* name, double value, const char* unit, double baseline, double goal);

// A schema database in a temporary folder with rowCount requests, and its config.ini.
class RequestsDatabase final
{
public:
    explicit RequestsDatabase(int rowCount);
    QString path() const { return m_path; }
    QString configPath() const { return m_dir.filePath(QStringLiteral("config.ini")); }
    qint64 textBytes() const { return m_textBytes; } // UTF-8 bytes of all text values

private:
    QTemporaryDir m_dir;
    QString m_path;
    qint64 m_textBytes = 0;
};

} // namespace bench
