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
#include "platform/widgets/GridColumns.h"
#include "referral/ContactsTab.h"
#include "referral/RequestHistoryTab.h"
#include "referral/RequestVisitsTab.h"
#include "referral/U_pedidos_duplicados.h"
#include "referral/U_prazos_vencidos.h"
#include "requests/FollowUpTables.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The keys the duplicate rules read, so that an edit that leaves them alone asks nothing again.
bool sameRuleKeys(const requests::ChildIdentity& a, const requests::ChildIdentity& b)
{
    return requests::nameKey(a.name) == requests::nameKey(b.name) && a.birth == b.birth &&
           requests::documentKey(a.cpf) == requests::documentKey(b.cpf) &&
           requests::documentKey(a.nis) == requests::documentKey(b.nis);
}

} // namespace

void TFrm_Cad_Aluno::buildFollowUp()
{
    buildQueueLine();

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

    // The grid's place column, read from the queue computed after the last save.
    std::vector<ds::DataSetModel::Column> columns = params().gridColumns;
    const int codigo = requests->fieldIndex(QStringLiteral("CODIGO")); // the fields are declared
    columns.push_back({{}, QStringLiteral("FILA"), Qt::AlignCenter, [this, codigo](int row) {
                           const int key = dataSet()->value(row, codigo).toInt();
                           const std::optional<requests::QueuePlace> place = m_queue.placeOf(key);
                           return place ? requests::shortPlaceText(*place) : QString();
                       }});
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

    connect(requests, &ds::ClientDataSet::currentChanged, this, &TFrm_Cad_Aluno::showQueuePlace);
    connect(requests, &ds::ClientDataSet::stateChanged, this, &TFrm_Cad_Aluno::showQueuePlace);
}

void TFrm_Cad_Aluno::buildQueueLine()
{
    m_lbl_fila = new QLabel(editorArea());
    m_lbl_fila->setObjectName(QStringLiteral("lbl_fila"));
    QFont bold = m_lbl_fila->font();
    bold.setBold(true);
    m_lbl_fila->setFont(bold);
    QPalette blue = m_lbl_fila->palette();
    blue.setColor(QPalette::WindowText, QColor(0x1f, 0x4e, 0x79));
    m_lbl_fila->setPalette(blue);
    auto* rule = new QLabel(requests::queueRule(), editorArea());
    rule->setObjectName(QStringLiteral("lbl_regra_fila"));
    rule->setWordWrap(true);
    QFont small = rule->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    rule->setFont(small);
    QPalette grey = rule->palette();
    grey.setColor(QPalette::WindowText, QColor(0x59, 0x59, 0x59));
    rule->setPalette(grey);
    // the editor grid's row 1, right under the status
    editorGrid()->addWidget(m_lbl_fila, 2, 0, 1, 4);
    editorGrid()->addWidget(rule, 3, 0, 1, 4);
}

// ---- place in the queue -----------------------------------------------------------------

void TFrm_Cad_Aluno::recomputeQueue()
{
    m_queue = requests::requestQueue(*dataSet());
    m_queueStale = false;
    showQueueChange();
}

// A save moves the saved request in the queue it left and the one it joined, not every other.
void TFrm_Cad_Aluno::placeSavedRequest(int key)
{
    ds::ClientDataSet* cds = dataSet();
    if (m_queueStale || cds->isEmpty() || cds->fieldByName(QStringLiteral("CODIGO")).asInteger() != key) {
        recomputeQueue(); // the saved row is out of view: read from them all
        return;
    }
    requests::placeCurrent(m_queue, *cds);
    showQueueChange();
}

void TFrm_Cad_Aluno::showQueueChange()
{
    dbw::widenColumnsForRowsInView(DBGrid1()); // the places, wider than the column left empty for them
    DBGrid1()->viewport()->update();
    showQueuePlace();
}

// On opening, reading every request for the queue would hold back the list itself: the grid
// is painted first and the places fill in right after.
void TFrm_Cad_Aluno::recomputeQueueAfterPaint()
{
    m_queue = {};
    m_queueStale = true;
    showQueuePlace();
    DBGrid1()->viewport()->installEventFilter(this);
}

bool TFrm_Cad_Aluno::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == DBGrid1()->viewport()) {
        watched->removeEventFilter(this);
        // queued: runs once this paint is on screen
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_queueStale && !dataSet()->isEditing())
                    dlg::guarded(this, [this] { recomputeQueue(); });
            },
            Qt::QueuedConnection);
    }
    return RecordScreen::eventFilter(watched, event);
}

std::optional<requests::QueuePlace> TFrm_Cad_Aluno::queuePlace()
{
    ds::ClientDataSet* cds = dataSet();
    if (!cds->isActive() || cds->isEmpty() || cds->state() == ds::DataSetState::Insert)
        return std::nullopt;
    if (m_queueStale && !cds->isEditing())
        recomputeQueue(); // asked for before the first paint
    return m_queue.placeOf(cds->fieldByName(QStringLiteral("CODIGO")).asInteger());
}

void TFrm_Cad_Aluno::showQueuePlace()
{
    std::optional<requests::QueuePlace> place;
    if (!m_queueStale)
        place = queuePlace();
    m_lbl_fila->setText(place ? requests::placeText(*place) : QString());
}

// ---- one child, one request ------------------------------------------------------------

requests::ChildIdentity TFrm_Cad_Aluno::typedChild() const
{
    ds::ClientDataSet* cds = dataSet();
    auto text = [cds](const char* field) { return cds->fieldByName(QLatin1String(field)).asString(); };
    return {cds->fieldByName(QStringLiteral("CODIGO")).asInteger(), text("NOME_ALUNO"),
            cds->fieldByName(QStringLiteral("DATA_NASC")).asDate(), text("CPF"), text("NIS_ALUNO")};
}

bool TFrm_Cad_Aluno::confirmNotRepeated()
{
    dataSource()->updateRecord(); // the row as typed
    const requests::ChildIdentity child = typedChild();
    if (dataSet()->state() == ds::DataSetState::Edit && m_childWhenEdited &&
        sameRuleKeys(child, *m_childWhenEdited))
        return true; // asked, if at all, when the child was typed
    const std::vector<requests::DuplicateMatch> matches = requests::findDuplicates(dm->conexao, child);
    if (matches.empty())
        return true;
    if (dlg::askYesNo(this, requests::duplicateTitle(), requests::duplicateQuestion(matches),
                      dlg::Icon::Question, dlg::Button::No))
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
    placeSavedRequest(key);
    // the save's transaction wrote the history: read it once the change is stored
    m_historyTab->refreshIfShown();
}

void TFrm_Cad_Aluno::bntexcluirClick()
{
    const int key = dataSet()->isEmpty() ? 0 : dataSet()->fieldByName(QStringLiteral("CODIGO")).asInteger();
    const std::optional<ds::ApplyResult> result = deleteRow();
    if (!result || dataSet()->isEditing())
        return;
    if (!result->ok() || m_queueStale) {
        recomputeQueue(); // the rows were read again
        return;
    }
    m_queue.drop(key);
    showQueueChange();
}

void TFrm_Cad_Aluno::bntcancelarClick()
{
    // Only a refused change, posted before it was refused, is dropped and the rows read again.
    const bool rowsReadAgain = dataSet()->changeCount() > 0;
    RecordScreen::bntcancelarClick();
    if (rowsReadAgain && !dataSet()->isEditing())
        recomputeQueue();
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
