/*
 * Makes one new registered name per floor out of an existing one. The source's lines are read once
 * from the project file; then, in a transaction with the take-off file attached, each floor gets a
 * name row there and its own copies of the lines in the project file. copyName words the new name
 * from the first source line, while each copied line gets a label made from its own member and the
 * floor. The list is renumbered last, inside the same transaction. floorOfText turns typed text
 * into the floor numbers this works with.
 */
#include "pellun/engine/FloorCopy.h"

#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"
#include "shared/list/ListRepository.h"
#include "shared/list/RowOperations.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

namespace qmv::pellun::floorcopy {

namespace {

// The schema name the take-off file is attached under; inside a transaction its tables are reached
// through it, the project's through main.
const QString kAlias = QStringLiteral("h");

// A floor's copy carries what a row copy carries, but for the name, the
// floor and the label, which it writes for its floor itself.
QStringList copiedColumns()
{
    // copyToFloors appends these columns to its INSERT with values of its own, so leaving them in
    // the copied list would name them twice.
    const QStringList own{QStringLiteral("部階名符"), QStringLiteral("階"), QStringLiteral("登録名")};
    QStringList c;
    for (const QString& column : shared::list::RowOperations::copiedColumns())
        if (!own.contains(column))
            c << column;
    return c;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

std::optional<int> floorOfText(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < kLowestFloor || v > kHighestFloor)
        return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
}

QString copyName(const QString& memberName, bool hasMember, int floor, const QString& street1,
                 const QString& street2, const QString& street3)
{
    const QString label = shared::list::Search_Kai(floor);
    if (!hasMember)
        return label;
    // Member M, label L and streets A, B, C give "M LA通B～C"; empty streets still leave the two
    // marks, as in "M L通～".
    return memberName + QLatin1Char(' ') + label + street1 + QStringLiteral("通") + street2 + QStringLiteral("～")
           + street3;
}

std::vector<int32_t> copyToFloors(Database& genba, Database& hiroi, Database& master, int16_t shukkabiMode,
                                  int32_t source, int first, int last)
{
    // Columns this project file lacks are dropped here, as naming one would make the SELECT and
    // the INSERT fail.
    QStringList always;
    QStringList whenSet;
    for (const QString& c : copiedColumns())
        if (genba.columnExists(QStringLiteral("加工テーブル"), c))
            always << c;
    for (const QString& c : shared::list::RowOperations::copiedWhenSetColumns())
        if (genba.columnExists(QStringLiteral("加工テーブル"), c))
            whenSet << c;
    const QStringList all = always + whenSet;
    QStringList quoted;
    for (const QString& c : all)
        quoted << Database::quote(c);

    // The order matters twice: the first row supplies the new name's text, and the copies get
    // their 行No in this order.
    const std::vector<QVariantMap> rows = genba.rows(
        QStringLiteral("SELECT %1 FROM 加工テーブル WHERE 登録名 = ? ORDER BY 頁, 行").arg(quoted.join(QLatin1Char(','))),
        {source});
    // Comes before the range test, so a source without lines is refused even when the range is
    // empty.
    if (rows.empty())
        throw FloorCopyRefused(QStringLiteral("複写する登録名にzevの行がありません。"));
    std::vector<int32_t> made;
    if (first > last)
        return made;

    const shared::list::MasterNameCache names = shared::list::MasterNameCache::load(master, shukkabiMode);
    const QVariantMap& head = rows.front();
    // Only the first line decides the name. If it has no member the name is the bare floor label,
    // yet later lines that have one are still copied.
    const bool hasMember = !head.value(QStringLiteral("部位")).isNull();
    const QString headMember = names.Search_Bui(head.value(QStringLiteral("部位")).toLongLong());
    // All tables with a 登録AN count, not just 登録名: take-off rows can keep the number of a name that
    // is gone (deleteAllNames leaves them so), and a new name given that number would take over
    // their links.
    QStringList linked;
    for (const QString& t : hiroi.tables())
        if (hiroi.columnExists(t, QStringLiteral("登録AN")))
            linked << t;

    genba.inTransactionWith({{kAlias, &hiroi}}, [&](Database& db) {
        // The next number is taken inside the transaction: one above every
        // 登録AN of the take-off file.
        int64_t highest = 0;
        // Maxima of 12 and 40 make 41 the first new number. A table without rows yields NULL,
        // which reads as 0.
        for (const QString& t : linked)
            highest = std::max<int64_t>(
                highest,
                db.scalar(QStringLiteral("SELECT MAX(登録AN) FROM %1").arg(Database::qualify(kAlias, t))).toLongLong());
        // Copies are numbered above every present line, so they clash with none until the
        // renumbering.
        int64_t gyoNo = db.scalar(QStringLiteral("SELECT MAX(行No) FROM main.加工テーブル")).toLongLong();

        for (int floor = first; floor <= last; ++floor) {
            const int64_t number = ++highest;
            // The count runs in 64 bits so that going past the 32-bit limit can be seen; the throw
            // leaves the transaction and undoes the floors already made.
            if (number > std::numeric_limits<int32_t>::max())
                throw DbError("登録名の番号がこれ以上増やせません");
            const QString name = copyName(headMember, hasMember, floor, text(head.value(QStringLiteral("通り1"))),
                                          text(head.value(QStringLiteral("通り2"))),
                                          text(head.value(QStringLiteral("通り3"))));
            db.exec(QStringLiteral("INSERT INTO %1 (登録AN, 登録名, 部位番号, 表示番号, 定尺重量合計, 取付重量合計) "
                                   "VALUES (?, ?, 0, 0, 0, 0)")
                        .arg(Database::qualify(kAlias, QStringLiteral("登録名"))),
                    {static_cast<qlonglong>(number), name});
            made.push_back(static_cast<int32_t>(number));
            for (const QVariantMap& r : rows) {
                // The name row is already written at this point, so a source whose lines all lack
                // a member still yields a name for each floor, without lines.
                if (r.value(QStringLiteral("部位")).isNull())
                    continue;
                const QString member = names.Search_Bui(r.value(QStringLiteral("部位")).toLongLong());
                const shared::list::RowLabel label = shared::list::Make_BuKaiMeiFu(
                    member, shared::list::Search_Kai(floor), QString(), QString(), text(r.value(QStringLiteral("名称"))),
                    text(r.value(QStringLiteral("符号"))));
                // The columns copied only when set keep the table's default
                // otherwise.
                QStringList cols;
                QVariantList values;
                for (const QString& c : all) {
                    const QVariant v = r.value(c);
                    // Binding NULL would override the default, so the column is left out; the
                    // column list can therefore differ from row to row and the statement is built
                    // anew for each.
                    if (v.isNull() && whenSet.contains(c))
                        continue;
                    cols << Database::quote(c);
                    values << v;
                }
                cols << QStringLiteral("登録名") << QStringLiteral("階") << QStringLiteral("部階名符")
                     << QStringLiteral("追加No") << QStringLiteral("行No");
                // These values must stand in the order of the columns just appended, since they
                // are bound by position.
                values << static_cast<qlonglong>(number) << floor << label.buKaiMeiFu << 0
                       << static_cast<qlonglong>(++gyoNo);
                QStringList marks;
                for (qsizetype i = 0; i < cols.size(); ++i)
                    marks << QStringLiteral("?");
                db.exec(QStringLiteral("INSERT INTO main.加工テーブル (%1) VALUES (%2)")
                            .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values);
            }
        }
        // Runs on the transaction's connection, so a failed renumbering takes the copies back too.
        shared::list::ListRepository repo(db);
        shared::list::RowOperations(repo).renumber();
    });
    return made;
}

} // namespace qmv::pellun::floorcopy
