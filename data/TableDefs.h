#pragma once

#include "platform/dataset/FieldDef.h"

#include <QString>

#include <functional>
#include <vector>

// The tables and columns the system relies on, in their documented order.
struct ColumnDef
{
    const char* name;
    ds::FieldType type;
    int size;     // characters for text columns, 0 otherwise
    bool notNull; // only keys, and the keys a row points to (ATENDIMENTO_GERAL.IDUSERPUB, the
                  // request of a history line or a contact attempt)
};

struct TableDef
{
    const char* name;
    const char* keyColumn;
    std::vector<ColumnDef> columns;
};

const std::vector<TableDef>& tableDefs();
// Throws std::out_of_range for an unknown table; the name matches without regard to case.
const TableDef& tableDef(const QString& name);

// The client fields of a table's columns, in their order: the key column required, and flagged
// as the row's key when keyed; each field gets the entry mask maskOf gives its column.
std::vector<ds::FieldDef> fieldDefsOf(const QString& tableName, bool keyed,
                                      const std::function<QString(const ColumnDef&)>& maskOf);
