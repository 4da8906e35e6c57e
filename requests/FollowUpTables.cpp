/*
 * Names the two follow-up tables, asks Firebird's RDB$RELATIONS catalogue whether a table exists,
 * and writes the text a screen shows in place of a list when it does not.
 */
#include "requests/FollowUpTables.h"

#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"

namespace requests {

QString historyTable()
{
    return QStringLiteral("ENCAMINHAMENTO_HISTORICO");
}

QString contactTable()
{
    return QStringLiteral("TENTATIVA_CONTATO");
}

bool hasTable(ds::SqlConnection* connection, const QString& table)
{
    ds::SqlQuery query(
        connection, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :tabela"));
    query.setParam(QStringLiteral("tabela"), table);
    bool found = false;
    // The count query gives one row; if no row arrives, found stays false. The name is compared as
    // given, so it must match the catalogue's spelling.
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) { found = row.value(0).toInt() > 0; });
    return found;
}

QString missingTableText(ds::SqlConnection* connection, const QString& what, const QString& table)
{
    // %3 is the text fb::attachString makes of the connection's parameters, so the command shown
    // names this database.
    return QStringLiteral(
               "Este banco de dados ainda não tem %1 (tabela %2): ele foi criado por uma versão "
               "anterior do programa.\n\nPara acrescentar, o administrador fecha o programa em "
               "todas as estações e roda:\n    quenara-db upgrade %3\nou aplica com o isql-fb o script que "
               "quenara-db upgrade-script imprime. O restante do programa funciona "
               "normalmente.")
        .arg(what, table, fb::attachString(connection->params()));
}

} // namespace requests
