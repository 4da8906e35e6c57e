#pragma once

#include "platform/dataset/ApplyResult.h"
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/PendingChanges.h"
#include "platform/dataset/ViewKeeper.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace ds {

class ClientDataSet;
class Provider;
class RowKeeper;

enum class DataSetState { Inactive, Browse, Insert, Edit };

// A handle on one field of a dataset's current row.
class Field final
{
public:
    Field(ClientDataSet* dataSet, int index) : m_dataSet(dataSet), m_index(index) {}

    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    int index() const { return m_index; }

    QVariant value() const;
    void setValue(const QVariant& value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    QString asString() const;              // null reads as ""
    void setAsString(const QString& text); // dates "dd/mm/yyyy", "" sets null
    int asInteger() const;
    void setAsInteger(int value) { setValue(value); }
    QDate asDate() const { return value().toDate(); }
    void setAsDate(const QDate& date) { setValue(date.isValid() ? QVariant(date) : QVariant()); }
    QString displayText() const; // dates dd/MM/yyyy, times hh:mm

private:
    ClientDataSet* m_dataSet;
    int m_index;
};

// The in-memory dataset that every screen works on: all rows of its provider's SELECT, a
// filter and a sort order over them, one current row, and the changes not yet applied.
class ClientDataSet final : public QObject
{
    Q_OBJECT

public:
    explicit ClientDataSet(QObject* parent = nullptr);
    ~ClientDataSet() override;

    void setProvider(Provider* provider)
    {
        dropHeldRows();
        m_provider = provider;
    }
    Provider* provider() const { return m_provider; }

    // Declared fields; without them the fields come from the SELECT when opened.
    void setFieldDefs(std::vector<FieldDef> fields);
    const std::vector<FieldDef>& fieldDefs() const { return m_fields; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    int fieldIndex(const QString& name) const; // -1 when absent
    Field fieldByName(const QString& name);    // throws "Field 'X' not found"
    std::optional<Field> findField(const QString& name);
    Field field(int index) { return Field(this, index); }

    // Opening and closing
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    void refresh(); // refused while changes are pending
    // With a keeper (not owned), a close keeps the rows read while none is pending, and an
    // opening or a refresh brings them up to date through it instead of reading every row.
    void setRowKeeper(RowKeeper* keeper);
    // Every row read again, whatever the keeper.
    void openWholly();
    void refreshWholly();
    // Reads again only the rows whose integer key field holds one of keys (rows changed,
    // inserted or deleted since they were read) and puts them in place; the rows in view, in the
    // order of the index, and the current row come out as refresh() would leave them. Refused
    // as refresh() is. Rows that tie on every index field keep their place, new ones after.
    void refreshKeys(const QString& keyField, const std::vector<qint64>& keys);
    // The same with the rows of keys already read (fetchByKeys), in the order of the fields.
    void mergeRows(const QString& keyField, const std::vector<qint64>& keys, const ColumnStore& rows);
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Insert || m_state == DataSetState::Edit; }

    // Parameters of the provider's SQL
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);

    // Filtering and order
    void setFilter(const QString& text); // throws DataError for a text it cannot read
    // The filter set and filtering on, leaving the view and the current row as turning
    // filtering off, setting the filter and turning it on again would, without the detour: a
    // search box's keystroke that narrows the rows in view only takes rows out of it.
    void filterBy(const QString& text);
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_view.filtered(); }
    void setFilterCaseInsensitive(bool on);
    bool filterCaseInsensitive() const { return m_view.caseInsensitive(); }
    void setIndexFieldNames(const QString& names); // ";"-separated, ascending
    const QString& indexFieldNames() const { return m_indexFieldNames; }

    // Master/detail: only rows whose detail fields equal the master's current values show.
    void setMasterSource(ClientDataSet* master, const QStringList& masterFields,
                         const QStringList& detailFields);

    // Cursor over the visible rows
    int recordCount() const;
    int recNo() const { return m_pos; } // 0-based position among visible rows, -1 if none
    bool isEmpty() const { return recordCount() == 0; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int position);
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive, bool partialKey);

    // Editing
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    int changeCount() const { return m_changes.pendingCount(); }
    // Writes every pending change in one transaction; on a refusal nothing is written and
    // every change stays pending. A text longer than its field's size is refused before
    // anything is sent, naming the field and its size.
    ApplyResult applyUpdates();
    void cancelUpdates();

    // The save, delete and cancel of a record-editing screen.
    // saveRecord posts the row being inserted or edited and applies it at once. When the
    // database refuses, the row is open again as it was typed (back in view if the filter hid
    // it) and stays pending, so a second save tries again.
    ApplyResult saveRecord();
    // Deletes the current row and applies it at once. When the database refuses, the delete
    // is undone and the rows are read again, so the list shows what is stored; when the server
    // was not heard from, the rows stay as they were read.
    ApplyResult deleteRecordAndApply();
    // Drops the row being inserted or edited; a change the database refused is dropped with it
    // and the rows are read again, so the list shows what is stored. When that reload fails
    // (the server out of reach) the row is dropped all the same, the dataset is in browse with
    // the rows as they were read, and the failure is thrown.
    void cancelRecord();

    // Maintained aggregates "sum(field)" over the visible rows; null with no row in view.
    void addAggregate(const QString& name, const QString& expression);
    QVariant aggregateValue(const QString& name) const;

    // Reading any visible row without moving the cursor (grids, reports).
    QVariant value(int row, int field) const;
    QString displayText(int row, int field) const;
    // The UTF-8 of a text field's value in a visible row, read where it is kept, without a
    // copy: for loops over many rows. Null for a null value. The row being inserted or edited
    // gives its typed text, valid until the next call for the same field; any other view, until
    // rows change.
    QByteArrayView textBytes(int row, int field) const;
    // The rows in view in the order they are kept, for scans whose result does not depend on
    // the order: reading them so walks memory forward instead of jumping as a sort order does.
    std::vector<int> rowsInStoreOrder() const;

signals:
    void stateChanged();
    void currentChanged();        // the cursor moved to another row
    void fieldChanged(int field); // a value of the current row changed
    void dataReset();             // rows opened, closed, filtered or sorted anew
    // Before a dataReset, when the change was rows leaving the view: each run of them, from
    // the last, about to leave (its places in the view as it stands) and gone.
    void rowsAboutToLeaveView(int first, int last);
    void rowsLeftView(int first, int last);
    void rowUpdated(int row); // a visible row's values changed

private:
    friend class Field;
    QVariant fieldValue(int field) const;
    void setFieldValue(int field, const QVariant& value);
    QVariant slotValue(int slot, int field) const { return m_store.value(slot, field); }
    void loadRows(ColumnStore store);
    void restorePosition(int keepSlot);
    void takeOutOfView(std::optional<ViewKeeper::Narrowed> narrowed);
    void setPosition(int position);
    int currentSlot() const;
    void requireBrowse() const;
    void requireActive() const;
    bool cellChanges(int slot, int field) const;
    void storeBuffer(int slot);
    void onMasterMoved();
    void reopenRecord(int slot);
    int refreshableKey(const QString& keyField);
    void putInPlace(int keyField, const std::vector<qint64>& keys, const ColumnStore& fetched);
    // Closed, with the rows held: back in view as they were read, not yet brought up to date.
    bool resumeHeldRows();
    void dropHeldRows();
    void releaseRows();

    Provider* m_provider = nullptr;
    RowKeeper* m_keeper = nullptr;
    bool m_holdsRows = false; // closed with the rows still in the store
    std::vector<FieldDef> m_fields;
    // Slot i is row i of the column store, which keeps its current values; the pending changes
    // keep what became of each slot, the view keeper the slots in view.
    ColumnStore m_store;
    PendingChanges m_changes{m_store};
    ViewKeeper m_view{m_store, m_changes};
    std::vector<QVariant> m_buffer;                // current row while inserting or editing
    mutable std::vector<QByteArray> m_bufferTexts; // what textBytes gives for the row being edited, by field
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    DataSetState m_state = DataSetState::Inactive;

    QString m_filterText;
    QString m_indexFieldNames;

    QPointer<ClientDataSet> m_master;
    std::vector<int> m_masterFields;

    struct Aggregate
    {
        QString name;
        QString field; // resolved when read: declared fields may only be known once open
    };
    std::vector<Aggregate> m_aggregates;
};

} // namespace ds
