// Filter texts and the "like" matcher: any text is parsed against a row holding every field
// type (a refusal must be a DataError), matched, and "like" agrees with a plain reference.

#include "fuzz/FuzzInput.h"
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/TextCollation.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <string>
#include <vector>

namespace {

// Ten fields, one of each FieldType the filter can name. The parser and the row store share this
// list, which is built once per process.
const std::vector<ds::FieldDef>& fields()
{
    static const std::vector<ds::FieldDef> list = {
        {QStringLiteral("TEXTO"), ds::FieldType::String, 255, false, false, {}},
        {QStringLiteral("FIXO"), ds::FieldType::FixedString, 4, false, false, {}},
        {QStringLiteral("MEMO"), ds::FieldType::Memo, 0, false, false, {}},
        {QStringLiteral("NUM"), ds::FieldType::Integer, 0, false, false, {}},
        {QStringLiteral("REAL"), ds::FieldType::Float, 0, false, false, {}},
        {QStringLiteral("DATA"), ds::FieldType::Date, 0, false, false, {}},
        {QStringLiteral("HORA"), ds::FieldType::Time, 0, false, false, {}},
        {QStringLiteral("MOMENTO"), ds::FieldType::DateTime, 0, false, false, {}},
        {QStringLiteral("FLAG"), ds::FieldType::Boolean, 0, false, false, {}},
        {QStringLiteral("FOTO"), ds::FieldType::Blob, 0, false, false, {}},
    };
    return list;
}

// Bytes count as valid UTF-8 only when decoding and re-encoding gives them back unchanged. The
// reference works on decoded code points, so it is compared only on such bytes.
bool isValidUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The reference matcher folds each code point to upper case when case-insensitive.
char32_t folded(char32_t c, bool caseInsensitive)
{
    return caseInsensitive ? QChar::toUpper(c) : c;
}

// The textbook dynamic programme over code points: matched[j] tells whether the text read so
// far matches the first j pattern items.
bool referenceLike(const QByteArray& text, const QByteArray& pattern, bool caseInsensitive)
{
    // The % and _ markers lie above every Unicode code point, so they never equal a pattern
    // character.
    constexpr char32_t kAny = 0xFFFFFFFF;
    constexpr char32_t kOne = 0xFFFFFFFE;
    std::vector<char32_t> items;
    for (char32_t c : QString::fromUtf8(pattern).toUcs4())
        items.push_back(c == U'%' ? kAny : c == U'_' ? kOne : folded(c, caseInsensitive));
    std::vector<bool> matched(items.size() + 1, false);
    matched[0] = true;
    // Leading % items match the empty text, so they are marked matched before any character is
    // read.
    for (size_t j = 0; j < items.size() && items[j] == kAny; ++j)
        matched[j + 1] = true;
    for (char32_t raw : QString::fromUtf8(text).toUcs4()) {
        const char32_t c = folded(raw, caseInsensitive);
        std::vector<bool> next(items.size() + 1, false);
        for (size_t j = 0; j < items.size(); ++j) {
            // A % item matches when it keeps consuming this character (matched[j+1]), matches
            // nothing (next[j]), or starts here (matched[j]). Any other item advances only from
            // matched[j], on _ or an equal character. For pattern "a%" on text "ab": after 'a',
            // next is [F,T,T]; after 'b', next[2] stays T, so the result is true.
            if (items[j] == kAny)
                next[j + 1] = matched[j + 1] || next[j] || matched[j];
            else
                next[j + 1] = matched[j] && (items[j] == kOne || items[j] == c);
        }
        matched.swap(next);
    }
    return matched[items.size()];
}

// Row 0 has every cell null. Row 1 takes the input: the texts and the blob get its bytes, FIXO its
// first four bytes, NUM and REAL numbers from its length, FLAG whether it is empty, and the
// temporal fields fixed values.
ds::ColumnStore rowsOf(const QByteArray& text)
{
    ds::ColumnStore store;
    store.reset(fields());
    store.appendRow(); // every cell null
    const int row = store.appendRow();
    store.setBytes(row, 0, text);
    store.setBytes(row, 1, text.left(4));
    store.setBytes(row, 2, text);
    // For a 5-byte text, NUM is 3 and REAL is about 1.67.
    store.setInt32(row, 3, static_cast<int32_t>(text.size()) - 2);
    store.setValue(row, 4, text.size() / 3.0);
    store.setValue(row, 5, QDate(2026, 3, 15));
    store.setValue(row, 6, QTime(9, 30));
    store.setValue(row, 7, QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    store.setValue(row, 8, text.isEmpty());
    store.setBytes(row, 9, text);
    return store;
}

} // namespace

// The bytes before the first NUL are the filter or pattern, and the rest is the text it is tried
// on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [filter, text] = fuzz::splitAtNul(data, size);

    for (bool caseInsensitive : {false, true}) {
        const bool matched = ds::likeMatch(text, filter, caseInsensitive);
        if (isValidUtf8(text) && isValidUtf8(filter))
            fuzz::require(matched == referenceLike(text, filter, caseInsensitive));
    }
    ds::textEquals(text, filter, true);
    // sort keys order as the comparison they stand for
    std::string textKey;
    std::string filterKey;
    ds::appendTextSortKey(text, textKey);
    ds::appendTextSortKey(filter, filterKey);
    const int byText = ds::compareText(text, filter);
    if (isValidUtf8(text) && isValidUtf8(filter)) {
        // The sort keys must order two texts as compareText does. Only the signs are compared,
        // because either result may have any magnitude.
        const int byKeys = textKey.compare(filterKey);
        fuzz::require((byKeys > 0) - (byKeys < 0) == (byText > 0) - (byText < 0));
    }

    ds::FilterExpression expression;
    try {
        expression = ds::FilterExpression::parse(QString::fromUtf8(filter), fields());
    } catch (const ds::DataError&) {
        return 0; // refused with a message: what a screen shows
    }
    const ds::ColumnStore rows = rowsOf(text);
    for (bool caseInsensitive : {false, true}) {
        // A non-empty expression must never accept the all-null row. The filled row is only run,
        // to catch crashes.
        fuzz::require(!expression.matches(ds::StoredRow(rows, 0), caseInsensitive) || expression.isEmpty());
        expression.matches(ds::StoredRow(rows, 1), caseInsensitive);
    }
    return 0;
}
