/*
 * Decides whether the desktop session may end while a client dataset is still being edited, and
 * hooks that check into the session manager. anyRowBeingTyped searches every dataset it can reach.
 * mayEndSession asks the user only when one of them is in edit mode. watchSessionEnd runs that
 * check on each commit-data request.
 */
#include "app/SessionEnd.h"

#include "data/U_datamodulo.h"
#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QSessionManager>
#include <QWidget>

namespace {

// Every client dataset in the program: the data module's and any a window keeps of its own.
bool anyRowBeingTyped()
{
    QList<ds::ClientDataSet*> dataSets;
    // While the global is null, only the datasets owned by top-level windows are searched.
    if (dm)
        dataSets += dm->findChildren<ds::ClientDataSet*>();
    for (QWidget* window : QApplication::topLevelWidgets())
        dataSets += window->findChildren<ds::ClientDataSet*>();
    for (const ds::ClientDataSet* dataSet : dataSets) {
        if (dataSet->isEditing())
            return true;
    }
    return false;
}

} // namespace

bool mayEndSession()
{
    if (!anyRowBeingTyped())
        return true;
    // A modal dialog that is open takes the question on top; otherwise the active window does,
    // which may be null.
    QWidget* parent =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    return dlg::askYesNo(parent, QStringLiteral("Encerrar a sessão"),
                         QStringLiteral("Há um registro sendo digitado que ainda não foi gravado.\r"
                                        "Sair mesmo assim? O registro não será gravado."),
                         dlg::Icon::Question, dlg::Button::No);
}

void watchSessionEnd(QApplication& app)
{
#if QT_CONFIG(sessionmanager)
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            return; // the end goes on; an unsaved row is dropped
        // Cancelling asks the manager to stop the end; release is called either way, so the
        // manager is not left waiting on the program.
        if (!mayEndSession())
            manager.cancel();
        manager.release();
    });
#else
    Q_UNUSED(app)
#endif
}
