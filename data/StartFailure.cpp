/*
 * Builds the text shown when the start cannot attach to the database. It first checks the config
 * file, then reads the attach target: a colon means a server, otherwise a local file opened by the
 * embedded engine. Each case tries its own diagnosis from filesystem checks and the gds codes
 * carried by fb::Error; codes that fit either case are tried only when no earlier diagnosis was
 * found. Parts are joined with \r, two for a blank line, and the database's own message always
 * ends the text.
 */
#include "data/StartFailure.h"

#include "platform/firebird/FbError.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// gdscodes from the Firebird error table
constexpr long kBadDbFormat = 335544323L;
constexpr long kIoError = 335544344L;
constexpr long kNoPrivilege = 335544352L;
constexpr long kSysRequest = 335544373L; // "operating system directive ... failed"
constexpr long kWrongOds = 335544379L;
constexpr long kLogin = 335544472L;
constexpr long kRelationUnknown = 335544580L;
constexpr long kNetworkError = 335544721L;
constexpr long kLockDirAccess = 335544992L;
constexpr long kAlreadyOpened = 335545107L;

// %1 is filled with the user name, at both places.
const QString kGroupFix = QStringLiteral(
    "Peça ao suporte para incluir o usuário %1 no grupo quenara (adduser %1 quenara); a inclusão "
    "vale a partir da próxima entrada na sessão.");

QString userName()
{
    // Looks up the effective user; with no passwd entry the numeric id is shown instead.
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(geteuid());
}

bool readableAndWritable(const QString& path)
{
    // Asks the kernel whether both reading and writing are allowed; any other answer, a missing
    // path included, counts as no.
    return access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
}

struct Diagnosis
{
    QString problem;
    QString fix;
};

bool failedWith(const std::exception& error, long code)
{
    // Only fb::Error carries gds codes; any other exception never matches.
    const auto* fbError = dynamic_cast<const fb::Error*>(&error);
    return fbError && fbError->hasCode(code);
}

// A database the embedded engine opens in this process.
Diagnosis diagnoseLocalFile(const QString& path, const std::exception& error)
{
    const QString user = userName();
    const QString lockFolder = embeddedLockFolder();
    // The lock folder is blamed only when the error points at it and the folder exists without
    // read and write access; otherwise the file checks below go on.
    if (failedWith(error, kSysRequest) || failedWith(error, kLockDirAccess)) {
        const QFileInfo lock(lockFolder);
        if (lock.exists() && !readableAndWritable(lockFolder))
            return {QStringLiteral("O usuário %1 não pode gravar na pasta de travas do Firebird, %2.")
                        .arg(user, lockFolder),
                    kGroupFix.arg(user)};
    }
    const QFileInfo file(path);
    if (!file.exists()) {
        // A missing or unseen folder gets its own message before the missing-file one.
        if (!file.dir().exists())
            return {QStringLiteral("A pasta do banco, %1, não existe ou o usuário %2 não a enxerga.")
                        .arg(file.absolutePath(), user),
                    QStringLiteral("Confira o caminho em DATABASE no config.ini.")};
        return {QStringLiteral("O arquivo do banco não existe."),
                QStringLiteral("Confira o caminho em DATABASE no config.ini. Um banco novo se cria com "
                               "quenara-db create %1")
                    .arg(path)};
    }
    // Permissions are checked before the error codes, so a file the user cannot open gets the
    // group fix even when the engine reported something else.
    if (!readableAndWritable(path))
        return {
            QStringLiteral("O usuário %1 não tem permissão de ler e gravar o arquivo do banco.").arg(user),
            kGroupFix.arg(user) +
                QStringLiteral(" O arquivo deve ser do grupo quenara, com leitura e gravação para o grupo "
                               "(chgrp quenara %1; chmod g+rw %1).")
                    .arg(path)};
    if (failedWith(error, kAlreadyOpened))
        return {QStringLiteral("O banco já está aberto por outro programa neste computador: o Firebird "
                               "embutido abre um arquivo em um só programa por vez."),
                QStringLiteral("Feche o outro programa (outra cópia do Quenara ou o quenara-db). Para várias "
                               "estações ao mesmo tempo, use um servidor Firebird.")};
    if (failedWith(error, kBadDbFormat) || failedWith(error, kWrongOds))
        return {QStringLiteral("O arquivo não é um banco Firebird que esta versão abra."),
                QStringLiteral("Confira o caminho em DATABASE no config.ini.")};
    // An empty diagnosis tells the caller to try the shared codes and then its generic fix.
    return {};
}

Diagnosis diagnoseServer(const QString& server, const fb::AttachParams& params, const std::exception& error)
{
    // Only these three codes are told apart for a server; the file is not checked from here, since
    // its path is on the server.
    if (failedWith(error, kNetworkError))
        return {QStringLiteral("O servidor %1 não respondeu.").arg(server),
                QStringLiteral(
                    "Confira o nome do servidor (HOSTNAME, ou o início de DATABASE) no config.ini, se o "
                    "servidor está ligado e se o Firebird dele aceita conexões da rede "
                    "(RemoteBindAddress em /etc/firebird/3.0/firebird.conf, porta 3050).")};
    if (failedWith(error, kLogin))
        return {QStringLiteral("O servidor recusou o usuário %1 ou a senha.").arg(params.userName),
                QStringLiteral("Confira USER_NAME e PASSWORD no config.ini.")};
    if (failedWith(error, kIoError))
        return {QStringLiteral("O servidor não encontrou ou não conseguiu abrir o arquivo do banco."),
                QStringLiteral("Confira o caminho em DATABASE: é o caminho no servidor (por exemplo "
                               "/var/lib/firebird/3.0/data/banco.fdb), e o arquivo deve ser do usuário "
                               "firebird.")};
    return {};
}

} // namespace

QString embeddedLockFolder()
{
    const QString chosen = qEnvironmentVariable("FIREBIRD_LOCK");
    // Unset and empty are treated alike, both giving the default folder.
    return chosen.isEmpty() ? QStringLiteral("/tmp/firebird") : chosen;
}

QString startFailureMessage(const QString& configPath, const fb::AttachParams& params,
                            const std::exception& error)
{
    const QString target = fb::attachString(params);
    // Any colon marks a server target; for example srv:/data/b.fdb is read as server srv and path
    // /data/b.fdb.
    const bool onServer = target.contains(QLatin1Char(':'));
    QString where;
    Diagnosis diagnosis;
    const QFileInfo config(configPath);
    // A missing or unreadable config.ini is diagnosed alone; the target is not examined then.
    if (!config.exists()) {
        where = QStringLiteral("Configuração: %1 (não existe)").arg(configPath);
        diagnosis = {QStringLiteral("O arquivo config.ini não existe ao lado do programa."),
                     QStringLiteral("Crie-o a partir de config.ini.exemplo, na mesma pasta, e informe nele o "
                                    "banco de dados (DATABASE).")};
    } else if (!config.isReadable()) {
        where = QStringLiteral("Configuração: %1 (sem permissão de leitura)").arg(configPath);
        diagnosis = {QStringLiteral("O usuário %1 não pode ler o config.ini.").arg(userName()),
                     kGroupFix.arg(userName())};
    } else {
        // A symbolic link shows both the path given and the file it resolves to.
        const QString shown = config.isSymLink()
                                  ? QStringLiteral("%1 (%2)").arg(configPath, config.canonicalFilePath())
                                  : configPath;
        where = QStringLiteral("Configuração lida: %1\r").arg(shown);
        if (target.isEmpty()) {
            where += QStringLiteral("Banco de dados: não informado");
            diagnosis = {QStringLiteral("A chave DATABASE do config.ini está vazia ou ausente."),
                         QStringLiteral("Informe em DATABASE o caminho do banco (por exemplo "
                                        "/var/lib/quenara/banco.fdb) ou, para um servidor, "
                                        "servidor:/caminho/banco.fdb.")};
        } else if (onServer) {
            const QString server = target.section(QLatin1Char(':'), 0, 0);
            where += QStringLiteral("Banco de dados: %1, no servidor %2")
                         .arg(target.section(QLatin1Char(':'), 1), server);
            diagnosis = diagnoseServer(server, params, error);
        } else {
            where += QStringLiteral("Banco de dados: %1, neste computador (Firebird embutido)").arg(target);
            diagnosis = diagnoseLocalFile(target, error);
        }
        // These two codes fit local and server databases alike, so they are tried only when the
        // specific diagnosis found nothing.
        if (diagnosis.problem.isEmpty() && failedWith(error, kRelationUnknown))
            diagnosis = {
                QStringLiteral("O banco não tem as tabelas do programa."),
                QStringLiteral("Confira se DATABASE aponta para o banco certo. Um banco novo se cria "
                               "com quenara-db create.")};
        if (diagnosis.problem.isEmpty() && failedWith(error, kNoPrivilege))
            diagnosis = {
                QStringLiteral("O usuário %1 do banco não tem permissão nas tabelas.").arg(params.userName),
                QStringLiteral("O suporte dá as permissões com: quenara-db create-user %1 %2")
                    .arg(target, params.userName)};
    }
    // With no problem found, only the generic fix is printed and the problem line is left out.
    if (diagnosis.problem.isEmpty())
        diagnosis.fix = QStringLiteral("Confira as chaves do config.ini e a mensagem do banco abaixo.");

    const auto* fbError = dynamic_cast<const fb::Error*>(&error);
    // fb::Error gives its own message; any other exception its what() text.
    const QString databaseText = fbError ? fbError->message() : QString::fromUtf8(error.what());
    QString text =
        QStringLiteral("Não foi possível abrir o banco de dados.\r\r") + where + QStringLiteral("\r\r");
    if (!diagnosis.problem.isEmpty())
        text += diagnosis.problem + QLatin1Char('\r');
    text += diagnosis.fix + QStringLiteral("\r\rMensagem do banco: ") + databaseText;
    return text;
}
