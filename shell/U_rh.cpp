/*
 * Human-resources sector window: a menu bar, a picture band, a background and a two-panel status
 * bar. Menu entries run the openers listed in screens(), matched by object name through
 * connectOpeners. Three of the five pictures trigger menu actions, and Sair leaves the dialog. The
 * clock writes the date into panel 0 and the time into panel 1.
 */
#include "shell/U_rh.h"

#include "registers/U_Cad_Funcionario.h"
#include "registers/U_agendamento.h"
#include "shell/MenuEntry.h"
#include "shell/PictureButton.h"
#include "shell/ScreenOpener.h"
#include "shell/StatusPanels.h"
#include "shell/U_whats.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Global instance that the main menu calls exec on after the manager-level check; null until
// assigned.
TFrm_RH* Frm_RH = nullptr;

namespace {

// What each entry opens.
const shell::OpenerTable& screens()
{
    // The keys must equal the object names given by addEntry below. Note the capital "APP" in
    // WhatsAPP1.
    static const shell::OpenerTable table = {
        {QStringLiteral("Funcionarios1"), shell::modal<TFrm_Cad_Funcionario>()},
        {QStringLiteral("Agendamento1"), shell::modal<TForm_Agenda>()},
        {QStringLiteral("WhatsAPP1"), shell::modal<TFrm_Whats>()},
    };
    return table;
}

} // namespace

TFrm_RH::TFrm_RH(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Frm_RH"));
    setWindowTitle(QStringLiteral("SISTEMA DE RECURSOS HUMANOS DA SME - CORMAVI"));
    // Title, system menu and maximize hints on a dialog frame; the hint list is given explicitly
    // rather than taken from frames.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint);

    auto* bar = new QMenuBar(this);
    QMenu* cadastros = bar->addMenu(QStringLiteral("Cadastros"));
    QAction* funcionarios = addEntry(cadastros, "Funcionarios1", QStringLiteral("Funcionarios"),
                                     QKeySequence(Qt::CTRL | Qt::Key_F));
    QMenu* administracao = bar->addMenu(QStringLiteral("Administracao"));
    QAction* agendamento = addEntry(administracao, "Agendamento1", QStringLiteral("Agendamento"),
                                    QKeySequence(Qt::CTRL | Qt::Key_A));
    addEntry(administracao, "WhatsAPP1", QStringLiteral("WhatsAPP"));
    QMenu* sairMenu = bar->addMenu(QStringLiteral("Sair"));
    QAction* sair = addEntry(sairMenu, "SairdoSistema1", QStringLiteral("Sair do Sistema"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    auto* band = new PictureBand(137, this);
    connect(band->add(QStringLiteral("img1"), QStringLiteral("funcionarios.png"),
                      QStringLiteral("FUNCIONARIOS - CTRL+F"), QStringLiteral("FUNCIONARIOS")),
            &PictureButton::clicked, funcionarios, &QAction::trigger);
    // This picture and Image3 are added to the band without a connection, so clicking them does
    // nothing.
    band->add(QStringLiteral("Image1"), QStringLiteral("folha.png"), QString(), QStringLiteral("FOLHA"));
    connect(band->add(QStringLiteral("Image2"), QStringLiteral("agendamento.png"),
                      QStringLiteral("AGENDAMENTO - CTRL+A"), QStringLiteral("AGENDAMENTO")),
            &PictureButton::clicked, agendamento, &QAction::trigger);
    band->add(QStringLiteral("Image3"), QStringLiteral("administracao.png"), QString(),
              QStringLiteral("ADMINISTRACAO"));
    connect(band->add(QStringLiteral("Image4"), QStringLiteral("sair.png"), QStringLiteral("SAIR"),
                      QStringLiteral("SAIR DO SISTEMA")),
            &PictureButton::clicked, sair, &QAction::trigger);
    layout->addWidget(band);
    layout->addWidget(new BackgroundPicture(QStringLiteral("fundo_setor.png"), this), 1);
    // Two panels with default colours: panel 0 holds the date and panel 1 the time, as Timer1Timer
    // sets them.
    StatusBar1 = new StatusPanels(QStringLiteral("StatusBar1"), 34, {{200}, {70}}, this);
    layout->addWidget(StatusBar1);

    shell::connectOpeners(this, screens());
    // Leaving returns control to the menu's exec call; the program keeps running.
    connect(sair, &QAction::triggered, this, &FormDialog::leave);

    Timer1 = startClock(this, [this] { Timer1Timer(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);
}

void TFrm_RH::Timer1Timer()
{
    StatusBar1->setText(0, longDateText());
    StatusBar1->setText(1, longTimeText());
}
