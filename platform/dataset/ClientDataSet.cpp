/*
 * An in-memory dataset cursor. Rows live in a ColumnStore; m_view orders, filters and links them
 * to a master's current row; and m_changes tracks posted, inserted and deleted rows until
 * applyUpdates sends them through the provider. Field is a small handle that reads and writes
 * through its dataset. Edits work on a buffer of QVariants, copied from the current slot by edit
 * or blanked by insert; post checks the buffer and writes back only the changed cells. With a
 * RowKeeper, close may keep the loaded rows so that open resumes them instead of fetching again,
 * and signals tell attached views what changed.
 */
#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/Conversions.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/RowKeeper.h"
#include "platform/dataset/SqlQuery.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace ds {

// ---- Field -------------------------------------------------------------------------------

const FieldDef& Field::def() const
{
    return m_dataSet->m_fields[static_cast<size_t>(m_index)];
}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(m_index);
}

void Field::setValue(const QVariant& value)
{
    m_dataSet->setFieldValue(m_index, value);
}

// Null gives an empty string. Dates and times go through displayText, so they read as they are
// shown.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (def().type) {
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return displayText();
    default:
        return v.toString();
    }
}

// Blank input stores null: empty for texts, whitespace only for numbers, and isBlankDateText for
// dates and times. Otherwise the conversion may throw, and then the value is left unchanged.
void Field::setAsString(const QString& text)
{
    switch (def().type) {
    case FieldType::Date:
        setValue(isBlankDateText(text) ? QVariant() : QVariant(toDate(text)));
        break;
    case FieldType::Time:
        setValue(isBlankDateText(text) ? QVariant() : QVariant(toTime(text)));
        break;
    case FieldType::Integer:
        setValue(text.trimmed().isEmpty() ? QVariant() : QVariant(toInteger(text)));
        break;
    case FieldType::Float:
        setValue(text.trimmed().isEmpty() ? QVariant() : QVariant(toFloat(text)));
        break;
    default:
        setValue(text.isEmpty() ? QVariant() : QVariant(text));
        break;
    }
}

// Null reads as 0. Integer and Float fields convert through QVariant; any other type is parsed
// from its text and may throw.
int Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (def().type == FieldType::Integer || def().type == FieldType::Float)
        return v.toInt();
    return toInteger(v.toString());
}

QString Field::displayText() const
{
    return displayTextOf(value(), def().type);
}

// ---- ClientDataSet -------------------------------------------------------------------------

ClientDataSet::ClientDataSet(QObject* parent) : QObject(parent) {}

ClientDataSet::~ClientDataSet() = default;

// Only a closed dataset takes new definitions. Held rows are dropped because their columns follow
// the old definitions.
void ClientDataSet::setFieldDefs(std::vector<FieldDef> fields)
{
    if (isActive())
        throw DataError(QStringLiteral("Cannot perform this operation on an open dataset"));
    dropHeldRows();
    m_fields = std::move(fields);
}

// A linear search that ignores letter case and returns -1 when the name is absent.
int ClientDataSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Field ClientDataSet::fieldByName(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DataError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, index);
}

std::optional<Field> ClientDataSet::findField(const QString& name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        return std::nullopt;
    return Field(this, index);
}

void ClientDataSet::requireActive() const
{
    if (!isActive())
        throw DataError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void ClientDataSet::requireBrowse() const
{
    requireActive();
    if (isEditing())
        throw DataError(QStringLiteral("Dataset not in browse mode"));
}

// Without a RowKeeper, every row is fetched. With one, rows held since close are resumed and then
// brought up to date; if nothing was held, bringUpToDate is left to load the rows. If updating
// resumed rows fails, they are closed and dropped, so the next open starts afresh.
void ClientDataSet::open()
{
    if (isActive())
        return;
    if (!m_keeper) {
        openWholly();
        return;
    }
    if (!resumeHeldRows()) {
        m_keeper->bringUpToDate(*this);
        return;
    }
    try {
        m_keeper->bringUpToDate(*this);
    } catch (...) {
        close();
        dropHeldRows();
        throw;
    }
    // Positions the cursor and signals again after bringUpToDate, which works on this same
    // dataset.
    setPosition(m_view.empty() ? -1 : 0);
    emit dataReset();
    emit currentChanged();
}

// Returns false when nothing is held. The filter is parsed first, so a bad filter text throws
// before any state changes.
bool ClientDataSet::resumeHeldRows()
{
    if (isActive() || !m_holdsRows)
        return false;
    // The filter and the index may have been set while closed.
    m_view.setFilter(FilterExpression::parse(m_filterText, m_fields));
    m_holdsRows = false;
    m_state = DataSetState::Browse;
    m_view.rebuild();
    setPosition(m_view.empty() ? -1 : 0);
    emit dataReset();
    emit stateChanged();
    emit currentChanged();
    return true;
}

void ClientDataSet::setRowKeeper(RowKeeper* keeper)
{
    dropHeldRows();
    m_keeper = keeper;
}

// Fetches into copies, so a failed fetch or an unknown filter or index name leaves the dataset
// closed with its old definitions. When no fields were defined beforehand, the provider's fields
// are adopted.
void ClientDataSet::openWholly()
{
    if (isActive())
        return;
    dropHeldRows();
    if (!m_provider)
        throw DataError(QStringLiteral("Missing data provider or data packet"));
    std::vector<FieldDef> fields = m_fields;
    ColumnStore store;
    m_provider->fetch(fields, store);
    const bool derived = m_fields.empty();
    // Resolve what depends on field names before anything is kept, so a failure leaves it closed.
    FilterExpression expression = FilterExpression::parse(m_filterText, fields);
    std::vector<int> index;
    // Names are split on ';', empty pieces are skipped and each name is trimmed. For example,
    // "NOME; DATA" orders by NOME, then by DATA.
    for (const QString& name : m_indexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) {
            return f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (it == fields.end())
            throw DataError(QStringLiteral("Field '%1' not found").arg(name.trimmed()));
        index.push_back(static_cast<int>(it - fields.begin()));
    }
    if (derived)
        m_fields = std::move(fields);
    m_view.setFilter(std::move(expression));
    m_view.setIndexFields(std::move(index));
    m_state = DataSetState::Browse;
    loadRows(std::move(store));
    setPosition(m_view.empty() ? -1 : 0);
    emit dataReset();
    emit stateChanged();
    emit currentChanged();
}

// Replacing the store resets the change log, and reorder rebuilds the view over the new rows.
void ClientDataSet::loadRows(ColumnStore store)
{
    m_store = std::move(store);
    m_changes.reset();
    m_view.reorder();
}

// Rows are kept for a later open only when there is a keeper, no change is pending and the keeper
// agrees; otherwise they are released. An edit still in the buffer is discarded, not posted.
void ClientDataSet::close()
{
    if (!isActive())
        return;
    m_buffer.clear();
    if (m_keeper && m_changes.pendingCount() == 0 && m_keeper->canKeepRows())
        m_holdsRows = true;
    else
        releaseRows();
    m_pos = -1;
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    emit dataReset();
    emit stateChanged();
    emit currentChanged();
}

void ClientDataSet::releaseRows()
{
    m_view.release();
    m_changes.release();
    m_store.reset(m_fields);
}

void ClientDataSet::dropHeldRows()
{
    if (!m_holdsRows)
        return;
    m_holdsRows = false;
    releaseRows();
}

void ClientDataSet::refresh()
{
    requireActive();
    if (m_keeper) {
        m_keeper->bringUpToDate(*this);
        return;
    }
    refreshWholly();
}

// Posts any edit, refuses while changes are pending, then refetches every row. The cursor returns
// to the first row whose key fields equal the old current row's. Failing that, it takes the old
// position clamped to the new size: position 7 among 5 rows becomes 4.
void ClientDataSet::refreshWholly()
{
    requireActive();
    if (isEditing())
        post();
    if (m_changes.pendingCount() > 0)
        throw DataError(QStringLiteral("Must apply updates before refreshing data"));
    // Come back to the same row by its key when it is still there.
    std::vector<QVariant> key;
    std::vector<int> keyFields;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_fields[static_cast<size_t>(i)].key) {
            keyFields.push_back(i);
            key.push_back(fieldValue(i));
        }
    }
    const int oldPos = m_pos;
    std::vector<FieldDef> fields = m_fields;
    ColumnStore store;
    m_provider->fetch(fields, store);
    loadRows(std::move(store));
    int target = m_view.empty() ? -1 : std::clamp(oldPos, 0, m_view.size() - 1);
    if (!keyFields.empty() && !m_view.empty()) {
        for (int v = 0; v < m_view.size(); ++v) {
            bool same = true;
            for (size_t k = 0; k < keyFields.size() && same; ++k)
                same = slotValue(m_view.rowAt(v), keyFields[k]) == key[k];
            if (same) {
                target = v;
                break;
            }
        }
    }
    setPosition(target);
    emit dataReset();
    emit currentChanged();
}

QStringList ClientDataSet::paramNames() const
{
    // With no provider there are no parameters.
    return m_provider ? m_provider->query()->parameterNames() : QStringList();
}

void ClientDataSet::setParam(const QString& name, const QVariant& value)
{
    if (!m_provider)
        throw DataError(QStringLiteral("Missing data provider or data packet"));
    if (!paramNames().contains(name, Qt::CaseInsensitive))
        throw DataError(QStringLiteral("Parameter '%1' not found").arg(name));
    dropHeldRows(); // other rows are selected
    m_provider->query()->setParam(name, value);
}

// Closed, the text is only checked against the known fields and then stored, to be parsed again on
// open. Open, a parse failure throws before anything changes. With filtering off, the filter is
// only stored in the view. With filtering on, the view narrows, departing rows are announced, and
// the cursor stays on its row if that row is still shown.
void ClientDataSet::setFilter(const QString& text)
{
    if (!isActive()) {
        if (!m_fields.empty())
            FilterExpression::parse(text, m_fields);
        m_filterText = text;
        return;
    }
    if (isEditing())
        post();
    FilterExpression expression = FilterExpression::parse(text, m_fields); // throws, leaving the old filter
    m_filterText = text;
    if (!m_view.filtered()) {
        m_view.setFilter(std::move(expression)); // nothing in view changes until filtering is on
        return;
    }
    const int keep = currentSlot();
    std::optional<ViewKeeper::Narrowed> narrowed = m_view.refilter(std::move(expression));
    const bool sameRows = narrowed && narrowed->left.empty();
    takeOutOfView(std::move(narrowed));
    const int oldPos = m_pos;
    restorePosition(keep);
    if (sameRows && m_pos == oldPos)
        return; // the filter let every row in view stay
    emit dataReset();
    emit currentChanged();
}

// Works like setFilter but also turns filtering on. When the current row leaves the view, the
// cursor goes where it stood among all rows, clamped: unfiltered position 10 in a 4-row result
// becomes 3.
void ClientDataSet::filterBy(const QString& text)
{
    if (!isActive() || !m_view.filtered()) {
        setFilter(text);
        setFiltered(true);
        return;
    }
    if (isEditing())
        post();
    FilterExpression expression = FilterExpression::parse(text, m_fields); // throws, leaving the old filter
    m_filterText = text;
    const int keep = currentSlot();
    // Turned off, the cursor would have stood on the same row among all of them.
    const int unfiltered = keep >= 0 ? std::max(m_view.unfilteredPosition(keep), 0) : 0;
    std::optional<ViewKeeper::Narrowed> narrowed = m_view.refilter(std::move(expression));
    const bool sameRows = narrowed && narrowed->left.empty();
    takeOutOfView(std::move(narrowed));
    const int oldPos = m_pos;
    int position = keep >= 0 ? m_view.positionOf(keep) : -1;
    if (position < 0 && !m_view.empty())
        position = std::clamp(unfiltered, 0, m_view.size() - 1);
    setPosition(m_view.empty() ? -1 : position);
    if (sameRows && m_pos == oldPos)
        return; // the filter let every row in view stay
    emit dataReset();
    emit currentChanged();
}

// The view narrowed: shown again as it was, then its rows that left taken out run by run, so
// that a grid takes each run out as it goes.
void ClientDataSet::takeOutOfView(std::optional<ViewKeeper::Narrowed> narrowed)
{
    if (!narrowed || narrowed->left.empty())
        return;
    m_view.showBefore(std::move(narrowed->before));
    // Each run is announced before and after it leaves, so a grid can remove exactly those rows.
    // Runs are walked from the back.
    for (auto run = narrowed->left.rbegin(); run != narrowed->left.rend(); ++run) {
        emit rowsAboutToLeaveView(run->first, run->second);
        m_view.takeOut(run->first, run->second);
        emit rowsLeftView(run->first, run->second);
    }
}

// Closed, only the view's flag changes. Open, any edit is posted first, the view switches, and the
// cursor stays on its row if it is still shown.
void ClientDataSet::setFiltered(bool on)
{
    if (m_view.filtered() == on)
        return;
    if (isActive() && isEditing())
        post();
    if (!isActive()) {
        m_view.setFiltered(on);
        return;
    }
    const int keep = currentSlot();
    m_view.switchFiltering(on);
    restorePosition(keep);
    emit dataReset();
    emit currentChanged();
}

// The option is always stored, but the view is rebuilt only when the dataset is open and filtering
// is on.
void ClientDataSet::setFilterCaseInsensitive(bool on)
{
    if (m_view.caseInsensitive() == on)
        return;
    m_view.setCaseInsensitive(on);
    if (isActive() && m_view.filtered()) {
        if (isEditing())
            post(); // placed under the new option, as the rows will be
        const int keep = currentSlot();
        m_view.rebuild();
        restorePosition(keep);
        emit dataReset();
        emit currentChanged();
    }
}

// Names are resolved only once fields are known; until then the text is kept, and openWholly
// resolves it. An unknown name throws before the stored names change.
void ClientDataSet::setIndexFieldNames(const QString& names)
{
    std::vector<int> index;
    if (isActive() || !m_fields.empty()) {
        for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int i = fieldIndex(name.trimmed());
            if (i < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(name.trimmed()));
            index.push_back(i);
        }
    }
    if (isActive() && isEditing())
        post();
    m_indexFieldNames = names;
    m_view.setIndexFields(std::move(index));
    if (isActive()) {
        const int keep = currentSlot();
        m_view.rebuild();
        restorePosition(keep);
        emit dataReset();
        emit currentChanged();
    }
}

// Links this dataset to a master's current row by pairing each detail field with a master field of
// the same position in the lists. Any earlier master is disconnected first, and a null master
// unlinks. Master fields are looked up in the master and detail fields in this dataset, and either
// lookup throws on an unknown name.
void ClientDataSet::setMasterSource(ClientDataSet* master, const QStringList& masterFields,
                                    const QStringList& detailFields)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields.clear();
    m_view.setLink(master != nullptr, {});
    if (!master)
        return;
    if (masterFields.size() != detailFields.size())
        throw DataError(QStringLiteral("Master and detail fields do not pair up"));
    for (const QString& name : masterFields)
        m_masterFields.push_back(master->fieldByName(name).index());
    std::vector<int> detail;
    for (const QString& name : detailFields)
        detail.push_back(fieldByName(name).index());
    m_view.setLink(true, std::move(detail));
    // a master that goes away leaves every row in view, from the next rebuild on
    connect(master, &QObject::destroyed, this, [this] { m_view.setLink(false, m_view.detailFields()); });
    connect(master, &ClientDataSet::currentChanged, this, &ClientDataSet::onMasterMoved);
    connect(master, &ClientDataSet::dataReset, this, &ClientDataSet::onMasterMoved);
    connect(master, &ClientDataSet::rowUpdated, this, &ClientDataSet::onMasterMoved);
    // Applies the master's current row at once.
    onMasterMoved();
}

// Collects the master's values for the linked fields, or none when the master is closed, has no
// current row or is gone. Unchanged, non-empty values skip the rebuild, but an empty list always
// rebuilds. An edit in progress is cancelled, and the cursor goes to the first row.
void ClientDataSet::onMasterMoved()
{
    std::vector<QVariant> values;
    if (m_master && m_master->isActive() && m_master->recNo() >= 0) {
        for (int f : m_masterFields)
            values.push_back(m_master->fieldValue(f));
    }
    if (values == m_view.linkValues() && !values.empty())
        return;
    m_view.setLinkValues(std::move(values));
    if (!isActive())
        return;
    if (isEditing())
        cancel(); // the row being edited belongs to the master row left behind
    m_view.rebuild();
    setPosition(m_view.empty() ? -1 : 0);
    emit dataReset();
    emit currentChanged();
}

// Keeps the cursor on keepSlot if that slot is still in view; otherwise the old position is
// clamped to the view's size.
void ClientDataSet::restorePosition(int keepSlot)
{
    int position = keepSlot >= 0 ? m_view.positionOf(keepSlot) : -1;
    if (position < 0 && !m_view.empty())
        position = std::clamp(m_pos, 0, m_view.size() - 1);
    setPosition(m_view.empty() ? -1 : position);
}

// Bof and eof are both set only when the view is empty.
void ClientDataSet::setPosition(int position)
{
    m_pos = position;
    m_bof = m_eof = m_view.empty();
}

// Maps the cursor's view position to a store slot, giving -1 when the cursor is off the view.
int ClientDataSet::currentSlot() const
{
    return m_pos >= 0 && m_pos < m_view.size() ? m_view.rowAt(m_pos) : -1;
}

// An inserted row not yet posted sits in the view but is not counted.
int ClientDataSet::recordCount() const
{
    if (!isActive())
        return 0;
    const int unposted = m_state == DataSetState::Insert ? 1 : 0;
    return m_view.size() - unposted;
}

// Posts any edit first. The target is clamped, but bof and eof follow the requested position, so
// moveTo(-3) sets bof and moveTo(size + 5) sets eof. currentChanged fires only when the cursor
// actually moves.
void ClientDataSet::moveTo(int position)
{
    requireActive();
    if (isEditing())
        post();
    if (m_view.empty())
        return;
    const int target = std::clamp(position, 0, m_view.size() - 1);
    const bool moved = target != m_pos;
    m_pos = target;
    m_bof = position <= 0;
    m_eof = position >= m_view.size() - 1;
    if (moved)
        emit currentChanged();
}

void ClientDataSet::first()
{
    moveTo(0);
    m_bof = true;
}

void ClientDataSet::last()
{
    moveTo(m_view.size() - 1);
    m_eof = true;
}

void ClientDataSet::next()
{
    // At the last row, or in an empty view where the position is -1, only eof is set and the
    // cursor does not move.
    if (m_pos >= m_view.size() - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_pos + 1);
    m_eof = false;
    m_bof = false;
}

void ClientDataSet::prior()
{
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_pos - 1);
    m_bof = false;
    m_eof = false;
}

// Scans the view in order, skips nulls, and moves to the first hit. Text fields compare as text.
// With partialKey, any field compares by prefix of its text, so "Ana" finds "Anabela". Otherwise
// non-text fields compare by value or by display text.
bool ClientDataSet::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive,
                           bool partialKey)
{
    requireActive();
    if (isEditing())
        post();
    const int f = fieldByName(fieldName).index();
    const FieldDef& def = m_fields[static_cast<size_t>(f)];
    const bool text =
        def.type == FieldType::String || def.type == FieldType::FixedString || def.type == FieldType::Memo;
    const QString wanted = value.toString();
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int v = 0; v < m_view.size(); ++v) {
        const QVariant cell = slotValue(m_view.rowAt(v), f);
        if (cell.isNull())
            continue;
        bool hit = false;
        if (text || partialKey) {
            const QString s = text ? cell.toString() : displayTextOf(cell, def.type);
            hit = partialKey ? s.startsWith(wanted, cs) : s.compare(wanted, cs) == 0;
        } else {
            hit = cell == value || displayTextOf(cell, def.type) == wanted;
        }
        if (hit) {
            moveTo(v);
            return true;
        }
    }
    return false;
}

void ClientDataSet::insert()
{
    requireActive();
    if (isEditing())
        post();
    // The new row gets a slot from the change log and sits unposted at the cursor, or at 0 when
    // there is no cursor. Link fields are filled with the master's values.
    const int slot = m_changes.addRow();
    const int position = m_pos < 0 ? 0 : m_pos;
    m_view.addUnposted(position, slot);
    m_pos = position;
    m_bof = m_eof = false;
    m_buffer.assign(m_fields.size(), QVariant());
    const std::vector<int>& detailFields = m_view.detailFields();
    const std::vector<QVariant>& masterValues = m_view.linkValues();
    for (size_t k = 0; k < detailFields.size() && k < masterValues.size(); ++k)
        m_buffer[static_cast<size_t>(detailFields[k])] = masterValues[k];
    m_state = DataSetState::Insert;
    emit dataReset();
    emit stateChanged();
    emit currentChanged();
}

void ClientDataSet::append()
{
    requireActive();
    if (isEditing())
        post();
    // A cursor just past the last row makes insert add the row at the end.
    m_pos = m_view.size();
    insert();
}

// An empty view turns edit into insert. Otherwise the buffer copies the current row, and only
// stateChanged fires.
void ClientDataSet::edit()
{
    requireActive();
    if (isEditing())
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    const int slot = currentSlot();
    m_buffer.resize(m_fields.size());
    for (int f = 0; f < fieldCount(); ++f)
        m_buffer[static_cast<size_t>(f)] = slotValue(slot, f);
    m_state = DataSetState::Edit;
    emit stateChanged();
}

// Whether posting the buffer would change the stored cell.
bool ClientDataSet::cellChanges(int slot, int field) const
{
    // Packs the buffered value the way the store would pack it, so the bytes compared share one
    // encoding. Null against non-null counts as a change.
    RowBuilder builder;
    builder.begin(1);
    addCell(builder, m_buffer[static_cast<size_t>(field)], m_fields[static_cast<size_t>(field)].type);
    const PackedRow cell = builder.finish();
    if (cell.isNull(0) != m_store.isNull(slot, field))
        return true;
    return !cell.isNull(0) && cell.bytes(0) != m_store.bytes(slot, field);
}

// Writes only the cells that change.
void ClientDataSet::storeBuffer(int slot)
{
    for (int f = 0; f < fieldCount(); ++f) {
        if (cellChanges(slot, f))
            m_store.setValue(slot, f, m_buffer[static_cast<size_t>(f)]);
    }
}

// A required field must be non-null and, for a string, non-empty; otherwise post throws with the
// buffer still open. Change flags are worked out before storing, because cellChanges compares
// against the stored cells. A change outside the order, filter and link fields keeps the row in
// place and only signals rowUpdated. Any other change lets the view place the row again, and the
// cursor follows it or, if the row left the view, keeps its clamped position.
void ClientDataSet::post()
{
    if (!isEditing())
        return;
    for (int f = 0; f < fieldCount(); ++f) {
        const FieldDef& def = m_fields[static_cast<size_t>(f)];
        const QVariant& v = m_buffer[static_cast<size_t>(f)];
        if (def.required && (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())))
            throw DataError(QStringLiteral("Field '%1' must have a value").arg(def.name));
    }
    const int slot = currentSlot();
    const bool inserting = m_state == DataSetState::Insert;
    // Only a change of an index, filter or link field can move the row or take it out of view.
    auto anyChanges = [&](auto&& isField) {
        for (int f = 0; f < fieldCount(); ++f) {
            if (isField(f) && cellChanges(slot, f))
                return true;
        }
        return false;
    };
    const bool reordered = inserting || anyChanges([this](int f) { return m_view.ordersBy(f); });
    const bool recheck = reordered || anyChanges([this](int f) { return m_view.showsBy(f); });
    // The change log is told about the slot before storeBuffer overwrites its cells.
    m_changes.posting(slot, inserting);
    storeBuffer(slot);
    m_buffer.clear();
    m_state = DataSetState::Browse;
    if (!recheck) {
        m_view.rowChangedInPlace();
        emit stateChanged();
        emit rowUpdated(m_pos);
        return;
    }
    const int oldPos = m_pos;
    const int position = m_view.rowChanged(m_pos, inserting, reordered);
    setPosition(position >= 0 || m_view.empty() ? position : std::clamp(m_pos, 0, m_view.size() - 1));
    emit stateChanged();
    emit dataReset();
    if (m_pos != oldPos || currentSlot() != slot)
        emit currentChanged();
    else
        emit rowUpdated(m_pos);
}

// An inserted row is dropped from the log and the view, and the cursor steps back if it was past
// the end. An edit just drops its buffer, and every field is signalled so that editors show the
// stored values again.
void ClientDataSet::cancel()
{
    if (!isEditing())
        return;
    if (m_state == DataSetState::Insert) {
        m_changes.discard(currentSlot());
        m_view.dropUnposted(m_pos);
        if (m_pos >= m_view.size())
            m_pos = m_view.size() - 1;
        setPosition(m_pos);
    }
    m_buffer.clear();
    const bool wasInsert = m_state == DataSetState::Insert;
    m_state = DataSetState::Browse;
    emit stateChanged();
    if (wasInsert) {
        emit dataReset();
        emit currentChanged();
    } else {
        for (int f = 0; f < fieldCount(); ++f)
            emit fieldChanged(f);
        emit rowUpdated(m_pos);
    }
}

// Deleting an unposted insert only cancels it. An edit is cancelled before the current row is
// marked deleted. The cursor keeps its position, or goes to the new last row.
void ClientDataSet::deleteRecord()
{
    requireActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    if (m_view.empty())
        throw DataError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_changes.deleted(currentSlot());
    m_view.rowDeleted(m_pos);
    setPosition(m_view.empty() ? -1 : std::min(m_pos, m_view.size() - 1));
    emit dataReset();
    emit currentChanged();
}

ApplyResult ClientDataSet::applyUpdates()
{
    requireActive();
    if (isEditing())
        post();
    if (!m_provider)
        throw DataError(QStringLiteral("Missing data provider or data packet"));
    // Any edit was posted above, so it is among the changes applied.
    return m_changes.apply(*m_provider, m_fields);
}

// Reverts every pending change, then reorders the view because reverted values may sort
// differently. The cursor keeps its slot when it can.
void ClientDataSet::cancelUpdates()
{
    requireActive();
    if (isEditing())
        cancel();
    m_changes.revert();
    const int keep = currentSlot();
    m_view.reorder();
    restorePosition(keep);
    emit dataReset();
    emit currentChanged();
}

// Only sum(FIELD) is understood, in any letter case and spacing: " SUM( VALOR ) " captures VALOR.
// The field is resolved when the aggregate is read.
void ClientDataSet::addAggregate(const QString& name, const QString& expression)
{
    static const QRegularExpression sum(QStringLiteral("^\\s*sum\\s*\\(\\s*(\\w+)\\s*\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sum.match(expression);
    if (!m.hasMatch())
        throw DataError(QStringLiteral("Aggregate expression not supported: %1").arg(expression));
    m_aggregates.push_back({name, m.captured(1)});
}

// Sums the field over rows in view from the store, skipping unposted rows and nulls. A Float sum
// is returned as a double. Any other field is summed through int32 and returned as qint64, so 2
// and 3 give 5. A closed or empty dataset gives null.
QVariant ClientDataSet::aggregateValue(const QString& name) const
{
    for (const Aggregate& aggregate : m_aggregates) {
        if (aggregate.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const int f = fieldIndex(aggregate.field);
        if (f < 0)
            throw DataError(QStringLiteral("Field '%1' not found").arg(aggregate.field));
        if (!isActive() || recordCount() == 0)
            return {};
        const FieldDef& def = m_fields[static_cast<size_t>(f)];
        double total = 0;
        for (const int slot : m_view.rows()) {
            if (m_changes.status(slot) == RowStatus::Unposted || m_store.isNull(slot, f))
                continue;
            total += def.type == FieldType::Float ? m_store.real(slot, f) : m_store.int32(slot, f);
        }
        if (def.type == FieldType::Float)
            return total;
        return static_cast<qint64>(total);
    }
    throw DataError(QStringLiteral("Aggregate '%1' not found").arg(name));
}

// While editing, the buffer answers. Otherwise the current slot's stored value is returned, or
// null when the cursor is off the view.
QVariant ClientDataSet::fieldValue(int field) const
{
    if (field < 0 || field >= fieldCount())
        throw DataError(QStringLiteral("Field index out of range"));
    if (isEditing())
        return m_buffer[static_cast<size_t>(field)];
    const int slot = currentSlot();
    return slot < 0 ? QVariant() : slotValue(slot, field);
}

// Equal values that differ in nullness still count as a change. Only a real change is signalled.
void ClientDataSet::setFieldValue(int field, const QVariant& value)
{
    if (!isEditing())
        throw DataError(QStringLiteral("Dataset not in edit or insert mode"));
    QVariant& cell = m_buffer[static_cast<size_t>(field)];
    if (cell == value && cell.isNull() == value.isNull())
        return;
    cell = value;
    emit fieldChanged(field);
    emit rowUpdated(m_pos);
}

// The row is a view position. The row being edited reads from the buffer, so a grid shows typing
// at once.
QVariant ClientDataSet::value(int row, int field) const
{
    if (row < 0 || row >= m_view.size())
        return {};
    if (row == m_pos && isEditing())
        return m_buffer[static_cast<size_t>(field)];
    return slotValue(m_view.rowAt(row), field);
}

// Returns view positions ordered by store slot. For example, view slots [5, 2, 9] give positions
// [1, 0, 2].
std::vector<int> ClientDataSet::rowsInStoreOrder() const
{
    std::vector<int> rowOfSlot(static_cast<size_t>(m_store.rowCount()), -1);
    for (int row = 0; row < m_view.size(); ++row)
        rowOfSlot[static_cast<size_t>(m_view.rowAt(row))] = row;
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(m_view.size()));
    for (const int row : rowOfSlot) {
        if (row >= 0)
            rows.push_back(row);
    }
    return rows;
}

// Accepts text fields only. A stored row gives a view into the store's bytes. The edited row gives
// a view into a per-field UTF-8 copy held by the dataset, which is rewritten the next time that
// field's text is read this way.
QByteArrayView ClientDataSet::textBytes(int row, int field) const
{
    if (field < 0 || field >= fieldCount())
        throw DataError(QStringLiteral("Field index out of range"));
    const FieldType type = m_fields[static_cast<size_t>(field)].type;
    if (type != FieldType::String && type != FieldType::FixedString && type != FieldType::Memo)
        throw DataError(
            QStringLiteral("Field '%1' is not text").arg(m_fields[static_cast<size_t>(field)].name));
    if (row < 0 || row >= m_view.size())
        return {};
    if (row == m_pos && isEditing()) {
        const QVariant& typed = m_buffer[static_cast<size_t>(field)];
        if (typed.isNull())
            return {};
        // one text per field, so that the views of several fields of the row stand side by side
        m_bufferTexts.resize(m_fields.size());
        QByteArray& text = m_bufferTexts[static_cast<size_t>(field)];
        text = typed.toString().toUtf8();
        // An empty, non-null text returns a non-null empty view, so callers can tell it apart from
        // null.
        return text.isEmpty() ? QByteArrayView("", 0) : QByteArrayView(text);
    }
    return m_store.bytes(m_view.rowAt(row), field);
}

QString ClientDataSet::displayText(int row, int field) const
{
    return displayTextOf(value(row, field), m_fields[static_cast<size_t>(field)].type);
}

} // namespace ds
