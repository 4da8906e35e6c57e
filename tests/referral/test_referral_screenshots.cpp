// Pictures of the four screens, checked and kept in QN_SCREENSHOT_DIR for a look by eye.
#include "data/U_datamodulo.h"
#include "referral/U_Cad_Alunos.h"
#include "referral/U_pesquisa.h"
#include "referral/U_pesquisa_escolas.h"
#include "referral/U_vagas.h"
#include "tests/referral/ReferralFixture.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// This empty subclass only gives the screenshot test its own suite name on top of the referral
// fixture.
class ReferralScreenshots : public ReferralTest
{
};

TEST_F(ReferralScreenshots, EveryScreen)
{
    {
        // Each screen lives in its own block, so it is destroyed before the next one is built.
        TFrm_Cad_Aluno screen;
        screen.setClock(&ReferralTest::now);
        showScreen(&screen);
        screenshot(&screen, QStringLiteral("cad_aluno_cadastro"));
        // Tabs are switched by index, and events are processed before each grab so the grab shows
        // the newly laid-out page.
        auto* pages = child<QTabWidget>(&screen, "PageControl1");
        pages->setCurrentIndex(1);
        QApplication::processEvents();
        screenshot(&screen, QStringLiteral("cad_aluno_idade"));
        pages->setCurrentIndex(2);
        QApplication::processEvents();
        screenshot(&screen, QStringLiteral("cad_aluno_vagas"));
        // The first page is restored before New. Cancel then ends the new row, so the search
        // window opens over a register that is not editing.
        pages->setCurrentIndex(0);
        click(&screen, "bntnovo");
        screenshot(&screen, QStringLiteral("cad_aluno_novo"));
        click(&screen, "bntcancelar");
        // The search window takes the register as its parent and the same clock as the register.
        TFrm_Filtro search(&screen);
        search.setClock(&ReferralTest::now);
        showScreen(&search);
        screenshot(&search, QStringLiteral("filtro"));
    }
    {
        // These two screens are shown without a clock.
        TFrm_Cad_Vagas screen;
        showScreen(&screen);
        screenshot(&screen, QStringLiteral("vagas_cadastro"));
        // The button for the other data changes what the window shows, and the second grab records
        // that view.
        click(&screen, "btmaisdados");
        screenshot(&screen, QStringLiteral("vagas_outros"));
    }
    {
        TFrm_Pesquisa_Escolas screen;
        showScreen(&screen);
        screenshot(&screen, QStringLiteral("pesquisa_escolas"));
    }
    // Any message box raised while the screens were shown fails the test, and the message lists
    // their texts joined by '|'.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
}

} // namespace
