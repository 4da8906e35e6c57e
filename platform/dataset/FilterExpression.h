#pragma once

#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ds {

// A parsed filter text: comparisons of a field with a quoted literal ("=", ">=", "<=",
// "like") or of a whole-number field with a list of them ("in ('1', '2')"), joined by "and". Parsing happens
// once; matching runs on packed rows.
class FilterExpression final
{
public:
    FilterExpression() = default; // matches every row
    // Throws DataError with a message that names what could not be read.
    static FilterExpression parse(const QString& text, const std::vector<FieldDef>& fields);

    bool isEmpty() const { return m_terms.empty(); }
    bool matches(const StoredRow& row, bool caseInsensitive) const;
    // Keeps, in their order, the rows of store (by number) that match. Prefix searches and
    // comparisons of numbers and dates read the column directly.
    void select(const ColumnStore& store, std::vector<int>& rows, bool caseInsensitive) const;
    // The rows of store below rowCount that match, in their order.
    std::vector<int> selectAll(const ColumnStore& store, int rowCount, bool caseInsensitive) const;
    // True when every row this expression matches also matches previous, with the same case
    // option: the same comparisons, where a prefix search may have grown ("AB%" after "A%").
    bool narrows(const FilterExpression& previous) const;
    bool refersTo(int field) const;

private:
    enum class Op { Equal, GreaterOrEqual, LessOrEqual, Like, In };
    struct Term
    {
        int field = -1;
        FieldType type = FieldType::String;
        Op op = Op::Equal;
        QByteArray text;         // literal as UTF-8 for text fields
        bool prefixOnly = false; // "like 'abc%'": the search boxes' pattern, matched without backtracking
        double number = 0;
        qint64 whole = 0;         // Julian day, milliseconds or integer
        std::vector<qint64> keys; // "in": sorted, each once
    };
    static bool isKey(const Term& term, qint64 value);
    static QByteArrayView prefixOf(const Term& term); // of a prefix search
    // A literal compared with a field that is not text, converted as a value of that field
    // would be; throws ConversionError.
    static void convertLiteral(Term& term, const QString& value);
    bool matchTerm(const Term& term, const StoredRow& row, bool caseInsensitive) const;
    void selectTerm(const Term& term, const ColumnStore& store, std::vector<int>& rows,
                    bool caseInsensitive) const;

    std::vector<Term> m_terms;
};

} // namespace ds
