/*
 * Builds the tab that lists and records attempts to reach a request's family: a caption, then
 * either a notice that the database lacks the contact table, or an overdue button, a grid over the
 * contact log's data set and a box for entering a new attempt. The base tab calls showRequest when
 * the shown request should change; it reloads the log for that request and fills the number from
 * the request's first telephone. Choosing an outcome fills the answer deadline from that outcome
 * and the tab clock's today. Recording checks the request, the choices and the deadline, writes
 * through the log, and clears part of the entry only on success.
 */
#include "referral/ContactsTab.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "forms/RecordMessages.h"
#include "forms/ScreenParts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/MaskedClicks.h"
#include "platform/widgets/PickList.h"
#include "requests/ContactAttempts.h"
#include "requests/FollowUpTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace referral {

namespace {

// Both formats a computed deadline and parses a typed one, matching the "99/99/9999" mask of the
// deadline box.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

ContactsTab::ContactsTab(ds::ClientDataSet* requests, QWidget* parent) : CurrentRequestTab(requests, parent)
{
    setObjectName(QStringLiteral("tbcontatos"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(
        QStringLiteral("Tentativas de falar com a família do pedido selecionado, a mais recente primeiro."),
        this);
    caption->setWordWrap(true);
    top->addWidget(caption, 1);
    layout->addLayout(top);

    // Returning here leaves m_log, m_grid and every editor null; available() and showRequest rely
    // on m_log being null to mean the tab has nothing to show.
    if (!requests::hasTable(dm->conexao, requests::contactTable())) {
        m_notice =
            new QLabel(requests::missingTableText(dm->conexao, QStringLiteral("as tentativas de contato"),
                                                  requests::contactTable()),
                       this);
        m_notice->setObjectName(QStringLiteral("lbl_contatos_aviso"));
        m_notice->setWordWrap(true);
        m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        layout->addWidget(m_notice, 1);
        return;
    }
    m_overdue = new QPushButton(QStringLiteral("Prazos Vencidos"), this);
    m_overdue->setObjectName(QStringLiteral("btn_prazos_vencidos"));
    m_overdue->setToolTip(requests::overdueRule());
    m_overdue->setAutoDefault(false);
    top->addWidget(m_overdue);

    m_log = new requests::ContactLog(this);
    m_grid = new dbw::DBGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgrid_contatos"));
    m_grid->setDataSource(new dbw::DataSource(m_log->dataSet(), this));
    // Dates, the time and the deadline are centred, and the other columns keep the default
    // alignment.
    m_grid->setColumns({{QStringLiteral("DATA"), QStringLiteral("DATA"), Qt::AlignCenter},
                        {QStringLiteral("HORA"), QStringLiteral("HORA"), Qt::AlignCenter},
                        {QStringLiteral("CANAL"), QStringLiteral("CANAL")},
                        {QStringLiteral("RESULTADO"), QStringLiteral("RESULTADO")},
                        {QStringLiteral("PRAZO_RESPOSTA"), QStringLiteral("PRAZO"), Qt::AlignCenter},
                        {QStringLiteral("NUMERO"), QStringLiteral("NUMERO")},
                        {QStringLiteral("USUARIO"), QStringLiteral("USUARIO")},
                        {QStringLiteral("OBS"), QStringLiteral("OBS")}});
    layout->addWidget(m_grid, 1);

    auto* box = new QGroupBox(QStringLiteral("Nova tentativa de contato"), this);
    buildEntry(box);
    layout->addWidget(box);
}

void ContactsTab::buildEntry(QWidget* box)
{
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    m_channel = dbw::fixedPickList(box, QStringLiteral("cb_canal_contato"), requests::contactChannels());
    m_number = new QLineEdit(box);
    m_number->setObjectName(QStringLiteral("edt_numero_contato"));
    m_number->setMaxLength(20);
    m_outcome = dbw::fixedPickList(box, QStringLiteral("cb_resultado_contato"), requests::contactOutcomes());
    m_deadline = new QLineEdit(box);
    m_deadline->setObjectName(QStringLiteral("edt_prazo_resposta"));
    // The mask shows underscores as blanks; keepClicksOnFreePositions moves a click into the empty
    // box to its first free position, so a date is typed from the start.
    m_deadline->setInputMask(QStringLiteral("99/99/9999;_"));
    dbw::keepClicksOnFreePositions(m_deadline);
    m_note = capitalsBox(box, QStringLiteral("edt_obs_contato"));
    m_note->setMaxLength(255);
    m_record = new QPushButton(QStringLiteral("Registrar Contato"), box);
    m_record->setObjectName(QStringLiteral("btn_registrar_contato"));
    m_record->setAutoDefault(false);

    // Captions go in row 0 and their editors in row 1, in the same order and column by column; the
    // note spans three columns of row 3 beside the record button.
    const char* captions[] = {"CANAL", "NUMERO", "RESULTADO", "PRAZO RESPOSTA"};
    QWidget* editors[] = {m_channel, m_number, m_outcome, m_deadline};
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(new QLabel(QLatin1String(captions[c]), box), 0, c);
        grid->addWidget(editors[c], 1, c);
    }
    grid->addWidget(new QLabel(QStringLiteral("OBS"), box), 2, 0);
    grid->addWidget(m_note, 3, 0, 1, 3);
    grid->addWidget(m_record, 3, 3);

    // Every change of outcome recomputes the deadline and overwrites whatever was typed there.
    connect(m_outcome, &QComboBox::currentTextChanged, this, [this] { outcomeChosen(); });
    connect(m_record, &QPushButton::clicked, this,
            [this] { dlg::guarded(window(), [this] { btn_registrar_contatoClick(); }); });
}

QString ContactsTab::missingText() const
{
    return m_notice ? m_notice->text() : QString();
}

void ContactsTab::outcomeChosen()
{
    // An invalid date means the outcome sets no deadline, so the box is cleared rather than left
    // showing an earlier one.
    const QDate deadline = requests::answerDeadline(m_outcome->currentText(), m_clock.today());
    if (deadline.isValid())
        m_deadline->setText(deadline.toString(kDateFormat));
    else
        m_deadline->clear();
}

void ContactsTab::showRequest(std::optional<int> key)
{
    if (!m_log)
        return;
    m_log->showRequest(key);
    // the number to try first: the request's first telephone
    m_number->setText(key ? requests()->fieldByName(QStringLiteral("CONTATO_1")).asString() : QString());
}

void ContactsTab::btn_registrar_contatoClick()
{
    // currentRequest is empty while the request is being inserted, so attempts are only recorded
    // against a saved request.
    const std::optional<int> request = currentRequest();
    if (!request) {
        dlg::showMessage(window(),
                         QStringLiteral("Grave o pedido antes de registrar uma tentativa de contato."));
        return;
    }
    // An index of -1 means nothing is chosen; the outcome is set back to -1 after each successful
    // record.
    if (m_channel->currentIndex() < 0 || m_outcome->currentIndex() < 0) {
        dlg::showMessage(window(), QStringLiteral("Escolha o canal e o resultado da tentativa de contato."));
        return;
    }
    QDate deadline;
    // Even when nothing is typed, the masked text keeps its slashes, so the check for any digit
    // tells an empty deadline, which stays a null date meaning none, from a typed one; a day past
    // the month's end fails to parse and is refused.
    if (m_deadline->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
        deadline = QDate::fromString(m_deadline->text(), kDateFormat);
        if (!deadline.isValid()) {
            dlg::showMessage(window(), QStringLiteral("Prazo de resposta inválido: digite dia/mês/ano."));
            m_deadline->setFocus();
            return;
        }
    }
    const ds::ApplyResult result = m_log->record(
        {*request, m_clock.now(), signedInLogin(), m_channel->currentText(), m_number->text().trimmed(),
         m_outcome->currentText(), m_note->text().trimmed(), deadline});
    if (!result.ok()) {
        dlg::showError(window(), requests::contactNotRecorded(result), record_messages::saveFailedTitle());
        return;
    }
    // After a successful record, the channel and number are kept for a further attempt, while the
    // note, outcome and deadline start empty.
    m_note->clear();
    m_outcome->setCurrentIndex(-1);
    m_deadline->clear();
}

} // namespace referral
