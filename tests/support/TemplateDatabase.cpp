#include "tests/support/TemplateDatabase.h"

#include "data/DemoDatabase.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

namespace testing_support {

namespace {

QString templateFolder()
{
    const QString shared = qEnvironmentVariable("QN_TEST_TEMPLATE_DIR");
    if (!shared.isEmpty()) {
        QDir().mkpath(shared);
        return shared;
    }
    static QTemporaryDir own;
    return own.path();
}

void build(const QString& path, bool withDemoRows, const QDate& today)
{
    createSchemaDatabase(path, QStringLiteral("SYSDBA"), QString());
    if (!withDemoRows)
        return;
    fb::Connection connection;
    connection.attach({QString(), path, QStringLiteral("SYSDBA"), QString(), {}});
    loadDemoData(connection, today);
    connection.detach();
}

// Built under a name of its own and renamed into place, so that tests running side by side
// never copy a half-built file; two that build at once both leave a whole one.
QString templateFor(bool withDemoRows, const QDate& today)
{
    const QString name = withDemoRows ? QStringLiteral("demo-%1.fdb").arg(today.toString(Qt::ISODate))
                                      : QStringLiteral("schema.fdb");
    const QString target = QDir(templateFolder()).filePath(name);
    if (QFile::exists(target))
        return target;
    const QString building = target + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                             QStringLiteral(".tmp");
    build(building, withDemoRows, today);
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(building);
        throw fb::Error(QStringLiteral("cannot put the template database at %1").arg(target));
    }
    return target;
}

} // namespace

void copyTemplateDatabase(const QString& path, bool withDemoRows, const QDate& today)
{
    const QString source = templateFor(withDemoRows, today);
    if (!QFile::copy(source, path))
        throw fb::Error(QStringLiteral("cannot copy %1 to %2").arg(source, path));
    // the copy must be writable whatever the template's permissions
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

} // namespace testing_support
