/*
 * Holds the signed-in login behind a settable callback, and checks the current user's NIVEL
 * against a required level, showing a refusal box or, when announcing, an "Autorizado" message.
 */
#include "forms/AccessCheck.h"

#include "data/U_datamodulo.h"
#include "platform/dialogs/DialogService.h"

namespace {
std::function<QString()>& loginSource()
{
    // A function-local static exists before any caller sets it, and it stays empty until
    // setSignedInLoginSource is called.
    static std::function<QString()> source;
    return source;
}
} // namespace

void setSignedInLoginSource(std::function<QString()> source)
{
    loginSource() = std::move(source);
}

QString signedInLogin()
{
    // With no source set, the login is an empty QString.
    return loginSource() ? loginSource()() : QString();
}

bool checkAccess(QWidget* parent, const QString& level, AccessVariant variant)
{
    ds::ClientDataSet* user = dm->CdsUsuario;
    // The dataset is opened only when it is closed, so later checks reuse the row already fetched.
    if (!user->isActive())
        user->open();
    // The comparison is exact and case-sensitive, with no trimming.
    if (user->fieldByName(QStringLiteral("NIVEL")).asString() != level) {
        dlg::dialogService().show(parent, {QStringLiteral("Sem Permissão"),
                                           QStringLiteral("Voce Nao tem Permissão\rChame o Administrador "),
                                           dlg::Icon::Error, dlg::Button::Ok, dlg::Button::Ok});
        return false;
    }
    if (variant == AccessVariant::Announcing)
        dlg::showMessage(parent, QStringLiteral("Autorizado"));
    return true;
}
