/*
 * Runs the backup command: exactly two positional arguments, the database and the backup file,
 * with an optional user. Bad usage returns 2. Otherwise it prints the written file's size, where
 * integer division turns 1500 bytes into 1 KiB.
 */
#include "tools/Backup.h"
#include "tools/CommandLine.h"
#include "tools/ToolCommands.h"
#include "tools/ToolPassword.h"

#include <QFileInfo>
#include <QTextStream>

namespace dbtool {

int backupCommand(QStringList args, QTextStream& out, QTextStream& err)
{
    CommandLine line;
    if (!parseCommandLine(std::move(args), 2, 2, &line)) {
        err << "uso: quenara-db backup <banco> <arquivo.fbk> [--user NOME]\n";
        return 2;
    }
    const QString& database = line.positional[0];
    const QString& file = line.positional[1];
    backupDatabase(database, file, {line.user, databasePassword(database, line.user)});
    out << "cópia de " << database << " gravada em " << file << " (" << QFileInfo(file).size() / 1024
        << " KiB)\n";
    return 0;
}

} // namespace dbtool
