/*
 * Search dialog over the shared dm->cdsaluno dataset, shown in the grid through m_ds_busca. Each
 * filter action sets the dataset's filter and, except while typing a name, rewrites the
 * record-count label. The filters are school, grade, shift and status; school and status; a
 * service-date period; and a prefix search on the child's or the first guardian's name. FormShow
 * sets the period to the current month and clears every filter. "Limpar Filtro" and clicking into
 * a name box also clear everything, so each search starts from the full list.
 */
#include "referral/U_pesquisa.h"

#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "forms/EnterMovesFocus.h"
#include "forms/ScreenParts.h"
#include "forms/SearchBoxes.h"
#include "forms/TotalPanel.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/system/Locale.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/EventWatch.h"
#include "platform/widgets/PickList.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a named button with an optional tooltip. autoDefault is off so that Enter, which this
// dialog uses to move focus, does not click the focused button.
QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Each pick-list under its label, in one row.
void addLabelled(QGridLayout* grid, int column, const QString& label, QWidget* widget)
{
    // The label takes the widget's parent, so the same group box owns both the label and the
    // pick-list.
    grid->addWidget(new QLabel(label, widget->parentWidget()), 0, column);
    grid->addWidget(widget, 1, column);
}

} // namespace

// The grid's data source wraps the same dataset the filter buttons act on, so every filter change
// shows up in the grid at once.
TFrm_Filtro::TFrm_Filtro(QWidget* parent)
    : FormDialog(parent), m_ds_busca(new dbw::DataSource(dm->cdsaluno, this))
{
    setObjectName(QStringLiteral("Frm_Filtro"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::systemMenuOnly());
    resize(766, 573);
    m_ds_busca->setObjectName(QStringLiteral("ds_busca"));

    auto* root = new QVBoxLayout(this);

    auto* four = new QGroupBox(QStringLiteral("ESCOLA E SERIE E TURNO E STATUS"), this);
    four->setObjectName(QStringLiteral("GroupBox1"));
    four->setAutoFillBackground(true);
    QPalette yellow = four->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 160));
    four->setPalette(yellow);
    auto* fourGrid = new QGridLayout(four);
    m_db_escola_5 = dbw::fixedPickList(four, QStringLiteral("db_escola_5"), picklists::schoolsWithOthers());
    m_db_serie_5 = dbw::fixedPickList(four, QStringLiteral("db_serie_5"), picklists::gradeList());
    m_db_turno_5 = dbw::fixedPickList(four, QStringLiteral("db_turno_5"), picklists::shiftList());
    m_db_status_5 = dbw::fixedPickList(four, QStringLiteral("db_status_5"), picklists::statusList());
    addLabelled(fourGrid, 0, QStringLiteral("Escola"), m_db_escola_5);
    addLabelled(fourGrid, 1, QStringLiteral("Serie"), m_db_serie_5);
    addLabelled(fourGrid, 2, QStringLiteral("Turno"), m_db_turno_5);
    addLabelled(fourGrid, 3, QStringLiteral("Status"), m_db_status_5);
    auto* button3 = pushButton(four, QStringLiteral("Button3"), QStringLiteral("Filtrar"));
    fourGrid->addWidget(button3, 1, 4);
    // School and grade get three parts of the width and shift and status two. The button column
    // has no stretch and keeps its natural size.
    fourGrid->setColumnStretch(0, 3);
    fourGrid->setColumnStretch(1, 3);
    fourGrid->setColumnStretch(2, 2);
    fourGrid->setColumnStretch(3, 2);
    root->addWidget(four);

    auto* middle = new QHBoxLayout;
    auto* two = new QGroupBox(QStringLiteral("Escola e Status"), this);
    two->setObjectName(QStringLiteral("GroupBox2"));
    auto* twoGrid = new QGridLayout(two);
    m_db_escola_3 = dbw::fixedPickList(two, QStringLiteral("db_escola_3"), picklists::schoolsWithOthers());
    m_db_status_3 = dbw::fixedPickList(two, QStringLiteral("db_status_3"), picklists::statusList());
    addLabelled(twoGrid, 0, QStringLiteral("Escola"), m_db_escola_3);
    addLabelled(twoGrid, 1, QStringLiteral("Status"), m_db_status_3);
    auto* escStatus = pushButton(two, QStringLiteral("btn_filtra_esc_status"), QStringLiteral("Filtrar"));
    twoGrid->addWidget(escStatus, 1, 2);
    twoGrid->setColumnStretch(0, 3);
    twoGrid->setColumnStretch(1, 2);
    middle->addWidget(two, 3);

    auto* period = new QFrame(this);
    period->setObjectName(QStringLiteral("Panel1"));
    period->setFrameShape(QFrame::StyledPanel);
    auto* periodLayout = new QGridLayout(period);
    m_DateTimePicker1 = new dbw::DatePicker(period);
    m_DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    m_DateTimePicker2 = new dbw::DatePicker(period);
    m_DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    auto* consultar = pushButton(period, QStringLiteral("BitBtn6"), QStringLiteral("Consultar"));
    periodLayout->addWidget(m_DateTimePicker1, 0, 0);
    periodLayout->addWidget(m_DateTimePicker2, 0, 1);
    periodLayout->addWidget(consultar, 1, 0, 1, 2);
    middle->addWidget(period, 2);

    QFrame* total = totalPanel(this, &m_lbl_total_aluno);
    middle->addWidget(total, 1);
    root->addLayout(middle);

    auto* names = new QGridLayout;
    m_edtpesquisa = capitalsBox(this, QStringLiteral("edtpesquisa"));
    m_edtbuscamae = capitalsBox(this, QStringLiteral("edtbuscamae"));
    names->addWidget(new QLabel(QStringLiteral("Nome do Aluno"), this), 0, 0);
    names->addWidget(new QLabel(QStringLiteral("Nome da Mae"), this), 0, 1);
    names->addWidget(m_edtpesquisa, 1, 0);
    names->addWidget(m_edtbuscamae, 1, 1);
    auto* limpar = pushButton(this, QStringLiteral("btn_filtro"), QStringLiteral("Limpar Filtro"),
                              QStringLiteral("Limpar Filtro"));
    auto* sair = pushButton(this, QStringLiteral("btn_sair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
    names->addWidget(limpar, 1, 2);
    names->addWidget(sair, 1, 3);
    names->setColumnStretch(0, 1);
    names->setColumnStretch(1, 1);
    root->addLayout(names);

    m_dbgrid = new dbw::DBGrid(this);
    m_dbgrid->setObjectName(QStringLiteral("dbgrid"));
    m_dbgrid->setDataSource(m_ds_busca);
    m_dbgrid->setColumns({{QStringLiteral("NOME_ALUNO"), {}},
                          {QStringLiteral("CONTATO_1"), {}},
                          {QStringLiteral("CONTATO_2"), {}},
                          {QStringLiteral("RESPONSAVEL_1"), {}}});
    root->addWidget(m_dbgrid, 1);

    // Connects a button to a member handler, run through dlg::guarded with this dialog as owner.
    auto on = [this](QPushButton* b, void (TFrm_Filtro::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { dlg::guarded(this, [&] { (this->*handler)(); }); });
    };
    on(button3, &TFrm_Filtro::Button3Click);
    on(escStatus, &TFrm_Filtro::btn_filtra_esc_statusClick);
    on(consultar, &TFrm_Filtro::BitBtn6Click);
    on(limpar, &TFrm_Filtro::btn_filtroClick);
    on(sair, &TFrm_Filtro::btn_sairClick);
    // Each keystroke refilters on that box's column with its text. The column and operator travel
    // in the prefix, so the child's name and the guardian's name search different columns.
    connect(m_edtpesquisa, &QLineEdit::textChanged, this, [this] {
        dlg::guarded(this, [this] { nameSearch(m_edtpesquisa, QStringLiteral("NOME_ALUNO like ")); });
    });
    connect(m_edtbuscamae, &QLineEdit::textChanged, this, [this] {
        dlg::guarded(this, [this] { nameSearch(m_edtbuscamae, QStringLiteral("RESPONSAVEL_1 like ")); });
    });
    // Clicking into a name box clears all combo, period and name filters first, so a name search
    // never stacks on an earlier filter.
    for (QLineEdit* box : {m_edtpesquisa, m_edtbuscamae})
        dbw::onClick(box, [this] { dlg::guarded(this, [this] { btn_filtroClick(); }); });
    // Double-clicking a row leaves the dialog the same way "Sair" does.
    connect(m_dbgrid, &QAbstractItemView::doubleClicked, this, [this] { btn_sairClick(); });
    installEnterMovesFocus(this);
}

void TFrm_Filtro::FormShow()
{
    // The period defaults to the first of the current month through today, as given by m_clock.
    // For example, on the 17th it covers the 1st to the 17th. Setting the pickers does not filter
    // anything; the period only applies on "Consultar".
    const QDate today = m_clock.today();
    m_DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    m_DateTimePicker2->setDate(today);
    writeTotal();
    btn_filtroClick();
}

void TFrm_Filtro::writeTotal()
{
    // Shows the dataset's recordCount as it stands after the latest filter call, so every caller
    // writes it after changing the filter.
    m_lbl_total_aluno->setText(QString::number(dm->cdsaluno->recordCount()));
}

void TFrm_Filtro::btn_filtroClick()
{
    // Leaves all six combos, in both groups, with no selection.
    for (QComboBox* combo :
         {m_db_escola_5, m_db_serie_5, m_db_status_5, m_db_turno_5, m_db_escola_3, m_db_status_3})
        combo->setCurrentIndex(-1);
    ds::reloadUnfiltered(*dm->cdsaluno);
    // emptied by program, the name boxes filter nothing: every request stays listed
    clearQuietly(m_edtpesquisa);
    clearQuietly(m_edtbuscamae);
    writeTotal();
}

// Filters on service date between the two pickers, both ends inclusive. Each date is written as a
// quoted short date. If the first date is later than the second, no record matches. The dataset is
// opened first if closed, because a filter is set on an open dataset.
void TFrm_Filtro::BitBtn6Click()
{
    ds::ClientDataSet* cds = dm->cdsaluno;
    if (!cds->isActive())
        cds->open();
    cds->setFilter(QStringLiteral("data_atendimento>=") +
                   QuotedStr(sys::shortDate(m_DateTimePicker1->date())) + QStringLiteral(" and ") +
                   QStringLiteral("data_atendimento<=") +
                   QuotedStr(sys::shortDate(m_DateTimePicker2->date())));
    cds->setFiltered(true);
    writeTotal();
}

void TFrm_Filtro::Button3Click()
{
    // Only the four combos of the top group take part. The school and status pair in the middle
    // group and the name boxes are ignored here.
    ds::replaceFilter(*dm->cdsaluno,
                      columnsEqualFilter({{QStringLiteral("nome_escolas"), m_db_escola_5->currentText()},
                                          {QStringLiteral("nomes_series"), m_db_serie_5->currentText()},
                                          {QStringLiteral("nomes_turnos"), m_db_turno_5->currentText()},
                                          {QStringLiteral("status"), m_db_status_5->currentText()}}));
    writeTotal();
}

void TFrm_Filtro::btn_filtra_esc_statusClick()
{
    // Uses only the middle group's school and status, independent of the top group's combos, which
    // may still show other values.
    ds::replaceFilter(*dm->cdsaluno,
                      columnsEqualFilter({{QStringLiteral("nome_escolas"), m_db_escola_3->currentText()},
                                          {QStringLiteral("status"), m_db_status_3->currentText()}}));
    writeTotal();
}

void TFrm_Filtro::nameSearch(QLineEdit* box, const QString& prefix)
{
    // The prefix holds the column and "like ". prefixSearchFilter appends the pattern built from
    // the box text, giving for example a filter that starts with "NOME_ALUNO like ".
    ds::replaceFilter(*dm->cdsaluno, prefixSearchFilter(prefix, box->text()));
}

void TFrm_Filtro::btn_sairClick()
{
    // Called both by "Sair" and by a double-click on the grid.
    leave();
}
