/*
 * Sets up the shifts register through RecordScreen::Params, with a single editor bound to the
 * TURNO column. Its search filter starts with a LIKE on turno, and column 1 of the editor grid
 * stretches so the editor fills the width.
 */
#include "registers/U_cad_turno.h"

#include "data/U_datamodulo.h"
#include "platform/widgets/DBEdit.h"

#include <QGridLayout>

namespace {
RecordScreen::Params turnoParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Turno");
    p.caption = QStringLiteral("CADASTRO DE TURNO");
    p.heading = QStringLiteral("Cadastro de Turno");
    p.chains = {{dm->sqlturno, dm->cdsturno}};
    // The key field is given exactly as spelled here, and the key is generated by SP_GEN_TURNO_ID.
    p.keyField = QStringLiteral("TUNO_ID");
    p.generatorProcedure = QStringLiteral("SP_GEN_TURNO_ID");
    p.searchPrefix = QStringLiteral("turno like ");
    p.gridColumns = {{QStringLiteral("TURNO"), {}}};
    // The filter stays on the data module's dataset from one opening to the next.
    p.resetSearchOnShow = false;
    p.size = QSize(620, 520);
    return p;
}
} // namespace

TFrm_Cad_Turno::TFrm_Cad_Turno(QWidget* parent) : RecordScreen(turnoParams(), parent)
{
    auto* dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("TURNO"), QStringLiteral("TURNO"),
                           dbw::CharCase::Normal, 0, 1);
    editorGrid()->setColumnStretch(1, 1);
    setNameEditor(dbnome);
    setRowEditors({dbnome});
}
