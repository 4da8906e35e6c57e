/*
 * Shows every public waiting list as it stands when the window opens, with one grid row per
 * waiting line across all sections, a count of requests and lists, printing and CSV export. The
 * sections and the moment they were read are kept as members, so "Imprimir" prints the same
 * snapshot with the same time however long the window stays open.
 */
#include "referral/U_lista_publica.h"

#include "data/U_datamodulo.h"
#include "documents/U_lista_espera_publica.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/GridColumns.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// The waiting requests are read through dm->conexao in the initializer list, before any widget
// exists. If that read throws, no window is built. The default preview opens the document's own
// print preview and can be swapped through setPreview.
TFrm_Lista_Publica::TFrm_Lista_Publica(QWidget* parent)
    : FormDialog(parent),
      m_preview([](const documents::Document& document, QWidget* owner) { document.preview(owner); }),
      m_madeAt(QDateTime::currentDateTime()),
      m_sections(requests::publicWaitingList(requests::waitingRequests(dm->conexao))),
      m_model(new QStandardItemModel(this)), m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("Frm_Lista_Publica"));
    setWindowTitle(QStringLiteral("LISTA DE ESPERA PÚBLICA"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSystemCloseAllowed(true);
    resize(1000, 560);

    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(requests::publicListNote() + u'\n' + requests::queueRule(), this);
    note->setObjectName(QStringLiteral("lbl_regra"));
    note->setWordWrap(true);
    layout->addWidget(note);

    m_model->setHorizontalHeaderLabels(requests::publicListColumns());
    // Counts lines across all sections, while the label also shows how many sections there are.
    // For example, two sections with 3 and 4 lines give "7 pedido(s) na fila de espera, em 2
    // lista(s)".
    int waiting = 0;
    for (const requests::PublicSection& section : m_sections) {
        for (const requests::PublicLine& line : section.lines) {
            QList<QStandardItem*> cells;
            for (const QString& cell : requests::publicListCells(section, line))
                cells << new QStandardItem(cell);
            m_model->appendRow(cells);
            ++waiting;
        }
    }
    m_grid->setObjectName(QStringLiteral("grid_lista_publica"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    dbw::fitColumnsToGrid(m_grid);
    // The CSV action is attached to the grid, and the "Exportar para CSV..." button only triggers
    // it, so both routes run the same export.
    QAction* csv = dbw::addCsvExport(m_grid);
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* count = new QLabel(
        QStringLiteral("%1 pedido(s) na fila de espera, em %2 lista(s)").arg(waiting).arg(m_sections.size()),
        this);
    count->setObjectName(QStringLiteral("lbl_quantidade"));
    bottom->addWidget(count, 1);
    auto* print = new QPushButton(QStringLiteral("Imprimir"), this);
    print->setObjectName(QStringLiteral("btn_imprimir_lista"));
    auto* export_ = new QPushButton(QStringLiteral("Exportar para CSV..."), this);
    export_->setObjectName(QStringLiteral("btn_exportar_csv"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btn_sair"));
    // With autoDefault off, pressing Enter does not click whichever of these buttons has focus.
    for (QPushButton* b : {print, export_, sair}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    connect(print, &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { btn_imprimir_listaClick(); }); });
    connect(export_, &QPushButton::clicked, csv, &QAction::trigger);
    connect(sair, &QPushButton::clicked, this, &FormDialog::leave);
}

void TFrm_Lista_Publica::btn_imprimir_listaClick()
{
    // The document lives on the stack and is built from the kept sections and m_madeAt. It exists
    // only while m_preview runs, so a preview must finish with it before returning.
    const TFrm_Lista_Espera_Publica document(m_sections, m_madeAt, this);
    m_preview(document, this);
}
