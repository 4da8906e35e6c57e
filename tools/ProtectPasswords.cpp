/*
 * Attaches to the database and lets passwords::protectAll convert the stored passwords. It then
 * detaches and prints the counts of users newly hashed, already hashed and without a password.
 */
#include "tools/ProtectPasswords.h"

#include "data/PasswordStore.h"
#include "platform/firebird/FbConnection.h"

#include <QTextStream>

void protectPasswords(const fb::AttachParams& params, QTextStream& out)
{
    fb::Connection connection;
    connection.attach(params);
    const passwords::Protection done = passwords::protectAll(connection);
    connection.detach();
    out << "senhas protegidas: " << done.hashed << " guardada(s) agora como hash, " << done.alreadyHashed
        << " já protegida(s), " << done.withoutPassword << " usuário(s) sem senha\n"
        << "Só as cópias do programa desta versão em diante entram neste banco de dados.\n";
}
