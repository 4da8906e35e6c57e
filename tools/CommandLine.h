#pragma once

#include <QString>
#include <QStringList>

namespace dbtool {

// A command's arguments: the positional ones, and "--user NAME" (SYSDBA when absent).
struct CommandLine
{
    QStringList positional;
    QString user = QStringLiteral("SYSDBA");
};

// False when an option is unknown or lacks its value, or the count of positional arguments is
// outside [least, most].
bool parseCommandLine(QStringList args, qsizetype least, qsizetype most, CommandLine* line);

} // namespace dbtool
