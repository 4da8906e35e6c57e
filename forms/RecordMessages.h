#pragma once

#include "platform/dataset/ApplyResult.h"

#include <QString>

class QWidget;

// The texts of the record-editing screens' boxes.
namespace record_messages {

QString nameRequired();      // "O campo nome é obrigatório"
QString saved();             // "Registro salvo com sucesso!"
QString saveOrCancelFirst(); // "Salve ou cancele as operações antes de sair"
QString deleteQuestion();    // "Deseja Excluir o cadastro?"
QString deleteTitle();       // "Excluir Cadastro"

// How a screen names what it saves and the button that saves it, for the failure texts.
struct Wording
{
    QString subject = QStringLiteral("Registro");
    QString saveButton = QStringLiteral("Gravar");
};

// A save or delete that the database did not take: what happened and what the user can do.
QString saveFailed(const ds::ApplyResult& result, const Wording& wording = {});
QString deleteFailed(const ds::ApplyResult& result);
QString saveFailedTitle();
QString deleteFailedTitle();

// The error boxes of a refused save or delete. When the row may be stored already (its key is
// taken), the save's box asks instead whether to reload the data: true when the user wants it,
// and the caller then drops the row as its "Cancelar" does.
[[nodiscard]] bool showSaveFailure(QWidget* parent, const ds::ApplyResult& result,
                                   const Wording& wording = {});
void showDeleteFailure(QWidget* parent, const ds::ApplyResult& result);

} // namespace record_messages
