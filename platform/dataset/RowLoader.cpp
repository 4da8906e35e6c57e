/*
 * Appends a statement's rows to a ColumnStore in the order of the given fields, choosing for each
 * field a Reading that decides how its cells are read. The first 4096 rows are stored directly on
 * the fetching thread. Past that, if no field needs the general Value reading, rows are copied
 * into tagged byte Batches of 256 rows that a Background thread stores while fetching goes on,
 * with at most four batches queued and emptied ones handed back for reuse. From startBackground
 * until finish the store belongs to the background thread; finish hands over the last partial
 * batch, joins the thread and rethrows any storing error.
 */
#include "platform/dataset/RowLoader.h"

#include "platform/dataset/DataError.h"
#include "platform/firebird/FbStatement.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace ds {

namespace {

constexpr int kRowsBeforeBackground = 4096; // a small table is stored at once, with no thread
constexpr int kRowsPerBatch = 256;
constexpr size_t kBatchesWaiting = 4; // past that the fetch waits for the storing thread

// A cell in a batch: its tag, then four bytes of value or of length and that many bytes.
enum class Tag : char { Null, Int32, Bytes };

// A direct reading is chosen only where the column type fits the field type; for example a Date
// field on a Timestamp column reads just the Julian day. Any other pairing falls back to Value,
// which goes through a QVariant and keeps loading on the fetching thread.
RowLoader::Reading readingOf(fb::ColumnType source, FieldType type)
{
    using fb::ColumnType;
    using Reading = RowLoader::Reading;
    switch (type) {
    case FieldType::String:
    case FieldType::FixedString:
        if (source == ColumnType::Text || source == ColumnType::FixedText)
            return Reading::Bytes;
        break;
    case FieldType::Integer:
        if (source == ColumnType::Integer || source == ColumnType::SmallInt || source == ColumnType::BigInt)
            return Reading::Int32;
        break;
    case FieldType::Date:
        if (source == ColumnType::Date || source == ColumnType::Timestamp)
            return Reading::JulianDay;
        break;
    case FieldType::Time:
        if (source == ColumnType::Time)
            return Reading::Msecs;
        break;
    case FieldType::Blob:
    case FieldType::Memo:
        if (source == ColumnType::Blob || source == ColumnType::TextBlob)
            return Reading::Blob;
        break;
    default:
        break;
    }
    return Reading::Value;
}

// JulianDay and Msecs use their own accessors; every other reading that reaches here reads the
// column as an integer.
int32_t int32Of(const fb::Statement& st, RowLoader::Field field)
{
    switch (field.reading) {
    case RowLoader::Reading::JulianDay:
        return static_cast<int32_t>(st.julianDay(field.column));
    case RowLoader::Reading::Msecs:
        return st.msecsSinceMidnight(field.column);
    default:
        return static_cast<int32_t>(st.integer(field.column));
    }
}

} // namespace

struct RowLoader::Batch
{
    std::vector<char> cells;
    int rows = 0;

    void put(Tag tag) { cells.push_back(static_cast<char>(tag)); }
    // A tag byte followed by the word's four raw bytes, copied with memcpy because the position
    // need not be aligned; an Int32 cell takes 5 bytes.
    void put(Tag tag, uint32_t word)
    {
        const size_t at = cells.size();
        cells.resize(at + 1 + sizeof word);
        cells[at] = static_cast<char>(tag);
        std::memcpy(cells.data() + at + 1, &word, sizeof word);
    }
    // The tag and length word, then the bytes: "abc" takes 1 + 4 + 3 = 8 bytes.
    void put(QByteArrayView bytes)
    {
        put(Tag::Bytes, static_cast<uint32_t>(bytes.size()));
        cells.insert(cells.end(), bytes.begin(), bytes.end());
    }

    // Reads the layout back in the order it was written: per row, one tagged cell for each of the
    // columns, which must be the count the batch was filled with.
    void storeInto(ColumnStore& store, int columns) const
    {
        const char* p = cells.data();
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < columns; ++c) {
                const auto tag = static_cast<Tag>(*p++);
                if (tag == Tag::Null) {
                    store.appendNull(c);
                    continue;
                }
                uint32_t word;
                std::memcpy(&word, p, sizeof word);
                p += sizeof word;
                if (tag == Tag::Int32) {
                    store.appendInt32(c, static_cast<int32_t>(word));
                } else {
                    // Here word is the length of the bytes that follow.
                    store.appendBytes(c, QByteArrayView(p, word));
                    p += word;
                }
            }
            store.endRow();
        }
    }
};

// The thread that stores the batches, in the order they come, and hands the emptied ones back.
class RowLoader::Background final
{
public:
    Background(ColumnStore& store, int columns)
        : m_store(store), m_columns(columns), m_thread([this] { run(); })
    {
    }
    ~Background() { stop(); }

    // Takes a filled batch and gives an empty one back; rethrows what storing threw.
    std::unique_ptr<Batch> exchange(std::unique_ptr<Batch> full)
    {
        std::unique_lock lock(m_lock);
        // Holds the fetching thread while four batches are queued; an error also ends the wait, so
        // the fetcher sees it instead of waiting for ever.
        m_changed.wait(lock, [this] { return m_waiting.size() < kBatchesWaiting || m_error; });
        // Throws before queueing, so the full batch is dropped.
        rethrow();
        m_waiting.push_back(std::move(full));
        m_changed.notify_all();
        // Until the storing thread has emptied a batch, a new one is allocated; after that,
        // batches are recycled.
        if (m_emptied.empty())
            return std::make_unique<Batch>();
        std::unique_ptr<Batch> empty = std::move(m_emptied.back());
        m_emptied.pop_back();
        return empty;
    }

    // Waits until every batch is stored, and ends the thread.
    void finish()
    {
        {
            std::unique_lock lock(m_lock);
            // Waits until the queue is drained or storing has failed.
            m_changed.wait(lock, [this] { return m_waiting.empty() || m_error; });
        }
        // The thread is joined before any error is rethrown; stop is only reached here once the
        // queue is empty or failed, so a normal load drops nothing.
        stop();
        rethrow();
    }

private:
    void run()
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
            if (m_stopping || m_error)
                return; // what still waits is dropped: loading failed
            Batch& batch = *m_waiting.front();
            // The lock is released while storing so that the fetcher can queue the next batch; the
            // batch stays at the front of the deque, and pushing at the back of a deque does not
            // move it.
            lock.unlock();
            std::exception_ptr error;
            try {
                batch.storeInto(m_store, m_columns);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            std::unique_ptr<Batch> done = std::move(m_waiting.front());
            m_waiting.pop_front();
            // clear keeps the capacity, so a reused batch seldom reallocates.
            done->cells.clear();
            done->rows = 0;
            m_emptied.push_back(std::move(done));
            // A stored error ends the loop at its next wake and makes exchange and finish rethrow.
            if (error)
                m_error = error;
            m_changed.notify_all();
        }
    }

    void stop()
    {
        {
            const std::lock_guard lock(m_lock);
            m_stopping = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

    void rethrow() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

    ColumnStore& m_store;
    const int m_columns;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Batch>> m_waiting;
    std::vector<std::unique_ptr<Batch>> m_emptied;
    std::exception_ptr m_error;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the members it uses are there
};

// Each field is matched to a result column by name; a missing one throws before any row is loaded.
RowLoader::RowLoader(const fb::Statement& statement, const std::vector<FieldDef>& fields, ColumnStore& store)
    : m_store(store)
{
    for (const FieldDef& field : fields) {
        const int column = statement.columnIndex(field.name);
        if (column < 0)
            throw DataError(QStringLiteral("Field '%1' not found").arg(field.name));
        const Reading reading = readingOf(statement.columns()[static_cast<size_t>(column)].type, field.type);
        // A single field with the Value reading keeps the whole load on the fetching thread, since
        // copy cannot batch a value.
        m_anyValue = m_anyValue || reading == Reading::Value;
        m_fields.push_back({column, reading});
    }
}

RowLoader::~RowLoader() = default;

void RowLoader::add(const fb::Statement& statement)
{
    // Once the thread runs, every later row goes into batches.
    if (m_background) {
        copy(statement);
        return;
    }
    store(statement);
    // Row 4096 is still stored directly and rows from 4097 on are batched; a 4000-row result never
    // starts a thread.
    if (++m_rows == kRowsBeforeBackground && !m_anyValue)
        startBackground();
}

void RowLoader::finish()
{
    // Without a thread, every row is already in the store.
    if (!m_background)
        return;
    // The last partial batch is handed over; the empty batch returned in exchange is simply kept.
    if (m_batch->rows > 0)
        m_batch = m_background->exchange(std::move(m_batch));
    m_background->finish();
    m_background.reset();
}

void RowLoader::store(const fb::Statement& st)
{
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        const Field field = m_fields[static_cast<size_t>(i)];
        // Each field appends exactly one cell, a null or a value, to its column before endRow, so
        // all columns stay the same length.
        if (st.isNull(field.column)) {
            m_store.appendNull(i);
            continue;
        }
        switch (field.reading) {
        case Reading::Bytes:
            m_store.appendBytes(i, st.textBytes(field.column));
            break;
        case Reading::Blob:
            m_store.appendBytes(i, st.blob(field.column));
            break;
        case Reading::Value:
            m_store.appendValue(i, st.value(field.column));
            break;
        default:
            m_store.appendInt32(i, int32Of(st, field));
            break;
        }
    }
    m_store.endRow();
}

void RowLoader::copy(const fb::Statement& st)
{
    Batch& batch = *m_batch;
    for (const Field field : m_fields) {
        if (st.isNull(field.column)) {
            batch.put(Tag::Null);
            continue;
        }
        switch (field.reading) {
        case Reading::Bytes:
            batch.put(st.textBytes(field.column));
            break;
        case Reading::Blob:
            batch.put(QByteArrayView(st.blob(field.column)));
            break;
        default: // a value never comes here
            batch.put(Tag::Int32, static_cast<uint32_t>(int32Of(st, field)));
            break;
        }
    }
    // The 256th row of a batch hands it to the storing thread and takes an empty one back.
    if (++batch.rows == kRowsPerBatch)
        m_batch = m_background->exchange(std::move(m_batch));
}

void RowLoader::startBackground()
{
    // the store is the other thread's from here until finish()
    m_batch = std::make_unique<Batch>();
    // The batch already exists when the thread starts, so the next add can copy into it at once.
    m_background = std::make_unique<Background>(m_store, static_cast<int>(m_fields.size()));
}

} // namespace ds
