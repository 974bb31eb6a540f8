#pragma once
// The data control behind a bound grid: the rows of one table of one
// database (optionally filtered and ordered), with a current record, moves,
// finds and a pending edit that is written back with bound parameters when
// the record is left.
//
// Rows are fetched lazily: opening reads only the row ids in order; values are
// read a block of rows at a time when something asks for them, so a list of
// 20,000 lines opens at once and scrolling never runs one query per row.
// Columns holding pictures (BLOBs) are never read.
//
// Bookmarks are the rows' SQLite row ids (stable across updates of the
// ordering fields). Rows added through the control appear at the end until
// the next Refresh orders them, as the old dynasets did.
//
// When a DataGrid is bound to the control, every move (the grid's and the
// control's) goes through the grid, so its events keep one order (see
// DataGrid.h). Without a grid the control raises Validate, writes the pending
// edit and moves.

#include "platform/db/Database.h"
#include "platform/gridtypes/GridTypes.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qmv {

class DataControl;
class DataGrid;

// Read access to one record for find predicates.
class RecordView {
public:
    RecordView(const DataControl& dc, int position) : m_dc(dc), m_pos(position) {}
    QVariant value(const QString& field) const;
    QVariant operator[](const QString& field) const { return value(field); }
    QString text(const QString& field) const { return gridValueText(value(field)); }
    int position() const { return m_pos; }

private:
    const DataControl& m_dc;
    int m_pos;
};

class DataControl : public QObject {
    Q_OBJECT
public:
    using Predicate = std::function<bool(const RecordView&)>;

    // What the control shows. `where` is a condition with positional (?)
    // parameters built by a repository; `orderBy` lists field names, each
    // optionally followed by " DESC". The row id closes every order so that
    // equal keys keep a stable order.
    struct Source {
        QString table;
        QString where;
        QVariantList params;
        QStringList orderBy;
    };

    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    void setDatabase(std::shared_ptr<Database> db);
    Database* database() const { return m_db.get(); }

    // Opens the rows of a table. Throws DbError when the table is missing.
    void setRecordSource(const Source& source);
    void setRecordSource(const QString& table, const QStringList& orderBy = {});
    // Rows fetched again (new order, rows added or deleted by other code);
    // the current record stays when it still exists. A pending edit is
    // written first; false when that write failed (nothing is re-read).
    bool Refresh();
    void close();
    bool isOpen() const { return m_open; }

    // Fields of the source in table order (BLOB columns excluded).
    const QStringList& fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)

    // Record set.
    int RecordCount() const { return int(m_keys.size()); }
    bool isBOF() const;  // before the first record (or none)
    bool isEOF() const;  // after the last record (EOF is a C macro)
    int AbsolutePosition() const;  // 0-based; -1 off a record
    QVariant Bookmark() const;     // null off a record
    void setBookmark(const QVariant& bookmark);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Finds run a predicate over the records, from the first or from the one
    // after the current; the found record becomes the current one. NoMatch is
    // true (and the current record stays) when none matched. They return
    // !NoMatch().
    bool FindFirst(const Predicate& pred);
    bool FindNext(const Predicate& pred);
    bool NoMatch() const { return m_noMatch; }

    // Current record, with its pending edit.
    QVariant field(const QString& name) const;
    // Changes a field of the current record (or of the new record after
    // AddNew); written when the record is left or on Update.
    void setField(const QString& name, const QVariant& value);
    // 0 no edit, 1 editing the current record, 2 adding a new one.
    int EditMode() const;
    // Begins a new record. With a bound grid, the grid's add-new row becomes
    // current and is begun (its new-row event fires).
    void AddNew();
    // Writes the pending edit now. False (and Error raised) when it failed.
    bool Update();
    void CancelUpdate();
    // Deletes the current record; the next one becomes current.
    bool Delete();
    // Deletes the record at `position` without events (the grid raises its own).
    bool deleteRecordAt(int position);

    // Events.
    // Before another record becomes current (move, find, bookmark, add-new).
    // Set cancel to keep the current record.
    std::function<void(DataAction action, bool& cancel)> Validate;
    // After the current record has changed.
    std::function<void()> Reposition;
    // A write or read that failed; the message is the database's.
    std::function<void(const QString& message)> Error;
    // Fields a new record takes from the table as it is when the record is
    // written, read inside the transaction that inserts it (a running number:
    // two programs adding records at once never take the same one). What it
    // returns (field name → value) replaces the pending values; the record
    // shows what was stored.
    std::function<QVariantMap(Database& db)> NumberNewRecord;
    // A new record was inserted as row `rowId`, inside the transaction that
    // inserts it: what is written here is committed with the record or not
    // at all, and a throw (DbError) stores neither.
    std::function<void(Database& db, qint64 rowId)> NewRecordStored;
    // The database's failure behind the last Error of a row write (which
    // names the file and what kept it), nullopt when the last Error had none.
    const std::optional<DbError>& lastWriteError() const { return m_lastWriteError; }

    // Counters for tests and the benchmark.
    int rowsLoaded() const { return int(m_cache.size()); }
    int valueQueries() const { return m_valueQueries; }

    // ---- Used by DataGrid (and RecordView). ----
    QVariant bookmarkAt(int position) const;
    int positionOf(const QVariant& bookmark) const;  // -1 when absent
    QVariant valueAt(int position, int fieldIndex) const;  // stored value
    QVariant valueAt(int position, const QString& field) const;
    // Type of a field, for converting typed text when it is stored.
    QMetaType fieldType(int fieldIndex) const;
    // Converts an edited value for a field: numeric fields take numbers
    // (empty text becomes null); false when the text is not a number.
    bool coerce(int fieldIndex, const QVariant& in, QVariant* out) const;
    int currentPosition() const { return m_pos; }  // -1 BOF, RecordCount() = EOF / new row
    void setCurrentPosition(int position);
    bool hasPending() const { return m_pendingNew || !m_pending.isEmpty(); }
    bool pendingIsNew() const { return m_pendingNew; }
    bool pendingValue(int fieldIndex, QVariant* out) const;
    void setPendingValue(int fieldIndex, const QVariant& value);
    void beginPendingNew();
    void discardPending();
    // Writes the pending edit of the current record (UPDATE by row id, or
    // INSERT for a new record appended at the end). Raises Error on failure.
    bool writePending();
    void attachGrid(DataGrid* grid) { m_grid = grid; }
    DataGrid* grid() const { return m_grid; }
    void invalidateCache();
    void raiseError(const QString& message);

signals:
    // Rows fetched anew (Refresh, new source).
    void reset();
    // A record was appended at `position` (an inserted new record).
    void rowAppended(int position);
    void rowRemoved(int position);
    // A stored row's values changed.
    void rowChanged(int position);

private:
    void open();
    void flushBeforeReopen();
    void loadBlock(int position) const;
    void moveTo(int position, DataAction action);
    int findFrom(int start, const Predicate& pred) const;
    bool find(int start, const Predicate& pred);

    std::shared_ptr<Database> m_db;
    Source m_source;
    bool m_open = false;
    QStringList m_fields;
    mutable QHash<QString, int> m_fieldAt;  // case-folded name → first field of that name
    std::vector<QMetaType> m_fieldTypes;
    std::vector<qint64> m_keys;          // row ids in order
    QHash<qint64, int> m_posOfKey;
    mutable QHash<qint64, std::vector<QVariant>> m_cache;
    mutable int m_valueQueries = 0;
    int m_pos = -1;
    bool m_noMatch = false;
    QHash<int, QVariant> m_pending;  // field index → value
    bool m_pendingNew = false;
    DataGrid* m_grid = nullptr;
    std::optional<DbError> m_lastWriteError;
};

} // namespace qmv
