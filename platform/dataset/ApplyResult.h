#pragma once

#include <QString>

namespace ds {

// What ApplyUpdates did. A failed change stays pending in the dataset.
struct ApplyResult
{
    enum class Failure {
        None,
        Conflict,       // another workstation changed or deleted the row since it was read
        DatabaseError,  // the server refused the statement; message holds its text
        ConnectionLost, // the server was out of reach; the next try attaches again
        Cancelled,      // the user stopped waiting for the server
        Refused,        // a value the table cannot hold (a text longer than its column); nothing was sent
        KeyExists,      // a new row's key is taken: most likely by an earlier try whose answer was lost
    };

    int errorCount = 0;
    Failure failure = Failure::None;
    QString message;

    bool ok() const { return errorCount == 0; }
    // Nothing is known to have changed in the database: the server was not heard from.
    bool serverUnheard() const { return failure == Failure::ConnectionLost || failure == Failure::Cancelled; }
};

} // namespace ds
