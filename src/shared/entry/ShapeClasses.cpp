/*
 * Reads the class each shape forces into a fixed array indexed by shape code, then answers lookups
 * from that array without touching the database.
 */
#include "shared/entry/ShapeClasses.h"

#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/entry/ProgramProfile.h"

#include <QSqlQuery>

namespace qmv::shared::entry {

ShapeClassTable readShapeClasses(Database& shapes)
{
    // Zero-filled, so a code without a usable row reads as 0.
    ShapeClassTable t{};
    QSqlQuery q = shapes.exec(QStringLiteral("SELECT 形状コード, 種類 FROM 形状テーブル GROUP BY 形状コード, 種類"));
    while (q.next()) {
        if (q.value(0).isNull() || q.value(1).isNull())
            continue;
        const qlonglong code = q.value(0).toLongLong();
        // Checked before the cast, since a negative code would turn into a huge index.
        if (code < 0 || code >= static_cast<qlonglong>(t.size()))
            continue;
        t[static_cast<size_t>(code)] = q.value(1).toInt();
    }
    return t;
}

ShapeClassTable loadShapeClasses(const ProgramProfile& profile, const Session& s)
{
    if (!profile.fillsKeijoSyurui)
        return ShapeClassTable{};
    // With the flag set, version 4 selects dbGenba and version 3 dbTorvel; a null dbGenba doesn't
    // fall back to dbTorvel.
    const bool own = profile.projectShapeTableFromVersion4 && s.HiroikhnVer >= 4;
    const std::shared_ptr<Database>& db = own ? s.dbGenba : s.dbTorvel;
    if (!db)
        return ShapeClassTable{};
    return readShapeClasses(*db);
}

int32_t shapeClassOf(const ShapeClassTable& table, const shared::list::OptInt& shapeNo)
{
    // 999 is the last number looked up; 1000 gives 0.
    if (!shapeNo || *shapeNo < 0 || *shapeNo >= static_cast<int64_t>(table.size()))
        return 0;
    return table[static_cast<size_t>(*shapeNo)];
}

} // namespace qmv::shared::entry
