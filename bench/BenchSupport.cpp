/*
 * Helpers shared by the benchmarks: the row-count argument, environment setup, memory probes from
 * glibc's allocator and /proc, the median and scaled budgets, printed result lines, a raw-fetch
 * baseline and a generated requests database. RawFetch attaches once, and each run reads the whole
 * table in a fresh transaction. RequestsDatabase creates a schema database and writes a config
 * file naming it. It then inserts rowCount rows from a fixed-seed generator through one prepared
 * statement in one transaction, so the data is the same for a given rowCount.
 */
#include "bench/BenchSupport.h"

#include "data/DemoDatabase.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace bench {

int rowCountArgument(int argc, char** argv)
{
    if (argc < 2)
        return 100000;
    // atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all print the usage line
    // and exit with status 2.
    const int rows = std::atoi(argv[1]);
    if (rows <= 0) {
        std::fprintf(stderr, "usage: %s [row count]\n", argv[0]);
        std::exit(2);
    }
    return rows;
}

BenchEnvironment::BenchEnvironment()
{
    // Only unset or empty variables are filled. The temporary lock folder is removed when this
    // object is destroyed.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", m_lockDir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

size_t heapInUse()
{
    // uordblks is the bytes in use from the main heap and hblkhd the bytes in mmap'd blocks, so
    // large allocations are counted too.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is resident pages, e.g. 2,500 pages × 4,096 = 10,240,000 bytes. An
    // unreadable or short file gives 0.
    return fields.size() > 1 ? fields[1].toULongLong() * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

size_t anonymousResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

void releaseFreeMemory()
{
    malloc_trim(0);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // The vector is taken by value, so sorting leaves the caller's copy alone. An even count
    // averages the two middles: {1,3,5,7} has mid 2, giving (3+5)/2 = 4.
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void forgetHeldRows(ds::ClientDataSet& dataSet)
{
    dataSet.setFieldDefs(dataSet.fieldDefs()); // new fields drop the rows read with the old
}

void report(const char* name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", name, value, unit);
    // Flushed after each line, so results appear at once even when stdout is a pipe.
    std::fflush(stdout);
}

double budgetForRows(double budgetAt100k, int rows)
{
    // Never below the 100,000-row budget: at 50,000 rows a 40 ms budget stays 40, and at 250,000
    // rows it becomes 100.
    return budgetAt100k * std::max(1.0, rows / 100000.0);
}

void reportGoal(const char* name, double value, const char* unit, double baseline, double goal)
{
    // A zero baseline prints an infinite or not-a-number ratio.
    std::printf("%s: %.2f %s (ratio %.2f, goal <= %.2f)\n", name, value, unit, value / baseline, goal);
    std::fflush(stdout);
}

RawFetch::RawFetch(const QString& path) : m_connection(std::make_unique<fb::Connection>())
{
    m_connection->attach({QString(), path, QStringLiteral("SYSDBA"), QString(), {}});
}

RawFetch::~RawFetch() = default;

double RawFetch::run()
{
    // The timing includes starting the transaction and preparing the statement, not just the
    // fetch.
    const auto start = Clock::now();
    fb::Transaction tx = m_connection->startTransaction();
    fb::Statement st(tx, QStringLiteral("select * from ENCAMINHAMENTO"));
    st.open();
    qint64 sink = 0;
    const auto& columns = st.columns();
    while (st.next()) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            if (st.isNull(c))
                continue;
            // NULLs are skipped. Text is counted by byte length, dates by Julian day, and every
            // other type is read through integer(), so each value is actually read.
            switch (columns[static_cast<size_t>(c)].type) {
            case fb::ColumnType::Text:
            case fb::ColumnType::FixedText:
                sink += st.textBytes(c).size();
                break;
            case fb::ColumnType::Date:
                sink += st.julianDay(c);
                break;
            default:
                sink += st.integer(c);
                break;
            }
        }
    }
    st.close();
    tx.commit();
    if (sink == 42) // keeps the loop from being optimised away
        std::puts("");
    return msSince(start);
}

namespace {

// A small fixed-seed generator: the same rows on every run.
class Lcg
{
public:
    // The comma operator first advances the state (wrapping modulo 2^32 as unsigned), then returns
    // bits 8 to 31 of it: a value from 0 to 16,777,215.
    unsigned next() { return m_state = m_state * 1103515245u + 12345u, (m_state >> 8) & 0xFFFFFF; }
    template <typename T> const T& pick(const std::vector<T>& items) { return items[next() % items.size()]; }

private:
    // Every Lcg starts from the same state, so the order of its calls alone fixes the values
    // produced.
    unsigned m_state = 20261211u;
};

// The accented names put multi-byte UTF-8 characters into the text, which textBytes counts.
const std::vector<QString> kFirst = {
    QStringLiteral("MARIA"),   QStringLiteral("JOAO"),      QStringLiteral("ANA"),
    QStringLiteral("PEDRO"),   QStringLiteral("LUCAS"),     QStringLiteral("JULIA"),
    QStringLiteral("GABRIEL"), QStringLiteral("BEATRIZ"),   QStringLiteral("MATEUS"),
    QStringLiteral("LARISSA"), QStringLiteral("CONCEIÇÃO"), QStringLiteral("JOSÉ")};
const std::vector<QString> kLast = {
    QStringLiteral("SILVA"),     QStringLiteral("SANTOS"),    QStringLiteral("OLIVEIRA"),
    QStringLiteral("SOUZA"),     QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"),
    QStringLiteral("ALVES"),     QStringLiteral("PEREIRA"),   QStringLiteral("LIMA"),
    QStringLiteral("GONÇALVES"), QStringLiteral("ARAÚJO"),    QStringLiteral("RIBEIRO")};

QString person(Lcg& rng)
{
    // A first name and two surnames, e.g. "ANA SILVA LIMA".
    return rng.pick(kFirst) + QLatin1Char(' ') + rng.pick(kLast) + QLatin1Char(' ') + rng.pick(kLast);
}

QString digits(Lcg& rng, int n)
{
    QString s;
    // Each digit is next() % 10, so n = 4 gives text such as "0371", leading zeros kept.
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + static_cast<char16_t>(rng.next() % 10));
    return s;
}

} // namespace

RequestsDatabase::RequestsDatabase(int rowCount) : m_path(m_dir.filePath(QStringLiteral("bench.fdb")))
{
    createSchemaDatabase(m_path, QStringLiteral("SYSDBA"), QString());
    {
        QFile config(configPath());
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("[CONFIG]\nDATABASE=%1\nUSER_NAME=SYSDBA\n").arg(m_path).toUtf8());
    }
    fb::Connection connection;
    connection.attach({QString(), m_path, QStringLiteral("SYSDBA"), QString(), {}});
    fb::Transaction tx = connection.startTransaction();
    const QStringList columns = {QStringLiteral("CODIGO"),        QStringLiteral("DATA_ATENDIMENTO"),
                                 QStringLiteral("NOME_ALUNO"),    QStringLiteral("DATA_NASC"),
                                 QStringLiteral("RESPONSAVEL_1"), QStringLiteral("RESPONSAVEL_2"),
                                 QStringLiteral("ENDERECO"),      QStringLiteral("CONTATO_1"),
                                 QStringLiteral("CONTATO_2"),     QStringLiteral("BAIRRO"),
                                 QStringLiteral("OBS"),           QStringLiteral("STATUS"),
                                 QStringLiteral("NOME_ESCOLAS"),  QStringLiteral("NOMES_TURNOS"),
                                 QStringLiteral("NOMES_SERIES"),  QStringLiteral("NIS_ALUNO"),
                                 QStringLiteral("RECEBE_S_N"),    QStringLiteral("CPF"),
                                 QStringLiteral("USUARIO")};
    // One marker per column, 19 in all; the values list below must match these columns in count
    // and order.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    fb::Statement insert(tx, QStringLiteral("INSERT INTO ENCAMINHAMENTO (%1) VALUES (%2)")
                                 .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    const std::vector<QString> statuses = {QStringLiteral("AGUARDANDO"), QStringLiteral("ENCAMINHADO"),
                                           QStringLiteral("SEM VAGA"), QStringLiteral("URGENTE")};
    const std::vector<QString> schools = {
        QStringLiteral("CMEI PEQUENO PRINCIPE"), QStringLiteral("E.M. RIO VERDE"),
        QStringLiteral("E.E. PROFESSORA LUIZA"), QStringLiteral("CMEI SOL NASCENTE")};
    const std::vector<QString> shifts = {QStringLiteral("MATUTINO"), QStringLiteral("VESPERTINO"),
                                         QStringLiteral("INTEGRAL")};
    const std::vector<QString> grades = {QStringLiteral("MATERNAL II"), QStringLiteral("1° PERIODO"),
                                         QStringLiteral("3° E. FUNDAMENTAL 1 - INICIAL")};
    // A fixed date, so the rows do not depend on the day of the run: service dates fall 0 to 699
    // days before it, birth dates 365 to 5,364 days before.
    const QDate today(2026, 12, 11);
    Lcg rng;
    // The loop counter becomes CODIGO, so the keys run from 1 to rowCount without gaps.
    for (int id = 1; id <= rowCount; ++id) {
        const QVariantList values = {
            id,
            today.addDays(-static_cast<int>(rng.next() % 700)),
            person(rng),
            today.addDays(-365 - static_cast<int>(rng.next() % 5000)),
            person(rng),
            person(rng),
            QStringLiteral("RUA %1 %2, QUADRA %3 LOTE %4")
                .arg(rng.pick(kLast), rng.pick(kFirst), digits(rng, 2), digits(rng, 2)),
            QStringLiteral("(64)9%1-%2").arg(digits(rng, 4), digits(rng, 4)),
            QStringLiteral("(64)9%1-%2").arg(digits(rng, 4), digits(rng, 4)),
            QString(QStringLiteral("SETOR ") + rng.pick(kLast)),
            QStringLiteral("MAE TRABALHA NO PERIODO DA MANHA, PREFERENCIA POR ESCOLA PERTO DE CASA. IRMAO JA "
                           "ESTUDA NA UNIDADE."),
            rng.pick(statuses),
            rng.pick(schools),
            rng.pick(shifts),
            rng.pick(grades),
            QStringLiteral("%1.%2.%3-%4").arg(digits(rng, 3), digits(rng, 3), digits(rng, 3), digits(rng, 2)),
            (rng.next() % 2) ? QStringLiteral("SIM") : QStringLiteral("NAO"),
            QStringLiteral("%1.%2.%3-%4").arg(digits(rng, 3), digits(rng, 3), digits(rng, 3), digits(rng, 2)),
            QStringLiteral("VIDA"),
        };
        for (qsizetype i = 0; i < values.size(); ++i) {
            insert.bind(static_cast<int>(i), values[i]);
            // Only string values are counted, not the integer id or the dates. "JOSÉ" counts 5
            // bytes.
            if (values[i].typeId() == QMetaType::QString)
                m_textBytes += values[i].toString().toUtf8().size();
        }
        // The same prepared statement is rebound for every row, and every row is committed at once
        // after the loop.
        insert.execute();
    }
    tx.commit();
}

} // namespace bench
