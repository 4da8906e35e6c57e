/*
 * Builds the support window: a menu bar of register entries, a utilities submenu and an exit
 * entry, above a band of picture buttons. Most entries open their screen through the opener table,
 * matched by action object name. "RH1" and "Sair1" are connected by hand. The RH and exit pictures
 * just trigger those same actions, so picture and menu behave alike. The school-life and schools
 * pictures open their screens directly.
 */
#include "shell/U_Suporte.h"

#include "desk/U_atendimento_ao_publico.h"
#include "forms/WindowFrames.h"
#include "registers/U_cad_cidades.h"
#include "registers/U_cad_cronograma_escolar.h"
#include "registers/U_cad_presidente.h"
#include "registers/U_cadusuario.h"
#include "shell/MenuEntry.h"
#include "shell/PictureButton.h"
#include "shell/ScreenOpener.h"
#include "shell/U_ip.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"
#include "shell/U_tela_escola.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

// Starts null; nothing in this file assigns it.
TFrm_Suporte* Frm_Suporte = nullptr;

namespace {

// What each entry opens.
const shell::OpenerTable& screens()
{
    // Built once on the first call. Each name must match an object name given to addEntry in the
    // constructor, or connectOpeners throws std::logic_error when the window is built.
    static const shell::OpenerTable table = {
        {QStringLiteral("Presidente1"), shell::modal<TFrm_Cad_Presidente>()},
        {QStringLiteral("Usuario1"), shell::modal<TFrmCadUsuario>()},
        {QStringLiteral("Cidade1"), shell::modal<TFrm_Cad_Cidade>()},
        {QStringLiteral("Atendimento1"), shell::modal<TFrm_Atendimento_Geral>()},
        {QStringLiteral("CronogramadeCadastroEscolar1"), shell::modal<TFrm_Cad_Cronograma_Escolar>()},
        {QStringLiteral("REDE1"), shell::modal<TFrm_rede>()},
    };
    return table;
}

} // namespace

TFrm_Suporte::TFrm_Suporte(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Suporte"));
    setWindowTitle(QStringLiteral("SUPORTE"));
    setWindowFlags(frames::systemMenuOnly());

    auto* bar = new QMenuBar(this);
    QMenu* cadastro = bar->addMenu(QStringLiteral("&Cadastro"));
    addEntry(cadastro, "Presidente1", QStringLiteral("Presidente"));
    addEntry(cadastro, "Usuario1", QStringLiteral("Usuário"));
    // The RH and exit actions are kept because the picture buttons and the connections at the end
    // of the constructor need them.
    QAction* rh = addEntry(cadastro, "RH1", QStringLiteral("RH"));
    addEntry(cadastro, "Cidade1", QStringLiteral("Cidade"));
    addEntry(cadastro, "Atendimento1", QStringLiteral("Atendimento"));
    addEntry(cadastro, "CronogramadeCadastroEscolar1", QStringLiteral("Cronograma de Cadastro Escolar"));
    QMenu* administracao = bar->addMenu(QStringLiteral("&Administração"));
    QMenu* utilitarios = administracao->addMenu(QStringLiteral("Utilitarios"));
    utilitarios->menuAction()->setObjectName(QStringLiteral("Utilitarios1"));
    addEntry(utilitarios, "REDE1", QStringLiteral("REDE"));
    QMenu* sairMenu = bar->addMenu(QStringLiteral("Sair"));
    QAction* sair = addEntry(sairMenu, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_F11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    auto* band = new PictureBand(137, this);
    connect(band->add(QStringLiteral("img1"), QStringLiteral("vida_escolar.png"),
                      QStringLiteral("VIDA ESCOLAR - F2"), QStringLiteral("VIDA ESCOLAR")),
            &PictureButton::clicked, this, &TFrm_Suporte::img1Click);
    connect(band->add(QStringLiteral("img2"), QStringLiteral("escolas.png"), QStringLiteral("ESCOLAS - F3"),
                      QStringLiteral("ESCOLAS - F3")),
            &PictureButton::clicked, this, &TFrm_Suporte::img2Click);
    connect(band->add(QStringLiteral("img3"), QStringLiteral("rh.png"), QStringLiteral("RH - F4"),
                      QStringLiteral("RH - F4")),
            &PictureButton::clicked, rh, &QAction::trigger);
    connect(band->add(QStringLiteral("img6"), QStringLiteral("sair.png"), QStringLiteral("SAIR"),
                      QStringLiteral("SAIR - F11")),
            &PictureButton::clicked, sair, &QAction::trigger);
    layout->addWidget(band);
    layout->addStretch(1);

    // Must come after every addEntry, since connectOpeners looks the actions up among this
    // window's children.
    shell::connectOpeners(this, screens());
    connect(rh, &QAction::triggered, this, &TFrm_Suporte::RH1Click);
    connect(sair, &QAction::triggered, this, &FormDialog::leave);
}

void TFrm_Suporte::img1Click()
{
    // Runs the existing global form modally; this call does not create it.
    FrmPrincipal->exec();
}

void TFrm_Suporte::img2Click()
{
    // modal<TFrm_Escolas>() yields an opener, which is called at once with this window as owner.
    shell::modal<TFrm_Escolas>()(this);
}

void TFrm_Suporte::RH1Click()
{
    // Both the RH picture and the RH menu entry end here, running the global Frm_RH form modally.
    Frm_RH->exec();
}
