/*
 * Walks and edits the rows of one table through a current position. open() reads just the ordered
 * rowids; valueAt() fetches field values later, in blocks, into a cache keyed by rowid. Edits
 * collect in m_pending under the field's index until writePending() stores them, which happens
 * before a move, a reopening or a new record goes on. With a grid attached, moves, field edits,
 * updates and deletes are handed to the grid instead. Positions run from -1, before the first row,
 * to the row count, after the last.
 */
#include "platform/grid/DataControl.h"

#include "platform/grid/DataGrid.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QDebug>

#include <cmath>

namespace qmv {

namespace {

// Rows are read in aligned blocks: one query fills a screenful and more.
constexpr int BlockSize = 128;
// Beyond this many cached rows the cache starts over; a screen never needs more.
constexpr int CacheLimit = 4096;

bool isNumericType(QMetaType t)
{
    return isNumericTypeId(t.id());
}

bool isIntegerType(QMetaType t)
{
    return isNumericType(t) && t.id() != QMetaType::Double && t.id() != QMetaType::Float;
}

// Builds the ORDER BY from names that may end in ASC or DESC. The direction is cut off before
// quoting, or it would become part of the column name: "Name desc" gives the quoted Name, then
// DESC.
QString orderClause(const QStringList& orderBy)
{
    QStringList parts;
    for (const QString& o : orderBy) {
        QString name = o.trimmed();
        bool desc = false;
        if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            name.chop(5);
        } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            name.chop(4);
        }
        parts << Database::quote(name.trimmed()) + (desc ? QStringLiteral(" DESC") : QString());
    }
    // The rowid comes last to settle ties, so rows with equal sort values keep the same order from
    // one opening to the next. It also keeps the clause from being empty when no order is given.
    parts << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

} // namespace

// A pending edit hides the stored value at the current position; at other positions the stored
// value is read. An unknown field gives an invalid variant.
QVariant RecordView::value(const QString& field) const
{
    const int fi = m_dc.fieldIndex(field);
    if (fi < 0)
        return QVariant();
    QVariant v;
    if (m_pos == m_dc.currentPosition() && m_dc.pendingValue(fi, &v))
        return v;
    return m_dc.valueAt(m_pos, fi);
}

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl()
{
    if (m_grid)
        m_grid->setDataSource(nullptr);
}

void DataControl::setDatabase(std::shared_ptr<Database> db)
{
    // The rowids, cached values and pending edits belong to the old database, so they go before it
    // is replaced. The new one is not opened here.
    close();
    m_db = std::move(db);
}

void DataControl::flushBeforeReopen()
{
    // A pending edit belongs to the rows shown so far: it is written before
    // they go (a failure is reported through Error, and the edit dropped).
    if (!m_open)
        return;
    if (m_grid)
        m_grid->dataControlUpdate();
    else if (hasPending())
        writePending();
    discardPending();
}

void DataControl::setRecordSource(const Source& source)
{
    // Must come before m_source changes, because writePending() takes the table name from it.
    flushBeforeReopen();
    m_source = source;
    open();
}

void DataControl::setRecordSource(const QString& table, const QStringList& orderBy)
{
    Source s;
    s.table = table;
    s.orderBy = orderBy;
    setRecordSource(s);
}

void DataControl::close()
{
    m_open = false;
    m_keys.clear();
    m_posOfKey.clear();
    m_cache.clear();
    m_fields.clear();
    m_fieldAt.clear();
    m_fieldTypes.clear();
    m_pending.clear();
    m_pendingNew = false;
    m_pos = -1;
}

// Rebuilds the fields and the rowid list from m_source and emits reset(). It throws DbError when
// there is no database, the table is missing or the query fails; in the last two cases the control
// is left with m_open false.
void DataControl::open()
{
    if (!m_db)
        throw DbError("DataControl: no database");
    // Both are saved before close(), which clears the rowids and sets the position to -1.
    const QVariant keepBookmark = m_open ? Bookmark() : QVariant();
    const int keepPos = m_pos;
    close();

    if (!m_db->tableExists(m_source.table))
        throw DbError(QStringLiteral("table not found: %1").arg(m_source.table).toStdString());
    const QSqlRecord rec = m_db->connection().record(m_source.table);
    for (int i = 0; i < rec.count(); ++i) {
        const QMetaType t = rec.field(i).metaType();
        if (t.id() == QMetaType::QByteArray)
            continue;  // pictures stay on disk
        // Names and types are added in step, so one index serves both. It is not the table's
        // column number: with columns id, photo (bytes) and name, the field name has index 1.
        m_fields << rec.fieldName(i);
        m_fieldTypes.push_back(t);
    }
    // Only rowids are read here, so opening a long table does not load its values.
    QString sql = QStringLiteral("SELECT rowid FROM ") + Database::quote(m_source.table);
    if (!m_source.where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_source.where;
    sql += orderClause(m_source.orderBy);
    QSqlQuery q = m_db->exec(sql, m_source.params);
    m_keys.reserve(1024);
    while (q.next())
        m_keys.push_back(q.value(0).toLongLong());
    m_posOfKey.reserve(int(m_keys.size()));
    // The reverse of m_keys, so that finding a bookmark needs no search through the list. Code
    // that changes m_keys must update both.
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_posOfKey.insert(m_keys[i], int(i));
    m_open = true;

    // Stay on the record that was current, else on the same place.
    int pos = keepBookmark.isValid() ? positionOf(keepBookmark) : -1;
    // A kept place may end up after the last row: with position 9 kept and 9 rows left, qMin gives
    // 9, which is the end. If there was no position, the first row is taken, or -1 for an empty
    // table.
    if (pos < 0)
        pos = keepPos < 0 ? (m_keys.empty() ? -1 : 0) : qMin(keepPos, int(m_keys.size()));
    m_pos = pos;
    emit reset();
}

// Pending edits are written first because open() drops them. If that fails, the rows and the edit
// stay as they were and false is returned.
bool DataControl::Refresh()
{
    if (m_grid) {
        if (!m_grid->dataControlUpdate())
            return false;
    } else if (hasPending() && !writePending()) {
        return false;
    }
    open();
    if (Reposition)
        Reposition();
    return true;
}

int DataControl::fieldIndex(const QString& name) const
{
    // Named the way the fields were when the source opened; a form reads
    // every field of the current line by name at each step.
    if (m_fieldAt.isEmpty())
        for (int i = m_fields.size() - 1; i >= 0; --i)
            m_fieldAt.insert(m_fields.at(i).toCaseFolded(), i);
    return m_fieldAt.value(name.toCaseFolded(), -1);
}

bool DataControl::isBOF() const
{
    // An empty list is at its beginning and its end at once.
    return m_keys.empty() || m_pos < 0;
}

bool DataControl::isEOF() const
{
    return m_keys.empty() || m_pos >= int(m_keys.size());
}

int DataControl::AbsolutePosition() const
{
    return (m_pos >= 0 && m_pos < int(m_keys.size())) ? m_pos : -1;
}

QVariant DataControl::Bookmark() const
{
    return bookmarkAt(m_pos);
}

// A bookmark is the row's rowid, so it still finds the record after the rows are read in another
// order. A position without a row gives an invalid variant.
QVariant DataControl::bookmarkAt(int position) const
{
    if (position < 0 || position >= int(m_keys.size()))
        return QVariant();
    return QVariant(m_keys[size_t(position)]);
}

int DataControl::positionOf(const QVariant& bookmark) const
{
    // A typed null can convert to 0, which may be a real rowid, so nulls are turned away before
    // the conversion.
    if (!bookmark.isValid() || bookmark.isNull())
        return -1;
    bool ok = false;
    const qint64 key = bookmark.toLongLong(&ok);
    if (!ok)
        return -1;
    return m_posOfKey.value(key, -1);
}

void DataControl::setBookmark(const QVariant& bookmark)
{
    const int pos = positionOf(bookmark);
    if (pos < 0) {
        raiseError(QStringLiteral("Not a valid bookmark."));
        return;
    }
    moveTo(pos, DataAction::Bookmark);
}

// Without a grid the order is Validate, write, move, Reposition. A cancel or a failed write leaves
// the position alone, which matters because the pending edit belongs to the record there. Moving
// to the current position does nothing and calls no handler.
void DataControl::moveTo(int position, DataAction action)
{
    if (m_grid) {
        m_grid->dataControlMove(position, action);
        return;
    }
    if (position == m_pos)
        return;
    if (Validate) {
        bool cancel = false;
        Validate(action, cancel);
        if (cancel)
            return;
    }
    if (hasPending() && !writePending())
        return;
    m_pos = position;
    if (Reposition)
        Reposition();
}

void DataControl::MoveFirst()
{
    if (!m_keys.empty())
        moveTo(0, DataAction::MoveFirst);
}

void DataControl::MoveLast()
{
    if (!m_keys.empty())
        moveTo(int(m_keys.size()) - 1, DataAction::MoveLast);
}

void DataControl::MoveNext()
{
    // One step past the last row is allowed and gives the EOF state: with 3 rows, position 2 moves
    // to 3 and no further. MovePrevious() likewise stops at -1.
    if (m_pos < int(m_keys.size()))
        moveTo(m_pos + 1, DataAction::MoveNext);
}

void DataControl::MovePrevious()
{
    if (m_pos >= 0)
        moveTo(m_pos - 1, DataAction::MovePrevious);
}

int DataControl::findFrom(int start, const Predicate& pred) const
{
    const int n = int(m_keys.size());
    for (int p = start; p < n; ++p) {
        if (pred(RecordView(*this, p)))
            return p;
    }
    return -1;
}

// True means that a match was found; the move to it may still be refused by Validate or a failed
// write. An empty predicate counts as no match.
bool DataControl::find(int start, const Predicate& pred)
{
    const int p = pred ? findFrom(start, pred) : -1;
    m_noMatch = p < 0;
    if (m_noMatch)
        return false;
    moveTo(p, DataAction::Find);
    return true;
}

bool DataControl::FindFirst(const Predicate& pred)
{
    return find(0, pred);
}

bool DataControl::FindNext(const Predicate& pred)
{
    return find(m_pos < 0 ? 0 : m_pos + 1, pred);
}

QVariant DataControl::field(const QString& name) const
{
    const int fi = fieldIndex(name);
    if (fi < 0)
        return QVariant();
    // The pending edit comes first, so a form reads back what was just entered. On a new record
    // the position has no row, and a field not yet set reads as an invalid variant.
    QVariant v;
    if (pendingValue(fi, &v))
        return v;
    return valueAt(m_pos, fi);
}

void DataControl::setField(const QString& name, const QVariant& value)
{
    const int fi = fieldIndex(name);
    if (fi < 0) {
        raiseError(QStringLiteral("Item not found in this collection: %1").arg(name));
        return;
    }
    if (m_grid) {
        m_grid->dataControlSetField(fi, value);
        return;
    }
    // Nothing reaches the table yet; the value waits for Update() or the next move.
    setPendingValue(fi, value);
}

int DataControl::EditMode() const
{
    // Tested first, since a new record with no fields set yet has an empty m_pending: 2 is a new
    // record, 1 an edit, 0 neither.
    if (m_pendingNew)
        return 2;
    return m_pending.isEmpty() ? 0 : 1;
}

void DataControl::AddNew()
{
    if (m_grid) {
        m_grid->dataControlAddNew();
        return;
    }
    if (hasPending() && !writePending())
        return;
    // Taken after the write above, which may have appended a row and raised the count.
    m_pos = int(m_keys.size());
    beginPendingNew();
}

bool DataControl::Update()
{
    if (m_grid)
        return m_grid->dataControlUpdate();
    return writePending();
}

void DataControl::CancelUpdate()
{
    if (m_grid) {
        m_grid->CancelUpdate();
        return;
    }
    discardPending();
}

bool DataControl::Delete()
{
    if (m_grid)
        return m_grid->dataControlDelete();
    if (AbsolutePosition() < 0)
        return false;
    if (Validate) {
        bool cancel = false;
        Validate(DataAction::Delete, cancel);
        if (cancel)
            return false;
    }
    // The edit belongs to the record being deleted; left in place, it would apply to the record
    // that moves up to this position.
    discardPending();
    return deleteRecordAt(m_pos);
}

// The table is changed first and the lists after it, so an error leaves them as they were. A row
// already gone from the table also counts as deleted. The current position is not adjusted here.
bool DataControl::deleteRecordAt(int position)
{
    if (position < 0 || position >= int(m_keys.size()))
        return false;
    const qint64 key = m_keys[size_t(position)];
    try {
        m_db->exec(QStringLiteral("DELETE FROM ") + Database::quote(m_source.table) + QStringLiteral(" WHERE rowid = ?"),
                   {key});
    } catch (const DbError& e) {
        raiseError(QString::fromStdString(e.what()));
        return false;
    }
    m_keys.erase(m_keys.begin() + position);
    m_cache.remove(key);
    // Rows after the deleted one move up by one, so the map is rebuilt: with keys 10, 20, 30,
    // deleting position 1 takes key 30 from 2 to 1.
    m_posOfKey.clear();
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_posOfKey.insert(m_keys[i], int(i));
    emit rowRemoved(position);
    return true;
}

// Returns the stored value and takes no account of pending edits. A missing block is loaded on the
// way, so a const read can run a query.
QVariant DataControl::valueAt(int position, int fieldIndex) const
{
    if (position < 0 || position >= int(m_keys.size()) || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return QVariant();
    const qint64 key = m_keys[size_t(position)];
    auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd()) {
        loadBlock(position);
        // Looked up again, because loading may clear the cache or insert into it.
        it = m_cache.constFind(key);
        if (it == m_cache.constEnd())
            return QVariant();  // deleted behind our back
    }
    return it->at(size_t(fieldIndex));
}

QVariant DataControl::valueAt(int position, const QString& field) const
{
    return valueAt(position, fieldIndex(field));
}

void DataControl::loadBlock(int position) const
{
    if (!m_db)
        return;
    // Checked before loading, so the cache can reach 4096 + 128 = 4224 rows before it is emptied.
    if (m_cache.size() > CacheLimit)
        m_cache.clear();
    // Position 300 lies in the block that starts at 300 - 44 = 256 and ends before 384, or at the
    // last row if that comes sooner.
    const int start = position - position % BlockSize;
    const int end = qMin(int(m_keys.size()), start + BlockSize);
    QVariantList ids;
    QStringList marks;
    for (int p = start; p < end; ++p) {
        // Rows already cached are not read again, so a changed row must be removed from the cache
        // before this is called.
        if (!m_cache.contains(m_keys[size_t(p)])) {
            ids << QVariant(m_keys[size_t(p)]);
            marks << QStringLiteral("?");
        }
    }
    if (ids.isEmpty())
        return;
    // The rowid is column 0 and field i is column i + 1. As each row names its own key, the order
    // of the result does not matter.
    QStringList cols{QStringLiteral("rowid")};
    for (const QString& f : m_fields)
        cols << Database::quote(f);
    const QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + Database::quote(m_source.table) + QStringLiteral(" WHERE rowid IN (") + marks.join(QStringLiteral(","))
        + QStringLiteral(")");
    try {
        QSqlQuery q = m_db->exec(sql, ids);
        ++m_valueQueries;
        while (q.next()) {
            std::vector<QVariant> row(size_t(m_fields.size()));
            for (int i = 0; i < m_fields.size(); ++i)
                row[size_t(i)] = q.value(i + 1);
            m_cache.insert(q.value(0).toLongLong(), std::move(row));
        }
    } catch (const DbError& e) {
        // The rows stay out of the cache, so valueAt() gives invalid variants for them and tries
        // again at the next read.
        qWarning() << "DataControl: reading rows failed:" << e.what();
    }
}

void DataControl::invalidateCache()
{
    // The rowids and the position stay; values are read again when next asked for.
    m_cache.clear();
}

QMetaType DataControl::fieldType(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= int(m_fieldTypes.size()))
        return QMetaType();
    return m_fieldTypes[size_t(fieldIndex)];
}

// Turns text typed for a numeric field into a number and passes other input through unchanged.
// Blank text becomes an invalid variant. On false, out is not written.
bool DataControl::coerce(int fieldIndex, const QVariant& in, QVariant* out) const
{
    const QMetaType t = fieldType(fieldIndex);
    if (!in.isValid() || in.isNull() || !isNumericType(t) || in.typeId() != QMetaType::QString) {
        *out = in;
        return true;
    }
    const QString text = in.toString().trimmed();
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    if (isIntegerType(t)) {
        // Whole-number fields take the nearest whole number, halves to even.
        const double r = std::nearbyint(d);
        // The limit lies just under the largest qint64, about 9.22e18; converting a double beyond
        // that range is undefined in C++.
        if (std::fabs(r) > 9.2e18)
            return false;
        *out = QVariant(qint64(r));
    } else {
        *out = QVariant(d);
    }
    return true;
}

// Sets the position without calling Validate or Reposition and without writing a pending edit,
// unlike moveTo().
void DataControl::setCurrentPosition(int position)
{
    m_pos = qBound(-1, position, int(m_keys.size()));
}

// The result tells whether the field was edited, as a pending value may itself be Null.
bool DataControl::pendingValue(int fieldIndex, QVariant* out) const
{
    auto it = m_pending.constFind(fieldIndex);
    if (it == m_pending.constEnd())
        return false;
    *out = *it;
    return true;
}

void DataControl::setPendingValue(int fieldIndex, const QVariant& value)
{
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        return;
    m_pending.insert(fieldIndex, value);
}

void DataControl::beginPendingNew()
{
    m_pending.clear();
    m_pendingNew = true;
}

void DataControl::discardPending()
{
    m_pending.clear();
    m_pendingNew = false;
}

// Inserts the new record or updates the current one from m_pending; with nothing pending it
// succeeds at once. On a DbError the pending values are kept, so the user can correct them and try
// again.
bool DataControl::writePending()
{
    if (!hasPending())
        return true;
    if (!m_db) {
        raiseError(QStringLiteral("The record source cannot be changed."));
        return false;
    }
    const QString table = Database::quote(m_source.table);
    QStringList names;
    QVariantList values;
    // Names and values are gathered in one pass, so each placeholder lines up with its column. It
    // runs again when numbering adds fields.
    auto collect = [&] {
        names.clear();
        values.clear();
        for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it) {
            names << Database::quote(m_fields.at(it.key()));
            values << it.value();
        }
    };
    collect();
    try {
        if (m_pendingNew) {
            // The number is taken and the record written under one write
            // lock; a failure leaves neither.
            std::optional<Transaction> tx;
            if (NumberNewRecord || NewRecordStored)
                tx.emplace(*m_db);
            if (NumberNewRecord) {
                // The numbered fields replace values entered for the same fields; names the source
                // does not have are skipped.
                const QVariantMap fields = NumberNewRecord(*m_db);
                for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                    if (const int fi = fieldIndex(it.key()); fi >= 0)
                        m_pending.insert(fi, it.value());
                collect();
            }
            QString sql;
            // SQL has no INSERT with an empty column list, so a record without fields uses DEFAULT
            // VALUES.
            if (names.isEmpty()) {
                sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
            } else {
                QStringList marks;
                for (int i = 0; i < names.size(); ++i)
                    marks << QStringLiteral("?");
                sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
            }
            m_db->exec(sql, values);
            // Read before NewRecordStored runs, since that handler may insert rows of its own and
            // change the last id.
            const qint64 key = m_db->lastInsertId();
            if (NewRecordStored)
                NewRecordStored(*m_db, key);
            if (tx)
                tx->commit();
            // The lists change only after the commit, so a failure leaves them matching the table.
            // The new row goes at the end whatever the sort order, until the next open() sorts it
            // in.
            const int pos = int(m_keys.size());
            m_keys.push_back(key);
            m_posOfKey.insert(key, pos);
            m_pending.clear();
            m_pendingNew = false;
            m_pos = pos;
            loadBlock(pos);
            emit rowAppended(pos);
        } else {
            if (m_pos < 0 || m_pos >= int(m_keys.size())) {
                raiseError(QStringLiteral("No current record."));
                return false;
            }
            const qint64 key = m_keys[size_t(m_pos)];
            QStringList sets;
            for (const QString& n : names)
                sets << n + QStringLiteral(" = ?");
            // The key goes last, to match the placeholder in the WHERE after those in the SET.
            values << QVariant(key);
            const QSqlQuery q = m_db->exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                               + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                                           values);
            // Another program deleted the row since it was read.
            if (q.numRowsAffected() == 0)
                throw DbError("the row to change is no longer in the table", m_db->path(), DbError::Kind::Gone);
            // Cleared before the signal, so its receivers read the stored values. The cached row
            // is removed because loadBlock() skips rows it already holds.
            m_pending.clear();
            m_cache.remove(key);
            loadBlock(m_pos);
            emit rowChanged(m_pos);
        }
    } catch (const DbError& e) {
        // Held while the error handler runs, so that the cause can be looked up during the call,
        // and cleared straight after it.
        m_lastWriteError = e;
        raiseError(QString::fromStdString(e.what()));
        m_lastWriteError.reset();
        return false;
    }
    return true;
}

// The control's own handler comes first, then the grid's; without either the message goes to the
// log.
void DataControl::raiseError(const QString& message)
{
    if (Error)
        Error(message);
    else if (m_grid && m_grid->Error)
        m_grid->Error(message);
    else
        qWarning() << "DataControl:" << message;
}

} // namespace qmv
