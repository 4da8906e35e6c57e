#include "platform/widgets/DBEdit.h"

#include "platform/dataset/Conversions.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/FieldLink.h"
#include "platform/widgets/MaskedClicks.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTimer>

namespace dbw {

namespace {

// Takes the mouse press being delivered now, and nothing after it: it is gone as soon as the
// event loop runs again.
class PressSwallower final : public QObject
{
public:
    explicit PressSwallower(QCoreApplication* app) : QObject(app)
    {
        app->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return true;
    }
};

} // namespace

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), m_link(new FieldLink(this, {[this] { readField(); }, [this] { commitForSave(); }}))
{
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
    keepClicksOnFreePositions(this);
}

void DBEdit::setDataSource(DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    constexpr int kUnlimited = 32767; // QLineEdit's own default
    const ds::FieldDef* def = m_link->fieldDef();
    if (def)
        setEditMask(def->editMask);
    const bool text = def && def->size > 0 &&
                      (def->type == ds::FieldType::String || def->type == ds::FieldType::FixedString);
    setMaxLength(text ? def->size : kUnlimited);
    readField();
}

const QString& DBEdit::fieldName() const
{
    return m_link->fieldName();
}

void DBEdit::setCharCase(CharCase charCase)
{
    m_case = charCase;
    // A mask takes digits and literals; case forcing is for free text.
    forceCharCase(this, m_mask.isEmpty() ? charCase : CharCase::Normal);
}

void DBEdit::setEditMask(const QString& mask)
{
    m_mask = EditMask::parse(mask);
    setInputMask(m_mask.isEmpty() ? QString() : m_mask.qtInputMask());
    setCharCase(m_case);
    readField();
}

QString DBEdit::editText() const
{
    return m_mask.isEmpty() ? text() : m_mask.storedText(displayText());
}

bool DBEdit::isTemporal() const
{
    const ds::FieldDef* def = m_link->fieldDef();
    return def && (def->type == ds::FieldType::Date || def->type == ds::FieldType::Time ||
                   def->type == ds::FieldType::DateTime);
}

void DBEdit::readField()
{
    m_pending = false;
    const std::optional<ds::Field> field = m_link->field();
    const QString value = field ? field->asString() : QString();
    const QString shown = m_mask.isEmpty() ? value : m_mask.displayText(value);
    // Setting the same text repaints the box all the same: the grid's every move would repaint
    // every editor of the screen.
    if (shown != text()) {
        setText(shown);
        setCursorPosition(0);
    }
    const bool readOnly = m_link->dataSource() && !m_link->isEditing() && !m_link->autoEdit();
    if (readOnly != isReadOnly())
        setReadOnly(readOnly);
}

void DBEdit::userEdited()
{
    if (!m_link->dataSource())
        return; // a plain edit box keeps what is typed
    const bool ok = dlg::guarded(window(), [this] {
        if (!m_link->beginChange()) {
            readField(); // browsing: the row keeps its value
            return;
        }
        if (isTemporal() && !m_mask.isEmpty() && !m_mask.isBlank(displayText())) {
            // Half typed, a date is no value yet: it goes in once complete and valid, or is
            // reported when the box is left or the row saved.
            m_pending = true;
            if (m_mask.isComplete(displayText())) {
                try {
                    writeText();
                } catch (const ds::ConversionError&) {
                    // stays pending: the error box comes when the box is left
                }
            }
            return;
        }
        writeText();
    });
    if (!ok)
        readField();
}

void DBEdit::writeText()
{
    const QString stored = (m_mask.isEmpty() || !m_mask.isBlank(displayText())) ? editText() : QString();
    m_link->write([&](ds::Field& field) { field.setAsString(stored); });
    m_pending = false;
}

void DBEdit::commit()
{
    if (m_pending && m_link->isEditing())
        writeText();
}

void DBEdit::commitForSave()
{
    try {
        commit();
    } catch (const ds::ConversionError&) {
        setFocus(); // where the value is to be mended once the error box is read
        throw;
    }
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window taking the activation (the error box of a save, a menu) is no leaving of
    // the box: the check would run under the box that already tells the user.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!m_pending || !m_link->isEditing())
        return;
    if (dlg::guarded(window(), [this] { commit(); }))
        return;
    // The box has told the user; the click that took the focus away ("Gravar") would only
    // fail on the same value and show the same box again.
    if (event->reason() == Qt::MouseFocusReason)
        new PressSwallower(QCoreApplication::instance());
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

} // namespace dbw
