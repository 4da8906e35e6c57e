/*
 * Builds filter texts in the language FilterExpression::parse reads, with every value written as a
 * single-quoted literal.
 */
#include "platform/dataset/FilterText.h"

#include <QStringList>

QString QuotedStr(const QString& text)
{
    QString doubled = text;
    // Example: O'Brien becomes 'O''Brien'.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString prefixSearchFilter(const QString& prefix, const QString& typed)
{
    // Prefix "escola like " with typed AB gives escola like 'AB%'.
    return prefix + QuotedStr(typed + QLatin1Char('%'));
}

QString columnsEqualFilter(const std::vector<std::pair<QString, QString>>& columnValues)
{
    QString text;
    for (const auto& [column, value] : columnValues) {
        if (text.isEmpty())
            text += column + QLatin1String(" = ");
        else
            text += QLatin1String("and ") + column + QLatin1String(" =");
        text += QuotedStr(value);
    }
    return text;
}

QString keysInFilter(const QString& column, const std::vector<int>& keys)
{
    QStringList quoted;
    quoted.reserve(static_cast<qsizetype>(keys.size()));
    for (const int key : keys)
        quoted << QuotedStr(QString::number(key));
    return column + QLatin1String(" in (") + quoted.join(QLatin1String(", ")) + QLatin1Char(')');
}
