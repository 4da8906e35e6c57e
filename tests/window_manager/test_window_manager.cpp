// Under a window manager (openbox, as LXDE and LXQt use) on a 1366x768 screen: every window
// opens wholly on the screen, its frame included, and a modal screen minimised takes the
// windows under it along, to come back with them. Run by scripts/under_openbox.sh.
#include "console/U_pesquisa_relatorios.h"
#include "data/U_datamodulo.h"
#include "demand/U_demanda_vagas.h"
#include "desk/U_atendimento_ao_publico.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "referral/U_Cad_Alunos.h"
#include "referral/U_pesquisa.h"
#include "referral/U_vagas.h"
#include "registers/U_agendamento.h"
#include "registers/U_cad_escola.h"
#include "registers/U_cadusuario.h"
#include "registration/U_cad_escolar_anual.h"
#include "shell/U_login.h"
#include "shell/U_menu.h"
#include "shell/U_principal.h"
#include "shell/U_whats.h"
#include "tests/shell/ShellFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using namespace shell_test;

namespace {

class UnderAWindowManager : public ShellTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "this test needs an X server and a window manager: scripts/under_openbox.sh";
        ShellTest::SetUp();
        createWindows();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }

    // Shown, framed by the window manager and settled where it put it.
    static void showFramed(QWidget* window)
    {
        window->show();
        const bool framed = QTest::qWaitFor(
            [window] {
                return window->windowHandle() && window->windowHandle()->isExposed() &&
                       !window->windowHandle()->frameMargins().isNull();
            },
            10000);
        ASSERT_TRUE(framed) << window->objectName().toStdString() << " got no frame: no window manager?";
        QTest::qWait(150);
    }

    static void expectWhollyOnTheScreen(QWidget* window, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NO_FATAL_FAILURE(showFramed(window));
        const QRect frame = window->frameGeometry();
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " on a screen of " << screen.width() << "x" << screen.height();
        EXPECT_GE(window->geometry().top() - frame.top(), 10) << "a title bar above the window";
        screenshotOfTheScreen(name);
    }

    // The whole screen, the window manager's frames included, into QN_SCREENSHOT_DIR when set.
    static void screenshotOfTheScreen(const QString& name)
    {
        const QString dir = qEnvironmentVariable("QN_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QTest::qWait(300); // painted, and the window manager's animations over
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(dir).filePath(name + QStringLiteral(".png"))));
    }
};

TEST_F(UnderAWindowManager, EveryWindowOpensWhollyOnTheScreen)
{
    expectWhollyOnTheScreen(FrmLogin, QStringLiteral("login"));
    FrmLogin->hide();
    expectWhollyOnTheScreen(Frm_Menu, QStringLiteral("menu"));
    expectWhollyOnTheScreen(FrmPrincipal, QStringLiteral("vida_escolar"));

    using Make = std::function<QDialog*(QWidget*)>;
    const std::pair<const char*, Make> screens[] = {
        {"encaminhamento", [](QWidget* p) { return new TFrm_Cad_Aluno(p); }},
        {"vagas", [](QWidget* p) { return new TFrm_Cad_Vagas(p); }},
        {"demanda_vagas", [](QWidget* p) { return new TFrm_Demanda_Vagas(p); }},
        {"pesquisas", [](QWidget* p) { return new TFrm_Pesquisas(p); }},
        {"pesquisa", [](QWidget* p) { return new TFrm_Filtro(p); }},
        {"cadastro_escolar", [](QWidget* p) { return new TFrm_Cad_Escolar_Anual(p); }},
        {"atendimento", [](QWidget* p) { return new TFrm_Atendimento_Geral(p); }},
        {"agenda", [](QWidget* p) { return new TForm_Agenda(p); }},
        {"escolas", [](QWidget* p) { return new TFrm_Cad_Escola(p); }},
        {"usuarios", [](QWidget* p) { return new TFrmCadUsuario(p); }},
        {"whatsapp", [](QWidget* p) { return new TFrm_Whats(p); }},
    };
    for (const auto& [name, make] : screens) {
        // the register and the demand window went above the screen on some openings only
        for (int opening = 1; opening <= 7; ++opening) {
            const std::unique_ptr<QDialog> screen(make(FrmPrincipal));
            expectWhollyOnTheScreen(screen.get(),
                                    QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(opening));
            if (opening == 1) {
                // each page of its tabs, for whoever looks at the pictures
                for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
                    for (int page = 1; page < tabs->count(); ++page) {
                        tabs->setCurrentIndex(page);
                        screenshotOfTheScreen(
                            QStringLiteral("%1_%2").arg(QLatin1String(name), tabs->tabText(page)));
                    }
                    tabs->setCurrentIndex(0);
                }
            }
            screen->done(QDialog::Accepted);
            if (qstrcmp(name, "encaminhamento") != 0 && qstrcmp(name, "demanda_vagas") != 0)
                break;
        }
    }

    // the register over the demand window, as its double click opens it
    TFrm_Demanda_Vagas demand(FrmPrincipal);
    ASSERT_NO_FATAL_FAILURE(showFramed(&demand));
    TFrm_Cad_Aluno requests(&demand);
    expectWhollyOnTheScreen(&requests, QStringLiteral("encaminhamento_sobre_demanda"));
    requests.done(QDialog::Accepted);

    // a printed list's preview
    const std::unique_ptr<report::Report> printed = demand.printedReport();
    report::ReportPreview preview(*printed, &demand);
    expectWhollyOnTheScreen(&preview, QStringLiteral("visualizar_impressao"));
    preview.done(QDialog::Accepted);
    demand.done(QDialog::Accepted);
}

// Minimising a register minimises the sector window and the menu under it: nothing is left on
// the screen that the register blocks; bringing the menu back brings the register back on top.
TEST_F(UnderAWindowManager, AMinimisedScreenTakesTheWindowsUnderItAlong)
{
    ASSERT_NO_FATAL_FAILURE(showFramed(Frm_Menu));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frm_Menu));
    FrmPrincipal->setWindowModality(Qt::ApplicationModal); // as its exec() over the menu does
    ASSERT_NO_FATAL_FAILURE(showFramed(FrmPrincipal));
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrmPrincipal));
    TFrm_Cad_Aluno screen(FrmPrincipal);
    ASSERT_NO_FATAL_FAILURE(showFramed(&screen));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    screen.showMinimized(); // what the title bar's minimise button asks of the window manager
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isMinimized(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([] { return FrmPrincipal->isMinimized() && Frm_Menu->isMinimized(); }, 5000))
        << "sector minimised: " << FrmPrincipal->isMinimized() << ", menu: " << Frm_Menu->isMinimized();
    screenshotOfTheScreen(QStringLiteral("minimizado"));

    Frm_Menu->showNormal(); // the menu's button on the task bar
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !Frm_Menu->isMinimized() && !FrmPrincipal->isMinimized() && !screen.isMinimized(); },
        5000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&screen)) << "the register on top, where the user left it";
    screenshotOfTheScreen(QStringLiteral("restaurado"));
    screen.done(QDialog::Accepted);
    FrmPrincipal->hide();
    FrmPrincipal->setWindowModality(Qt::NonModal);
}

} // namespace
