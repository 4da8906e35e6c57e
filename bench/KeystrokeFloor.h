#pragma once

#include <QSize>

class QLineEdit;

#include <vector>

namespace bench {

// Each key typed into box, rounds times from an empty box, timed until the events it set off
// are handled; the times of every key, in milliseconds.
std::vector<double> timeTyping(QLineEdit* box, const std::vector<int>& keys, int rounds);

// What Qt itself costs for a keystroke in a search: a bare line edit over a table of rowCount
// rows and columnCount columns of short texts, both painted again for each key, in a window of
// the given size. The median of the
// keys, in milliseconds; the floor a screen's keystroke is compared with in the same run.
double bareKeystrokeFloor(int rowCount, int columnCount, const QSize& windowSize,
                          const std::vector<int>& keys, int rounds);

} // namespace bench
