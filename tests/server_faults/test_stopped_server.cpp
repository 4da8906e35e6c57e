// The server stopped under an open screen, then started again: nothing typed is lost, the
// screen can always be left, and the save goes through once the server is back.
#include "data/U_datamodulo.h"
#include "forms/RecordMessages.h"
#include "platform/dataset/StoredProc.h"
#include "platform/firebird/FbError.h"
#include "platform/widgets/DBEdit.h"
#include "registers/U_cad_serie.h"
#include "tests/server_faults/ServerFaultTest.h"
#include "tests/support/ScreenDriver.h"

#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace screen_driver;
using server_faults::ServerFaultTest;

class StoppedServerTest : public ServerFaultTest
{
protected:
    void openScreen()
    {
        screen = std::make_unique<TFrm_Cad_Serie>();
        showScreen(screen.get());
        ASSERT_TRUE(dm->cdsserie->locate(QStringLiteral("SERIE"), QStringLiteral("1 ANO"), false, false));
    }
    void editName(const QString& appended)
    {
        click(screen.get(), "bnteditar");
        auto* name = child<dbw::DBEdit>(screen.get(), "dbnome");
        name->end(false);
        typeInto(name, appended);
    }
    bool enabled(const char* button) const { return child<QToolButton>(screen.get(), button)->isEnabled(); }
    QString stored() const
    {
        return scalar(QStringLiteral("select list(SERIE, '|') from SERIE where SERIE like '1 ANO%'"))
            .toString();
    }
    QString lastBox() { return dialogs->texts().isEmpty() ? QString() : dialogs->texts().last(); }

    std::unique_ptr<TFrm_Cad_Serie> screen;
};

TEST_F(StoppedServerTest, TheEditIsKeptAndSavedOnceTheServerIsBackAndTheScreenCanBeLeftMeanwhile)
{
    openScreen();
    editName(QStringLiteral(" B"));
    server->halt();

    click(screen.get(), "bntgravar");
    ASSERT_FALSE(dialogs->shown().empty());
    EXPECT_EQ(dialogs->shown().back().title, QStringLiteral("Erro ao Gravar"));
    EXPECT_TRUE(lastBox().startsWith(
        QStringLiteral("Registro NAO foi salvo: a conexao com o servidor do banco de dados foi perdida:\r")))
        << lastBox().toStdString();
    EXPECT_TRUE(lastBox().endsWith(
        QStringLiteral("\rOs dados digitados foram mantidos.\rVerifique a rede e se o servidor esta ligado e "
                       "clique em Gravar novamente: o programa se conecta de novo. Para desistir da "
                       "alteracao, clique em Cancelar.")))
        << lastBox().toStdString();
    EXPECT_TRUE(dm->cdsserie->isEditing());
    EXPECT_EQ(dm->cdsserie->fieldByName(QStringLiteral("SERIE")).asString(), QStringLiteral("1 ANO B"));

    // "Cancelar" works with the server down: the edit is dropped, the failed reload reported.
    dialogs->clear();
    click(screen.get(), "bntcancelar");
    EXPECT_FALSE(dm->cdsserie->isEditing());
    EXPECT_TRUE(enabled("bntsair"));
    EXPECT_FALSE(enabled("bntcancelar"));
    EXPECT_EQ(dm->cdsserie->fieldByName(QStringLiteral("SERIE")).asString(), QStringLiteral("1 ANO"));
    EXPECT_EQ(dialogs->shown().size(), 1u) << "the reload that could not reach the server";
    EXPECT_TRUE(lastBox().startsWith(
        QStringLiteral("A conexao com o servidor do banco de dados foi perdida. Verifique a rede e se o "
                       "servidor esta ligado e tente novamente: o programa se conecta de novo.\r")))
        << lastBox().toStdString();

    // Typed again while the server is still down: kept through a second failed save...
    editName(QStringLiteral(" B"));
    click(screen.get(), "bntgravar");
    EXPECT_TRUE(dm->cdsserie->isEditing());
    EXPECT_TRUE(lastBox().contains(QStringLiteral("foi perdida"))) << lastBox().toStdString();

    // ...and saved once the server is back: the next call attaches again.
    server->resume();
    dialogs->clear();
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts(), QStringList{record_messages::saved()});
    EXPECT_FALSE(dm->cdsserie->isEditing());
    EXPECT_EQ(stored(), QStringLiteral("1 ANO B"));

    // "Sair" works with the server down.
    server->halt();
    click(screen.get(), "bntsair");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_NO_THROW(dm->conexao->close()) << "as the agenda and the service desk close it on leaving";
    EXPECT_FALSE(dm->conexao->isConnected());
}

// A server restarted while the screen sat idle: the next call finds the attachment dead before
// doing anything on it, attaches again and goes through, without a word to the user.
TEST_F(StoppedServerTest, AServerRestartedMeanwhileGoesUnnoticed)
{
    int attaches = 0;
    dm->conexao->setBeforeConnect([&attaches](fb::AttachParams& params) {
        ++attaches;
        dm->conexaoBeforeConnect(params); // config.ini read anew
    });
    openScreen();
    editName(QStringLiteral(" C"));
    server->halt();
    server->resume();
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts(), QStringList{record_messages::saved()});
    EXPECT_EQ(stored(), QStringLiteral("1 ANO C"));
    EXPECT_EQ(attaches, 1);
}

// Every other call on a server that went away fails as a lost connection, and works again once
// it is back, with no restart of the program.
TEST_F(StoppedServerTest, LoadsKeysAndDeletesFailAsALostConnectionAndWorkOnceTheServerIsBack)
{
    ds::StoredProc generator(dm->conexao, QStringLiteral("SP_GEN_SERIE_ID"));
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"the list read again", [] { dm->cdsserie->refresh(); }},
        {"a key drawn", [&generator] { generator.execute(); }},
    };
    dm->cdsserie->open();
    server->halt();
    for (const auto& [name, call] : calls) {
        try {
            call();
            ADD_FAILURE() << name << " reached a stopped server";
        } catch (const fb::Error& error) {
            EXPECT_TRUE(error.isConnectionLost()) << name << ": " << error.what();
        }
    }
    // A delete the server never heard of is undone, and the list is not read again from a
    // server out of reach.
    const ds::ApplyResult deleted = dm->cdsserie->deleteRecordAndApply();
    EXPECT_EQ(deleted.failure, ds::ApplyResult::Failure::ConnectionLost) << deleted.message.toStdString();
    EXPECT_EQ(dm->cdsserie->recordCount(), 3);

    server->resume();
    for (const auto& [name, call] : calls)
        EXPECT_NO_THROW(call()) << name;
    EXPECT_EQ(dm->cdsserie->recordCount(), 3);
}

} // namespace
