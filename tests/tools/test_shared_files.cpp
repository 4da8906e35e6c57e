// What several users of one workstation share: a database made in the group's folder belongs
// to the group, and the embedded engine's lock folder is the group's when the installation has
// one. Passwords come from the environment.
#include "platform/firebird/FbLockFolder.h"
#include "tools/SharedFile.h"
#include "tools/ToolPassword.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// If stat fails, a test failure is recorded and the zero-filled struct is still returned, so later
// checks fail on its fields instead of reading garbage.
struct stat statOf(const QString& path)
{
    struct stat result
    {
    };
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &result), 0) << path.toStdString();
    return result;
}

// The file is narrowed to 0600 (owner only), so any group bits or group change seen later come
// from shareWithFolderGroup.
void makeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0600), 0);
}

TEST(SharedFile, AFileMadeInTheGroupsFolderIsTheGroups)
{
    // Giving a folder or a file to a group the process does not belong to needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another group needs root";
    constexpr gid_t kOtherGroup = 65534; // nogroup
    QTemporaryDir shared;
    const QByteArray folder = QFile::encodeName(shared.path());
    ASSERT_EQ(chown(folder.constData(), 0, kOtherGroup), 0);
    // 02770 sets the setgid bit plus read, write and search for owner and group, and nothing for
    // others.
    ASSERT_EQ(chmod(folder.constData(), 02770), 0);
    const QString file = shared.filePath(QStringLiteral("banco.fdb"));
    makeFile(file);
    // The file is now in root's group rather than the folder's, so shareWithFolderGroup has a
    // group to change.
    ASSERT_EQ(chown(QFile::encodeName(file).constData(), 0, 0), 0); // as a program run by root leaves it

    dbtool::shareWithFolderGroup(file);
    EXPECT_EQ(statOf(file).st_gid, kOtherGroup);
    // The owner-only 0600 becomes 0660, adding group read and write.
    EXPECT_EQ(statOf(file).st_mode & 07777, 0660u);

    QTemporaryDir plain;
    const QString own = plain.filePath(QStringLiteral("banco.fdb"));
    makeFile(own);
    dbtool::shareWithFolderGroup(own);
    // The temporary folder has no setgid bit and no other group, so the file keeps the process's
    // group and its 0600 mode.
    EXPECT_EQ(statOf(own).st_gid, getegid()) << "a folder not shared leaves the file alone";
    EXPECT_EQ(statOf(own).st_mode & 07777, 0600u);
}

TEST(LockFolder, TheInstallationsFolderWhenNothingElseDecides)
{
    QTemporaryDir installed;
    const QString folder = installed.path();
    // installed exists as a folder, while missing is a path inside it that is never created.
    const QString missing = installed.filePath(QStringLiteral("nao-existe"));
    const struct
    {
        const char* name;
        QString shared;
        QString current;
        bool asRoot;
        QString chosen;
    } cases[] = {
        {"a user of the group, nothing set", folder, {}, false, folder},
        {"FIREBIRD_LOCK already names one", folder, QStringLiteral("/tmp/outra"), false, {}},
        {"root keeps the engine's default", folder, {}, true, {}},
        {"no such folder: not installed", missing, {}, false, {}},
        {"no folder given", {}, {}, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fb::chooseLockFolder(c.shared, c.current, c.asRoot), c.chosen) << c.name;
}

TEST(ToolPassword, FromTheEnvironmentAndOnlyForAServer)
{
    // A host before the colon marks a server, with or without a port after a slash; a plain path
    // or bare file name does not.
    EXPECT_TRUE(dbtool::namesServer(QStringLiteral("servidor:/var/lib/firebird/3.0/data/banco.fdb")));
    EXPECT_TRUE(dbtool::namesServer(QStringLiteral("10.0.0.5/3051:/dados/banco.fdb")));
    EXPECT_FALSE(dbtool::namesServer(QStringLiteral("/var/lib/quenara/banco.fdb")));
    EXPECT_FALSE(dbtool::namesServer(QStringLiteral("banco.fdb")));

    // With the variable set, the password comes from it for a server and for a local path alike.
    // It is unset afterwards so that later tests and the last check see no password.
    qputenv("QUENARA_DB_PASSWORD", "segredo");
    EXPECT_EQ(dbtool::databasePassword(QStringLiteral("servidor:/banco.fdb"), QStringLiteral("SYSDBA")),
              QStringLiteral("segredo"));
    EXPECT_EQ(
        dbtool::databasePassword(QStringLiteral("/var/lib/quenara/banco.fdb"), QStringLiteral("SYSDBA")),
        QStringLiteral("segredo"));
    qunsetenv("QUENARA_DB_PASSWORD");
    EXPECT_EQ(
        dbtool::databasePassword(QStringLiteral("/var/lib/quenara/banco.fdb"), QStringLiteral("SYSDBA")),
        QString())
        << "a local file asks for nothing";
}

} // namespace
