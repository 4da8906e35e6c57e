#pragma once

#include "platform/dataset/ApplyResult.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct ScreenChain;

namespace ds {
class ClientDataSet;
class SqlConnection;
class StoredProc;
} // namespace ds

// The attempts to reach a family about its request (table TENTATIVA_CONTATO).
namespace requests {

QStringList contactChannels(); // "TELEFONE", "WHATSAPP", "PRESENCIAL"
QStringList contactOutcomes(); // "ATENDEU", "NAO ATENDEU", "NUMERO ERRADO", "RECADO"

// The deadline a family is given to answer: three days after an attempt it did not answer, none
// after one it answered.
QDate answerDeadline(const QString& outcome, const QDate& attempted);

struct ContactAttempt
{
    int request = 0;
    QDateTime when;
    QString user;
    QString channel;
    QString number;
    QString outcome;
    QString note;
    QDate deadline; // invalid: none
};

// What the WhatsApp message window sent: the number dialled and the message (empty when the
// chat was opened without one).
struct WhatsappSent
{
    QString number;
    QString message;
};

// A message sent is a message left: "RECADO" on "WHATSAPP", the message as the note.
ContactAttempt whatsappAttempt(int request, const WhatsappSent& sent, const QDateTime& when,
                               const QString& user);

// The attempts of one request, newest first, and the way to add one.
class ContactLog final : public QObject
{
    Q_OBJECT

public:
    explicit ContactLog(QObject* parent);
    ~ContactLog() override;

    ds::ClientDataSet* dataSet() const;
    void showRequest(std::optional<int> key);
    // Saves the attempt at once, then lists its request's attempts again.
    ds::ApplyResult record(const ContactAttempt& attempt);

private:
    std::unique_ptr<ScreenChain> m_chain;
    ds::StoredProc* m_generator;
};

// "A tentativa de contato NAO foi registrada: " and the database's reason.
QString contactNotRecorded(const ds::ApplyResult& result);

// A request whose family has not answered in time.
struct OverdueRequest
{
    int request = 0;
    QString child;
    QString status;
    QString contact; // the request's first telephone
    QDate attempted;
    QString channel;
    QString outcome;
    QString number;
    QDate deadline;
};

// The requests whose latest attempt gave a deadline that ended before today, with nothing
// recorded after it, unless the family answered that attempt ("ATENDEU"); by deadline, then key.
std::vector<OverdueRequest> overdueRequests(ds::SqlConnection* connection, const QDate& today);
QString overdueRule();

} // namespace requests
