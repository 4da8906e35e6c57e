// A server that stops answering (its process frozen) does not freeze the program: the window
// goes on, the wait box appears, and giving up keeps what was typed.
#include "data/U_datamodulo.h"
#include "forms/RecordMessages.h"
#include "platform/firebird/FbError.h"
#include "platform/widgets/DBEdit.h"
#include "registers/U_cad_serie.h"
#include "tests/server_faults/ServerFaultTest.h"
#include "tests/support/ScreenDriver.h"

#include <QTimer>

namespace {

using namespace screen_driver;
using server_faults::ServerFaultTest;

// A wait that is never given up blocks on the frozen server until the test's time-out: that is
// how these tests fail, with no clock of their own.
const QString kWaitBox = QStringLiteral("Aguardando o servidor...");

// Counts the turns of the user-interface thread's event loop while it lives.
class Heartbeat
{
public:
    Heartbeat()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_beats; });
        m_timer.start(20);
    }
    int beats() const { return m_beats; }

private:
    QTimer m_timer;
    int m_beats = 0;
};

using FrozenServerTest = ServerFaultTest;

TEST_F(FrozenServerTest, TheWaitBoxAppearsAndGivingUpKeepsTheEdit)
{
    auto screen = std::make_unique<TFrm_Cad_Serie>();
    showScreen(screen.get());
    ASSERT_TRUE(dm->cdsserie->locate(QStringLiteral("SERIE"), QStringLiteral("1 ANO"), false, false));
    click(screen.get(), "bnteditar");
    auto* name = child<dbw::DBEdit>(screen.get(), "dbnome");
    name->end(false);
    typeInto(name, QStringLiteral(" D"));

    server->freeze();
    dialogs->cancelWaitBoxes(true);
    const Heartbeat heartbeat;
    click(screen.get(), "bntgravar");
    EXPECT_GT(heartbeat.beats(), 0) << "the window went on while the save waited";
    EXPECT_EQ(dialogs->waitBoxes(), QStringList{kWaitBox});
    EXPECT_EQ(dialogs->waitBoxesUp(), 0);
    ASSERT_FALSE(dialogs->texts().isEmpty());
    EXPECT_EQ(
        dialogs->texts().last(),
        QStringLiteral("Registro NAO foi salvo: a espera pelo servidor do banco de dados foi cancelada.\r"
                       "Os dados digitados foram mantidos.\rQuando o servidor responder, clique em Gravar "
                       "novamente. Para desistir da alteracao, clique em Cancelar."));
    EXPECT_TRUE(dm->cdsserie->isEditing());
    EXPECT_EQ(dm->cdsserie->fieldByName(QStringLiteral("SERIE")).asString(), QStringLiteral("1 ANO D"));

    server->thaw();
    dialogs->cancelWaitBoxes(false);
    dialogs->clear();
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts(), QStringList{record_messages::saved()});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SERIE where SERIE = '1 ANO D'")).toInt(), 1);
}

// A load and a close (the agenda's and the service desk's "Sair") are given up from the box;
// an attach, with no attachment to cancel yet, ends at its time-out.
TEST_F(FrozenServerTest, LoadsAndClosesAreGivenUpAndAnAttachTimesOut)
{
    dm->cdsserie->close();
    server->freeze();
    dialogs->cancelWaitBoxes(true);
    try {
        dm->cdsserie->open();
        ADD_FAILURE() << "rows read from a frozen server";
    } catch (const fb::Error& error) {
        EXPECT_TRUE(error.isCancelled()) << error.what();
        // what the error box shows, in Portuguese alone
        EXPECT_STREQ(error.what(), "A espera pelo servidor do banco de dados foi cancelada.");
    }
    EXPECT_FALSE(dm->cdsserie->isActive());

    server->thaw();
    dm->conexao->open();
    server->freeze();
    EXPECT_NO_THROW(dm->conexao->close());
    EXPECT_FALSE(dm->conexao->isConnected());

    dm->conexao->setBeforeConnect([](fb::AttachParams& params) {
        dm->conexaoBeforeConnect(params);
        params.connectTimeout = 2;
    });
    dialogs->cancelWaitBoxes(false);
    try {
        dm->conexao->open();
        ADD_FAILURE() << "attached to a frozen server";
    } catch (const fb::Error& error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.what();
    }
    EXPECT_EQ(dialogs->waitBoxes().size(), 3);

    server->thaw();
    dm->cdsserie->open();
    EXPECT_EQ(dm->cdsserie->recordCount(), 3);
}

} // namespace
