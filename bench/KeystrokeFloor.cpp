/*
 * Measures keystroke latency in a screen's search box against a bare Qt floor. The floor is a line
 * edit above a table of generated text, whose viewport is repainted on each text change.
 * timeTyping sends each key with QTest and handles the resulting events before stopping the clock.
 * typeBesideFloor alternates single rounds between the screen's box and the floor's, then takes
 * medians and the screen's slowest key.
 */
#include "bench/KeystrokeFloor.h"

#include "bench/BenchSupport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>

namespace bench {

namespace {

// Cells are computed from their row and column when asked, so even a large row count stores
// nothing. Row 3, column 1 reads "NOME 3 COLUNA 1".
class NameModel final : public QAbstractTableModel
{
public:
    NameModel(int rows, int columns, QObject* parent)
        : QAbstractTableModel(parent), m_rows(rows), m_columns(columns)
    {
    }
    // A valid parent gets no children, which keeps the model a flat table.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("NOME %1 COLUNA %2").arg(index.row()).arg(index.column());
    }

private:
    int m_rows;
    int m_columns;
};

} // namespace

std::vector<double> timeTyping(QLineEdit* box, const std::vector<int>& keys, int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // The clear and its repaint are handled before timing starts, so the first key does not
        // pay for them.
        box->clear();
        QApplication::processEvents();
        for (const int key : keys) {
            const auto start = Clock::now();
            QTest::keyClick(box, static_cast<Qt::Key>(key));
            // Processing events before stopping the clock makes each time include the repaint the
            // key set off.
            QApplication::processEvents();
            times.push_back(msSince(start));
        }
    }
    return times;
}

KeystrokeFloor::KeystrokeFloor(int rowCount, int columnCount, const QSize& windowSize)
    : m_window(std::make_unique<QWidget>()), m_box(new QLineEdit(m_window.get()))
{
    auto* layout = new QVBoxLayout(m_window.get());
    auto* table = new QTableView(m_window.get());
    table->setModel(new NameModel(rowCount, columnCount, table));
    layout->addWidget(m_box);
    layout->addWidget(table);
    // Each text change schedules a repaint of the whole table viewport, as a filtering screen
    // would.
    QObject::connect(m_box, &QLineEdit::textChanged, table->viewport(), qOverload<>(&QWidget::update));
    m_window->resize(windowSize);
    m_window->show();
    QApplication::processEvents();
}

KeystrokeFloor::~KeystrokeFloor() = default;

TypingMedians typeBesideFloor(QLineEdit* screenBox, const KeystrokeFloor& floor, const std::vector<int>& keys,
                              int rounds)
{
    std::vector<double> screen;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round) {
        // One round in each box in turn, so both see the same load of the machine.
        const std::vector<double> screenKeys = timeTyping(screenBox, keys, 1);
        screen.insert(screen.end(), screenKeys.begin(), screenKeys.end());
        const std::vector<double> bareKeys = timeTyping(floor.box(), keys, 1);
        bare.insert(bare.end(), bareKeys.begin(), bareKeys.end());
    }
    return {median(screen), median(bare), *std::max_element(screen.begin(), screen.end())};
}

} // namespace bench
