/*
 * Runs a screen's FormShow and FormClose hooks under the error report, and sends both the exit
 * command and the system close through the close guard.
 */
#include "forms/FormDialog.h"

#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QShowEvent>

bool FormDialog::leave()
{
    bool canClose = true;
    // An error inside FormClose counts as a refusal: the dialog stays open.
    if (!dlg::guarded(this, [&] { FormClose(canClose); }) || !canClose)
        return false;
    done(QDialog::Accepted);
    return true;
}

void FormDialog::setVisible(bool visible)
{
    // Placement happens only on the change from hidden to shown.
    if (visible && !isVisible())
        dbw::placeOnScreen(this);
    QDialog::setVisible(visible);
}

void FormDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, so they do not rerun FormShow.
    if (!event->spontaneous())
        dlg::guarded(this, [this] { FormShow(); });
}

void FormDialog::closeEvent(QCloseEvent* event)
{
    // When the system close is not allowed, the short-circuit means leave() and FormClose are
    // never called.
    event->setAccepted(m_systemCloseAllowed && leave());
}
