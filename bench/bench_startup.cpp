// From start to the login window on screen while the address-echo service takes the
// connection and never answers, on a database of requests (100,000 unless the first argument
// says otherwise).
#include "app/Startup.h"
#include "bench/BenchSupport.h"
#include "bench/ReportingDialogs.h"
#include "data/U_datamodulo.h"
#include "platform/dialogs/DialogService.h"
#include "platform/firebird/FbConnection.h"
#include "shell/U_Suporte.h"
#include "shell/U_login.h"
#include "shell/U_menu.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"

#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>

#include <memory>
#include <vector>

using namespace bench;

namespace {

constexpr double kBudgetMs = 200;

} // namespace

int main(int argc, char** argv)
{
    const int rows = rowCountArgument(argc, argv);
    const bench::BenchEnvironment environment;
    QApplication app(argc, argv);
    dlg::setDialogService(std::make_unique<bench::ReportingDialogs>());
    {
        RequestsDatabase db(rows);
        // Accepts every connection and answers none.
        QTcpServer silent;
        silent.listen(QHostAddress::LocalHost);
        setEchoService(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())));

        // The long-lived objects in the start's order, then the login window shown and painted.
        std::vector<double> starts;
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            FrmLogin = new TFrmLogin;
            dm = new Tdm;
            dm->setConfigPath(db.configPath());
            dm->start();
            Frm_Menu = new TFrm_Menu;
            FrmPrincipal = new TFrmPrincipal;
            Frm_RH = new TFrm_RH;
            Frm_Suporte = new TFrm_Suporte;
            FrmLogin->show();
            QApplication::processEvents();
            starts.push_back(msSince(start));
            destroyLongLived();
        }
        report("login_shown_budget", kBudgetMs, "ms");
        reportGoal("login_shown_echo_silent", median(starts), "ms", kBudgetMs, 1);
        setEchoService(QUrl());
    }
    fb::Connection::shutdownEngine();
    return 0;
}
