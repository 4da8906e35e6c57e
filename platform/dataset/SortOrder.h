#pragma once

#include "platform/dataset/ColumnStore.h"

#include <vector>

namespace ds {

// The order of a client dataset's index: ascending on each field in turn, nulls first, text
// as compareText orders it. Rows that tie keep the order they are given in.
std::vector<int> sortRows(const ColumnStore& store, const std::vector<int>& fields, std::vector<int> rows);

// The same order for two rows: whether a comes strictly before b.
bool rowSortsBefore(const ColumnStore& store, const std::vector<int>& fields, int a, int b);

} // namespace ds
