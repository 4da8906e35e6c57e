#pragma once

#include <QString>

#include <utility>
#include <vector>

// The text as an SQL string literal: inner single quotes doubled, the whole in quotes.
QString QuotedStr(const QString& text);

// "<prefix>'<text>%'": the search-as-you-type filter on one column, e.g. escola like 'AB%'.
QString prefixSearchFilter(const QString& prefix, const QString& typed);

// Each column equal to its value, all at once, in the order given:
// "escola = 'A'and serie ='B'" (the filter language needs no blank around the joins).
QString columnsEqualFilter(const std::vector<std::pair<QString, QString>>& columnValues);

// The column one of the keys: "codigo in ('3', '7')"; with no key it lets no row through.
QString keysInFilter(const QString& column, const std::vector<int>& keys);
