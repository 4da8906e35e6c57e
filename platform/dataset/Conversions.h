#pragma once

#include "platform/dataset/FieldDef.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <exception>

namespace ds {

// A text that does not convert to the wanted type; the message is the one users see.
class ConversionError : public std::exception
{
public:
    explicit ConversionError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The messages of the conversion errors that more than one place raises.
QString notADate(const QString& text);     // "'%s' não é uma data válida"
QString notAnInteger(const QString& text); // "'%s' não é um número inteiro válido"

// The workstation's short date format is day/month/four-digit year.
QDate toDate(const QString& text);  // throws notADate
QTime toTime(const QString& text);  // "hh:mm" or "hh:mm:ss"; throws "'%s' não é uma hora válida"
int toInteger(const QString& text); // throws notAnInteger
// "," or "." before the decimals; infinities and NaN are refused.
double toFloat(const QString& text); // throws "'%s' não é um número válido"
// A date, optionally followed by a time.
QDateTime toDateTime(const QString& text); // throws "'%s' não é uma data e hora válida"
// A masked date or time editor left empty shows only blanks and separators.
bool isBlankDateText(const QString& text);
QString displayTextOf(const QVariant& value, FieldType type);

} // namespace ds
