// The referral register's follow-up of a request: its place in the queue, the question about a
// child already registered, its history and the attempts to reach the family.
#include "referral/U_Cad_Alunos.h"

#include "data/U_datamodulo.h"
#include "documents/U_historico_pedido.h"
#include "documents/U_posicao_pedido.h"
#include "forms/AccessCheck.h"
#include "forms/AgeLabel.h"
#include "forms/RecordMessages.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "referral/ContactsTab.h"
#include "referral/QueueLine.h"
#include "referral/RequestHistoryTab.h"
#include "referral/RequestVisitsTab.h"
#include "referral/U_pedidos_duplicados.h"
#include "referral/U_prazos_vencidos.h"
#include "requests/FollowUpTables.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

void TFrm_Cad_Aluno::buildFollowUp()
{
    ds::ClientDataSet* requests = dataSet();
    m_historyTab = new referral::RequestHistoryTab(requests, m_pages);
    m_pages->addTab(m_historyTab, QStringLiteral("HISTÓRICO"));
    m_contactsTab = new referral::ContactsTab(requests, m_pages);
    m_contactsTab->setClock([this] { return m_clock.now(); });
    m_pages->addTab(m_contactsTab, QStringLiteral("CONTATOS"));
    auto* visitsTab = new referral::RequestVisitsTab(requests, m_pages);
    visitsTab->setClock([this] { return m_clock.now(); });
    m_pages->addTab(visitsTab, QStringLiteral("ATENDIMENTOS"));
    connect(m_historyTab->printButton(), &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { HistoricoPedidoClick(); }); });
    if (QPushButton* overdue = m_contactsTab->overdueButton()) {
        connect(overdue, &QPushButton::clicked, this,
                [this] { dlg::guarded(this, [this] { PrazosVencidosClick(); }); });
    }

    // The request's place in its queue: in the editor grid's row 1, right under the status, and
    // in the grid's last column.
    m_queueLine = new referral::QueueLine(requests, DBGrid1(), editorArea());
    editorGrid()->addWidget(m_queueLine->placeLabel(), 2, 0, 1, 4);
    editorGrid()->addWidget(m_queueLine->ruleLabel(), 3, 0, 1, 4);
    std::vector<ds::DataSetModel::Column> columns = params().gridColumns;
    columns.push_back(m_queueLine->placeColumn());
    DBGrid1()->setColumns(std::move(columns));

    auto* bar = findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QMenu* following = bar->addMenu(QStringLiteral("Acompanhamento"));
    following->setObjectName(QStringLiteral("Acompanhamento1"));
    const struct
    {
        const char* name;
        const char* caption;
        void (TFrm_Cad_Aluno::*handler)();
    } items[] = {
        {"HistoricoPedido1", "Histórico do Pedido", &TFrm_Cad_Aluno::HistoricoPedidoClick},
        {"PedidosRepetidos1", "Pedidos Possivelmente Repetidos", &TFrm_Cad_Aluno::PedidosRepetidosClick},
        {"PrazosVencidos1", "Prazos de Resposta Vencidos", &TFrm_Cad_Aluno::PrazosVencidosClick},
        {"FolhaPosicao1", "Folha de Posição", &TFrm_Cad_Aluno::FolhaPosicaoClick},
    };
    for (const auto& item : items) {
        QAction* action = following->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        connect(action, &QAction::triggered, this,
                [this, handler = item.handler] { dlg::guarded(this, [&] { (this->*handler)(); }); });
    }
}

std::optional<requests::QueuePlace> TFrm_Cad_Aluno::queuePlace()
{
    return m_queueLine->currentPlace();
}

// ---- one child, one request ------------------------------------------------------------

bool TFrm_Cad_Aluno::confirmNotRepeated()
{
    dataSource()->updateRecord(); // the row as typed
    if (m_repeatQuestion.allowsSave(this))
        return true;
    focusNameEditor(); // "Não": the row stays open as typed
    return false;
}

void TFrm_Cad_Aluno::bntgravarClick()
{
    // A blank name is refused by the save itself, before anything is looked up.
    if (!nameEditorText().trimmed().isEmpty() && !confirmNotRepeated())
        return;
    const int key = dataSet()->isEditing() ? dataSet()->fieldByName(QStringLiteral("CODIGO")).asInteger() : 0;
    if (!saveRow())
        return;
    m_queueLine->placeSaved(key);
    // the save's transaction wrote the history: read it once the change is stored
    m_historyTab->refreshIfShown();
}

void TFrm_Cad_Aluno::bntexcluirClick()
{
    const int key = dataSet()->isEmpty() ? 0 : dataSet()->fieldByName(QStringLiteral("CODIGO")).asInteger();
    const std::optional<ds::ApplyResult> result = deleteRow();
    if (!result || dataSet()->isEditing())
        return;
    if (result->ok())
        m_queueLine->drop(key);
    else
        m_queueLine->recompute(); // the rows were read again
}

void TFrm_Cad_Aluno::bntcancelarClick()
{
    // Only a refused change, posted before it was refused, is dropped and the rows read again.
    const bool rowsReadAgain = dataSet()->changeCount() > 0;
    RecordScreen::bntcancelarClick();
    if (rowsReadAgain && !dataSet()->isEditing())
        m_queueLine->recompute();
}

// ---- history and contact attempts ------------------------------------------------------

void TFrm_Cad_Aluno::HistoricoPedidoClick()
{
    if (!m_historyTab->available()) {
        dlg::showMessage(this, m_historyTab->missingText());
        return;
    }
    m_historyTab->refresh();
    const report::DataSetSource aluno(*dm->cdsaluno);
    const report::DataSetSource historico(*m_historyTab->history());
    const std::optional<requests::QueuePlace> place = queuePlace();
    const TFrm_Historico_Pedido document(aluno, historico, place ? requests::placeText(*place) : QString(),
                                         this);
    showDocument(document);
}

void TFrm_Cad_Aluno::recordWhatsapp(const requests::WhatsappSent& sent)
{
    requests::ContactLog* log = m_contactsTab->log();
    if (!log)
        return; // a database without the table: the message went, nothing to record it in
    const std::optional<int> request = m_contactsTab->currentRequest();
    if (!request) {
        dlg::showMessage(this,
                         QStringLiteral("A mensagem foi enviada, mas não ficou registrada como tentativa de "
                                        "contato: o pedido ainda não foi gravado."));
        return;
    }
    const ds::ApplyResult result =
        log->record(requests::whatsappAttempt(*request, sent, m_clock.now(), signedInLogin()));
    if (!result.ok())
        dlg::showError(this, requests::contactNotRecorded(result), record_messages::saveFailedTitle());
    m_contactsTab->refresh();
}

void TFrm_Cad_Aluno::PedidosRepetidosClick()
{
    TFrm_Pedidos_Duplicados window(requests::duplicateGroups(requests::storedRequests(dm->conexao)), this);
    window.setGoTo([this](int key) { goToRequest(key); });
    window.exec();
}

void TFrm_Cad_Aluno::PrazosVencidosClick()
{
    if (!m_contactsTab->available()) {
        dlg::showMessage(this, m_contactsTab->missingText());
        return;
    }
    TFrm_Prazos_Vencidos window(requests::overdueRequests(dm->conexao, today()), this);
    window.setGoTo([this](int key) { goToRequest(key); });
    window.exec();
}

void TFrm_Cad_Aluno::FolhaPosicaoClick()
{
    const std::optional<int> key = m_historyTab->currentRequest();
    const auto sheet = key ? documents::positionSheetFor(dm->conexao, *key, m_clock.now(), this) : nullptr;
    if (!sheet) {
        dlg::showMessage(this, documents::noRequestForSheetText());
        return;
    }
    showDocument(*sheet);
}

void TFrm_Cad_Aluno::goToRequest(int key)
{
    // While a row is open the list is not reloaded (its pending row would go); say so.
    if (isEditState()) {
        dlg::showMessage(this, record_messages::saveOrCancelFirst());
        return;
    }
    bntfiltrarClick();
    if (!dataSet()->locate(QStringLiteral("CODIGO"), key, false, false)) {
        dlg::showMessage(this, QStringLiteral("O pedido %1 não está mais no cadastro.").arg(key));
        return;
    }
    m_lb_idade->showAge();
}
