#include "zoriri/engine/MenuQueries.h"

#include "zoriri/engine/RowValues.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QSqlQuery>
#include <QVariant>

namespace qmv::zoriri {

std::optional<CurrentProjectRow> findProjectByDataPath(Database& torvel, const QString& dataPath)
{
    QSqlQuery q = torvel.exec(
        QStringLiteral("SELECT 番号, 工事名, 長い工事名, 工事名区切り文字数, 取引先コード FROM 工事テーブル "
                       "WHERE TRIM(データパス) = ? COLLATE NOCASE ORDER BY 番号 LIMIT 1"),
        {dataPath.trimmed()});
    if (!q.next())
        return std::nullopt;
    CurrentProjectRow r;
    r.number = static_cast<int32_t>(q.value(0).toLongLong());
    r.name = optText(q.value(1));
    r.longName = optText(q.value(2));
    r.split = optInt(q.value(3));
    r.customerCode = optInt(q.value(4));
    return r;
}

std::optional<QString> customerName(Database& kyaku, int32_t code)
{
    QSqlQuery q = kyaku.exec(
        QStringLiteral("SELECT 会社名 FROM T_取引先 WHERE 会社コード = ? ORDER BY rowid LIMIT 1"), {code});
    if (!q.next())
        return std::nullopt;
    return optText(q.value(0)).value_or(QString());
}

std::optional<SdNameRow> sdName(Database& torvel, int code)
{
    QSqlQuery q =
        torvel.exec(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = ? ORDER BY rowid LIMIT 1"), {code});
    if (!q.next())
        return std::nullopt;
    return SdNameRow{optText(q.value(0))};
}

std::optional<bool> gradesAndMakerRegistered(Database& torvel, int32_t projectNo)
{
    QString cols;
    for (int i = 0; i < 12; ++i)
        cols += project::gradeColumn(i) + QStringLiteral(", ");
    QSqlQuery q = torvel.exec(
        QStringLiteral("SELECT %1 メーカーNo FROM 工事テーブル WHERE 番号 = ? ORDER BY 番号 LIMIT 1").arg(cols),
        {projectNo});
    if (!q.next())
        return std::nullopt;
    for (int i = 0; i <= 12; ++i) {
        const QVariant v = q.value(i);
        if (v.isNull() || v.toDouble() < 1)
            return false;
    }
    return true;
}

int64_t untransferredRowCount(Database& genba)
{
    return genba
        .scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 IS NULL AND 太さ IS NOT NULL "
                               "AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL"))
        .toLongLong();
}

} // namespace qmv::zoriri
