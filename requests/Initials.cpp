/*
 * Reduces a name to dotted initials. The name is trimmed, put in capitals and split into words,
 * and particles and an elided "D'" are dropped. joined() then takes each remaining word's first
 * letter without its accent.
 */
#include "requests/Initials.h"

#include <QStringList>

namespace requests {

namespace {

bool isParticle(const QString& word)
{
    static const QStringList particles = {QStringLiteral("DA"),  QStringLiteral("DE"),  QStringLiteral("DO"),
                                          QStringLiteral("DAS"), QStringLiteral("DOS"), QStringLiteral("E")};
    // Words are already in capitals here, so the comparison is exact.
    return particles.contains(word);
}

// The letter without its accent, in capitals.
QChar plainCapital(QChar letter)
{
    // NFD splits 'Á' into 'A' and a combining accent; the first character is the base letter.
    const QString decomposed = QString(letter).normalized(QString::NormalizationForm_D);
    return decomposed.at(0).toUpper();
}

// "D'ÁVILA" and "D’ÁVILA" (a typographic apostrophe) are "DE ÁVILA": the name is what follows.
QString withoutElision(const QString& word)
{
    if (word.size() > 2 && word.at(0) == u'D' && (word.at(1) == u'\'' || word.at(1) == u'\u2019'))
        return word.mid(2);
    return word;
}

QChar firstLetter(const QString& word)
{
    // Non-letters before the first letter are skipped. A word with no letter gives a null QChar,
    // which joined leaves out.
    for (const QChar c : word) {
        if (c.isLetter())
            return plainCapital(c);
    }
    return {};
}

QString joined(const QStringList& words)
{
    QStringList letters;
    for (const QString& word : words) {
        const QChar letter = firstLetter(word);
        if (!letter.isNull())
            letters << QString(letter) + u'.';
    }
    return letters.join(u' ');
}

} // namespace

QString initialsOf(const QString& name)
{
    const QStringList words = name.simplified().toUpper().split(u' ', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& word : words) {
        if (!isParticle(word))
            names << withoutElision(word);
    }
    // A name of particles alone keeps them: "DA E" gives "D. E.".
    return names.isEmpty() ? joined(words) : joined(names);
}

} // namespace requests
