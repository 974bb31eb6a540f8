/*
 * Reads single values from the master, tag layout, elongation and registered-name databases,
 * turning a missing or Null value into the result each lookup uses for "none". Most work on a
 * database the caller has opened; Get_EfuYoushi opens its own file and releases it after reading.
 */
#include "shared/ModuleLookups.h"

#include "platform/core/DataRoot.h"
#include "shared/CodeTables.h"
#include "shared/Session.h"

#include <QVariant>

namespace qmv::shared {

namespace {

int32_t asInt(const QVariant& v, int32_t none)
{
    return v.isNull() ? none : static_cast<int32_t>(v.toLongLong());
}

} // namespace

int32_t Get_KojiSD(Database& torvel, int32_t projectNo, int32_t diameter)
{
    // The range test comes before the narrowing to int16_t: 65546 would otherwise wrap to 10 and
    // pass as a real diameter. A column name can't be bound as a parameter, so this check also
    // decides what may enter the SQL text.
    if (diameter < 10 || diameter > 51 || Get_FutosaIndex(static_cast<int16_t>(diameter)) < 0)
        return -1;
    // The column name comes from the twelve diameters only.
    return asInt(torvel.scalar(QStringLiteral("SELECT %1 FROM 工事テーブル WHERE 番号 = ? ORDER BY 番号 LIMIT 1")
                                   .arg(Database::quote(QStringLiteral("SD%1").arg(diameter))),
                               {projectNo}),
                 -1);
}

int32_t Get_KojiSD(const Session& s, int32_t diameter)
{
    return s.dbTorvel ? Get_KojiSD(*s.dbTorvel, s.CurKojNo, diameter) : -1;
}

int32_t Get_EfuYoushi(int32_t layoutNo)
{
    const QString path = QString::fromLatin1(kEfuDatabase);
    if (!DataRoot::exists(path))
        return -1;
    auto db = DatabaseRegistry::open(path);
    const QVariant v =
        db->scalar(QStringLiteral("SELECT 用紙 FROM 基本設定 WHERE エフ番号 = ? ORDER BY rowid LIMIT 1"), {layoutNo});
    // The local reference is dropped before the registry is told to release the path.
    db.reset();
    DatabaseRegistry::release(path);
    return asInt(v, -1);
}

int32_t Get_Nobi(Database& nobi, int32_t shapeNo, int32_t diameter)
{
    return asInt(nobi.scalar(QStringLiteral("SELECT 伸び寸法 FROM 形状太さ伸びテーブル WHERE 形状パターン = 0 AND 形状コード = ? "
                                            "AND 鉄筋種別 = 1 AND 太さ = ? AND 伸び種類 = 1 ORDER BY rowid LIMIT 1"),
                             {shapeNo, diameter}),
                 0);
}

QString Get_TourokuMei(Database& hiroi, int32_t number)
{
    const QVariant v =
        hiroi.scalar(QStringLiteral("SELECT 登録名 FROM 登録名 WHERE 登録AN = ? ORDER BY rowid LIMIT 1"), {number});
    return v.isNull() ? QStringLiteral("0") : v.toString();
}

} // namespace qmv::shared
