#include "forms/FormDialog.h"

#include "platform/dialogs/ErrorReport.h"

#include <QCloseEvent>
#include <QShowEvent>

bool FormDialog::leave()
{
    bool canClose = true;
    if (!dlg::guarded(this, [&] { FormClose(canClose); }) || !canClose)
        return false;
    done(QDialog::Accepted);
    return true;
}

void FormDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        dlg::guarded(this, [this] { FormShow(); });
}

void FormDialog::closeEvent(QCloseEvent* event)
{
    event->setAccepted(m_systemCloseAllowed && leave());
}
