/*
 * Builds the contact-people screen on the shared RecordScreen: editors for one person, a PESQUISAR
 * group with a name box and a school box, and the list on a panel to the right. Both boxes narrow
 * the list through searchBy, and each replaces the dataset's single filter with a prefix search on
 * its own column. bntfiltroClick reloads the full list and empties both boxes. It runs when the
 * screen is shown, when the Filtro button is pressed and when either box is clicked, and it does
 * nothing while a row is open.
 */
#include "registers/U_Cad_Colaborador.h"

#include "common/Deployment.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "forms/ScreenParts.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/EventWatch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are the settings the RecordScreen base reads: the dataset chain, the key column, the id
// generator procedure, the name search prefix and the list's columns with their headings.
RecordScreen::Params colaboradorParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Colaborador");
    p.caption = QStringLiteral("CADASTRO DE COLABORADOR");
    p.heading = QStringLiteral("Cadastro de Colaborador");
    p.chains = {{dm->sqlcolaborador, dm->cdscolaborador}};
    p.keyField = QStringLiteral("CODIGO_COLABORADOR");
    p.generatorProcedure = QStringLiteral("SP_GEN_COLABORADOR_ID");
    p.searchPrefix = QStringLiteral("NOME_COLABORADOR like ");
    p.gridColumns = {{QStringLiteral("NOME_COLABORADOR"), QStringLiteral("NOME")},
                     {QStringLiteral("ESCOLA"), {}},
                     {QStringLiteral("CONTATO_COLABORADOR"), QStringLiteral("CONTATO")}};
    p.searchStrip = false; // the two search boxes stand in their own group
    // The base's search button is hidden; the Filtro tool button added in the constructor reloads
    // the list instead.
    p.hiddenButtons = {QStringLiteral("bntpesquisar")};
    p.size = QSize(1080, 560);
    return p;
}

} // namespace

TFrm_Cad_Colaborador::TFrm_Cad_Colaborador(QWidget* parent)
    : RecordScreen(colaboradorParams(), parent), m_edtescola(capitalsBox(this, QStringLiteral("edtescola")))
{
    using dbw::CharCase;
    QToolButton* bntfiltro =
        addToolButton(QStringLiteral("bntfiltro"), QStringLiteral("Filtro"), QStringLiteral("Filtro"), 5);
    connect(bntfiltro, &QToolButton::clicked, this,
            [this] { dlg::guarded(this, [this] { bntfiltroClick(); }); });

    // The last three numbers are grid row, column and column span. The name spans both columns of
    // row 1, contact and e-mail share row 2, function and school share row 3, and the notes span
    // row 4.
    auto* dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("NOME_COLABORADOR"),
                           QStringLiteral("NOME"), CharCase::Upper, 1, 0, 2);
    auto* dbcontato = addEdit(QStringLiteral("dbcontato"), QStringLiteral("CONTATO_COLABORADOR"),
                              QStringLiteral("CONTATO"), CharCase::Normal, 2, 0);
    dbcontato->setMaxLength(14);
    auto* dbemail = addEdit(QStringLiteral("dbemail"), QStringLiteral("EMAIL"), QStringLiteral("EMAIL"),
                            CharCase::Normal, 2, 1);
    auto* dbfuncao = addEdit(QStringLiteral("dbfuncao"), QStringLiteral("FUNCAO"), QStringLiteral("FUNCAO"),
                             CharCase::Upper, 3, 0);
    auto* db_look_escola = new dbw::DBComboBox(editorArea());
    db_look_escola->setObjectName(QStringLiteral("db_look_escola"));
    db_look_escola->setDataSource(dataSource(), QStringLiteral("ESCOLA"));
    // The school combo gets one extra entry, OUTRO(A)S, after the deployment's schools.
    db_look_escola->setItems(deployment::fullSchoolList() + QStringList{QStringLiteral("OUTRO(A)S")});
    addEditor(db_look_escola, QStringLiteral("NOME DA ESCOLA"), 3, 1);
    auto* dbobs = new dbw::DBMemo(editorArea());
    dbobs->setObjectName(QStringLiteral("dbobs"));
    dbobs->setDataSource(dataSource(), QStringLiteral("OBS"));
    dbobs->setTypedCapitals(dbw::DBMemo::Capitals::AToZ);
    dbobs->setFixedHeight(64);
    addEditor(dbobs, QStringLiteral("OBS"), 4, 0, 2);
    editorGrid()->setColumnStretch(0, 1);
    editorGrid()->setColumnStretch(1, 1);
    setNameEditor(dbnome);
    setRowEditors({dbnome, dbcontato, dbemail, dbfuncao, db_look_escola, dbobs});

    // "PESQUISAR": a box for the name and one for the school, under the editors.
    auto* pesquisar = new QGroupBox(QStringLiteral("PESQUISAR"), this);
    auto* boxes = new QGridLayout(pesquisar);
    boxes->addWidget(new QLabel(QStringLiteral("NOME - %"), pesquisar), 0, 0);
    boxes->addWidget(new QLabel(QStringLiteral("ESCOLA - %"), pesquisar), 0, 1);
    // The base screen's name search box is moved out of its strip into this group, beside the
    // school box created in the initializer list.
    Editbusca()->setParent(pesquisar);
    m_edtescola->setParent(pesquisar);
    boxes->addWidget(Editbusca(), 1, 0);
    boxes->addWidget(m_edtescola, 1, 1);
    QWidget::setTabOrder(Editbusca(), m_edtescola);
    connect(m_edtescola, &QLineEdit::textChanged, this,
            [this] { dlg::guarded(this, [this] { edtescolaChange(); }); });

    // The list stands on a panel at the right.
    DBGrid1()->setObjectName(QStringLiteral("dbgrid"));
    // Both widgets are taken out of the base body layout before they are placed again. The new row
    // goes in at index 0, with the editors and the list sharing its width equally.
    bodyLayout()->removeWidget(editorArea());
    bodyLayout()->removeWidget(DBGrid1());
    auto* left = new QVBoxLayout;
    left->addWidget(editorArea());
    left->addWidget(pesquisar);
    left->addStretch(1);
    auto* side = new QHBoxLayout;
    side->addLayout(left, 1);
    side->addWidget(DBGrid1(), 1);
    bodyLayout()->insertLayout(0, side, 1);

    dbw::onClick(Editbusca(), [this] { dlg::guarded(this, [this] { EditbuscaClick(); }); });
    dbw::onClick(m_edtescola, [this] { dlg::guarded(this, [this] { edtescolaClick(); }); });
}

void TFrm_Cad_Colaborador::FormShow()
{
    ativabtn();
    bntfiltroClick();
    Editbusca()->setFocus();
}

void TFrm_Cad_Colaborador::EditbuscaChange()
{
    searchBy(params().searchPrefix, Editbusca());
}

void TFrm_Cad_Colaborador::edtescolaChange()
{
    searchBy(QStringLiteral("ESCOLA like "), m_edtescola);
}

void TFrm_Cad_Colaborador::searchBy(const QString& prefix, const QLineEdit* box)
{
    // The filter change runs inside the base's search(), and the new prefix filter replaces the
    // dataset's only filter.
    search([this, prefix, box] { ds::replaceFilter(*dataSet(), prefixSearchFilter(prefix, box->text())); });
}

void TFrm_Cad_Colaborador::bntfiltroClick()
{
    // While a row is open the list is not reloaded: that would throw the row away.
    if (!reloadList())
        return;
    // The boxes are cleared only after a reload that went through, so they never show text the
    // list no longer matches.
    Editbusca()->clear();
    m_edtescola->clear();
}

bool TFrm_Cad_Colaborador::nivel()
{
    // Level "3" with the announcing variant; mayDelete calls this, so a failed check stops the
    // delete.
    return checkAccess(this, QStringLiteral("3"), AccessVariant::Announcing);
}
