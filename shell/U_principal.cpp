/*
 * Vida Escolar sector window: a menu bar, a band of six pictures, a background and a three-panel
 * status bar. Most menu entries are not connected one by one. Instead, screens() maps an entry's
 * object name to the opener it runs, and connectOpeners wires every pair, so a name given to
 * addEntry below must match a key in that table. VagasOnline1 and Sair1 are not in the table and
 * get their own connections. Each picture triggers a menu action, so a click and the menu entry
 * run the same code.
 */
#include "shell/U_principal.h"

#include "common/Deployment.h"
#include "console/U_pesquisa_relatorios.h"
#include "data/U_datamodulo.h"
#include "desk/U_atendimento_informacao.h"
#include "documents/U_encaminhamento_vaga_branco.h"
#include "documents/U_rel_doc_necessario_matricula.h"
#include "forms/AccessCheck.h"
#include "forms/WindowFrames.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/system/DesktopActions.h"
#include "referral/U_lista_publica.h"
#include "referral/U_pesquisa_escolas.h"
#include "referral/U_reservas_vencidas.h"
#include "referral/U_vagas.h"
#include "registers/U_agendamento.h"
#include "registers/U_cad_escola.h"
#include "registers/U_cad_serie.h"
#include "registers/U_cad_turno.h"
#include "shell/MenuEntry.h"
#include "shell/PictureButton.h"
#include "shell/ReferralScreens.h"
#include "shell/ScreenOpener.h"
#include "shell/StatusPanels.h"
#include "shell/U_ip.h"
#include "shell/U_whats.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// Global instance that the main menu calls exec on; null until assigned.
TFrmPrincipal* FrmPrincipal = nullptr;

namespace {

// The blank sheet opens the presidents itself: its signature block prints the current one.
void previewBlankSheet(QWidget* owner)
{
    dlg::guarded(owner, [owner] {
        // Both president datasets are opened in this order before the report source wraps
        // cdspresidente. A failure in either reaches guarded, and then no preview appears.
        dm->sqlpresidente->open();
        dm->cdspresidente->open();
        const report::DataSetSource presidente(*dm->cdspresidente);
        // The document lives only inside the lambda and is destroyed once preview returns.
        TFrm_escaminhamento_vaga_branco document(presidente, owner);
        document.preview(owner);
    });
}

void previewDocumentsSheet(QWidget* owner)
{
    dlg::guarded(owner, [owner] {
        // Needs no dataset of its own; guarded still reports any failure while building or
        // previewing.
        TFrm_Rel_Doc_Necessario_Matri document(owner);
        document.preview(owner);
    });
}

// What each entry opens.
const shell::OpenerTable& screens()
{
    // Built once, on the first call; connectOpeners uses the keys to find entries by object name.
    // Encaminhamento1 needs a lambda because newReferralRegister goes through openModal instead of
    // being an opener itself.
    static const shell::OpenerTable table = {
        {QStringLiteral("Encaminhamento1"),
         [](QWidget* owner) { shell::openModal(owner, shell::newReferralRegister); }},
        {QStringLiteral("DemandaxVagas1"), shell::openDemandWindow},
        {QStringLiteral("ReservasVencidas1"), openOverdueSeats},
        {QStringLiteral("Atendimento1"), shell::modal<TFrm_Cad_Atendimento>()},
        {QStringLiteral("Agendamento1"), shell::modal<TForm_Agenda>()},
        {QStringLiteral("Escola1"), shell::modal<TFrm_Cad_Escola>()},
        {QStringLiteral("Turno1"), shell::modal<TFrm_Cad_Turno>()},
        {QStringLiteral("Serie1"), shell::modal<TFrm_Cad_Serie>()},
        {QStringLiteral("Vagas1"), shell::modal<TFrm_Cad_Vagas>()},
        {QStringLiteral("Pesquisas1"), shell::modal<TFrm_Pesquisas>()},
        {QStringLiteral("FolhaparaAssinar1"), previewBlankSheet},
        {QStringLiteral("DocumentosparaMatricular1"), previewDocumentsSheet},
        {QStringLiteral("PesquisarEscolas1"), shell::modal<TFrm_Pesquisa_Escolas>()},
        {QStringLiteral("ListadeEsperaPublica1"), shell::modal<TFrm_Lista_Publica>()},
        {QStringLiteral("REDE1"), shell::modal<TFrm_rede>()},
        {QStringLiteral("Whatsapp1"), shell::modal<TFrm_Whats>()},
    };
    // A reference to the static is returned, so every caller shares the same table.
    return table;
}

} // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Quenara Sistemas - SME - VIDA ESCOLAR"));
    // Allows every title-bar button on this dialog.
    setWindowFlags(frames::everyButton());
    setSystemCloseAllowed(true); // the title-bar close leaves like "Sair"

    auto* bar = new QMenuBar(this);
    QMenu* cadastro = bar->addMenu(QStringLiteral("&Cadastro"));
    cadastro->addSeparator();
    QAction* encaminhamento =
        addEntry(cadastro, "Encaminhamento1", QStringLiteral("Encaminhamento"), QKeySequence(Qt::Key_F2));
    cadastro->addSeparator();
    QAction* atendimento =
        addEntry(cadastro, "Atendimento1", QStringLiteral("Atendimento"), QKeySequence(Qt::Key_F6));
    addEntry(cadastro, "Agendamento1", QStringLiteral("Agendamento"));
    cadastro->addSeparator();
    QAction* escola = addEntry(cadastro, "Escola1", QStringLiteral("Escola"));
    addEntry(cadastro, "Turno1", QStringLiteral("Turno"));
    addEntry(cadastro, "Serie1", QStringLiteral("Serie"));
    QAction* vagas = addEntry(cadastro, "Vagas1", QStringLiteral("Vagas"));
    cadastro->addSeparator();

    QMenu* relatorios = bar->addMenu(QStringLiteral("&Relatorios"));
    QAction* pesquisas =
        addEntry(relatorios, "Pesquisas1", QStringLiteral("Pesquisas"), QKeySequence(Qt::Key_F3));
    QMenu* documentos = relatorios->addMenu(QStringLiteral("Relatorios"));
    // Names the submenu's action in the same scheme as the entries.
    documentos->menuAction()->setObjectName(QStringLiteral("Relatorios1"));
    addEntry(documentos, "FolhaparaAssinar1", QStringLiteral("Folha para Assinar"));
    addEntry(documentos, "DocumentosparaMatricular1", QStringLiteral("Documentos para Matricular"));
    addEntry(relatorios, "PesquisarEscolas1", QStringLiteral("Pesquisar Escolas"));
    addEntry(relatorios, "DemandaxVagas1", QStringLiteral("Demanda x Vagas"), QKeySequence(Qt::Key_F7));
    addEntry(relatorios, "ListadeEsperaPublica1", QStringLiteral("Lista de Espera Pública"),
             QKeySequence(Qt::Key_F8));
    addEntry(relatorios, "ReservasVencidas1", QStringLiteral("Reservas com Prazo Vencido"));

    QMenu* administracao = bar->addMenu(QStringLiteral("&Administração"));
    QAction* online =
        addEntry(administracao, "VagasOnline1", QStringLiteral("Vagas Online"), QKeySequence(Qt::Key_F5));
    QMenu* utilitarios = administracao->addMenu(QStringLiteral("Utilitarios"));
    utilitarios->menuAction()->setObjectName(QStringLiteral("Utilitarios1"));
    addEntry(utilitarios, "REDE1", QStringLiteral("REDE"));
    addEntry(utilitarios, "Whatsapp1", QStringLiteral("Whatsapp"));

    QMenu* sairMenu = bar->addMenu(QStringLiteral("Sair"));
    QAction* sair = addEntry(sairMenu, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_F11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    auto* band = new PictureBand(137, this);
    // Each pair links a picture to the action its click should trigger; the actions are the ones
    // kept from the addEntry calls above.
    const std::pair<PictureButton*, QAction*> pictures[] = {
        {band->add(QStringLiteral("img1"), QStringLiteral("encaminhamento.png"),
                   QStringLiteral("ENCAMINHAMENTO - F2"), QStringLiteral("ENCAMINHAMENTO")),
         encaminhamento},
        {band->add(QStringLiteral("img2"), QStringLiteral("pesquisar.png"), QStringLiteral("PESQUISAR - F3"),
                   QStringLiteral("PESQUISAR - F3")),
         pesquisas},
        {band->add(QStringLiteral("img3"), QStringLiteral("escolas.png"), QStringLiteral("RH - F4"),
                   QStringLiteral("ESCOLAS - F4")),
         escola},
        {band->add(QStringLiteral("img4"), QStringLiteral("vagas.png"), QStringLiteral("VAGAS - F4"),
                   QStringLiteral("VAGAS - F5")),
         vagas},
        {band->add(QStringLiteral("img5"), QStringLiteral("atendimento.png"),
                   QStringLiteral("ATENDIMENTO - F6"), QStringLiteral("ATENDIMENTO - F6")),
         atendimento},
        {band->add(QStringLiteral("img6"), QStringLiteral("sair.png"),
                   QStringLiteral("SAIR DO SISTEMA - F11"), QStringLiteral("SAIR - F11")),
         sair},
    };
    for (const auto& [picture, action] : pictures)
        connect(picture, &PictureButton::clicked, action, &QAction::trigger);
    layout->addWidget(band);
    layout->addWidget(new BackgroundPicture(QStringLiteral("fundo_setor.png"), this), 1);
    // Same panel layout as the main menu: panel 0 shows the time, panel 1 the date, panel 2 the
    // login.
    StatusBar1 = new StatusPanels(
        QStringLiteral("StatusBar1"), 34,
        {{100, QColor(0x00, 0x00, 0x80), true}, {250, Qt::red, true}, {200, Qt::blue, true}}, this);
    layout->addWidget(StatusBar1);

    // Must come after all addEntry calls, since the entries are looked up by the object names they
    // were given.
    shell::connectOpeners(this, screens());
    connect(online, &QAction::triggered, this, &TFrmPrincipal::VagasOnline1Click);
    // Sair leaves this dialog and returns to the menu that ran exec; it does not end the program.
    connect(sair, &QAction::triggered, this, &FormDialog::leave);

    Timer1 = startClock(this, [this] { Timer1Timer(); });

    // Sized to the whole screen first, so the normal (non-maximized) size also fills it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->size());
    setWindowState(Qt::WindowMaximized);
}

void TFrmPrincipal::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Updated on each show, because the same global instance is shown again on every visit from
    // the menu.
    StatusBar1->setText(2, QStringLiteral("Usuário logado: ") + signedInLogin());
}

void TFrmPrincipal::Timer1Timer()
{
    StatusBar1->setText(0, longTimeText());
    StatusBar1->setText(1, longDateText());
}

void TFrmPrincipal::VagasOnline1Click()
{
    // The folder address comes from the deployment settings. When the desktop cannot open it, the
    // error shows the URL text.
    const QUrl folder(deployment::onlineVacancyFolderUrl());
    if (!sys::openUrl(folder))
        dlg::showError(this, QStringLiteral("Não foi possível abrir ") + folder.toString());
}
