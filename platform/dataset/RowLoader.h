#pragma once

#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"

#include <memory>
#include <vector>

namespace fb {
class Statement;
}

namespace ds {

// Loads the rows of an open statement into a column store, each field read in the cheapest
// way its source allows. Past the first few thousand rows, the rows are copied into batches
// that a thread of its own stores while this one fetches the next: on a large table, storing
// them here would add a tenth to the fetch, and the fetch leaves the other cores idle.
class RowLoader final
{
public:
    // Throws "Field 'X' not found" for a field the statement does not give.
    RowLoader(const fb::Statement& statement, const std::vector<FieldDef>& fields, ColumnStore& store);
    ~RowLoader(); // drops what was not stored when loading stopped halfway
    RowLoader(const RowLoader&) = delete;
    RowLoader& operator=(const RowLoader&) = delete;

    void add(const fb::Statement& statement); // its current row
    // Every row added is in the store once this returns; rethrows what storing threw.
    void finish();

    enum class Reading : unsigned char { Bytes, Int32, JulianDay, Msecs, Blob, Value };
    struct Field
    {
        int column; // in the statement's result
        Reading reading;
    };

private:
    class Background;
    struct Batch;

    void store(const fb::Statement& statement);
    void copy(const fb::Statement& statement);
    void startBackground();

    ColumnStore& m_store;
    std::vector<Field> m_fields;
    bool m_anyValue = false; // a field read as a value cannot wait in a batch
    int m_rows = 0;
    std::unique_ptr<Batch> m_batch;
    std::unique_ptr<Background> m_background;
};

} // namespace ds
