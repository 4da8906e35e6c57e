// The README's pictures of the main windows, taken from the program itself: each is checked,
// and kept when QN_SCREENSHOT_DIR names a folder (docs/make_screenshots.sh).
#include "demand/U_demanda_vagas.h"
#include "referral/U_Cad_Alunos.h"
#include "referral/U_vagas.h"
#include "shell/U_login.h"
#include "shell/U_principal.h"
#include "shell/U_tela_escola.h"
#include "tests/shell/ShellFixture.h"

#include <QApplication>

using namespace shell_test;

namespace {

using ReadmeScreenshots = ShellTest;

template <class Screen> void picture(const QString& name)
{
    Screen screen;
    showScreen(&screen);
    screenshot(&screen, name);
    leave(&screen);
}

TEST_F(ReadmeScreenshots, MainWindows)
{
    createWindows();
    showScreen(FrmLogin);
    screenshot(FrmLogin, QStringLiteral("login"));
    FrmLogin->hide();
    signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    showScreen(FrmPrincipal);
    screenshot(FrmPrincipal, QStringLiteral("vida_escolar"));
    FrmPrincipal->hide();

    picture<TFrm_Cad_Aluno>(QStringLiteral("encaminhamentos"));
    picture<TFrm_Cad_Vagas>(QStringLiteral("vagas"));
    picture<TFrm_Demanda_Vagas>(QStringLiteral("demanda_vagas"));
    EXPECT_TRUE(script->texts().isEmpty()) << script->texts().join(u'|').toStdString();
}

} // namespace
