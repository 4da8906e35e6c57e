#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace fb {
class Connection;
}

namespace dbtool {

// What a database holds, in a form two copies can be compared by: every table's row count and
// a digest of its rows taken in any order, and every sequence's value.
struct TableDigest
{
    qint64 rows = 0;
    QByteArray digest;
};

struct DatabaseDigest
{
    std::map<QString, TableDigest> tables;
    std::map<QString, qint64> sequences;
};

DatabaseDigest digestOf(fb::Connection& connection);

// One line per difference, naming the table or sequence; empty when both hold the same.
// `first` and `second` name the two copies in the lines ("na cópia", "no banco").
QStringList differences(const DatabaseDigest& a, const DatabaseDigest& b, const QString& first,
                        const QString& second);

} // namespace dbtool
