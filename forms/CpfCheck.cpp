/*
 * Checks an editor's CPF text with TestaCpf; a complete value that fails gives "CPF INVÁLIDO" and
 * returns the focus to the editor.
 */
#include "forms/CpfCheck.h"

#include "common/UFuncoes.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/DBEdit.h"

void checkCpf(dbw::DBEdit* editor)
{
    const QString cpf = editor->editText();
    if (cpf.contains(u' '))
        return; // not filled in completely
    if (!TestaCpf(cpf)) {
        dlg::showMessage(editor->window(), QStringLiteral("CPF INVÁLIDO"));
        editor->setFocus();
    }
}
