// Client dataset figures on a table of requests (100,000 unless the first argument says
// otherwise), each against its baseline measured in the same run.
#include "bench/BenchSupport.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/TextCollation.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace bench;

namespace {

// Each opening next to a raw fetch; the medians of seven keep a busy moment of the machine from
// deciding the ratio.
constexpr int kOpenings = 7;

// One text column laid out as plainly as it can be: every value end to end in one buffer.
struct PlainColumn
{
    std::string bytes;
    std::vector<uint32_t> ends;

    std::vector<int> rowsStartingWith(const char* prefix) const
    {
        const size_t length = std::strlen(prefix);
        std::vector<int> hits;
        uint32_t begin = 0;
        for (size_t r = 0; r < ends.size(); ++r) {
            if (ends[r] - begin >= length && std::memcmp(bytes.data() + begin, prefix, length) == 0)
                hits.push_back(static_cast<int>(r));
            begin = ends[r];
        }
        return hits;
    }
};

void filterFigures(ds::ClientDataSet& cds)
{
    // The names in storage order (the dataset is still in its first, unsorted load order).
    cds.setIndexFieldNames(QString());
    const int name = cds.fieldIndex(QStringLiteral("NOME_ALUNO"));
    PlainColumn names;
    for (int r = 0; r < cds.recordCount(); ++r) {
        names.bytes += cds.value(r, name).toString().toUtf8().toStdString();
        names.ends.push_back(static_cast<uint32_t>(names.bytes.size()));
    }
    cds.setIndexFieldNames(QStringLiteral("DATA_ATENDIMENTO"));
    cds.setFiltered(true);
    // Each run of the scan next to one of the filter, so both meet the same load of the machine;
    // the filter types a search anew, with another prefix's rows giving nothing to narrow from.
    size_t plainHits = 0;
    std::vector<double> plainTimes;
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        auto start = Clock::now();
        plainHits = names.rowsStartingWith("M").size();
        plainTimes.push_back(msSince(start));
        cds.setFilter(QStringLiteral("NOME_ALUNO like 'J%'"));
        start = Clock::now();
        cds.setFilter(QStringLiteral("NOME_ALUNO like 'M%'"));
        times.push_back(msSince(start));
    }
    const double plain = median(plainTimes);
    report("filter_prefix_plain_scan", plain, "ms");
    if (static_cast<size_t>(cds.recordCount()) != plainHits)
        std::printf("filter mismatch: %d rows against %zu\n", cds.recordCount(), plainHits);
    reportGoal("filter_prefix", median(times), "ms", plain, 1.5);

    // The next keystroke of the same search.
    times.clear();
    for (int i = 0; i < 15; ++i) {
        cds.setFilter(QStringLiteral("NOME_ALUNO like 'M%'"));
        const auto start = Clock::now();
        cds.setFilter(QStringLiteral("NOME_ALUNO like 'MA%'"));
        times.push_back(msSince(start));
    }
    reportGoal("filter_prefix_typed_on", median(times), "ms", plain, 1.5);
    cds.setFilter(QString());
    cds.setFiltered(false);
}

// Sorting the whole table by one field, against std::sort of the same keys in storage order.
template <typename Key, typename MakeKey>
void sortFigures(ds::ClientDataSet& cds, const char* field, const char* plainName, const char* name,
                 MakeKey makeKey)
{
    cds.setIndexFieldNames(QString());
    const int f = cds.fieldIndex(QString::fromLatin1(field));
    std::vector<std::pair<Key, int>> keys;
    for (int r = 0; r < cds.recordCount(); ++r)
        keys.emplace_back(makeKey(cds.value(r, f)), r);
    std::vector<std::pair<Key, int>> copy;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        copy = keys;
        const auto start = Clock::now();
        std::sort(copy.begin(), copy.end());
        times.push_back(msSince(start));
    }
    const double plain = median(times);
    report(plainName, plain, "ms");
    times.clear();
    for (int i = 0; i < 5; ++i) {
        cds.setIndexFieldNames(QStringLiteral("CODIGO"));
        const auto start = Clock::now();
        cds.setIndexFieldNames(QString::fromLatin1(field));
        times.push_back(msSince(start));
    }
    reportGoal(name, median(times), "ms", plain, 2);
}

void saveFigures(ds::ClientDataSet& cds, const QString& databasePath)
{
    cds.moveTo(cds.recordCount() / 2);
    const int key = cds.fieldByName(QStringLiteral("CODIGO")).asInteger();
    fb::Connection connection;
    connection.attach({QString(), databasePath, QStringLiteral("SYSDBA"), QString(), {}});
    // Each save next to a bare UPDATE of the row with the value it holds (so the dataset's copy
    // stays current), both meeting the same load of the machine.
    std::vector<double> bares;
    std::vector<double> saves;
    for (int n = 1; n <= 9; ++n) {
        auto start = Clock::now();
        {
            fb::Transaction tx = connection.startTransaction();
            fb::Statement st(tx, QStringLiteral("UPDATE ENCAMINHAMENTO SET OBS = ? WHERE CODIGO = ?"));
            st.bind(0, cds.fieldByName(QStringLiteral("OBS")).value());
            st.bind(1, key);
            if (st.execute() != 1)
                std::puts("bare update missed the row");
            tx.commit();
        }
        bares.push_back(msSince(start));
        start = Clock::now();
        cds.edit();
        cds.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("ALTERADO %1").arg(n));
        if (!cds.saveRecord().ok())
            std::puts("save failed");
        saves.push_back(msSince(start));
    }
    connection.detach();
    const double bare = median(bares);
    report("save_bare_update", bare, "ms");
    const double save = median(saves);
    reportGoal("save_one_row", save, "ms", bare, 1.3);
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = rowCountArgument(argc, argv);
    const bench::BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    {
        RequestsDatabase db(rows);
        RawFetch rawFetch(db.path());
        rawFetch.run(); // the engine's cache warmed for both

        Tdm module;
        module.setConfigPath(db.configPath());
        module.start();
        ds::ClientDataSet& cds = *module.cdsaluno;
        cds.setRowKeeper(nullptr); // each open below reads every row, as a first opening does
        // The first open of the run, for memory: what the process holds more afterwards.
        releaseFreeMemory();
        const size_t rssBefore = residentBytes();
        const size_t heapBefore = heapInUse();
        cds.open();
        const double rss = static_cast<double>(residentBytes() - rssBefore);
        const double heap = static_cast<double>(heapInUse() - heapBefore);
        std::vector<double> raws;
        std::vector<double> opens;
        for (int i = 0; i < kOpenings; ++i) {
            raws.push_back(rawFetch.run());
            cds.close();
            const auto start = Clock::now();
            cds.open();
            opens.push_back(msSince(start));
        }
        const double raw = median(raws);
        report("raw_fetch", raw, "ms");
        reportGoal("open_cdsaluno", median(opens), "ms", raw, 1.2);
        const double textPerRow = static_cast<double>(db.textBytes()) / rows;
        report("memory_text_per_row", textPerRow, "bytes");
        reportGoal("memory_rss_per_row", rss / rows, "bytes", textPerRow, 2);
        reportGoal("memory_heap_per_row", heap / rows, "bytes", textPerRow, 2);

        filterFigures(cds);
        sortFigures<qint64>(
            cds, "DATA_ATENDIMENTO", "sort_by_date_plain", "sort_by_date",
            [](const QVariant& v) { return v.isNull() ? qint64(0) : v.toDate().toJulianDay(); });
        sortFigures<std::string>(cds, "NOME_ALUNO", "sort_by_name_plain", "sort_by_name",
                                 [](const QVariant& v) {
                                     std::string key(1, v.isNull() ? '\0' : '\1');
                                     if (!v.isNull())
                                         ds::appendTextSortKey(v.toString().toUtf8(), key);
                                     return key;
                                 });
        cds.setIndexFieldNames(QStringLiteral("DATA_ATENDIMENTO"));
        saveFigures(cds, db.path());
    }
    fb::Connection::shutdownEngine();
    return 0;
}
