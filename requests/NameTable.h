#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

namespace requests {

// The names of one column (schools, grades or shifts), each text as stored normalised once:
// names that differ only in case or in blanks (outer or repeated) are one name. It is shown
// tidied, as the preferred source writes it when that source has it, or else as first met.
class NameTable final
{
public:
    explicit NameTable(QString empty) : m_empty(std::move(empty)) {}

    int id(const QString& raw, bool preferred = false);
    // The same for a name as stored (UTF-8): a name met before costs no conversion.
    int id(QByteArrayView utf8, bool preferred = false);
    const QString& shown(int id) const { return m_shown[static_cast<size_t>(id)]; }

private:
    QString m_empty; // what an empty name reads
    QHash<QString, int> m_idOfRaw;
    QHash<QByteArray, int> m_idOfUtf8;
    QHash<QString, int> m_idOfKey;
    std::vector<QString> m_shown;
    std::vector<bool> m_fromPreferred;
};

// What an empty school, grade or shift reads in the queue and the demand table.
QString noSchool();
QString noGrade();
QString noShift();

} // namespace requests
