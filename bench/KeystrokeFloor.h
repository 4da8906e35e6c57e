#pragma once

#include <QSize>

#include <memory>
#include <vector>

class QLineEdit;
class QWidget;

namespace bench {

// Each key typed into box, rounds times from an empty box, timed until the events it set off
// are handled; the times of every key, in milliseconds.
std::vector<double> timeTyping(QLineEdit* box, const std::vector<int>& keys, int rounds);

// What Qt itself costs for a keystroke in a search: a bare line edit over a table of rowCount
// rows and columnCount columns of short texts, both painted again for each key, in a window of
// the given size.
class KeystrokeFloor final
{
public:
    KeystrokeFloor(int rowCount, int columnCount, const QSize& windowSize);
    ~KeystrokeFloor();
    QLineEdit* box() const { return m_box; }

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_box;
};

// The medians of the keys typed into a screen's box and into the floor's, a round in each in
// turn so that both meet the same load of the machine; in milliseconds.
struct TypingMedians
{
    double screen = 0;
    double floor = 0;
    double screenSlowest = 0;
};
TypingMedians typeBesideFloor(QLineEdit* screenBox, const KeystrokeFloor& floor, const std::vector<int>& keys,
                              int rounds);

} // namespace bench
