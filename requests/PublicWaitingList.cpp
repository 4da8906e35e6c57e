/*
 * Turns the waiting requests into lists a family may see. waitingRequests reads the waiting rows
 * from the database, and publicWaitingList ranks them through RequestQueue. It then regroups the
 * ranked places into one section per school, grade and shift. Each line keeps only the code, the
 * initials, the birth date, the request date and urgency. standingOf finds one request in those
 * sections, and the text helpers lay the sections out as CSV cells, headings and a note.
 */
#include "requests/PublicWaitingList.h"

#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"
#include "requests/Initials.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace requests {

std::vector<StandingRequest> waitingRequests(ds::SqlConnection* connection)
{
    // The status is compared in the program: the queue's rule trims it, as the register stores
    // whatever the pick-list wrote.
    ds::SqlQuery query(connection,
                       QStringLiteral("select CODIGO, NOME_ALUNO, DATA_NASC, DATA_ATENDIMENTO, STATUS, "
                                      "NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS from ENCAMINHAMENTO "
                                      "where STATUS containing 'AGUARDANDO' or STATUS containing 'URGENTE'"));
    std::vector<StandingRequest> requests;
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    StandingRequest request;
                    request.code = row.value(0).toInt();
                    request.name = row.value(1).toString();
                    request.birth = row.value(2).toDate();
                    request.served = row.value(3).toDate();
                    request.status = row.value(4).toString();
                    request.school = row.value(5).toString();
                    request.grade = row.value(6).toString();
                    request.shift = row.value(7).toString();
                    // The query's "containing" filter also lets through a status such as "NAO
                    // URGENTE"; waitingOf keeps only a trimmed exact match.
                    if (waitingOf(request.status) != Waiting::No)
                        requests.push_back(std::move(request));
                });
    return requests;
}

std::vector<PublicSection> publicWaitingList(const std::vector<StandingRequest>& requests)
{
    // Requests are added in the order given; add itself skips any whose status does not wait.
    RequestQueue queue;
    for (const StandingRequest& r : requests)
        queue.add(r.code, waitingOf(r.status), r.school, r.grade, r.shift, r.served);
    // rank builds the key index that placeOf searches, so without it every placeOf below would
    // find nothing.
    queue.rank();

    std::vector<PublicSection> sections;
    QHash<QString, size_t> sectionOf;
    for (const StandingRequest& r : requests) {
        // A code the queue did not keep has no place and no line.
        const std::optional<QueuePlace> place = queue.placeOf(r.code);
        if (!place)
            continue;
        // The newline separator keeps triples apart that would otherwise join to the same text,
        // such as "A"+"BC" and "AB"+"C"; sections are created in the order first met and their
        // index recorded.
        const QString key = place->school + u'\n' + place->grade + u'\n' + place->shift;
        auto found = sectionOf.constFind(key);
        if (found == sectionOf.constEnd()) {
            found = sectionOf.insert(key, sections.size());
            sections.push_back({place->school, place->grade, place->shift, {}});
        }
        // Lines arrive in the order of the requests, not by position, hence the sort below.
        sections[*found].lines.push_back({place->position, r.code, initialsOf(r.name), r.birth, r.served,
                                          waitingOf(r.status) == Waiting::Urgent});
    }
    for (PublicSection& section : sections) {
        std::sort(section.lines.begin(), section.lines.end(),
                  [](const PublicLine& a, const PublicLine& b) { return a.position < b.position; });
    }
    // Sections are ordered by school, then grade, then shift, compared as QString, which is
    // code-unit order rather than locale order.
    std::sort(sections.begin(), sections.end(), [](const PublicSection& a, const PublicSection& b) {
        return std::tie(a.school, a.grade, a.shift) < std::tie(b.school, b.grade, b.shift);
    });
    return sections;
}

// Scans sections in order and, inside one, counts the urgent lines met before the code. For lines
// urgent, urgent, normal and then the code, urgentAhead is 2. The count restarts with each
// section, and the place's count is the section's number of lines.
std::optional<Standing> standingOf(const std::vector<PublicSection>& sections, int code)
{
    for (const PublicSection& section : sections) {
        int urgentAhead = 0;
        for (const PublicLine& line : section.lines) {
            if (line.code == code) {
                return Standing{QueuePlace{line.position, static_cast<int>(section.lines.size()),
                                           section.school, section.grade, section.shift},
                                urgentAhead, line.urgent};
            }
            if (line.urgent)
                ++urgentAhead;
        }
    }
    // The code is in no section: it does not wait.
    return std::nullopt;
}

QStringList publicListColumns()
{
    return {QStringLiteral("ESCOLA"),     QStringLiteral("SÉRIE"),          QStringLiteral("TURNO"),
            QStringLiteral("POSIÇÃO"),    QStringLiteral("PROTOCOLO"),      QStringLiteral("INICIAIS"),
            QStringLiteral("NASCIMENTO"), QStringLiteral("DATA DO PEDIDO"), QStringLiteral("URGENTE")};
}

QStringList publicListCells(const PublicSection& section, const PublicLine& line)
{
    // The cells follow the order of publicListColumns, and a request with no date of service
    // leaves its date cell empty.
    return {section.school,
            section.grade,
            section.shift,
            QString::number(line.position),
            QString::number(line.code),
            line.initials,
            birthMonthText(line.birth),
            line.served.isValid() ? line.served.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            urgentText(line.urgent)};
}

QString birthMonthText(const QDate& birth)
{
    // Only month and year are shown; an invalid date gives an empty cell.
    return birth.isValid() ? birth.toString(QStringLiteral("MM/yyyy")) : QString();
}

QString urgentText(bool urgent)
{
    return urgent ? QStringLiteral("URGENTE") : QString();
}

QString sectionHeading(const PublicSection& section)
{
    // The names fill %1 to %3 first, then the line count fills %4, e.g. "ESCOLA A / 1º ANO / MANHÃ
    // - 3 na fila".
    return QStringLiteral("%1 / %2 / %3 - %4 na fila")
        .arg(section.school, section.grade, section.shift)
        .arg(section.lines.size());
}

QString publicListNote()
{
    return QStringLiteral("Cada pedido aparece pelo protocolo (o código do pedido) e pelas iniciais da "
                          "criança, sem nome nem documento, como pede a Lei Geral de Proteção de Dados.");
}

} // namespace requests
