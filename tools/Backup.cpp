/*
 * Backs up, restores and verifies Firebird databases by running gbak with a login. A backup
 * refuses a file that already exists. A restore refuses an existing local database, and a new
 * local file gets its folder's group. Verification restores the backup into a temporary folder
 * with the embedded engine and no password, then digests the result. When a database is given to
 * compare with, its digest, read with the caller's login, is turned into a list of differences.
 */
#include "tools/Backup.h"

#include "tools/SharedFile.h"
#include "tools/ToolPassword.h"

#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace dbtool {

namespace {

// Only the database, user name and password are filled in; every other attach setting keeps its
// default.
fb::AttachParams attachParams(const QString& database, const Login& login)
{
    fb::AttachParams params;
    params.database = database;
    params.userName = login.userName;
    params.password = login.password;
    return params;
}

// Attaches, digests the whole database in one read transaction, then detaches.
DatabaseDigest digestOfDatabase(const fb::AttachParams& params)
{
    fb::Connection connection;
    connection.attach(params);
    DatabaseDigest digest = digestOf(connection);
    connection.detach();
    return digest;
}

} // namespace

void backupDatabase(const QString& database, const QString& backupFile, const Login& login)
{
    // The check comes before gbak runs, so an existing file is never opened, and the message says
    // nothing was written.
    if (QFileInfo::exists(backupFile))
        throw fb::Error(QStringLiteral("o arquivo %1 já existe; nada foi gravado").arg(backupFile));
    // -g: no garbage collection on the way, so the backup adds little work to the server
    runGbak({QStringLiteral("-b"), QStringLiteral("-g"), database, backupFile}, login);
}

void restoreDatabase(const QString& backupFile, const QString& database, const Login& login)
{
    if (!QFileInfo::exists(backupFile))
        throw fb::Error(QStringLiteral("a cópia %1 não existe").arg(backupFile));
    // The existence check applies only to local files. A name that points at a server goes
    // straight to gbak.
    if (!namesServer(database) && QFileInfo::exists(database))
        throw fb::Error(QStringLiteral("o banco %1 já existe; a cópia não o substitui. Restaure num arquivo "
                                       "novo e troque os nomes com o programa fechado em todas as estações")
                            .arg(database));
    runGbak({QStringLiteral("-c"), backupFile, database}, login);
    // Group sharing is done only for a local file.
    if (!namesServer(database))
        shareWithFolderGroup(database);
}

VerifyReport verifyBackup(const QString& backupFile, const std::optional<QString>& compareWith,
                          const Login& login)
{
    // The temporary folder, with the restored file, is removed when the function returns,
    // including when it returns by an exception.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw fb::Error(
            QStringLiteral("não foi possível criar uma pasta temporária: %1").arg(folder.errorString()));
    const QString restored = folder.filePath(QStringLiteral("verificacao.fdb"));
    // the embedded engine opens the temporary file: no server, no password
    const Login local{QStringLiteral("SYSDBA"), QString()};
    runGbak({QStringLiteral("-c"), backupFile, restored}, local);
    VerifyReport report;
    report.restored = digestOfDatabase(attachParams(restored, local));
    if (compareWith) {
        // The restored copy is the first side, "na cópia", and the compared database is the
        // second, "no banco".
        report.differences = differences(report.restored, digestOfDatabase(attachParams(*compareWith, login)),
                                         QStringLiteral("na cópia"), QStringLiteral("no banco"));
    }
    return report;
}

} // namespace dbtool
