// The new pages, windows and document as a user sees them (QN_SCREENSHOT_DIR: PNG files), and
// the register still fitting a 1366 x 768 screen.
#include "referral/U_Cad_Alunos.h"
#include "tests/following/FollowingFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class FollowingScreens : public FollowingTest
{
protected:
    // Request 7 gets three separate updates and two attempts. The later attempt, on 07/12 at
    // 15:42, is RECADO with deadline 10/12, before today 11/12, so the overdue window has a row.
    // Request 40 is given 7's name and birth date so the repeats window has a group.
    void SetUp() override
    {
        FollowingTest::SetUp();
        // some history and attempts for request 7, and a repeat of it
        exec(QStringLiteral(
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', USUARIO = 'SUPORTE' where CODIGO = 7"));
        exec(QStringLiteral(
            "update ENCAMINHAMENTO set NOME_ESCOLAS = 'CMEI PEQUENO PRINCIPE', USUARIO = 'VIDA' "
            "where CODIGO = 7"));
        exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'URGENTE' where CODIGO = 7"));
        exec(QStringLiteral(
            "insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, "
            "CANAL, NUMERO, RESULTADO, OBS, PRAZO_RESPOSTA) values (1, 7, '2026-12-03', '09:10', "
            "'VIDA', 'TELEFONE', '(64)99901-2233', 'NAO ATENDEU', 'CAIXA POSTAL', '2026-12-06')"));
        exec(QStringLiteral(
            "insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, "
            "CANAL, NUMERO, RESULTADO, OBS, PRAZO_RESPOSTA) values (2, 7, '2026-12-07', '15:42', "
            "'SUPORTE', 'WHATSAPP', '5564999012233', 'RECADO', 'VAGA NO CMEI, RESPONDER ATE "
            "SEXTA', '2026-12-10')"));
        exec(QStringLiteral(
            "update ENCAMINHAMENTO set NOME_ALUNO = (select NOME_ALUNO from ENCAMINHAMENTO where "
            "CODIGO = 7), DATA_NASC = (select DATA_NASC from ENCAMINHAMENTO where CODIGO = 7) where "
            "CODIGO = 40"));
    }
};

TEST_F(FollowingScreens, TheNewPagesWindowsAndDocument)
{
    open();
    select(7);
    auto* pages = w<QTabWidget>("PageControl1");
    screenshot(screen.get(), QStringLiteral("following_cadastro_fila"));
    pages->setCurrentWidget(w<QWidget>("tbhistorico"));
    // Events are processed so the newly shown tab is laid out before it is captured.
    QApplication::processEvents();
    screenshot(screen.get(), QStringLiteral("following_historico"));
    pages->setCurrentWidget(w<QWidget>("tbcontatos"));
    pick(w<QComboBox>("cb_canal_contato"), QStringLiteral("TELEFONE"));
    pick(w<QComboBox>("cb_resultado_contato"), QStringLiteral("NAO ATENDEU"));
    QApplication::processEvents();
    screenshot(screen.get(), QStringLiteral("following_contatos"));
    // Each modal window is captured and closed with btn_sair, so the action's trigger() returns.
    onNextModal([](QWidget* window) {
        screenshot(window, QStringLiteral("following_prazos_vencidos"));
        click(window, "btn_sair");
    });
    w<QAction>("PrazosVencidos1")->trigger();
    onNextModal([](QWidget* window) {
        screenshot(window, QStringLiteral("following_pedidos_repetidos"));
        click(window, "btn_sair");
    });
    w<QAction>("PedidosRepetidos1")->trigger();

    // the history as printed, made into a picture; kept when the pictures are kept
    const QString shots = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    QTemporaryDir scratch;
    const QDir dir(shots.isEmpty() ? scratch.path() : shots);
    // Each preview is exported to PDF and turned into PNG by pdftoppm at 60 dpi. pdftoppm must be
    // on the PATH, and a non-zero exit code fails the test. The ASSERT inside the lambda returns
    // only from the lambda.
    onPreview = [&](const documents::Document& document) {
        const QString pdf = dir.filePath(QStringLiteral("following_historico_do_pedido.pdf"));
        QString error;
        ASSERT_TRUE(document.QuickRep1().exportPdf(pdf, &error)) << error.toStdString();
        EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                     dir.filePath(QStringLiteral("following_historico_do_pedido"))}),
                  0);
    };
    w<QAction>("HistoricoPedido1")->trigger();
    select(7);
    w<QAction>("ImprimirListadeEspera1")->trigger();
    // The history document is previewed first and the waiting list second, in the order the
    // actions were triggered.
    EXPECT_EQ(previewed,
              (QStringList{QStringLiteral("Frm_Historico_Pedido"), QStringLiteral("Frm_Procura_Vaga")}));
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
}

TEST_F(FollowingScreens, TheRegisterStillFitsA1366By768Screen)
{
    open();
    auto* pages = w<QTabWidget>("PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        // expandedTo takes the larger of the size hint and the set minimum in each dimension. This
        // is the smallest size the window can shrink to on each tab.
        const QSize needed = screen->minimumSizeHint().expandedTo(screen->minimumSize());
        EXPECT_LE(needed.width(), 1366) << pages->tabText(i).toStdString();
        // 40 pixels of the 768 are left free for a taskbar.
        EXPECT_LE(needed.height(), 768 - 40) << pages->tabText(i).toStdString() << ": a taskbar's room kept";
    }
}

} // namespace
