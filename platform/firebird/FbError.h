#pragma once

#include <QString>

#include <exception>
#include <vector>

namespace fb {

// A failure reported by the Firebird client or server, with the server's own text.
class Error : public std::exception
{
public:
    explicit Error(QString message, std::vector<long> gdsCodes = {});

    const QString& message() const { return m_message; }
    const std::vector<long>& gdsCodes() const { return m_codes; }
    bool hasCode(long gdsCode) const;
    // Another transaction changed, deleted or locked the row (update conflict, deadlock, lock
    // conflict, a row erased while this transaction waited for it).
    bool isConflict() const;
    // A primary or unique key already holds the value written.
    bool isKeyViolation() const;
    // The server is out of reach: the network failed, the server or the database was shut
    // down, the attachment is gone, or the server did not answer the attach in time.
    bool isConnectionLost() const;
    // The operation was cancelled from another thread.
    bool isCancelled() const;
    // The server's text; for a lost connection or a cancelled wait, after a plain explanation.
    const char* what() const noexcept override { return m_utf8.constData(); }

    // gdscode of "operation was cancelled"
    static constexpr long kCancelled = 335544794L;

private:
    QString m_message;
    QByteArray m_utf8;
    std::vector<long> m_codes;
};

} // namespace fb
