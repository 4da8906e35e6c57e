#include "bench/KeystrokeFloor.h"

#include "bench/BenchSupport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

namespace bench {

namespace {

class NameModel final : public QAbstractTableModel
{
public:
    NameModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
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
        box->clear();
        QApplication::processEvents();
        for (const int key : keys) {
            const auto start = Clock::now();
            QTest::keyClick(box, static_cast<Qt::Key>(key));
            QApplication::processEvents();
            times.push_back(msSince(start));
        }
    }
    return times;
}

double bareKeystrokeFloor(int rowCount, int columnCount, const QSize& windowSize,
                          const std::vector<int>& keys, int rounds)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* table = new QTableView(&window);
    NameModel model(rowCount, columnCount);
    table->setModel(&model);
    layout->addWidget(box);
    layout->addWidget(table);
    QObject::connect(box, &QLineEdit::textChanged, table->viewport(), qOverload<>(&QWidget::update));
    window.resize(windowSize);
    window.show();
    QApplication::processEvents();

    return median(timeTyping(box, keys, rounds));
}

} // namespace bench
