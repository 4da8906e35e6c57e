/*
 * Tests the sign-in form and the status bar built by createWindows(), driving the widgets with
 * QTest and reading back the boxes recorded by script and the URLs and terminations recorded by
 * desktop. A table of SignInCase rows runs one test per row: the login and password are typed,
 * Acessar is clicked, and then the boxes shown, Frm_Menu's visibility, the text left in the boxes
 * and the signed-in login are checked. Other tests check the access checks after a sign-in, the
 * growing wait after failures with an injected clock, and the Enter key moving focus. Further
 * tests cover the version and address panels, the external address lookup against a local
 * EchoServer, and the update, exit and contact actions.
 */
#include "tests/shell/ShellFixture.h"

#include "common/Deployment.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "shell/StatusPanels.h"
#include "shell/U_login.h"
#include "shell/U_menu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <memory>

using namespace shell_test;
using testing_support::DialogScript;

namespace {

// Expected box when either box is left empty; used by the empty_login and empty_password cases.
const QString kEmpty = QStringLiteral("Os Campos Não podem Permanecer Vazio");
// Expected box for a wrong login, a wrong password or both: the same text in every case, so the
// box does not tell which one was wrong.
const QString kWrong = QStringLiteral("Usúario e Senha Incorretos");

// One row of the sign-in table: what is typed, and what the form must then show and do.
struct SignInCase
{
    // Returned by the name generator at the end of INSTANTIATE_TEST_SUITE_P as the test's name, so
    // it must be unique and made of identifier characters.
    const char* name;
    QString typedLogin;
    QString typedPassword;
    // Compared whole and in order with script->texts(), so an extra or missing box fails the case.
    QStringList boxes; // texts of the boxes shown
    // Whether Frm_Menu must be visible after the click; it also decides whether box titles and the
    // signed-in login are checked.
    bool signedIn;
    // Read only when signedIn is false: after a successful sign-in the boxes are expected to keep
    // their text anyway.
    bool keepsText; // the boxes keep what was typed
};

class SignIn : public ShellTest, public ::testing::WithParamInterface<SignInCase>
{
};

TEST_P(SignIn, MatchesLoginAndPasswordExactly)
{
    const SignInCase& c = GetParam();
    // Builds FrmLogin and Frm_Menu for this case; every widget used below comes from here.
    createWindows();
    QTest::keyClicks(FrmLogin->EdtUsuario, c.typedLogin);
    QTest::keyClicks(FrmLogin->EdtSenha, c.typedPassword);
    // Read back after typing because the box changes the input, e.g. "vida" reads back as "VIDA";
    // the later checks compare against this shown text.
    const QString shownLogin = FrmLogin->EdtUsuario->text();
    const QString shownPassword = FrmLogin->EdtSenha->text();
    EXPECT_EQ(shownLogin, c.typedLogin.toUpper()) << "the box turns letters into capitals";
    FrmLogin->BtnAcessar->click();

    // A success shows exactly one welcome box; a failure shows exactly one of kEmpty or kWrong.
    EXPECT_EQ(script->texts(), c.boxes);
    // Only failures check titles: each box then must carry "Erro".
    for (const auto& box : script->shown()) {
        if (!c.signedIn) {
            EXPECT_EQ(box.title, QStringLiteral("Erro"));
        }
    }
    EXPECT_EQ(Frm_Menu->isVisible(), c.signedIn);
    // Every failing row in the table expects both boxes cleared, and every succeeding row expects
    // them kept.
    if (c.keepsText || c.signedIn) {
        EXPECT_EQ(FrmLogin->EdtUsuario->text(), shownLogin);
        EXPECT_EQ(FrmLogin->EdtSenha->text(), shownPassword);
    } else {
        EXPECT_TRUE(FrmLogin->EdtUsuario->text().isEmpty());
        EXPECT_TRUE(FrmLogin->EdtSenha->text().isEmpty());
    }
    if (c.signedIn) {
        // Compared with the capitals shown, so typing "vida" signs in as VIDA.
        EXPECT_EQ(signedInLogin(), shownLogin);
    }
}

// The succeeding rows include JO_O/PROF123 and P%/SENHA%, while JO%, VID_ and "%" fail, so "%" and
// "_" must be compared as plain characters. The stored_in_small_letters row fails because "ana" is
// turned into "ANA" before the comparison.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignIn,
    ::testing::Values(
        SignInCase{"right",
                   QStringLiteral("VIDA"),
                   QStringLiteral("VIDA123"),
                   {QStringLiteral("Seja bem vindo VIDA ao inicio do Sistema ")},
                   true,
                   true},
        SignInCase{"typed_in_small_letters",
                   QStringLiteral("vida"),
                   QStringLiteral("vida123"),
                   {QStringLiteral("Seja bem vindo VIDA ao inicio do Sistema ")},
                   true,
                   true},
        SignInCase{
            "wrong_login", QStringLiteral("NINGUEM"), QStringLiteral("VIDA123"), {kWrong}, false, false},
        SignInCase{
            "wrong_password", QStringLiteral("VIDA"), QStringLiteral("ERRADA"), {kWrong}, false, false},
        SignInCase{"both_wrong", QStringLiteral("NINGUEM"), QStringLiteral("ERRADA"), {kWrong}, false, false},
        // "%" and "_" are plain characters: a pattern matching the stored text is as wrong as any
        // other text, and says so the same way
        SignInCase{"wildcard_password", QStringLiteral("VIDA"), QStringLiteral("%"), {kWrong}, false, false},
        SignInCase{
            "prefix_of_the_password", QStringLiteral("VIDA"), QStringLiteral("V%"), {kWrong}, false, false},
        SignInCase{"prefix_of_the_password_but_one",
                   QStringLiteral("VIDA"),
                   QStringLiteral("VIDA12%"),
                   {kWrong},
                   false,
                   false},
        SignInCase{"underscore_in_the_password",
                   QStringLiteral("VIDA"),
                   QStringLiteral("VIDA12_"),
                   {kWrong},
                   false,
                   false},
        SignInCase{"wildcard_login", QStringLiteral("%"), QStringLiteral("VIDA123"), {kWrong}, false, false},
        SignInCase{
            "underscore_login", QStringLiteral("VID_"), QStringLiteral("VIDA123"), {kWrong}, false, false},
        SignInCase{"wildcards_in_both", QStringLiteral("%"), QStringLiteral("%"), {kWrong}, false, false},
        SignInCase{"login_with_a_trailing_blank",
                   QStringLiteral("VIDA "),
                   QStringLiteral("VIDA123"),
                   {kWrong},
                   false,
                   false},
        SignInCase{"login_longer_than_its_column",
                   QString(21, QLatin1Char('V')),
                   QStringLiteral("VIDA123"),
                   {kWrong},
                   false,
                   false},
        SignInCase{"password_longer_than_its_column",
                   QStringLiteral("VIDA"),
                   QString(300, QLatin1Char('V')),
                   {kWrong},
                   false,
                   false},
        SignInCase{"login_held_by_two_rows_with_the_second_ones_password",
                   QStringLiteral("DUPLO"),
                   QStringLiteral("DOIS2"),
                   {QStringLiteral("Seja bem vindo DUPLO ao inicio do Sistema ")},
                   true,
                   true},
        SignInCase{"login_held_by_two_rows_with_neither_password",
                   QStringLiteral("DUPLO"),
                   QStringLiteral("TRES3"),
                   {kWrong},
                   false,
                   false},
        SignInCase{"empty_password", QStringLiteral("VIDA"), QString(), {kEmpty}, false, false},
        SignInCase{"empty_login", QString(), QStringLiteral("VIDA123"), {kEmpty}, false, false},
        SignInCase{"underscore_in_the_login_after_a_row_it_matches",
                   QStringLiteral("JO_O"),
                   QStringLiteral("PROF123"),
                   {QStringLiteral("Seja bem vindo JO_O ao inicio do Sistema ")},
                   true,
                   true},
        SignInCase{"percent_in_the_login_and_password_after_a_row_they_match",
                   QStringLiteral("P%"),
                   QStringLiteral("SENHA%"),
                   {QStringLiteral("Seja bem vindo P% ao inicio do Sistema ")},
                   true,
                   true},
        SignInCase{"wildcard_matching_only_other_rows",
                   QStringLiteral("JO%"),
                   QStringLiteral("PROF123"),
                   {kWrong},
                   false,
                   false},
        SignInCase{"stored_in_small_letters",
                   QStringLiteral("ana"),
                   QStringLiteral("ana123"),
                   {kWrong},
                   false,
                   false}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

using LoginForm = ShellTest;

// JOAO (level "1") would come back before JO_O (level "3") from a "like" query, and DUPLO is held
// by two rows: the access checks must read the row of the user who signed in.
TEST_F(LoginForm, AccessChecksReadTheRowOfTheUserWhoSignedIn)
{
    createWindows();
    QTest::keyClicks(FrmLogin->EdtUsuario, QStringLiteral("JO_O"));
    QTest::keyClicks(FrmLogin->EdtSenha, QStringLiteral("PROF123"));
    FrmLogin->BtnAcessar->click();
    // ASSERT ends the test here if the sign-in failed, since the access checks below need a
    // signed-in user.
    ASSERT_TRUE(Frm_Menu->isVisible());
    // Drops the welcome box so only boxes raised by the access checks are counted.
    script->clear();
    // Level "3" is granted and "1" refused, which holds only for JO_O's row and not for JOAO's.
    EXPECT_TRUE(checkAccess(nullptr, QStringLiteral("3"), AccessVariant::Silent));
    EXPECT_FALSE(checkAccess(nullptr, QStringLiteral("1"), AccessVariant::Silent));
    // Exactly one box: the granted check shows nothing and the refused one shows the denial text.
    EXPECT_EQ(script->texts(), QStringList{QStringLiteral("Voce Nao tem Permissão\rChame o Administrador ")});
}

TEST_F(LoginForm, AccessChecksReadTheRowWhosePasswordWasTyped)
{
    createWindows();
    QTest::keyClicks(FrmLogin->EdtUsuario, QStringLiteral("DUPLO"));
    QTest::keyClicks(FrmLogin->EdtSenha, QStringLiteral("DOIS2"));
    FrmLogin->BtnAcessar->click();
    ASSERT_TRUE(Frm_Menu->isVisible());
    script->clear();
    // The levels of DUPLO's second row, whose password DOIS2 was typed: "2" is granted and "1"
    // refused.
    EXPECT_TRUE(checkAccess(nullptr, QStringLiteral("2"), AccessVariant::Silent));
    EXPECT_FALSE(checkAccess(nullptr, QStringLiteral("1"), AccessVariant::Silent));
}

// After five failed sign-ins in a row each try waits: a second, then twice as long each time, up
// to half a minute. A try before the wait is over is not made, the right password included.
TEST_F(LoginForm, FailedSignInsInARowMakeTheNextTryWait)
{
    createWindows();
    // A fixed start time; the form reads the time through setClock, so moving now steps through
    // the waits without real sleeping.
    QDateTime now(QDate(2026, 12, 11), QTime(9, 0));
    // The lambda captures now by reference, so each later change to now is seen by the form.
    FrmLogin->setClock([&now] { return now; });
    // Each attempt clears the recorded boxes and uses setText instead of key clicks, then returns
    // only the boxes this attempt raised.
    auto attempt = [&](const QString& password) {
        script->clear();
        FrmLogin->EdtUsuario->setText(QStringLiteral("VIDA"));
        FrmLogin->EdtSenha->setText(password);
        FrmLogin->BtnAcessar->click();
        return script->texts();
    };
    auto waitText = [](int seconds) {
        return QStringList{
            QStringLiteral("Muitas tentativas sem sucesso. Aguarde %1 segundo(s) e tente de novo.")
                .arg(seconds)};
    };
    // The first four failures each show kWrong alone, with no wait.
    for (int failure = 1; failure <= 4; ++failure)
        EXPECT_EQ(attempt(QStringLiteral("ERRADA")), QStringList{kWrong}) << "failure " << failure;
    // The wait in seconds after each further failure: 1 doubled each time, 1, 2, 4, 8, 16, and
    // capped at 30 where 32 would come next.
    const int waits[] = {1, 2, 4, 8, 16, 30, 30};
    for (const int wait : waits) {
        // A failure made once the previous wait has passed is still judged and shown as kWrong,
        // and it starts the next, longer wait.
        EXPECT_EQ(attempt(QStringLiteral("ERRADA")), QStringList{kWrong});
        // No time has passed, so the box names the whole wait.
        EXPECT_EQ(attempt(QStringLiteral("VIDA123")), waitText(wait));
        EXPECT_EQ(FrmLogin->EdtSenha->text(), QStringLiteral("VIDA123")) << "the boxes keep the text typed";
        // One millisecond short of the wait: the 1 ms left is shown as 1 second, so the remainder
        // is rounded up.
        now = now.addMSecs(wait * 1000 - 1);
        EXPECT_EQ(attempt(QStringLiteral("VIDA123")), waitText(1)) << "a moment before the " << wait << " s";
        // Exactly at the end of the wait, so the next turn's failed try is judged normally.
        now = now.addMSecs(1);
    }
    // No right-password try made during a wait signed in.
    EXPECT_FALSE(Frm_Menu->isVisible());
    // Once the last 30 s wait has passed, the right password signs in despite the run of failures.
    EXPECT_EQ(attempt(QStringLiteral("VIDA123")),
              QStringList{QStringLiteral("Seja bem vindo VIDA ao inicio do Sistema ")});
    EXPECT_TRUE(Frm_Menu->isVisible());
}

TEST_F(LoginForm, EnterMovesToAcessarAndASecondEnterSignsIn)
{
    createWindows();
    FrmLogin->show();
    // Focus checks hold only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrmLogin));
    FrmLogin->EdtUsuario->setFocus();
    QTest::keyClicks(FrmLogin->EdtUsuario, QStringLiteral("VIDA"));
    // Return in the login box moves focus to the password box instead of signing in.
    QTest::keyClick(FrmLogin->EdtUsuario, Qt::Key_Return);
    EXPECT_TRUE(FrmLogin->EdtSenha->hasFocus());
    QTest::keyClicks(FrmLogin->EdtSenha, QStringLiteral("VIDA123"));
    QTest::keyClick(FrmLogin->EdtSenha, Qt::Key_Return);
    EXPECT_TRUE(FrmLogin->BtnAcessar->hasFocus());
    // No box yet: the two Returns only moved focus.
    EXPECT_TRUE(script->texts().isEmpty());
    QTest::keyClick(FrmLogin->BtnAcessar, Qt::Key_Return);
    EXPECT_EQ(script->texts(), QStringList{QStringLiteral("Seja bem vindo VIDA ao inicio do Sistema ")});
    // A successful sign-in hides the login form and shows the menu.
    EXPECT_FALSE(FrmLogin->isVisible());
    EXPECT_TRUE(Frm_Menu->isVisible());
}

TEST_F(LoginForm, ShowsVersionAddressesAndIgnoresTheCloseCommand)
{
    // Set before createWindows; the label shows it with a fourth part ".0" added to the three
    // given.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    createWindows();
    FrmLogin->show();
    // No echo service is set here, so the lookup ends with the failure text in panel 0.
    waitForExternalAddress();
    EXPECT_EQ(FrmLogin->lblversao->text(), QStringLiteral("Versão....:1.0.0.0"));
    EXPECT_EQ(FrmLogin->stat1->text(0), QStringLiteral("Ip Externo.:ERRO AO RECUPERAR IP"));
    EXPECT_TRUE(FrmLogin->stat1->text(1).startsWith(QStringLiteral("Ip Local.:")));
    // Both addresses show whole, within the bar.
    for (int panel = 0; panel < 2; ++panel) {
        const QRect box = FrmLogin->stat1->panelRect(panel);
        const QFont font = FrmLogin->stat1->textFont(panel);
        EXPECT_GE(box.width(), QFontMetrics(font).horizontalAdvance(FrmLogin->stat1->text(panel)) + 2)
            << panel;
        EXPECT_LE(box.right(), FrmLogin->stat1->width()) << panel;
        EXPECT_GE(font.pointSizeF(), 6) << panel;
    }
    // The password box masks input with '*' through the style hint.
    EXPECT_EQ(FrmLogin->EdtSenha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                     FrmLogin->EdtSenha),
              '*');
    // The login data set is open once the windows exist.
    EXPECT_TRUE(dm->cdslogin->isActive());
    // close() returns false: the form refuses to close and stays visible.
    EXPECT_FALSE(FrmLogin->close());
    EXPECT_TRUE(FrmLogin->isVisible());
    // Called directly instead of waiting for the timer; the result depends on the machine's
    // network, so either status passes.
    FrmLogin->tmrRedeTimer();
    EXPECT_TRUE(FrmLogin->lbl_rede->text() == QStringLiteral("Status Internet: Conectado") ||
                FrmLogin->lbl_rede->text() == QStringLiteral("Status Internet: Desconectado"));
}

TEST_F(LoginForm, ExternalAddressComesFromTheEchoService)
{
    // The reply is a small HTML page; only the address inside it reaches the panel.
    EchoServer echo("<html><head><title>Current IP Check</title></head>"
                    "<body>Current IP Address: 203.0.113.7</body></html>\r\n");
    setEchoService(echo.url());
    createWindows();
    FrmLogin->show();
    waitForExternalAddress();
    EXPECT_EQ(FrmLogin->stat1->text(0), QStringLiteral("Ip Externo.:203.0.113.7"));
}

TEST_F(LoginForm, ShowsAtOnceWhileTheEchoServiceIsSilentAndFillsInItsFailure)
{
    // Kept in a unique_ptr so the server can be dropped mid-test; false makes it accept the
    // request without answering.
    auto silent = std::make_unique<EchoServer>("", false);
    setEchoService(silent->url());
    createWindows();
    FrmLogin->show();
    // The form shows before the lookup ends: panel 0 holds only its prefix.
    EXPECT_EQ(FrmLogin->stat1->text(0), QStringLiteral("Ip Externo.:")) << "not waited for";
    EXPECT_TRUE(FrmLogin->stat1->text(1).startsWith(QStringLiteral("Ip Local.:")));
    QTest::keyClicks(FrmLogin->EdtUsuario, QStringLiteral("vida"));
    EXPECT_EQ(FrmLogin->EdtUsuario->text(), QStringLiteral("VIDA")) << "the form takes input meanwhile";
    silent.reset(); // the service hangs up without an answer
    waitForExternalAddress();
    EXPECT_EQ(FrmLogin->stat1->text(0), QStringLiteral("Ip Externo.:ERRO AO RECUPERAR IP"));
}

TEST_F(LoginForm, AnAnswerAfterTheWindowIsGoneIsDropped)
{
    // A server that never answers keeps both requests below pending.
    EchoServer silent("", false);
    setEchoService(silent.url());
    int answers = 0;
    auto* owner = new QObject;
    // The callback is tied to owner; deleting owner before any answer must stop it from running,
    // which answers == 0 checks.
    requestIPReal(owner, [&answers](const QString&) { ++answers; });
    QTest::qWait(50);
    delete owner;
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
    createWindows();
    FrmLogin->show();
    // The form is deleted while its lookup is pending; the wait below lets a late answer arrive,
    // and it must not reach the deleted form.
    delete FrmLogin; // while the request is under way
    FrmLogin = nullptr;
    QTest::qWait(50);
}

TEST_F(LoginForm, AtualizarAsksThenOpensTheDownloadAndEnds)
{
    createWindows();
    // Scripted answer to the next question box; No leaves nothing opened and the program running.
    script->answer(dlg::Button::No);
    FrmLogin->btnatualizar->click();
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].title, QStringLiteral("Quenara SISTEMAS"));
    EXPECT_EQ(script->shown()[0].text, QStringLiteral("A T E N Ç Ã O ! ! !\rDeseja fazer atualização ?"));
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_EQ(desktop.terminations, 0);

    // Yes opens the download address and ends the program, each once, both recorded by desktop
    // instead of really happening.
    script->answer(dlg::Button::Yes);
    FrmLogin->btnatualizar->click();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0].toString(), deployment::updateDownloadUrl());
    // Checked apart from deployment::updateDownloadUrl(), so the installer's path stays fixed even
    // if that value changes.
    EXPECT_TRUE(desktop.opened[0].path().endsWith(QStringLiteral("/educacao/zevaduz/ESCOLAR.exe")));
    EXPECT_EQ(desktop.terminations, 1);
}

TEST_F(LoginForm, SairEndsAndTheContactOpensWhatsApp)
{
    createWindows();
    FrmLogin->show();
    // A mouse click on the contact label opens the send address with the support number as the
    // phone query.
    QTest::mouseClick(FrmLogin->lblcontato, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0].toString(), deployment::whatsappSendUrl() + QStringLiteral("?phone=") +
                                                deployment::supportWhatsappNumber());
    // Sair ends the program, recorded as one termination.
    FrmLogin->BtnSair->click();
    EXPECT_EQ(desktop.terminations, 1);
}

TEST(ExternalAddress, KeepsTheDigitsAndDotsOfTheReply)
{
    // The text and tags are dropped, leaving the dotted address; a bare reply loses its blanks and
    // newline, and a reply with no digits gives an empty string.
    EXPECT_EQ(externalAddressFromReply("<html><head><title>Current IP Check</title></head>"
                                       "<body>Current IP Address: 198.51.100.23</body></html>"),
              QStringLiteral("198.51.100.23"));
    EXPECT_EQ(externalAddressFromReply("  10.0.0.1\n"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(externalAddressFromReply("no address here"), QString());
}

TEST(ExternalAddress, FailureTextWhenTheServiceCannotBeReached)
{
    // The lookup blocks and returns the failure text; the service is cleared afterwards so this
    // address does not carry over to other tests.
    setEchoService(refusedUrl());
    EXPECT_EQ(GetIPReal(), QStringLiteral("ERRO AO RECUPERAR IP"));
    setEchoService(QUrl());
}

TEST(ExternalAddress, AServiceThatNeverAnswersIsGivenUpQuickly)
{
    EchoServer silent("", false);
    setEchoService(silent.url());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetIPReal(), QStringLiteral("ERRO AO RECUPERAR IP"));
    // A silent service is given up on in under five seconds.
    EXPECT_LT(clock.elapsed(), 5000);
    setEchoService(QUrl());
}

} // namespace
