/*
 * Reduces a Firebird database to something two copies can be compared by. All reads happen inside
 * one read transaction on a connection that is already attached, and it is committed at the end.
 * Each user table becomes its row count and a SHA-256 of its rows. Each row is encoded with a type
 * tag per value and separators, and rows are sorted before hashing, so storage order does not
 * matter. Each sequence is read at its current value. differences then walks two such digests by
 * name and reports what is missing on one side or differs.
 */
#include "tools/DatabaseDigest.h"

#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace dbtool {

namespace {

QStringList names(fb::Transaction& transaction, const QString& sql)
{
    QStringList result;
    fb::Statement statement(transaction, sql);
    statement.open();
    while (statement.next())
        result << statement.value(0).toString().trimmed();
    statement.close();
    return result;
}

// A value written so that equal values give equal texts and no two kinds of value meet.
QByteArray canonical(const QVariant& value)
{
    if (value.isNull())
        return QByteArrayLiteral("\x01");
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        // Binary values go in hex, so their bytes can never contain the row and value separators.
        return 'b' + value.toByteArray().toHex();
    case QMetaType::Double:
        // Seventeen significant digits tell any two distinct doubles apart; for example, 0.1
        // becomes "d0.10000000000000001".
        return 'd' + QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return 'D' + value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return 'T' + value.toTime().toString(Qt::ISODateWithMs).toUtf8();
    case QMetaType::QDateTime:
        return 'S' + value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
    default:
        return 's' + value.toString().toUtf8();
    }
}

QString quotedName(const QString& name)
{
    // Embedded quotes are doubled, so a"b becomes "a""b". Names are used exactly as stored,
    // including case.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

TableDigest digestOfTable(fb::Transaction& transaction, const QString& table)
{
    fb::Statement statement(transaction, QStringLiteral("SELECT * FROM %1").arg(quotedName(table)));
    statement.open();
    std::vector<QByteArray> rows;
    const int columns = static_cast<int>(statement.columns().size());
    while (statement.next()) {
        QByteArray row;
        for (int c = 0; c < columns; ++c)
            row += canonical(statement.value(c)) + '\x1f';
        rows.push_back(std::move(row));
    }
    statement.close();
    // Sorting keeps duplicate rows, so two identical rows still count twice in both the count and
    // the hash.
    std::sort(rows.begin(), rows.end()); // the order rows are stored in is not part of the data
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& row : rows)
        hash.addData(QByteArray(row + '\x1e'));
    return {static_cast<qint64>(rows.size()), hash.result()};
}

} // namespace

DatabaseDigest digestOf(fb::Connection& connection)
{
    DatabaseDigest digest;
    fb::Transaction transaction = connection.startReadTransaction();
    // Only relations with a system flag of 0 or null and no view definition are read, so system
    // tables and views are skipped.
    for (const QString& table :
         names(transaction, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                           "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"))) {
        digest.tables[table] = digestOfTable(transaction, table);
    }
    for (const QString& sequence :
         names(transaction,
               QStringLiteral(
                   "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
        fb::Statement value(
            transaction, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(quotedName(sequence)));
        value.open();
        value.next();
        digest.sequences[sequence] = value.value(0).toLongLong();
        value.close();
    }
    transaction.commit();
    return digest;
}

QStringList differences(const DatabaseDigest& a, const DatabaseDigest& b, const QString& first,
                        const QString& second)
{
    QStringList lines;
    // For each table in a: missing from b gives "só first"; a different count names both counts;
    // the same count with a different digest says the contents differ. Example: ALUNOS with 10
    // rows in a and 12 in b gives "tabela ALUNOS: 10 linhas na cópia, 12 no banco".
    for (const auto& [table, mine] : a.tables) {
        const auto other = b.tables.find(table);
        if (other == b.tables.end())
            lines << QStringLiteral("tabela %1: só %2").arg(table, first);
        else if (mine.rows != other->second.rows)
            lines << QStringLiteral("tabela %1: %2 linhas %3, %4 %5")
                         .arg(table)
                         .arg(mine.rows)
                         .arg(first)
                         .arg(other->second.rows)
                         .arg(second);
        else if (mine.digest != other->second.digest)
            lines << QStringLiteral("tabela %1: as mesmas %2 linhas em número, com conteúdo diferente")
                         .arg(table)
                         .arg(mine.rows);
    }
    // A second pass finds tables only in b. Both maps are sorted, so lines come in name order
    // within each pass.
    for (const auto& [table, theirs] : b.tables) {
        if (!a.tables.count(table))
            lines << QStringLiteral("tabela %1: só %2").arg(table, second);
    }
    for (const auto& [sequence, value] : a.sequences) {
        const auto other = b.sequences.find(sequence);
        if (other == b.sequences.end())
            lines << QStringLiteral("sequência %1: só %2").arg(sequence, first);
        else if (value != other->second)
            lines << QStringLiteral("sequência %1: %2 %3, %4 %5")
                         .arg(sequence)
                         .arg(value)
                         .arg(first)
                         .arg(other->second)
                         .arg(second);
    }
    // Sequences follow the same two-pass pattern as tables.
    for (const auto& [sequence, value] : b.sequences) {
        if (!a.sequences.count(sequence))
            lines << QStringLiteral("sequência %1: só %2").arg(sequence, second);
    }
    return lines;
}

} // namespace dbtool
