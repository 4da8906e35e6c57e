/*
 * Calls children from a vacancy's queue, reserves a seat for the chosen one, and confirms or
 * releases the seats already given for that school, grade and shift. The constructor builds the
 * screen and ends with reload(). reload() reads the vacancy and its queue and rebuilds both grids,
 * calling showSeats() for the second. Every action (reserve, confirm, release) writes through the
 * requests functions on dm->conexao and then calls reload(), so the screen always shows what the
 * database holds afterwards. A successful reservation previews the referral document through
 * m_preview. The shared request data set dm->cdsaluno is opened here only if it was closed, and
 * FormClose closes it again only in that case.
 */
#include "referral/U_convocar.h"

#include "common/UFuncoes.h"
#include "data/ScreenChain.h"
#include "data/U_datamodulo.h"
#include "documents/U_encaminhamento_vaga.h"
#include "forms/AccessCheck.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/widgets/GridColumns.h"
#include "requests/ContactAttempts.h"
#include "requests/FollowUpTables.h"
#include "requests/RequestQueue.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// An invalid (null) date becomes an empty string, so rows with no date show a blank cell instead
// of text.
QString day(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Every button is made with autoDefault off, so pressing Enter in one of the line edits does not
// press a button in this dialog.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the layout top to bottom: the vacancy and balance labels, the queue grid, the choice and
// contact fields, the grid of seats given with its confirm and release controls, and then Reservar
// and Sair. The last steps open the request data set if needed and fill everything through
// reload().
TFrm_Convocar::TFrm_Convocar(int vacancy, QWidget* parent)
    : FormDialog(parent), m_vacancy(vacancy),
      m_preview([](const documents::Document& document, QWidget* owner) { document.preview(owner); }),
      m_lblVaga(new QLabel(this)), m_lblSaldo(new QLabel(this)), m_grdFila(new QTableWidget(this)),
      m_edtMotivo(new QLineEdit(this)), m_spnDiasPrazo(new QSpinBox(this)), m_lblPrazo(new QLabel(this)),
      m_cbCanal(new QComboBox(this)), m_cbResultado(new QComboBox(this)),
      m_reservar(button(this, QStringLiteral("Reservar"), QStringLiteral("Reservar"))),
      m_grdReservas(new QTableWidget(this)), m_edtMotivoLiberacao(new QLineEdit(this)),
      m_cbStatusLiberacao(new QComboBox(this))
{
    setObjectName(QStringLiteral("Frm_Convocar"));
    setWindowTitle(QStringLiteral("CONVOCAR DA FILA"));
    setWindowFlags(frames::everyButton());
    setSystemCloseAllowed(true);
    resize(1000, 700);

    auto* layout = new QVBoxLayout(this);
    m_lblVaga->setObjectName(QStringLiteral("lblVaga"));
    QFont big = m_lblVaga->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    m_lblVaga->setFont(big);
    layout->addWidget(m_lblVaga);
    m_lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    layout->addWidget(m_lblSaldo);
    auto* rule = new QLabel(requests::queueRule(), this);
    rule->setObjectName(QStringLiteral("lbl_regra"));
    rule->setWordWrap(true);
    layout->addWidget(rule);

    m_grdFila->setObjectName(QStringLiteral("grdFila"));
    m_grdFila->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdFila->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdFila->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdFila->verticalHeader()->hide();
    dbw::fitColumnsToGrid(m_grdFila);
    layout->addWidget(m_grdFila, 1);

    auto* form = new QFormLayout;
    m_edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    m_edtMotivo->setMaxLength(255);
    m_edtMotivo->setPlaceholderText(
        QStringLiteral("obrigatório para convocar outra criança que não a primeira da fila"));
    form->addRow(QStringLiteral("Motivo da escolha:"), m_edtMotivo);
    auto* deadline = new QHBoxLayout;
    m_spnDiasPrazo->setObjectName(QStringLiteral("spnDiasPrazo"));
    // The family's deadline is counted in working days, from 1 to 30, and starts at
    // requests::kDefaultDeadlineDays.
    m_spnDiasPrazo->setRange(1, 30);
    m_spnDiasPrazo->setValue(requests::kDefaultDeadlineDays);
    m_spnDiasPrazo->setSuffix(QStringLiteral(" dia(s) útil(eis)"));
    m_lblPrazo->setObjectName(QStringLiteral("lblPrazo"));
    deadline->addWidget(m_spnDiasPrazo);
    deadline->addWidget(m_lblPrazo, 1);
    form->addRow(QStringLiteral("Prazo para a família:"), deadline);
    auto* contact = new QHBoxLayout;
    m_cbCanal->setObjectName(QStringLiteral("cbCanal"));
    m_cbCanal->addItems(requests::contactChannels());
    m_cbResultado->setObjectName(QStringLiteral("cbResultado"));
    m_cbResultado->addItems(requests::contactOutcomes());
    contact->addWidget(m_cbCanal);
    contact->addWidget(m_cbResultado);
    contact->addStretch(1);
    form->addRow(QStringLiteral("Contato com a família:"), contact);
    layout->addLayout(form);

    auto* given = new QLabel(QStringLiteral("Vagas dadas desta escola, série e turno:"), this);
    layout->addWidget(given);
    m_grdReservas->setObjectName(QStringLiteral("grdReservas"));
    m_grdReservas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdReservas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdReservas->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdReservas->verticalHeader()->hide();
    dbw::fitColumnsToGrid(m_grdReservas);
    layout->addWidget(m_grdReservas, 1);
    auto* release = new QHBoxLayout;
    auto* confirmar =
        button(this, QStringLiteral("ConfirmarMatricula"), QStringLiteral("Confirmar matrícula"));
    release->addWidget(confirmar);
    release->addSpacing(24);
    release->addWidget(new QLabel(QStringLiteral("Motivo da liberação:"), this));
    m_edtMotivoLiberacao->setObjectName(QStringLiteral("edtMotivoLiberacao"));
    m_edtMotivoLiberacao->setMaxLength(255);
    m_edtMotivoLiberacao->setPlaceholderText(QStringLiteral("desistiu, não atendeu, número errado..."));
    release->addWidget(m_edtMotivoLiberacao, 1);
    release->addWidget(new QLabel(QStringLiteral("O pedido volta para:"), this));
    m_cbStatusLiberacao->setObjectName(QStringLiteral("cbStatusLiberacao"));
    m_cbStatusLiberacao->addItems(requests::statusesAfterRelease());
    release->addWidget(m_cbStatusLiberacao);
    auto* liberar = button(this, QStringLiteral("Liberar"), QStringLiteral("Liberar"));
    release->addWidget(liberar);
    layout->addLayout(release);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* sair = button(this, QStringLiteral("btnSair"), QStringLiteral("Sair"));
    bottom->addWidget(m_reservar);
    bottom->addWidget(sair);
    layout->addLayout(bottom);

    // Each change of the day count redraws the date shown beside it, so that label always matches
    // what ReservarClick will store.
    connect(m_spnDiasPrazo, &QSpinBox::valueChanged, this, [this] { showDeadline(); });
    connect(m_reservar, &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { ReservarClick(); }); });
    connect(sair, &QPushButton::clicked, this, &FormDialog::leave);
    connect(confirmar, &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { ConfirmarMatriculaClick(); }); });
    connect(liberar, &QPushButton::clicked, this, [this] { dlg::guarded(this, [this] { LiberarClick(); }); });

    // The dialog borrows dm->cdsaluno and opens it only when it is closed. m_openedRequests
    // remembers this so FormClose leaves an already open data set alone.
    if (!dm->cdsaluno->isActive()) {
        dm->sqlaluno->open();
        dm->cdsaluno->open();
        m_openedRequests = true;
    }
    reload();
}

TFrm_Convocar::~TFrm_Convocar() = default;

// Called after construction, so reload() runs again: the deadline label, the ages and the
// "vencido" marks are recomputed with the new clock.
void TFrm_Convocar::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    reload();
}

// Closing is never refused. The dialog only undoes its own opening of the request data set.
void TFrm_Convocar::FormClose(bool& canClose)
{
    Q_UNUSED(canClose)
    if (m_openedRequests) {
        dm->sqlaluno->close();
        dm->cdsaluno->close();
    }
}

// The label shows the day that comes the chosen number of working days after the clock's current
// date. This is the same computation ReservarClick stores as the deadline.
void TFrm_Convocar::showDeadline()
{
    m_lblPrazo->setText(
        QStringLiteral("até %1").arg(day(requests::addWorkingDays(m_now().date(), m_spnDiasPrazo->value()))));
}

// Rebuilds the whole screen from the database, and every action calls it afterwards. If the
// vacancy has been deleted, the queue stays empty and Reservar is disabled. Otherwise the balance
// line is shown and the queue is read for the vacancy's school, grade and shift. The reservation
// grid is refreshed on both paths.
void TFrm_Convocar::reload()
{
    showDeadline();
    const std::optional<requests::Vacancy> vacancy = requests::readVacancy(dm->conexao, m_vacancy);
    m_candidates.clear();
    if (!vacancy) {
        m_lblVaga->setText(QStringLiteral("A vaga %1 não está mais no cadastro.").arg(m_vacancy));
        m_lblSaldo->clear();
    } else {
        m_lblVaga->setText(
            QStringLiteral("%1 / %2 / %3").arg(vacancy->school, vacancy->grade, vacancy->shift));
        m_lblSaldo->setText(QStringLiteral("Vagas: %1    Reservadas: %2    Confirmadas: %3    Livres: %4")
                                .arg(vacancy->reported)
                                .arg(vacancy->seats.reserved)
                                .arg(vacancy->seats.confirmed)
                                .arg(vacancy->free()));
        // The candidates come from the rows already loaded in dm->cdsaluno, in the queue's order.
        // Their last contacts are then read from the database into the same vector.
        m_candidates =
            requests::nextChildren(*dm->cdsaluno, vacancy->school, vacancy->grade, vacancy->shift, kProposed);
        requests::readLastContacts(dm->conexao, m_candidates);
    }
    const QStringList headings = {QStringLiteral("FILA"),          QStringLiteral("CODIGO"),
                                  QStringLiteral("ALUNO"),         QStringLiteral("IDADE"),
                                  QStringLiteral("DATA"),          QStringLiteral("STATUS"),
                                  QStringLiteral("ÚLTIMO CONTATO")};
    // clear() also removes the header labels, so the headings are set again on every reload.
    m_grdFila->clear();
    m_grdFila->setColumnCount(static_cast<int>(headings.size()));
    m_grdFila->setHorizontalHeaderLabels(headings);
    m_grdFila->setRowCount(static_cast<int>(m_candidates.size()));
    const QDate today = m_now().date();
    for (int r = 0; r < static_cast<int>(m_candidates.size()); ++r) {
        const requests::Candidate& c = m_candidates[static_cast<size_t>(r)];
        const QStringList cells = {QStringLiteral("%1º").arg(c.position),
                                   QString::number(c.request),
                                   c.child,
                                   c.birth.isValid() ? ageText(c.birth, today) : QString(),
                                   day(c.served),
                                   c.status,
                                   c.lastContact};
        for (int col = 0; col < static_cast<int>(cells.size()); ++col)
            m_grdFila->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // The first child in the queue starts selected, so Reservar with no further choice calls the
    // head of the queue and needs no reason.
    if (!m_candidates.empty())
        m_grdFila->selectRow(0);
    // Reservar is usable only with at least one free seat and at least one child waiting.
    // LiberarClick relies on this before it reads m_candidates.front().
    const bool free = vacancy && vacancy->free() > 0;
    m_reservar->setEnabled(free && !m_candidates.empty());
    showSeats();
    // Only one note is added. With zero free seats, "não há vaga livre" wins, even when the queue
    // is also empty.
    if (vacancy && !free)
        m_lblSaldo->setText(m_lblSaldo->text() + QStringLiteral("    (não há vaga livre)"));
    else if (vacancy && m_candidates.empty())
        m_lblSaldo->setText(m_lblSaldo->text() + QStringLiteral("    (ninguém aguarda nesta fila)"));
}

// Returns -1 when nothing is selected (currentRow is -1) or the row is beyond the candidates, so
// callers can test for a negative value.
int TFrm_Convocar::selectedLine() const
{
    const int row = m_grdFila->currentRow();
    return row >= 0 && row < static_cast<int>(m_candidates.size()) ? row : -1;
}

// Reserves a seat for the selected child. Any row except the first one needs a reason. Whatever
// the outcome, the request list is refreshed and the screen reloaded. Only a granted reservation
// clears the reason and previews the referral.
void TFrm_Convocar::ReservarClick()
{
    const int line = selectedLine();
    if (line < 0) {
        dlg::showMessage(this, QStringLiteral("Selecione na lista a criança a convocar."));
        return;
    }
    const QString reason = m_edtMotivo->text().simplified();
    if (line > 0 && reason.isEmpty()) {
        dlg::showMessage(this,
                         QStringLiteral("Para convocar outra criança que não a primeira da fila, escreva o "
                                        "motivo da escolha."));
        m_edtMotivo->setFocus();
        return;
    }
    const requests::Candidate chosen = m_candidates[static_cast<size_t>(line)];
    requests::SeatRequest wanted;
    wanted.vacancy = m_vacancy;
    wanted.request = chosen.request;
    wanted.user = signedInLogin();
    wanted.when = m_now();
    wanted.deadline = requests::addWorkingDays(wanted.when.date(), m_spnDiasPrazo->value());
    // A reason typed while the first row is selected is not stored. The choice needs justifying
    // only when it skips the queue.
    wanted.choiceReason = line > 0 ? reason : QString();
    wanted.channel = m_cbCanal->currentText();
    wanted.outcome = m_cbResultado->currentText();
    const requests::ReserveResult result = requests::reserveSeat(dm->conexao, wanted);
    // The refresh runs for every outcome and is skipped while a request row is being edited in the
    // shared data set.
    if (dm->cdsaluno->isActive() && !dm->cdsaluno->isEditing())
        dm->cdsaluno->refresh(); // the child referred leaves the queue
    switch (result.outcome) {
    case requests::ReserveOutcome::SeatGone:
        dlg::showMessage(this, requests::seatTakenElsewhere());
        break;
    case requests::ReserveOutcome::RequestTaken:
        dlg::showMessage(this,
                         QStringLiteral("O pedido %1 (%2) já não aguarda vaga: foi encaminhado ou recebeu "
                                        "vaga em outra estação.")
                             .arg(chosen.request)
                             .arg(chosen.child));
        break;
    case requests::ReserveOutcome::Reserved:
        m_edtMotivo->clear();
        printReferral(chosen.request);
        break;
    }
    // The reload also covers the refused outcomes, where another station took the seat or the
    // request: the screen then shows the current state.
    reload();
}

// Fills the second grid with every seat recorded for this vacancy and keeps them in m_seats, so
// selectedSeat() can map a grid row back to its seat.
void TFrm_Convocar::showSeats()
{
    m_seats = requests::seatsOfVacancy(dm->conexao, m_vacancy);
    const QStringList headings = {QStringLiteral("CODIGO"),       QStringLiteral("PEDIDO"),
                                  QStringLiteral("ALUNO"),        QStringLiteral("SITUACAO"),
                                  QStringLiteral("RESERVADA EM"), QStringLiteral("PRAZO"),
                                  QStringLiteral("USUARIO")};
    m_grdReservas->clear();
    m_grdReservas->setColumnCount(static_cast<int>(headings.size()));
    m_grdReservas->setHorizontalHeaderLabels(headings);
    m_grdReservas->setRowCount(static_cast<int>(m_seats.size()));
    const QDate today = m_now().date();
    for (int r = 0; r < static_cast<int>(m_seats.size()); ++r) {
        const requests::Seat& seat = m_seats[static_cast<size_t>(r)];
        // A seat is overdue only while it is still reserved and its deadline is strictly before
        // today. A deadline equal to today is not marked.
        const bool overdue =
            seat.state == requests::seatReserved() && seat.deadline.isValid() && seat.deadline < today;
        const QStringList cells = {QString::number(seat.code),
                                   QString::number(seat.request),
                                   seat.child,
                                   seat.state,
                                   day(seat.reservedOn),
                                   day(seat.deadline) + (overdue ? QStringLiteral(" (vencido)") : QString()),
                                   seat.user};
        for (int col = 0; col < static_cast<int>(cells.size()); ++col)
            m_grdReservas->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    if (!m_seats.empty())
        m_grdReservas->selectRow(0);
}

// Returns a copy, so the seat stays usable after reload() replaces m_seats. LiberarClick depends
// on this when it shows the child's name after reloading.
std::optional<requests::Seat> TFrm_Convocar::selectedSeat() const
{
    const int row = m_grdReservas->currentRow();
    if (row < 0 || row >= static_cast<int>(m_seats.size()))
        return std::nullopt;
    return m_seats[static_cast<size_t>(row)];
}

// A false result from confirmSeat means the seat is no longer in the reserved state. The screen is
// reloaded either way.
void TFrm_Convocar::ConfirmarMatriculaClick()
{
    const std::optional<requests::Seat> seat = selectedSeat();
    if (!seat) {
        dlg::showMessage(this, QStringLiteral("Selecione na lista de vagas dadas a vaga a confirmar."));
        return;
    }
    if (!requests::confirmSeat(dm->conexao, seat->code, signedInLogin(), m_now()))
        dlg::showMessage(this,
                         QStringLiteral("A vaga de %1 não está mais reservada: foi confirmada ou liberada "
                                        "em outra estação.")
                             .arg(seat->child));
    reload();
}

// Releases the selected seat with a required reason and the status the request returns to. It then
// may offer to call the next child in the queue for the seat just freed.
void TFrm_Convocar::LiberarClick()
{
    const std::optional<requests::Seat> seat = selectedSeat();
    if (!seat) {
        dlg::showMessage(this, QStringLiteral("Selecione na lista de vagas dadas a vaga a liberar."));
        return;
    }
    const QString reason = m_edtMotivoLiberacao->text().simplified();
    if (reason.isEmpty()) {
        dlg::showMessage(this, QStringLiteral("Escreva o motivo da liberação da vaga."));
        m_edtMotivoLiberacao->setFocus();
        return;
    }
    // The count tells how many of the given seats were actually released. With a single code, 0
    // means another station had already released it.
    const int released = requests::releaseSeats(dm->conexao, {seat->code}, reason,
                                                m_cbStatusLiberacao->currentText(), signedInLogin(), m_now());
    if (dm->cdsaluno->isActive() && !dm->cdsaluno->isEditing())
        dm->cdsaluno->refresh(); // the request may be back in the queue
    reload();
    // This check runs after reload(), so the grids already show the other station's change when
    // the message appears.
    if (released == 0) {
        dlg::showMessage(
            this, QStringLiteral("A vaga de %1 já tinha sido liberada em outra estação.").arg(seat->child));
        return;
    }
    m_edtMotivoLiberacao->clear();
    // After the reload, an enabled Reservar guarantees a free seat and a non-empty queue, so
    // front() is valid. Row 0 is selected before ReservarClick so no reason is asked for.
    if (m_reservar->isEnabled() &&
        dlg::askYesNo(this, QStringLiteral("Convocar o próximo"),
                      QStringLiteral("A vaga de %1 foi liberada. Convocar o próximo da fila, %2?")
                          .arg(seat->child, m_candidates.front().child))) {
        m_grdFila->selectRow(0);
        ReservarClick();
    }
}

// Shows the referral document for the given request. The data set behind it is built on the first
// call and reused on later ones.
void TFrm_Convocar::printReferral(int request)
{
    // The ScreenChain is created once per dialog and kept in m_referred.
    if (!m_referred)
        m_referred = std::make_unique<ScreenChain>(
            this,
            ScreenChain::Names{QStringLiteral("sqlconvocado"), QStringLiteral("provconvocado"),
                               QStringLiteral("cdsconvocado")},
            QStringLiteral("ENCAMINHAMENTO"),
            QStringLiteral("select * from ENCAMINHAMENTO where CODIGO = :codigo"));
    ds::ClientDataSet* referred = m_referred->dataSet;
    // The data set is closed before the parameter changes, so open() runs the query again for this
    // request's code.
    referred->close();
    referred->setParam(QStringLiteral("codigo"), request);
    referred->open();
    if (!dm->cdspresidente->isActive())
        dm->cdspresidente->open();
    const report::DataSetSource aluno(*referred);
    const report::DataSetSource presidente(*dm->cdspresidente);
    const TFrm_encaminhamento_vaga document(aluno, presidente, this);
    m_preview(document, this);
}

// Opens the queue window for a stored vacancy. It refuses with a message when the reserved-seat
// table does not exist in the database or no vacancy is given. The table check comes first.
void openConvocar(QWidget* owner, std::optional<int> vacancy, const std::function<QDateTime()>& now)
{
    if (!requests::hasTable(dm->conexao, requests::seatTable())) {
        dlg::showMessage(owner, requests::missingTableText(dm->conexao,
                                                           QStringLiteral("as vagas reservadas da fila"),
                                                           requests::seatTable()));
        return;
    }
    if (!vacancy) {
        dlg::showMessage(owner, QStringLiteral("Selecione uma vaga gravada para convocar da fila."));
        return;
    }
    TFrm_Convocar window(*vacancy, owner);
    // An empty function keeps the dialog's own clock. Only a caller that passes a clock (such as a
    // test with a fixed day) replaces it.
    if (now)
        window.setClock(now);
    window.exec();
}
