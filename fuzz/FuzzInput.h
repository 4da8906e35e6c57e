#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace fuzz {

// A fuzz input read as two texts: up to the first NUL byte, and the rest.
inline std::pair<QByteArray, QByteArray> splitAtNul(const uint8_t* data, size_t size)
{
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nul = all.indexOf('\0');
    if (nul < 0)
        return {all, QByteArray()};
    return {all.left(nul), all.mid(nul + 1)};
}

// A broken promise of the code under test: stop so that the fuzzer keeps the input.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace fuzz
