/*
 * Gives each test a database by copying a template file built once per kind. templateFor names the
 * file after the schema, the demo rows and the date, builds it under a unique temporary name if it
 * is absent, and renames it into place. copyTemplateDatabase then copies it to the test's path and
 * makes the copy writable. The old schema is an empty database on which the script at
 * QN_OLD_SCHEMA_PATH is run.
 */
#include "tests/support/TemplateDatabase.h"

#include "data/DemoDatabase.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbScript.h"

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
    // Function-local static: it is made on first use, shared by every call in the process and
    // removed at exit.
    static QTemporaryDir own;
    return own.path();
}

void build(const QString& path, bool withDemoRows, const QDate& today, Schema schema)
{
    fb::Connection connection;
    // The current schema comes from createSchemaDatabase; the old one starts as an empty database.
    if (schema == Schema::Current) {
        createSchemaDatabase(path, QStringLiteral("SYSDBA"), QString());
        connection.attach({QString(), path, QStringLiteral("SYSDBA"), QString(), {}});
    } else {
        fb::Connection::createDatabase(path, QStringLiteral("SYSDBA"), QString());
        connection.attach({QString(), path, QStringLiteral("SYSDBA"), QString(), {}});
        fb::runScript(connection, oldSchemaScript());
    }
    if (withDemoRows)
        loadDemoData(connection, today);
    connection.detach();
}

// Built under a name of its own and renamed into place, so that tests running side by side
// never copy a half-built file; two that build at once both leave a whole one.
QString templateFor(bool withDemoRows, const QDate& today, Schema schema)
{
    const QString kind = schema == Schema::Current ? QString() : QStringLiteral("old-");
    // For example, the old schema with demo rows gives "old-demo-" plus the ISO date plus ".fdb";
    // without demo rows the date is ignored, giving "schema.fdb" or "old-schema.fdb".
    const QString name = kind + (withDemoRows ? QStringLiteral("demo-%1.fdb").arg(today.toString(Qt::ISODate))
                                              : QStringLiteral("schema.fdb"));
    const QString target = QDir(templateFolder()).filePath(name);
    if (QFile::exists(target))
        return target;
    // The UUID keeps concurrent builders off each other's half-built files.
    const QString building = target + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                             QStringLiteral(".tmp");
    build(building, withDemoRows, today, schema);
    // On failure the built file is removed and fb::Error is thrown.
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(building);
        throw fb::Error(QStringLiteral("cannot put the template database at %1").arg(target));
    }
    return target;
}

} // namespace

QString oldSchemaScript()
{
    QFile file(QStringLiteral(QN_OLD_SCHEMA_PATH));
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("cannot read %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

void copyTemplateDatabase(const QString& path, bool withDemoRows, const QDate& today, Schema schema)
{
    const QString source = templateFor(withDemoRows, today, schema);
    // QFile::copy does not overwrite, so nothing may exist at path yet.
    if (!QFile::copy(source, path))
        throw fb::Error(QStringLiteral("cannot copy %1 to %2").arg(source, path));
    // the copy must be writable whatever the template's permissions
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

} // namespace testing_support
