/*
 * Restores a backup file into a new database named on the command line, returning 2 for a wrong
 * command line.
 */
#include "tools/Backup.h"
#include "tools/CommandLine.h"
#include "tools/ToolCommands.h"
#include "tools/ToolPassword.h"

#include <QTextStream>

namespace dbtool {

int restoreCommand(QStringList args, QTextStream& out, QTextStream& err)
{
    CommandLine line;
    if (!parseCommandLine(std::move(args), 2, 2, &line)) {
        err << "uso: quenara-db restore <arquivo.fbk> <banco novo> [--user NOME]\n";
        return 2;
    }
    const QString& file = line.positional[0];
    const QString& database = line.positional[1];
    // The password belongs to the target database, so a local target never prompts.
    restoreDatabase(file, database, {line.user, databasePassword(database, line.user)});
    out << "banco " << database << " restaurado de " << file << "\n";
    return 0;
}

} // namespace dbtool
