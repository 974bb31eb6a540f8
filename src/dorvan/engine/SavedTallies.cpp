/*
 * Stores finished weight tallies in the project database and rebuilds them from there. A tally is
 * one header row plus rows in one or two detail tables, all joined by a creation date and time
 * that serve as its key. Each save runs in one transaction: beginSave deletes the replaced tally
 * and picks a free key, the rows and header go in, their counts are checked, and only then does it
 * commit. The floor and member loads go through beginLoad and, unless only totals are kept,
 * takeRows, and then have the shared engine work the tally out again; the list load fills its
 * result straight from the columns.
 */
#include "dorvan/engine/SavedTallies.h"

#include "dorvan/engine/FloorTallyChoices.h"
#include "shared/CodeTables.h"
#include "shared/tally/MemberTallyRun.h"

#include <QSqlQuery>

namespace qmv::dorvan {

using shared::tally::FloorTally;
using shared::tally::SavedTallyRow;
using shared::tally::TallyResult;
using vb::Currency;

namespace {

const QString kHeaderTable = QStringLiteral("重量集計名称");
const QString kListTable = QStringLiteral("重量集計");
// Detail tables of every kind; a deletion clears the key in each.
const QStringList kDetailTables = {QStringLiteral("重量集計"), QStringLiteral("階部位重量集計"),
                                   QStringLiteral("階別重量集計"), QStringLiteral("部位別本重集計"),
                                   QStringLiteral("部位別重量集計")};

// Column names follow the standard lengths in 500 mm steps: t = 0 gives 3500mm, t = 17 gives
// 12000mm. Index 18 breaks the step and means 13000mm, since there is no 12.5 m column. The weight
// column has the same name with 重量 after it, so saves and loads must both build their names here.
QString lengthColumn(int t, bool weight)
{
    const int mm = t < 18 ? 3500 + 500 * t : 13000;
    return QStringLiteral("%1mm%2").arg(mm).arg(weight ? QStringLiteral("重量") : QString());
}

// NULL is stored both when no memos were given and when a memo is blank after trimming. headerOf
// reads either back as an empty string, so the two cases can't be told apart after a load.
QVariant memoValue(const std::optional<std::array<QString, 3>>& memos, int i)
{
    if (!memos)
        return QVariant();
    const QString t = (*memos)[size_t(i)].trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Looks in the header table only, so a key counts as taken once its header is there, whatever the
// detail tables hold. beginSave uses it to find a free key and renameSavedTally to see that the
// tally exists.
bool keyTaken(Database& db, const SavedTallyKey& key)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"重量集計名称\" WHERE 作成日 = ? AND 作成時間 = ?"),
                     {key.date, key.time})
               .toInt()
           > 0;
}

// Both parts are zero-padded and of fixed width, so sorting by date and then time gives the order
// of creation. 9:05:07 becomes 090507.
SavedTallyKey keyOf(const QDateTime& t)
{
    return {t.toString(QStringLiteral("yyyyMMdd")), t.toString(QStringLiteral("HHmmss"))};
}

// Opens no transaction of its own: callers must hold one, or a failure halfway would leave a tally
// with some of its rows gone. The detail tables are tested for existence first because a project
// may lack some of them; the header table is taken to exist.
void deleteKey(Database& db, const SavedTallyKey& key)
{
    for (const QString& table : kDetailTables)
        if (db.tableExists(table))
            db.exec(QStringLiteral("DELETE FROM %1 WHERE 作成日 = ? AND 作成時間 = ?").arg(Database::quote(table)),
                    {key.date, key.time});
    db.exec(QStringLiteral("DELETE FROM \"重量集計名称\" WHERE 作成日 = ? AND 作成時間 = ?"), {key.date, key.time});
}

SavedTallyHeader headerOf(const QVariantMap& row)
{
    SavedTallyHeader h;
    h.key = {row.value(QStringLiteral("作成日")).toString(), row.value(QStringLiteral("作成時間")).toString()};
    h.name = row.value(QStringLiteral("重量集計名称")).toString().trimmed();
    h.kind = row.value(QStringLiteral("集計区分")).toInt();
    h.hoopSel = row.value(QStringLiteral("溶接閉鎖型")).toInt();
    h.totalsChanged = row.value(QStringLiteral("合計値変更")).toInt();
    // The memo columns end in full-width digits, and 0xFF11 is the full-width １, so i = 0 to 2
    // gives メモ１ to メモ３.
    for (int i = 0; i < 3; ++i)
        h.memos[size_t(i)] = row.value(QStringLiteral("メモ%1").arg(QChar(0xFF11 + i))).toString().trimmed();
    h.teijyaku13 = static_cast<int16_t>(row.value(QStringLiteral("定尺１３ｍ")).toInt());
    return h;
}

// A NULL column, or one the row doesn't have, reads as 0. The loads lean on this for columns that
// a save left out.
int64_t whole(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// An empty string counts as zero, like NULL, and never reaches the Currency conversion.
Currency amount(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? Currency() : Currency::fromVariant(v);
}

// Fixes the bound type to qlonglong, so 64-bit counts bind alike on platforms where int64_t is
// long and on those where it is long long.
QVariant big(int64_t v)
{
    return QVariant::fromValue<qlonglong>(v);
}

// Members are numbered from 1, so the empty entry at 0 only keeps index and number equal. The
// array ends at 11: a higher m would read past it, and a larger member count in the engine needs
// more digits here as well as more columns in the tables.
QString memberColumn(int m)
{
    static const char* const digits[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１"};
    return QStringLiteral("部位") + QString::fromUtf8(digits[m]);
}

// Rows into `table` through one prepared statement, every value bound.
void insertRows(Database& db, const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows)
{
    // Values are matched to columns by position alone. Each row must hold exactly as many values
    // as `columns` has names, in the same order, so a column added to a list needs its value added
    // at the same place in the loop that builds the rows.
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << Database::quote(c);
        marks << QStringLiteral("?");
    }
    db.execBatch(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(Database::quote(table), quoted.join(u','), marks.join(u',')),
                 rows);
}

int countUnder(Database& db, const QString& table, const SavedTallyKey& key)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 作成日 = ? AND 作成時間 = ?").arg(Database::quote(table)),
                     {key.date, key.time})
        .toInt();
}

// The first steps of every save inside its transaction: the tally it
// replaces deleted, the key of `now` or of the next free second.
SavedTallyKey beginSave(Database& db, const QDateTime& now, const std::optional<SavedTallyKey>& replace)
{
    // The deletion comes before the search for a key, so a tally replaced within the second it was
    // made in frees that key for its successor. The replacement otherwise gets a new key from
    // `now`, not the old one, and callers must go on with the key that is returned.
    if (replace)
        deleteKey(db, *replace);
    // Two saves in one second: the new one takes the next free second.
    QDateTime at = now;
    SavedTallyKey key = keyOf(at);
    // Stepping the QDateTime rather than the text carries over minutes and midnight: if 20240131
    // 235959 is taken, the next key tried is 20240201 000000.
    while (keyTaken(db, key)) {
        at = at.addSecs(1);
        key = keyOf(at);
    }
    return key;
}

void insertHeader(Database& db, const SavedTallyKey& key, const ListTallySave& what)
{
    db.exec(QStringLiteral("INSERT INTO \"重量集計名称\" (作成日, 作成時間, 重量集計名称, 集計区分, 溶接閉鎖型, "
                           "合計値変更, メモ１, メモ２, メモ３, 定尺１３ｍ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {key.date, key.time, what.name.trimmed(), what.kind, what.hoopSel, what.totalsChanged,
             memoValue(what.memos, 0), memoValue(what.memos, 1), memoValue(what.memos, 2), what.teijyaku13});
}

// The rows of a table must all be there before the save commits.
void checkCount(Database& db, const QString& table, const SavedTallyKey& key, int expected)
{
    // The throw leaves the save before its tx.commit(), so a short table is never committed. The
    // key was free when the save began, which is why every row found under it should be one of the
    // new ones; an excess fails too.
    if (countUnder(db, table, key) != expected)
        throw DbError(QStringLiteral("%1 of the new tally is incomplete").arg(table).toStdString());
}

// The header and the rows of the detail table, last before the commit.
void checkSaved(Database& db, const QString& table, const SavedTallyKey& key, int expected)
{
    checkCount(db, table, key, expected);
    if (countUnder(db, QStringLiteral("重量集計名称"), key) != 1)
        throw DbError("the header of the new tally is missing");
}

// The columns every floor and member row begins with after its own
// (ＳＤ, メーカー, 材質, 材質タイプ, 材料) and the length columns.
QStringList rowColumns(const QStringList& own)
{
    // All 18 counts come first and then all 18 weights, unlike the list table's columns, where
    // count and weight alternate by length. The row loops of the floor and member saves follow
    // this order with two separate loops over t.
    QStringList c = own;
    c << QStringLiteral("ＳＤ") << QStringLiteral("メーカー") << QStringLiteral("材質") << QStringLiteral("材質タイプ")
      << QStringLiteral("材料");
    for (int t = 0; t < 18; ++t)
        c << lengthColumn(t, false);
    for (int t = 0; t < 18; ++t)
        c << lengthColumn(t, true);
    c << QStringLiteral("定尺重量") << QStringLiteral("取付重量") << QStringLiteral("圧接") << QStringLiteral("ネジ数")
      << QStringLiteral("定着板数") << QStringLiteral("切断") << QStringLiteral("作成日") << QStringLiteral("作成時間");
    return c;
}

// The five values match the five names that follow `own` in rowColumns. sdCodes is read for sizes
// 0 to 11 only; the ウルボン sizes from 12 up store 0 instead of reading beyond the deformed sizes.
QVariantList common(const ListTallySave& what, int size)
{
    return {size < 12 ? what.sdCodes[size_t(size)] : 0, what.makerNo, what.zaishituType, what.zaishituSel,
            what.zairyouSel};
}

// Packs the three flags into the one number kept in 特別階: roof and no floor together give 1 + 4 =
// 5, and applySpecialBits turns 5 back into the same two flags.
int specialBits(const shared::tally::FloorRange& r)
{
    return (r.roof ? 1 : 0) + (r.penthouse ? 2 : 0) + (r.noFloor ? 4 : 0);
}

// A number outside 0 to 7 can't have come from specialBits, so the range keeps its flags as they
// were. rangeOf still hands the raw number to its caller.
void applySpecialBits(shared::tally::FloorRange& r, int bits)
{
    if (bits < 0 || bits > 7)
        return;
    r.roof = bits & 1;
    r.penthouse = bits & 2;
    r.noFloor = bits & 4;
}

std::optional<SavedTallyHeader> headerAt(Database& db, const SavedTallyKey& key)
{
    const auto headers =
        db.rows(QStringLiteral("SELECT * FROM \"重量集計名称\" WHERE 作成日 = ? AND 作成時間 = ?"), {key.date, key.time});
    if (headers.empty())
        return std::nullopt;
    return headerOf(headers.front());
}

// `order` is quoted as a single identifier, so it can name one column only, not a list or a
// direction.
std::vector<QVariantMap> rowsUnder(Database& db, const QString& table, const SavedTallyKey& key, const QString& order)
{
    return db.rows(QStringLiteral("SELECT * FROM %1 WHERE 作成日 = ? AND 作成時間 = ? ORDER BY %2")
                       .arg(Database::quote(table), Database::quote(order)),
                   {key.date, key.time});
}

// The choices a floor or member tally was made under, from its first row.
void takeChoices(LoadedFloorTally& out, const QVariantMap& first)
{
    out.zaishituType = static_cast<int32_t>(whole(first.value(QStringLiteral("材質"))));
    out.zaishituSel = static_cast<int32_t>(whole(first.value(QStringLiteral("材質タイプ"))));
    out.zairyouSel = static_cast<int32_t>(whole(first.value(QStringLiteral("材料"))));
}

// Slot 0 stays zero, because members start at 1 and no column exists for 0.
shared::tally::Arr<Currency, shared::tally::kKaiMembers> memberWeightsOf(const QVariantMap& row)
{
    shared::tally::Arr<Currency, shared::tally::kKaiMembers> weights{};
    for (int m = 1; m < shared::tally::kKaiMembers; ++m)
        weights[size_t(m)] = amount(row.value(memberColumn(m)));
    return weights;
}

// Each saved line repeats the range, so the first one is enough. `bits` receives the number as
// stored, even when applySpecialBits refuses it.
shared::tally::FloorRange rangeOf(const QVariantMap& first, int32_t& bits)
{
    shared::tally::FloorRange r;
    r.start = static_cast<int16_t>(whole(first.value(QStringLiteral("開始階"))));
    r.end = static_cast<int16_t>(whole(first.value(QStringLiteral("終了階"))));
    bits = static_cast<int32_t>(whole(first.value(QStringLiteral("特別階"))));
    applySpecialBits(r, bits);
    return r;
}

} // namespace

// Gives the first refused character in the order of the name, for refusedNameMessage to show. An
// empty name passes here; renameSavedTally tests for that itself.
std::optional<QChar> refusedNameCharacter(const QString& name)
{
    static const QString refused = QStringLiteral(",!\"#&%;:*|$'");
    for (const QChar c : name)
        if (refused.contains(c))
            return c;
    return std::nullopt;
}

QString refusedNameMessage(QChar c)
{
    return QStringLiteral("「 ") + c + QStringLiteral(" 」は使えません。他の文字に変えてください");
}

// The newest tally comes first. Only headers are read, so an entry can be listed whose detail rows
// a load then finds missing.
QList<SavedTallyHeader> listSavedTallies(Database& project, int32_t kind)
{
    QList<SavedTallyHeader> out;
    for (const QVariantMap& row :
         project.rows(QStringLiteral("SELECT * FROM \"重量集計名称\" WHERE 集計区分 = ? ORDER BY 作成日 DESC, 作成時間 DESC"),
                      {kind}))
        out << headerOf(row);
    return out;
}

// Writes one row for each of the 12 deformed sizes, including sizes without any bars, because
// loadListTally refuses a tally with fewer than 12 rows.
SavedTallyKey saveListTally(Database& project, const TallyResult& r, const ListTallySave& what, const QDateTime& now,
                            const std::optional<SavedTallyKey>& replace)
{
    Transaction tx(project);
    const SavedTallyKey key = beginSave(project, now, replace);
    // The 13.0 m columns only for the whole-list kinds with the switch on.
    const bool thirteen = what.teijyaku13 == 1 && (what.kind == 0 || what.kind == 1);
    const int lengths = thirteen ? 19 : 18;
    QStringList columns = {QStringLiteral("列番号"), QStringLiteral("太さ"), QStringLiteral("ＳＤ"),
                           QStringLiteral("メーカー"), QStringLiteral("材質"), QStringLiteral("材料")};
    for (int t = 0; t < lengths; ++t)
        columns << lengthColumn(t, false) << lengthColumn(t, true);
    columns << QStringLiteral("定尺重量") << QStringLiteral("取付重量") << QStringLiteral("圧接")
            << QStringLiteral("ネジ数") << QStringLiteral("定着板数") << QStringLiteral("切断")
            << QStringLiteral("作成日") << QStringLiteral("作成時間");
    std::vector<QVariantList> rows;
    for (int d = 0; d < 12; ++d) {
        const auto k = size_t(d);
        // Here zaishituSel goes into 材質 and there is no 材質タイプ, unlike the rows that common()
        // builds. loadListTally reads it back the same way.
        QVariantList v = {d, shared::Get_Futosa(static_cast<int16_t>(d)), what.sdCodes[k], what.makerNo,
                          what.zaishituSel, what.zairyouSel};
        // Count and weight alternate, as in the column list above. The weight of each length is
        // rounded through wholeKg, while the 定尺重量 total below is written without rounding, so it
        // need not equal the sum of the stored lengths.
        for (int t = 0; t < lengths; ++t)
            v << big(r.Syu_TeiHonsu[k][size_t(t)]) << shared::tally::wholeKg(r.Syu_TeiJyuuryo[k][size_t(t)]).toDouble();
        v << r.Syu_TeiJyuuryoKei[k].toDouble() << shared::tally::wholeKg(r.Syu_ToriJyuuryoKei[k]).toDouble()
          << big(r.Syu_Assetu[k]) << big(r.Syu_Nejisu[k]) << big(r.Syu_Teityakuban[k]) << big(r.Syu_Setudan[k])
          << key.date << key.time;
        rows.push_back(std::move(v));
    }
    insertRows(project, kListTable, columns, rows);
    insertHeader(project, key, what);
    checkSaved(project, kListTable, key, 12);
    tx.commit();
    return key;
}

// Fills two tables: one row per floor, member and size with weight, from which a load can work the
// tally out again, and one line per grid floor with the member totals, the range and the choices.
// The first covers every floor the engine can hold, the second only `gridFloors` in the order
// given.
SavedTallyKey saveFloorTally(Database& project, const FloorTally& k, const std::vector<int>& gridFloors,
                             const ListTallySave& what, const QDateTime& now, const std::optional<SavedTallyKey>& replace)
{
    using shared::tally::kKaiHighest;
    using shared::tally::kKaiLowest;
    using shared::tally::kKaiMembers;
    const QString detail = QStringLiteral("階部位重量集計");
    const QString lines = QStringLiteral("階別重量集計");
    Transaction tx(project);
    const SavedTallyKey key = beginSave(project, now, replace);
    const QStringList detailColumns = rowColumns({QStringLiteral("行No"), QStringLiteral("階"), QStringLiteral("部位"),
                                                  QStringLiteral("太さ")});
    std::vector<QVariantList> detailRows;
    for (int floor = kKaiLowest; floor <= kKaiHighest; ++floor) {
        const size_t f = FloorTally::fi(floor);
        // Starts afresh on each floor, so a size gives its welds, couplers, plates and cuts once
        // per floor. If size 3 occurs in members 2 and 5 of a floor, the row of member 2 has the
        // counts and that of member 5 has zeros; writing them on both would double them when the
        // rows are added up.
        std::array<bool, 18> countsWritten{};
        for (int m = 1; m < kKaiMembers; ++m)
            for (int s = 0; s < 18; ++s) {
                if (k.Jyuuryo_DiaBuiKai[size_t(s)][size_t(m)][f] <= 0)
                    continue;
                // The row number is the count of rows so far, so it runs from 0 without gaps
                // although empty cells are skipped. takeRows sorts by it.
                QVariantList v = {int(detailRows.size()), floor, m, s};
                v << common(what, s);
                Currency total;
                for (int t = 0; t < 18; ++t)
                    v << big(k.barsByMember(s, t, floor, m));
                for (int t = 0; t < 18; ++t) {
                    // Deformed cells weigh their standard bars, as a load
                    // works them out again; ウルボン cells as tallied.
                    const Currency w = s < 12 ? shared::tally::wholeKg(Currency::fromLong(k.barsByMember(s, t, floor, m))
                                                                       * shared::tally::standardBarWeight(s, t))
                                              : k.urubonCellWeight(s, t, floor, m);
                    total += w;
                    v << w.toDouble();
                }
                // The tally keeps welds, couplers, plates and cuts by size
                // and floor: they go on the size's first row of the floor.
                const bool first = !countsWritten[size_t(s)];
                countsWritten[size_t(s)] = true;
                // The 定尺重量 of the row is the sum of the 18 rounded weights just written, so the
                // row adds up in itself. 取付重量 has no value at this level and is stored as 0.
                v << total.toDouble() << 0 << big(first ? k.Assetu_DiaKai[size_t(s)][f] : 0)
                  << big(first ? k.Nejisu_DiaKai[size_t(s)][f] : 0) << big(first ? k.Teityakuban_DiaKai[size_t(s)][f] : 0)
                  << big(first ? k.Setudan_DiaKai[size_t(s)][f] : 0) << key.date << key.time;
                detailRows.push_back(std::move(v));
            }
    }
    if (detailRows.empty())
        throw NothingToSave();
    insertRows(project, detail, detailColumns, detailRows);
    const int written = int(detailRows.size());
    QStringList lineColumns = {QStringLiteral("行No"), QStringLiteral("階"), QStringLiteral("太さ"), QStringLiteral("ＳＤ"),
                               QStringLiteral("メーカー"), QStringLiteral("材質"), QStringLiteral("材質タイプ"),
                               QStringLiteral("材料")};
    for (int m = 1; m < kKaiMembers; ++m)
        lineColumns << memberColumn(m);
    lineColumns << QStringLiteral("圧接") << QStringLiteral("ネジ数") << QStringLiteral("定着板数")
                << QStringLiteral("切断") << QStringLiteral("定尺合計") << QStringLiteral("取付合計")
                << QStringLiteral("開始階") << QStringLiteral("終了階") << QStringLiteral("特別階")
                << QStringLiteral("作成日") << QStringLiteral("作成時間");
    std::vector<QVariantList> lineRows;
    for (const int floor : gridFloors) {
        // A floor outside the engine's index range is left out before fi() turns it into an array
        // index. Row numbers come from lineRows, so the skipped floor leaves no gap.
        if (!FloorTally::floorIndexed(floor))
            continue;
        const size_t f = FloorTally::fi(floor);
        QVariantList v = {int(lineRows.size()), floor, 0};
        // A line covers all sizes, so 太さ is 0 and ＳＤ merely holds the code of size 0. Neither
        // describes the bars of the floor.
        v << common(what, 0);
        for (int m = 1; m < kKaiMembers; ++m)
            v << big(k.Jyuuryo_BuiKai[size_t(m)][f]);
        int64_t welds = 0, couplers = 0, plates = 0, cuts = 0;
        for (int s = 0; s < shared::tally::kSize; ++s) {
            welds += k.Assetu_DiaKai[size_t(s)][f];
            couplers += k.Nejisu_DiaKai[size_t(s)][f];
            plates += k.Teityakuban_DiaKai[size_t(s)][f];
            cuts += k.Setudan_DiaKai[size_t(s)][f];
        }
        v << big(welds) << big(couplers) << big(plates) << big(cuts) << big(k.Jyuuryo_Kai[f]) << 0 << k.range.start
          << k.range.end << specialBits(k.range) << key.date << key.time;
        lineRows.push_back(std::move(v));
    }
    // The detail rows are already inserted at this point, but the throw comes before the commit.
    // Neither they nor the deletion of a replaced tally is committed.
    if (lineRows.empty())
        throw NothingToSave();
    insertRows(project, lines, lineColumns, lineRows);
    // checkSaved looks at one detail table and the header, so the second table needs its own
    // count. Both must match before the commit.
    checkCount(project, lines, key, int(lineRows.size()));
    insertHeader(project, key, what);
    checkSaved(project, detail, key, written);
    tx.commit();
    return key;
}

// Fills one table by member and size and another by size across all members. The weights come from
// the tally's `bui` part as they stand, without the reworking from standard bars that
// saveFloorTally does, and the counts are kept per member and size, so every detail row has its
// own.
SavedTallyKey saveMemberTally(Database& project, const FloorTally& k, const ListTallySave& what, const QDateTime& now,
                              const std::optional<SavedTallyKey>& replace)
{
    using shared::tally::MemberTally;
    const QString detail = QStringLiteral("部位別本重集計");
    const QString sizes = QStringLiteral("部位別重量集計");
    const MemberTally& mv = k.bui;
    Transaction tx(project);
    const SavedTallyKey key = beginSave(project, now, replace);
    const QStringList detailColumns =
        rowColumns({QStringLiteral("行No"), QStringLiteral("部位"), QStringLiteral("太さ")});
    QStringList sizeColumns = {QStringLiteral("太さ"), QStringLiteral("ＳＤ"), QStringLiteral("メーカー"),
                               QStringLiteral("材質"), QStringLiteral("材質タイプ"), QStringLiteral("材料")};
    for (int m = 1; m < MemberTally::kMembers; ++m)
        sizeColumns << memberColumn(m);
    sizeColumns << QStringLiteral("圧接") << QStringLiteral("定尺合計") << QStringLiteral("取付合計")
                << QStringLiteral("開始階") << QStringLiteral("終了階") << QStringLiteral("特別階")
                << QStringLiteral("作成日") << QStringLiteral("作成時間");
    std::vector<QVariantList> detailRows, sizeRows;
    std::array<bool, 18> sizeWritten{};
    for (int m = 1; m < MemberTally::kMembers; ++m)
        for (int s = 0; s < 18; ++s) {
            if (mv.Jyuuryo[size_t(m)][size_t(s)] <= 0)
                continue;
            QVariantList v = {int(detailRows.size()), m, s};
            v << common(what, s);
            for (int t = 0; t < 18; ++t)
                v << big(mv.TeiHonsu[size_t(m)][size_t(s)][size_t(t)]);
            for (int t = 0; t < 18; ++t)
                v << big(mv.TeiJyuuryo[size_t(m)][size_t(s)][size_t(t)]);
            v << big(mv.Jyuuryo[size_t(m)][size_t(s)]) << 0 << big(mv.Assetu[size_t(m)][size_t(s)])
              << big(mv.Nejisu[size_t(m)][size_t(s)]) << big(mv.Teityakuban[size_t(m)][size_t(s)])
              << big(mv.Setudan[size_t(m)][size_t(s)]) << key.date
              << key.time;
            detailRows.push_back(std::move(v));
            // The size row is built when the first member with weight in that size turns up, and
            // it already takes in all members. Sizes can therefore arrive out of order: with sizes
            // 3 and 5 in member 1 and size 1 in member 2, the rows go in as 3, 5, 1.
            // loadMemberTally sorts by 太さ for this reason.
            if (sizeWritten[size_t(s)])
                continue;
            sizeWritten[size_t(s)] = true;
            QVariantList sv = {s};
            sv << common(what, s);
            for (int n = 1; n < MemberTally::kMembers; ++n)
                sv << big(mv.Jyuuryo[size_t(n)][size_t(s)]);
            sv << big(mv.SizeAssetu[size_t(s)]) << big(mv.SizeJyuuryoKei[size_t(s)]) << 0 << k.range.start << k.range.end
               << specialBits(k.range) << key.date << key.time;
            sizeRows.push_back(std::move(sv));
        }
    // The first cell with weight adds to both lists, so they are empty together and one test
    // covers both.
    if (sizeRows.empty())
        throw NothingToSave();
    insertRows(project, detail, detailColumns, detailRows);
    insertRows(project, sizes, sizeColumns, sizeRows);
    checkCount(project, sizes, key, int(sizeRows.size()));
    insertHeader(project, key, what);
    checkSaved(project, detail, key, int(detailRows.size()));
    tx.commit();
    return key;
}

namespace {

// The header and the rows of the table that carries the range and the
// choices; false when either is missing.
template <typename Base>
bool beginLoad(Database& db, const SavedTallyKey& key, const QString& table, const QString& order,
               LoadedFloorTally& out, Base& base, std::vector<QVariantMap>& rows)
{
    const auto header = headerAt(db, key);
    if (!header)
        return false;
    rows = rowsUnder(db, table, key, order);
    if (rows.empty())
        return false;
    out.header = *header;
    // A totals-changed value of 1 means the totals table alone counts: the callers then skip the
    // detail rows, which would give the unchanged weights again.
    base.totalsOnly = header->totalsChanged == 1;
    base.range = rangeOf(rows.front(), out.specialFloors);
    takeChoices(out, rows.front());
    return true;
}

// The detail rows of a saved tally in 行No order, whose first row names the
// choices; false when there are none.
bool takeRows(Database& db, const QString& table, const SavedTallyKey& key, LoadedFloorTally& out,
              std::vector<SavedTallyRow>& into)
{
    // The member table has no floor: its rows read as floor 0.
    const bool floors = db.columnExists(table, QStringLiteral("階"));
    // The literal 0 stands in for 階, so every later value keeps its position whether or not the
    // table has floors.
    QStringList columns = {floors ? Database::quote(QStringLiteral("階")) : QStringLiteral("0"),
                           Database::quote(QStringLiteral("部位")), Database::quote(QStringLiteral("太さ"))};
    for (int t = 0; t < 18; ++t)
        columns << Database::quote(lengthColumn(t, false));
    for (int t = 0; t < 18; ++t)
        columns << Database::quote(lengthColumn(t, true));
    for (const char* c : {"圧接", "ネジ数", "定着板数", "材質", "材質タイプ", "材料", "切断"})
        columns << Database::quote(QString::fromUtf8(c));
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE 作成日 = ? AND 作成時間 = ? ORDER BY 行No")
                              .arg(columns.join(u','), Database::quote(table)),
                          {key.date, key.time});
    bool first = true;
    while (q.next()) {
        SavedTallyRow r;
        r.floor = static_cast<int>(whole(q.value(0)));
        r.member = static_cast<int>(whole(q.value(1)));
        r.size = static_cast<int>(whole(q.value(2)));
        for (int t = 0; t < 18; ++t) {
            // Values are read by position: 0 to 2 are floor, member and size, 3 to 20 the counts,
            // 21 to 38 the weights, and 39 onward the seven names listed last. 切断 was put at the
            // end of those, hence 45 for the cuts after 42 to 44 for the choices. A change to the
            // column list shifts these numbers.
            r.bars[size_t(t)] = whole(q.value(3 + t));
            r.weights[size_t(t)] = amount(q.value(21 + t));
        }
        r.welds = whole(q.value(39));
        r.couplers = whole(q.value(40));
        r.plates = whole(q.value(41));
        r.cuts = whole(q.value(45));
        // Overwrites the choices that beginLoad took from the totals table with those of the first
        // detail row.
        if (first) {
            out.zaishituType = static_cast<int32_t>(whole(q.value(42)));
            out.zaishituSel = static_cast<int32_t>(whole(q.value(43)));
            out.zairyouSel = static_cast<int32_t>(whole(q.value(44)));
            first = false;
        }
        into.push_back(r);
    }
    // `first` is cleared by the first row, so this is true exactly when at least one row was read.
    return !first;
}

} // namespace

std::optional<LoadedFloorTally> loadFloorTally(Database& project, const SavedTallyKey& key)
{
    LoadedFloorTally out;
    shared::tally::FloorTallyBase base;
    std::vector<QVariantMap> lines;
    if (!beginLoad(project, key, QStringLiteral("階別重量集計"), QStringLiteral("行No"), out, base, lines))
        return std::nullopt;
    for (const QVariantMap& line : lines) {
        base.gridFloors.push_back(static_cast<int>(whole(line.value(QStringLiteral("階")))));
        base.gridWeights.push_back(memberWeightsOf(line));
    }
    // With totals only, the grid weights read above are all the engine gets and missing detail
    // rows don't matter. Otherwise a tally without them can't be rebuilt and the load gives
    // nothing.
    if (!base.totalsOnly && !takeRows(project, QStringLiteral("階部位重量集計"), key, out, base.rows))
        return std::nullopt;
    // The filter has to wait until takeRows is done, because that may replace both of the choices
    // it is made from.
    base.filter = floorRowFilter(out.zaishituSel, out.zairyouSel);
    out.tally = shared::tally::Kai_Jyuuryo_Syukei_Load(base);
    return out;
}

// Works like loadFloorTally but with sizes in place of floors. The size totals are handed to the
// engine only when the totals were changed; in the normal case that table supplies just the range
// and the first choices, and the weights come from the detail rows.
std::optional<LoadedFloorTally> loadMemberTally(Database& project, const SavedTallyKey& key)
{
    LoadedFloorTally out;
    shared::tally::MemberTallyBase base;
    std::vector<QVariantMap> sizes;
    if (!beginLoad(project, key, QStringLiteral("部位別重量集計"), QStringLiteral("太さ"), out, base, sizes))
        return std::nullopt;
    if (base.totalsOnly) {
        for (const QVariantMap& row : sizes)
            base.sizeWeights.emplace_back(static_cast<int>(whole(row.value(QStringLiteral("太さ")))), memberWeightsOf(row));
    } else if (!takeRows(project, QStringLiteral("部位別本重集計"), key, out, base.rows)) {
        return std::nullopt;
    }
    base.filter = floorRowFilter(out.zaishituSel, out.zairyouSel);
    out.tally = shared::tally::Bui_Jyuuryo_Syukei_Load(base);
    return out;
}

// Needs no engine run: the stored columns are the result, and only the sums over sizes and the
// loss rate are worked out again. Rows past the twelfth are ignored.
std::optional<LoadedListTally> loadListTally(Database& project, const SavedTallyKey& key)
{
    const auto headers = project.rows(
        QStringLiteral("SELECT * FROM \"重量集計名称\" WHERE 作成日 = ? AND 作成時間 = ?"), {key.date, key.time});
    if (headers.empty())
        return std::nullopt;
    const auto rows = project.rows(
        QStringLiteral("SELECT * FROM \"重量集計\" WHERE 作成日 = ? AND 作成時間 = ? ORDER BY 列番号"),
        {key.date, key.time});
    if (rows.size() < 12)
        return std::nullopt;
    LoadedListTally out;
    out.header = headerOf(headers.front());
    out.zaishituSel = rows.front().value(QStringLiteral("材質")).toInt();
    out.zairyouSel = rows.front().value(QStringLiteral("材料")).toInt();
    TallyResult& r = out.result;
    for (size_t k = 0; k < 12; ++k) {
        const QVariantMap& row = rows[k];
        // Index 18 is read for every tally. Where the 13.0 m columns are NULL or absent, whole()
        // and amount() turn them into zeros, so no check of the 定尺１３ｍ switch is needed.
        for (int t = 0; t < 19; ++t) {
            r.Syu_TeiHonsu[k][size_t(t)] = whole(row.value(lengthColumn(t, false)));
            r.Syu_TeiJyuuryo[k][size_t(t)] = amount(row.value(lengthColumn(t, true)));
        }
        r.Syu_TeiJyuuryoKei[k] = amount(row.value(QStringLiteral("定尺重量")));
        r.Syu_ToriJyuuryoKei[k] = amount(row.value(QStringLiteral("取付重量")));
        r.Syu_Assetu[k] = whole(row.value(QStringLiteral("圧接")));
        r.Syu_Nejisu[k] = whole(row.value(QStringLiteral("ネジ数")));
        r.Syu_Teityakuban[k] = whole(row.value(QStringLiteral("定着板数")));
        r.Syu_Setudan[k] = whole(row.value(QStringLiteral("切断")));
        out.sdCodes[k] = static_cast<int32_t>(whole(row.value(QStringLiteral("ＳＤ"))));
        // The overall sums aren't stored, so they are built up from the sizes as these are read.
        r.Syu_TeiJyuuryoSou += r.Syu_TeiJyuuryoKei[k];
        r.Syu_ToriJyuuryoSou += r.Syu_ToriJyuuryoKei[k];
        r.Syu_AssetuSou += r.Syu_Assetu[k];
        r.Syu_NejisuSou += r.Syu_Nejisu[k];
        r.Syu_TeityakubanSou += r.Syu_Teityakuban[k];
        r.Syu_SetudanSou += r.Syu_Setudan[k];
    }
    // The loss is the surplus of standard-length weight over fitted weight, in percent of the
    // fitted weight: 1050 against 1000 gives 5. With no fitted weight the rate is 0, which avoids
    // a division by zero.
    r.Syu_LossRitu = r.Syu_ToriJyuuryoSou != Currency()
        ? (r.Syu_TeiJyuuryoSou - r.Syu_ToriJyuuryoSou).toDouble() / r.Syu_ToriJyuuryoSou.toDouble() * 100
        : 0;
    return out;
}

bool renameSavedTally(Database& project, const SavedTallyKey& key, const QString& name)
{
    // Trimming comes first, so a name of blanks counts as empty and outer blanks don't use up the
    // length limit. The trimmed name is also the one stored.
    const QString n = name.trimmed();
    if (n.isEmpty() || n.size() > kSavedNameMax || refusedNameCharacter(n))
        return false;
    // An UPDATE that matches no row is not an error in SQL, so the key is looked up first to be
    // able to return false for a tally that is gone. The key itself stays as it is, and so does
    // the tally's place in the list.
    if (!keyTaken(project, key))
        return false;
    project.exec(QStringLiteral("UPDATE \"重量集計名称\" SET 重量集計名称 = ? WHERE 作成日 = ? AND 作成時間 = ?"),
                 {n, key.date, key.time});
    return true;
}

void deleteSavedTally(Database& project, const SavedTallyKey& key)
{
    // Gives deleteKey the transaction it relies on, so the header and the rows of all detail
    // tables go together. A key that doesn't exist deletes nothing and still commits.
    Transaction tx(project);
    deleteKey(project, key);
    tx.commit();
}

} // namespace qmv::dorvan
