#pragma once

#include <QSize>

#include <vector>

namespace bench {

// What Qt itself costs for a keystroke in a search: a bare line edit over a table of rowCount
// rows and columnCount columns of short texts, both painted again for each key, in a window of
// the given size. The median of the
// keys, in milliseconds; the floor a screen's keystroke is compared with in the same run.
double bareKeystrokeFloor(int rowCount, int columnCount, const QSize& windowSize,
                          const std::vector<int>& keys, int rounds);

} // namespace bench
