/*
 * Splits arguments into positional ones and the value of --user. Any other argument starting with
 * two dashes is rejected. A later --user replaces an earlier one, and a single-dash argument
 * counts as positional.
 */
#include "tools/CommandLine.h"

namespace dbtool {

bool parseCommandLine(QStringList args, qsizetype least, qsizetype most, CommandLine* line)
{
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--user")) {
            if (args.isEmpty())
                return false;
            line->user = args.takeFirst();
        } else if (arg.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            line->positional << arg;
        }
    }
    return line->positional.size() >= least && line->positional.size() <= most;
}

} // namespace dbtool
