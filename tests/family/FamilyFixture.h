/*
 * Sets up the family tests: after the base setup signs in as VIDA, addChildren inserts five
 * ENCAMINHAMENTO rows, codes 90001 to 90005, all in the same school, grade and shift, so a test
 * can predict each request's place in that one queue. children() feeds both the inserts and the
 * values the tests expect, so a change to a child's data changes both together. Names have their
 * quotes doubled for SQL, and dates are written in ISO form.
 */
#pragma once

#include "data/U_datamodulo.h"
#include "tests/support/ScreenTest.h"

#include <QDate>
#include <QString>

using namespace screen_driver;

// The demo database with VIDA signed in, and a few requests of a school of their own whose
// places the tests know.
class FamilyTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }

    // One request as inserted: code is its CODIGO, birth goes to DATA_NASC and served to
    // DATA_ATENDIMENTO; cpf, nis and phone are stored exactly as written here, with their masks.
    struct Child
    {
        int code;
        const char* name;
        QDate birth;
        QDate served;
        const char* status;
        const char* cpf;
        const char* nis;
        const char* phone;
    };

    static QString school() { return QStringLiteral("E.M. FAMILIA TESTE"); }
    static QString grade() { return QStringLiteral("1° PERIODO"); }
    static QString shift() { return QStringLiteral("MATUTINO"); }

    // In queue order: the two URGENTE first, then by date of service.
    static std::vector<Child> children()
    {
        return {
            {90001, "MARIA DA SILVA SOUZA", QDate(2021, 3, 14), QDate(2026, 2, 2), "AGUARDANDO",
             "529.982.247-25", "123.456.789-01", "(62)98123-4567"},
            {90002, "JOÃO PEDRO D'ÁVILA", QDate(2021, 7, 1), QDate(2026, 3, 5), "URGENTE", "111.444.777-35",
             "987.654.321-00", "(62)99876-5432"},
            {90003, "ANA DOS SANTOS", QDate(2020, 11, 30), QDate(2026, 1, 10), "AGUARDANDO", "390.533.447-05",
             "222.333.444-55", "(62)3212-3344"},
            {90004, "PEDRO HENRIQUE E SILVA", QDate(2021, 1, 5), QDate(2026, 4, 1), "URGENTE",
             "935.411.347-80", "555.666.777-88", "(62)98555-1212"},
            {90005, "LUCAS MATEUS", QDate(2021, 5, 20), QDate(2026, 1, 2), "ESTUDANDO", "714.602.380-01",
             "999.888.777-66", "(62)98444-3333"},
        };
    }
    // Runs one insert per child; every row also gets school(), grade(), shift() and a
    // RESPONSAVEL_1 of "MAE DE " plus the name, so a name such as D'ÁVILA is escaped twice, once
    // for each place it appears.
    void addChildren() const
    {
        for (const Child& c : children()) {
            exec(
                QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, DATA_ATENDIMENTO, "
                               "STATUS, CPF, NIS_ALUNO, CONTATO_1, NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS, "
                               "RESPONSAVEL_1) values (%1, '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', "
                               "'%10', '%11', 'MAE DE %12')")
                    .arg(c.code)
                    .arg(QString::fromUtf8(c.name).replace(u'\'', QStringLiteral("''")),
                         c.birth.toString(Qt::ISODate), c.served.toString(Qt::ISODate),
                         QLatin1String(c.status), QLatin1String(c.cpf), QLatin1String(c.nis),
                         QLatin1String(c.phone), school(), grade(), shift(),
                         QString::fromUtf8(c.name).replace(u'\'', QStringLiteral("''"))));
        }
    }
};
