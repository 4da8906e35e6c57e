#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace ds {
class SqlConnection;
}

// The visits a family makes about its request (table ATENDIMENTO_PEDIDO), and how the desk
// finds the request a family asks about. A database made by an older copy lacks the table until
// it is upgraded; the look-up works without it.
namespace requests {

QString requestVisitTable(); // ATENDIMENTO_PEDIDO
// Whether the database has the table, and what a screen says in place of the visits when not.
bool hasRequestVisits(ds::SqlConnection* connection);
QString missingRequestVisitsText(ds::SqlConnection* connection);

// The request a family asks about: by its code (the protocol) alone, or by the child's complete
// CPF together with the birth date, both matching the same request. Anything else finds nothing.
// Of several requests of the same child, one that waits comes first, then the newest.
std::optional<int> findRequest(ds::SqlConnection* connection, const QString& code, const QString& cpf,
                               const QDate& birth);

struct RequestVisit
{
    int id = 0;
    int request = 0;
    std::optional<int> deskVisit; // the visit of the desk's log it belongs to, if any
    QDate day;
    QTime at;
    QTime arrived; // invalid: not stamped
    QTime served;
    QString user;
    QString reason; // "CONSULTA" (a look-up at the desk) or "ATENDIMENTO"
};

QString lookupReason(); // "CONSULTA"
QString visitReason();  // "ATENDIMENTO"

// Records a visit about the request at that moment; returns its id.
int recordVisit(ds::SqlConnection* connection, int request, const QDateTime& when, const QString& user,
                const QString& reason, std::optional<int> deskVisit = std::nullopt);
// The family arrived, or was served, at that time.
void stampArrival(ds::SqlConnection* connection, int visit, const QTime& at);
void stampServed(ds::SqlConnection* connection, int visit, const QTime& at);

// The visits about the request, newest first.
std::vector<RequestVisit> visitsOf(ds::SqlConnection* connection, int request);

// How long the family waited, "25 min" or "1 h 05 min"; empty unless both times are stamped
// and the family was served after it arrived.
QString waitText(const QTime& arrived, const QTime& served);

// A request whose family came more than once.
struct FrequentRequest
{
    int request = 0;
    int visits = 0;
    QDate last;
    QString child; // as the register keeps it: this list is for the staff
    QString status;
};

// The requests by how many visits their families made, most first (then by the latest visit,
// newest first); those with fewer than minVisits left out.
std::vector<FrequentRequest> mostVisitedRequests(ds::SqlConnection* connection, int minVisits = 2);

} // namespace requests
