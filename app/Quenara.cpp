#include "app/Startup.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbLockFolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // before the engine starts: it reads the lock folder once
    fb::useSharedLockFolder(QStringLiteral(QUENARA_LOCK_DIR));
    QApplication app(argc, argv);
    const int result = runQuenara(app);
    fb::Connection::shutdownEngine(); // the embedded engine's threads would keep the process alive
    return result;
}
