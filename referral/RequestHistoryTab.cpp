/*
 * Builds the history page of the referral register: a caption and a print button on top, then
 * either a notice, when the database lacks the history table, or a grid over a ScreenChain query
 * of that table. The chain's data set takes the request key as a parameter. showRequest, called
 * through CurrentRequestTab as the selection moves, closes that data set and reopens it only for a
 * stored request.
 */
#include "referral/RequestHistoryTab.h"

#include "data/ScreenChain.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "requests/FollowUpTables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace referral {

namespace {

QString what()
{
    return QStringLiteral("o histórico dos pedidos");
}

} // namespace

RequestHistoryTab::RequestHistoryTab(ds::ClientDataSet* requests, QWidget* parent)
    : CurrentRequestTab(requests, parent)
{
    setObjectName(QStringLiteral("tbhistorico"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption =
        new QLabel(QStringLiteral("Mudanças de status, escola, série e turno do pedido selecionado, "
                                  "a mais recente primeiro."),
                   this);
    caption->setWordWrap(true);
    top->addWidget(caption, 1);
    m_print = new QPushButton(QStringLiteral("Imprimir Histórico"), this);
    m_print->setObjectName(QStringLiteral("btn_imprimir_historico"));
    m_print->setAutoDefault(false);
    top->addWidget(m_print);
    layout->addLayout(top);

    // Without the table no chain or grid is made, so available() is false, history() returns null
    // and showRequest returns at once; the print button is still created.
    if (!requests::hasTable(dm->conexao, requests::historyTable())) {
        m_notice =
            new QLabel(requests::missingTableText(dm->conexao, what(), requests::historyTable()), this);
        m_notice->setObjectName(QStringLiteral("lbl_historico_aviso"));
        m_notice->setWordWrap(true);
        m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        layout->addWidget(m_notice, 1);
        return;
    }
    // The query lists the lines of one request, newest first by date and then hour, with ID
    // breaking ties between lines recorded at the same moment.
    m_chain = std::make_unique<ScreenChain>(
        this,
        ScreenChain::Names{QStringLiteral("sqlhistorico"), QStringLiteral("provhistorico"),
                           QStringLiteral("cdshistorico")},
        requests::historyTable(),
        QStringLiteral("select * from ENCAMINHAMENTO_HISTORICO where CODIGO_ENCAMINHAMENTO = :codigo "
                       "order by DATA desc, HORA desc, ID desc"));
    m_grid = new dbw::DBGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgrid_historico"));
    m_grid->setDataSource(new dbw::DataSource(m_chain->dataSet, this));
    // Each entry is a field, a caption and an optional alignment; the old and new values appear
    // under DE and PARA.
    m_grid->setColumns({{QStringLiteral("DATA"), QStringLiteral("DATA"), Qt::AlignCenter},
                        {QStringLiteral("HORA"), QStringLiteral("HORA"), Qt::AlignCenter},
                        {QStringLiteral("USUARIO"), QStringLiteral("USUARIO")},
                        {QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO")},
                        {QStringLiteral("CAMPO"), QStringLiteral("CAMPO")},
                        {QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("DE")},
                        {QStringLiteral("VALOR_NOVO"), QStringLiteral("PARA")}});
    layout->addWidget(m_grid, 1);
}

RequestHistoryTab::~RequestHistoryTab() = default;

QString RequestHistoryTab::missingText() const
{
    return m_notice ? m_notice->text() : QString();
}

ds::ClientDataSet* RequestHistoryTab::history() const
{
    return m_chain ? m_chain->dataSet : nullptr;
}

void RequestHistoryTab::showRequest(std::optional<int> key)
{
    if (!m_chain)
        return;
    ds::ClientDataSet* history = m_chain->dataSet;
    // Closing first means a row without a key leaves the grid empty instead of still showing the
    // lines of the previous request.
    history->close();
    if (!key)
        return; // a row not stored yet has no history
    history->setParam(QStringLiteral("codigo"), *key);
    history->open();
}

} // namespace referral
