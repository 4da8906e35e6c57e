/*
 * Covers the filter language of FilterExpression and the helpers that write filter text. Each
 * filter is parsed against kFields, which gives the field names and types. parse either returns an
 * expression or throws DataError. A parsed expression is then matched against one stored row with
 * matches, or run over a whole ColumnStore with selectAll and select. likeMatch is tested on its
 * own for the '%' and '_' wildcards. The text produced by columnsEqualFilter and keysInFilter is
 * checked, and keysInFilter's empty list is also parsed and run. Both stores live in
 * function-local statics, built on first use and shared by all cases.
 */
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/FilterText.h"
#include "platform/dataset/TextCollation.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

using namespace ds;

namespace {

// The order of this list fixes the column indexes used by setValue and appendValue below; e.g. OBS
// is column 5 and MEDIA is column 6.
const std::vector<FieldDef> kFields = {
    {QStringLiteral("NOME_ALUNO"), FieldType::String, 255, false, false, {}},
    {QStringLiteral("ESCOLA"), FieldType::String, 100, false, false, {}},
    {QStringLiteral("SERIE"), FieldType::String, 100, false, false, {}},
    {QStringLiteral("DATA_ATENDIMENTO"), FieldType::Date, 0, false, false, {}},
    {QStringLiteral("QTD_VAGAS"), FieldType::Integer, 0, false, false, {}},
    {QStringLiteral("OBS"), FieldType::String, 255, false, false, {}},
    {QStringLiteral("MEDIA"), FieldType::Float, 0, false, false, {}},
};

// The row every case is matched against.
StoredRow sample()
{
    // The store is built once in a static, so every call refers to the same store and its single
    // row 0.
    static const ColumnStore store = [] {
        ColumnStore rows;
        rows.reset(kFields);
        const int r = rows.appendRow();
        // An apostrophe and an accented capital let the cases test quote doubling and case folding
        // of accents.
        rows.setValue(r, 0, QStringLiteral("ANA D'ÁVILA"));
        rows.setValue(r, 1, QStringLiteral("E.M. X"));
        rows.setValue(r, 2, QStringLiteral("EJA"));
        rows.setValue(r, 3, QDate(2026, 3, 15));
        // OBS (column 5) is never set, so it stays null. The "null never matches" cases rely on
        // this.
        rows.setValue(r, 4, 4);
        rows.setValue(r, 6, 7.5);
        return rows;
    }();
    return StoredRow(store, 0);
}

// One filter, the case flag to match with, and whether the sample row must match.
struct MatchCase
{
    const char* name;
    const char* filter;
    bool caseInsensitive;
    bool expected;
};

class FilterMatch : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(FilterMatch, Row)
{
    // The case flag is passed at match time, not to parse, so the same parsed text can be matched
    // either way.
    const MatchCase& c = GetParam();
    const FilterExpression e = FilterExpression::parse(QString::fromUtf8(c.filter), kFields);
    EXPECT_EQ(e.matches(sample(), c.caseInsensitive), c.expected) << c.filter;
}

// Dates and numbers are compared by value, not as text. '02/04/2026' sorts before '15/03/2026' as
// text, yet the row matches <= because 2 April comes after 15 March. Likewise 4 >= 10 is false,
// although '4' sorts after '10' as text. Null cells match neither like '%' nor = ''. An empty or
// blank filter matches the row.
INSTANTIATE_TEST_SUITE_P(
    Language, FilterMatch,
    ::testing::Values(
        MatchCase{"prefix", "nome_aluno like 'ANA%'", false, true},
        MatchCase{"field names in any case", "NoMe_AlUnO like 'ANA%'", false, true},
        MatchCase{"case sensitive by default", "nome_aluno like 'ana%'", false, false},
        MatchCase{"case insensitive option", "nome_aluno like 'ana%'", true, true},
        MatchCase{"case insensitive with accents", "nome_aluno like 'ana d''ávila'", true, true},
        MatchCase{"doubled quote in literal", "nome_aluno like 'ANA D''%'", false, true},
        MatchCase{"leading percent finds inside", "nome_aluno like '%VILA%'", false, true},
        MatchCase{"percent alone", "nome_aluno like '%'", false, true},
        MatchCase{"underscore is one character", "nome_aluno like 'AN_ D%'", false, true},
        MatchCase{"underscore needs a character", "escola like 'E.M. X_'", false, false},
        MatchCase{"like without percent is whole text", "escola like 'E.M.'", false, false},
        MatchCase{"equal exact", "escola = 'E.M. X'", false, true},
        MatchCase{"equal is not prefix", "escola = 'E.M.'", false, false},
        MatchCase{"and straight after a closing quote", "escola = 'E.M. X'and serie ='EJA'", false, true},
        MatchCase{"and with one side false", "escola = 'E.M. X' and serie = 'MATERNAL I'", false, false},
        MatchCase{"AND in capitals", "escola = 'E.M. X' AND serie = 'EJA'", false, true},
        MatchCase{"date greater or equal", "DATA_ATENDIMENTO >= '01/03/2026'", false, true},
        MatchCase{"date compared as date not text", "DATA_ATENDIMENTO <= '02/04/2026'", false, true},
        MatchCase{"date range excludes",
                  "DATA_ATENDIMENTO >= '16/03/2026' and DATA_ATENDIMENTO <= '31/03/2026'", false, false},
        MatchCase{"date without leading zeros", "DATA_ATENDIMENTO = '15/3/2026'", false, true},
        MatchCase{"integer compared as number", "QTD_VAGAS >= '10'", false, false},
        MatchCase{"integer equal", "qtd_vagas = '4'", false, true},
        MatchCase{"null never matches like percent", "obs like '%'", false, false},
        MatchCase{"null never matches equal empty", "obs = ''", false, false},
        MatchCase{"text greater or equal", "nome_aluno >= 'AN'", false, true},
        MatchCase{"text less or equal ignores accents first", "nome_aluno <= 'ANA DAVILB'", false, true},
        MatchCase{"empty pattern matches only the empty text", "escola like ''", false, false},
        MatchCase{"empty pattern case insensitive", "escola like ''", true, false},
        MatchCase{"every text is at least the empty one", "nome_aluno >= ''", false, true},
        MatchCase{"no text is at most the empty one", "nome_aluno <= ''", false, false},
        MatchCase{"equal to the empty text", "serie = ''", false, false},
        MatchCase{"integer literal with blanks", "qtd_vagas = ' 4 '", false, true},
        MatchCase{"integer literal with a sign", "qtd_vagas >= '-4'", false, true},
        MatchCase{"float with a decimal comma", "media >= '7,5'", false, true},
        MatchCase{"float with a decimal point", "media <= '7.49'", false, false},
        MatchCase{"key in the list", "qtd_vagas in ('3', '4', '9')", false, true},
        MatchCase{"key not in the list", "qtd_vagas in ('3','5')", false, false},
        MatchCase{"no keys let nothing through", "qtd_vagas in ()", false, false},
        MatchCase{"keys with blanks and IN in capitals", "QTD_VAGAS IN ( ' 4 ' )", false, true},
        MatchCase{"keys repeated", "qtd_vagas in ('4', '4')", false, true},
        MatchCase{"keys then and", "qtd_vagas in ('4') and escola = 'E.M. X'", false, true},
        MatchCase{"and then keys", "escola = 'E.M. X' and qtd_vagas in ('5')", false, false},
        MatchCase{"empty text matches all", "", false, true},
        MatchCase{"blanks only match all", "   ", false, true}),
    [](const ::testing::TestParamInfo<MatchCase>& info) {
        // Every character that is not a letter or digit becomes '_', so "and straight after a
        // closing quote" becomes a legal gtest name.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// messagePart only has to appear somewhere inside the error message.
struct ErrorCase
{
    const char* filter;
    const char* messagePart;
};

class FilterErrors : public ::testing::TestWithParam<ErrorCase>
{
};

// Every error must surface from parse itself as a DataError. This includes the conversion messages
// for bad dates and numbers, which must appear inside that error's message.
TEST_P(FilterErrors, AreReportedNotMatchedEverything)
{
    try {
        FilterExpression::parse(QString::fromUtf8(GetParam().filter), kFields);
        FAIL() << "accepted: " << GetParam().filter;
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().messagePart))) << e.what();
    }
}

// The operators accepted are like, =, >=, <= and in, joined only by "and"; "<>" and "or" are
// refused. '1e30', '1.5' and 'inf' are refused for an integer field, '-2147483649' is one below
// the int32 range, like needs a text field, and in needs an integer field.
INSTANTIATE_TEST_SUITE_P(
    Language, FilterErrors,
    ::testing::Values(
        ErrorCase{"nome like 'A%'", "Field 'nome' not found"}, ErrorCase{"nome_aluno like 'A%", "not closed"},
        ErrorCase{"nome_aluno 'A%'", "was expected"}, ErrorCase{"nome_aluno <> 'A'", "was expected"},
        ErrorCase{"nome_aluno = A", "quoted value"},
        ErrorCase{"nome_aluno = 'A' or escola = 'B'", "\"and\" was expected"},
        ErrorCase{"nome_aluno = 'A' and", "field name"},
        ErrorCase{"data_atendimento >= '31/02/2026'", "não é uma data válida"},
        ErrorCase{"qtd_vagas = 'muitas'", "'muitas' não é um número inteiro válido"},
        ErrorCase{"qtd_vagas >= '1e30'", "'1e30' não é um número inteiro válido"},
        ErrorCase{"qtd_vagas >= '1.5'", "'1.5' não é um número inteiro válido"},
        ErrorCase{"qtd_vagas >= 'inf'", "'inf' não é um número inteiro válido"},
        ErrorCase{"qtd_vagas <= '-2147483649'", "não é um número inteiro válido"},
        ErrorCase{"qtd_vagas = ''", "'' não é um número inteiro válido"},
        ErrorCase{"media >= 'inf'", "'inf' não é um número válido"},
        ErrorCase{"media >= 'nan'", "'nan' não é um número válido"},
        ErrorCase{"media >= '1e999'", "não é um número válido"},
        ErrorCase{"qtd_vagas like '1%'", "needs a text field"}, ErrorCase{"= 'A'", "field name"},
        ErrorCase{"escola in ('1')", "\"in\" needs a whole-number field"},
        ErrorCase{"media in ('1')", "\"in\" needs a whole-number field"},
        ErrorCase{"qtd_vagas in '4'", "\"(\" was expected"},
        ErrorCase{"qtd_vagas in ('4'", "\",\" or \")\" was expected"},
        ErrorCase{"qtd_vagas in ('4' '5')", "\",\" or \")\" was expected"},
        ErrorCase{"qtd_vagas in ('4',)", "quoted value"}, ErrorCase{"qtd_vagas in (4)", "quoted value"},
        ErrorCase{"qtd_vagas in ('quatro')", "'quatro' não é um número inteiro válido"},
        ErrorCase{"qtd_vagas into ('4')", "was expected"}));

// One likeMatch call on raw bytes and its expected result.
struct LikeCase
{
    const char* name;
    std::string text;
    std::string pattern;
    bool caseInsensitive;
    bool expected;
};

// gtest prints parameters in listings and on failure. PrintTo shows only the name, since some
// texts are 5000 bytes long.
void PrintTo(const LikeCase& c, std::ostream* out)
{
    *out << c.name;
}

class LikePattern : public ::testing::TestWithParam<LikeCase>
{
};

TEST_P(LikePattern, Matches)
{
    const LikeCase& c = GetParam();
    // std::string holds the UTF-8 bytes of the source literals, so '_' must take a whole accented
    // letter, as the ÁGUA cases check.
    EXPECT_EQ(likeMatch(QByteArrayView(c.text), QByteArrayView(c.pattern), c.caseInsensitive), c.expected)
        << c.pattern;
}

// A long text that only nearly matches: every "%" of the pattern could start anywhere.
const std::string kManyA(5000, 'A');

// A retry after a false start is checked with "ABABC" against "%ABC", whose match only begins at
// the second A. Segments must appear in order, case folding matches 'á' to 'Á' but never 'á' to
// 'A', and an empty pattern matches only the empty text. The kManyA near-misses leave each '%'
// many possible places, so these cases take long with a matcher whose time grows with every
// placement it tries.
INSTANTIATE_TEST_SUITE_P(
    Wildcards, LikePattern,
    ::testing::Values(LikeCase{"empty_pattern_empty_text", "", "", false, true},
                      LikeCase{"empty_pattern_other_text", "A", "", false, false},
                      LikeCase{"empty_pattern_ignoring_case", "a", "", true, false},
                      LikeCase{"percent_matches_empty", "", "%", false, true},
                      LikeCase{"underscore_needs_a_character", "", "_", false, false},
                      LikeCase{"percent_then_underscore", "X", "%_", false, true},
                      LikeCase{"inner_percent", "ABC", "A%C", false, true},
                      LikeCase{"inner_percent_needs_the_end", "ABCD", "A%C", false, false},
                      LikeCase{"doubled_percent", "AB", "A%%B", false, true},
                      LikeCase{"retry_after_a_false_start", "ABABC", "%ABC", false, true},
                      LikeCase{"retry_with_underscore", "XAAAY", "%A_Y", false, true},
                      LikeCase{"last_segment_at_the_end", "ABXAB", "%AB", false, true},
                      LikeCase{"several_segments", "MISSISSIPPI", "M%ISS%PPI", false, true},
                      LikeCase{"segments_out_of_order", "MISSISSIPPI", "%PP%SS%", false, false},
                      LikeCase{"underscore_is_one_accented_letter", "ÁGUA", "_GUA", false, true},
                      LikeCase{"two_underscores_are_two_letters", "ÁGUA", "__GUA", false, false},
                      LikeCase{"percent_before_an_accented_letter", "SÃO JOÃO", "%JOÃO", false, true},
                      LikeCase{"case_folded_with_accents", "água", "ÁGUA", true, true},
                      LikeCase{"case_folding_keeps_accents", "água", "AGUA", true, false},
                      LikeCase{"case_sensitive_by_default", "água", "ÁGUA", false, false},
                      LikeCase{"prefix", "ABC", "AB%", false, true},
                      LikeCase{"prefix_whole_text", "AB", "AB%", false, true},
                      LikeCase{"prefix_ignoring_case", "abc", "AB%", true, true},
                      LikeCase{"many_percents_no_match", kManyA, "%A%A%A%A%A%Z", false, false},
                      LikeCase{"many_percents_no_match_ignoring_case", kManyA, "%a%a%a%a%a%a%z", true, false},
                      LikeCase{"many_percents_match", kManyA, "%A%A%A%A%A%", false, true},
                      LikeCase{"many_underscores_no_match", kManyA, "%_A_A_A_A_Z%", false, false}),
    [](const ::testing::TestParamInfo<LikeCase>& info) { return std::string(info.param.name); });

} // namespace

TEST(ColumnsEqualFilter, JoinsEachColumnAndQuotesItsValue)
{
    // The first pair is written as "name = 'value'".
    EXPECT_EQ(columnsEqualFilter({{QStringLiteral("escola"), QStringLiteral("E.M. X")}}),
              QStringLiteral("escola = 'E.M. X'"));
    // After the first pair, each "and" follows the closing quote with no space, as in "'and serie
    // =''". An apostrophe in a value is doubled, and a null QString gives ''. The parser accepts
    // "and" straight after a quote.
    EXPECT_EQ(columnsEqualFilter({{QStringLiteral("escola"), QStringLiteral("D'ÁVILA")},
                                  {QStringLiteral("serie"), QString()},
                                  {QStringLiteral("turno"), QStringLiteral("NOTURNO")}}),
              QStringLiteral("escola = 'D''ÁVILA'and serie =''and turno ='NOTURNO'"));
    // No pairs at all give an empty filter, which matches every row.
    EXPECT_EQ(columnsEqualFilter({}), QString());
}

TEST(KeysInFilter, QuotesEachKeyAndLetsNothingThroughWithoutOne)
{
    // Each key is written in quotes, negatives included, with ", " between them.
    EXPECT_EQ(keysInFilter(QStringLiteral("CODIGO"), {7, -3}), QStringLiteral("CODIGO in ('7', '-3')"));
    EXPECT_EQ(keysInFilter(QStringLiteral("CODIGO"), {}), QStringLiteral("CODIGO in ()"));
    // An empty key list gives "in ()". Unlike an empty filter, it parses to a non-empty expression
    // that lets no row through.
    const FilterExpression none =
        FilterExpression::parse(keysInFilter(QStringLiteral("QTD_VAGAS"), {}), kFields);
    EXPECT_FALSE(none.isEmpty());
    EXPECT_FALSE(none.matches(sample(), false));
}

namespace {

// Every name a search goes through, in turn, over a column of more rows than one batch or
// chunk of the store's references; a null stands for no name.
const std::string kLongName = "MARIA " + std::string(150, 'X'); // its length takes two bytes
// Ten names: case and accent variants of one name, a null, an empty text, a bare prefix "M", a
// leading blank, trailing blanks, a 156-byte name and a non-matching accented one.
const std::vector<const char*> kNames = {"MARIA", "MÁRCIA", "maria", nullptr,           "",
                                         "M",     " MARIA", "MA   ", kLongName.c_str(), "JOÃO"};
// 1703 rounds × 10 names gives 17030 rows. Row r holds kNames[r % 10] and belongs to round r / 10.
constexpr int kRounds = 1703;

const ColumnStore& manyNames()
{
    static const ColumnStore store = [] {
        ColumnStore rows;
        rows.reset(kFields);
        for (int round = 0; round < kRounds; ++round) {
            for (const char* name : kNames) {
                // A null pointer appends a null QVariant, while "" appends an empty text that is
                // not null.
                rows.appendValue(0, name ? QVariant(QString::fromUtf8(name)) : QVariant());
                // Every column gets one append per row before endRow closes the row.
                for (int c = 1; c < 4; ++c)
                    rows.appendNull(c);
                // Odd rounds hold 1 and even rounds hold 0, so "qtd_vagas = '1'" keeps only the
                // odd rounds.
                rows.appendInt32(4, round % 2); // QTD_VAGAS: 1 in every other round
                rows.appendNull(5);
                rows.appendNull(6);
                rows.endRow();
            }
        }
        return rows;
    }();
    return store;
}

// found lists positions in kNames that the filter must find, and oddRoundsOnly further keeps only
// rows whose round is odd.
struct ScanCase
{
    const char* name;
    const char* filter;
    bool caseInsensitive;
    std::vector<int> found; // places in kNames
    bool oddRoundsOnly;
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColumnScan : public ::testing::TestWithParam<ScanCase>
{
protected:
    // The rows of the store among from that the case finds.
    static std::vector<int> expected(const ScanCase& c, const std::vector<int>& from)
    {
        // This works the answer out from each row's index alone, without reading the store. For
        // example, row 17 holds kNames[7] in round 1, which is odd.
        std::vector<int> rows;
        const int names = static_cast<int>(kNames.size());
        for (const int row : from) {
            const bool named = std::find(c.found.begin(), c.found.end(), row % names) != c.found.end();
            if (named && (!c.oddRoundsOnly || (row / names) % 2 == 1))
                rows.push_back(row);
        }
        return rows;
    }
};

TEST_P(ColumnScan, FindsTheSameRowsOverEveryRowAndOverSome)
{
    const ScanCase& c = GetParam();
    const ColumnStore& store = manyNames();
    const FilterExpression e = FilterExpression::parse(QString::fromUtf8(c.filter), kFields);
    std::vector<int> every(static_cast<size_t>(store.rowCount()));
    std::iota(every.begin(), every.end(), 0);

    EXPECT_EQ(e.selectAll(store, store.rowCount(), c.caseInsensitive), expected(c, every)) << c.filter;
    std::vector<int> rows = every;
    e.select(store, rows, c.caseInsensitive);
    EXPECT_EQ(rows, expected(c, every)) << c.filter;
    std::vector<int> some;
    // Rows 1, 8, 15 and so on give a list that skips most rows.
    for (int row = 1; row < store.rowCount(); row += 7)
        some.push_back(row);
    // The answer is computed before select, because select rewrites some in place.
    const std::vector<int> inSome = expected(c, some);
    e.select(store, some, c.caseInsensitive);
    EXPECT_EQ(some, inSome) << c.filter;
}

// With 'M%', "maria" and " MARIA" fail because case and the leading blank count, and 'MARIAS%'
// matches nothing. Ignoring case, 'ma%' adds "maria" but not "MÁRCIA", since accents are kept. '%'
// finds the empty text but not the null. Adding a test on qtd_vagas, on either side of "and",
// keeps only odd rounds.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, ColumnScan,
    ::testing::Values(
        ScanCase{"first_letter", "nome_aluno like 'M%'", false, {0, 1, 5, 7, 8}, false},
        ScanCase{"two_letters", "nome_aluno like 'MA%'", false, {0, 7, 8}, false},
        ScanCase{"accented_letter", "nome_aluno like 'MÁ%'", false, {1}, false},
        ScanCase{"trailing_blanks_kept", "nome_aluno like 'MA   %'", false, {7}, false},
        ScanCase{"leading_blank_kept", "nome_aluno like ' M%'", false, {6}, false},
        ScanCase{"into_a_long_name", "nome_aluno like 'MARIA XX%'", false, {8}, false},
        ScanCase{"longer_than_every_name", "nome_aluno like 'MARIAS%'", false, {}, false},
        ScanCase{"whole_name", "nome_aluno like 'JOÃO%'", false, {9}, false},
        ScanCase{"ignoring_case", "nome_aluno like 'ma%'", true, {0, 2, 7, 8}, false},
        ScanCase{"ignoring_case_keeps_accents", "nome_aluno like 'MÁ%'", true, {1}, false},
        ScanCase{
            "percent_alone_skips_nulls", "nome_aluno like '%'", false, {0, 1, 2, 4, 5, 6, 7, 8, 9}, false},
        ScanCase{
            "then_another_field", "nome_aluno like 'M%' and qtd_vagas = '1'", false, {0, 1, 5, 7, 8}, true},
        ScanCase{"another_field_first", "qtd_vagas = '1' and nome_aluno like 'MA%'", false, {0, 7, 8}, true}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

} // namespace
