// Pictures of the registration's windows, checked and kept in QN_SCREENSHOT_DIR for a look by eye.
#include "data/U_datamodulo.h"
#include "platform/widgets/DBEdit.h"
#include "registration/U_Pes_Cad_Escolar_Anual_sus.h"
#include "registration/U_cad_escolar_anual.h"
#include "registration/U_pesq_cad_escolar_anual.h"
#include "registration/U_pesq_escolar_anual_filtro.h"
#include "tests/registration/AnnualFixture.h"

#include <QComboBox>

namespace {

using AnnualScreenshots = AnnualTest;

// Opens the registration screen, both searches and the filter window in turn, and saves a picture
// of each once it is shown; the new-record picture is taken after a name is typed.
TEST_F(AnnualScreenshots, EveryWindow)
{
    TFrm_Cad_Escolar_Anual screen;
    screen.setClock(&AnnualTest::now);
    showScreen(&screen);
    screenshot(&screen, QStringLiteral("cad_escolar_anual"));
    // The second picture needs the screen in its new-record state with a name in the box, and
    // cancelling afterwards takes the screen out of that state before the searches open over it.
    click(&screen, "bntnovo");
    typeInto(child<dbw::DBEdit>(&screen, "dbnome"), QStringLiteral("NOVA INSCRICAO"));
    screenshot(&screen, QStringLiteral("cad_escolar_anual_novo"));
    click(&screen, "bntcancelar");
    {
        // Each search takes the screen as parent and lives in its own block, so it is destroyed
        // before the next window opens.
        TFrm_Pes_Cad_Escolar_Anual search(&screen);
        showScreen(&search);
        pick(child<QComboBox>(&search, "db_escola_1"), QStringLiteral("CMEI PEQUENO PRINCIPE"));
        // The school filter runs before the picture, so the grid is shown filtered.
        click(&search, "Button2");
        screenshot(&search, QStringLiteral("pesq_cad_escolar_anual"));
        leave(&search);
    }
    {
        TFrm_Pes_Cad_Escolar_Anual_SUS search(&screen);
        showScreen(&search);
        screenshot(&search, QStringLiteral("pes_cad_escolar_anual_sus"));
        leave(&search);
    }
    {
        TFrm_Pesq_Escolar_Anual_Filtro window;
        showScreen(&window);
        screenshot(&window, QStringLiteral("pesq_escolar_anual_filtro"));
        leave(&window);
    }
    // No message box may appear during the walk; any texts that did are joined with '|' into the
    // failure message.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
}

} // namespace
