/*
 * Test fixture over the demo database, signed in as VIDA, for tests about vacancies, requests and
 * reserved seats. Its helpers insert rows straight into VAGAS, ENCAMINHAMENTO and VAGA_RESERVA
 * with SQL. By default those rows share one school, grade and shift, so they fall into the same
 * vacancy and queue. seatFor builds a SeatRequest stamped with the fixture's clock. count and text
 * read results back from the database, and reloadRequests reopens the request dataset.
 */
#pragma once

#include "data/U_datamodulo.h"
#include "platform/dataset/ClientDataSet.h"
#include "requests/SeatReservations.h"
#include "tests/support/ScreenTest.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The demo database with rows of its own: vacancy rows and requests with keys from 9000 up, at
// a school no demo row names.
class SeatsTest : public testing_support::ScreenTest
{
protected:
    // The shared defaults for addVacancy and addRequest. Rows left on these defaults meet in the
    // same vacancy and queue.
    static QString school() { return QStringLiteral("E.M. ESCOLA DAS VAGAS"); }
    static QString grade() { return QStringLiteral("MATERNAL II"); }
    static QString shift() { return QStringLiteral("MATUTINO"); }

    void SetUp() override
    {
        // The base setup runs first, then signInAs.
        ScreenTest::SetUp();
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }

    // QTD_VAGAS null when seats is negative.
    void addVacancy(int code, int seats, const QString& vacancySchool = school(),
                    const QString& vacancyGrade = grade(), const QString& vacancyShift = shift()) const
    {
        // A seats value of -1, for example, writes null, which lets a test store a vacancy row
        // with no seat count.
        exec(QStringLiteral(
                 "insert into VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS) values (%1, '%2', "
                 "'%3', '%4', %5)")
                 .arg(code)
                 .arg(vacancySchool, vacancyGrade, vacancyShift,
                      seats < 0 ? QStringLiteral("null") : QString::number(seats)));
    }
    // served: "2026-01-10", or empty for none.
    void addRequest(int code, const QString& status, const QString& served = QStringLiteral("2026-01-10"),
                    const QString& requestSchool = school(), const QString& requestGrade = grade(),
                    const QString& requestShift = shift()) const
    {
        // Every request gets the child name "CRIANCA <code>" and birth date 2020-05-04. Tests
        // check these names, and the age derived from that date, in grids and messages.
        exec(
            QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, STATUS, "
                           "DATA_ATENDIMENTO, NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS, USUARIO) values (%1, "
                           "'CRIANCA %1', '2020-05-04', '%2', %3, '%4', '%5', '%6', 'RH')")
                .arg(code)
                .arg(status, served.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(served),
                     requestSchool, requestGrade, requestShift));
    }
    // A seat written as isql or an older copy would write it.
    void addSeat(int code, int vacancy, int request, const QString& state,
                 const QString& deadline = QStringLiteral("2026-12-16")) const
    {
        // The deadline defaults to 2026-12-16. This matches the "até 16/12/2026" the Convocar
        // window shows under the fixture's clock.
        exec(QStringLiteral("insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, SITUACAO, "
                            "PRAZO) values (%1, %2, %3, '%4', '%5')")
                 .arg(code)
                 .arg(vacancy)
                 .arg(request)
                 .arg(state, deadline));
    }
    // The deadline counts kDefaultDeadlineDays working days from the date of the fixture's clock,
    // as addWorkingDays computes them.
    static requests::SeatRequest seatFor(int vacancy, int request)
    {
        requests::SeatRequest seat;
        seat.vacancy = vacancy;
        seat.request = request;
        seat.user = QStringLiteral("VIDA");
        seat.when = now();
        seat.deadline = requests::addWorkingDays(now().date(), requests::kDefaultDeadlineDays);
        seat.channel = QStringLiteral("TELEFONE");
        seat.outcome = QStringLiteral("ATENDEU");
        return seat;
    }
    int count(const QString& table, const QString& where) const
    {
        // table and where are spliced into the query text as given.
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
    // Trimmed, so padded values from the database compare with plain strings.
    QString text(const QString& sql) const { return scalar(sql).toString().trimmed(); }
    static void reloadRequests()
    {
        // Closing and opening the global request dataset makes it read the table again, including
        // rows written since it was opened.
        dm->cdsaluno->close();
        dm->cdsaluno->open();
    }
};
