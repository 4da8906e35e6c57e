#pragma once

#include "platform/firebird/FbConnection.h"

#include <QString>

#include <exception>

// What the start says when the database cannot be opened: the config.ini it read, the file or
// server it could not open, what went wrong as far as this workstation can tell, how to fix
// it, and the database's own text. params are the ones the last attach was tried with.
QString startFailureMessage(const QString& configPath, const fb::AttachParams& params,
                            const std::exception& error);

// The embedded engine's lock folder as the engine will take it: FIREBIRD_LOCK, or its default.
QString embeddedLockFolder();
