/*
 * Builds the texts of the record screens' save and delete failure boxes, and shows those boxes.
 * Each text is a reason chosen by the apply result's failure kind, followed by advice on what the
 * user can do next. The fixed messages are plain functions that return literals.
 */
#include "forms/RecordMessages.h"

#include "platform/dialogs/DialogService.h"

namespace record_messages {

QString nameRequired()
{
    return QStringLiteral("O campo nome é obrigatório");
}

QString saved()
{
    return QStringLiteral("Registro salvo com sucesso!");
}

QString saveOrCancelFirst()
{
    return QStringLiteral("Salve ou cancele as operações antes de sair");
}

QString deleteQuestion()
{
    return QStringLiteral("Deseja Excluir o cadastro?");
}

QString deleteTitle()
{
    return QStringLiteral("Excluir Cadastro");
}

namespace {
QString reason(const ds::ApplyResult& result)
{
    // Refused passes on the server's message with a full stop added. Any failure not listed falls
    // to the default, which prefixes the server's message.
    switch (result.failure) {
    case ds::ApplyResult::Failure::Conflict:
        return QStringLiteral("outro usuario alterou ou excluiu este registro depois que a tela foi aberta.");
    case ds::ApplyResult::Failure::ConnectionLost:
        return QStringLiteral("a conexao com o servidor do banco de dados foi perdida:\r") + result.message;
    case ds::ApplyResult::Failure::Cancelled:
        return QStringLiteral("a espera pelo servidor do banco de dados foi cancelada.");
    case ds::ApplyResult::Failure::Refused:
        return result.message + QLatin1Char('.');
    case ds::ApplyResult::Failure::KeyExists:
        return QStringLiteral(
            "o banco de dados ja tem um registro com a mesma chave: ele pode ter sido salvo "
            "numa tentativa anterior, cuja resposta do servidor se perdeu.");
    default:
        return QStringLiteral("o banco de dados recusou a operacao:\r") + result.message;
    }
}

// What to do after a failure while the server was out of reach: the pending change is kept.
QString retryLater(const ds::ApplyResult& result, const QString& action)
{
    // ConnectionLost tells the user to check the network and server, and says the program
    // reconnects. Any other failure just says to retry when the server answers. The action is
    // spliced in mid-sentence: "clique em Gravar" gives "...ligado e clique em Gravar novamente:
    // ...".
    if (result.failure == ds::ApplyResult::Failure::ConnectionLost)
        return QStringLiteral("Verifique a rede e se o servidor esta ligado e ") + action +
               QStringLiteral(" novamente: o programa se conecta de novo.");
    return QStringLiteral("Quando o servidor responder, ") + action + QStringLiteral(" novamente.");
}
} // namespace

QString saveFailed(const ds::ApplyResult& result, const Wording& wording)
{
    QString next;
    // Conflict and KeyExists are tested before serverUnheard(), so their own advice is chosen
    // whatever serverUnheard() returns for them.
    if (result.failure == ds::ApplyResult::Failure::Conflict)
        next = QStringLiteral("Clique em Cancelar para recarregar os dados e faca a alteracao novamente.");
    else if (result.failure == ds::ApplyResult::Failure::KeyExists)
        next =
            QStringLiteral("Deseja recarregar os dados para conferir o que esta gravado? O que foi digitado "
                           "sera descartado.");
    else if (result.serverUnheard())
        next = QStringLiteral("Os dados digitados foram mantidos.\r") +
               retryLater(result, QStringLiteral("clique em ") + wording.saveButton) +
               QStringLiteral(" Para desistir da alteracao, clique em Cancelar.");
    else
        next = QStringLiteral("Corrija os dados e clique em ") + wording.saveButton +
               QStringLiteral(" novamente, ou clique em Cancelar.");
    // Example with the default wording and a Conflict: "Registro NAO foi salvo: outro usuario
    // alterou ... aberta.\rClique em Cancelar para recarregar ...".
    return wording.subject + QStringLiteral(" NAO foi salvo: ") + reason(result) + QLatin1Char('\r') + next;
}

QString deleteFailed(const ds::ApplyResult& result)
{
    // A delete the server answered ends with "Os dados foram recarregados."; this function only
    // builds that text.
    const QString next = result.serverUnheard() ? retryLater(result, QStringLiteral("exclua"))
                                                : QStringLiteral("Os dados foram recarregados.");
    return QStringLiteral("Registro NAO foi excluido: ") + reason(result) + QLatin1Char('\r') + next;
}

QString saveFailedTitle()
{
    return QStringLiteral("Erro ao Gravar");
}

QString deleteFailedTitle()
{
    return QStringLiteral("Erro ao Excluir");
}

bool showSaveFailure(QWidget* parent, const ds::ApplyResult& result, const Wording& wording)
{
    // Only KeyExists asks a question. The default of No means a plain Enter keeps the typed data,
    // and the result is true only when the user answers yes.
    if (result.failure == ds::ApplyResult::Failure::KeyExists)
        return dlg::askYesNo(parent, saveFailedTitle(), saveFailed(result, wording), dlg::Icon::Warning,
                             dlg::Button::No); // reloading drops what was typed: only when asked for
    dlg::showError(parent, saveFailed(result, wording), saveFailedTitle());
    // Every other failure shows an error box and returns false, so no reload is asked for.
    return false;
}

void showDeleteFailure(QWidget* parent, const ds::ApplyResult& result)
{
    dlg::showError(parent, deleteFailed(result), deleteFailedTitle());
}

} // namespace record_messages
