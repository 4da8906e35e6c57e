#pragma once

#include <QByteArray>
#include <QString>

namespace fb {
class Connection;
class Transaction;
} // namespace fb

namespace ds {
class SqlConnection;
}

// The sign-in's passwords. Until the database is protected they stay in USUARIO.SENHA as typed,
// where every copy of the program reads them. `quenara-db protect-passwords` protects it: each
// password becomes a salted, slow hash in USUARIO_SENHA, SENHA holds protectedMark(), and
// SENHA_PROTECAO holds a row that says the database is protected.
namespace passwords {

// What SENHA holds on a protected database: small letters, which the sign-in's boxes never give,
// so no copy of the program signs in with it.
QString protectedMark();
// The upgrade step that adds the tables.
QString upgradeStep();

// False on a database without the tables, too.
bool isProtected(fb::Transaction& transaction);
bool isProtected(ds::SqlConnection* connection);

// Whether typed is the user's password: on a protected database against the user's hash,
// otherwise against SENHA as stored, exactly.
bool matches(ds::SqlConnection* connection, bool protectedDatabase, int user, const QString& storedSenha,
             const QString& typed);

// The hash to keep for a password; slow on purpose (a tenth of a second). Throws fb::Error.
QByteArray hashOf(const QString& password);

// Makes hash the user's password: the hash is kept and SENHA set to protectedMark().
void storeHash(fb::Transaction& transaction, int user, const QByteArray& hash);

struct Protection
{
    int hashed = 0;          // passwords taken from SENHA
    int alreadyHashed = 0;   // users whose SENHA held the mark already
    int withoutPassword = 0; // users with an empty SENHA, who cannot sign in
};

// Hashes every password still held in SENHA and marks the database protected, in one
// transaction; adds the tables first when the database lacks them. Run again, it takes the
// passwords that an older copy of the program wrote into SENHA since. Throws fb::Error.
Protection protectAll(fb::Connection& connection);

} // namespace passwords
