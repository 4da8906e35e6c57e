// A database made by an older copy of the program, not upgraded: the register works as before
// and its new pages say what is missing and how to add it.
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "tests/following/FollowingFixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Replaces the base setup entirely. The database is built from the older schema, so the history
// and contact-attempt tables do not exist.
class OldDatabase : public FollowingTest
{
protected:
    void SetUp() override
    {
        // FollowingTest::SetUp is not called here, so this line and the sign-in below are all the
        // preparation each test gets.
        demo = std::make_unique<testing_support::DemoDataModule>(true, now().date(),
                                                                 testing_support::Schema::Old);
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
    // Builds the exact warning text the program is expected to show. The first placeholder names
    // the missing feature, the second its table, and the third the database path, so the command
    // printed can be run as is.
    QString advice(const char* what, const char* table) const
    {
        return QStringLiteral(
                   "Este banco de dados ainda não tem %1 (tabela %2): ele foi criado por uma versão "
                   "anterior do programa.\n\nPara acrescentar, o administrador fecha o programa em "
                   "todas as estações e roda:\n    quenara-db upgrade %3\nou aplica com o isql-fb o script "
                   "que "
                   "quenara-db upgrade-script imprime. O restante do programa funciona "
                   "normalmente.")
            .arg(QString::fromUtf8(what), QLatin1String(table), demo->databasePath());
    }
};

// One test walks through every screen and command that needs the new tables, and through the ones
// that must still work without them.
TEST_F(OldDatabase, TheNewPagesSayWhatIsMissingAndEverythingElseWorks)
{
    open();
    // Opening the register on the old database must raise no dialog. Any dialog texts are joined
    // with '|' into the failure message.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    auto* pages = w<QTabWidget>("PageControl1");
    pages->setCurrentWidget(w<QWidget>("tbhistorico"));
    EXPECT_EQ(w<QLabel>("lbl_historico_aviso")->text(),
              advice("o histórico dos pedidos", "ENCAMINHAMENTO_HISTORICO"));
    pages->setCurrentWidget(w<QWidget>("tbcontatos"));
    EXPECT_EQ(w<QLabel>("lbl_contatos_aviso")->text(),
              advice("as tentativas de contato", "TENTATIVA_CONTATO"));
    // On the contacts page the grid is not created at all; only the warning label is there.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("dbgrid_contatos")), nullptr);
    pages->setCurrentIndex(0);

    // saving, the queue and the duplicate question need nothing new
    select(7);
    click(screen.get(), "bnteditar");
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("URGENTE"));
    click(screen.get(), "bntgravar");
    // Saving still reports success with exactly one message, and the status really reaches the
    // table.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 7")).toString(),
              QStringLiteral("URGENTE"));
    // An urgent request is first in its queue, so the place label starts with "1º de".
    EXPECT_TRUE(w<QLabel>("lbl_fila")->text().startsWith(QStringLiteral("1º de "))) << "urgent, first";
    // Takes the CPF of an existing request so the new row below repeats it and raises the
    // duplicate question.
    const QString cpf =
        scalar(QStringLiteral("select first 1 CPF from ENCAMINHAMENTO where CPF is not null order by "
                              "CODIGO"))
            .toString();
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("OUTRA CRIANCA"));
    // The dots and dash are removed before typing, so the duplicate is still found when the CPF is
    // entered as bare digits.
    retype(w<dbw::DBEdit>("dbcpf"), QString(cpf).remove(u'.').remove(u'-'));
    dialogs->clear();
    // The dialogs are cleared so that the duplicate question is the only text counted. Answering
    // No keeps the row from being saved.
    dialogs->answer(dlg::Button::No);
    click(screen.get(), "bntgravar");
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts()[0].contains(QStringLiteral("(mesmo CPF)")));
    click(screen.get(), "bntcancelar");

    // a WhatsApp message goes as before; there is nowhere to record it
    dialogs->clear();
    // The opener is stubbed to report a message as sent. An empty dialog list afterwards shows the
    // missing contact table produces no error here.
    screen->setWhatsappOpener([](QWidget*) {
        return std::optional<requests::WhatsappSent>(requests::WhatsappSent{QStringLiteral("55649"), {}});
    });
    click(screen.get(), "Button1");
    EXPECT_TRUE(dialogs->texts().isEmpty());

    // the commands that need the new tables say what is missing
    w<QAction>("HistoricoPedido1")->trigger();
    w<QAction>("PrazosVencidos1")->trigger();
    EXPECT_EQ(dialogs->texts(), (QStringList{advice("o histórico dos pedidos", "ENCAMINHAMENTO_HISTORICO"),
                                             advice("as tentativas de contato", "TENTATIVA_CONTATO")}));
    EXPECT_TRUE(previewed.isEmpty());
    // the list of repeats needs nothing new
    onNextModal([](QWidget* window) {
        EXPECT_GE(child<QTableWidget>(window, "grid_pedidos")->columnCount(), 9);
        click(window, "btn_sair");
    });
    w<QAction>("PedidosRepetidos1")->trigger();
    // and the documents print as before
    w<QAction>("ImprimirListadeEspera1")->trigger();
    // previewed holds only this document, since the two earlier commands previewed nothing.
    EXPECT_EQ(previewed, QStringList{QStringLiteral("Frm_Procura_Vaga")});
}

} // namespace
