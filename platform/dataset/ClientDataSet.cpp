#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/Conversions.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SortOrder.h"
#include "platform/dataset/SqlQuery.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <numeric>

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

void ClientDataSet::setFieldDefs(std::vector<FieldDef> fields)
{
    if (isActive())
        throw DataError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_fields = std::move(fields);
}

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

namespace {

template <typename T> void releaseMemory(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

} // namespace

void ClientDataSet::open()
{
    if (isActive())
        return;
    if (!m_provider)
        throw DataError(QStringLiteral("Missing data provider or data packet"));
    std::vector<FieldDef> fields = m_fields;
    ColumnStore store;
    m_provider->fetch(fields, store);
    const bool derived = m_fields.empty();
    // Resolve what depends on field names before anything is kept, so a failure leaves it closed.
    FilterExpression expression = FilterExpression::parse(m_filterText, fields);
    std::vector<int> index;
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
    m_filterExpr = std::move(expression);
    m_indexFields = std::move(index);
    m_changeLog.clear();
    m_state = DataSetState::Browse;
    loadRows(std::move(store));
    setPosition(m_view.empty() ? -1 : 0);
    emit dataReset();
    emit stateChanged();
    emit currentChanged();
}

void ClientDataSet::loadRows(ColumnStore store)
{
    m_store = std::move(store);
    m_status.assign(static_cast<size_t>(m_store.rowCount()), static_cast<unsigned char>(Status::Unchanged));
    m_originals.clear();
    m_orderValid = false;
    m_rankValid = false;
    rebuildView(-1);
}

void ClientDataSet::close()
{
    if (!isActive())
        return;
    forgetNarrowing();
    releaseMemory(m_status);
    m_originals.clear();
    m_store.reset(m_fields);
    releaseMemory(m_order);
    releaseMemory(m_rank);
    m_orderValid = false;
    m_rankValid = false;
    releaseMemory(m_view);
    m_changeLog.clear();
    m_buffer.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    emit dataReset();
    emit stateChanged();
    emit currentChanged();
}

void ClientDataSet::refresh()
{
    requireActive();
    if (isEditing())
        post();
    if (!m_changeLog.empty())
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
    int target = m_view.empty() ? -1 : std::clamp(oldPos, 0, static_cast<int>(m_view.size()) - 1);
    if (!keyFields.empty() && !m_view.empty()) {
        for (size_t v = 0; v < m_view.size(); ++v) {
            bool same = true;
            for (size_t k = 0; k < keyFields.size() && same; ++k)
                same = slotValue(m_view[v], keyFields[k]) == key[k];
            if (same) {
                target = static_cast<int>(v);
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
    return m_provider ? m_provider->query()->parameterNames() : QStringList();
}

void ClientDataSet::setParam(const QString& name, const QVariant& value)
{
    if (!m_provider)
        throw DataError(QStringLiteral("Missing data provider or data packet"));
    if (!paramNames().contains(name, Qt::CaseInsensitive))
        throw DataError(QStringLiteral("Parameter '%1' not found").arg(name));
    m_provider->query()->setParam(name, value);
}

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
    if (!m_filtered) {
        m_filterExpr = std::move(expression); // nothing in view changes until filtering is on
        return;
    }
    const int keep = currentSlot();
    if (expression.narrows(m_filterExpr) && worthNarrowing(m_view)) {
        // Typing on in a search box: the rows in view are the only ones that can still match.
        m_filterExpr = std::move(expression);
        forgetNarrowing();
        m_filterExpr.select(m_store, m_view, m_caseInsensitive);
        restorePosition(keep);
    } else {
        m_filterExpr = std::move(expression);
        rebuildView(keep);
    }
    emit dataReset();
    emit currentChanged();
}

void ClientDataSet::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    if (isActive() && isEditing())
        post();
    m_filtered = on;
    if (!isActive())
        return;
    const int keep = currentSlot();
    if (!on) {
        std::vector<int> filteredView = std::move(m_view);
        rebuildView(keep);
        if (!m_filterExpr.isEmpty())
            m_narrowing = Narrowing{std::move(filteredView), m_filterExpr, m_caseInsensitive};
    } else if (std::optional<Narrowing> from = std::exchange(m_narrowing, std::nullopt);
               from && from->caseInsensitive == m_caseInsensitive && m_filterExpr.narrows(from->expression) &&
               worthNarrowing(from->view)) {
        // Off, a new filter, on again (a search box's keystroke): start from the rows of before.
        m_view = std::move(from->view);
        m_filterExpr.select(m_store, m_view, m_caseInsensitive);
        restorePosition(keep);
    } else {
        rebuildView(keep);
    }
    emit dataReset();
    emit currentChanged();
}

void ClientDataSet::setFilterCaseInsensitive(bool on)
{
    if (m_caseInsensitive == on)
        return;
    m_caseInsensitive = on;
    if (isActive() && m_filtered) {
        if (isEditing())
            post();
        rebuildView(currentSlot());
        emit dataReset();
        emit currentChanged();
    }
}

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
    m_indexFields = std::move(index);
    m_orderValid = false;
    if (isActive()) {
        rebuildView(currentSlot());
        emit dataReset();
        emit currentChanged();
    }
}

void ClientDataSet::setMasterSource(ClientDataSet* master, const QStringList& masterFields,
                                    const QStringList& detailFields)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields.clear();
    m_detailFields.clear();
    if (!master)
        return;
    if (masterFields.size() != detailFields.size())
        throw DataError(QStringLiteral("Master and detail fields do not pair up"));
    for (const QString& name : masterFields)
        m_masterFields.push_back(master->fieldByName(name).index());
    for (const QString& name : detailFields)
        m_detailFields.push_back(fieldByName(name).index());
    connect(master, &ClientDataSet::currentChanged, this, &ClientDataSet::onMasterMoved);
    connect(master, &ClientDataSet::dataReset, this, &ClientDataSet::onMasterMoved);
    connect(master, &ClientDataSet::rowUpdated, this, &ClientDataSet::onMasterMoved);
    onMasterMoved();
}

void ClientDataSet::onMasterMoved()
{
    std::vector<QVariant> values;
    if (m_master && m_master->isActive() && m_master->recNo() >= 0) {
        for (int f : m_masterFields)
            values.push_back(m_master->fieldValue(f));
    }
    if (values == m_masterValues && !values.empty())
        return;
    m_masterValues = std::move(values);
    if (!isActive())
        return;
    if (isEditing())
        cancel(); // the row being edited belongs to the master row left behind
    rebuildView(-1);
    setPosition(m_view.empty() ? -1 : 0);
    emit dataReset();
    emit currentChanged();
}

void ClientDataSet::setStatus(int slot, Status status)
{
    unsigned char& s = m_status[static_cast<size_t>(slot)];
    s = static_cast<unsigned char>((s & kLogged) | static_cast<unsigned char>(status));
}

bool ClientDataSet::matchesMaster(int slot) const
{
    if (!m_master)
        return true;
    if (m_masterValues.empty())
        return false;
    for (size_t k = 0; k < m_detailFields.size(); ++k) {
        const QVariant v = slotValue(slot, m_detailFields[k]);
        if (v.isNull() || v != m_masterValues[k])
            return false;
    }
    return true;
}

bool ClientDataSet::visible(int slot) const
{
    if (!isKept(slot))
        return status(slot) == Status::Unposted;
    if (!matchesMaster(slot))
        return false;
    if (m_filtered && !m_filterExpr.isEmpty())
        return m_filterExpr.matches(rowOf(slot), m_caseInsensitive);
    return true;
}

bool ClientDataSet::sortsBefore(int a, int b) const
{
    return rowSortsBefore(m_store, m_indexFields, a, b);
}

void ClientDataSet::ensureOrder()
{
    if (m_orderValid)
        return;
    std::vector<int> kept;
    kept.reserve(m_status.size());
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (isKept(slot))
            kept.push_back(slot);
    }
    m_order = sortRows(m_store, m_indexFields, std::move(kept));
    m_orderValid = true;
    m_rankValid = false;
}

void ClientDataSet::ensureRank()
{
    if (m_rankValid)
        return;
    m_rank.assign(m_status.size(), -1);
    for (size_t i = 0; i < m_order.size(); ++i)
        m_rank[static_cast<size_t>(m_order[i])] = static_cast<int>(i);
    m_rankValid = true;
}

void ClientDataSet::dropFromOrder(int slot)
{
    if (!m_orderValid)
        return;
    const auto at = m_rankValid ? m_order.begin() + m_rank[static_cast<size_t>(slot)]
                                : std::find(m_order.begin(), m_order.end(), slot);
    if (at != m_order.end() && *at == slot)
        m_order.erase(at);
    m_rankValid = false;
}

// A posted row takes its place in the index order after the rows that sort equal to it.
void ClientDataSet::placeInOrder(int slot)
{
    if (!m_orderValid)
        return;
    const auto at = m_indexFields.empty()
                        ? m_order.end()
                        : std::upper_bound(m_order.begin(), m_order.end(), slot,
                                           [this](int a, int b) { return sortsBefore(a, b); });
    m_order.insert(at, slot);
    m_rankValid = false;
}

// Puts the current slot, taken out of the view, back where the order wants it (reordered) or
// where it was, if it is still visible.
void ClientDataSet::placeInView(int slot, bool reordered)
{
    m_view.erase(m_view.begin() + m_pos);
    if (!visible(slot)) {
        setPosition(m_view.empty() ? -1 : std::clamp(m_pos, 0, static_cast<int>(m_view.size()) - 1));
        return;
    }
    auto at = m_view.begin() + m_pos;
    if (reordered) {
        // without an index a new row comes last, as it does in the order
        at = m_indexFields.empty() ? m_view.end()
                                   : std::upper_bound(m_view.begin(), m_view.end(), slot,
                                                      [this](int a, int b) { return sortsBefore(a, b); });
    }
    setPosition(static_cast<int>(m_view.insert(at, slot) - m_view.begin()));
}

void ClientDataSet::rebuildView(int keepSlot)
{
    forgetNarrowing();
    ensureOrder();
    const bool filtering = m_filtered && !m_filterExpr.isEmpty();
    if (!filtering && !m_master) {
        m_view = m_order;
    } else if (!filtering) {
        m_view.clear();
        for (int slot : m_order) {
            if (matchesMaster(slot))
                m_view.push_back(slot);
        }
    } else {
        // Test the rows in storage order (cheap on memory), then put those that pass in index order.
        std::vector<int> rows;
        if (!m_master && m_order.size() == m_status.size()) {
            rows.resize(m_order.size()); // every slot is kept
            std::iota(rows.begin(), rows.end(), 0);
        } else {
            rows.reserve(m_order.size());
            for (int slot = 0; slot < slotCount(); ++slot) {
                if (isKept(slot) && matchesMaster(slot))
                    rows.push_back(slot);
            }
        }
        m_filterExpr.select(m_store, rows, m_caseInsensitive);
        orderIntoView(std::move(rows));
    }
    restorePosition(keepSlot);
}

// Rows in storage order into the view in index order: sorted by rank when very few, else by
// one walk of the order, which reads memory in sequence. Without an index, storage order is
// the order.
void ClientDataSet::orderIntoView(std::vector<int> rows)
{
    if (m_indexFields.empty()) {
        m_view = std::move(rows);
    } else if (rows.size() * 64 < m_order.size()) {
        ensureRank();
        std::sort(rows.begin(), rows.end(), [this](int a, int b) {
            return m_rank[static_cast<size_t>(a)] < m_rank[static_cast<size_t>(b)];
        });
        m_view = std::move(rows);
    } else {
        std::vector<uint64_t> shown((m_status.size() + 63) / 64); // small enough to stay in cache
        for (const int slot : rows)
            shown[static_cast<size_t>(slot) >> 6] |= uint64_t{1} << (slot & 63);
        m_view.resize(rows.size() + 1); // one spare cell: every slot is written, the shown ones kept
        size_t kept = 0;
        for (const int slot : m_order) {
            m_view[kept] = slot;
            kept += (shown[static_cast<size_t>(slot) >> 6] >> (slot & 63)) & 1;
        }
        m_view.resize(kept);
    }
}

// The rows in view are in index order, so testing them reads memory here and there: worth it
// while they are a good deal fewer than all the rows, which a filter reads in sequence.
bool ClientDataSet::worthNarrowing(const std::vector<int>& view) const
{
    return view.size() * 4 <= m_order.size();
}

void ClientDataSet::restorePosition(int keepSlot)
{
    int position = -1;
    if (keepSlot >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), keepSlot);
        if (it != m_view.end())
            position = static_cast<int>(it - m_view.begin());
    }
    if (position < 0 && !m_view.empty())
        position = std::clamp(m_pos, 0, static_cast<int>(m_view.size()) - 1);
    setPosition(m_view.empty() ? -1 : position);
}

void ClientDataSet::setPosition(int position)
{
    m_pos = position;
    m_bof = m_eof = m_view.empty();
}

int ClientDataSet::currentSlot() const
{
    return m_pos >= 0 && m_pos < static_cast<int>(m_view.size()) ? m_view[static_cast<size_t>(m_pos)] : -1;
}

int ClientDataSet::recordCount() const
{
    if (!isActive())
        return 0;
    const int unposted = m_state == DataSetState::Insert ? 1 : 0;
    return static_cast<int>(m_view.size()) - unposted;
}

void ClientDataSet::moveTo(int position)
{
    requireActive();
    if (isEditing())
        post();
    if (m_view.empty())
        return;
    const int target = std::clamp(position, 0, static_cast<int>(m_view.size()) - 1);
    const bool moved = target != m_pos;
    m_pos = target;
    m_bof = position <= 0;
    m_eof = position >= static_cast<int>(m_view.size()) - 1;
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
    moveTo(static_cast<int>(m_view.size()) - 1);
    m_eof = true;
}

void ClientDataSet::next()
{
    if (m_pos >= static_cast<int>(m_view.size()) - 1) {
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
    for (size_t v = 0; v < m_view.size(); ++v) {
        const QVariant cell = slotValue(m_view[v], f);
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
            moveTo(static_cast<int>(v));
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
    forgetNarrowing();
    const int slot = m_store.appendRow();
    m_status.push_back(static_cast<unsigned char>(Status::Unposted));
    const int position = m_pos < 0 ? 0 : m_pos;
    m_view.insert(m_view.begin() + position, slot);
    m_pos = position;
    m_bof = m_eof = false;
    m_buffer.assign(m_fields.size(), QVariant());
    for (size_t k = 0; k < m_detailFields.size() && k < m_masterValues.size(); ++k)
        m_buffer[static_cast<size_t>(m_detailFields[k])] = m_masterValues[k];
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
    m_pos = static_cast<int>(m_view.size());
    insert();
}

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
    RowBuilder builder;
    builder.begin(1);
    addCell(builder, m_buffer[static_cast<size_t>(field)], m_fields[static_cast<size_t>(field)].type);
    const PackedRow cell = builder.finish();
    if (cell.isNull(0) != m_store.isNull(slot, field))
        return true;
    return !cell.isNull(0) && cell.bytes(0) != m_store.bytes(slot, field);
}

void ClientDataSet::storeBuffer(int slot)
{
    for (int f = 0; f < fieldCount(); ++f) {
        if (cellChanges(slot, f))
            m_store.setValue(slot, f, m_buffer[static_cast<size_t>(f)]);
    }
}

void ClientDataSet::logChange(int slot)
{
    unsigned char& s = m_status[static_cast<size_t>(slot)];
    if (!(s & kLogged)) {
        s |= kLogged;
        m_changeLog.push_back(slot);
    }
}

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
    const bool reordered =
        inserting || anyChanges([this](int f) {
            return std::find(m_indexFields.begin(), m_indexFields.end(), f) != m_indexFields.end();
        });
    const bool recheck =
        reordered || anyChanges([this](int f) {
            return (m_filtered && m_filterExpr.refersTo(f)) ||
                   std::find(m_detailFields.begin(), m_detailFields.end(), f) != m_detailFields.end();
        });
    if (inserting) {
        setStatus(slot, Status::Inserted);
    } else if (status(slot) == Status::Unchanged) {
        m_originals[slot] = m_store.pack(slot);
        setStatus(slot, Status::Modified);
    }
    storeBuffer(slot);
    logChange(slot);
    m_buffer.clear();
    m_state = DataSetState::Browse;
    forgetNarrowing();
    if (!recheck) {
        emit stateChanged();
        emit rowUpdated(m_pos);
        return;
    }
    if (reordered) {
        if (!inserting)
            dropFromOrder(slot);
        placeInOrder(slot);
    }
    const int oldPos = m_pos;
    placeInView(slot, reordered);
    emit stateChanged();
    emit dataReset();
    if (m_pos != oldPos || currentSlot() != slot)
        emit currentChanged();
    else
        emit rowUpdated(m_pos);
}

void ClientDataSet::cancel()
{
    if (!isEditing())
        return;
    if (m_state == DataSetState::Insert) {
        forgetNarrowing();
        setStatus(currentSlot(), Status::Discarded);
        m_view.erase(m_view.begin() + m_pos);
        if (m_pos >= static_cast<int>(m_view.size()))
            m_pos = static_cast<int>(m_view.size()) - 1;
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
    forgetNarrowing();
    const int slot = currentSlot();
    if (status(slot) == Status::Inserted) {
        m_status[static_cast<size_t>(slot)] = static_cast<unsigned char>(Status::Discarded); // not logged
        m_changeLog.erase(std::remove(m_changeLog.begin(), m_changeLog.end(), slot), m_changeLog.end());
    } else {
        if (status(slot) == Status::Unchanged)
            m_originals[slot] = m_store.pack(slot);
        setStatus(slot, Status::Deleted);
        logChange(slot);
    }
    dropFromOrder(slot);
    m_view.erase(m_view.begin() + m_pos);
    setPosition(m_view.empty() ? -1 : std::min(m_pos, static_cast<int>(m_view.size()) - 1));
    emit dataReset();
    emit currentChanged();
}

std::optional<QString> ClientDataSet::overLongText() const
{
    for (const int slot : m_changeLog) {
        if (status(slot) != Status::Inserted && status(slot) != Status::Modified)
            continue;
        for (int f = 0; f < fieldCount(); ++f) {
            const FieldDef& def = m_fields[static_cast<size_t>(f)];
            if ((def.type != FieldType::String && def.type != FieldType::FixedString) || def.size <= 0 ||
                m_store.isNull(slot, f))
                continue;
            const qsizetype length = characterCount(m_store.bytes(slot, f));
            if (length > def.size)
                return QStringLiteral("o campo %1 aceita no máximo %2 caracteres e o texto dele tem %3")
                    .arg(def.name)
                    .arg(def.size)
                    .arg(length);
        }
    }
    return std::nullopt;
}

ApplyResult ClientDataSet::applyUpdates()
{
    requireActive();
    if (isEditing())
        post();
    if (!m_provider)
        throw DataError(QStringLiteral("Missing data provider or data packet"));
    if (std::optional<QString> refusal = overLongText()) {
        ApplyResult result;
        result.errorCount = 1;
        result.failure = ApplyResult::Failure::Refused;
        result.message = *refusal;
        return result;
    }
    std::vector<RowChange> changes;
    std::vector<PackedRow> currents; // the changed rows' values, packed for the statements
    currents.reserve(m_changeLog.size());
    changes.reserve(m_changeLog.size());
    for (int slot : m_changeLog) {
        switch (status(slot)) {
        case Status::Inserted:
            currents.push_back(m_store.pack(slot));
            changes.push_back({RowChange::Kind::Insert, &currents.back(), nullptr});
            break;
        case Status::Modified:
            currents.push_back(m_store.pack(slot));
            changes.push_back({RowChange::Kind::Modify, &currents.back(), &m_originals.at(slot)});
            break;
        case Status::Deleted:
            changes.push_back({RowChange::Kind::Delete, nullptr, &m_originals.at(slot)});
            break;
        default:
            break;
        }
    }
    ApplyResult result = m_provider->apply(m_fields, changes);
    if (!result.ok())
        return result; // everything was rolled back: all changes stay pending
    for (int slot : m_changeLog) {
        m_status[static_cast<size_t>(slot)] = static_cast<unsigned char>(
            status(slot) == Status::Deleted ? Status::Discarded : Status::Unchanged); // no longer logged
        m_originals.erase(slot);
    }
    m_changeLog.clear();
    return result;
}

void ClientDataSet::cancelUpdates()
{
    requireActive();
    if (isEditing())
        cancel();
    for (int slot : m_changeLog) {
        if (status(slot) == Status::Inserted) {
            m_status[static_cast<size_t>(slot)] = static_cast<unsigned char>(Status::Discarded);
        } else {
            m_store.assign(slot, m_originals.at(slot));
            m_originals.erase(slot);
            m_status[static_cast<size_t>(slot)] = static_cast<unsigned char>(Status::Unchanged);
        }
    }
    m_changeLog.clear();
    m_orderValid = false;
    rebuildView(currentSlot());
    emit dataReset();
    emit currentChanged();
}

void ClientDataSet::addAggregate(const QString& name, const QString& expression)
{
    static const QRegularExpression sum(QStringLiteral("^\\s*sum\\s*\\(\\s*(\\w+)\\s*\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sum.match(expression);
    if (!m.hasMatch())
        throw DataError(QStringLiteral("Aggregate expression not supported: %1").arg(expression));
    m_aggregates.push_back({name, m.captured(1)});
}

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
        for (int slot : m_view) {
            if (status(slot) == Status::Unposted || m_store.isNull(slot, f))
                continue;
            total += def.type == FieldType::Float ? m_store.real(slot, f) : m_store.int32(slot, f);
        }
        if (def.type == FieldType::Float)
            return total;
        return static_cast<qint64>(total);
    }
    throw DataError(QStringLiteral("Aggregate '%1' not found").arg(name));
}

QVariant ClientDataSet::slotValue(int slot, int field) const
{
    return m_store.value(slot, field);
}

QVariant ClientDataSet::fieldValue(int field) const
{
    if (field < 0 || field >= fieldCount())
        throw DataError(QStringLiteral("Field index out of range"));
    if (isEditing())
        return m_buffer[static_cast<size_t>(field)];
    const int slot = currentSlot();
    return slot < 0 ? QVariant() : slotValue(slot, field);
}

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

QVariant ClientDataSet::value(int row, int field) const
{
    if (row < 0 || row >= static_cast<int>(m_view.size()))
        return {};
    if (row == m_pos && isEditing())
        return m_buffer[static_cast<size_t>(field)];
    return slotValue(m_view[static_cast<size_t>(row)], field);
}

std::vector<int> ClientDataSet::rowsInStoreOrder() const
{
    std::vector<int> rowOfSlot(static_cast<size_t>(m_store.rowCount()), -1);
    for (size_t row = 0; row < m_view.size(); ++row)
        rowOfSlot[static_cast<size_t>(m_view[row])] = static_cast<int>(row);
    std::vector<int> rows;
    rows.reserve(m_view.size());
    for (const int row : rowOfSlot) {
        if (row >= 0)
            rows.push_back(row);
    }
    return rows;
}

QByteArrayView ClientDataSet::textBytes(int row, int field) const
{
    if (field < 0 || field >= fieldCount())
        throw DataError(QStringLiteral("Field index out of range"));
    const FieldType type = m_fields[static_cast<size_t>(field)].type;
    if (type != FieldType::String && type != FieldType::FixedString && type != FieldType::Memo)
        throw DataError(
            QStringLiteral("Field '%1' is not text").arg(m_fields[static_cast<size_t>(field)].name));
    if (row < 0 || row >= static_cast<int>(m_view.size()))
        return {};
    if (row == m_pos && isEditing()) {
        const QVariant& typed = m_buffer[static_cast<size_t>(field)];
        if (typed.isNull())
            return {};
        // one text per field, so that the views of several fields of the row stand side by side
        m_bufferTexts.resize(m_fields.size());
        QByteArray& text = m_bufferTexts[static_cast<size_t>(field)];
        text = typed.toString().toUtf8();
        return text.isEmpty() ? QByteArrayView("", 0) : QByteArrayView(text);
    }
    return m_store.bytes(m_view[static_cast<size_t>(row)], field);
}

QString ClientDataSet::displayText(int row, int field) const
{
    return displayTextOf(value(row, field), m_fields[static_cast<size_t>(field)].type);
}

} // namespace ds
