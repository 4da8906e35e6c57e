/*
 * Builds the president register as a RecordScreen set up entirely by one Params value.
 * presidenteParams must run before the base is built, because its result goes straight into
 * RecordScreen's constructor; it reads dm->sqlpresidente and dm->cdspresidente, so the data module
 * must exist before this screen is created. The constructor then places four field editors in the
 * base's editor grid. It declares the name editor and the row editors only after all four exist,
 * so the base receives the complete list.
 */
#include "registers/U_cad_presidente.h"

#include "data/U_datamodulo.h"
#include "platform/widgets/DBEdit.h"

#include <QGridLayout>

namespace {
RecordScreen::Params presidenteParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Presidente");
    p.caption = QStringLiteral("CADASTRO DE PRESIDENTE");
    p.heading = QStringLiteral("Cadastro de Presidente");
    p.chains = {{dm->sqlpresidente, dm->cdspresidente}};
    p.keyField = QStringLiteral("CODIGO_PRESIDENTE");
    // This screen sets keyAlignment, so the key appears right-aligned and vertically centred.
    p.keyAlignment = Qt::AlignRight | Qt::AlignVCenter;
    p.generatorProcedure = QStringLiteral("SP_GEN_PRESIDENTE_ID");
    p.gridColumns = {{QStringLiteral("NOME_PRESIDENTE"), QStringLiteral("PRESIDENTE")},
                     {QStringLiteral("DATA_VIGENTE"), QStringLiteral("DATA VIGENTE")},
                     {QStringLiteral("ANO_VIGENTE"), QStringLiteral("ANO VIGENTE")}};
    p.resetSearchOnShow = false;
    // Hiding these three buttons is the only change this screen makes to the base's toolbar.
    p.hiddenButtons = {QStringLiteral("bntnovo"), QStringLiteral("bntexcluir"),
                       QStringLiteral("bntpesquisar")};
    p.size = QSize(760, 540);
    return p;
}
} // namespace

TFrm_Cad_Presidente::TFrm_Cad_Presidente(QWidget* parent) : RecordScreen(presidenteParams(), parent)
{
    using dbw::CharCase;
    auto* dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("NOME_PRESIDENTE"),
                           QStringLiteral("PRESIDENTE"), CharCase::Normal, 0, 1, 2);
    auto* db_cidade = addEdit(QStringLiteral("db_cidade"), QStringLiteral("CIDADE"), QStringLiteral("CIDADE"),
                              CharCase::Normal, 1, 0, 2);
    auto* dbdatavigente = addEdit(QStringLiteral("dbdatavigente"), QStringLiteral("DATA_VIGENTE"),
                                  QStringLiteral("DATA VIGENTE"), CharCase::Normal, 1, 2);
    auto* dbanovigente = addEdit(QStringLiteral("dbanovigente"), QStringLiteral("ANO_VIGENTE"),
                                 QStringLiteral("ANO VIGENTE"), CharCase::Normal, 2, 0);
    // The three columns stretch equally, so the name editor, which spans two of them, takes two
    // thirds of the width.
    for (int c = 0; c < 3; ++c)
        editorGrid()->setColumnStretch(c, 1);
    setNameEditor(dbnome);
    setRowEditors({dbnome, db_cidade, dbdatavigente, dbanovigente});
}
