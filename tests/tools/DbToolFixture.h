#pragma once

#include "platform/firebird/FbConnection.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace dbtool_testing {

inline const QString kSysdba = QStringLiteral("SYSDBA");

fb::AttachParams fileParams(const QString& path);

// A statement run and committed on a connection of its own.
void run(const fb::AttachParams& params, const QString& sql);

// quenara-db with the arguments and extra environment (QUENARA_DB_PASSWORD and the like);
// its standard input is empty. Returns what it wrote, both streams.
QString runTool(const QStringList& arguments, const QProcessEnvironment& extra, int* exitCode);

} // namespace dbtool_testing
