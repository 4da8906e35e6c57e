#include "platform/widgets/DBComboBox.h"

#include "platform/widgets/FieldLink.h"

#include <QLineEdit>
#include <QPalette>

namespace dbw {

DBComboBox::DBComboBox(QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this, {[this] { readField(); }, {}}))
{
    setEditable(false);
    setMaxVisibleItems(20);
    // The unlisted value is shown as the placeholder: in the colour of any other value.
    QPalette shown = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        shown.setColor(group, QPalette::PlaceholderText, shown.color(group, QPalette::Text));
    setPalette(shown);
    connect(this, &QComboBox::activated, this,
            [this](int index) { store(index >= 0 ? itemText(index) : QString()); });
}

void DBComboBox::setDataSource(DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    limitTyping();
}

void DBComboBox::limitTyping()
{
    const ds::FieldDef* def = m_link->fieldDef();
    if (lineEdit() && def && def->size > 0 &&
        (def->type == ds::FieldType::String || def->type == ds::FieldType::FixedString))
        lineEdit()->setMaxLength(def->size);
}

void DBComboBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    readField();
}

void DBComboBox::setAllowTyping(bool on)
{
    setEditable(on);
    if (on) {
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::store);
        limitTyping();
    }
    readField();
}

void DBComboBox::readField()
{
    const std::optional<ds::Field> field = m_link->field();
    const QString value = field ? field->asString() : QString();
    const QSignalBlocker blocker(this);
    const int index = findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored value that is none of the items (an item since taken off the list, a text
    // written by an older copy) shows as it is, and stays stored until another is picked.
    // The placeholder goes first: emptying it while nothing is selected selects the first item.
    m_unlisted = index < 0 ? value : QString();
    setPlaceholderText(m_unlisted);
    setCurrentIndex(index);
    if (isEditable())
        setEditText(value);
}

QString DBComboBox::fieldText() const
{
    return currentIndex() < 0 && !isEditable() ? m_unlisted : currentText();
}

void DBComboBox::store(const QString& text)
{
    m_link->store(window(), text);
}

} // namespace dbw
