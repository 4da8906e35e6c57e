#pragma once

#include <QString>

namespace fb {

// The embedded engine keeps its lock files in the folder FIREBIRD_LOCK names, by default
// /tmp/firebird, which then belongs to whoever started the engine first. An installation gives
// its users' group a folder of its own; a process of one of those users takes it, unless
// FIREBIRD_LOCK already names a folder. Root does not: the engine hands the lock files root
// makes to the firebird user, and the group could no longer open them. The engine reads the
// variable when it starts, so the choice is made before any database call.

// The folder to use: empty when the environment's choice stands (current is set), when run as
// root, or when the shared folder is missing or not writable.
QString chooseLockFolder(const QString& shared, const QString& current, bool asRoot);

// Sets FIREBIRD_LOCK to the shared folder when chooseLockFolder picks it; returns it, or empty.
QString useSharedLockFolder(const QString& shared);

} // namespace fb
