// The schools sector opens the registration and the filter window.
#include "shell/PictureButton.h"
#include "shell/U_tela_escola.h"
#include "tests/registration/AnnualFixture.h"

#include <QAction>

namespace {

using SchoolsSectorTest = AnnualTest;

// Each of the three entry points, a menu action, a picture and a second action, must open exactly
// one modal window, which is recorded by its object name.
TEST_F(SchoolsSectorTest, AlunosItsPictureAndPesquiarFiltroOpenTheirWindows)
{
    TFrm_Escolas escolas;
    const struct
    {
        std::function<void()> open;
        QString window;
    } cases[] = {
        {[&] { escolas.findChild<QAction*>(QStringLiteral("Alunos1"))->trigger(); },
         QStringLiteral("Frm_Cad_Escolar_Anual")},
        {[&] { escolas.findChild<PictureButton*>(QStringLiteral("img2"))->click(); },
         QStringLiteral("Frm_Cad_Escolar_Anual")},
        {[&] { escolas.findChild<QAction*>(QStringLiteral("PesquiarFiltro1"))->trigger(); },
         QStringLiteral("Frm_Pesq_Escolar_Anual_Filtro")},
    };
    for (const auto& c : cases) {
        QStringList opened;
        // A fresh list for each case, so it holds one name only when that case opened one window.
        leaveNextModal(&opened);
        c.open();
        EXPECT_EQ(opened, QStringList{c.window});
    }
    // No message box may appear while the windows open; any texts are joined with '|' into the
    // failure message.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
}

} // namespace
