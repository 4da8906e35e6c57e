#pragma once

#include <QString>

namespace dbtool {

// A database file the tool has just made (created or restored) in a folder shared by a group
// (setgid, as the package makes /var/lib/quenara): the file gets the folder's group and is
// readable and writable by that group, whoever ran the tool. Elsewhere nothing changes.
void shareWithFolderGroup(const QString& path);

} // namespace dbtool
