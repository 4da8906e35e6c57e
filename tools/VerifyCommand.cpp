/*
 * Checks that a backup restores and optionally compares it with a database. It prints each table's
 * row count and the totals, and returns 0 for a clean restore or a match.
 */
#include "tools/Backup.h"
#include "tools/CommandLine.h"
#include "tools/ToolCommands.h"
#include "tools/ToolPassword.h"

#include <QTextStream>

namespace dbtool {

// Exit status 4 when the backup restores but differs from the database it was compared with.
int verifyCommand(QStringList args, QTextStream& out, QTextStream& err)
{
    CommandLine line;
    if (!parseCommandLine(std::move(args), 1, 2, &line)) {
        err << "uso: quenara-db verify <arquivo.fbk> [<banco para comparar>] [--user NOME]\n";
        return 2;
    }
    std::optional<QString> compareWith;
    // Only a comparison attaches to a database, so the password is read only when a second name is
    // given.
    Login login{line.user, QString()};
    if (line.positional.size() == 2) {
        compareWith = line.positional[1];
        login.password = databasePassword(*compareWith, line.user);
    }
    const VerifyReport report = verifyBackup(line.positional[0], compareWith, login);
    // Rows are summed in 64 bits across all tables for the total line.
    qint64 rows = 0;
    for (const auto& [table, digest] : report.restored.tables) {
        out << "  " << table << ": " << digest.rows << " linhas\n";
        rows += digest.rows;
    }
    out << "a cópia " << line.positional[0] << " restaura sem erros: " << report.restored.tables.size()
        << " tabelas, " << rows << " linhas, " << report.restored.sequences.size() << " sequências\n";
    // Without a database to compare with, a restore without errors is success.
    if (!compareWith)
        return 0;
    if (report.differences.isEmpty()) {
        out << "igual ao banco " << *compareWith << " em todas as tabelas e sequências\n";
        return 0;
    }
    out << "diferenças em relação ao banco " << *compareWith << ":\n";
    for (const QString& difference : report.differences)
        out << "  " << difference << "\n";
    // A restore that succeeds but differs from the database gives status 4, which keeps it apart
    // from 2 for a wrong command line.
    return 4;
}

} // namespace dbtool
