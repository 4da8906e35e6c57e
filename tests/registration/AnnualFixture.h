#pragma once

#include "tests/support/ScreenTest.h"

#include <QStringList>

using namespace screen_driver;

// The yearly registration's screens on the demo database, with ESCOLA (level 2) signed in.
class AnnualTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override;

    // Replaces the demo registrations by the eight below and orders the dataset by name, as
    // a search may leave it, so that the rows' order is known.
    void useKnownRegistrations() const;
    int count(const QString& where) const;
    // The names of the rows in view of cds_cad_escolar_anual, in the dataset's order.
    static QStringList namesInView();
};

// The known registrations, by CODIGO.
namespace known {
inline const QString AnaClara = QStringLiteral("ANA CLARA SOUZA");      // 1, CMEI, "1"
inline const QString Antonio = QStringLiteral("ANTONIO MARCOS LIMA");   // 2, E.M., "10"
inline const QString Mariana = QStringLiteral("MARIANA OLIVEIRA");      // 3, CMEI, "2"
inline const QString Marcos = QStringLiteral("MARCOS D'AVILA");         // 4, E.M., EJA, "100"
inline const QString Joao = QStringLiteral("JOAO OLIVEIRA SANTOS");     // 5, CMEI, "11"
inline const QString Beatriz = QStringLiteral("BEATRIZ NUNES");         // 6, no birth date, "2"
inline const QString Carlos = QStringLiteral("CARLOS EDUARDO");         // 7, E.M., EJA, "3"
inline const QString SemEscola = QStringLiteral("SEM ESCOLA DEFINIDA"); // 8, school '', "4"
} // namespace known
