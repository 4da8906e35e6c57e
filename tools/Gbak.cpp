/*
 * Runs Firebird's gbak as a child process with the given arguments. The login is passed through
 * the environment rather than the command line, and the run waits with no time limit. A failed
 * start, a crash or a non-zero exit becomes an fb::Error carrying gbak's combined output, or its
 * exit code when there was no output.
 */
#include "tools/Gbak.h"

#include "platform/firebird/FbError.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace dbtool {

namespace {

QString gbakProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (found.isEmpty())
        throw fb::Error(QStringLiteral("o programa gbak do Firebird não foi encontrado; instale o pacote "
                                       "firebird3.0-utils"));
    return found;
}

} // namespace

void runGbak(const QStringList& arguments, const Login& login)
{
    QProcess gbak;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // the client library reads these when no user or password is given
    environment.insert(QStringLiteral("ISC_USER"), login.userName);
    // An empty password removes any inherited ISC_PASSWORD, so the passwordless embedded restore
    // used by verification does not pick up the caller's.
    if (login.password.isEmpty())
        environment.remove(QStringLiteral("ISC_PASSWORD"));
    else
        environment.insert(QStringLiteral("ISC_PASSWORD"), login.password);
    gbak.setProcessEnvironment(environment);
    // Standard output and standard error are merged, so an error message carries both.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(gbakProgram(), arguments);
    if (!gbak.waitForStarted())
        throw fb::Error(QStringLiteral("gbak não pôde ser iniciado: %1").arg(gbak.errorString()));
    // Closing standard input makes any read from it end at once instead of waiting.
    gbak.closeWriteChannel();
    gbak.waitForFinished(-1); // a large database takes as long as it takes
    const QString report = QString::fromLocal8Bit(gbak.readAll()).trimmed();
    if (gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0)
        throw fb::Error(report.isEmpty()
                            ? QStringLiteral("gbak terminou com erro (código %1)").arg(gbak.exitCode())
                            : report);
}

} // namespace dbtool
