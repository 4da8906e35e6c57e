#pragma once

#include "requests/RequestQueue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ds {
class SqlConnection;
}

// What a family may be told about the waiting lists: each waiting request by its code (the
// protocol) and the child's initials, never a name or a document.
namespace requests {

// A stored request, as its place in a waiting list is worked out from.
struct StandingRequest
{
    int code = 0;
    QString name;
    QDate birth;
    QDate served;
    QString status;
    QString school;
    QString grade;
    QString shift;
};

// Every stored request that waits ("AGUARDANDO" or "URGENTE"), read from the database now, so
// that a request saved a moment ago at another workstation counts.
std::vector<StandingRequest> waitingRequests(ds::SqlConnection* connection);

struct PublicLine
{
    int position = 0;
    int code = 0;
    QString initials;
    QDate birth;
    QDate served;
    bool urgent = false;
};

// One school, grade and shift, its lines in queue order.
struct PublicSection
{
    QString school; // as the queue shows the names
    QString grade;
    QString shift;
    std::vector<PublicLine> lines;
};

// The waiting lists by school, grade and shift (in the order of their names), as RequestQueue
// ranks them. Requests that do not wait are left out.
std::vector<PublicSection> publicWaitingList(const std::vector<StandingRequest>& requests);

// Where a request stands in its list, and how many of those ahead of it are "URGENTE".
struct Standing
{
    QueuePlace place;
    int urgentAhead = 0;
    bool urgent = false;
};
std::optional<Standing> standingOf(const std::vector<PublicSection>& sections, int code);

// The columns of the list's CSV and their cells: school, grade and shift (the document's section
// headings), then the document's own columns. Nothing else about the child.
QStringList publicListColumns();
QStringList publicListCells(const PublicSection& section, const PublicLine& line);

// "03/2021": a birth date as the list shows it.
QString birthMonthText(const QDate& birth);
// "URGENTE" or empty.
QString urgentText(bool urgent);
// "3 na fila" and the like, for a section's heading.
QString sectionHeading(const PublicSection& section);

// Why the list shows no names, for its document and its window.
QString publicListNote();

} // namespace requests
