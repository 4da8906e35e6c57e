#include "data/ScreenChain.h"

#include "data/FieldMasks.h"
#include "data/TableDefs.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlQuery.h"

#include <algorithm>

namespace {

std::vector<ds::FieldDef> fieldsOf(const QString& tableName, const std::vector<ScreenChain::FieldMask>& masks)
{
    const TableDef& table = tableDef(tableName);
    std::vector<ds::FieldDef> fields;
    for (const ColumnDef& column : table.columns) {
        ds::FieldDef field;
        field.name = QLatin1String(column.name);
        field.type = column.type;
        field.size = column.size;
        // the key also brings a refreshed list back to the same row
        field.required = field.key = qstrcmp(column.name, table.keyColumn) == 0;
        const auto mask = std::find_if(masks.begin(), masks.end(), [&](const ScreenChain::FieldMask& m) {
            return m.first.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        if (mask != masks.end())
            field.editMask = mask->second;
        else if (column.type == ds::FieldType::Date)
            field.editMask = field_masks::date();
        fields.push_back(std::move(field));
    }
    return fields;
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
