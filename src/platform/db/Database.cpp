#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "platform/db/SqliteHandle.h"

#include <QRegularExpression>

#include "platform/core/DataRoot.h"
#include "platform/core/DiskSpace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace qmv {

// Values are stored the way the suite's table definitions say: dates as ISO
// text, booleans as the old engine's 0 / -1. A date and the same day at
// midnight were one value to the old engine, so they are one text here:
// otherwise a row stored with a date would not be found by the same day
// bound as a date and time, and the other way round.
QVariant storableValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        if (dt.time() == QTime(0, 0))
            return QVariant(dt.date().toString(QStringLiteral("yyyy-MM-dd")));
        return QVariant(dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd")))
                           : QVariant(QMetaType(QMetaType::QString));
    }
    case QMetaType::Bool:
        return QVariant(qint64(v.toBool() ? -1 : 0));
    default:
        return v;
    }
}

namespace {

// Several programs of the suite open the same files; a writer waits this long
// for another's lock before giving up.
constexpr int kBusyTimeoutMs = 5000;

// Page cache per connection, in KiB (a negative cache_size counts KiB). It
// grows only as pages are read, so a small file costs no more than before.
constexpr int kCacheSizeKiB = 65536;

QString driverText(const QSqlError& e)
{
    QString text = e.driverText();
    if (!e.databaseText().isEmpty() && e.databaseText() != text)
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + e.databaseText();
    return text.isEmpty() ? e.text() : text;
}

DbError::Kind kindOf(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? kindOfSqliteCode(code, e.databaseText()) : DbError::Kind::Other;
}

[[noreturn]] void fail(const QString& file, const QString& what, const QSqlError& e, const QString& sql)
{
    throw DbError((what + QStringLiteral(": ") + driverText(e) + QStringLiteral(" [") + sql
                   + QStringLiteral("]"))
                      .toStdString(),
                  file, kindOf(e));
}

// A fault of the program's own use of a file (a transaction ended twice, a
// batch row of the wrong size): the file it happened on is named, but
// nothing is wrong with it.
[[noreturn]] void misuse(const QString& file, const std::string& what)
{
    throw DbError(what, file, DbError::Kind::Fault);
}

// Why a file that is there could not be opened at all: something else
// under its name, or permissions that let this user neither read nor write
// it; otherwise what SQLite said.
DbError::Kind kindOfFailedOpen(const QString& file, const QSqlError& e)
{
    const QFileInfo fi(file);
    if (!fi.exists())
        return DbError::Kind::Missing;
    if (!fi.isFile())
        return DbError::Kind::NotAFile;
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok || code == SQLITE_CANTOPEN || code == SQLITE_PERM || !fi.isReadable())
        return DbError::Kind::Denied;
    return kindOf(e);
}

// Which of the files a cross-file transaction touched a failure of the
// whole belongs to: SQLite says "locked" or "read-only" without naming the
// attached file it means.
QString culpritOf(const DbError& e, const QStringList& files)
{
    for (const QString& f : files) {
        if (e.kind == DbError::Kind::Busy && databaseFileIsHeld(f))
            return f;
        if (e.kind == DbError::Kind::ReadOnly) {
            const QFileInfo fi(f);
            if (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable())
                return f;
        }
    }
    return e.file;
}

void bindAll(QSqlQuery& q, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, storableValue(params.at(i)));
}

QString literal(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toString();
    default: {
        QString s = storableValue(v).toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString columnList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << Database::quote(n);
    return quoted.join(QStringLiteral(", "));
}

QString indexName(const QString& table, const QStringList& columns)
{
    return QStringLiteral("ix_") + table + QLatin1Char('_') + columns.join(QLatin1Char('_'));
}

QString createIndexSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("CREATE INDEX ") + Database::quote(indexName(table, columns)) + QStringLiteral(" ON ")
           + Database::quote(table) + QStringLiteral(" (") + columnList(columns) + QLatin1Char(')');
}

std::atomic<int> g_connectionCounter{0};

} // namespace

DbError fileNotWritten(const std::string& what, const QString& nativeFile, int systemError, qint64 neededBytes)
{
    DbError::Kind kind = DbError::Kind::Other;
    switch (SystemInfo::whyNotWritten(systemError, QFileInfo(nativeFile).absolutePath(), neededBytes)) {
    case SystemInfo::WriteRefusal::Full: kind = DbError::Kind::Full; break;
    case SystemInfo::WriteRefusal::ReadOnly: kind = DbError::Kind::ReadOnly; break;
    case SystemInfo::WriteRefusal::Denied: kind = DbError::Kind::Denied; break;
    case SystemInfo::WriteRefusal::Other: break;
    }
    return DbError(what, nativeFile, kind);
}

DbError::Kind kindOfSqliteCode(int code, const QString& message)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Kind::Busy;
    case SQLITE_READONLY:
        // Not the file's rights: another file stands under its name now.
        if (code == SQLITE_READONLY_DBMOVED)
            return DbError::Kind::Replaced;
        return DbError::Kind::ReadOnly;
    case SQLITE_CANTOPEN:  // the journal cannot be made beside the file
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DbError::Kind::ReadOnly;
    case SQLITE_FULL:
        return DbError::Kind::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbError::Kind::Damaged;
    case SQLITE_ERROR: {
        // Only a table or column the file lacks is the file's; any other
        // plain error (a transaction begun within one, a statement the
        // program got wrong) is the program's own.
        static const char* const kFileLacks[] = {"no such table", "no such column", "has no column named",
                                                 "unsupported file format"};
        for (const char* words : kFileLacks)
            if (message.contains(QLatin1String(words), Qt::CaseInsensitive))
                return DbError::Kind::Damaged;
        return DbError::Kind::Fault;
    }
    case SQLITE_MISUSE:
    case SQLITE_RANGE:
        return DbError::Kind::Fault;
    case SQLITE_CONSTRAINT:
        // A value the table's own rules refuse (a CHECK, NOT NULL, a key
        // stored twice: "… constraint failed"): the program asked for it,
        // the file only kept its rules. A trigger's refusal speaks in words
        // of its own, from whatever put the trigger into the file.
        return message.contains(QLatin1String("constraint failed"), Qt::CaseInsensitive) ? DbError::Kind::Fault
                                                                                          : DbError::Kind::Other;
    default:
        return DbError::Kind::Other;
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : m_db(&db), m_open(false)
{
    const int level = db.m_txDepth + 1;
    if (level == 1)
        // IMMEDIATE takes the write lock up front: two programs that both read
        // first and then write would otherwise fail at once instead of waiting.
        db.execPlain(QStringLiteral("BEGIN IMMEDIATE"));
    else
        db.execPlain(QStringLiteral("SAVEPOINT qmv_sp%1").arg(level));
    db.m_txDepth = level;
    m_level = level;
    m_open = true;
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_db(other.m_db), m_open(other.m_open), m_level(other.m_level)
{
    other.m_open = false;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (...) {
        // A destructor must not throw; the connection's state was reset anyway.
    }
}

void Transaction::commit()
{
    if (!m_open)
        misuse(m_db->path(), "commit of a transaction that is not open");
    if (m_level > m_db->m_txDepth) {
        m_open = false;
        misuse(m_db->path(), "commit of a transaction an outer rollback already ended");
    }
    if (m_level < m_db->m_txDepth)
        misuse(m_db->path(), "commit while an inner transaction is still open");
    if (m_level == 1)
        m_db->execPlain(QStringLiteral("COMMIT"));
    else
        m_db->execPlain(QStringLiteral("RELEASE qmv_sp%1").arg(m_level));
    m_db->m_txDepth = m_level - 1;
    m_open = false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_level > m_db->m_txDepth)
        return;  // an outer rollback already undid this work
    m_db->m_txDepth = m_level - 1;
    if (m_level == 1) {
        m_db->execPlain(QStringLiteral("ROLLBACK"));
    } else {
        m_db->execPlain(QStringLiteral("ROLLBACK TO qmv_sp%1").arg(m_level));
        m_db->execPlain(QStringLiteral("RELEASE qmv_sp%1").arg(m_level));
    }
}

ReadSnapshot::ReadSnapshot(Database& db) : m_db(&db)
{
    if (db.m_txDepth != 0)
        return;
    db.execPlain(QStringLiteral("BEGIN DEFERRED"));
    // A transaction opened within nests as a savepoint.
    db.m_txDepth = 1;
    m_open = true;
}

ReadSnapshot::~ReadSnapshot()
{
    if (!m_open || m_db->m_txDepth != 1)
        return;
    m_db->m_txDepth = 0;
    try {
        m_db->execPlain(QStringLiteral("COMMIT"));
    } catch (...) {
        // Nothing was written; ending the read cannot lose anything.
    }
}

// ----------------------------------------------------------------- WaitUnless

namespace {

// The pauses between a statement's tries that SQLite's own wait makes, in
// milliseconds; the last repeats for as long as the wait lasts.
constexpr int kBusyPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

} // namespace

WaitUnless::WaitUnless(Database& db, std::function<bool()> giveUp) : m_db(&db), m_giveUp(std::move(giveUp))
{
    sqlite3* h = sqliteHandleOf(db);
    if (!h)
        return;
    m_waitMs = db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
    sqlite3_busy_handler(h, &WaitUnless::busy, this);
    db.m_waitUnless = this;
    m_installed = true;
}

WaitUnless::~WaitUnless()
{
    if (!m_installed)
        return;
    m_db->m_waitUnless = nullptr;
    if (sqlite3* h = sqliteHandleOf(*m_db))
        sqlite3_busy_timeout(h, m_waitMs);
}

int WaitUnless::busy(void* self, int tries)
{
    auto* w = static_cast<WaitUnless*>(self);
    try {
        if (w->m_giveUp && w->m_giveUp())
            return 0;
    } catch (...) {
        // What cannot be asked gives no reason to wait longer.
        return 0;
    }
    constexpr int pauses = int(std::size(kBusyPausesMs));
    int waited = 0;
    for (int i = 0; i < std::min(tries, pauses); ++i)
        waited += kBusyPausesMs[i];
    if (tries > pauses)
        waited += (tries - pauses) * kBusyPausesMs[pauses - 1];
    const int pause = std::min(kBusyPausesMs[std::min(tries, pauses - 1)], w->m_waitMs - waited);
    if (pause <= 0)
        return 0;
    sqlite3_sleep(pause);
    return 1;
}

// ------------------------------------------------------------------- Database

Database::Database(const QString& nativePath, const QString& connectionName)
    : m_path(nativePath), m_connectionName(connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_path);
        if (!db.open()) {
            const QSqlError e = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(("cannot open database " + m_path + ": " + driverText(e)).toStdString(), m_path,
                          kindOfFailedOpen(m_path, e));
        }
    }
    try {
        execPlain(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
        execPlain(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The journal mode and the page cache read the file; a program
        // started while another's commit writes its pages does not wait for
        // it here: they are made after the first statement that reads it.
        settleFileSettings();
    } catch (...) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

bool Database::settleFileSettings()
{
    sqlite3* h = sqliteHandleOf(*this);
    if (!h) {
        m_settingsOwed = false;
        return true;
    }
    m_settling = true;
    // Asked without waiting: the connection's own wait (or the WaitUnless
    // standing on it) is put back afterwards.
    const int waitMs = m_waitUnless ? 0 : scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
    sqlite3_busy_handler(h, nullptr, nullptr);
    const auto restoreWait = [&] {
        if (m_waitUnless)
            sqlite3_busy_handler(h, &WaitUnless::busy, m_waitUnless);
        else
            sqlite3_busy_timeout(h, waitMs);
        m_settling = false;
    };
    try {
        // The rollback journal (not WAL) is what lets one transaction over
        // attached files commit atomically across all of them.
        const QString mode = scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString().toLower();
        if (mode != QLatin1String("delete"))
            throw DbError(("cannot set rollback-journal mode on " + m_path).toStdString(), m_path,
                          DbError::Kind::Other);
        // The tallies read the whole working table once per run and the entry
        // form scans a registered name's lines; the default 2 MB page cache is
        // smaller than a big list, so each run would copy every page from the
        // OS again. SQLite drops the cache itself when another program has
        // changed the file. The file is not memory-mapped: the data folder may
        // sit on another machine's share, where a read error through a map
        // ends the program instead of failing a query.
        execPlain(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheSizeKiB));
    } catch (const DbError& e) {
        restoreWait();
        if (e.kind != DbError::Kind::Busy)
            throw;
        m_settingsOwed = true;
        return false;
    } catch (...) {
        restoreWait();
        throw;
    }
    restoreWait();
    m_settingsOwed = false;
    return true;
}

Database::~Database()
{
    // A wait still standing on the connection (its owner outlived the
    // program's closing of the databases) has nothing left to restore.
    if (m_waitUnless)
        m_waitUnless->m_installed = false;
    m_kept.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(m_path, QStringLiteral("cannot prepare statement"), q.lastError(), sql);
    bindAll(q, params);
    if (!q.exec())
        fail(m_path, QStringLiteral("statement failed"), q.lastError(), sql);
    afterStatement();
    return q;
}

void Database::execPlain(const QString& sql)
{
    QSqlQuery q(connection());
    if (!q.exec(sql))
        fail(m_path, QStringLiteral("statement failed"), q.lastError(), sql);
    afterStatement();
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

std::vector<QVariantMap> Database::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    std::vector<QVariantMap> out;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << rec.fieldName(i);
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < n; ++i)
            row.insert(names.at(i), q.value(i));
        out.push_back(std::move(row));
    }
    q.finish();
    return out;
}

void Database::execBatch(const QString& sql, const std::vector<QVariantList>& rows)
{
    // A query binds each value through a name made up and looked up for its
    // position, which on a batch of thousands of rows costs more than the
    // inserts: on SQLite's own handle the statement is bound and stepped
    // directly.
    if (sqlite3* handle = sqliteHandleOf(*this)) {
        auto failHere = [&](const QString& what) {
            throw DbError((what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(handle))
                           + QStringLiteral(" [") + sql + QStringLiteral("]"))
                              .toStdString(),
                          m_path, kindOfSqliteCode(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle))));
        };
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* raw = nullptr;
        const int prepared = sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &raw, nullptr);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, &sqlite3_finalize);
        if (prepared != SQLITE_OK)
            failHere(QStringLiteral("cannot prepare statement"));
        const int params = sqlite3_bind_parameter_count(raw);
        for (const QVariantList& row : rows) {
            sqlite3_reset(raw);
            sqlite3_clear_bindings(raw);
            if (row.size() != params)
                misuse(m_path, (QStringLiteral("statement failed: Parameter count mismatch [") + sql
                                + QStringLiteral("]"))
                                   .toStdString());
            for (int i = 0; i < params; ++i)
                if (bindStoredValue(raw, i + 1, row.at(i)) != SQLITE_OK)
                    failHere(QStringLiteral("statement failed"));
            const int rc = sqlite3_step(raw);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                failHere(QStringLiteral("statement failed"));
        }
        return;
    }
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(m_path, QStringLiteral("cannot prepare statement"), q.lastError(), sql);
    for (const QVariantList& row : rows) {
        bindAll(q, row);
        if (!q.exec())
            fail(m_path, QStringLiteral("statement failed"), q.lastError(), sql);
    }
    q.finish();
}

qint64 Database::lastInsertId()
{
    return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// ------------------------------------------------------------------ schema

bool Database::tableExists(const QString& table)
{
    // sqlite_master compares with BINARY collation: the name must match exactly.
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {table})
        .isValid();
}

bool Database::columnExists(const QString& table, const QString& column)
{
    // SQLite itself matches column names ignoring ASCII case, so a column that
    // differs only that way exists as far as ADD COLUMN is concerned.
    return scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                  {table, column})
        .isValid();
}

QStringList Database::columns(const QString& table)
{
    QStringList out;
    for (const QVariantMap& r :
         rows(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}))
        out << r.value(QStringLiteral("name")).toString();
    return out;
}

QStringList Database::tables()
{
    QStringList out;
    for (const QVariantMap& r : rows(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
             "ESCAPE '\\' ORDER BY name")))
        out << r.value(QStringLiteral("name")).toString();
    return out;
}

QString Database::columnSql(const ColumnDef& col)
{
    switch (col.type) {
    case ColType::Text:
    case ColType::Memo:
        return col.noCase ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("TEXT");
    case ColType::Date:
        return QStringLiteral("TEXT");
    case ColType::Integer:
    case ColType::Currency:
    case ColType::Boolean:
        return QStringLiteral("INTEGER");
    case ColType::Real:
    case ColType::CurrencyReal:
        return QStringLiteral("REAL");
    }
    return QStringLiteral("TEXT");
}

QString Database::columnDefinitionSql(const ColumnDef& col)
{
    QString sql = quote(col.name) + QLatin1Char(' ') + columnSql(col);
    if (col.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!col.defaultValue.isNull())
        sql += QStringLiteral(" DEFAULT ") + literal(col.defaultValue);
    return sql;
}

void Database::createTable(const TableDef& def)
{
    if (def.columns.empty())
        misuse(m_path, ("table without columns: " + def.name).toStdString());
    QStringList parts;
    if (def.surrogateRowId)
        parts << quote(QStringLiteral("_rowid")) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    for (const ColumnDef& c : def.columns)
        parts << columnDefinitionSql(c);
    QList<QStringList> indexes = def.indexes;
    if (!def.primaryKey.isEmpty()) {
        if (def.surrogateRowId)
            indexes.prepend(def.primaryKey);
        else
            parts << QStringLiteral("CONSTRAINT ") + quote(def.keyConstraint)
                         + QStringLiteral(" PRIMARY KEY (") + columnList(def.primaryKey)
                         + QLatin1Char(')');
    }
    Transaction tx(*this);
    execPlain(QStringLiteral("CREATE TABLE ") + quote(def.name) + QStringLiteral(" (")
              + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (const QStringList& ix : indexes)
        execPlain(createIndexSql(def.name, ix));
    tx.commit();
}

Database::WriteAccess Database::writeAccess()
{
    if (m_txDepth != 0)
        return WriteAccess::Writable;
    // Asked without waiting: a file another program holds is busy now,
    // which says nothing of whether it can be written later.
    const qint64 wait = scalar(QStringLiteral("PRAGMA busy_timeout")).toLongLong();
    execPlain(QStringLiteral("PRAGMA busy_timeout = 0"));
    WriteAccess out = WriteAccess::Writable;
    try {
        // Setting the header's user version to what it holds writes the
        // first page: the file must take the write and its folder the journal.
        execPlain(QStringLiteral("BEGIN"));
        const qint64 version = scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
        execPlain(QStringLiteral("PRAGMA user_version = %1").arg(version));
        execPlain(QStringLiteral("ROLLBACK"));
    } catch (const DbError& e) {
        out = e.kind == DbError::Kind::Busy       ? WriteAccess::Busy
              : e.kind == DbError::Kind::Full     ? WriteAccess::Full
              : e.kind == DbError::Kind::Replaced ? WriteAccess::Replaced
                                                  : WriteAccess::ReadOnly;
        QSqlQuery q(connection());
        q.exec(QStringLiteral("ROLLBACK"));  // none may be open any more
    }
    execPlain(QStringLiteral("PRAGMA busy_timeout = %1").arg(wait));
    return out;
}

std::optional<Database::ChangeMark> Database::changeMark()
{
    sqlite3* h = sqliteHandleOf(*this);
    if (!h || !sqlite3_get_autocommit(h))
        return std::nullopt;
    // data_version moves with other connections' commits (the statement
    // looks at the file), the change count with this connection's own
    // writes; outside a transaction every write of the count has stayed.
    sqlite3_stmt* st = nullptr;
    int64_t others = -1;
    if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        others = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (others < 0)
        return std::nullopt;
    return ChangeMark{sqlite3_total_changes64(h), others};
}

QStringList Database::ensureIndexes(const TableDef& def)
{
    QStringList made;
    if (def.indexes.isEmpty() || !tableExists(def.name))
        return made;
    const QStringList have = columns(def.name);
    const auto hasColumn = [&have](const QString& c) { return have.contains(c, Qt::CaseInsensitive); };
    Transaction tx(*this);
    for (const QStringList& ix : def.indexes) {
        const QString name = indexName(def.name, ix);
        if (!std::all_of(ix.begin(), ix.end(), hasColumn)
            || scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?)"),
                      {name})
                   .toBool())
            continue;
        execPlain(createIndexSql(def.name, ix));
        made << name;
    }
    tx.commit();
    return made;
}

void Database::addColumn(const QString& table, const ColumnDef& col)
{
    execPlain(QStringLiteral("ALTER TABLE ") + quote(table) + QStringLiteral(" ADD COLUMN ")
              + columnDefinitionSql(col));
}

int Database::declaredTextSize(const QString& table, const QString& column)
{
    const QString type = scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                                {table, column})
                             .toString();
    static const QRegularExpression sized(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch m = sized.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void Database::widenTextColumn(const QString& table, const QString& column, int size)
{
    // SQLite cannot change a declared type in place: the table is made again
    // from its stored definition with the one type changed, its rows copied
    // across and its indexes made again, inside one transaction.
    const QString createSql =
        scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toString();
    const QRegularExpression typeOf(
        QStringLiteral("([(,]\\s*[\"`\\[]?%1[\"`\\]]?\\s+)[A-Za-z]+\\s*\\(\\s*\\d+\\s*\\)")
            .arg(QRegularExpression::escape(column)),
        QRegularExpression::CaseInsensitiveOption);
    if (createSql.isEmpty() || !typeOf.match(createSql).hasMatch())
        throw DbError(("no sized text column " + column + " in " + table).toStdString(), m_path,
                      DbError::Kind::Damaged);
    QString widened = createSql;
    widened.replace(typeOf, QStringLiteral("\\1TEXT(%1)").arg(size));
    std::vector<QString> indexes;
    for (const QVariantMap& r : rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                    "AND sql IS NOT NULL"),
                                     {table}))
        indexes.push_back(r.value(QStringLiteral("sql")).toString());
    const QString old = QStringLiteral("__widening_") + table;
    Transaction tx(*this);
    execPlain(QStringLiteral("ALTER TABLE ") + quote(table) + QStringLiteral(" RENAME TO ") + quote(old));
    execPlain(widened);
    execPlain(QStringLiteral("INSERT INTO ") + quote(table) + QStringLiteral(" SELECT * FROM ") + quote(old));
    execPlain(QStringLiteral("DROP TABLE ") + quote(old));
    for (const QString& sql : indexes)
        execPlain(sql);
    tx.commit();
}

void Database::dropTable(const QString& table)
{
    execPlain(QStringLiteral("DROP TABLE IF EXISTS ") + quote(table));
}

QString Database::quote(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString Database::qualify(const QString& alias, const QString& table)
{
    return quote(alias) + QLatin1Char('.') + quote(table);
}

// ------------------------------------------------------- cross-file transaction

void Database::inTransactionWith(const std::vector<std::pair<QString, Database*>>& others,
                                 const std::function<void(Database&)>& work)
{
    if (m_txDepth > 0)
        misuse(m_path, "files cannot be attached inside an open transaction");
    QStringList files{m_path};
    for (const auto& [alias, other] : others) {
        if (!other)
            misuse(m_path, ("no database given for " + alias).toStdString());
        if (other->m_txDepth > 0)
            // Its own connection would hold the lock this one needs to write.
            misuse(other->path(), ("database " + other->path() + " is inside an open transaction").toStdString());
        files << other->path();
    }

    std::vector<QString> attached;
    auto detachAll = [&]() {
        QString firstError;
        for (auto it = attached.rbegin(); it != attached.rend(); ++it) {
            QSqlQuery q(connection());
            q.prepare(QStringLiteral("DETACH DATABASE ?"));
            q.addBindValue(*it);
            if (!q.exec() && firstError.isEmpty())
                firstError = driverText(q.lastError());
        }
        attached.clear();
        return firstError;
    };

    try {
        for (const auto& [alias, other] : others) {
            exec(QStringLiteral("ATTACH DATABASE ? AS ?"), {other->path(), alias});
            attached.push_back(alias);
            const QString mode = scalar(QStringLiteral("PRAGMA ") + quote(alias)
                                        + QStringLiteral(".journal_mode = DELETE"))
                                     .toString()
                                     .toLower();
            if (mode != QLatin1String("delete"))
                throw DbError(("cannot set rollback-journal mode on " + other->path()).toStdString(), other->path(),
                              DbError::Kind::Other);
        }
        Transaction tx(*this);
        work(*this);
        tx.commit();
    } catch (const DbError& e) {
        detachAll();
        if (e.kind != DbError::Kind::Busy && e.kind != DbError::Kind::ReadOnly)
            throw;
        throw DbError(e.what(), culpritOf(e, files), e.kind);
    } catch (...) {
        detachAll();
        throw;
    }
    const QString error = detachAll();
    if (!error.isEmpty())
        misuse(m_path, ("cannot detach after the transaction committed: " + error).toStdString());
}

// ------------------------------------------------------------ whole files

namespace {
std::atomic<int> g_fileConnectionCounter{0};

QString fileConnectionName(const QString& nativePath)
{
    return QStringLiteral("qmv-file-%1:%2").arg(++g_fileConnectionCounter).arg(nativePath);
}
} // namespace

void copyDatabaseFile(const QString& sourceNativePath, const QString& targetNativePath)
{
    if (!QFileInfo(sourceNativePath).isFile())
        throw DbError(("database file not found: " + sourceNativePath).toStdString(), sourceNativePath,
                      QFileInfo::exists(sourceNativePath) ? DbError::Kind::NotAFile : DbError::Kind::Missing);
    if (QFileInfo::exists(targetNativePath))
        misuse(targetNativePath, ("copy target exists already: " + targetNativePath).toStdString());
    Database src(sourceNativePath, fileConnectionName(sourceNativePath));
    // VACUUM INTO reads the whole file in one read transaction and writes a
    // fresh file from it.
    src.exec(QStringLiteral("VACUUM INTO ?"), {targetNativePath}).finish();
}

namespace {

// How old a super-journal must be before nobody can be writing it when none
// of the files it lists is there to ask (another machine's names).
constexpr qint64 kSuperJournalSettleSecs = 60;
// The same for one that lists no file yet: a commit writes the names into it
// as soon as it has made it.
constexpr qint64 kEmptySuperJournalSettleSecs = 5;
// A journal names its super-journal at its end, before a short trailer.
constexpr qint64 kJournalTailBytes = 8192;

// Whether a journal still names the super-journal in a way SQLite acts on.
// SQLite plays a journal back only once its header has been written (its
// first byte is no longer zero: before that, nothing of the commit has
// reached the database file); one stopped earlier is never played back,
// whatever super-journal it names.
bool journalNames(const QString& journal, const QByteArray& superName)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return false;  // gone: committed or rolled back
    char first = 0;
    if (f.read(&first, 1) != 1 || first == 0)
        return false;
    const qint64 size = f.size();
    if (size > kJournalTailBytes && !f.seek(size - kJournalTailBytes))
        return true;  // cannot tell: keep the super-journal
    return f.readAll().contains(superName);
}

enum class Writer { None, Busy, Unknown };

// Whether a transaction writes a database file now, asked once without
// waiting and without writing anything. A commit holds this on every file it
// writes for as long as its super-journal is there. Opening the file plays
// back the journal a killed commit left on it, as any first reading of the
// file does; SQLite then removes the super-journal itself once no journal
// it lists names it any more. A missing file is not made.
Writer writerOf(const QString& nativeDatabase)
{
    if (!QFileInfo(nativeDatabase).isFile())
        return Writer::Unknown;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(nativeDatabase).constData(), &h, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(h);
        return Writer::Unknown;
    }
    sqlite3_busy_timeout(h, 0);
    const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    if (rc == SQLITE_OK)
        return Writer::None;
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED ? Writer::Busy : Writer::Unknown;
}

} // namespace

QStringList removeStaleSuperJournals(const QString& nativeFolder)
{
    QStringList removed;
    const QDateTime now = QDateTime::currentDateTime();
    const QString journalSuffix = QStringLiteral("-journal");
    for (const QFileInfo& fi :
         QDir(nativeFolder).entryInfoList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const qint64 age = fi.lastModified().secsTo(now);
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The child journals' full paths, each ended by a zero byte.
        QStringList children;
        for (const QByteArray& child : f.readAll().split('\0'))
            if (!child.isEmpty())
                children << QFile::decodeName(child);
        f.close();
        // A commit still on its way holds its files; a killed one's files
        // are played back from their journals here.
        bool asked = false;
        bool writing = false;
        for (const QString& child : children) {
            if (!child.endsWith(journalSuffix))
                continue;
            switch (writerOf(child.chopped(journalSuffix.size()))) {
            case Writer::None: asked = true; break;
            case Writer::Busy: writing = true; break;
            case Writer::Unknown: break;
            }
        }
        if (writing)
            continue;
        if (!QFileInfo::exists(fi.filePath())) {
            removed << fi.fileName();  // SQLite removed it as it played the journals back
            continue;
        }
        // Without a file to ask (none named yet, or none there) only its age
        // tells that no commit is writing it any more.
        if (!asked && age < (children.isEmpty() ? kEmptySuperJournalSettleSecs : kSuperJournalSettleSecs))
            continue;
        const QByteArray superName = QFile::encodeName(fi.fileName());
        bool named = false;
        for (const QString& child : children)
            named = named || journalNames(child, superName);
        if (!named && QFile::remove(fi.filePath()))
            removed << fi.fileName();
    }
    return removed;
}

bool databaseFileIsHeld(const QString& nativePath)
{
    const std::optional<DbError> problem = checkDatabaseFileFree(nativePath);
    return problem && problem->kind == DbError::Kind::Busy;
}

std::optional<DbError> checkDatabaseFileFree(const QString& nativePath)
{
    const QFileInfo fi(nativePath);
    if (!fi.exists())
        return std::nullopt;
    if (!fi.isFile())
        return DbError((QStringLiteral("not a file: ") + nativePath).toStdString(), nativePath,
                       DbError::Kind::NotAFile);
    const QString name = fileConnectionName(nativePath);
    std::optional<DbError> problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(nativePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            problem = DbError((QStringLiteral("cannot open: ") + driverText(db.lastError())).toStdString(), nativePath,
                              kindOfFailedOpen(nativePath, db.lastError()));
        } else {
            // An exclusive lock is granted only when no other connection
            // reads or writes the file; it is given back at once.
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("BEGIN EXCLUSIVE")))
                q.exec(QStringLiteral("ROLLBACK"));
            else
                problem = DbError((QStringLiteral("cannot lock: ") + driverText(q.lastError())).toStdString(),
                                  nativePath, kindOf(q.lastError()));
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

std::optional<DbError> checkDatabaseFile(const QString& nativePath, const QStringList& requiredTables)
{
    const auto problem = [&nativePath](const QString& text, DbError::Kind kind) {
        return std::optional<DbError>(DbError(text.toStdString(), nativePath, kind));
    };
    if (!QFileInfo(nativePath).isFile())
        return QFileInfo::exists(nativePath)
                   ? problem(QStringLiteral("not a file: ") + nativePath, DbError::Kind::NotAFile)
                   : problem(QStringLiteral("database file not found: ") + nativePath, DbError::Kind::Missing);
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return problem(QStringLiteral("cannot read ") + nativePath + QStringLiteral(": ") + f.errorString(),
                       QFileInfo(nativePath).isReadable() ? DbError::Kind::Other : DbError::Kind::Denied);
    // Opening a file of some other kind would let the driver start a new
    // database over it on the first write; look at its header first.
    if (!f.read(16).startsWith(QByteArrayLiteral("SQLite format 3")))
        return problem(QStringLiteral("not a database of this program: ") + nativePath, DbError::Kind::Damaged);
    f.close();
    try {
        Database db(nativePath, fileConnectionName(nativePath));
        const std::vector<QVariantMap> rows = db.rows(QStringLiteral("PRAGMA integrity_check"));
        if (rows.empty())
            return problem(QStringLiteral("integrity check gave no answer"), DbError::Kind::Damaged);
        const QString first = rows.front().first().toString();
        if (first != QLatin1String("ok"))
            return problem(first, DbError::Kind::Damaged);
        for (const QString& t : requiredTables)
            if (!db.tableExists(t))
                return problem(QStringLiteral("table missing: ") + t, DbError::Kind::Damaged);
        return std::nullopt;
    } catch (const DbError& e) {
        // Held by another program past the wait, the file says nothing of
        // its soundness: the kind tells that apart from a damaged file.
        return e;
    }
}

bool databaseFileIsSound(const QString& nativePath, const QStringList& requiredTables, QString* why)
{
    const std::optional<DbError> problem = checkDatabaseFile(nativePath, requiredTables);
    if (problem && why)
        *why = problem->kind == DbError::Kind::Missing ? QStringLiteral("cannot read ") + nativePath
                                                       : QString::fromStdString(problem->what());
    return !problem;
}

// ------------------------------------------------------------------- registry

namespace DatabaseRegistry {
namespace {

// An open handle and the file it opened.
struct Handle {
    std::shared_ptr<Database> db;
    dev_t device = 0;
    ino_t inode = 0;
};

std::mutex g_mutex;
std::map<QString, Handle>& handles()
{
    static std::map<QString, Handle> map;
    return map;
}

bool fileOf(const QString& nativePath, dev_t* device, ino_t* inode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(nativePath).constData(), &st) != 0)
        return false;
    *device = st.st_dev;
    *inode = st.st_ino;
    return true;
}

QString keyFor(const QString& nativePath)
{
    // The folder is canonicalised (symbolic links, "..") so that two spellings
    // of one file share a handle; the file itself may not exist yet.
    const QFileInfo fi(nativePath);
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (dir.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : dir) + QLatin1Char('/')
           + fi.fileName();
}

} // namespace

std::shared_ptr<Database> open(const QString& windowsPath, bool create)
{
    return openNative(DataRoot::resolve(windowsPath), create);
}

// The handles live in a static map, which would be destroyed after Qt's
// own database globals when a program returns from main with files still
// open. The application object closes them on its way out instead, while
// Qt is whole.
namespace {
void closeWithTheApplication()
{
    static QPointer<QCoreApplication> registeredWith;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || registeredWith == app)
        return;
    registeredWith = app;
    qAddPostRoutine(&closeAll);
}
} // namespace

std::shared_ptr<Database> openNative(const QString& nativePath, bool create)
{
    std::lock_guard lock(g_mutex);
    closeWithTheApplication();
    auto& map = handles();
    QString key = keyFor(nativePath);
    if (auto it = map.find(key); it != map.end()) {
        dev_t device = 0;
        ino_t inode = 0;
        if (fileOf(key, &device, &inode) && device == it->second.device && inode == it->second.inode)
            return it->second.db;
        // Another file under the name, or none: the old handle stays with
        // those who hold it.
        map.erase(it);
    }
    const QFileInfo fi(key);
    const bool made = !fi.exists();
    if (made) {
        if (!create)
            throw DbError(("database file not found: " + key).toStdString(), key, DbError::Kind::Missing);
        if (!QDir().mkpath(fi.absolutePath()))
            throw fileNotWritten(("cannot create folder " + fi.absolutePath()).toStdString(), key);
        key = keyFor(key);
        if (auto it = map.find(key); it != map.end())
            return it->second.db;
    } else if (!fi.isFile()) {
        throw DbError(("not a database file: " + key).toStdString(), key, DbError::Kind::NotAFile);
    }
    // The file as it was before the open and after it: one replaced
    // meanwhile is not taken for the one the connection holds.
    Handle handle;
    const bool before = fileOf(key, &handle.device, &handle.inode);
    const QString name = QStringLiteral("qmv-db-%1:%2").arg(++g_connectionCounter).arg(key);
    try {
        handle.db = std::make_shared<Database>(key, name);
    } catch (const DbError& e) {
        // A file to be made that is still not there could not be made: its
        // folder says why, it is no file gone missing.
        if (made && e.kind == DbError::Kind::Missing)
            throw fileNotWritten(e.what(), key);
        throw;
    }
    dev_t device = 0;
    ino_t inode = 0;
    const bool after = fileOf(key, &device, &inode);
    if (after && (made || (before && device == handle.device && inode == handle.inode))) {
        handle.device = device;
        handle.inode = inode;
        map.emplace(key, handle);
    }
    return handle.db;
}

void release(const QString& windowsPath)
{
    const QString key = keyFor(DataRoot::resolve(windowsPath));
    std::lock_guard lock(g_mutex);
    handles().erase(key);
}

void closeAll()
{
    std::map<QString, Handle> dropped;
    {
        std::lock_guard lock(g_mutex);
        dropped.swap(handles());
    }
}

} // namespace DatabaseRegistry
} // namespace qmv
