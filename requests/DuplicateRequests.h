#pragma once

#include <QDate>
#include <QFlags>
#include <QString>

#include <vector>

namespace ds {
class SqlConnection;
}

// One child, one request: requests that look like the same child, by the same complete CPF,
// the same NIS, or the same name (ignoring case, accents and repeated blanks) and birth date.
namespace requests {

// The child a request is for.
struct ChildIdentity
{
    int key = 0; // the request's CODIGO
    QString name;
    QDate birth;
    QString cpf;
    QString nis;
};

// Capitals without accents, blanks single and trimmed: "José  da silva " gives "JOSE DA SILVA".
QString nameKey(const QString& name);
// The 11 digits of a complete CPF or NIS, or empty: one typed in part, or one digit repeated
// (what is typed for "not known"), identifies no child.
QString documentKey(const QString& text);

enum class SameBy { Cpf = 1, Nis = 2, NameAndBirth = 4 };
Q_DECLARE_FLAGS(SameByRules, SameBy)

// The rules by which two requests look like one child (none: different children).
SameByRules sameChild(const ChildIdentity& a, const ChildIdentity& b);

// A request as the duplicate lists show it.
struct RequestSummary
{
    ChildIdentity child;
    QDate served;
    QString status;
    QString school;
};

struct DuplicateMatch
{
    RequestSummary request;
    SameByRules by;
};

// The stored requests, other than child.key, that look like the same child, by key. Reads the
// database, so a request another workstation saved a moment ago counts.
std::vector<DuplicateMatch> findDuplicates(ds::SqlConnection* connection, const ChildIdentity& child);

// The question on "Gravar": the matches (code, date of service, status, school and the rule),
// then whether to save anyway.
QString duplicateQuestion(const std::vector<DuplicateMatch>& matches);
QString duplicateTitle();

// Groups of two or more requests linked by any rule, a request matching one by CPF and another
// by name counting in one group; each group by key, the groups by the first one's name.
std::vector<std::vector<RequestSummary>> duplicateGroups(const std::vector<RequestSummary>& requests);

// Every stored request, for duplicateGroups.
std::vector<RequestSummary> storedRequests(ds::SqlConnection* connection);

} // namespace requests

Q_DECLARE_OPERATORS_FOR_FLAGS(requests::SameByRules)
