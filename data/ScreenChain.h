#pragma once

#include <QString>

#include <utility>
#include <vector>

class QObject;

namespace ds {
class ClientDataSet;
class Provider;
class SqlQuery;
} // namespace ds

// A chain that a screen keeps for itself on the data module's connection, as the service desk
// does with its visitors and visits: an SQL dataset, its provider and a client dataset whose
// fields are the table's columns (the key required and flagged, dates with the date mask).
struct ScreenChain
{
    struct Names
    {
        QString sql;
        QString provider;
        QString dataSet;
    };
    using FieldMask = std::pair<QString, QString>; // field, entry mask

    // The three parts are children of owner and go with it.
    ScreenChain(QObject* owner, const Names& names, const QString& table, const QString& sqlText,
                const std::vector<FieldMask>& masks = {});

    ds::SqlQuery* sql;
    ds::Provider* provider;
    ds::ClientDataSet* dataSet;
};
