#include "app/Startup.h"

#include "app/SessionEnd.h"
#include "data/StartFailure.h"
#include "data/U_datamodulo.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ServerWait.h"
#include "platform/firebird/FbConnection.h"
#include "platform/system/Locale.h"
#include "platform/system/QuitSignals.h"
#include "shell/U_Suporte.h"
#include "shell/U_login.h"
#include "shell/U_menu.h"
#include "shell/U_principal.h"
#include "shell/U_rh.h"

#include <QApplication>
#include <QPalette>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// The program's one visual style: Fusion with a calm blue-grey theme.
void applyVisualStyle(QApplication& app)
{
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!style) {
        dlg::showError(nullptr, QStringLiteral("Não foi possível aplicar o estilo visual \"Fusion\"."));
        return;
    }
    app.setStyle(style);
    QPalette palette = style->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xE9, 0xEE, 0xF3));
    palette.setColor(QPalette::Button, QColor(0xDD, 0xE5, 0xEE));
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x5D, 0x8A));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    app.setPalette(palette);
}

struct StartStep
{
    const char* name;
    std::function<void()> create;
};

} // namespace

void destroyLongLived()
{
    delete Frm_Suporte;
    Frm_Suporte = nullptr;
    delete Frm_RH;
    Frm_RH = nullptr;
    delete FrmPrincipal;
    FrmPrincipal = nullptr;
    delete Frm_Menu;
    Frm_Menu = nullptr;
    delete dm;
    dm = nullptr;
    delete FrmLogin;
    FrmLogin = nullptr;
}

int runQuenara(QApplication& app)
{
    app.setApplicationName(QStringLiteral("Quenara"));
    app.setApplicationVersion(QStringLiteral(QUENARA_VERSION));
    sys::applyBrazilianLocale(app);
    // Ctrl+C, SIGTERM (a logout, the system going down) and SIGHUP end the run as "Sair" does:
    // every loop ends, the windows and the data module go, the database is detached. The
    // windows refuse to close, so the loop itself is ended; the engine is kept running until then.
    fb::Connection::keepEngineOnSignals();
    const auto endRun = [] { QCoreApplication::exit(0); };
    sys::installQuitSignals(endRun);
    watchSessionEnd(app);
    applyVisualStyle(app);

    // The long-lived objects, in the order they are created; each window of a later screen
    // is one line here.
    const std::vector<StartStep> steps = {
        {"FrmLogin", [] { FrmLogin = new TFrmLogin; }},
        {"dm",
         [endRun] {
             dm = new Tdm(qApp);
             // the windows keep painting while the server takes its time, and the user may give up
             dm->conexao->setWaiter(dlg::waitForServer);
             // the client library sets signal handlers of its own at its first attach
             const auto takeSignalsBack = qScopeGuard([&endRun] { sys::installQuitSignals(endRun); });
             try {
                 dm->start();
             } catch (const std::exception& error) {
                 throw std::runtime_error(
                     startFailureMessage(dm->configPath(), dm->conexao->params(), error).toStdString());
             }
         }},
        {"Frm_Menu", [] { Frm_Menu = new TFrm_Menu; }},
        {"FrmPrincipal", [] { FrmPrincipal = new TFrmPrincipal; }},
        {"Frm_RH", [] { Frm_RH = new TFrm_RH; }},
        {"Frm_Suporte", [] { Frm_Suporte = new TFrm_Suporte; }},
        {"show FrmLogin", [] { FrmLogin->show(); }},
    };
    for (const StartStep& step : steps) {
        try {
            step.create();
        } catch (const std::exception& error) {
            // nothing is shown yet: report and end before any window appears; the text goes to
            // the standard error too, for a start from a terminal and the session's log
            const QString text = QString::fromUtf8(error.what());
            QTextStream(stderr) << QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::endl;
            dlg::showError(nullptr, text);
            destroyLongLived();
            return 1;
        }
    }
    const int result = app.exec();
    destroyLongLived();
    return result;
}
