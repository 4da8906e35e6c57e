#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "tests/dataset/Workstation.h"
#include "tests/support/TestDatabase.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace ds;
using dataset_test::Workstation;
using testing_support::TestDatabase;

namespace {

// Enough rows for the loader to hand most of them to its storing thread; every kind of cell,
// nulls among them, and texts too long for a one-byte length.
const char* kTable = R"(
CREATE TABLE LINHA (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(300),
  DIA DATE,
  CODE CHAR(4),
  FOTO BLOB SUB_TYPE 0,
  VALOR DOUBLE PRECISION
);
)";

QString expectedName(int id)
{
    if (id % 7 == 0)
        return {};
    return QStringLiteral("NOME %1").arg(id) + (id % 5 == 0 ? QString(200, QChar(u'Ç')) : QString());
}

void insertRows(Workstation& ws, int count)
{
    ws.connection.run([&](fb::Connection& connection) {
        fb::Transaction tx = connection.startTransaction();
        fb::Statement insert(tx, QStringLiteral("INSERT INTO LINHA (ID, NOME, DIA, CODE, FOTO, VALOR) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int id = 1; id <= count; ++id) {
            insert.bind(0, id);
            insert.bind(1, id % 7 == 0 ? QVariant() : QVariant(expectedName(id)));
            insert.bind(2, id % 11 == 0 ? QVariant() : QVariant(QDate(2000, 1, 1).addDays(id)));
            insert.bind(3, id % 2 == 0 ? QVariant(QStringLiteral("P")) : QVariant());
            insert.bind(4, id % 1000 == 0 ? QVariant(QByteArray("F") + QByteArray::number(id)) : QVariant());
            insert.bind(5, id / 4.0);
            insert.execute();
        }
        tx.commit();
    });
}

class RowLoading : public ::testing::TestWithParam<bool>
{
};

// Without a column read as a plain value the rows go through batches stored on another
// thread; with one, they are stored as they come. Either way each cell is the one read.
TEST_P(RowLoading, EveryCellOfALargeTableArrivesInOrder)
{
    const bool withValue = GetParam();
    TestDatabase db;
    db.run(QString::fromUtf8(kTable));
    Workstation ws(db.params(),
                   withValue ? QStringLiteral("select * from LINHA order by ID")
                             : QStringLiteral("select ID, NOME, DIA, CODE, FOTO from LINHA order by ID"));
    insertRows(ws, 10000);
    ws.cds.open();
    ASSERT_EQ(ws.cds.recordCount(), 10000);
    const int nome = ws.cds.fieldIndex(QStringLiteral("NOME"));
    const int dia = ws.cds.fieldIndex(QStringLiteral("DIA"));
    const int code = ws.cds.fieldIndex(QStringLiteral("CODE"));
    const int foto = ws.cds.fieldIndex(QStringLiteral("FOTO"));
    for (int row = 0; row < 10000; ++row) {
        const int id = row + 1;
        SCOPED_TRACE(id);
        ASSERT_EQ(ws.cds.value(row, 0).toInt(), id);
        const QVariant name = ws.cds.value(row, nome);
        ASSERT_EQ(name.isNull(), id % 7 == 0);
        ASSERT_EQ(name.toString(), expectedName(id));
        const QVariant day = ws.cds.value(row, dia);
        ASSERT_EQ(day.isNull(), id % 11 == 0);
        if (!day.isNull()) {
            ASSERT_EQ(day.toDate(), QDate(2000, 1, 1).addDays(id));
        }
        ASSERT_EQ(ws.cds.value(row, code).toString(), id % 2 == 0 ? QStringLiteral("P   ") : QString());
        ASSERT_EQ(ws.cds.value(row, foto).toByteArray(),
                  id % 1000 == 0 ? QByteArray("F") + QByteArray::number(id) : QByteArray());
        if (withValue) {
            ASSERT_DOUBLE_EQ(ws.cds.value(row, ws.cds.fieldIndex(QStringLiteral("VALOR"))).toDouble(),
                             id / 4.0);
        }
    }
    // read again into the same dataset: nothing of the first load is left behind
    ws.cds.close();
    ws.cds.open();
    EXPECT_EQ(ws.cds.recordCount(), 10000);
    EXPECT_EQ(ws.cds.value(9999, nome).toString(), expectedName(10000));
}

INSTANTIATE_TEST_SUITE_P(StoredByAnotherThreadOrAtOnce, RowLoading, ::testing::Bool());

// A fetch that fails past the rows handed to the storing thread stops it and leaves nothing.
TEST(RowLoadingFailure, AFetchFailingHalfwayReportsTheErrorAndLeavesTheDataSetClosed)
{
    TestDatabase db;
    db.run(QString::fromUtf8(kTable));
    Workstation ws(db.params(),
                   QStringLiteral("select ID, NOME, 1 / (ID - 6000) as QUEBRA from LINHA order by ID"));
    insertRows(ws, 8000);
    EXPECT_THROW(ws.cds.open(), fb::Error);
    EXPECT_FALSE(ws.cds.isActive());
    ws.query->setCommandText(QStringLiteral("select ID, NOME from LINHA order by ID"));
    ws.cds.open();
    EXPECT_EQ(ws.cds.recordCount(), 8000);
}

} // namespace
