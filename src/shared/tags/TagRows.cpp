#include "shared/tags/TagRows.h"

#include "platform/db/Database.h"
#include "shared/ListPass.h"


#include <algorithm>

namespace qmv::shared::tags {

namespace {

int clearMarks(Database& db)
{
    if (!db.columnExists(QStringLiteral("加工テーブル"), QStringLiteral("エフ印刷マーク")))
        return 0;
    return db.exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = 0 WHERE エフ印刷マーク <> 0")).numRowsAffected();
}

} // namespace

QString markAndMachineCondition(bool markedOnly, int16_t jidouKikaiUmu, int16_t jidoukiFilter)
{
    QString sql;
    if (markedOnly)
        sql += QStringLiteral(" AND エフ印刷マーク = -1");
    if (jidouKikaiUmu == 1) {
        if (jidoukiFilter == 2)
            sql += QStringLiteral(" AND 加工機ID > ' '");
        else if (jidoukiFilter != 1)
            sql += QStringLiteral(" AND (加工機ID IS NULL OR 加工機ID = ' ')");
    }
    return sql;
}

std::vector<list::ListLine> Group_PrintData(Database& db, const TagRowQuery& q)
{
    QStringList parts;
    QVariantList params;
    if (q.pageRange) {
        const int32_t lo = std::min(q.firstGyoNo, q.lastGyoNo);
        const int32_t hi = std::max(q.firstGyoNo, q.lastGyoNo);
        parts << QStringLiteral("行No BETWEEN ? AND ?");
        params << lo << hi;
    }
    QString sql = QStringLiteral("SELECT _rowid, * FROM 加工テーブル WHERE 1 = 1");
    if (!parts.isEmpty())
        sql += QStringLiteral(" AND ") + parts.join(QStringLiteral(" AND "));
    sql += markAndMachineCondition(q.markedOnly, q.jidouKikaiUmu, q.jidoukiFilter);
    sql += QStringLiteral(" ORDER BY 行No, 追加No");
    // Every column: the tag data file copies the lines by column name.
    return list::readLines(db, sql, params, list::OtherColumns::all());
}

void markRowsForPrint(Database& db, int32_t first, int32_t last, bool clearFirst)
{
    if (first > last)
        return;
    Transaction tx(db);
    if (clearFirst)
        clearMarks(db);
    db.exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = -1 WHERE 行No >= ? AND 行No <= ?"), {first, last});
    tx.commit();
}

void toggleRowMark(Database& db, int64_t rowId, bool clearFirst)
{
    Transaction tx(db);
    if (clearFirst)
        clearMarks(db);
    db.exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = CASE WHEN IFNULL(エフ印刷マーク, 0) = 0 "
                           "THEN -1 ELSE 0 END WHERE _rowid = ?"),
            {QVariant::fromValue<qlonglong>(rowId)});
    tx.commit();
}

int clearTagMarks(ListWrites& list)
{
    return clearMarks(list.db());
}

int32_t markedRowCount(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷マーク = -1")).toInt();
}

HeldTagSettings HeldTagSettings::read()
{
    HeldTagSettings h;
    h.columns = readContinuousColumns();
    h.style = readPrintStyle();
    h.a4 = readA4Sheet();
    h.threeTier = readThreeTier();
    return h;
}

TagDispatch dispatchTag(TagPath path, int32_t layoutKind, const HeldTagSettings& held)
{
    TagDispatch d;
    switch (layoutKind) {
    case LayoutKind::Continuous:
        if (held.columns == ContinuousColumns::Two) {
            d.setUp = TagDispatch::SetUp::Dot2;
            d.layout = TagLayoutId::Efu10;
        } else {
            d.setUp = TagDispatch::SetUp::Dot;
            d.layout = held.style == PrintStyle::Large ? TagLayoutId::Efutl : TagLayoutId::Efu;
        }
        break;
    case LayoutKind::B5Landscape:
        d.orientation = 2;
        d.paper = 3;
        d.layout = TagLayoutId::Efub5y;
        break;
    case LayoutKind::A4:
        switch (held.a4) {
        case A4Sheet::NoMargin: d.layout = TagLayoutId::Efua4n; break;
        case A4Sheet::Twelve: d.layout = TagLayoutId::Efua412; break;
        case A4Sheet::Landscape9:
            d.orientation = 2;
            d.layout = TagLayoutId::EfuA4YF;
            break;
        case A4Sheet::WithMargin:
            d.layout = path == TagPath::PageRange ? TagLayoutId::Efua4NEW : TagLayoutId::Efua4;
            break;
        }
        break;
    case LayoutKind::ThreeTier:
        if (held.threeTier == ThreeTier::B6) {
            d.orientation = 2;
            d.paper = 5;
            d.layout = TagLayoutId::Efub6t;
        } else {
            d.paper = 4;
            d.layout = TagLayoutId::Efua5t;
        }
        break;
    default:
        break;  // nothing printed; the A4 portrait set-up and the restore still run
    }
    return d;
}

} // namespace qmv::shared::tags
