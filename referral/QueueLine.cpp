#include "referral/QueueLine.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/GridColumns.h"
#include "requests/FollowUpTables.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>

namespace referral {

namespace {

const QString kPlaceCaption = QStringLiteral("FILA");

// The grid's column of the places; -1 when it shows none.
int placeColumnOf(const QAbstractItemModel& model)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        if (model.headerData(c, Qt::Horizontal).toString() == kPlaceCaption)
            return c;
    }
    return -1;
}

} // namespace

QueueLine::QueueLine(ds::ClientDataSet* requestRows, dbw::DBGrid* grid, QWidget* labelsParent)
    : QObject(labelsParent), m_requests(requestRows), m_grid(grid), m_lbl_fila(new QLabel(labelsParent)),
      m_rule(new QLabel(requests::queueRule(), labelsParent))
{
    m_lbl_fila->setObjectName(QStringLiteral("lbl_fila"));
    QFont bold = m_lbl_fila->font();
    bold.setBold(true);
    m_lbl_fila->setFont(bold);
    QPalette blue = m_lbl_fila->palette();
    blue.setColor(QPalette::WindowText, QColor(0x1f, 0x4e, 0x79));
    m_lbl_fila->setPalette(blue);
    m_rule->setObjectName(QStringLiteral("lbl_regra_fila"));
    m_rule->setWordWrap(true);
    QFont small = m_rule->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_rule->setFont(small);
    QPalette grey = m_rule->palette();
    grey.setColor(QPalette::WindowText, QColor(0x59, 0x59, 0x59));
    m_rule->setPalette(grey);

    connect(m_requests, &ds::ClientDataSet::currentChanged, this, &QueueLine::showCurrentPlace);
    connect(m_requests, &ds::ClientDataSet::stateChanged, this, &QueueLine::showCurrentPlace);
}

ds::DataSetModel::Column QueueLine::placeColumn() const
{
    const int codigo = m_requests->fieldIndex(QStringLiteral("CODIGO")); // the fields are declared
    return {{}, kPlaceCaption, Qt::AlignCenter, [this, codigo](int row) {
                const int key = m_requests->value(row, codigo).toInt();
                const std::optional<requests::QueuePlace> place = m_queue.placeOf(key);
                return place ? requests::shortPlaceText(*place) : QString();
            }};
}

void QueueLine::recompute()
{
    m_queue = requests::requestQueue(*m_requests);
    m_stale = false;
    showChange();
}

// A save moves the saved request in the queue it left and the one it joined, not every other.
void QueueLine::placeSaved(int key)
{
    if (m_stale || m_requests->isEmpty() ||
        m_requests->fieldByName(QStringLiteral("CODIGO")).asInteger() != key) {
        recompute(); // the saved row is out of view: read from them all
        return;
    }
    requests::placeCurrent(m_queue, *m_requests);
    showChange();
}

void QueueLine::drop(int key)
{
    if (m_stale) {
        recompute(); // the rows were read again
        return;
    }
    m_queue.drop(key);
    showChange();
}

void QueueLine::showChange()
{
    const int places = placeColumnOf(*m_grid->model());
    if (places >= 0) // the places in view, wider than the column left empty for them
        dbw::widenColumnsForRowsInView(m_grid, places);
    m_grid->viewport()->update();
    showCurrentPlace();
}

// On opening, reading every request for the queue would hold back the list itself: the grid
// is painted first and the places fill in right after.
void QueueLine::recomputeAfterPaint()
{
    m_queue = {};
    m_stale = true;
    showCurrentPlace();
    m_grid->viewport()->installEventFilter(this);
}

bool QueueLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_grid->viewport()) {
        watched->removeEventFilter(this);
        // queued: runs once this paint is on screen
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_stale && !m_requests->isEditing())
                    dlg::guarded(m_grid->window(), [this] { recompute(); });
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

std::optional<requests::QueuePlace> QueueLine::currentPlace()
{
    if (!m_requests->isActive() || m_requests->isEmpty() || m_requests->state() == ds::DataSetState::Insert)
        return std::nullopt;
    if (m_stale && !m_requests->isEditing())
        recompute(); // asked for before the first paint
    return m_queue.placeOf(m_requests->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

void QueueLine::showCurrentPlace()
{
    std::optional<requests::QueuePlace> place;
    if (!m_stale)
        place = currentPlace();
    m_lbl_fila->setText(place ? requests::placeText(*place) : QString());
}

} // namespace referral
