/*
 * Builds the visits page of the register: a caption, then either a notice when the database lacks
 * the visits table, or a record button, a seven-column read-only table with CSV export and a count
 * label. showRequest refills the table from visitsOf. The record button writes a visit stamped by
 * the clock and then refreshes through CurrentRequestTab.
 */
#include "referral/RequestVisitsTab.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/GridColumns.h"
#include "requests/RequestVisits.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace referral {

namespace {

// An invalid QTime gives an empty cell; a valid one shows as hours and minutes, such as 09:05.
QString hour(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

RequestVisitsTab::RequestVisitsTab(ds::ClientDataSet* requests, QWidget* parent)
    : CurrentRequestTab(requests, parent)
{
    setObjectName(QStringLiteral("ATENDIMENTOS"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption =
        new QLabel(QStringLiteral("Vezes em que a família veio por este pedido, a mais recente primeiro; a "
                                  "espera conta da chegada ao atendimento, quando o balcão as marcou."),
                   this);
    caption->setWordWrap(true);
    top->addWidget(caption, 1);
    layout->addLayout(top);

    // On a missing table the page stops here: m_grid stays null, so available() is false and
    // showRequest returns at once.
    if (!requests::hasRequestVisits(dm->conexao)) {
        m_notice = new QLabel(requests::missingRequestVisitsText(dm->conexao), this);
        m_notice->setObjectName(QStringLiteral("lbl_atendimentos_aviso"));
        m_notice->setWordWrap(true);
        m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        layout->addWidget(m_notice, 1);
        return;
    }
    auto* record = new QPushButton(QStringLiteral("Registrar Atendimento"), this);
    record->setObjectName(QStringLiteral("btn_registrar_atendimento"));
    record->setAutoDefault(false);
    top->addWidget(record);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grid_atendimentos"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    // This count matches the seven headers set next and the seven cells filled for each row in
    // showRequest.
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("MOTIVO"), QStringLiteral("CHEGADA"),
         QStringLiteral("ATENDIDA"), QStringLiteral("ESPERA"), QStringLiteral("USUARIO")});
    dbw::fitColumnsToGrid(m_grid);
    dbw::addCsvExport(m_grid);
    layout->addWidget(m_grid, 1);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lbl_quantidade_atendimentos"));
    layout->addWidget(m_count);
    connect(record, &QPushButton::clicked, this,
            [this] { dlg::guarded(window(), [this] { btn_registrar_atendimentoClick(); }); });
}

QString RequestVisitsTab::missingText() const
{
    return m_notice ? m_notice->text() : QString();
}

void RequestVisitsTab::showRequest(std::optional<int> key)
{
    if (!m_grid)
        return;
    // No key, as for a row being inserted, gives an empty list, so the table drops to zero rows
    // and the label reads "0 atendimento(s)".
    const std::vector<requests::RequestVisit> visits =
        key ? requests::visitsOf(dm->conexao, *key) : std::vector<requests::RequestVisit>();
    // setRowCount also removes rows left from an earlier request, and setItem replaces the items
    // in the rows that are kept.
    m_grid->setRowCount(static_cast<int>(visits.size()));
    for (int r = 0; r < static_cast<int>(visits.size()); ++r) {
        const requests::RequestVisit& v = visits[static_cast<size_t>(r)];
        // The cells follow the header order; the wait comes from waitText, which works from the
        // arrival and service times.
        const QString cells[] = {v.day.toString(QStringLiteral("dd/MM/yyyy")),
                                 hour(v.at),
                                 v.reason,
                                 hour(v.arrived),
                                 hour(v.served),
                                 requests::waitText(v.arrived, v.served),
                                 v.user};
        for (int c = 0; c < 7; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_count->setText(QStringLiteral("%1 atendimento(s)").arg(visits.size()));
}

void RequestVisitsTab::btn_registrar_atendimentoClick()
{
    const std::optional<int> request = currentRequest();
    // A row not yet stored has no key to attach a visit to, so the user is asked to save first and
    // nothing is written.
    if (!request) {
        dlg::showMessage(window(), QStringLiteral("Grave o pedido antes de registrar um atendimento."));
        return;
    }
    // m_now reads the system clock unless setClock replaced it; refresh then reloads the list so
    // the new visit appears.
    requests::recordVisit(dm->conexao, *request, m_now(), signedInLogin(), requests::visitReason());
    refresh();
}

} // namespace referral
