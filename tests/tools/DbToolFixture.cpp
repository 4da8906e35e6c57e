/*
 * Support for the database tool's tests: attach parameters for a local file as SYSDBA, single
 * statements through execOn, and runs of the tool at QN_DB_TOOL with a controlled environment.
 */
#include "tests/tools/DbToolFixture.h"

#include "tests/support/TestDatabase.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace dbtool_testing {

fb::AttachParams fileParams(const QString& path)
{
    fb::AttachParams params;
    params.database = path;
    params.userName = kSysdba;
    return params;
}

void run(const fb::AttachParams& params, const QString& sql)
{
    testing_support::execOn(params, sql);
}

QString runTool(const QStringList& arguments, const QProcessEnvironment& extra, int* exitCode)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited password variables are dropped so that only extra's reach the tool, with extra
    // overriding the rest.
    environment.remove(QStringLiteral("QUENARA_DB_PASSWORD"));
    environment.remove(QStringLiteral("QUENARA_DB_NEW_PASSWORD"));
    environment.insert(extra);
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(QN_DB_TOOL), arguments);
    tool.closeWriteChannel();
    // Five-minute limit; a timeout is a non-fatal failure.
    EXPECT_TRUE(tool.waitForFinished(300000));
    *exitCode = tool.exitCode();
    return QString::fromUtf8(tool.readAll());
}

} // namespace dbtool_testing
