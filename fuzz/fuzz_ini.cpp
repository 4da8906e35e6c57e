// The INI reader on any bytes: values come back trimmed, names match in any letter case.

#include "fuzz/FuzzInput.h"
#include "platform/system/IniFile.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const sys::IniFile ini = sys::IniFile::fromBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const char* key : {"HOSTNAME", "DATABASE", "USER_NAME", "PASSWORD"}) {
        const QString name = QString::fromLatin1(key);
        const QString value = ini.readString(QStringLiteral("CONFIG"), name, QStringLiteral("?"));
        fuzz::require(value == QStringLiteral("?") || value == value.trimmed());
        fuzz::require(ini.readString(QStringLiteral("config"), name.toLower(), QStringLiteral("?")) == value);
    }
    return 0;
}
