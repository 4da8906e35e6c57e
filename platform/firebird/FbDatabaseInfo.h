#pragma once

#include <QDateTime>

namespace fb {

class Connection;

// What the server tells any user of the database an attachment is on, without a transaction:
// one round trip, where the monitoring tables would gather every attachment's state.
struct DatabaseInfo
{
    qint64 oldestActive = 0;    // every transaction numbered below it has ended
    qint64 nextTransaction = 0; // above every transaction the database has had
    QDateTime created;          // a database restored from a backup is created anew
};

DatabaseInfo databaseInfo(Connection& connection);

} // namespace fb
