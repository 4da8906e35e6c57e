/*
 * Gives a newly made file its folder's group and owner-and-group read/write mode, but only when
 * the folder has the setgid bit.
 */
#include "tools/SharedFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace dbtool {

namespace {

[[noreturn]] void fail(const QString& what, const QString& path)
{
    // The message reads "what path: reason", built from errno right after the call that failed.
    throw std::runtime_error(QStringLiteral("%1 %2: %3")
                                 .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
}

} // namespace

void shareWithFolderGroup(const QString& path)
{
    // Absolute paths are used so that a bare name such as db.fdb resolves to the current directory
    // as its folder.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    struct stat folderStat
    {
    };
    if (stat(folder.constData(), &folderStat) != 0)
        fail(QStringLiteral("não foi possível examinar a pasta"), QString::fromLocal8Bit(folder));
    if (!(folderStat.st_mode & S_ISGID))
        return;
    // An owner of -1 leaves the file's owner unchanged and sets only the group.
    if (chown(file.constData(), static_cast<uid_t>(-1), folderStat.st_gid) != 0)
        fail(QStringLiteral("não foi possível dar ao grupo da pasta o arquivo"), path);
    // Mode 0660 gives read and write to owner and group and nothing to others.
    if (chmod(file.constData(), S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) != 0)
        fail(QStringLiteral("não foi possível abrir ao grupo da pasta o arquivo"), path);
}

} // namespace dbtool
