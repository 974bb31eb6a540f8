/*
 * Reads and writes single slots of the numbered name lists and fills whole ranges of them. A
 * NameList supplies the table and field names, quoted into the SQL text, while slot numbers and
 * names are bound as values. hasRow, name and setName work on whichever list they are given; the
 * two fills and saveGradeNames write to fixed tables. Each writing function opens its own
 * Transaction and commits at its end, so an exception on the way leaves none of its rows behind.
 */
#include "zoriri/engine/MasterTables.h"

#include "platform/db/Database.h"

#include <array>

namespace qmv::zoriri::masters {

namespace {

const QString kMembers = QStringLiteral("部位名テーブル");
const QString kMembers2 = QStringLiteral("部位名２テーブル");
const QString kWideBlank = QStringLiteral("　");

QString from(const NameList& list)
{
    return Database::quote(list.table);
}

QString field(const NameList& list)
{
    return Database::quote(list.nameField);
}

QString number(const NameList& list)
{
    return Database::quote(list.numberField);
}

} // namespace

NameList memberList() { return {kMembers, QStringLiteral("部位名")}; }
NameList memberList2() { return {kMembers2, QStringLiteral("部位名")}; }
NameList positionList() { return {QStringLiteral("名称名テーブル"), QStringLiteral("名称名")}; }
NameList markList() { return {QStringLiteral("符号名テーブル"), QStringLiteral("符号名")}; }
NameList foremanList() { return {kMembers2, QStringLiteral("職長名")}; }

bool hasRow(Database& db, const NameList& list, qint64 n)
{
    // Selects the constant 1 and not the name, so a row whose name is Null still counts as
    // present.
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(from(list), number(list)), {n}).isNull();
}

QVariant name(Database& db, const NameList& list, qint64 n)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field(list), from(list), number(list)), {n});
}

Written setName(Database& db, const NameList& list, qint64 n, const QString& name, bool addMissing)
{
    // An empty name is stored as the empty text, not as Null.
    const QString text = name.isNull() ? QStringLiteral("") : name;
    Transaction tx(db);
    Written result = Written::NoRow;
    if (hasRow(db, list, n)) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(from(list), field(list), number(list)),
                {text, n});
        result = Written::Updated;
    } else if (addMissing) {
        // %3, the number field, comes before %2 here, so n is bound first; the UPDATE above binds
        // the text first.
        db.exec(QStringLiteral("INSERT INTO %1 (%3, %2) VALUES (?, ?)").arg(from(list), field(list), number(list)),
                {n, text});
        result = Written::Added;
    }
    tx.commit();
    return result;
}

int fillMemberTable2(Database& db)
{
    // A number without a name gets the empty text, never Null.
    std::array<QString, 11> names;
    names.fill(QStringLiteral(""));
    {
        // Read in a scope of its own, so that this query is gone before the transaction starts.
        QSqlQuery q = db.exec(QStringLiteral("SELECT 番号, 部位名 FROM 部位名テーブル ORDER BY 番号"));
        while (q.next()) {
            const qint64 no = q.value(0).toLongLong();
            if (no >= 0 && no <= 10 && !q.value(1).isNull())
                names[size_t(no)] = q.value(1).toString();
        }
    }
    int written = 0;
    Transaction tx(db);
    for (int i = 0; i < 100; ++i) {
        const QString member = i <= 10 ? names[size_t(i)] : kWideBlank;
        QSqlQuery q = db.exec(QStringLiteral("SELECT 部位名 FROM 部位名２テーブル WHERE 番号 = ?"), {i});
        if (!q.next()) {
            // The read is finished on both paths before the same table is written.
            q.finish();
            db.exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (?, ?, ?, ?)"),
                    {i, member, kWideBlank, kWideBlank});
            ++written;
            continue;
        }
        const QVariant current = q.value(0);
        q.finish();
        if (current.isNull() || (current.toString() == kWideBlank && i <= 10)) {
            db.exec(QStringLiteral("UPDATE 部位名２テーブル SET 部位名 = ? WHERE 番号 = ?"), {member, i});
            ++written;
        }
    }
    tx.commit();
    return written;
}

int fillForemen(Database& db)
{
    int added = 0;
    Transaction tx(db);
    for (int i = 11; i <= 99; ++i) {
        // Only the number is looked up: a row whose foreman is Null or blank counts as present and
        // is not touched.
        if (hasRow(db, foremanList(), i))
            continue;
        db.exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (?, ?, ?, ?)"),
                {i, kWideBlank, kWideBlank, kWideBlank});
        ++added;
    }
    tx.commit();
    return added;
}

void saveGradeNames(Database& db, const std::array<QString, 10>& names)
{
    Transaction tx(db);
    for (int code = 1; code <= 10; ++code) {
        const QString& n = names[size_t(code - 1)];
        // Null becomes the empty text, as in setName.
        const QString value = n.isNull() ? QStringLiteral("") : n;
        if (db.scalar(QStringLiteral("SELECT 1 FROM T_SD WHERE SDコード = ?"), {code}).isNull())
            db.exec(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (?, ?)"), {code, value});
        else
            db.exec(QStringLiteral("UPDATE T_SD SET SD名 = ? WHERE SDコード = ?"), {value, code});
    }
    tx.commit();
}

} // namespace qmv::zoriri::masters
