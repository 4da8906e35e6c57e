/*
 * Ties one editor to one named field of a DataSource's dataset. bind connects the dataset's row,
 * reset, state and field-change signals to read, which calls the editor's read callback unless
 * m_writing is raised by the link's own writes. beginChange decides whether a user change may go
 * in, starting edit through auto-edit; write and store put the value through ds::Field. attach and
 * detach register the link with its source.
 */
#include "platform/widgets/FieldLink.h"

#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DataSource.h"

#include <QScopedValueRollback>

namespace dbw {

FieldLink::FieldLink(QObject* owner, Callbacks callbacks) : QObject(owner), m_callbacks(std::move(callbacks))
{
}

FieldLink::~FieldLink()
{
    if (m_source)
        m_source->detach(this);
}

void FieldLink::bind(DataSource* source, const QString& fieldName)
{
    // Rebinding first drops the old dataset's connections and source registration, so the editor
    // never reads for two datasets.
    for (auto& c : m_connections)
        disconnect(c);
    if (m_source)
        m_source->detach(this);
    m_source = source;
    m_fieldName = fieldName;
    if (source) {
        source->attach(this);
        ds::ClientDataSet* cds = source->dataSet();
        m_connections[0] = connect(cds, &ds::ClientDataSet::currentChanged, this, &FieldLink::read);
        m_connections[1] = connect(cds, &ds::ClientDataSet::dataReset, this, &FieldLink::read);
        m_connections[2] = connect(cds, &ds::ClientDataSet::stateChanged, this, &FieldLink::read);
        // Only changes to this link's field reach the editor; the index is looked up by name at
        // each signal.
        m_connections[3] = connect(cds, &ds::ClientDataSet::fieldChanged, this, [this](int index) {
            ds::ClientDataSet* cds = dataSet();
            if (cds && index == cds->fieldIndex(m_fieldName))
                read();
        });
    }
    // The editor shows the new field at once, or an empty value with no source.
    read();
}

ds::ClientDataSet* FieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

std::optional<ds::Field> FieldLink::field() const
{
    ds::ClientDataSet* cds = dataSet();
    if (!cds || !cds->isActive())
        return std::nullopt;
    return cds->findField(m_fieldName);
}

const ds::FieldDef* FieldLink::fieldDef() const
{
    ds::ClientDataSet* cds = dataSet();
    const int index = cds ? cds->fieldIndex(m_fieldName) : -1;
    // An unknown name or no dataset gives -1 and so a null pointer.
    return index < 0 ? nullptr : &cds->fieldDefs()[static_cast<size_t>(index)];
}

bool FieldLink::isEditing() const
{
    ds::ClientDataSet* cds = dataSet();
    return cds && cds->isEditing();
}

bool FieldLink::autoEdit() const
{
    return m_source && m_source->autoEdit();
}

bool FieldLink::beginChange()
{
    if (isEditing())
        return true;
    ds::ClientDataSet* cds = dataSet();
    // Without auto-edit and an open dataset the change is refused.
    if (!autoEdit() || !cds || !cds->isActive())
        return false;
    // edit() changes the dataset's state, and stateChanged would re-read the editor in the middle
    // of the user's change. isEditing is returned because edit may leave the state as it was.
    const QScopedValueRollback<bool> writing(m_writing, true);
    m_source->edit();
    return isEditing();
}

void FieldLink::write(const std::function<void(ds::Field&)>& writer)
{
    std::optional<ds::Field> f = field();
    if (!f)
        return;
    // The write's own fieldChanged would echo back into the editor; the flag stops it.
    const QScopedValueRollback<bool> writing(m_writing, true);
    writer(*f);
}

void FieldLink::store(QWidget* window, const QString& text)
{
    const bool ok = dlg::guarded(window, [&] {
        if (!beginChange()) {
            read();
            return;
        }
        write([&](ds::Field& field) { field.setAsString(text); });
    });
    // guarded gives false when the write threw, that is, when the field refused the text.
    if (!ok)
        read();
}

void FieldLink::read()
{
    if (!m_writing && m_callbacks.read)
        m_callbacks.read();
}

void FieldLink::commit()
{
    // The editor's commit may throw, and the exception passes on to the caller; a link with no
    // commit callback does nothing.
    if (m_callbacks.commit)
        m_callbacks.commit();
}

} // namespace dbw
