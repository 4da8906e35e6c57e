#include "platform/system/PasswordHash.h"

#include <sodium.h>

#include <array>
#include <cstring>

namespace sys {

namespace {

void initialise()
{
    // safe to call again and from several threads; fails only without a source of randomness
    if (sodium_init() < 0)
        throw PasswordHashError("libsodium could not start: no source of random numbers");
}

} // namespace

QByteArray hashPassword(const QString& password)
{
    initialise();
    const QByteArray utf8 = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw PasswordHashError("the password could not be hashed: not enough memory");
    return QByteArray(out.data());
}

bool passwordMatchesHash(const QString& password, const QByteArray& hash)
{
    initialise();
    // the library reads the hash as a C string of fewer than crypto_pwhash_STRBYTES bytes
    std::array<char, crypto_pwhash_STRBYTES> text{};
    if (hash.isEmpty() || hash.size() >= static_cast<qsizetype>(text.size()) || hash.contains('\0'))
        return false;
    std::memcpy(text.data(), hash.constData(), static_cast<size_t>(hash.size()));
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(text.data(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace sys
