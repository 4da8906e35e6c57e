/*
 * Gives each name an id, names differing only in case or blanks sharing one. It also keeps the
 * form shown for each id, with empty names shown as the table's placeholder.
 */
#include "requests/NameTable.h"

namespace requests {

QString noSchool()
{
    return QStringLiteral("(SEM ESCOLA)");
}

QString noGrade()
{
    return QStringLiteral("(SEM SERIE)");
}

QString noShift()
{
    return QStringLiteral("(SEM TURNO)");
}

// The raw text is cached exactly as given, so a repeated spelling skips simplifying.
int NameTable::id(const QString& raw, bool preferred)
{
    int id = 0;
    const auto known = m_idOfRaw.constFind(raw);
    if (known != m_idOfRaw.constEnd()) {
        id = *known;
    } else {
        const QString tidy = raw.simplified();
        const QString key = tidy.toUpper();
        const auto same = m_idOfKey.constFind(key);
        if (same != m_idOfKey.constEnd()) {
            id = *same;
        } else {
            id = static_cast<int>(m_shown.size());
            m_idOfKey.insert(key, id);
            m_shown.push_back(tidy.isEmpty() ? m_empty : tidy);
            m_fromPreferred.push_back(preferred);
        }
        m_idOfRaw.insert(raw, id);
    }
    const auto slot = static_cast<size_t>(id);
    // The first preferred caller's spelling replaces the shown form, once. Request "escola a"
    // shows "escola a" until register " Escola  A" makes it "Escola A"; a later "ESCOLA A" changes
    // nothing.
    if (preferred && !m_fromPreferred[slot]) {
        const QString tidy = raw.simplified();
        if (!tidy.isEmpty())
            m_shown[slot] = tidy;
        m_fromPreferred[slot] = true;
    }
    return id;
}

int NameTable::id(QByteArrayView utf8, bool preferred)
{
    // a lookup key over the bytes themselves: nothing is copied unless the name is new
    const QByteArray probe = QByteArray::fromRawData(utf8.data(), utf8.size());
    // A cached id is returned only when the call is not preferred or the id's shown form already
    // came from a preferred caller. Otherwise the QString path runs, so the preferred spelling can
    // take over.
    const auto known = m_idOfUtf8.constFind(probe);
    if (known != m_idOfUtf8.constEnd() && (!preferred || m_fromPreferred[static_cast<size_t>(*known)]))
        return *known;
    const int found = id(QString::fromUtf8(utf8), preferred);
    if (known == m_idOfUtf8.constEnd())
        m_idOfUtf8.insert(utf8.toByteArray(), found);
    return found;
}

} // namespace requests
