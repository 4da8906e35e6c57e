/*
 * Lists the reserved seats whose deadline has passed and releases them all at once. reload queries
 * the overdue seats for the clock's current date, rebuilds the table and the count label, and
 * enables Liberar only when the list is not empty. LiberarClick asks first, releases every listed
 * seat with a fixed reason and status, reloads, and reports how many were released.
 * openOverdueSeats first checks that the seat table exists and otherwise shows what the database
 * lacks. The clock can be replaced, and replacing it reloads at once.
 */
#include "referral/U_reservas_vencidas.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/GridColumns.h"
#include "requests/FollowUpTables.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString day(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// kReason is stored with each released seat and kStatus is the status the requests go back to;
// kStatus also appears in the rule label and in the question.
const QString kReason = QStringLiteral("PRAZO VENCIDO SEM A FAMILIA COMPARECER");
const QString kStatus = QStringLiteral("NAO ATENDE");

} // namespace

TFrm_Reservas_Vencidas::TFrm_Reservas_Vencidas(QWidget* parent)
    : FormDialog(parent), m_table(new QTableWidget(this)), m_count(new QLabel(this)),
      m_liberar(new QPushButton(QStringLiteral("Liberar"), this))
{
    setObjectName(QStringLiteral("Frm_Reservas_Vencidas"));
    setWindowTitle(QStringLiteral("RESERVAS COM PRAZO VENCIDO"));
    // Title, system menu and close button only, so the window has no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSystemCloseAllowed(true);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    auto* rule =
        new QLabel(QStringLiteral("Aparecem as vagas reservadas cujo prazo para a família comparecer já "
                                  "venceu. \"Liberar\" devolve todas as vagas da lista e os pedidos "
                                  "voltam para %1.")
                       .arg(kStatus),
                   this);
    rule->setObjectName(QStringLiteral("lbl_regra"));
    rule->setWordWrap(true);
    layout->addWidget(rule);
    m_table->setObjectName(QStringLiteral("grid_reservas"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    dbw::fitColumnsToGrid(m_table);
    dbw::addCsvExport(m_table);
    layout->addWidget(m_table, 1);
    auto* bottom = new QHBoxLayout;
    m_count->setObjectName(QStringLiteral("lbl_quantidade"));
    bottom->addWidget(m_count, 1);
    m_liberar->setObjectName(QStringLiteral("Liberar"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btn_sair"));
    for (QPushButton* b : {m_liberar, sair}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    connect(m_liberar, &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { LiberarClick(); }); });
    connect(sair, &QPushButton::clicked, this, &FormDialog::leave);
    // The first load uses the default clock; setClock reloads again with its own.
    reload();
}

void TFrm_Reservas_Vencidas::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    reload();
}

void TFrm_Reservas_Vencidas::reload()
{
    // Only the date part of m_now is passed, so the time of day never changes which seats are
    // overdue.
    m_overdue = requests::overdueSeats(dm->conexao, m_now().date());
    const QStringList headings = {
        QStringLiteral("CODIGO"),       QStringLiteral("PEDIDO"), QStringLiteral("ALUNO"),
        QStringLiteral("ESCOLA"),       QStringLiteral("SERIE"),  QStringLiteral("TURNO"),
        QStringLiteral("RESERVADA EM"), QStringLiteral("PRAZO"),  QStringLiteral("USUARIO")};
    // clear() removes the header items as well, which is why the column count and headings are set
    // again on every reload.
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    // Table rows and m_overdue, which overdue() exposes, share the same indexes.
    m_table->setRowCount(static_cast<int>(m_overdue.size()));
    for (int r = 0; r < static_cast<int>(m_overdue.size()); ++r) {
        const requests::Seat& seat = m_overdue[static_cast<size_t>(r)];
        const QStringList cells = {QString::number(seat.code),
                                   QString::number(seat.request),
                                   seat.child,
                                   seat.school,
                                   seat.grade,
                                   seat.shift,
                                   day(seat.reservedOn),
                                   day(seat.deadline),
                                   seat.user};
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_count->setText(QStringLiteral("%1 reserva(s) com prazo vencido").arg(m_overdue.size()));
    // With nothing overdue the button is disabled, and LiberarClick also returns early on an empty
    // list.
    m_liberar->setEnabled(!m_overdue.empty());
}

// Releases exactly the seats read at the last reload rather than querying again, so a seat that
// has become overdue since then waits for the next reload.
void TFrm_Reservas_Vencidas::LiberarClick()
{
    if (m_overdue.empty())
        return;
    if (!dlg::askYesNo(
            this, QStringLiteral("Liberar"),
            QStringLiteral("Liberar as %1 vaga(s) reservada(s) com prazo vencido? Os pedidos voltam "
                           "para %2.")
                .arg(m_overdue.size())
                .arg(kStatus)))
        return;
    std::vector<int> seats;
    for (const requests::Seat& seat : m_overdue)
        seats.push_back(seat.code);
    // The closing message reports this returned count rather than the size of the list that was
    // asked about.
    const int released =
        requests::releaseSeats(dm->conexao, seats, kReason, kStatus, signedInLogin(), m_now());
    // Reloading after the release leaves only the seats that are still overdue in the table.
    reload();
    dlg::showMessage(this, QStringLiteral("%1 vaga(s) liberada(s).").arg(released));
}

// The window is a local object run modally, so it is destroyed as soon as exec returns.
void openOverdueSeats(QWidget* owner)
{
    if (!requests::hasTable(dm->conexao, requests::seatTable())) {
        dlg::showMessage(owner, requests::missingTableText(dm->conexao,
                                                           QStringLiteral("as vagas reservadas da fila"),
                                                           requests::seatTable()));
        return;
    }
    TFrm_Reservas_Vencidas window(owner);
    window.exec();
}
