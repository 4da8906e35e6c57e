/*
 * Parses filter text into terms joined by "and", then tests rows against them. Rows are checked
 * one StoredRow at a time (matches) or by narrowing a list of row numbers over a ColumnStore
 * (select, selectAll). Parsing finds each field case-insensitively, checks the operator against
 * the field type and converts the literal once. Matching then only compares integers, doubles or
 * UTF-8 bytes. Column-wise selection picks a fast path per term, or falls back to matchTerm row by
 * row. narrows tells a caller whether a new filter can only remove rows from the previous result.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/dataset/Conversions.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/TextCollation.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace ds {

namespace {

// Each reader skips blanks first and advances m_pos; fail reports that position counted from one.
class Lexer
{
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    // Letters, digits and underscores. An empty result means no word was there, which parse turns
    // into an error.
    QString word()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // Takes the whole run of '=', '<' and '>', so "=>" or "<>" come back as one symbol and parse
    // refuses them.
    QString symbol()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && QStringLiteral("=<>").contains(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // Takes the character when it comes next.
    bool take(QChar wanted)
    {
        skipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != wanted)
            return false;
        ++m_pos;
        return true;
    }
    bool peekLetter()
    {
        skipBlanks();
        return m_pos < m_text.size() && m_text[m_pos].isLetter();
    }
    // A quoted literal; a doubled quote stands for one quote.
    QString literal()
    {
        skipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != QLatin1Char('\''))
            fail(QStringLiteral("a quoted value was expected"));
        QString value;
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            if (m_text[m_pos] == QLatin1Char('\'')) {
                // Example: 'it''s' reads as it's.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    ++m_pos;
                    continue;
                }
                ++m_pos;
                return value;
            }
            value += m_text[m_pos];
        }
        // Reached only when the text ends inside the quotes.
        fail(QStringLiteral("a quoted value is not closed"));
    }
    [[noreturn]] void fail(const QString& what) const
    {
        throw DataError(
            QStringLiteral("Invalid filter \"%1\": %2 at position %3").arg(m_text, what).arg(m_pos + 1));
    }

private:
    // A reference: the text must outlive the Lexer, as it does within parse.
    const QString& m_text;
    qsizetype m_pos = 0;
};

// The first field whose name matches, ignoring case; -1 when none does.
int fieldIndex(const std::vector<FieldDef>& fields, const QString& name)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// op is an Op cast to int: 0 is Equal, 1 GreaterOrEqual, any other value LessOrEqual.
template <typename T> bool compare(T a, T b, int op)
{
    switch (op) {
    case 0:
        return a == b;
    case 1:
        return a >= b;
    default:
        return a <= b;
    }
}

} // namespace

FilterExpression FilterExpression::parse(const QString& text, const std::vector<FieldDef>& fields)
{
    FilterExpression expression;
    Lexer lex(text);
    // Empty or blank text gives no terms, which matches every row.
    if (lex.atEnd())
        return expression;
    const auto readLiteral = [&lex](Term& term) {
        const QString value = lex.literal();
        if (term.type == FieldType::Blob)
            lex.fail(QStringLiteral("binary fields cannot be compared"));
        const bool textField = term.type == FieldType::String || term.type == FieldType::FixedString ||
                               term.type == FieldType::Memo;
        if (term.op == Op::Like && !textField)
            lex.fail(QStringLiteral("\"like\" needs a text field"));
        if (textField) {
            term.text = value.toUtf8();
            const qsizetype wild = term.text.indexOf('%');
            // "AB%" has its only '%' last (index 2 of 3) and no '_', so it is a prefix search.
            // "A%B" and "A_%" are not, and go through likeMatch.
            term.prefixOnly =
                term.op == Op::Like && wild >= 0 && wild == term.text.size() - 1 && !term.text.contains('_');
        } else {
            try {
                // A conversion failure is rethrown by fail as a DataError that carries the filter
                // text and position.
                convertLiteral(term, value);
            } catch (const ConversionError& error) {
                lex.fail(error.message());
            }
        }
    };
    // "('1', '2')": the keys a row's whole number must be one of; "()" lets no row through.
    const auto readKeys = [&lex](Term& term) {
        if (term.type != FieldType::Integer)
            lex.fail(QStringLiteral("\"in\" needs a whole-number field"));
        if (!lex.take(QLatin1Char('(')))
            lex.fail(QStringLiteral("\"(\" was expected"));
        if (!lex.take(QLatin1Char(')'))) {
            do {
                const QString value = lex.literal();
                try {
                    term.keys.push_back(toInteger(value.trimmed()));
                } catch (const ConversionError& error) {
                    lex.fail(error.message());
                }
            } while (lex.take(QLatin1Char(',')));
            if (!lex.take(QLatin1Char(')')))
                lex.fail(QStringLiteral("\",\" or \")\" was expected"));
        }
        // Sorted and unique, so isKey can binary-search and narrows can use std::includes.
        // ('7','3','7') becomes {3, 7}.
        std::sort(term.keys.begin(), term.keys.end());
        term.keys.erase(std::unique(term.keys.begin(), term.keys.end()), term.keys.end());
    };
    const QString expected = QStringLiteral("\"like\", \"in\", \"=\", \">=\" or \"<=\" was expected");
    for (;;) {
        Term term;
        const QString name = lex.word();
        if (name.isEmpty())
            lex.fail(QStringLiteral("a field name was expected"));
        term.field = fieldIndex(fields, name);
        // An unknown field is reported without a position, unlike syntax errors.
        if (term.field < 0)
            throw DataError(QStringLiteral("Field '%1' not found").arg(name));
        term.type = fields[static_cast<size_t>(term.field)].type;
        // A letter after the field name starts a word operator; anything else is read as a symbol.
        if (lex.peekLetter()) {
            const QString op = lex.word();
            if (op.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0)
                term.op = Op::Like;
            else if (op.compare(QLatin1String("in"), Qt::CaseInsensitive) == 0)
                term.op = Op::In;
            else
                lex.fail(expected);
        } else {
            const QString op = lex.symbol();
            if (op == QLatin1String("="))
                term.op = Op::Equal;
            else if (op == QLatin1String(">="))
                term.op = Op::GreaterOrEqual;
            else if (op == QLatin1String("<="))
                term.op = Op::LessOrEqual;
            else
                lex.fail(expected);
        }
        if (term.op == Op::In)
            readKeys(term);
        else
            readLiteral(term);
        expression.m_terms.push_back(std::move(term));
        if (lex.atEnd())
            break;
        // A symbol or end of word here reads as an empty word, which is not "and".
        if (lex.word().compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            lex.fail(QStringLiteral("\"and\" was expected"));
    }
    return expression;
}

void FilterExpression::convertLiteral(Term& term, const QString& value)
{
    switch (term.type) {
    case FieldType::Date:
        // Each value is kept in the units its column stores: Julian day, milliseconds of day, or
        // milliseconds since epoch.
        term.whole = toDate(value).toJulianDay();
        break;
    case FieldType::Time:
        term.whole = toTime(value).msecsSinceStartOfDay();
        break;
    case FieldType::DateTime:
        term.whole = toDateTime(value).toMSecsSinceEpoch();
        break;
    case FieldType::Float:
        term.number = toFloat(value);
        break;
    default: // Integer, Boolean: stored as 32-bit integers
        term.whole = toInteger(value.trimmed());
        break;
    }
}

bool FilterExpression::matches(const StoredRow& row, bool caseInsensitive) const
{
    for (const Term& term : m_terms) {
        if (!matchTerm(term, row, caseInsensitive))
            return false;
    }
    return true;
}

void FilterExpression::select(const ColumnStore& store, std::vector<int>& rows, bool caseInsensitive) const
{
    for (const Term& term : m_terms) {
        if (rows.empty())
            return;
        selectTerm(term, store, rows, caseInsensitive);
    }
}

bool FilterExpression::narrows(const FilterExpression& previous) const
{
    // An empty previous expression matched every row, so anything narrows it.
    if (previous.m_terms.empty())
        return true;
    if (m_terms.size() != previous.m_terms.size())
        return false;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        const Term& now = m_terms[i];
        const Term& before = previous.m_terms[i];
        if (now.field != before.field || now.op != before.op)
            return false;
        if (now.op == Op::In) {
            // fewer keys: every row kept now was kept before
            if (!std::includes(before.keys.begin(), before.keys.end(), now.keys.begin(), now.keys.end()))
                return false;
        } else if (now.prefixOnly && before.prefixOnly) {
            // a whole character was added, so the prefix keeps its characters case-insensitively too
            if (!now.text.startsWith(QByteArrayView(before.text).chopped(1)))
                return false;
        } else if (now.text != before.text || now.number != before.number || now.whole != before.whole) {
            // Any other term must be unchanged, because a changed literal could let new rows in.
            return false;
        }
    }
    return true;
}

bool FilterExpression::isKey(const Term& term, qint64 value)
{
    // Relies on keys being sorted by parse.
    return std::binary_search(term.keys.begin(), term.keys.end(), value);
}

bool FilterExpression::refersTo(int field) const
{
    return std::any_of(m_terms.begin(), m_terms.end(), [field](const Term& t) { return t.field == field; });
}

namespace {

char upperAscii(char c)
{
    // Only a to z are folded; every other byte is returned unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool isAsciiText(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The test of a cell's bytes for a case-sensitive search of a prefix that is not empty. The
// first character is tested without a branch: which cells pass is as good as random.
auto startsWith(QByteArrayView prefix)
{
    return [prefix, first = prefix.front(),
            rest = static_cast<size_t>(prefix.size() - 1)](QByteArrayView value) {
        const char front = value.isEmpty() ? '\0' : value.front();
        // Bitwise & evaluates both tests without short-circuit. An empty cell gives '\0', so it
        // passes only when the prefix starts with 0.
        const bool candidate = (value.size() >= prefix.size()) & (front == first);
        if (rest == 0)
            return candidate;
        // memcmp stays in bounds because a candidate is at least as long as the prefix.
        return candidate && std::memcmp(value.data() + 1, prefix.data() + 1, rest) == 0;
    };
}

// The rows below rowCount whose bytes start with the prefix: those whose first byte is the
// prefix's found among every row's first byte, then the rest of the prefix tested on them alone.
std::vector<int> rowsStartingWith(const ColumnStore::Column& column, int rowCount, QByteArrayView prefix)
{
    const std::vector<uint8_t>& firsts = column.firstBytes(rowCount);
    const auto first = static_cast<uint8_t>(prefix.front());
    constexpr size_t kBatch = 1024;
    const auto count = static_cast<size_t>(rowCount);
    std::vector<int> rows;
    int found[kBatch];
    // Each index is written to found unconditionally, but kept advances only on a match, so found
    // never exceeds kBatch. First bytes a, b, a, c with prefix 'a' keep rows 0 and 2.
    for (size_t start = 0; start < count; start += kBatch) {
        const size_t end = std::min(start + kBatch, count);
        int kept = 0;
        for (size_t r = start; r < end; ++r) {
            found[kept] = static_cast<int>(r); // kept only when the byte matches
            kept += firsts[r] == first ? 1 : 0;
        }
        rows.insert(rows.end(), found, found + kept);
    }
    // A one-byte prefix that is not 0 is settled by the first byte alone. A 0 must also rule out
    // null and empty cells.
    if (prefix.size() > 1 || first == 0) // 0 is also the first byte of a null or empty cell
        column.keepBytes(rows, startsWith(prefix));
    return rows;
}

} // namespace

std::vector<int> FilterExpression::selectAll(const ColumnStore& store, int rowCount,
                                             bool caseInsensitive) const
{
    auto term = m_terms.begin();
    std::vector<int> rows;
    // text.size() > 1 means the prefix without '%' is not empty. Case-insensitive searches go
    // through selectTerm instead.
    if (term != m_terms.end() && term->prefixOnly && !caseInsensitive && term->text.size() > 1) {
        // the first term of a search box's filter: only the rows that pass are ever listed
        rows = rowsStartingWith(store.column(term->field), rowCount, prefixOf(*term));
        ++term;
    } else {
        rows.resize(static_cast<size_t>(rowCount));
        std::iota(rows.begin(), rows.end(), 0);
    }
    for (; term != m_terms.end() && !rows.empty(); ++term)
        selectTerm(*term, store, rows, caseInsensitive);
    return rows;
}

QByteArrayView FilterExpression::prefixOf(const Term& term)
{
    // A view into term.text, valid only while the term lives.
    return QByteArrayView(term.text).chopped(1); // the "%" left out
}

void FilterExpression::selectTerm(const Term& term, const ColumnStore& store, std::vector<int>& rows,
                                  bool caseInsensitive) const
{
    const ColumnStore::Column& column = store.column(term.field);
    size_t kept = 0;
    // Compacts rows in place. kept never passes the read position, so no unread row is
    // overwritten.
    auto keepIf = [&](auto&& test) {
        for (const int row : rows) {
            rows[kept] = row; // kept only when the test passes: no branch to mispredict
            kept += test(row) ? 1 : 0;
        }
        rows.resize(kept);
    };
    const QByteArrayView prefix = term.prefixOnly ? prefixOf(term) : QByteArrayView();
    if (term.prefixOnly && !caseInsensitive) {
        if (prefix.isEmpty()) {
            // "like '%'" keeps every cell that is not null.
            keepIf([&](int row) { return !column.isNull(row); });
            return;
        }
        column.keepBytes(rows, startsWith(prefix));
        return;
    }
    if (term.prefixOnly && isAsciiText(prefix)) {
        // Letters a to z fold here; a text with other characters in reach goes the general way.
        const QByteArray upper = prefix.toByteArray().toUpper();
        keepIf([&](int row) {
            const QByteArrayView value = column.bytes(row);
            // A cell with no data pointer, or shorter than the prefix, cannot match.
            if (!value.data() || value.size() < upper.size())
                return false;
            for (qsizetype k = 0; k < upper.size(); ++k) {
                const char c = value[k];
                if (static_cast<unsigned char>(c) >= 0x80)
                    return likeMatch(value, term.text, true);
                if (upperAscii(c) != upper[k])
                    return false;
            }
            return true;
        });
        return;
    }
    if (term.op == Op::In) {
        keepIf([&](int row) { return !column.isNull(row) && isKey(term, column.int32(row)); });
        return;
    }
    // These types are stored as 32-bit integers and compared as qint64 with whole. DateTime and
    // Float take the row-by-row path.
    const bool fixed = term.type == FieldType::Date || term.type == FieldType::Time ||
                       term.type == FieldType::Integer || term.type == FieldType::Boolean;
    if (fixed) {
        const int op = static_cast<int>(term.op);
        keepIf([&](int row) {
            return !column.isNull(row) && compare<qint64>(column.int32(row), term.whole, op);
        });
        return;
    }
    // Every remaining case, such as a text comparison or a case-insensitive like with non-ASCII
    // characters, is tested one StoredRow at a time.
    keepIf([&](int row) { return matchTerm(term, StoredRow(store, row), caseInsensitive); });
}

bool FilterExpression::matchTerm(const Term& term, const StoredRow& row, bool caseInsensitive) const
{
    // A null cell fails every term, whatever the operator.
    if (row.isNull(term.field))
        return false;
    if (term.op == Op::In)
        return isKey(term, row.int32(term.field));
    const int op = static_cast<int>(term.op);
    switch (term.type) {
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo: {
        const QByteArrayView value = row.bytes(term.field);
        if (term.prefixOnly && !caseInsensitive)
            return value.startsWith(prefixOf(term));
        if (term.op == Op::Like)
            return likeMatch(value, term.text, caseInsensitive);
        if (term.op == Op::Equal)
            return textEquals(value, term.text, caseInsensitive);
        // compareText's result is tested against 0 with the term's operator.
        return compare(compareText(value, term.text), 0, op);
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Integer:
    case FieldType::Boolean:
        return compare<qint64>(row.int32(term.field), term.whole, op);
    case FieldType::DateTime:
        return compare<qint64>(row.int64(term.field), term.whole, op);
    case FieldType::Float:
        return compare(row.real(term.field), term.number, op);
    case FieldType::Blob:
        // parse never builds a Blob term, so this case only ends the switch.
        break;
    }
    return false;
}

} // namespace ds
