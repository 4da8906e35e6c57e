// Giving a seat on a large city's list: proposing the next children waiting for a vacancy.
//   bench_seats [row count]      (100,000 requests by default)
#include "bench/BenchSupport.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbConnection.h"
#include "requests/RequestQueue.h"
#include "requests/SeatReservations.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    const bench::BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    const int rows = bench::rowCountArgument(argc, argv);
    {
        bench::RequestsDatabase db(rows);
        dm = new Tdm;
        dm->setConfigPath(db.configPath());
        dm->start();
        dm->sqlaluno->open();
        dm->cdsaluno->open();

        // the queue of the first waiting request, as a vacancy row of its school would name it
        ds::ClientDataSet& requests = *dm->cdsaluno;
        QString school;
        QString grade;
        QString shift;
        for (requests.first(); !requests.eof(); requests.next()) {
            if (requests::waitingOf(requests.fieldByName(QStringLiteral("STATUS")).asString()) !=
                requests::Waiting::No) {
                school = requests.fieldByName(QStringLiteral("NOME_ESCOLAS")).asString();
                grade = requests.fieldByName(QStringLiteral("NOMES_SERIES")).asString();
                shift = requests.fieldByName(QStringLiteral("NOMES_TURNOS")).asString();
                break;
            }
        }
        std::vector<requests::Candidate> proposed;
        const double next = bench::medianOf(
            21, [&] { proposed = requests::nextChildren(requests, school, grade, shift, 10); });
        std::fprintf(stderr, "rows: %d requests; %zu proposed for %s / %s / %s\n", rows, proposed.size(),
                     qPrintable(school), qPrintable(grade), qPrintable(shift));
        bench::reportGoal("next_children", next, "ms", bench::budgetForRows(20, rows), 1);
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
