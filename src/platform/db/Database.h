#pragma once
// The databases of the suite keep their Access file names (TORVEL.MDB,
// GENBA001.MDB, kyaku.mdb, ...); their content is SQLite. Everything here
// speaks bound parameters only; SQLite-only statements (PRAGMA, ATTACH) stay
// inside this layer so another server could stand behind it later.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qmv {

struct DbError : std::runtime_error {
    // What kept a statement from running, as far as the user can act on it.
    enum class Kind {
        Other,     // anything else the file answered (an I/O error, a refused value)
        Busy,      // another program held the file past the wait
        ReadOnly,  // the file or its folder cannot be written
        Full,      // the disk holding the file (or its journal) has no room left
        Denied,    // the file is there, but its permissions let this user neither open nor read it
        NotAFile,  // something other than a file (a folder) stands under the file's name
        Gone,      // the row to change is no longer there (another program deleted it)
        Damaged,   // no sound database, or one without the tables and columns it must hold
        Missing,   // the file is not there
        Replaced,  // the file was replaced or removed since it was opened (another put in its place)
        Fault,     // a slip of the program's own (a transaction begun twice, a statement it got wrong):
                   // nothing is wrong with the file
    };
    // what() is the driver's own account (its text and the statement), for
    // the log; the user is told the file and the kind.
    using std::runtime_error::runtime_error;
    DbError(const std::string& what, QString nativeFile, Kind why)
        : std::runtime_error(what), file(std::move(nativeFile)), kind(why)
    {
    }
    QString file;  // native path of the database file; empty when not known
    Kind kind = Kind::Other;
};

// A file the program could not make or write outside a statement (a copy
// from a template, a file written whole): the file, and why in the kinds
// above, by the system's error of the call that failed (0 when none) or by
// what the file's folder shows: Full, ReadOnly, Denied (another user's
// folder), or Other.
DbError fileNotWritten(const std::string& what, const QString& nativeFile, int systemError = 0,
                       qint64 neededBytes = 1);

// Column types as the suite's table definitions name them.
enum class ColType {
    Text,      // Text(n) / VARCHAR(n): TEXT; size kept for byte limits
    Memo,      // long text
    Integer,   // Integer / Long / Byte: INTEGER
    Real,      // Double / Single: REAL
    Currency,  // weights: INTEGER of ten-thousandths (vb::Currency::raw)
    CurrencyReal, // Currency columns whose arithmetic is done in SQL as REAL
    Date,      // ISO 8601 text "yyyy-MM-ddTHH:mm:ss"; a date or midnight is "yyyy-MM-dd"
    Boolean,   // INTEGER 0 / -1
};

struct ColumnDef {
    QString name;
    ColType type = ColType::Text;
    int size = 0;            // Text size in characters as declared (0 = none)
    bool noCase = false;     // compare case-insensitively, as the old engine did
    bool notNull = false;
    QVariant defaultValue;   // null = no default
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList primaryKey;                       // empty = none
    QString keyConstraint = "MyFieldConstraint";  // name of the key constraint
    // Tables whose key is not unique in practice get a stable surrogate row id
    // column "_rowid" as their SQLite key; the declared key becomes an index.
    bool surrogateRowId = false;
    QList<QStringList> indexes;                   // extra non-unique indexes
};

class Database;
class RowScan;

// A transaction on one connection. Rolls back when destroyed uncommitted.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(Transaction&&) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();  // throws DbError
    void rollback();
private:
    Database* m_db;
    bool m_open;
    int m_level = 0;  // nesting depth this transaction opened (1 = outermost)
};

// Several reads that see one state of the file: no other program's change
// shows between them, and the file is locked for reading once rather than
// for each statement. Writes nothing and takes no write lock; inside an open
// transaction it does nothing (that transaction already holds the file).
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database& db);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    ~ReadSnapshot();
private:
    Database* m_db;
    bool m_open = false;
};

// While it stands, a statement on the connection that meets another
// program's lock waits for it as ever, up to the connection's wait, but
// gives up at once (DbError Busy) as soon as `giveUp` says so, asked before
// each new try: for work that may wait for another program's short write
// but never for certain holders (a menu's pass over a list that another
// program's step has in hand, which may hold its file through a long
// commit). One at a time on a connection, and the connection's wait is not
// set anew meanwhile; on a connection that is not SQLite's it changes
// nothing.
class WaitUnless {
public:
    WaitUnless(Database& db, std::function<bool()> giveUp);
    ~WaitUnless();
    WaitUnless(const WaitUnless&) = delete;
    WaitUnless& operator=(const WaitUnless&) = delete;

private:
    friend class Database;
    static int busy(void* self, int tries);
    Database* m_db;
    std::function<bool()> m_giveUp;
    int m_waitMs = 0;
    bool m_installed = false;
};

// One open database file. Handles are shared through DatabaseRegistry; nobody
// closes another's handle.
class Database {
public:
    // Opens the file without waiting for another program: the settings that
    // read it are made at once unless another program's commit holds it
    // against reading, and then after the first statement that reads it.
    Database(const QString& nativePath, const QString& connectionName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    QSqlDatabase connection() const;

    // Runs one statement with positional (?) parameters; throws DbError with
    // the driver's text on failure. Returns the active query for reading;
    // until it is read to the end or dropped it holds a read lock on the file,
    // which keeps the suite's other programs from writing.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs the statement once per parameter row inside the caller's transaction.
    void execBatch(const QString& sql, const std::vector<QVariantList>& rows);
    qint64 lastInsertId();  // rowid of the last INSERT on this connection
    // Every row of a query as column name -> value, in query order.
    std::vector<QVariantMap> rows(const QString& sql, const QVariantList& params = {});
    int transactionDepth() const { return m_txDepth; }
    // A mark of the file's contents: it differs after any change, by this
    // connection or by another program, so an equal mark means nothing was
    // written in between. Empty inside a transaction (what it wrote may yet
    // be rolled back) and when the driver cannot tell.
    using ChangeMark = std::pair<int64_t, int64_t>;
    std::optional<ChangeMark> changeMark();

    Transaction transaction() { return Transaction(*this); }

    // Whether this connection can write the file now, found by a write that
    // is undone at once (the file's header, inside a transaction), without
    // waiting for another program: ReadOnly when the file or its folder
    // cannot be written, Busy when another program holds the file, Full when
    // the disk has no room for the journal the write needs, Replaced when
    // another file stands under its name since it was opened (a restore put
    // it there: nothing says that one cannot be written). Inside an open
    // transaction it answers Writable (that transaction writes already).
    enum class WriteAccess { Writable, ReadOnly, Busy, Full, Replaced };
    WriteAccess writeAccess();

    // Schema helpers. Names are exact (case-sensitive for tables).
    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    QStringList columns(const QString& table);
    QStringList tables();
    void createTable(const TableDef& def);             // throws DbError
    void addColumn(const QString& table, const ColumnDef& col);  // throws DbError
    // Makes the extra indexes of the definition that the table lacks, for a
    // file made before they were declared; an index whose columns the table
    // does not all have yet is left for later. Returns the names made.
    QStringList ensureIndexes(const TableDef& def);  // throws DbError
    // The size a text column was declared with ("TEXT(5)" → 5); 0 when it
    // was declared without one or does not exist.
    int declaredTextSize(const QString& table, const QString& column);
    // Declares a sized text column anew as TEXT(size), rows and indexes kept,
    // all or nothing. Throws DbError when the column has no sized declaration.
    void widenTextColumn(const QString& table, const QString& column, int size);
    void dropTable(const QString& table);
    // SQL type text for a column definition ("TEXT COLLATE NOCASE", "INTEGER", ...).
    static QString columnSql(const ColumnDef& col);
    // Full column definition: quoted name, type, NOT NULL and DEFAULT.
    static QString columnDefinitionSql(const ColumnDef& col);

    // Runs `work` with the other databases attached under the given aliases,
    // inside one transaction that commits across all the files at once or
    // leaves every file as it was (work throwing rolls back and rethrows).
    // In `work`, qualify tables of another file as alias + "." + quoted name;
    // Database::qualify helps. The main file's alias is "main".
    void inTransactionWith(const std::vector<std::pair<QString, Database*>>& others,
                           const std::function<void(Database&)>& work);
    static QString qualify(const QString& alias, const QString& table);
    static QString quote(const QString& identifier);  // "name" with quotes doubled

private:
    friend class Transaction;
    friend class ReadSnapshot;
    friend class RowScan;
    friend class WaitUnless;
    void execPlain(const QString& sql);  // internal statements without parameters
    // The connection's settings that read the file (its journal mode, its
    // page cache), tried without waiting: false, still owed, while another
    // program holds the file against reading (its commit writing pages).
    bool settleFileSettings();
    // Owed settings are tried again after each statement that went through.
    void afterStatement()
    {
        if (m_settingsOwed && !m_settling)
            settleFileSettings();
    }
    QString m_path;
    QString m_connectionName;
    int m_txDepth = 0;
    bool m_settingsOwed = false;
    bool m_settling = false;
    WaitUnless* m_waitUnless = nullptr;  // the one standing on the connection, if any
    // The statements prepared once on this connection (RowScan::eachRow),
    // made and dropped by their own code: they go before the connection
    // closes, which could not close under a statement still prepared.
    struct KeptStatements;
    std::unique_ptr<KeptStatements, void (*)(KeptStatements*)> m_kept{nullptr, nullptr};
};

// A consistent copy of a whole database file, for backups: taken on a
// connection of its own under one read transaction, so no program can commit
// while it runs (a journal left by a program killed mid-write is rolled back
// before the copy starts). The target (native path) must not exist; it is a
// database file of its own when the call returns. Throws DbError.
void copyDatabaseFile(const QString& sourceNativePath, const QString& targetNativePath);

// Whether a file is a sound database: its own structure check passes and it
// holds every table named (exact names). The first complaint goes to *why.
// Opens the file on a connection of its own and writes nothing; a file that
// is no database at all gives false.
bool databaseFileIsSound(const QString& nativePath, const QStringList& requiredTables = {},
                         QString* why = nullptr);
// The same check giving what is wrong as a DbError of the file: Missing, a
// Busy file another program holds (nothing is known of its soundness then),
// Damaged (no database, a failed structure check, a table missing), or
// Other when it cannot be read at all. Nothing when the file is sound.
std::optional<DbError> checkDatabaseFile(const QString& nativePath, const QStringList& requiredTables = {});

// Whether another connection holds the database file now (a transaction
// reading or writing it), asked once without waiting. A missing file is not
// held, nor one that cannot be asked (checkDatabaseFileFree tells those
// apart). Writes nothing.
bool databaseFileIsHeld(const QString& nativePath);
// The same question, with what keeps a file from being asked: a Busy
// DbError when another connection holds it; Denied or NotAFile when its
// permissions or a folder under its name keep it from being opened;
// Damaged when it is no database; Other when it cannot be asked for any
// other reason. Nothing when no connection holds it, or it is missing.
std::optional<DbError> checkDatabaseFileFree(const QString& nativePath);

// Super-journals ("<file>-mj…") that a cross-file commit stopped part-way
// left in a folder. SQLite removes one only while it plays back a journal
// that names it, so one whose journals never came to name it (the program
// was killed early in the commit), never had their header written (killed
// before anything reached the files) or are all gone stays for ever. Each
// file a super-journal lists is opened first, which plays back what a killed
// commit left on it; a super-journal goes once no journal SQLite would still
// play back names it, unless a commit holds one of its files now. One that
// lists no file there to ask goes only once it is a minute old (a commit in
// progress names its files in it well within that), one that lists none at
// all once it is a few seconds old (a commit names them as soon as it has
// made it). The calling program holds no transaction of its own meanwhile
// (it runs at its start). Returns the names removed.
QStringList removeStaleSuperJournals(const QString& nativeFolder);

// Registry of open databases keyed by resolved file path.
namespace DatabaseRegistry {

// Opens (or returns the already open) database for a Windows-style path below
// the data root. With create false a missing file raises DbError instead of
// creating an empty database. A handle whose file was replaced or removed
// since it was opened (a restore put another in its place) is not handed out
// again: the file under the name is opened afresh, and those who still hold
// the old handle keep it (their writes are refused as Replaced).
std::shared_ptr<Database> open(const QString& windowsPath, bool create = false);
// Same, for a native path (tools and tests).
std::shared_ptr<Database> openNative(const QString& nativePath, bool create = false);
// Drops the registry's reference; the file is closed when the last user lets go.
void release(const QString& windowsPath);
// Closes everything (program end, tests between cases).
void closeAll();

} // namespace DatabaseRegistry
} // namespace qmv
