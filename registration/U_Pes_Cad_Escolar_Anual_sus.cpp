/*
 * Lists the data module's cds_cad_escolar_anual through a DataSource owned by this dialog. It
 * narrows the list by the school, grade and shift picked in its filter group. Button3Click swaps
 * in the equality filter built by schoolGradeShiftFilter and writes the row count into the bottom
 * bar's counter. btlimpafiltroClick clears the three picks and the name box, reloads the dataset
 * without a filter, and writes the count. Until one of those two runs, the counter shows the text
 * set by bottomBar. All three buttons are connected through connectGuarded, and Enter moves the
 * focus between the widgets. The filter is applied to the shared dataset, so other screens listing
 * it see the same filter.
 */
#include "registration/U_Pes_Cad_Escolar_Anual_sus.h"

#include "data/U_datamodulo.h"
#include "forms/EnterMovesFocus.h"
#include "forms/GuardedSlots.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "registration/AnnualSearchParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace registration;

TFrm_Pes_Cad_Escolar_Anual_SUS::TFrm_Pes_Cad_Escolar_Anual_SUS(QWidget* parent)
    : FormDialog(parent), m_ds_cad_escolar_anual(new dbw::DataSource(dm->cds_cad_escolar_anual, this))
{
    setObjectName(QStringLiteral("Frm_Pes_Cad_Escolar_Anual_SUS"));
    setWindowTitle(QStringLiteral("Frm_Pes_Cad_Escolar_Anual_SUS"));
    // Application modality blocks every other window while this search is open, not only its
    // parent.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::everyButton());
    resize(1180, 600);
    m_ds_cad_escolar_anual->setObjectName(QStringLiteral("ds_cad_escolar_anual"));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // filterGroup fills this pointer. The pick-lists are then placed in the first row of the
    // group's grid.
    QGridLayout* grid = nullptr;
    QGroupBox* group = filterGroup(this, QStringLiteral("GroupBox1"),
                                   QStringLiteral("ESCOLA - SERIE - TURNO"), QColor(255, 255, 160), &grid);
    m_db_escola_5 = schoolPick(group, QStringLiteral("db_escola_5"));
    m_db_serie_5 = gradePick(group, QStringLiteral("db_serie_5"));
    m_db_turno_5 = shiftPick(group, QStringLiteral("db_turno_5"));
    QPushButton* button3 = filterButton(group, QStringLiteral("Button3"));
    grid->addWidget(m_db_escola_5, 0, 0);
    grid->addWidget(m_db_serie_5, 0, 1);
    grid->addWidget(m_db_turno_5, 0, 2);
    grid->addWidget(button3, 0, 3);
    // School and grade take 3 parts of the width each and shift takes 2. The button column does
    // not stretch.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    top->addWidget(group, 1);
    // What it should print is not settled: it does nothing yet.
    auto* tabela = new QPushButton(QStringLiteral("Imprimir TABELA"), this);
    tabela->setObjectName(QStringLiteral("Button1"));
    tabela->setToolTip(QStringLiteral("IMPRIMIR A TABELA"));
    tabela->setAutoDefault(false);
    top->addWidget(tabela, 0, Qt::AlignBottom);
    root->addLayout(top);

    m_dbgrid_aluno = new dbw::DBGrid(this);
    m_dbgrid_aluno->setObjectName(QStringLiteral("dbgrid_aluno"));
    m_dbgrid_aluno->setDataSource(m_ds_cad_escolar_anual);
    m_dbgrid_aluno->setColumns({{QStringLiteral("CONTROLE_INTERNO"), QStringLiteral("NUM"), Qt::AlignCenter},
                                {QStringLiteral("DATA_ATENDIMENTO"), QStringLiteral("DATA"), Qt::AlignCenter},
                                {QStringLiteral("NOME_ALUNO"), QStringLiteral("ALUNO")},
                                {QStringLiteral("NOME_ESCOLA"), QStringLiteral("ESCOLA")},
                                {QStringLiteral("NOME_SERIE"), QStringLiteral("SERIE")},
                                {QStringLiteral("NOME_TURNO"), QStringLiteral("TURNO")},
                                {QStringLiteral("NUM_SUS"), QStringLiteral("NUM_SUS")}});
    // Stretch factor 1 gives the grid all spare height between the filter row and the bottom bar.
    root->addWidget(m_dbgrid_aluno, 1);

    // The search boxes have no action here yet.
    BottomBar bar = bottomBar(this);
    // Only the name box and the counter are kept. The buttons from the bar are connected below,
    // and the second box is not kept.
    m_edtbuscanome = bar.edtbuscanome;
    m_Label38 = bar.Label38;
    root->addWidget(bar.widget);

    // Each button's clicked signal goes through connectGuarded to a member handler of this dialog.
    auto on = [this](QPushButton* b, void (TFrm_Pes_Cad_Escolar_Anual_SUS::*handler)()) {
        connectGuarded(b, &QPushButton::clicked, this, handler);
    };
    on(button3, &TFrm_Pes_Cad_Escolar_Anual_SUS::Button3Click);
    on(bar.btlimpafiltro, &TFrm_Pes_Cad_Escolar_Anual_SUS::btlimpafiltroClick);
    on(bar.btSair, &TFrm_Pes_Cad_Escolar_Anual_SUS::btSairClick);
    // Installed after all widgets exist, so every editor built above takes part.
    installEnterMovesFocus(this);
}

void TFrm_Pes_Cad_Escolar_Anual_SUS::writeTotal()
{
    // The count is read from the dataset itself after the filter step, not from the grid.
    m_Label38->setText(QString::number(dm->cds_cad_escolar_anual->recordCount()));
}

void TFrm_Pes_Cad_Escolar_Anual_SUS::Button3Click()
{
    // For example, picks "A", "B" and "C" give NOME_ESCOLA = 'A' joined with the grade and shift
    // tests in the form shown in AnnualSearchParts.h. A combo with nothing picked contributes its
    // empty current text.
    ds::replaceFilter(*dm->cds_cad_escolar_anual,
                      schoolGradeShiftFilter(m_db_escola_5->currentText(), m_db_serie_5->currentText(),
                                             m_db_turno_5->currentText()));
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual_SUS::btlimpafiltroClick()
{
    // Index -1 leaves each combo with no item picked, as when it was built.
    for (QComboBox* combo : {m_db_escola_5, m_db_serie_5, m_db_turno_5})
        combo->setCurrentIndex(-1);
    // The reload comes before the count is written, so the total covers the unfiltered rows.
    ds::reloadUnfiltered(*dm->cds_cad_escolar_anual);
    m_edtbuscanome->clear();
    writeTotal();
}

void TFrm_Pes_Cad_Escolar_Anual_SUS::btSairClick()
{
    // Sair closes the dialog through leave. Any filter applied stays on the dataset.
    leave();
}
