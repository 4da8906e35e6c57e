#include "platform/widgets/DBMemo.h"

#include "platform/widgets/FieldLink.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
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

QString DBMemo::capitalsOf(const QString& typed) const
{
    switch (m_capitals) {
    case Capitals::AToZ:
        if (typed.size() == 1 && typed.at(0) >= u'a' && typed.at(0) <= u'z')
            return typed.toUpper();
        return typed;
    case Capitals::EveryLetter:
        return typed.toUpper();
    case Capitals::AsTyped:
        break;
    }
    return typed;
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const QString capital = capitalsOf(typed);
    if (capital == typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), capital, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&changed);
}

// Accented letters made with a dead key or an input method arrive here, not as key presses.
void DBMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_capitals != Capitals::EveryLetter || event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(capitalsOf(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (m_capitals != Capitals::EveryLetter || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(capitalsOf(source->text()));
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
