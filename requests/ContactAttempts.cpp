/*
 * Keeps the contact attempts made for a request. It supplies the fixed channel and outcome lists,
 * the three-day answer deadline and an attempt built from a sent WhatsApp message. ContactLog
 * shows and appends TENTATIVA_CONTATO rows for one request at a time, through its ScreenChain
 * dataset and a stored procedure that supplies keys. overdueRequests reads the same table with its
 * own query on a given connection, and overdueRule puts that query's rule into words.
 */
#include "requests/ContactAttempts.h"

#include "data/ScreenChain.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dataset/StoredProc.h"
#include "platform/firebird/FbStatement.h"

namespace requests {

QStringList contactChannels()
{
    return {QStringLiteral("TELEFONE"), QStringLiteral("WHATSAPP"), QStringLiteral("PRESENCIAL")};
}

QStringList contactOutcomes()
{
    return {QStringLiteral("ATENDEU"), QStringLiteral("NAO ATENDEU"), QStringLiteral("NUMERO ERRADO"),
            QStringLiteral("RECADO")};
}

QDate answerDeadline(const QString& outcome, const QDate& attempted)
{
    // An attempt on the 10th that ends NAO ATENDEU gets the 13th; ATENDEU, or no valid date, gives
    // a null QDate, which record stores as NULL.
    if (outcome == u"ATENDEU" || !attempted.isValid())
        return {};
    return attempted.addDays(3);
}

ContactAttempt whatsappAttempt(int request, const WhatsappSent& sent, const QDateTime& when,
                               const QString& user)
{
    // Always RECADO, so a WhatsApp attempt always carries a deadline three days after when,
    // provided that date is valid.
    const QString outcome = QStringLiteral("RECADO");
    QString note = sent.message.simplified();
    // simplified() trims and collapses whitespace, so a message of spaces alone also gets the
    // default note.
    if (note.isEmpty())
        note = QStringLiteral("CONVERSA ABERTA SEM MENSAGEM");
    // The number is cut to 20 characters and the note to 255.
    return {request,
            when,
            user,
            QStringLiteral("WHATSAPP"),
            sent.number.left(20),
            outcome,
            note.left(255),
            answerDeadline(outcome, when.date())};
}

ContactLog::ContactLog(QObject* parent)
    : QObject(parent),
      m_chain(std::make_unique<ScreenChain>(
          this,
          ScreenChain::Names{QStringLiteral("sqlcontato"), QStringLiteral("provcontato"),
                             QStringLiteral("cdscontato")},
          QStringLiteral("TENTATIVA_CONTATO"),
          QStringLiteral("select * from TENTATIVA_CONTATO where CODIGO_ENCAMINHAMENTO = :codigo "
                         "order by DATA desc, HORA desc, CODIGO desc"))),
      m_generator(new ds::StoredProc(dm->conexao, QStringLiteral("SP_GEN_TENTATIVA_CONTATO_ID"), this))
{
}

ContactLog::~ContactLog() = default;

ds::ClientDataSet* ContactLog::dataSet() const
{
    return m_chain->dataSet;
}

void ContactLog::showRequest(std::optional<int> key)
{
    ds::ClientDataSet* attempts = m_chain->dataSet;
    attempts->close();
    // With no key the dataset stays closed and shows nothing.
    if (!key)
        return; // a row not stored yet has no attempts
    attempts->setParam(QStringLiteral("codigo"), *key);
    attempts->open();
}

ds::ApplyResult ContactLog::record(const ContactAttempt& attempt)
{
    ds::ClientDataSet* attempts = m_chain->dataSet;
    // Opens this request's attempts first so the appended row joins that query; attempt.request is
    // always set, so this never leaves the dataset closed.
    showRequest(attempt.request);
    const int key = m_generator->execute();
    attempts->append();
    auto set = [&](const char* field, const QVariant& value) {
        attempts->fieldByName(QLatin1String(field)).setValue(value);
    };
    set("CODIGO", key);
    set("CODIGO_ENCAMINHAMENTO", attempt.request);
    set("DATA", attempt.when.date());
    set("HORA", attempt.when.time());
    set("USUARIO", attempt.user);
    set("CANAL", attempt.channel);
    set("NUMERO", attempt.number.isEmpty() ? QVariant() : QVariant(attempt.number));
    set("RESULTADO", attempt.outcome);
    set("OBS", attempt.note.isEmpty() ? QVariant() : QVariant(attempt.note));
    set("PRAZO_RESPOSTA", attempt.deadline.isValid() ? QVariant(attempt.deadline) : QVariant());
    const ds::ApplyResult result = attempts->saveRecord();
    if (!result.ok()) {
        // Discards the appended, unsaved row so the dataset is not left holding it; the caller
        // gets the failed result, whose message contactNotRecorded adds to its text.
        attempts->cancelRecord();
        return result;
    }
    showRequest(attempt.request); // newest first
    return result;
}

QString contactNotRecorded(const ds::ApplyResult& result)
{
    return QStringLiteral("A tentativa de contato NAO foi registrada: ") + result.message;
}

std::vector<OverdueRequest> overdueRequests(ds::SqlConnection* connection, const QDate& today)
{
    // "Latest" by date, time and key; a later attempt of any kind settles an earlier deadline,
    // and a latest attempt the family answered leaves no answer pending, whatever deadline it
    // was given.
    ds::SqlQuery query(
        connection,
        QStringLiteral(
            "select e.CODIGO, e.NOME_ALUNO, e.STATUS, e.CONTATO_1, t.DATA, t.CANAL, t.RESULTADO, t.NUMERO, "
            "t.PRAZO_RESPOSTA from TENTATIVA_CONTATO t join ENCAMINHAMENTO e on e.CODIGO = "
            "t.CODIGO_ENCAMINHAMENTO where t.PRAZO_RESPOSTA < :hoje and coalesce(t.RESULTADO, '') <> "
            "'ATENDEU' "
            "and not exists (select 1 from "
            "TENTATIVA_CONTATO u where u.CODIGO_ENCAMINHAMENTO = t.CODIGO_ENCAMINHAMENTO and (u.DATA > "
            "t.DATA "
            "or (u.DATA = t.DATA and (coalesce(u.HORA, time '00:00') > coalesce(t.HORA, time '00:00') or "
            "(coalesce(u.HORA, time '00:00') = coalesce(t.HORA, time '00:00') and u.CODIGO > t.CODIGO))))) "
            "order by t.PRAZO_RESPOSTA, e.CODIGO"));
    // The test is strictly earlier than today: a deadline of the 13th is overdue from the 14th,
    // not on the 13th itself. A null HORA counts as midnight when ranking attempts.
    query.setParam(QStringLiteral("hoje"), today);
    std::vector<OverdueRequest> overdue;
    // The first callback does nothing; the second reads columns by position, so the indices must
    // follow the select list if it changes.
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    overdue.push_back({row.value(0).toInt(), row.value(1).toString(), row.value(2).toString(),
                                       row.value(3).toString(), row.value(4).toDate(),
                                       row.value(5).toString(), row.value(6).toString(),
                                       row.value(7).toString(), row.value(8).toDate()});
                });
    return overdue;
}

QString overdueRule()
{
    // Text for users that states the rule overdueRequests' query applies; change the two together.
    return QStringLiteral("Aparecem os pedidos cuja última tentativa de contato deu à família um prazo de "
                          "resposta que já venceu, sem nada registrado depois dela. Quando a família "
                          "ATENDEU na última tentativa, o pedido não aparece: não há resposta pendente.");
}

} // namespace requests
