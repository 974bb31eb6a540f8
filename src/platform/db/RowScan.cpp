/*
 * Reads the rows of one SQL statement straight from SQLite's statement object, or through a
 * QSqlQuery when the connection has no SQLite handle. The constructor makes that choice, and the
 * other methods follow it. On the SQLite path next() steps the statement and the value accessors
 * read the row it stopped on, so they need a next() that returned true. eachRow() sits on top: it
 * reuses prepared statements kept in the Database and resets a kept one when its reading ends.
 */
#include "platform/db/RowScan.h"
#include "platform/db/SqliteHandle.h"

#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qmv {

namespace {

// A value the driver binds as Null: a null variant, and a null text, byte
// array or invalid date or time.
bool boundAsNull(const QVariant& v)
{
    if (v.isNull())
        return true;
    // In Qt 6 a valid variant holding a null QString or byte array is not null itself, so the held
    // value is looked at as well.
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

} // namespace

sqlite3* sqliteHandleOf(Database& db)
{
    const QSqlDatabase c = db.connection();
    if (!c.isValid() || !c.driver())
        return nullptr;
    const QVariant h = c.driver()->handle();
    // The type name is compared before the contents are read, since another driver's handle()
    // holds a pointer of another type.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    // constData() points at the pointer stored in the variant, not at the database, hence the cast
    // to a pointer to sqlite3* and one dereference.
    return *static_cast<sqlite3* const*>(h.constData());
}

// The value is converted by storableValue first, so the null test and the switch both see what
// will be stored. A type not listed, such as an unsigned 64-bit integer, is bound as its text.
int bindStoredValue(sqlite3_stmt* stmt, int index, const QVariant& given)
{
    const QVariant v = storableValue(given);
    if (boundAsNull(v))
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call: b is gone at the return,
        // while the statement is stepped later.
        return sqlite3_bind_blob(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    }
}

// State of one scan. Either query is set and db and stmt stay null, or db is set and query stays
// empty. The database is not owned, and restart() and fail() use it, so it must outlive the scan.
struct RowScan::Impl {
    QString sql;
    Database* database = nullptr;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Set once the rows have ended, a step has failed or finish() was called; on the SQLite path
    // next() then answers false without stepping.
    bool done = false;
    // Another driver: the rows come through a query.
    std::optional<QSqlQuery> query;
    // Owns the bytes behind the view that text() returns on the query path; the next text()
    // overwrites them. Mutable because text() is const.
    mutable QByteArray textBuffer;

    // Takes the code and message of the handle's latest SQLite call, so it must run before another
    // call on that handle replaces them.
    [[noreturn]] void fail(const QString& what) const
    {
        throw DbError((what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" [")
                       + sql + u']')
                          .toStdString(),
                      database ? database->path() : QString(),
                      kindOfSqliteCode(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))));
    }

    void bind(int index, const QVariant& given)
    {
        if (bindStoredValue(stmt, index, given) != SQLITE_OK)
            fail(QStringLiteral("cannot bind value"));
    }
};

RowScan::RowScan(Database& db, const QString& sql, const QVariantList& params) : d(std::make_unique<Impl>())
{
    d->sql = sql;
    d->database = &db;
    d->db = sqliteHandleOf(db);
    if (!d->db) {
        d->query.emplace(db.exec(sql, params));
        return;
    }
    const QByteArray text = sql.toUtf8();
    // The length counts UTF-8 bytes, not characters. With no tail pointer asked for, SQLite
    // compiles the first statement of the text and ignores what follows.
    if (sqlite3_prepare_v2(d->db, text.constData(), static_cast<int>(text.size()), &d->stmt, nullptr) != SQLITE_OK) {
        // A failed prepare leaves the statement null, and finalizing null does nothing, so fail()
        // still reads the message of the prepare.
        sqlite3_finalize(d->stmt);
        d->stmt = nullptr;
        d->fail(QStringLiteral("cannot prepare statement"));
    }
    // SQLite numbers parameters from 1, so params.at(0) goes to parameter 1.
    for (int i = 0; i < params.size(); ++i)
        d->bind(i + 1, params.at(i));
}

RowScan::~RowScan()
{
    if (d->stmt)
        sqlite3_finalize(d->stmt);
}

// The SQLite path reuses the compiled statement; the query path runs the SQL again through
// Database::exec.
void RowScan::restart(const QVariantList& params)
{
    if (!d->db) {
        d->query.emplace(d->database->exec(d->sql, params));
        return;
    }
    // SQLite refuses to bind on a statement in mid-run, so the reset comes first. Clearing sets
    // the parameters to Null, so a shorter list leaves no old values behind: after (5, 7), a
    // restart with (9) runs with 9 and Null.
    sqlite3_reset(d->stmt);
    sqlite3_clear_bindings(d->stmt);
    d->done = false;
    for (int i = 0; i < params.size(); ++i)
        d->bind(i + 1, params.at(i));
}

void RowScan::finish()
{
    if (d->query) {
        d->query->finish();
        return;
    }
    sqlite3_reset(d->stmt);
    // Without this, next() would step the reset statement and start it over from its first row.
    d->done = true;
}

// One statement kept with its connection, and whether a reading of it runs.
struct Database::KeptStatements {
    struct Kept {
        QString sql;
        std::unique_ptr<RowScan> scan;
        bool reading = false;
    };
    // Few texts to a connection; each entry stays where it is while another
    // is added by a reading inside it.
    std::vector<std::unique_ptr<Kept>> statements;
};

// Looks up a kept statement by its exact SQL text, restarts it or prepares and keeps a new one,
// then steps it to the last row. An exception from row or from a step reaches the caller after the
// guard below has released the statement.
void RowScan::eachRow(Database& db, const QString& sql, const QVariantList& params,
                      const std::function<void(const RowScan&)>& row)
{
    // The deleter is supplied here, where KeptStatements is a complete type and can be deleted.
    if (!db.m_kept)
        db.m_kept = {new Database::KeptStatements, [](Database::KeptStatements* k) { delete k; }};
    auto& statements = db.m_kept->statements;
    const auto it = std::find_if(statements.begin(), statements.end(), [&](const auto& k) { return k->sql == sql; });
    Database::KeptStatements::Kept* kept = it == statements.end() ? nullptr : it->get();
    if (kept && kept->reading) {
        // Restarting the kept scan would take the rows away from the outer reading, which is still
        // stepping it.
        RowScan inner(db, sql, params);
        while (inner.next())
            row(inner);
        return;
    }
    if (kept) {
        kept->scan->restart(params);
    } else {
        auto made = std::make_unique<Database::KeptStatements::Kept>();
        made->sql = sql;
        // Prepared before the entry joins the list, so a statement that fails to prepare throws
        // and leaves no entry.
        made->scan = std::make_unique<RowScan>(db, sql, params);
        kept = made.get();
        statements.push_back(std::move(made));
    }
    struct Reading {
        Database::KeptStatements::Kept& kept;
        explicit Reading(Database::KeptStatements::Kept& k) : kept(k) { kept.reading = true; }
        ~Reading()
        {
            kept.reading = false;
            kept.scan->finish();
        }
    } reading(*kept);
    while (kept->scan->next())
        row(*kept->scan);
}

int RowScan::columnCount() const
{
    if (d->query)
        return d->query->record().count();
    return sqlite3_column_count(d->stmt);
}

QString RowScan::columnName(int col) const
{
    if (d->query)
        return d->query->record().fieldName(col);
    // The driver's record drops the quotes a name may carry.
    return QString::fromUtf8(sqlite3_column_name(d->stmt, col)).remove(u'"');
}

bool RowScan::next()
{
    if (d->query)
        return d->query->next();
    // SQLite starts a finished statement over when it is stepped again, so without this test a
    // call after the end would yield the first row once more.
    if (d->done)
        return false;
    const int rc = sqlite3_step(d->stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Set before fail() can throw, so a scan whose step failed also answers false until it is
    // restarted.
    d->done = true;
    if (rc != SQLITE_DONE)
        d->fail(QStringLiteral("statement failed"));
    // Done: the statement lets go of its read lock at once.
    sqlite3_reset(d->stmt);
    return false;
}

RowScan::Kind RowScan::kind(int col) const
{
    if (d->query) {
        const QVariant v = d->query->value(col);
        // A null variant still carries a type, so it is tested before the type is mapped.
        if (v.isNull())
            return Kind::Null;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return Kind::Integer;
        case QMetaType::Double: return Kind::Real;
        case QMetaType::QByteArray: return Kind::Blob;
        default: return Kind::Text;
        }
    }
    switch (sqlite3_column_type(d->stmt, col)) {
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    case SQLITE_BLOB: return Kind::Blob;
    default: return Kind::Null;
    }
}

// Writes value when it returns Kind::Integer and otherwise leaves it as it was, so the caller
// tests the result first.
RowScan::Kind RowScan::integer(int col, int64_t& value) const
{
    if (d->query) {
        const Kind k = kind(col);
        if (k == Kind::Integer)
            value = d->query->value(col).toLongLong();
        return k;
    }
    sqlite3_value* v = sqlite3_column_value(d->stmt, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: value = sqlite3_value_int64(v); return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    case SQLITE_BLOB: return Kind::Blob;
    default: return Kind::Null;
    }
}

int64_t RowScan::toInt64(int col) const
{
    if (d->query)
        return d->query->value(col).toLongLong();
    // One call into the statement per value; its accessors take no lock,
    // which is sound since one thread uses a connection.
    sqlite3_value* v = sqlite3_column_value(d->stmt, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v);
    case SQLITE_NULL: return 0;
    // Other kinds go through QVariant, because SQLite converts differently: for the text 12.5 it
    // would give 12, where QVariant gives 0.
    default: return value(col).toLongLong();
    }
}

// isNull tells a stored 0 from a Null, as both return 0.
int64_t RowScan::toInt64(int col, bool& isNull) const
{
    if (d->query) {
        const QVariant v = d->query->value(col);
        isNull = v.isNull();
        return v.toLongLong();
    }
    sqlite3_value* v = sqlite3_column_value(d->stmt, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: isNull = false; return sqlite3_value_int64(v);
    case SQLITE_NULL: isNull = true; return 0;
    default: isNull = false; return value(col).toLongLong();
    }
}

double RowScan::toDouble(int col) const
{
    if (d->query)
        return d->query->value(col).toDouble();
    sqlite3_value* v = sqlite3_column_value(d->stmt, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return 0;
    default: return value(col).toDouble();
    }
}

QVariant RowScan::value(int col) const
{
    if (d->query)
        return d->query->value(col);
    // The type is read before an accessor runs, as SQLite leaves it undefined after a conversion.
    switch (sqlite3_column_type(d->stmt, col)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(d->stmt, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(d->stmt, col));
    case SQLITE_TEXT: return QVariant(string(col));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(d->stmt, col));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(d->stmt, col)));
    }
    // A valid variant of type QString without a value: isNull() is true and toString() is empty.
    default: return QVariant(QMetaType(QMetaType::QString));
    }
}

QByteArrayView RowScan::text(int col) const
{
    if (d->query) {
        d->textBuffer = d->query->value(col).toString().toUtf8();
        return d->textBuffer;
    }
    // The pointer is fetched before the length, since this call may convert the value and the
    // length must be that of the UTF-8 form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(d->stmt, col));
    return QByteArrayView(bytes, sqlite3_column_bytes(d->stmt, col));
}

QString RowScan::string(int col) const
{
    if (d->query)
        return d->query->value(col).toString();
    const QByteArrayView bytes = text(col);
    if (bytes.isValidUtf8()) {
        // Qt's decoder takes a leading byte-order mark for a mark and drops
        // it; a text is read as it is stored, as the driver reads it.
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            QStringDecoder asStored(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            return asStored(bytes);
        }
        return QString::fromUtf8(bytes);
    }
    // The driver reads text as UTF-16 converted by SQLite, which turns bytes
    // that are not UTF-8 into other characters than Qt's decoder would.
    const auto* chars = static_cast<const char16_t*>(sqlite3_column_text16(d->stmt, col));
    // The count is in bytes and a UTF-16 unit takes two: 10 bytes make 5 units. The view in bytes
    // must not be used from here on, as the conversion can replace its buffer.
    return QString(reinterpret_cast<const QChar*>(chars), sqlite3_column_bytes16(d->stmt, col) / 2);
}

} // namespace qmv
