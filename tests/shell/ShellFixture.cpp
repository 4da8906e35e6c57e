/*
 * Sets up the shell tests' shared world and the helpers they lean on. Once per suite, a temporary
 * directory gets a copy of the template database, extra USUARIO rows for the sign-in cases, and a
 * config.ini that names that database. Before each test, the operating system's actions are
 * swapped for recorders into `desktop`, the echo service is pointed at a refusing port, and a
 * fresh data module is started on that config. TearDown undoes these steps in the opposite order.
 * EchoServer is a small local HTTP responder for the tests that need the external address to
 * arrive.
 */
#include "tests/shell/ShellFixture.h"

#include "app/Startup.h"

#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "platform/system/DesktopActions.h"
#include "shell/StatusPanels.h"
#include "shell/U_Suporte.h"
#include "shell/U_login.h"
#include "shell/U_menu.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TemplateDatabase.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace shell_test {

// Lives from SetUpTestSuite to TearDownTestSuite, so every test of the suite shares one database
// file and one config.ini.
QTemporaryDir* ShellTest::s_dir = nullptr;

namespace {

QString databasePath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("demo.fdb"));
}

} // namespace

void ShellTest::SetUpTestSuite()
{
    // Heap-held so that the directory, and the database inside it, outlives each test and is
    // removed only in TearDownTestSuite.
    s_dir = new QTemporaryDir;
    const QString path = databasePath(*s_dir);
    testing_support::copyTemplateDatabase(path, true, QDate::currentDate());
    fb::Connection connection;
    // Attached directly as SYSDBA with an empty password, before any data module exists, to add
    // the extra rows.
    connection.attach({QString(), path, QStringLiteral("SYSDBA"), QString(), {}});
    // All the inserts go in one transaction, committed before the detach, so the data module
    // attached later in SetUp sees them.
    fb::Transaction tx = connection.startTransaction();
    // users beyond the demo's: small letters, level "0" and an empty level
    for (const char* sql :
         {"insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (90, 'ANA', 'ana', 'ana123', '1')",
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (91, 'ZE', 'ZERO', 'ZERO123', '0')",
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (92, 'VI', 'VAZIO', 'VAZIO123', "
          "'')",
          // logins holding the query's wildcards, each after a row the wildcard also matches
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (93, 'JOAO', 'JOAO', 'PROF123', "
          "'1')",
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (94, 'JO', 'JO_O', 'PROF123', '3')",
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (95, 'PA', 'PA', 'SENHA%', '1')",
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (96, 'PP', 'P%', 'SENHA%', '2')",
          // one login, two rows
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (97, 'D1', 'DUPLO', 'UM1', '1')",
          "insert into USUARIO (CODIGO, NOME, LOGIN, SENHA, NIVEL) values (98, 'D2', 'DUPLO', 'DOIS2', "
          "'2')"}) {
        fb::Statement st(tx, QString::fromLatin1(sql));
        st.execute();
    }
    tx.commit();
    connection.detach();
    // Written after the detach; the file is flushed and closed when `config` goes out of scope at
    // the end of the function.
    QFile config(s_dir->filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[CONFIG]\nDATABASE=%1\nUSER_NAME=SYSDBA\n").arg(path).toUtf8());
}

void ShellTest::TearDownTestSuite()
{
    delete s_dir;
    s_dir = nullptr;
}

void ShellTest::SetUp()
{
    // A port where nothing listens fails the address lookup at once, so showing the login form
    // does not stall a test.
    setEchoService(refusedUrl());
    // Opening a URL is logged and reported as successful; restarts and terminations are only
    // counted.
    sys::setDesktopActions({[this](const QUrl& url) {
                                desktop.opened.push_back(url);
                                return true;
                            },
                            [this] { ++desktop.restarts; }, [this] { ++desktop.terminations; }});
    // A new data module for each test; its config path is set before start() so that it is pointed
    // at the suite's config.ini.
    dm = new Tdm;
    dm->setConfigPath(s_dir->filePath(QStringLiteral("config.ini")));
    dm->start();
}

void ShellTest::TearDown()
{
    // Undoes SetUp in the opposite order, leaving no signed-in login source, desktop recorder or
    // echo address for the next test.
    destroyLongLived();
    setSignedInLoginSource({});
    sys::setDesktopActions({});
    setEchoService(QUrl());
}

void ShellTest::createWindows()
{
    FrmLogin = new TFrmLogin;
    Frm_Menu = new TFrm_Menu;
    FrmPrincipal = new TFrmPrincipal;
    Frm_RH = new TFrm_RH;
    Frm_Suporte = new TFrm_Suporte;
}

// The login box gets the name typed in as a user would, and leaveSignedIn then records that user
// as signed in.
void ShellTest::signInAs(const QString& login, const QString& password)
{
    FrmLogin->EdtUsuario->setText(login);
    testing_support::leaveSignedIn(login, password);
}

void waitForExternalAddress()
{
    // Runs the event loop for up to 10 s until the first status panel no longer holds its
    // placeholder text, meaning an answer or a failure arrived.
    const bool answered =
        QTest::qWaitFor([] { return FrmLogin->stat1->text(0) != QStringLiteral("Ip Externo.:"); }, 10000);
    ASSERT_TRUE(answered) << "the echo service's answer never came";
}

// Lets the system choose a free local port and closes it again, so a connection there is refused
// rather than left waiting.
QUrl refusedUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

EchoServer::EchoServer(QByteArray body, bool answer) : m_body(std::move(body)), m_answer(answer)
{
    // listen() with no port picks a free one; url() reads it back through serverPort().
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Answers only once a single read holds the blank line that ends the request
                // headers; with `answer` false it never replies, so the client is left waiting.
                if (!socket->readAll().contains("\r\n\r\n") || !m_answer)
                    return;
                // Content-Length matches the body, and the socket is closed after writing; the
                // `disconnected` hook then deletes it.
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl EchoServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()));
}

} // namespace shell_test
