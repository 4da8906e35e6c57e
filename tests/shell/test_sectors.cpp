/*
 * Drives the main menu and the sector windows through the shared ShellTest fixture, checking who
 * may open which sector, what each window shows, and which keys and closes it obeys. A test first
 * calls createWindows and, where a level matters, signInAs. It then arms onNextModal or
 * leaveNextModal before triggering an entry, because the window that opens runs modally and the
 * armed callback is the only code that runs inside its loop. Message boxes are recorded by script
 * and answered with the button set by script->answer, so titles and texts are read back
 * afterwards. The desktop counters record how often the run was ended or restarted and which URLs
 * were opened.
 */
#include "tests/shell/ShellFixture.h"

#include "common/Deployment.h"
#include "data/U_datamodulo.h"
#include "platform/system/Locale.h"
#include "shell/PictureButton.h"
#include "shell/StatusPanels.h"
#include "shell/U_Suporte.h"
#include "shell/U_login.h"
#include "shell/U_menu.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"
#include "shell/U_tela_escola.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace shell_test;

namespace {

// Text of the refusal box shown for a sector entry the user's level does not admit; the \r break
// is part of the expected text, so any wording change in the program must be made here too.
const QString kRefused = QStringLiteral("Voce Nao tem Permissão\rChame o Administrador ");
// Question asked by mnuSair, Logoff1 and F11 on the menu window; closing the window asks a
// different question, checked in F11FromTheWindowAndTheCloseQuestion.
const QString kExitQuestion = QStringLiteral("A T E N Ç Ã O ! ! !\rDeseja Fechar o sistema ?");

// Finds a QAction by objectName among all descendants of window; a miss is recorded as a non-fatal
// failure naming it, but nullptr is still returned, so callers that call through it at once fail
// hard on a wrong name.
QAction* action(QWidget* window, const char* name)
{
    auto* found = window->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Same lookup for a PictureButton; expectPictures checks the result for nullptr, while other
// callers click it directly.
PictureButton* picture(QWidget* window, const char* name)
{
    auto* found = window->findChild<PictureButton*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Collects the non-empty shortcut of every QAction under window in findChildren order, so
// comparing against a list literal also checks that order; actions without a key are dropped.
QList<QKeySequence> shortcutsOf(QWidget* window)
{
    QList<QKeySequence> keys;
    for (QAction* a : window->findChildren<QAction*>()) {
        if (!a->shortcut().isEmpty())
            keys.append(a->shortcut());
    }
    return keys;
}

// One signed-in user for SectorLevels: name becomes the test's suffix, and admittedTo is compared
// with the objectName of each sector's window.
struct LevelCase
{
    const char* name;
    QString login;
    QString password;
    QString admittedTo; // objectName of the one sector window the user may open, or empty
};

class SectorLevels : public ShellTest, public ::testing::WithParamInterface<LevelCase>
{
};

// For each of the four sector entries, the admitted user's window must open with no box at all,
// while every other entry shows exactly one refusal; users of level 0 or with no level match no
// window, so they get four refusals.
TEST_P(SectorLevels, EachSectorAdmitsExactlyOneLevel)
{
    const LevelCase& c = GetParam();
    createWindows();
    signInAs(c.login, c.password);
    // Each menu action name paired with the objectName of the window it opens.
    const std::pair<const char*, QString> entries[] = {
        {"vidaescolar", QStringLiteral("FrmPrincipal")},
        {"ESCOLAS2", QStringLiteral("Frm_Escolas")},
        {"Suporte1", QStringLiteral("Frm_Suporte")},
        {"RH2", QStringLiteral("Frm_RH")},
    };
    for (const auto& [entry, window] : entries) {
        SCOPED_TRACE(entry);
        // Clearing per entry keeps the box count to this entry alone; without it a second refusal
        // would make shown().size() 2.
        script->clear();
        QStringList opened;
        const bool admitted = window == c.admittedTo;
        // Armed only when a window should open: it records the window's objectName into opened and
        // lets its modal loop end so trigger() returns; on a refusal no modal runs, and an armed
        // callback would linger for a later one.
        if (admitted)
            leaveNextModal(&opened);
        action(Frm_Menu, entry)->trigger();
        if (admitted) {
            EXPECT_EQ(opened, QStringList{window});
            EXPECT_TRUE(script->texts().isEmpty()) << "the silent check shows nothing";
        } else {
            // ASSERT ends this case on a wrong box count, so shown()[0] below is never read from
            // an empty list.
            ASSERT_EQ(script->shown().size(), 1u);
            EXPECT_EQ(script->shown()[0].title, QStringLiteral("Sem Permissão"));
            EXPECT_EQ(script->shown()[0].text, kRefused);
        }
    }
}

// Six users, one for each of levels 1 to 4 plus level 0 and an empty level; the lambda gives
// readable names such as Users/SectorLevels.EachSectorAdmitsExactlyOneLevel/level_2.
INSTANTIATE_TEST_SUITE_P(
    Users, SectorLevels,
    ::testing::Values(
        LevelCase{"level_1", QStringLiteral("VIDA"), QStringLiteral("VIDA123"),
                  QStringLiteral("FrmPrincipal")},
        LevelCase{"level_2", QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA123"),
                  QStringLiteral("Frm_Escolas")},
        LevelCase{"level_3", QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"),
                  QStringLiteral("Frm_Suporte")},
        LevelCase{"level_4", QStringLiteral("RH"), QStringLiteral("RH123"), QStringLiteral("Frm_RH")},
        LevelCase{"level_0", QStringLiteral("ZERO"), QStringLiteral("ZERO123"), QString()},
        LevelCase{"empty_level", QStringLiteral("VAZIO"), QStringLiteral("VAZIO123"), QString()}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

using SectorMenu = ShellTest;

// These four entries have no handler. ZERO is admitted to no sector, so any level check on them
// would appear as a refusal box; none may appear, and no modal window may be left active.
TEST_F(SectorMenu, EntriesWithoutAHandlerDoNothing)
{
    createWindows();
    signInAs(QStringLiteral("ZERO"), QStringLiteral("ZERO123"));
    for (const char* entry : {"Atendimentos1", "Pedagogico1", "Programas1", "Atendimentos2"})
        action(Frm_Menu, entry)->trigger();
    EXPECT_TRUE(script->texts().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Whatsapp1 and mnuSobre open for a level-0 user with no box. The about window is closed with
// Escape through onNextModal, and both callbacks append to the same list, which gives the order
// Frm_Whats then Form_sobre.
TEST_F(SectorMenu, UtilitiesOpenForAnyLevel)
{
    createWindows();
    signInAs(QStringLiteral("ZERO"), QStringLiteral("ZERO123"));
    QStringList opened;
    leaveNextModal(&opened);
    action(Frm_Menu, "Whatsapp1")->trigger();
    onNextModal([&](QWidget* about) {
        opened.append(about->objectName());
        QTest::keyClick(about, Qt::Key_Escape);
    });
    action(Frm_Menu, "mnuSobre")->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Frm_Whats"), QStringLiteral("Form_sobre")}));
    EXPECT_TRUE(script->texts().isEmpty());
}

// Answering No lets the run go on; Yes records one termination. Logoff1 on Yes records a restart
// and also a termination, so after both Yes answers terminations is 2 and restarts 1. All four
// boxes carry the same title and kExitQuestion.
TEST_F(SectorMenu, ExitAndLogoffAskFirst)
{
    createWindows();
    // F11 is bound on the action itself; the next test presses it from the window.
    EXPECT_EQ(action(Frm_Menu, "mnuSair")->shortcut(), QKeySequence(Qt::Key_F11));
    script->answer(dlg::Button::No);
    action(Frm_Menu, "mnuSair")->trigger();
    EXPECT_EQ(desktop.terminations, 0);
    script->answer(dlg::Button::Yes);
    action(Frm_Menu, "mnuSair")->trigger();
    EXPECT_EQ(desktop.terminations, 1);
    EXPECT_EQ(desktop.restarts, 0);

    script->answer(dlg::Button::No);
    action(Frm_Menu, "Logoff1")->trigger();
    EXPECT_EQ(desktop.restarts, 0);
    script->answer(dlg::Button::Yes);
    action(Frm_Menu, "Logoff1")->trigger();
    EXPECT_EQ(desktop.restarts, 1);
    EXPECT_EQ(desktop.terminations, 2);
    for (const auto& box : script->shown()) {
        EXPECT_EQ(box.title, QStringLiteral("Quenara SISTEMAS"));
        EXPECT_EQ(box.text, kExitQuestion);
    }
}

// F11 on the shown menu window asks kExitQuestion, while closing the window asks its own question
// titled Quenara: No makes close() return false and keeps the window visible, and Yes lets close()
// end the run once.
TEST_F(SectorMenu, F11FromTheWindowAndTheCloseQuestion)
{
    createWindows();
    Frm_Menu->show();
    // Qt delivers window shortcuts only to the active window, so the F11 click needs the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frm_Menu));
    script->answer(dlg::Button::No);
    QTest::keyClick(Frm_Menu, Qt::Key_F11);
    ASSERT_EQ(script->texts(), QStringList{kExitQuestion});

    script->clear();
    script->answer(dlg::Button::No);
    EXPECT_FALSE(Frm_Menu->close());
    EXPECT_TRUE(Frm_Menu->isVisible());
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].title, QStringLiteral("Quenara"));
    EXPECT_EQ(script->shown()[0].text,
              QStringLiteral("A T E N Ç Ã O ! ! !\rRealmente deseja encerrar o sistema ? ? ?"));
    EXPECT_EQ(desktop.terminations, 0);
    script->answer(dlg::Button::Yes);
    Frm_Menu->close();
    EXPECT_EQ(desktop.terminations, 1);
}

// The whole road of a level-1 user: sign in, school life with clock and login, back, exit.
TEST_F(SectorMenu, ALevelOneUserVisitsSchoolLifeAndLeaves)
{
    createWindows();
    FrmLogin->show();
    // keyClicks types as a user would, so the login form's own input handling runs rather than a
    // direct setText.
    QTest::keyClicks(FrmLogin->EdtUsuario, QStringLiteral("VIDA"));
    QTest::keyClicks(FrmLogin->EdtSenha, QStringLiteral("VIDA123"));
    FrmLogin->BtnAcessar->click();
    ASSERT_TRUE(Frm_Menu->isVisible());
    EXPECT_FALSE(FrmLogin->isVisible());
    // After sign-in the menu is maximised and its panel 2 names the user.
    EXPECT_TRUE(Frm_Menu->isMaximized());
    EXPECT_EQ(Frm_Menu->StatusBar1->text(2), QStringLiteral("Usuário logado: VIDA"));

    QString clock, date, user;
    // FrmPrincipal is read inside its modal loop because clicking img6 hides it; the wait gives
    // its clock time to write panel 0 with the time and panel 1 with the long date before they are
    // read.
    onNextModal([&](QWidget* window) {
        EXPECT_EQ(window, FrmPrincipal);
        QTest::qWait(1200);
        clock = FrmPrincipal->StatusBar1->text(0);
        date = FrmPrincipal->StatusBar1->text(1);
        user = FrmPrincipal->StatusBar1->text(2);
        // img6 leaves the window, which ends the modal loop so trigger() returns.
        picture(FrmPrincipal, "img6")->click();
    });
    action(Frm_Menu, "vidaescolar")->trigger();
    EXPECT_FALSE(FrmPrincipal->isVisible());
    // The time is checked by pattern only, since its seconds change while the test runs.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(clock).hasMatch())
        << clock.toStdString();
    EXPECT_EQ(date, sys::longDate(QDate::currentDate()));
    EXPECT_EQ(user, QStringLiteral("Usuário logado: VIDA"));

    script->answer(dlg::Button::Yes);
    action(Frm_Menu, "mnuSair")->trigger();
    EXPECT_EQ(desktop.terminations, 1);
}

using SectorWindows = ShellTest;

// A picture's objectName, its tooltip, and the text of the label named lbl_ plus that name.
struct PictureRow
{
    const char* name;
    QString hint;
    QString caption;
};

// Requires window's PictureButtons, in findChildren order, to be exactly the rows' names in row
// order, each with its tooltip, its lbl_ label caption and a pointing-hand cursor. picture has
// already reported a missing button, which is then skipped. A missing label fails ASSERT_NE, which
// returns only from this helper and leaves the order check undone.
void expectPictures(QWidget* window, std::initializer_list<PictureRow> rows)
{
    QStringList order;
    for (PictureButton* p : window->findChildren<PictureButton*>())
        order.append(p->objectName());
    QStringList expected;
    for (const PictureRow& row : rows) {
        expected.append(QLatin1String(row.name));
        PictureButton* p = picture(window, row.name);
        if (!p)
            continue;
        EXPECT_EQ(p->toolTip(), row.hint) << row.name;
        auto* label = window->findChild<QLabel*>(QStringLiteral("lbl_") + QLatin1String(row.name));
        ASSERT_NE(label, nullptr) << row.name;
        EXPECT_EQ(label->text(), row.caption) << row.name;
        EXPECT_EQ(p->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(order, expected) << "left to right";
}

// The rows copy the program's hints and captions exactly. TFrm_Escolas is built locally, while
// FrmPrincipal, Frm_RH and Frm_Suporte come from createWindows.
TEST_F(SectorWindows, PicturesCarryTheirHintsAndLabels)
{
    createWindows();
    expectPictures(FrmPrincipal,
                   {{"img1", QStringLiteral("ENCAMINHAMENTO - F2"), QStringLiteral("ENCAMINHAMENTO")},
                    {"img2", QStringLiteral("PESQUISAR - F3"), QStringLiteral("PESQUISAR - F3")},
                    {"img3", QStringLiteral("RH - F4"), QStringLiteral("ESCOLAS - F4")},
                    {"img4", QStringLiteral("VAGAS - F4"), QStringLiteral("VAGAS - F5")},
                    {"img5", QStringLiteral("ATENDIMENTO - F6"), QStringLiteral("ATENDIMENTO - F6")},
                    {"img6", QStringLiteral("SAIR DO SISTEMA - F11"), QStringLiteral("SAIR - F11")}});
    TFrm_Escolas escolas;
    expectPictures(&escolas,
                   {{"img2", QStringLiteral("CADASTRO DE ALUNOS"), QStringLiteral("ALUNOS -CMEI")},
                    {"img3", QStringLiteral("CADASTRO DE ESCOLAS - F3"), QStringLiteral("ESCOLAS")},
                    {"img4", QStringLiteral("MATRICULAR"), QStringLiteral("MATRICULAR")},
                    {"img5", QStringLiteral("CADASTRO DE VAGAS - F4"), QStringLiteral("VAGAS - F5")},
                    {"imgSair", QStringLiteral("SAIR"), QStringLiteral("SAIR DO SISTEMA")}});
    // Image1 and Image3 have no tooltip, so the expected hint is an empty QString.
    expectPictures(Frm_RH, {{"img1", QStringLiteral("FUNCIONARIOS - CTRL+F"), QStringLiteral("FUNCIONARIOS")},
                            {"Image1", QString(), QStringLiteral("FOLHA")},
                            {"Image2", QStringLiteral("AGENDAMENTO - CTRL+A"), QStringLiteral("AGENDAMENTO")},
                            {"Image3", QString(), QStringLiteral("ADMINISTRACAO")},
                            {"Image4", QStringLiteral("SAIR"), QStringLiteral("SAIR DO SISTEMA")}});
    expectPictures(Frm_Suporte,
                   {{"img1", QStringLiteral("VIDA ESCOLAR - F2"), QStringLiteral("VIDA ESCOLAR")},
                    {"img2", QStringLiteral("ESCOLAS - F3"), QStringLiteral("ESCOLAS - F3")},
                    {"img3", QStringLiteral("RH - F4"), QStringLiteral("RH - F4")},
                    {"img6", QStringLiteral("SAIR"), QStringLiteral("SAIR - F11")}});
}

TEST_F(SectorWindows, ShortcutKeysAreTheMenusOwn)
{
    createWindows();
    // FrmPrincipal must own exactly seven keyed actions. F4 is bound to none of them, VagasOnline1
    // holds F5 and ListadeEsperaPublica1 holds F8.
    const QList<QKeySequence> principal = shortcutsOf(FrmPrincipal);
    EXPECT_EQ(principal.size(), 7);
    // F7, "Demanda x Vagas", and F8, "Lista de Espera Pública", are no keys of the menus the
    // system was given
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F11})
        EXPECT_TRUE(principal.contains(QKeySequence(key))) << key;
    EXPECT_FALSE(principal.contains(QKeySequence(Qt::Key_F4)));
    EXPECT_EQ(action(FrmPrincipal, "VagasOnline1")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(action(FrmPrincipal, "ListadeEsperaPublica1")->shortcut(), QKeySequence(Qt::Key_F8));

    TFrm_Escolas escolas;
    // List equality also checks order, so the Escolas window's F7 action must come before its
    // Ctrl+A one in child order.
    EXPECT_EQ(shortcutsOf(&escolas),
              (QList<QKeySequence>{QKeySequence(Qt::Key_F7), QKeySequence(Qt::CTRL | Qt::Key_A)}));
    EXPECT_EQ(shortcutsOf(Frm_RH),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_A)}));
    EXPECT_EQ(shortcutsOf(Frm_Suporte), QList<QKeySequence>{QKeySequence(Qt::Key_F11)});
}

// Inside the modal loop F4 does nothing, F5 opens the online-vacancy folder URL through desktop,
// and F11 leaves the window. After exec returns, exactly one URL has been opened and the clock
// timer still runs.
TEST_F(SectorWindows, SchoolLifeKeys)
{
    createWindows();
    signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    onNextModal([&](QWidget*) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(FrmPrincipal));
        QTest::keyClick(FrmPrincipal, Qt::Key_F4);
        // Checked between F4 and F5, so an empty list proves F4 alone opened nothing.
        EXPECT_TRUE(desktop.opened.empty());
        QTest::keyClick(FrmPrincipal, Qt::Key_F5);
        QTest::keyClick(FrmPrincipal, Qt::Key_F11);
    });
    FrmPrincipal->exec();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0].toString(), deployment::onlineVacancyFolderUrl());
    EXPECT_FALSE(FrmPrincipal->isVisible());
    EXPECT_TRUE(FrmPrincipal->Timer1->isActive()) << "the clock runs while the window is hidden";
}

// FrmPrincipal's close() succeeds and ends its exec. The other three sector windows refuse both
// close() and Escape and stay visible; only the fixture's leave(w) ends their modal loop so exec
// returns.
TEST_F(SectorWindows, SchoolLifeClosesByTitleBarOthersDoNot)
{
    createWindows();
    onNextModal([](QWidget*) { EXPECT_TRUE(FrmPrincipal->close()); });
    FrmPrincipal->exec();
    EXPECT_FALSE(FrmPrincipal->isVisible());

    TFrm_Escolas escolas;
    for (QDialog* window : std::initializer_list<QDialog*>{&escolas, Frm_RH, Frm_Suporte}) {
        SCOPED_TRACE(window->objectName().toStdString());
        bool stayed = false;
        onNextModal([&](QWidget* w) {
            EXPECT_FALSE(w->close());
            QTest::keyClick(w, Qt::Key_Escape);
            // Read after Escape and before leave, so stayed reflects both attempts to close.
            stayed = w->isVisible();
            leave(w);
        });
        window->exec();
        EXPECT_TRUE(stayed);
    }
}

// A support user opens Frm_Suporte from the menu and, through its pictures, each of the other
// three sectors, and no box is recorded. One leaveNextModal is armed before each click because
// each sector runs its own modal loop nested in the support one.
TEST_F(SectorWindows, SupportReachesEverySectorWithoutAFurtherCheck)
{
    createWindows();
    signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    QStringList opened;
    onNextModal([&](QWidget* support) {
        EXPECT_EQ(support, Frm_Suporte);
        leaveNextModal(&opened);
        picture(support, "img1")->click();
        leaveNextModal(&opened);
        picture(support, "img2")->click();
        leaveNextModal(&opened);
        picture(support, "img3")->click();
        // Focus is handed back to the support form so that F11 reaches its own shortcut.
        support->activateWindow();
        // the support form itself, not a sector window it opened (those count as active with it)
        ASSERT_TRUE(QTest::qWaitFor([support] { return QApplication::activeWindow() == support; }));
        QTest::keyClick(support, Qt::Key_F11);
    });
    action(Frm_Menu, "Suporte1")->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("FrmPrincipal"), QStringLiteral("Frm_Escolas"),
                                   QStringLiteral("Frm_RH")}));
    EXPECT_TRUE(script->texts().isEmpty());
    EXPECT_EQ(Frm_Suporte, nullptr) << "the visit's support form is gone";
}

// Unlike FrmPrincipal, the Escolas and RH windows show the long date in panel 0 and the time in
// panel 1; panel 0 is empty right after construction.
TEST_F(SectorWindows, SectorClocksShowDateThenTime)
{
    createWindows();
    TFrm_Escolas escolas;
    EXPECT_TRUE(escolas.StatusBar1->text(0).isEmpty()) << "empty until the first tick";
    // qWait runs the event loop, so the windows' timers can fire during it.
    QTest::qWait(1100);
    for (StatusPanels* bar : {escolas.StatusBar1, Frm_RH->StatusBar1}) {
        EXPECT_EQ(bar->text(0), sys::longDate(QDate::currentDate()));
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(bar->text(1)).hasMatch());
    }
}

} // namespace

namespace {

// From FrmPrincipal, Encaminhamento1 opens Frm_Cad_Aluno. Its Button1 opens Frm_Whats, which
// leaveNextModal records and lets go, and bntsair leaves the register screen, which gives that
// order in opened.
TEST_F(SectorWindows, TheReferralRegistersWhatsappOpensTheMessageWindow)
{
    createWindows();
    signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    QStringList opened;
    onNextModal([&](QWidget* registerScreen) {
        opened.append(registerScreen->objectName());
        leaveNextModal(&opened);
        click(registerScreen, "Button1");
        click(registerScreen, "bntsair");
    });
    action(FrmPrincipal, "Encaminhamento1")->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Frm_Cad_Aluno"), QStringLiteral("Frm_Whats")}));
    EXPECT_TRUE(script->texts().isEmpty());
}

} // namespace
