/*
 * Builds a query, a provider and a client dataset on the data module's connection, names them,
 * links the dataset to the provider and gives it field definitions taken from the table's column
 * catalogue.
 */
#include "data/ScreenChain.h"

#include "data/FieldMasks.h"
#include "data/TableDefs.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlQuery.h"

#include <algorithm>

namespace {

// the key also brings a refreshed list back to the same row
std::vector<ds::FieldDef> fieldsOf(const QString& tableName, const std::vector<ScreenChain::FieldMask>& masks)
{
    return fieldDefsOf(tableName, true, [&masks](const ColumnDef& column) {
        const QLatin1String name(column.name);
        // Masks match field names case-insensitively; a listed mask wins, otherwise a date column
        // gets the date mask and any other column none.
        const auto mask = std::find_if(masks.begin(), masks.end(), [&](const ScreenChain::FieldMask& m) {
            return m.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (mask != masks.end())
            return mask->second;
        return column.type == ds::FieldType::Date ? field_masks::date() : QString();
    });
}

} // namespace

ScreenChain::ScreenChain(QObject* owner, const Names& names, const QString& table, const QString& sqlText,
                         const std::vector<FieldMask>& masks)
    : sql(new ds::SqlQuery(dm->conexao, sqlText, owner)), provider(new ds::Provider(sql, false, owner)),
      dataSet(new ds::ClientDataSet(owner))
{
    sql->setObjectName(names.sql);
    provider->setObjectName(names.provider);
    dataSet->setObjectName(names.dataSet);
    dataSet->setProvider(provider);
    dataSet->setFieldDefs(fieldsOf(table, masks));
}
