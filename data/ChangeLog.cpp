#include "data/ChangeLog.h"

#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbDatabaseInfo.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>

namespace change_log {

namespace {

const QString kDdlTrigger = QStringLiteral("TR_REGISTRO_ALTERACAO_DDL");
const QString kEveryTable = QStringLiteral("*");
// gdscode of "violation of PRIMARY or UNIQUE KEY constraint": two prunings noting at once
constexpr long kUniqueKeyViolation = 335544665L;

// A line is known by where it is stored, with its transaction: it never moves, and the place
// of a line deleted goes to another transaction's line.
qint64 placeOf(QByteArrayView dbKey)
{
    qint64 place = 0;
    std::memcpy(&place, dbKey.data(), std::min<size_t>(sizeof place, static_cast<size_t>(dbKey.size())));
    return place;
}

QByteArray dbKeyOf(qint64 place)
{
    return QByteArray(reinterpret_cast<const char*>(&place), sizeof place);
}

QString tableTrigger(const QString& table)
{
    return QStringLiteral("TR_%1_ALTERACAO").arg(table.toUpper());
}

bool logsTableIn(fb::Transaction& transaction, const QString& table)
{
    fb::Statement statement(
        transaction,
        QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE ((RDB$TRIGGER_NAME = :gatilho AND "
                       "RDB$RELATION_NAME = :tabela) OR RDB$TRIGGER_NAME = :ddl) AND "
                       "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
        fb::Statement::Reuse::Kept);
    statement.bind(QStringLiteral("gatilho"), tableTrigger(table));
    statement.bind(QStringLiteral("tabela"), table.toUpper());
    statement.bind(QStringLiteral("ddl"), kDdlTrigger);
    statement.open();
    const bool both = statement.next() && statement.integer(0) == 2;
    statement.close();
    return both;
}

bool hasLogIn(fb::Transaction& transaction)
{
    fb::Statement statement(
        transaction,
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'REGISTRO_ALTERACAO'"));
    statement.open();
    const bool found = statement.next() && statement.integer(0) > 0;
    statement.close();
    return found;
}

// What the log holds besides the lines to read, as the reading's snapshot sees it.
struct LogState
{
    std::optional<qint64> prunedBelow; // none: never pruned in this database
    bool anchorThere = false;
};

LogState logState(fb::Transaction& snapshot, const QDateTime& created, const std::optional<Mark>& since)
{
    fb::Statement statement(
        snapshot,
        QStringLiteral(
            "SELECT l.ABAIXO_DE_TX, l.BANCO_CRIADO_EM, (SELECT COUNT(*) FROM REGISTRO_ALTERACAO WHERE "
            "RDB$DB_KEY = :ancora AND TX = :tx) FROM RDB$DATABASE "
            "LEFT JOIN REGISTRO_ALTERACAO_LIMPEZA l ON l.ID = 1"),
        fb::Statement::Reuse::Kept);
    statement.bind(QStringLiteral("ancora"), dbKeyOf(since ? since->anchorLine : 0));
    statement.bind(QStringLiteral("tx"), since ? since->anchorTransaction : 0);
    statement.open();
    LogState state;
    if (statement.next()) {
        // a pruning noted in the database a backup was taken of says nothing of this one
        if (!statement.isNull(0) && statement.value(1).toDateTime() == created)
            state.prunedBelow = statement.integer(0);
        state.anchorThere = statement.integer(2) > 0;
    }
    statement.close();
    return state;
}

// Why the lines since the mark cannot be trusted to hold every change, if they cannot.
std::optional<QString> doubtAbout(const Mark& since, const fb::DatabaseInfo& now, const LogState& state)
{
    if (since.databaseCreated != now.created)
        return QStringLiteral("o banco de dados foi restaurado de uma cópia ou trocado por outro");
    if (now.oldestActive < since.oldestActive)
        return QStringLiteral(
            "a numeração das transações voltou atrás: o banco foi posto de volta numa cópia");
    if (state.prunedBelow && *state.prunedBelow > since.oldestActive)
        return QStringLiteral("as linhas do registro de alterações desde a última leitura foram apagadas");
    const bool mayBePruned = state.prunedBelow && since.anchorTransaction < *state.prunedBelow;
    if (since.anchorTransaction > 0 && !state.anchorThere && !mayBePruned)
        return QStringLiteral(
            "o registro de alterações não é o da última leitura: o banco foi posto de volta "
            "numa cópia");
    return std::nullopt;
}

} // namespace

QString logTable()
{
    return QStringLiteral("REGISTRO_ALTERACAO");
}

bool installed(fb::Connection& connection)
{
    fb::Transaction transaction = connection.startReadTransaction();
    const bool found = hasLogIn(transaction);
    transaction.commit();
    return found;
}

bool logsTable(fb::Connection& connection, const QString& table)
{
    fb::Transaction transaction = connection.startReadTransaction();
    const bool logs = logsTableIn(transaction, table);
    transaction.commit();
    return logs;
}

QString missingText(const QString& database)
{
    return QStringLiteral("Este banco de dados ainda não tem o registro de alterações (tabela %1): cada "
                          "atualização de uma lista lê de novo todas as linhas da tabela.\n\nPara "
                          "acrescentar, o administrador fecha o programa em todas as estações e roda:\n"
                          "    quenara-db upgrade %2\nou aplica com o isql-fb o script que quenara-db "
                          "upgrade-script imprime.")
        .arg(logTable(), database);
}

Reading read(fb::Connection& connection, const QString& table, const std::optional<Mark>& since,
             const RowsReader& readRows)
{
    Reading reading;
    // Asked before the snapshot starts: a transaction running then is numbered at or above the
    // oldest active one, and so is any that starts later. Asked inside the snapshot, it could
    // already have passed a transaction that committed after the snapshot began.
    const fb::DatabaseInfo now = fb::databaseInfo(connection);
    fb::Transaction snapshot = connection.startReadTransaction();
    if (!logsTableIn(snapshot, table)) {
        snapshot.commit();
        reading.wholeFetch = QStringLiteral("este banco não registra as alterações da tabela %1").arg(table);
        return reading;
    }
    const LogState state = logState(snapshot, now.created, since);
    std::optional<QString> doubt =
        since ? doubtAbout(*since, now, state) : std::optional<QString>(QStringLiteral("primeira leitura"));
    Mark mark{now.created, now.oldestActive, {}, 0, 0};
    if (!doubt) {
        mark.anchorLine = since->anchorLine;
        mark.anchorTransaction = since->anchorTransaction;
    }

    fb::Statement lines(
        snapshot,
        QStringLiteral("SELECT RDB$DB_KEY, TX, TABELA, CHAVE, CHAVE_ANTERIOR FROM REGISTRO_ALTERACAO "
                       "WHERE TABELA IN (:tabela, '*') AND TX >= :desde"),
        fb::Statement::Reuse::Kept);
    lines.bind(QStringLiteral("tabela"), table.toUpper());
    lines.bind(QStringLiteral("desde"), doubt ? now.oldestActive : since->oldestActive);
    lines.open();
    while (lines.next()) {
        const std::pair<qint64, qint64> line{lines.integer(1), placeOf(lines.textBytes(0))};
        if (line.first >= now.oldestActive)
            mark.read.push_back(line);
        // not a line a restored backup brought, numbered past this database's transactions
        if (line.first > mark.anchorTransaction && line.first < now.nextTransaction) {
            mark.anchorTransaction = line.first;
            mark.anchorLine = line.second;
        }
        if (doubt || std::binary_search(since->read.begin(), since->read.end(), line))
            continue;
        if (lines.value(2).toString() == kEveryTable) {
            doubt = QStringLiteral("um gatilho ou uma tabela foi alterado: o registro de alterações pode ter "
                                   "perdido linhas");
            continue;
        }
        for (const int column : {3, 4}) {
            if (!lines.isNull(column))
                reading.keys.push_back(lines.integer(column));
        }
    }
    lines.close();
    if (doubt) {
        reading.wholeFetch = std::move(doubt);
        reading.keys.clear();
    } else {
        std::sort(reading.keys.begin(), reading.keys.end());
        reading.keys.erase(std::unique(reading.keys.begin(), reading.keys.end()), reading.keys.end());
        if (readRows)
            readRows(snapshot, reading.keys);
    }
    snapshot.commit();
    std::sort(mark.read.begin(), mark.read.end());
    reading.mark = std::move(mark);
    return reading;
}

Pruning prune(fb::Connection& connection, int keepDays)
{
    const fb::DatabaseInfo before = fb::databaseInfo(connection);
    Pruning pruning;
    fb::Transaction snapshot = connection.startReadTransaction();
    if (!hasLogIn(snapshot)) {
        snapshot.commit();
        return pruning;
    }
    try {
        // Numbered past every transaction this database has had (asked once the snapshot began,
        // so past every line it sees): lines of the database a restored backup was taken of.
        fb::Statement foreign(snapshot,
                              QStringLiteral("DELETE FROM REGISTRO_ALTERACAO WHERE TX >= :proxima"));
        foreign.bind(QStringLiteral("proxima"), fb::databaseInfo(connection).nextTransaction);
        pruning.lines = foreign.execute();

        // Below the transaction of the oldest line kept, and below every transaction running
        // before the snapshot began, which readers have not seen end.
        fb::Statement bounds(
            snapshot, QStringLiteral("SELECT (SELECT MIN(TX) FROM REGISTRO_ALTERACAO WHERE MOMENTO >= "
                                     "DATEADD(DAY, -CAST(:dias AS INTEGER), CURRENT_TIMESTAMP)), "
                                     "(SELECT ABAIXO_DE_TX FROM REGISTRO_ALTERACAO_LIMPEZA WHERE ID = 1 AND "
                                     "BANCO_CRIADO_EM = :criado) FROM RDB$DATABASE"));
        bounds.bind(QStringLiteral("dias"), keepDays);
        bounds.bind(QStringLiteral("criado"), before.created);
        bounds.open();
        bounds.next();
        const qint64 below =
            bounds.isNull(0) ? before.oldestActive : std::min(before.oldestActive, bounds.integer(0));
        const qint64 noted = bounds.isNull(1) ? 0 : bounds.integer(1);
        bounds.close();
        if (below > noted) {
            // the note first: it locks the row against a pruning running alongside
            fb::Statement note(snapshot,
                               QStringLiteral("UPDATE OR INSERT INTO REGISTRO_ALTERACAO_LIMPEZA (ID, "
                                              "ABAIXO_DE_TX, BANCO_CRIADO_EM, MOMENTO) VALUES (1, "
                                              ":abaixo, :criado, CURRENT_TIMESTAMP) MATCHING (ID)"));
            note.bind(QStringLiteral("abaixo"), below);
            note.bind(QStringLiteral("criado"), before.created);
            note.execute();
            fb::Statement old(snapshot, QStringLiteral("DELETE FROM REGISTRO_ALTERACAO WHERE TX < :abaixo"));
            old.bind(QStringLiteral("abaixo"), below);
            pruning.lines += old.execute();
            pruning.below = below;
        }
        snapshot.commit();
    } catch (const fb::Error& error) {
        if (!error.isConflict() && !error.hasCode(kUniqueKeyViolation))
            throw;
        return {}; // another workstation pruned meanwhile
    }
    return pruning;
}

} // namespace change_log
