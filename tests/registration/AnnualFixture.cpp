/*
 * Supports the yearly-registration tests. Setup runs the base screen setup and then signs in as
 * ESCOLA. The helpers swap the registrations table for eight fixed rows, count the rows that meet
 * a condition, and list the student names the dataset currently holds. The fixed rows are inserted
 * straight into the table and the dataset is then sorted by name, so tests can predict both
 * contents and order.
 */
#include "tests/registration/AnnualFixture.h"

#include "data/U_datamodulo.h"

void AnnualTest::SetUp()
{
    ScreenTest::SetUp();
    signInAs(QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA123"));
}

void AnnualTest::useKnownRegistrations() const
{
    // Emptying the table first keeps CODIGO 1 to 8 free and makes counts exact.
    exec(QStringLiteral("delete from CAD_ESCOLAR_ANUAL"));
    // Each string lists the values in the insert's column order. Row 6 has a null birth date and
    // row 8 an empty school name, and D''AVILA is how SQL stores one apostrophe.
    const char* rows[] = {
        "1, '2026-12-01', 'ANA CLARA SOUZA', '2022-03-10', 'CMEI PEQUENO PRINCIPE', 'MATERNAL II', "
        "'MATUTINO', '1', '(64)99901-0001', '700000000000001'",
        "2, '2026-12-02', 'ANTONIO MARCOS LIMA', '2019-05-02', 'E.M. PAULO FREIRE', "
        "'1° E. FUNDAMENTAL 1 - INICIAL', 'VESPERTINO', '10', '(64)99901-0002', '700000000000002'",
        "3, '2026-12-03', 'MARIANA OLIVEIRA', '2021-08-20', 'CMEI PEQUENO PRINCIPE', 'MATERNAL III', "
        "'MATUTINO', '2', '(64)99901-0003', '700000000000003'",
        "4, '2026-12-04', 'MARCOS D''AVILA', '2011-01-15', 'E.M. PAULO FREIRE', 'EJA', 'NOTURNO', '100', "
        "'(64)99901-0004', '700000000000004'",
        "5, '2026-12-07', 'JOAO OLIVEIRA SANTOS', '2020-11-30', 'CMEI PEQUENO PRINCIPE', 'MATERNAL II', "
        "'VESPERTINO', '11', '(64)99901-0005', '700000000000005'",
        "6, '2026-12-08', 'BEATRIZ NUNES', null, 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', '2', "
        "'(64)99901-0006', '700000000000006'",
        "7, '2026-12-09', 'CARLOS EDUARDO', '2018-04-04', 'E.M. PAULO FREIRE', 'EJA', 'NOTURNO', '3', "
        "'(64)99901-0007', '700000000000007'",
        "8, '2026-12-10', 'SEM ESCOLA DEFINIDA', '2017-06-06', '', 'EJA', 'NOTURNO', '4', "
        "'(64)99901-0008', '700000000000008'",
    };
    for (const char* row : rows)
        exec(QStringLiteral(
                 "insert into CAD_ESCOLAR_ANUAL (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, DATA_NASC, "
                 "NOME_ESCOLA, NOME_SERIE, NOME_TURNO, CONTROLE_INTERNO, CONTATO_1, NUM_SUS) values (") +
             QString::fromUtf8(row) + u')');
    // Sorts the dataset by student name, whatever order a search left it in.
    dm->cds_cad_escolar_anual->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
}

int AnnualTest::count(const QString& where) const
{
    // The condition is appended as written. For example, NOME_TURNO = 'NOTURNO' counts rows 4, 6,
    // 7 and 8 of the fixed set, giving 4.
    return scalar(QStringLiteral("select count(*) from CAD_ESCOLAR_ANUAL where ") + where).toInt();
}

QStringList AnnualTest::namesInView()
{
    ds::ClientDataSet* cds = dm->cds_cad_escolar_anual;
    const int field = cds->fieldIndex(QStringLiteral("NOME_ALUNO"));
    QStringList names;
    // Uses each row's display text, in the order the dataset holds the rows.
    for (int row = 0; row < cds->recordCount(); ++row)
        names << cds->displayText(row, field);
    return names;
}
