/*
 * Main window that comes up after sign-in: a menu bar of sectors, reports, administration, help
 * and exit, over a background picture and a three-panel status bar. The sector entries that have
 * handlers first call admits with a level string and open their window only when it returns true.
 * Panels 0 and 1 are refreshed by the clock callback, and panel 2 by showEvent. The constructor
 * hooks FrmLogin's signedIn to show, so FrmLogin has to exist before this window is built. Closing
 * the window, Logoff and Sair all ask for confirmation and then end the whole program.
 */
#include "shell/U_menu.h"

#include "forms/AccessCheck.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/system/DesktopActions.h"
#include "shell/MenuEntry.h"
#include "shell/PictureButton.h"
#include "shell/ScreenOpener.h"
#include "shell/StatusPanels.h"
#include "shell/U_Suporte.h"
#include "shell/U_login.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"
#include "shell/U_sobre.h"
#include "shell/U_tela_escola.h"
#include "shell/U_whats.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// The single menu window the rest of the program reaches; null until something assigns it.
TFrm_Menu* Frm_Menu = nullptr;

namespace {

// Shared by Logoff and Sair do Sistema; the "\r" splits the question over two lines in the dialog.
const QString kExitQuestion = QStringLiteral("A T E N Ç Ã O ! ! !\rDeseja Fechar o sistema ?");

// A database failure while reading the user's row is reported and counts as a refusal.
bool admits(QWidget* parent, const QString& level)
{
    // When checkAccess fails inside guarded, the assignment in the lambda never runs, so this
    // initial false is the result the caller sees.
    bool admitted = false;
    dlg::guarded(parent, [&] { admitted = checkAccess(parent, level, AccessVariant::Silent); });
    return admitted;
}

} // namespace

TFrm_Menu::TFrm_Menu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Frm_Menu"));
    setWindowTitle(QStringLiteral("Quenara Sistemas - SME"));

    QMenu* setor = menuBar()->addMenu(QStringLiteral("Se&tor"));
    addEntry(setor, "Atendimentos1", QStringLiteral("Atendimentos"));
    setor->addSeparator();
    ESCOLAS2 = addEntry(setor, "ESCOLAS2", QStringLiteral("Acesso Escolas"));
    setor->addSeparator();
    addEntry(setor, "Pedagogico1", QStringLiteral("Acesso Peagagógico"));
    setor->addSeparator();
    addEntry(setor, "Programas1", QStringLiteral("Acesso Setor de Programas"));
    setor->addSeparator();
    RH2 = addEntry(setor, "RH2", QStringLiteral("Acesso Recursos Humanos"));
    setor->addSeparator();
    vidaescolar = addEntry(setor, "vidaescolar", QStringLiteral("Acesso Vida Escolar"));

    QMenu* relatorios = menuBar()->addMenu(QStringLiteral("&Relatórios"));
    relatorios->addSeparator();
    addEntry(relatorios, "Atendimentos2", QStringLiteral("Atendimentos"));

    QMenu* administracao = menuBar()->addMenu(QStringLiteral("&Administração"));
    administracao->addSeparator();
    QMenu* utilitarios = administracao->addMenu(QStringLiteral("Utilitarios"));
    // Gives the submenu's own action an object name, in the same naming scheme as the entries made
    // by addEntry.
    utilitarios->menuAction()->setObjectName(QStringLiteral("Utilitarios1"));
    Whatsapp1 = addEntry(utilitarios, "Whatsapp1", QStringLiteral("Whatsapp"));
    Suporte1 = addEntry(administracao, "Suporte1", QStringLiteral("Suporte"));

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("A&juda?"));
    ajuda->addSeparator();
    mnuSobre = addEntry(ajuda, "mnuSobre", QStringLiteral("Sobre"));

    QMenu* sair = menuBar()->addMenu(QStringLiteral("&Sair"));
    sair->addSeparator();
    Logoff1 = addEntry(sair, "Logoff1", QStringLiteral("Logoff"));
    // F11 is the same key the sector windows give their own exit entry.
    mnuSair = addEntry(sair, "mnuSair", QStringLiteral("Sair do Sistema"), QKeySequence(Qt::Key_F11));

    connect(vidaescolar, &QAction::triggered, this, &TFrm_Menu::vidaescolarClick);
    connect(ESCOLAS2, &QAction::triggered, this, &TFrm_Menu::ESCOLAS2Click);
    connect(RH2, &QAction::triggered, this, &TFrm_Menu::RH2Click);
    connect(Whatsapp1, &QAction::triggered, this, &TFrm_Menu::Whatsapp1Click);
    connect(Suporte1, &QAction::triggered, this, &TFrm_Menu::Suporte1Click);
    connect(mnuSobre, &QAction::triggered, this, &TFrm_Menu::mnuSobreClick);
    connect(Logoff1, &QAction::triggered, this, &TFrm_Menu::Logoff1Click);
    connect(mnuSair, &QAction::triggered, this, &TFrm_Menu::mnuSairClick);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BackgroundPicture(QStringLiteral("fundo_menu.png"), central), 1);
    // Panel 0 shows the time and panel 1 the date (both from Timer1Timer); panel 2 shows the
    // signed-in login (from showEvent).
    StatusBar1 = new StatusPanels(
        QStringLiteral("StatusBar1"), 34,
        {{100, QColor(0x00, 0x00, 0x80), true}, {250, Qt::red, true}, {200, Qt::blue, true}}, central);
    layout->addWidget(StatusBar1);
    setCentralWidget(central);

    // startClock drives Timer1Timer; the returned timer is kept in Timer1.
    Timer1 = startClock(this, [this] { Timer1Timer(); });

    // primaryScreen can be null, for example with no screen attached, so the resize is skipped in
    // that case.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->size());
    setWindowState(Qt::WindowMaximized);

    // Without FrmLogin at this point, a successful sign-in never shows the menu, because nothing
    // else here calls show.
    if (FrmLogin)
        connect(FrmLogin, &TFrmLogin::signedIn, this, &QWidget::show);
}

void TFrm_Menu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Rewritten on every show, so the panel always holds the login current at that moment.
    StatusBar1->setText(2, QStringLiteral("Usuário logado: ") + signedInLogin());
}

void TFrm_Menu::closeEvent(QCloseEvent* event)
{
    // The event is ignored before asking, so answering no keeps the window open. Answering yes
    // ends the whole program rather than only closing this window.
    event->ignore();
    if (dlg::askYesNo(this, QStringLiteral("Quenara"),
                      QStringLiteral("A T E N Ç Ã O ! ! !\rRealmente deseja encerrar o sistema ? ? ?")))
        sys::terminateApplication();
}

void TFrm_Menu::Timer1Timer()
{
    // The time goes before the date here, the reverse of the RH and school windows.
    StatusBar1->setText(0, longTimeText());
    StatusBar1->setText(1, longDateText());
}

// The four nivel_ methods pass the level strings "1" to "4" to admits. Vida escolar uses "1",
// Escolas "2", Suporte "3" and RH "4".
bool TFrm_Menu::nivel_basico()
{
    return admits(this, QStringLiteral("1"));
}

bool TFrm_Menu::nivel_escolar()
{
    return admits(this, QStringLiteral("2"));
}

bool TFrm_Menu::nivel_geral()
{
    return admits(this, QStringLiteral("3"));
}

bool TFrm_Menu::nivel_gerente()
{
    return admits(this, QStringLiteral("4"));
}

void TFrm_Menu::vidaescolarClick()
{
    // FrmPrincipal must already be built; exec blocks until the sector window is closed.
    if (nivel_basico())
        FrmPrincipal->exec();
}

void TFrm_Menu::RH2Click()
{
    if (nivel_gerente())
        Frm_RH->exec();
}

void TFrm_Menu::ESCOLAS2Click()
{
    // shell::modal<T>() yields an opener, which is called here with this window as owner.
    if (nivel_escolar())
        shell::modal<TFrm_Escolas>()(this);
}

void TFrm_Menu::Suporte1Click()
{
    if (!nivel_geral())
        return;
    // a fresh support form for each visit takes the place of the one made at start
    delete Frm_Suporte;
    Frm_Suporte = new TFrm_Suporte(this);
    Frm_Suporte->exec();
    // Deleted right after exec and the pointer nulled, so the next visit's delete does not touch a
    // freed form.
    delete Frm_Suporte;
    Frm_Suporte = nullptr;
}

void TFrm_Menu::Whatsapp1Click()
{
    shell::modal<TFrm_Whats>()(this);
}

void TFrm_Menu::mnuSobreClick()
{
    shell::modal<TForm_sobre>()(this);
}

void TFrm_Menu::Logoff1Click()
{
    // Answering no leaves the program running with nothing changed.
    if (!dlg::askYesNo(this, QStringLiteral("Quenara SISTEMAS"), kExitQuestion))
        return;
    // our own executable, started once this run has ended, comes up at a fresh login form
    sys::restartAfterExit();
    // The restart is arranged before terminating, because after termination nothing here runs any
    // more.
    sys::terminateApplication();
}

void TFrm_Menu::mnuSairClick()
{
    if (dlg::askYesNo(this, QStringLiteral("Quenara SISTEMAS"), kExitQuestion))
        sys::terminateApplication();
}
