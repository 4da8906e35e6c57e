#pragma once

#include "platform/dataset/DataSetModel.h"
#include "requests/RequestQueue.h"

#include <QObject>

#include <optional>

class QLabel;

namespace ds {
class ClientDataSet;
}

namespace dbw {
class DBGrid;
}

namespace referral {

// The register's queue: where each listed request stands in the waiting list of its school,
// grade and shift, in the grid's place column and, for the current request, in a line of text
// under its status. The queue is computed from every request when the rows are read and kept up
// to date by each save and delete.
class QueueLine final : public QObject
{
    Q_OBJECT

public:
    // The two labels are made in labelsParent; the caller lays them out.
    QueueLine(ds::ClientDataSet* requestRows, dbw::DBGrid* grid, QWidget* labelsParent);

    QLabel* placeLabel() const { return m_lbl_fila; }
    QLabel* ruleLabel() const { return m_rule; }
    // The grid's "FILA" column.
    ds::DataSetModel::Column placeColumn() const;

    // The queue read again from every request.
    void recompute();
    // After a save of the request with this key (0 for a new one): only its queues move.
    void placeSaved(int key);
    // After a delete of the request with this key.
    void drop(int key);
    // The queue left empty until the grid has been painted, then read.
    void recomputeAfterPaint();
    // Where the current request stands; none for a row being inserted.
    std::optional<requests::QueuePlace> currentPlace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChange();
    void showCurrentPlace();

    ds::ClientDataSet* m_requests;
    dbw::DBGrid* m_grid;
    requests::RequestQueue m_queue;
    bool m_stale = false; // the rows were read again and the queue not yet
    QLabel* m_lbl_fila;
    QLabel* m_rule;
};

} // namespace referral
