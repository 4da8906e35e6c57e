#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace sys {

// Hashing a password could not be done (the memory it needs was refused).
class PasswordHashError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A salted, deliberately slow hash of a password (Argon2id, libsodium's interactive costs), as
// text that carries its own salt and costs. Throws PasswordHashError.
QByteArray hashPassword(const QString& password);

// Whether the password is the one hashed; false for a text that is no such hash.
bool passwordMatchesHash(const QString& password, const QByteArray& hash);

} // namespace sys
