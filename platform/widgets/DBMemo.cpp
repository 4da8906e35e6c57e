#include "platform/widgets/DBMemo.h"

#include "platform/widgets/FieldLink.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace dbw {

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), m_link(new FieldLink(this, {[this] { readField(); }, {}}))
{
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userChanged);
}

void DBMemo::setDataSource(DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!m_typedCapitals || typed.size() != 1 || typed.at(0) < u'a' || typed.at(0) > u'z') {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent capital(event->type(), event->key(), event->modifiers(), typed.toUpper(), event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&capital);
}

void DBMemo::readField()
{
    const std::optional<ds::Field> field = m_link->field();
    const QString value = field ? field->asString() : QString();
    setReadOnly(!m_link->isEditing() && !m_link->autoEdit());
    if (value == toPlainText())
        return;
    const QScopedValueRollback<bool> reading(m_reading, true);
    setPlainText(value);
}

void DBMemo::userChanged()
{
    if (m_reading)
        return;
    m_link->store(window(), toPlainText());
}

} // namespace dbw
