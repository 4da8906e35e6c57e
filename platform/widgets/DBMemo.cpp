/*
 * Edits one field's text in a plain-text editor: each change goes to the row through
 * FieldLink::store, and the link calls readField to reload. Typed keys, composed input and pasted
 * or dropped text all go through capitalsOf and fitting, so the capitals setting and the field's
 * size limit apply to every way in. m_reading keeps the editor's own setPlainText from being
 * stored back as a user change.
 */
#include "platform/widgets/DBMemo.h"

#include "platform/widgets/FieldLink.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>

#include <algorithm>

namespace dbw {

// No commit callback: every change is written at once, so nothing is left pending.
DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), m_link(new FieldLink(this, {[this] { readField(); }, {}}))
{
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userChanged);
}

void DBMemo::setDataSource(DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    const ds::FieldDef* def = m_link->fieldDef();
    const bool text = def && (def->type == ds::FieldType::String || def->type == ds::FieldType::FixedString);
    // Only String and FixedString fields get a limit; a memo field or no field gives 0, no limit.
    m_maxLength = text ? def->size : 0;
}

QString DBMemo::fitting(const QString& inserted) const
{
    if (m_maxLength <= 0)
        return inserted;
    const QTextCursor cursor = textCursor();
    // Example: limit 10, 8 characters with 3 selected: kept is 5 and room is 5, so pasting
    // "abcdefg" inserts "abcde".
    const qsizetype kept = toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart());
    const qsizetype room = std::max<qsizetype>(0, m_maxLength - kept);
    if (inserted.size() <= room)
        return inserted;
    QString fit = inserted.left(room);
    // A cut between the two halves of a surrogate pair would leave a lone high surrogate.
    if (!fit.isEmpty() && fit.back().isHighSurrogate())
        fit.chop(1); // half a character is none
    return fit;
}

QString DBMemo::capitalsOf(const QString& typed) const
{
    switch (m_capitals) {
    case Capitals::AToZ:
        // Only a single typed character from a to z is raised; accented letters and longer texts
        // pass as they are.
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
    // Non-printing text such as a backspace is no insertion, so deleting still works in a full
    // field.
    const bool inserts = !typed.isEmpty() && typed.at(0).isPrint();
    if (inserts && fitting(typed).size() < typed.size()) {
        event->accept(); // the field is full
        return;
    }
    // Enter adds a line break, which takes one character of room; it is refused when none is left.
    if (m_maxLength > 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        fitting(QStringLiteral("\n")).isEmpty()) {
        event->accept();
        return;
    }
    const QString capital = capitalsOf(typed);
    if (capital == typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Same key, modifiers and repeat, only the text replaced by its capitals.
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), capital, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&changed);
}

// Accented letters made with a dead key or an input method arrive here, not as key presses.
void DBMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    const QString fit = fitting(capitalsOf(committed));
    if (committed.isEmpty() || (fit == committed && m_capitals != Capitals::EveryLetter)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    // The replacement range is kept, so the commit still replaces what the input method meant.
    changed.setCommitString(fit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Text is inserted as plain text, raised and cut to fit; data without text goes to the default
    // handling.
    insertPlainText(fitting(capitalsOf(source->text())));
}

void DBMemo::readField()
{
    const std::optional<ds::Field> field = m_link->field();
    const QString value = field ? field->asString() : QString();
    // Set on every read, since the link also reads on state changes: writable only while editing
    // or when auto-edit may start.
    setReadOnly(!m_link->isEditing() && !m_link->autoEdit());
    // Equal text skips setPlainText, which would reset the cursor and the undo history.
    if (value == toPlainText())
        return;
    // setPlainText emits textChanged at once; the flag makes userChanged ignore it.
    const QScopedValueRollback<bool> reading(m_reading, true);
    setPlainText(value);
}

void DBMemo::userChanged()
{
    if (m_reading)
        return;
    // store writes the text, or puts the field's value back while browsing or when the field
    // refuses it.
    m_link->store(window(), toPlainText());
}

} // namespace dbw
