#include "platform/dataset/TextCollation.h"

#include <QString>

#include <cstring>

namespace ds {

namespace {

// Decodes one UTF-8 code point at pos and advances pos; malformed bytes read as themselves.
char32_t decode(QByteArrayView s, qsizetype& pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return lead;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    pos += extra + 1;
    return cp;
}

// Upper-case base letter of Latin-1 letters; other code points as they are.
char32_t primary(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
        static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYTY";
        return static_cast<unsigned char>(kBase[c - 0xC0]);
    }
    return QChar::toUpper(c);
}

char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return QChar::toUpper(c);
}

bool isAscii(QByteArrayView s)
{
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The classic wildcard match: on a mismatch only the latest "%" is retried, one character
// further into the text. An earlier "%" never needs a retry (the later one can absorb what it
// would), so the work stays within text length × pattern length for any pattern.
bool likeFrom(QByteArrayView t, QByteArrayView p, bool ci)
{
    qsizetype ti = 0;
    qsizetype pi = 0;
    qsizetype retryPattern = -1; // just after the latest "%"
    qsizetype retryText = 0;     // where that "%" stopped absorbing
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '%') {
            while (pi < p.size() && p[pi] == '%')
                ++pi;
            retryPattern = pi;
            retryText = ti;
            continue;
        }
        if (pi < p.size()) {
            qsizetype nextText = ti;
            qsizetype nextPattern = pi;
            const char32_t a = decode(t, nextText);
            bool same = true;
            if (p[pi] == '_') {
                ++nextPattern;
            } else {
                const char32_t b = decode(p, nextPattern);
                same = ci ? foldCase(a) == foldCase(b) : a == b;
            }
            if (same) {
                ti = nextText;
                pi = nextPattern;
                continue;
            }
        }
        if (retryPattern < 0)
            return false;
        decode(t, retryText); // the "%" absorbs one more character
        ti = retryText;
        pi = retryPattern;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

} // namespace

int compareText(QByteArrayView a, QByteArrayView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = primary(decode(a, i));
        const char32_t y = primary(decode(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    // an empty view may have no data at all, which memcmp must not see
    const auto common = static_cast<size_t>(std::min(a.size(), b.size()));
    const int raw = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (raw != 0)
        return raw < 0 ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void appendTextSortKey(QByteArrayView text, std::string& key)
{
    // The primary weights in a prefix-free code that keeps their order (one byte for the
    // common letters), then the bytes themselves for the ties, each part ended by zero. At
    // most four bytes of weight and two of bytes for each byte of text, and three ends.
    const size_t start = key.size();
    key.resize(start + 6 * static_cast<size_t>(text.size()) + 3);
    auto* out = reinterpret_cast<unsigned char*>(key.data() + start);
    for (qsizetype pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        char32_t weight = byte;
        if (byte < 0x80) {
            ++pos;
            if (byte >= 'a' && byte <= 'z')
                weight = byte - 32;
        } else {
            weight = primary(decode(text, pos));
        }
        if (weight < 0xEF) {
            *out++ = static_cast<unsigned char>(weight + 1);
        } else {
            *out++ = 0xF0;
            *out++ = static_cast<unsigned char>(weight >> 16);
            *out++ = static_cast<unsigned char>(weight >> 8);
            *out++ = static_cast<unsigned char>(weight);
        }
    }
    *out++ = 0;
    for (const char c : text) {
        *out++ = static_cast<unsigned char>(c);
        if (c == '\0')
            *out++ = 0xFF; // a zero byte is not the end
    }
    *out++ = 0;
    *out++ = 0;
    key.resize(static_cast<size_t>(reinterpret_cast<char*>(out) - key.data()));
}

bool likeMatch(QByteArrayView text, QByteArrayView pattern, bool caseInsensitive)
{
    // The common search pattern is "prefix%": a plain comparison of the prefix.
    const qsizetype wild = pattern.indexOf('%');
    const bool prefixOnly = wild >= 0 && wild == pattern.size() - 1 && pattern.indexOf('_') < 0;
    if (!caseInsensitive && prefixOnly)
        return text.startsWith(pattern.first(wild));
    if (caseInsensitive && prefixOnly && isAscii(pattern) &&
        isAscii(text.first(std::min(text.size(), wild)))) {
        if (text.size() < wild)
            return false;
        for (qsizetype k = 0; k < wild; ++k) {
            char x = text[k];
            char y = pattern[k];
            if (x >= 'a' && x <= 'z')
                x = static_cast<char>(x - 32);
            if (y >= 'a' && y <= 'z')
                y = static_cast<char>(y - 32);
            if (x != y)
                return false;
        }
        return true;
    }
    return likeFrom(text, pattern, caseInsensitive);
}

bool textEquals(QByteArrayView a, QByteArrayView b, bool caseInsensitive)
{
    if (!caseInsensitive)
        return a == b;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldCase(decode(a, i)) != foldCase(decode(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

} // namespace ds
