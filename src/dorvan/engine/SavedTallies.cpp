#include "dorvan/engine/SavedTallies.h"

#include "shared/CodeTables.h"

namespace qmv::dorvan {

using shared::tally::TallyResult;
using vb::Currency;

namespace {

const QString kHeaderTable = QStringLiteral("重量集計名称");
const QString kListTable = QStringLiteral("重量集計");
// Detail tables of every kind; a deletion clears the key in each.
const QStringList kDetailTables = {QStringLiteral("重量集計"), QStringLiteral("階部位重量集計"),
                                   QStringLiteral("階別重量集計"), QStringLiteral("部位別本重集計"),
                                   QStringLiteral("部位別重量集計")};

QString lengthColumn(int t, bool weight)
{
    const int mm = t < 18 ? 3500 + 500 * t : 13000;
    return QStringLiteral("%1mm%2").arg(mm).arg(weight ? QStringLiteral("重量") : QString());
}

QVariant memoValue(const std::optional<std::array<QString, 3>>& memos, int i)
{
    if (!memos)
        return QVariant();
    const QString t = (*memos)[size_t(i)].trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

bool keyTaken(Database& db, const SavedTallyKey& key)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"重量集計名称\" WHERE 作成日 = ? AND 作成時間 = ?"),
                     {key.date, key.time})
               .toInt()
           > 0;
}

SavedTallyKey keyOf(const QDateTime& t)
{
    return {t.toString(QStringLiteral("yyyyMMdd")), t.toString(QStringLiteral("HHmmss"))};
}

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
    for (int i = 0; i < 3; ++i)
        h.memos[size_t(i)] = row.value(QStringLiteral("メモ%1").arg(QChar(0xFF11 + i))).toString().trimmed();
    h.teijyaku13 = static_cast<int16_t>(row.value(QStringLiteral("定尺１３ｍ")).toInt());
    return h;
}

int64_t whole(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

Currency amount(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? Currency() : Currency::fromVariant(v);
}

} // namespace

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

QList<SavedTallyHeader> listSavedTallies(Database& project, int32_t kind)
{
    QList<SavedTallyHeader> out;
    for (const QVariantMap& row :
         project.rows(QStringLiteral("SELECT * FROM \"重量集計名称\" WHERE 集計区分 = ? ORDER BY 作成日 DESC, 作成時間 DESC"),
                      {kind}))
        out << headerOf(row);
    return out;
}

SavedTallyKey saveListTally(Database& project, const TallyResult& r, const ListTallySave& what, const QDateTime& now,
                            const std::optional<SavedTallyKey>& replace)
{
    Transaction tx(project);
    if (replace)
        deleteKey(project, *replace);
    // Two saves in one second: the new one takes the next free second.
    QDateTime at = now;
    SavedTallyKey key = keyOf(at);
    while (keyTaken(project, key)) {
        at = at.addSecs(1);
        key = keyOf(at);
    }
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
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << Database::quote(c);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO \"重量集計\" (%1) VALUES (%2)")
                               .arg(quoted.join(u','), marks.join(u','));
    for (int d = 0; d < 12; ++d) {
        const auto k = size_t(d);
        QVariantList v = {d, shared::Get_Futosa(static_cast<int16_t>(d)), what.sdCodes[k], what.makerNo,
                          what.zaishituSel, what.zairyouSel};
        for (int t = 0; t < lengths; ++t)
            v << QVariant::fromValue<qlonglong>(r.Syu_TeiHonsu[k][size_t(t)])
              << shared::tally::wholeKg(r.Syu_TeiJyuuryo[k][size_t(t)]).toDouble();
        v << r.Syu_TeiJyuuryoKei[k].toDouble() << shared::tally::wholeKg(r.Syu_ToriJyuuryoKei[k]).toDouble()
          << QVariant::fromValue<qlonglong>(r.Syu_Assetu[k]) << QVariant::fromValue<qlonglong>(r.Syu_Nejisu[k])
          << QVariant::fromValue<qlonglong>(r.Syu_Teityakuban[k]) << QVariant::fromValue<qlonglong>(r.Syu_Setudan[k])
          << key.date << key.time;
        project.exec(insert, v);
    }
    project.exec(QStringLiteral("INSERT INTO \"重量集計名称\" (作成日, 作成時間, 重量集計名称, 集計区分, 溶接閉鎖型, "
                                "合計値変更, メモ１, メモ２, メモ３, 定尺１３ｍ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {key.date, key.time, what.name.trimmed(), what.kind, what.hoopSel, what.totalsChanged,
                  memoValue(what.memos, 0), memoValue(what.memos, 1), memoValue(what.memos, 2), what.teijyaku13});
    // The rows must all be there before the save counts.
    const int rows = project.scalar(QStringLiteral("SELECT COUNT(*) FROM \"重量集計\" WHERE 作成日 = ? AND 作成時間 = ?"),
                                    {key.date, key.time})
                         .toInt();
    if (rows != 12)
        throw DbError("the list rows of the new tally are incomplete");
    tx.commit();
    return key;
}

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
        r.Syu_TeiJyuuryoSou += r.Syu_TeiJyuuryoKei[k];
        r.Syu_ToriJyuuryoSou += r.Syu_ToriJyuuryoKei[k];
        r.Syu_AssetuSou += r.Syu_Assetu[k];
        r.Syu_NejisuSou += r.Syu_Nejisu[k];
        r.Syu_TeityakubanSou += r.Syu_Teityakuban[k];
        r.Syu_SetudanSou += r.Syu_Setudan[k];
    }
    r.Syu_LossRitu = r.Syu_ToriJyuuryoSou != Currency()
        ? (r.Syu_TeiJyuuryoSou - r.Syu_ToriJyuuryoSou).toDouble() / r.Syu_ToriJyuuryoSou.toDouble() * 100
        : 0;
    return out;
}

bool renameSavedTally(Database& project, const SavedTallyKey& key, const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n.size() > kSavedNameMax || refusedNameCharacter(n))
        return false;
    if (!keyTaken(project, key))
        return false;
    project.exec(QStringLiteral("UPDATE \"重量集計名称\" SET 重量集計名称 = ? WHERE 作成日 = ? AND 作成時間 = ?"),
                 {n, key.date, key.time});
    return true;
}

void deleteSavedTally(Database& project, const SavedTallyKey& key)
{
    Transaction tx(project);
    deleteKey(project, key);
    tx.commit();
}

} // namespace qmv::dorvan
