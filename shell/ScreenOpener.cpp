/*
 * Opens screens modally and hooks named menu actions to openers. openModal shows a busy cursor
 * while the screen is built, then runs it and deletes it when exec returns. connectOpeners
 * requires every named action to exist under the owner.
 */
#include "shell/ScreenOpener.h"

#include "platform/dialogs/BusyCursor.h"
#include "platform/dialogs/ErrorReport.h"

#include <QAction>
#include <QDialog>
#include <QWidget>

#include <stdexcept>

#include <memory>

namespace shell {

void openModal(QWidget* owner, const std::function<QDialog*(QWidget*)>& create)
{
    dlg::guarded(owner, [&] {
        dlg::BusyCursor loading; // a screen reads its rows as it is made
        const std::unique_ptr<QDialog> screen(create(owner));
        loading.done();
        screen->exec();
    });
}

void connectOpeners(QWidget* owner, const OpenerTable& table)
{
    for (const auto& [name, opener] : table) {
        auto* action = owner->findChild<QAction*>(name);
        if (!action)
            throw std::logic_error("no menu entry " + name.toStdString());
        // An entry with an empty opener is only checked for existence and is left unconnected.
        if (opener)
            QObject::connect(action, &QAction::triggered, owner, [owner, opener = opener] { opener(owner); });
    }
}

} // namespace shell
