#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <string>

namespace ds {

// Order of texts for sorting and for ">=" / "<=": letters compare without regard to case and
// accents first ("ÁGUA" sorts with "AGUA", before "B"), then byte by byte to break ties.
int compareText(QByteArrayView a, QByteArrayView b);

// Appends to key a byte string whose order (byte by byte, a shorter string first) is the order
// of compareText. It ends with its own terminator, so the keys of several fields can follow it.
void appendTextSortKey(QByteArrayView text, std::string& key);

// SQL-style pattern match on UTF-8 text: "%" any run of characters, "_" exactly one.
bool likeMatch(QByteArrayView text, QByteArrayView pattern, bool caseInsensitive);

// Equality, optionally without regard to case.
bool textEquals(QByteArrayView a, QByteArrayView b, bool caseInsensitive);

} // namespace ds
