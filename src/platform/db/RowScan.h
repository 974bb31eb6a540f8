#pragma once
// A forward reader over the rows of one statement, for the scans that read
// a whole processing list (the weight tallies). Database::exec hands every
// value of every row out as a QVariant, which costs more than the database's
// own work on a list of tens of thousands of lines; here a value is read
// where it lies, as a number or as UTF-8 bytes, and nothing is kept of the
// rows already passed.
//
// The scan works on the connection's own SQLite handle, so the program
// links the SQLite library that Qt's driver uses (the system's; a Qt built
// with its own copy of SQLite needs its system-SQLite option). With another
// driver behind the connection the rows come through a query instead.
//
// Parameters are bound as Database::exec binds them (dates as ISO text,
// booleans as 0 / -1). Like exec's query, an unfinished scan holds a read
// lock on the file until it is destroyed. Throws DbError with the driver's
// text when the statement cannot be prepared or a step fails.

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

namespace qmv {

class Database;

class RowScan {
public:
    RowScan(Database& db, const QString& sql, const QVariantList& params = {});
    ~RowScan();
    RowScan(const RowScan&) = delete;
    RowScan& operator=(const RowScan&) = delete;

    // The statement's columns, as a query's record names them.
    int columnCount() const;
    QString columnName(int col) const;

    // Steps to the next row; false after the last.
    bool next();
    // Runs the statement again from its first row with other parameters
    // (a lookup repeated for many keys is prepared once).
    void restart(const QVariantList& params);
    // Lets go of the file before the last row (a read that stops early):
    // next() is false until the next restart.
    void finish();

    // Reads the rows of a statement prepared once for the database (a
    // lookup repeated for every picture of a print), from its first row
    // with the parameters given, calling `row` with each. The statement is
    // kept with the database's connection and goes before it closes: a
    // database opened again, or another file under the name, is another
    // connection with statements of its own. However the reading ends, the
    // statement lets go of the file, so no read lock stays between calls.
    // A statement read again from inside its own reading is prepared afresh
    // for the inner one.
    static void eachRow(Database& db, const QString& sql, const QVariantList& params,
                        const std::function<void(const RowScan&)>& row);

    // What the value of a column of the current row is stored as.
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind(int col) const;
    bool isNull(int col) const { return kind(col) == Kind::Null; }
    // The value as a number, as the same value read through Database::exec
    // converts (QVariant::toLongLong, toDouble); 0 for Null.
    int64_t toInt64(int col) const;
    // The same, and whether the value is Null, in one look.
    int64_t toInt64(int col, bool& isNull) const;
    double toDouble(int col) const;
    // The value as Database::exec's query gives it, for the few values a
    // scan keeps.
    QVariant value(int col) const;
    // The kind and, for a stored integer, its value, in one look (the sums
    // over a whole list check every value's kind).
    Kind integer(int col, int64_t& value) const;
    // Text as UTF-8, valid until the next call on this scan.
    QByteArrayView text(int col) const;
    // A stored text as Database::exec's query gives it (bytes that are not
    // UTF-8 read as the driver reads them).
    QString string(int col) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qmv
