/*
 * Builds a temporary demo database from the template, writes a config.ini naming it, and starts a
 * new global dm on that config; the destructor deletes dm and sets it back to null. exec and
 * scalar do not use dm: each opens its own attachment as SYSDBA with no password.
 */
#include "tests/support/DemoDataModule.h"

#include "data/U_datamodulo.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QFile>

namespace testing_support {

namespace {
// Attachment parameters with no host, the given path, user SYSDBA and no password.
fb::AttachParams paramsFor(const QString& path)
{
    return {QString(), path, QStringLiteral("SYSDBA"), QString(), {}};
}
} // namespace

DemoDataModule::DemoDataModule(bool withDemoRows, const QDate& today, Schema schema)
    : m_databasePath(m_dir.filePath(QStringLiteral("demo.fdb")))
{
    // The copy comes first, so the config written next names a file that exists before dm starts.
    copyTemplateDatabase(m_databasePath, withDemoRows, today, schema);
    QFile config(configPath());
    // A failed write throws before dm is touched, so the global keeps its previous value.
    if (!config.open(QIODevice::WriteOnly))
        throw fb::Error(QStringLiteral("cannot write %1").arg(config.fileName()));
    config.write(QStringLiteral("[CONFIG]\nDATABASE=%1\nUSER_NAME=SYSDBA\n").arg(m_databasePath).toUtf8());
    config.close();
    dm = new Tdm;
    dm->setConfigPath(configPath());
    dm->start();
}

DemoDataModule::~DemoDataModule()
{
    delete dm;
    dm = nullptr;
}

void DemoDataModule::exec(const QString& sql) const
{
    execOn(paramsFor(m_databasePath), sql);
}

QVariant DemoDataModule::scalar(const QString& sql) const
{
    return scalarOn(paramsFor(m_databasePath), sql);
}

} // namespace testing_support
