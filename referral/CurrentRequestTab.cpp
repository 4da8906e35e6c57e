#include "referral/CurrentRequestTab.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dialogs/ErrorReport.h"

#include <QShowEvent>

namespace referral {

CurrentRequestTab::CurrentRequestTab(ds::ClientDataSet* requests, QWidget* parent)
    : QWidget(parent), m_requests(requests)
{
    // Moving through the list reads only when the request changes; a save (the state going
    // back to browse) reads again, since the database may have added to it.
    for (auto signal : {&ds::ClientDataSet::currentChanged, &ds::ClientDataSet::dataReset})
        connect(requests, signal, this, [this] { follow(false); });
    connect(requests, &ds::ClientDataSet::stateChanged, this, [this] { follow(true); });
}

std::optional<int> CurrentRequestTab::currentRequest() const
{
    if (!m_requests->isActive() || m_requests->isEmpty() || m_requests->state() == ds::DataSetState::Insert)
        return std::nullopt;
    return m_requests->fieldByName(QStringLiteral("CODIGO")).asInteger();
}

void CurrentRequestTab::refresh()
{
    m_shown = currentRequest();
    showRequest(m_shown);
}

void CurrentRequestTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dlg::guarded(window(), [this] { refresh(); });
}

void CurrentRequestTab::follow(bool always)
{
    if (!isVisible())
        return;
    if (!always && currentRequest() == m_shown)
        return;
    dlg::guarded(window(), [this] { refresh(); });
}

} // namespace referral
