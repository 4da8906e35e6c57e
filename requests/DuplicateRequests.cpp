/*
 * Finds requests that look like one child. nameKey and documentKey reduce a name, a CPF or a NIS
 * to comparison keys, and sameChild tells which of the three rules two children meet.
 * findDuplicates lets the database narrow the rows by the indexed columns, then keeps only those
 * sameChild accepts, for the question asked before saving. duplicateGroups links every stored
 * request by the same keys through a union-find and returns the groups. kColumns and summaryOf
 * must keep one column order.
 */
#include "requests/DuplicateRequests.h"

#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace requests {

namespace {

// ASCII is returned as it is. A character with a canonical decomposition gives that
// decomposition's first character, so 'É' (E plus a combining acute) gives 'E'; any other
// character stays as it is.
QChar withoutAccent(QChar c)
{
    if (c.unicode() < 0x80)
        return c;
    if (c.decompositionTag() != QChar::Canonical)
        return c;
    return c.decomposition().front();
}

// Takes the 11 digits documentKey gives: "12345678901" becomes "123.456.789-01".
QString masked(const QString& digits)
{
    return QStringLiteral("%1.%2.%3-%4")
        .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
}

// The key as the masked editors store it, and as digits alone (rows typed before the mask).
std::pair<QVariant, QVariant> storedForms(const QString& text)
{
    const QString digits = documentKey(text);
    if (digits.isEmpty())
        return {};
    return {masked(digits), digits};
}

// summaryOf reads these columns by position, 0 to 7, in this order.
const char* const kColumns =
    "select CODIGO, DATA_ATENDIMENTO, STATUS, NOME_ESCOLAS, NOME_ALUNO, DATA_NASC, CPF, "
    "NIS_ALUNO from ENCAMINHAMENTO";

RequestSummary summaryOf(const fb::Statement& row)
{
    RequestSummary request;
    request.child.key = row.value(0).toInt();
    request.served = row.value(1).toDate();
    request.status = row.value(2).toString();
    request.school = row.value(3).toString();
    request.child.name = row.value(4).toString();
    request.child.birth = row.value(5).toDate();
    request.child.cpf = row.value(6).toString();
    request.child.nis = row.value(7).toString();
    return request;
}

std::vector<RequestSummary> fetch(ds::SqlQuery& query)
{
    std::vector<RequestSummary> requests;
    // Each row the query delivers becomes one RequestSummary, in the query's order.
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) { requests.push_back(summaryOf(row)); });
    return requests;
}

// The phrases come in the order CPF, NIS, name and birth: Cpf | NameAndBirth gives "mesmo CPF,
// mesmo nome e data de nascimento".
QString rulesText(SameByRules by)
{
    QStringList rules;
    if (by.testFlag(SameBy::Cpf))
        rules << QStringLiteral("mesmo CPF");
    if (by.testFlag(SameBy::Nis))
        rules << QStringLiteral("mesmo NIS");
    if (by.testFlag(SameBy::NameAndBirth))
        rules << QStringLiteral("mesmo nome e data de nascimento");
    return rules.join(QStringLiteral(", "));
}

// Union-find over the requests' positions.
class Groups final
{
public:
    explicit Groups(size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), size_t{0}); }
    // Path halving: each step points i at its grandparent, which shortens later searches.
    size_t root(size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    // a's root is hung under b's root; joining two members of one group just sets that root to
    // itself.
    void join(size_t a, size_t b) { m_parent[root(a)] = root(b); }

private:
    std::vector<size_t> m_parent;
};

} // namespace

QString nameKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    bool blank = false;
    for (const QChar c : name) {
        if (c.isSpace()) {
            // A blank is marked pending only once a character has been kept, so leading blanks
            // vanish. Trailing blanks leave it pending with nothing after them, and a run of
            // blanks gives one space.
            blank = !key.isEmpty();
            continue;
        }
        if (blank)
            key += u' ';
        blank = false;
        key += withoutAccent(c).toUpper();
    }
    return key;
}

QString documentKey(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    // The size test comes first, so front() is never read on an empty text. "123.456.789-01" gives
    // "12345678901", and "111.111.111-11" gives empty.
    if (digits.size() != 11 || digits.count(digits.front()) == digits.size())
        return {};
    return digits;
}

SameByRules sameChild(const ChildIdentity& a, const ChildIdentity& b)
{
    SameByRules by;
    const QString cpf = documentKey(a.cpf);
    // Each rule holds only when a's key is not empty, so two unknown CPFs or names never match.
    // Several rules can hold at once.
    if (!cpf.isEmpty() && cpf == documentKey(b.cpf))
        by |= SameBy::Cpf;
    const QString nis = documentKey(a.nis);
    if (!nis.isEmpty() && nis == documentKey(b.nis))
        by |= SameBy::Nis;
    if (a.birth.isValid() && a.birth == b.birth) {
        const QString name = nameKey(a.name);
        if (!name.isEmpty() && name == nameKey(b.name))
            by |= SameBy::NameAndBirth;
    }
    return by;
}

std::vector<DuplicateMatch> findDuplicates(ds::SqlConnection* connection, const ChildIdentity& child)
{
    // The database narrows by the indexed columns; the rules themselves are applied here.
    ds::SqlQuery query(connection,
                       QLatin1String(kColumns) +
                           QStringLiteral(" where CODIGO <> :codigo and (CPF in (:cpf, :cpf_digitos) "
                                          "or NIS_ALUNO in (:nis, :nis_digitos) or DATA_NASC = "
                                          ":nascimento) order by CODIGO"));
    const auto [cpf, cpfDigits] = storedForms(child.cpf);
    const auto [nis, nisDigits] = storedForms(child.nis);
    query.setParam(QStringLiteral("codigo"), child.key);
    query.setParam(QStringLiteral("cpf"), cpf);
    query.setParam(QStringLiteral("cpf_digitos"), cpfDigits);
    query.setParam(QStringLiteral("nis"), nis);
    query.setParam(QStringLiteral("nis_digitos"), nisDigits);
    // The birth date narrows the search only when the name key is not empty and the date is valid;
    // otherwise an empty QVariant goes in its place.
    const bool named = !nameKey(child.name).isEmpty() && child.birth.isValid();
    query.setParam(QStringLiteral("nascimento"), named ? QVariant(child.birth) : QVariant());
    std::vector<DuplicateMatch> matches;
    // The database's looser filter is checked again here: a row found by birth date alone stays
    // only if sameChild also finds the names equal. Rows come ordered by CODIGO, so the matches do
    // too.
    for (RequestSummary& request : fetch(query)) {
        const SameByRules by = sameChild(child, request.child);
        if (by)
            matches.push_back({std::move(request), by});
    }
    return matches;
}

QString duplicateTitle()
{
    return QStringLiteral("Pedido possivelmente repetido");
}

QString duplicateQuestion(const std::vector<DuplicateMatch>& matches)
{
    // At most ten matches are listed: thirteen give ten lines and "... e mais 3 pedido(s).". The
    // lines are joined with carriage returns.
    constexpr size_t shown = 10;
    QStringList lines = {QStringLiteral("Já existe pedido que parece ser desta mesma criança:")};
    for (size_t i = 0; i < matches.size() && i < shown; ++i) {
        const RequestSummary& r = matches[i].request;
        const QString school =
            r.school.trimmed().isEmpty() ? QStringLiteral("sem escola") : r.school.trimmed();
        lines << QStringLiteral("Código %1 - atendimento %2 - %3 - %4 (%5)")
                     .arg(r.child.key)
                     .arg(r.served.isValid() ? r.served.toString(QStringLiteral("dd/MM/yyyy"))
                                             : QStringLiteral("sem data"),
                          r.status.trimmed().isEmpty() ? QStringLiteral("sem status") : r.status.trimmed(),
                          school, rulesText(matches[i].by));
    }
    if (matches.size() > shown)
        lines << QStringLiteral("... e mais %1 pedido(s).").arg(matches.size() - shown);
    lines << QStringLiteral("Deseja gravar mesmo assim?");
    return lines.join(u'\r');
}

std::vector<RequestSummary> storedRequests(ds::SqlConnection* connection)
{
    // No order is asked for, so rows come as the database returns them.
    ds::SqlQuery query(connection, QLatin1String(kColumns));
    return fetch(query);
}

std::vector<std::vector<RequestSummary>> duplicateGroups(const std::vector<RequestSummary>& requests)
{
    Groups groups(requests.size());
    QHash<QString, size_t> byCpf;
    QHash<QString, size_t> byNis;
    QHash<QString, size_t> byNameAndBirth;
    // Each hash keeps the first request that has a key, and every later request with the same key
    // is joined to it. Empty keys link nothing.
    auto link = [&](QHash<QString, size_t>& seen, const QString& key, size_t i) {
        if (key.isEmpty())
            return;
        const auto found = seen.constFind(key);
        if (found == seen.constEnd())
            seen.insert(key, i);
        else
            groups.join(i, *found);
    };
    std::vector<QString> names(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        const ChildIdentity& child = requests[i].child;
        link(byCpf, documentKey(child.cpf), i);
        link(byNis, documentKey(child.nis), i);
        names[i] = nameKey(child.name);
        if (child.birth.isValid() && !names[i].isEmpty())
            link(byNameAndBirth, names[i] + u'|' + QString::number(child.birth.toJulianDay()), i);
    }
    QHash<size_t, std::vector<size_t>> members;
    // Requests sharing a root form one group, and joins chain: A and B with one CPF, and B and C
    // with one name and birth, all fall in one group.
    for (size_t i = 0; i < requests.size(); ++i)
        members[groups.root(i)].push_back(i);
    std::vector<std::vector<size_t>> linked;
    for (std::vector<size_t>& group : members) {
        if (group.size() < 2)
            continue;
        std::sort(group.begin(), group.end(),
                  [&](size_t a, size_t b) { return requests[a].child.key < requests[b].child.key; });
        linked.push_back(std::move(group));
    }
    // Single requests were dropped and each group is sorted by key. Groups then sort by the name
    // key of their lowest-key request, then by that key; an empty name key sorts first.
    std::sort(linked.begin(), linked.end(), [&](const std::vector<size_t>& a, const std::vector<size_t>& b) {
        const QString& x = names[a.front()];
        const QString& y = names[b.front()];
        return x != y ? x < y : requests[a.front()].child.key < requests[b.front()].child.key;
    });
    std::vector<std::vector<RequestSummary>> out;
    out.reserve(linked.size());
    for (const std::vector<size_t>& group : linked) {
        std::vector<RequestSummary> rows;
        for (size_t i : group)
            rows.push_back(requests[i]);
        out.push_back(std::move(rows));
    }
    return out;
}

} // namespace requests
