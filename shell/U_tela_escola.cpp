/*
 * School sector window, opened fresh by the main menu through shell::modal each time. It builds a
 * menu bar, a band of five pictures, a background and a two-panel status bar. Entries found in
 * screens() by object name get their opener through connectOpeners, and pictures paired with an
 * action trigger that action. Unlike the Vida Escolar and RH windows, there is no global instance
 * and no resize to the screen before maximizing.
 */
#include "shell/U_tela_escola.h"

#include "forms/WindowFrames.h"
#include "referral/U_vagas.h"
#include "registers/U_Cad_Colaborador.h"
#include "registers/U_cad_cronograma_escolar.h"
#include "registers/U_cad_escola.h"
#include "registers/U_cad_serie.h"
#include "registers/U_cad_turno.h"
#include "registration/U_cad_escolar_anual.h"
#include "registration/U_pesq_escolar_anual_filtro.h"
#include "shell/MenuEntry.h"
#include "shell/PictureButton.h"
#include "shell/ReferralScreens.h"
#include "shell/ScreenOpener.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What each entry opens.
const shell::OpenerTable& screens()
{
    // The keys must match the addEntry object names below, including the spelling
    // "PesquiarFiltro1". DemandaxVagas1 reuses the same opener as the Vida Escolar window.
    static const shell::OpenerTable table = {
        {QStringLiteral("Alunos1"), shell::modal<TFrm_Cad_Escolar_Anual>()},
        {QStringLiteral("Escolas1"), shell::modal<TFrm_Cad_Escola>()},
        {QStringLiteral("Serie1"), shell::modal<TFrm_Cad_Serie>()},
        {QStringLiteral("Turno1"), shell::modal<TFrm_Cad_Turno>()},
        {QStringLiteral("Vagas1"), shell::modal<TFrm_Cad_Vagas>()},
        {QStringLiteral("DemandaxVagas1"), shell::openDemandWindow},
        {QStringLiteral("Colaborador1"), shell::modal<TFrm_Cad_Colaborador>()},
        {QStringLiteral("PesquiarFiltro1"), shell::modal<TFrm_Pesq_Escolar_Anual_Filtro>()},
        {QStringLiteral("CronogramadeCadastroEscolar1"), shell::modal<TFrm_Cad_Cronograma_Escolar>()},
    };
    // The static table outlives every dialog instance, so it is built only on the first open.
    return table;
}

} // namespace

TFrm_Escolas::TFrm_Escolas(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Escolas"));
    setWindowTitle(QStringLiteral("SISTEMA DE ESCOLAR - SME - CORMAVI"));
    // Allows every title-bar button, as in the Vida Escolar window.
    setWindowFlags(frames::everyButton());

    auto* bar = new QMenuBar(this);
    QMenu* cadastros = bar->addMenu(QStringLiteral("Cadastros"));
    addEntry(cadastros, "Atendimento1", QStringLiteral("Atendimento"));
    QAction* alunos = addEntry(cadastros, "Alunos1", QStringLiteral("Alunos"));
    cadastros->addSeparator();
    QAction* escolas = addEntry(cadastros, "Escolas1", QStringLiteral("Escolas"));
    addEntry(cadastros, "Serie1", QStringLiteral("Serie"));
    addEntry(cadastros, "Turno1", QStringLiteral("Turno"));
    QAction* vagas = addEntry(cadastros, "Vagas1", QStringLiteral("Vagas"));
    // F7 opens Demanda x Vagas here too, the same key the Vida Escolar window uses.
    addEntry(cadastros, "DemandaxVagas1", QStringLiteral("Demanda x Vagas"), QKeySequence(Qt::Key_F7));
    cadastros->addSeparator();
    addEntry(cadastros, "Colaborador1", QStringLiteral("Colaborador"));
    addEntry(cadastros, "PesquiarFiltro1", QStringLiteral("Pesquiar Filtro"));

    QMenu* administracao = bar->addMenu(QStringLiteral("Administracao"));
    administracao->addSeparator();
    addEntry(administracao, "Agendamento1", QStringLiteral("Agendamento"),
             QKeySequence(Qt::CTRL | Qt::Key_A));
    administracao->addSeparator();
    addEntry(administracao, "WhatsAPP1", QStringLiteral("WhatsAPP"));
    addEntry(administracao, "CronogramadeCadastroEscolar1", QStringLiteral("Cronograma de Cadastro Escolar"));

    QMenu* sairMenu = bar->addMenu(QStringLiteral("Sair"));
    QAction* sair = addEntry(sairMenu, "SairdoSistema1", QStringLiteral("Sair do Sistema"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    auto* band = new PictureBand(137, this);
    // A null action marks a picture with nothing to trigger; MATRICULAR is the only such picture.
    const std::pair<PictureButton*, QAction*> pictures[] = {
        {band->add(QStringLiteral("img2"), QStringLiteral("alunos.png"), QStringLiteral("CADASTRO DE ALUNOS"),
                   QStringLiteral("ALUNOS -CMEI")),
         alunos},
        {band->add(QStringLiteral("img3"), QStringLiteral("escolas.png"),
                   QStringLiteral("CADASTRO DE ESCOLAS - F3"), QStringLiteral("ESCOLAS")),
         escolas},
        {band->add(QStringLiteral("img4"), QStringLiteral("matricular.png"), QStringLiteral("MATRICULAR"),
                   QStringLiteral("MATRICULAR")),
         nullptr},
        {band->add(QStringLiteral("img5"), QStringLiteral("vagas.png"),
                   QStringLiteral("CADASTRO DE VAGAS - F4"), QStringLiteral("VAGAS - F5")),
         vagas},
        {band->add(QStringLiteral("imgSair"), QStringLiteral("sair.png"), QStringLiteral("SAIR"),
                   QStringLiteral("SAIR DO SISTEMA")),
         sair},
    };
    for (const auto& [picture, action] : pictures) {
        // Skips the null entries, because connecting a signal to a null receiver fails.
        if (action)
            connect(picture, &PictureButton::clicked, action, &QAction::trigger);
    }
    layout->addWidget(band);
    layout->addWidget(new BackgroundPicture(QStringLiteral("fundo_setor.png"), this), 1);
    // Panel 0 takes the date and panel 1 the time, in the same order as the RH window.
    StatusBar1 = new StatusPanels(QStringLiteral("StatusBar1"), 34, {{200}, {70}}, this);
    layout->addWidget(StatusBar1);

    shell::connectOpeners(this, screens());
    // Leaving ends the modal run started by shell::modal in the menu.
    connect(sair, &QAction::triggered, this, &FormDialog::leave);

    Timer1 = startClock(this, [this] { Timer1Timer(); });
    setWindowState(Qt::WindowMaximized);
}

void TFrm_Escolas::Timer1Timer()
{
    // The date goes before the time, the reverse of the main menu and the Vida Escolar window.
    StatusBar1->setText(0, longDateText());
    StatusBar1->setText(1, longTimeText());
}
