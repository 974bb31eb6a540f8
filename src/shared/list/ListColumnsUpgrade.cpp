/*
 * Brings the processing list of an existing database up to the current table definition. The
 * column lists are derived from one another by leaving names out, so they share one order;
 * addMissingListColumns takes such a list, resolves each name to its definition, then adds what is
 * absent and lets the database make the indexes. addMissingListIndexes does the last step alone. A
 * database without the list is left untouched by both.
 */
#include "shared/list/ListColumnsUpgrade.h"

#include "platform/db/Database.h"
#include "shared/list/ListLine.h"
#include "shared/schema/Schema.h"

#include <vector>

namespace qmv::shared::list {

namespace {

// In the order the suite's programs have always added them.
const QStringList& allAddedColumns()
{
    static const QStringList kAll = {
        QStringLiteral("加工機ID"),       QStringLiteral("加工機ファイル名"),   QStringLiteral("DataNo"),
        QStringLiteral("名称Cd"),         QStringLiteral("加工日"),             QStringLiteral("H加工日"),
        QStringLiteral("加工時間"),       QStringLiteral("H加工時間"),          QStringLiteral("エフNo"),
        QStringLiteral("ネジ数"),         QStringLiteral("定着板数"),           QStringLiteral("送信No"),
        QStringLiteral("受信No"),         QStringLiteral("受信工事番号"),       QStringLiteral("送信時行No"),
        QStringLiteral("受信工事名"),     QStringLiteral("送信日付"),           QStringLiteral("受信日付"),
        QStringLiteral("SD"),             QStringLiteral("メーカー"),           QStringLiteral("圧接太さ"),
        QStringLiteral("切断"),           QStringLiteral("エフ印刷マーク"),     QStringLiteral("エフ印刷指示F"),
        QStringLiteral("エフ印刷指示日時"), QStringLiteral("通し番号"),         QStringLiteral("加工用エフ総枚数"),
        QStringLiteral("加工用エフ開始番号"), QStringLiteral("出荷用エフ総枚数"), QStringLiteral("出荷用エフ開始番号"),
        QStringLiteral("ネジ転日付"),     QStringLiteral("加工場ヤード"),       QStringLiteral("加工予定日"),
        QStringLiteral("積み込み予定日"), QStringLiteral("出荷予定日"),         QStringLiteral("納入日"),
        QStringLiteral("加工機加工日"),   QStringLiteral("加工予定時間"),       QStringLiteral("積み込み予定時間"),
        QStringLiteral("出荷予定時間"),   QStringLiteral("加工済み"),           QStringLiteral("行ステータス"),
        QStringLiteral("登録名形状別作業用"),
    };
    return kAll;
}

// Keeps the order of `from`; a name in `dropped` that `from` lacks has no effect.
QStringList without(const QStringList& from, const QStringList& dropped)
{
    QStringList out;
    for (const QString& c : from)
        if (!dropped.contains(c))
            out << c;
    return out;
}

} // namespace

const QStringList& entryListColumns()
{
    static const QStringList k = without(allAddedColumns(), {QStringLiteral("登録名形状別作業用")});
    return k;
}

const QStringList& pellunListColumns()
{
    // Starts from the entry list, so 登録名形状別作業用 is already gone: of 43 names in all, 42 remain
    // there and 31 here.
    static const QStringList k =
        without(entryListColumns(),
                {QStringLiteral("SD"), QStringLiteral("メーカー"), QStringLiteral("圧接太さ"),
                 QStringLiteral("エフ印刷マーク"), QStringLiteral("送信No"),
                 QStringLiteral("受信No"), QStringLiteral("受信工事番号"), QStringLiteral("受信工事名"),
                 QStringLiteral("送信日付"), QStringLiteral("受信日付"), QStringLiteral("送信時行No")});
    return k;
}

ListColumnsUpgradeResult addMissingListColumns(Database& db, const QStringList& columns)
{
    ListColumnsUpgradeResult result;
    if (!db.tableExists(kListTable)) {
        result.hasList = false;
        return result;
    }
    const TableDef& def = schema::table(kListTable);
    std::vector<ColumnDef> defs;
    // All names are resolved before the transaction opens, so an unknown one raises its error
    // while the table is still unaltered.
    for (const QString& name : columns)
        defs.push_back(schema::column(def, name));

    Transaction tx(db);
    for (const ColumnDef& c : defs) {
        // Only absent columns are added and reported, so a second run finds nothing to add and
        // `added` stays empty.
        if (db.columnExists(kListTable, c.name))
            continue;
        db.addColumn(kListTable, c);
        result.added << c.name;
    }
    // Has to follow the loop: an index over a column added just now can be made only once that
    // column exists.
    result.indexes = db.ensureIndexes(def);
    // An error thrown earlier skips this commit, and the caller then gets no result at all.
    tx.commit();
    return result;
}

QStringList addMissingListIndexes(Database& db)
{
    if (!db.tableExists(kListTable))
        return {};
    return db.ensureIndexes(schema::table(kListTable));
}

} // namespace qmv::shared::list
