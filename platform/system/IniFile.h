#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace sys {

// A read-only INI file: "[section]" headers and "key=value" lines; section and key names
// match without regard to case, values are trimmed of surrounding blanks only. A missing
// file reads as empty.
class IniFile final
{
public:
    explicit IniFile(const QString& path);
    // The file's contents read the same way.
    static IniFile fromBytes(const QByteArray& bytes);
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;

private:
    IniFile() = default;
    void read(const QByteArray& bytes);

    struct Entry
    {
        QString section;
        QString key;
        QString value;
    };
    std::vector<Entry> m_entries;
};

} // namespace sys
