/*
 * Sets FIREBIRD_LOCK to a shared group folder when the environment names none, the process is not
 * root, and the folder is usable; the engine reads the variable when it starts.
 */
#include "platform/firebird/FbLockFolder.h"

#include <QByteArray>
#include <QFileInfo>

#include <unistd.h>

namespace fb {

QString chooseLockFolder(const QString& shared, const QString& current, bool asRoot)
{
    if (!current.isEmpty() || asRoot || shared.isEmpty())
        return {};
    const QFileInfo folder(shared);
    const QByteArray path = shared.toLocal8Bit();
    // access checks the real user's rights; both write and search permission are needed to create
    // lock files inside the folder.
    if (!folder.isDir() || access(path.constData(), W_OK | X_OK) != 0)
        return {};
    return shared;
}

QString useSharedLockFolder(const QString& shared)
{
    const QString chosen = chooseLockFolder(shared, qEnvironmentVariable("FIREBIRD_LOCK"), geteuid() == 0);
    if (!chosen.isEmpty())
        qputenv("FIREBIRD_LOCK", chosen.toLocal8Bit());
    return chosen;
}

} // namespace fb
