/*
 * Shows the vacancy rows of a dataset it is handed in a grid, through a DataSource the tab owns,
 * and narrows them in two ways. The three fixed pick-lists feed filterByPicks and the search box
 * feeds searchBySchool. Both replace the dataset's one filter, so whichever was used last decides
 * the rows, and reset drops it. The tab connects none of its own widgets: the owner reaches the
 * Filtrar button and the search box through the accessors and calls these methods.
 */
#include "referral/VacancyTab.h"

#include "common/PickLists.h"
#include "forms/ScreenParts.h"
#include "forms/SearchBoxes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/PickList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace referral {

VacancyTab::VacancyTab(ds::ClientDataSet* vacancies, QWidget* parent)
    : QWidget(parent), m_vacancies(vacancies), m_dsVagas(new dbw::DataSource(vacancies, this))
{
    setObjectName(QStringLiteral("tbvagas"));
    m_dsVagas->setObjectName(QStringLiteral("ds_vagas"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* box = new QGroupBox(QStringLiteral("ESCOLA E SERIE E TURNO"), this);
    auto* boxLayout = new QGridLayout(box);
    // The school pick-list spans both columns of row 0, grade and shift sit side by side in row 1,
    // and the Filtrar button sits under the shift in row 2.
    m_edt_nome_escola =
        dbw::fixedPickList(box, QStringLiteral("edt_nome_escola"), picklists::vacancyLookupSchools());
    m_edt_nome_serie = dbw::fixedPickList(box, QStringLiteral("edt_nome_serie"), picklists::gradeList());
    m_edt_nome_turno = dbw::fixedPickList(box, QStringLiteral("edt_nome_turno"), picklists::shiftList());
    m_filtrar1 = new QPushButton(QStringLiteral("Filtrar"), box);
    m_filtrar1->setObjectName(QStringLiteral("filtrar1"));
    // Not auto-default, so Enter pressed in a box of an enclosing dialog does not press Filtrar.
    m_filtrar1->setAutoDefault(false);
    boxLayout->addWidget(m_edt_nome_escola, 0, 0, 1, 2);
    boxLayout->addWidget(m_edt_nome_serie, 1, 0);
    boxLayout->addWidget(m_edt_nome_turno, 1, 1);
    boxLayout->addWidget(m_filtrar1, 2, 1);
    // Stretch 2 against the search column's 1 gives the group about two thirds of the top row's
    // width.
    top->addWidget(box, 2);
    auto* search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Pesquisar por Escola - %"), this));
    m_edt_busca_vagas = capitalsBox(this, QStringLiteral("edt_busca_vagas"));
    search->addWidget(m_edt_busca_vagas);
    search->addStretch(1);
    top->addLayout(search, 1);
    layout->addLayout(top);
    m_dbgrid_vagas = new dbw::DBGrid(this);
    m_dbgrid_vagas->setObjectName(QStringLiteral("dbgrid_vagas"));
    m_dbgrid_vagas->setDataSource(m_dsVagas);
    m_dbgrid_vagas->setColumns({{QStringLiteral("QTD_VAGAS"), {}, Qt::AlignCenter},
                                {QStringLiteral("ESCOLA"), {}},
                                {QStringLiteral("SERIE"), {}},
                                {QStringLiteral("TURNO"), {}}});
    layout->addWidget(m_dbgrid_vagas, 1);
}

void VacancyTab::reset()
{
    // Index -1 leaves each pick-list with no entry chosen, so its current text is empty until the
    // user picks again.
    for (QComboBox* combo : {m_edt_nome_escola, m_edt_nome_serie, m_edt_nome_turno})
        combo->setCurrentIndex(-1);
    ds::reloadUnfiltered(*m_vacancies);
    clearQuietly(m_edt_busca_vagas);
}

void VacancyTab::filterByPicks()
{
    // This replaces whatever filter the search box set, so the picks and a search are never
    // combined.
    ds::replaceFilter(*m_vacancies,
                      columnsEqualFilter({{QStringLiteral("escola"), m_edt_nome_escola->currentText()},
                                          {QStringLiteral("serie"), m_edt_nome_serie->currentText()},
                                          {QStringLiteral("turno"), m_edt_nome_turno->currentText()}}));
}

void VacancyTab::searchBySchool()
{
    ds::replaceFilter(*m_vacancies,
                      prefixSearchFilter(QStringLiteral("escola like "), m_edt_busca_vagas->text()));
}

} // namespace referral
