/*
 * Builds the search window over the data module's shared cds_cad_escolar_anual and works on that
 * dataset directly. Four colored filter groups each pair their combos with a button. Each button's
 * handler builds an expression, hands it to applyFilter and rewrites the count in Label38. The two
 * bottom search boxes refilter on every keystroke, and the sort group sets the dataset's index
 * field names. The Imprimir button and menu item both preview a list built from the same dataset.
 * buildFilters and buildBottomBar cast layout() to the vertical layout made first in the
 * constructor, so they must run after it.
 */
#include "registration/U_pesq_cad_escolar_anual.h"

#include "data/U_datamodulo.h"
#include "documents/U_rel_pesq_escolar_anual.h"
#include "forms/EnterMovesFocus.h"
#include "forms/GuardedSlots.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "registration/AnnualSearchParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace registration;

namespace {

// Group backgrounds passed to filterGroup; yellow serves both the first and the fourth group,
// which share the title ESCOLA - SERIE - TURNO.
const QColor kYellow(255, 255, 160);
const QColor kGrey(212, 208, 200);
const QColor kPaleGreen(192, 220, 192);

} // namespace

TFrm_Pes_Cad_Escolar_Anual::TFrm_Pes_Cad_Escolar_Anual(QWidget* parent)
    : FormDialog(parent), m_ds_cad_escolar_anual(new dbw::DataSource(dm->cds_cad_escolar_anual, this))
{
    setObjectName(QStringLiteral("Frm_Pes_Cad_Escolar_Anual"));
    setWindowTitle(QStringLiteral("PESQUISA CADASTRO ESCOLAR"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::systemMenuOnly() | Qt::MSWindowsFixedSizeDialogHint);
    // The title bar closes it without "Sair"'s reset, leaving the last filter in force.
    setSystemCloseAllowed(true);
    setFixedSize(1180, 640);
    m_ds_cad_escolar_anual->setObjectName(QStringLiteral("ds_cad_escolar_anual"));
    // Default for m_preview; filtrar4Click always goes through it, so setPreview changes what both
    // the menu item and the Imprimir button do.
    m_preview = [](const documents::Document& document, QWidget* owner) { document.preview(owner); };

    auto* root = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* imprimir = bar->addMenu(QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("Imprimir1"));
    QAction* tabela = imprimir->addAction(QStringLiteral("Tabela"));
    tabela->setObjectName(QStringLiteral("abela1"));
    // The menu entry runs the same handler as the bottom bar's Imprimir button, wrapped by
    // dlg::guarded like every connected handler in this window.
    connect(tabela, &QAction::triggered, this, [this] { dlg::guarded(this, [this] { filtrar4Click(); }); });
    root->setMenuBar(bar);

    // Below the menu bar the parts stack in call order: filter strip, grid (the only part with a
    // stretch, so it takes the spare height), vagas row, bottom bar.
    buildFilters();
    m_dbgrid_aluno = new dbw::DBGrid(this);
    m_dbgrid_aluno->setObjectName(QStringLiteral("dbgrid_aluno"));
    m_dbgrid_aluno->setDataSource(m_ds_cad_escolar_anual);
    m_dbgrid_aluno->setColumns(
        {{QStringLiteral("CONTROLE_INTERNO"), QStringLiteral("INSCRICAO"), Qt::AlignCenter},
         {QStringLiteral("NOME_ALUNO"), {}},
         {QStringLiteral("NOME_ESCOLA"), {}},
         {QStringLiteral("NOME_SERIE"), {}},
         {QStringLiteral("NOME_TURNO"), {}}});
    root->addWidget(m_dbgrid_aluno, 1);
    // What it should count is not settled; the total stays empty until it is.
    auto* vagas = new QHBoxLayout;
    vagas->addWidget(new QLabel(QStringLiteral("Total Vagas:"), this));
    auto* totalVagas = new QLabel(this);
    totalVagas->setObjectName(QStringLiteral("lbl_total"));
    vagas->addWidget(totalVagas);
    vagas->addStretch(1);
    root->addLayout(vagas);
    buildBottomBar();
    installEnterMovesFocus(this);
}

void TFrm_Pes_Cad_Escolar_Anual::buildFilters()
{
    auto* strip = new QHBoxLayout;
    // Connects a button's click to a member handler through connectGuarded; buildBottomBar defines
    // the same helper for its own buttons.
    auto on = [this](QPushButton* b, void (TFrm_Pes_Cad_Escolar_Anual::*handler)()) {
        connectGuarded(b, &QPushButton::clicked, this, handler);
    };
    // Out-parameter: each filterGroup call points it at the new group's grid, so the addWidget
    // calls that follow always fill the group just made.
    QGridLayout* grid = nullptr;

    QGroupBox* first = filterGroup(this, QStringLiteral("GroupBox1"),
                                   QStringLiteral("ESCOLA - SERIE - TURNO"), kYellow, &grid);
    m_db_escola_5 = schoolPick(first, QStringLiteral("db_escola_5"));
    m_db_serie_5 = gradePick(first, QStringLiteral("db_serie_5"));
    m_db_turno_5 = shiftPick(first, QStringLiteral("db_turno_5"));
    // Button3 belongs to the first group; button numbers don't follow group order (Button2 second,
    // Button4 third, Button5 fourth).
    QPushButton* button3 = filterButton(first, QStringLiteral("Button3"));
    grid->addWidget(m_db_escola_5, 0, 0, 1, 2);
    grid->addWidget(m_db_serie_5, 1, 0);
    grid->addWidget(m_db_turno_5, 1, 1);
    grid->addWidget(button3, 2, 1);
    on(button3, &TFrm_Pes_Cad_Escolar_Anual::Button3Click);
    // Stretch 3 against 2 for each of the next three groups and 1 for the sort box, so the
    // three-combo group gets the widest share.
    strip->addWidget(first, 3);

    QGroupBox* second =
        filterGroup(this, QStringLiteral("GroupBox2"), QStringLiteral("ESCOLA"), kGrey, &grid);
    m_db_escola_1 = schoolPick(second, QStringLiteral("db_escola_1"));
    QPushButton* button2 = filterButton(second, QStringLiteral("Button2"));
    grid->addWidget(m_db_escola_1, 0, 0);
    grid->addWidget(button2, 2, 0, Qt::AlignRight);
    on(button2, &TFrm_Pes_Cad_Escolar_Anual::Button2Click);
    strip->addWidget(second, 2);

    QGroupBox* third =
        filterGroup(this, QStringLiteral("GroupBox3"), QStringLiteral("ESCOLA - SERIE"), kPaleGreen, &grid);
    m_db_escola_2 = schoolPick(third, QStringLiteral("db_escola_2"));
    m_db_serie_2 = gradePick(third, QStringLiteral("db_serie_2"));
    QPushButton* button4 = filterButton(third, QStringLiteral("Button4"));
    grid->addWidget(m_db_escola_2, 0, 0);
    grid->addWidget(m_db_serie_2, 1, 0);
    grid->addWidget(button4, 2, 0, Qt::AlignRight);
    on(button4, &TFrm_Pes_Cad_Escolar_Anual::Button4Click);
    strip->addWidget(third, 2);

    QGroupBox* fourth = filterGroup(this, QStringLiteral("GroupBox4"),
                                    QStringLiteral("ESCOLA - SERIE - TURNO"), kYellow, &grid);
    m_db_escola_3 = schoolPick(fourth, QStringLiteral("db_escola_3"));
    m_db_turno_3 = shiftPick(fourth, QStringLiteral("db_turno_3"));
    QPushButton* button5 = filterButton(fourth, QStringLiteral("Button5"));
    grid->addWidget(m_db_escola_3, 0, 0);
    grid->addWidget(m_db_turno_3, 1, 0);
    grid->addWidget(button5, 2, 0, Qt::AlignRight);
    on(button5, &TFrm_Pes_Cad_Escolar_Anual::Button5Click);
    strip->addWidget(fourth, 2);

    auto* sort = new QGroupBox(this);
    sort->setObjectName(QStringLiteral("GroupBox5"));
    auto* sortLayout = new QVBoxLayout(sort);
    // None of the three is set checked here; as sibling radio buttons they become exclusive once
    // one is picked.
    m_radioinscricao = new QRadioButton(QStringLiteral("Inscricao"), sort);
    m_radioinscricao->setObjectName(QStringLiteral("radioinscricao"));
    m_radionome = new QRadioButton(QStringLiteral("Nome"), sort);
    m_radionome->setObjectName(QStringLiteral("radionome"));
    m_radioserie = new QRadioButton(QStringLiteral("Serie"), sort);
    m_radioserie->setObjectName(QStringLiteral("radioserie"));
    auto* btfiltragem = new QPushButton(QStringLiteral("Filtrar por"), sort);
    btfiltragem->setObjectName(QStringLiteral("btfiltragem"));
    btfiltragem->setAutoDefault(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_radioinscricao, m_radionome, m_radioserie, btfiltragem})
        sortLayout->addWidget(w);
    on(btfiltragem, &TFrm_Pes_Cad_Escolar_Anual::btfiltragemClick);
    strip->addWidget(sort, 1);

    // Valid only because the root QVBoxLayout made in the constructor is already this window's
    // layout.
    static_cast<QVBoxLayout*>(layout())->addLayout(strip);
}

void TFrm_Pes_Cad_Escolar_Anual::buildBottomBar()
{
    BottomBar bar = bottomBar(this);
    m_edtbuscanome = bar.edtbuscanome;
    m_edtmae = bar.edtmae;
    m_Label38 = bar.Label38;
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), bar.widget);
    imprimir->setObjectName(QStringLiteral("filtrar4"));
    imprimir->setToolTip(QStringLiteral("Clique aqui para Imprimir"));
    imprimir->setAutoDefault(false);
    // Position 3 within the row that bottomBar built, placing Imprimir among that bar's own parts.
    static_cast<QHBoxLayout*>(bar.widget->layout())->insertWidget(3, imprimir);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar.widget);

    auto on = [this](QPushButton* b, void (TFrm_Pes_Cad_Escolar_Anual::*handler)()) {
        connectGuarded(b, &QPushButton::clicked, this, handler);
    };
    on(bar.btlimpafiltro, &TFrm_Pes_Cad_Escolar_Anual::btlimpafiltroClick);
    on(bar.btSair, &TFrm_Pes_Cad_Escolar_Anual::btSairClick);
    on(imprimir, &TFrm_Pes_Cad_Escolar_Anual::filtrar4Click);
    // Each keystroke reapplies the filter from the whole box text; Label38 is not rewritten here,
    // so it keeps the count from the last button, clear or show.
    connect(m_edtbuscanome, &QLineEdit::textChanged, this, [this] {
        dlg::guarded(this, [this] { searchBox(QStringLiteral("NOME_ALUNO like "), m_edtbuscanome); });
    });
    connect(m_edtmae, &QLineEdit::textChanged, this, [this] {
        dlg::guarded(this, [this] { searchBox(QStringLiteral("NOME_ESCOLA like "), m_edtmae); });
    });
}

void TFrm_Pes_Cad_Escolar_Anual::FormShow()
{
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual::writeTotal()
{
    // Shows the record count the dataset reports after the filter just applied; run after each
    // group button, after clearing, and when the window is shown.
    m_Label38->setText(QString::number(dm->cds_cad_escolar_anual->recordCount()));
}

void TFrm_Pes_Cad_Escolar_Anual::applyFilter(const QString& expression)
{
    // Every group button and both search boxes end here, each passing a whole expression to
    // ds::replaceFilter on the data module's shared dataset.
    ds::replaceFilter(*dm->cds_cad_escolar_anual, expression);
}

void TFrm_Pes_Cad_Escolar_Anual::Button3Click()
{
    // A combo with nothing picked gives an empty currentText, which goes into the expression as it
    // is.
    applyFilter(schoolGradeShiftFilter(m_db_escola_5->currentText(), m_db_serie_5->currentText(),
                                       m_db_turno_5->currentText()));
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual::Button2Click()
{
    // Same builder as Button4 and Button5, here with the second group's school as the only column.
    applyFilter(columnsEqualFilter({{QStringLiteral("NOME_ESCOLA"), m_db_escola_1->currentText()}}));
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual::Button4Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("NOME_ESCOLA"), m_db_escola_2->currentText()},
                                    {QStringLiteral("NOME_SERIE"), m_db_serie_2->currentText()}}));
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual::Button5Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("NOME_ESCOLA"), m_db_escola_3->currentText()},
                                    {QStringLiteral("NOME_TURNO"), m_db_turno_3->currentText()}}));
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual::searchBox(const QString& prefix, const QLineEdit* box)
{
    // The prefix names the column and operator, such as "NOME_ALUNO like ", and prefixSearchFilter
    // joins it with the box's current text.
    applyFilter(prefixSearchFilter(prefix, box->text()));
}

void TFrm_Pes_Cad_Escolar_Anual::btfiltragemClick()
{
    ds::ClientDataSet* cds = dm->cds_cad_escolar_anual;
    // Tested in the order Serie, Nome, Inscricao; with no radio checked the index stays as it was,
    // and clearing the filters does not reset it.
    if (m_radioserie->isChecked())
        cds->setIndexFieldNames(QStringLiteral("NOME_SERIE"));
    else if (m_radionome->isChecked())
        cds->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    else if (m_radioinscricao->isChecked())
        cds->setIndexFieldNames(QStringLiteral("CONTROLE_INTERNO"));
}

void TFrm_Pes_Cad_Escolar_Anual::btlimpafiltroClick()
{
    // Only the first group's combos are reset; the other groups keep their picks for their next
    // click.
    for (QComboBox* combo : {m_db_escola_5, m_db_serie_5, m_db_turno_5})
        combo->setCurrentIndex(-1);
    ds::reloadUnfiltered(*dm->cds_cad_escolar_anual);
    // Emptying the box runs the name search with an empty text: every row with a name.
    {
        // Blocked so clearing fires no textChanged; the search then runs exactly once below,
        // whether or not the box held text.
        const QSignalBlocker quiet(m_edtbuscanome);
        m_edtbuscanome->clear();
    }
    searchBox(QStringLiteral("NOME_ALUNO like "), m_edtbuscanome);
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual::btSairClick()
{
    // Leaves with the filters cleared, but the index order chosen in the sort group stays on the
    // dataset.
    btlimpafiltroClick();
    leave();
}

void TFrm_Pes_Cad_Escolar_Anual::filtrar4Click()
{
    // The rows and the list are both locals, so m_preview must be done with the document before it
    // returns; a viewer that kept it would outlive them.
    const report::DataSetSource rows(*dm->cds_cad_escolar_anual);
    const TFrm_Rel_Pes_Escolar_Anual list(rows, this);
    m_preview(list, this);
}
