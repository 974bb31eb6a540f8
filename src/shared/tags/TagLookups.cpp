#include "shared/tags/TagLookups.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagKeys.h"

#include <array>

namespace qmv::shared::tags {

int32_t Get_KojiSD(const Session& s, int32_t diameter)
{
    static constexpr std::array<int32_t, 12> kSizes = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
    bool known = false;
    for (int32_t d : kSizes)
        known = known || d == diameter;
    if (!known || !s.dbTorvel)
        return -1;
    // The column name comes from the fixed list above, never from input.
    const QString column = QStringLiteral("SD") + QString::number(diameter);
    const auto rows = s.dbTorvel->rows(
        QStringLiteral("SELECT %1 AS sd FROM 工事テーブル WHERE 番号 = ?").arg(Database::quote(column)),
        {s.CurKojNo});
    if (rows.empty())
        return -1;
    const QVariant v = rows.front().value(QStringLiteral("sd"));
    return v.isNull() ? -1 : v.toInt();
}

int32_t Get_EfuYoushi(int32_t layoutNo)
{
    if (!DataRoot::exists(QString::fromUtf8(schema::kEfuLayouts)))
        return -1;
    try {
        auto db = DatabaseRegistry::open(QString::fromUtf8(schema::kEfuLayouts));
        const auto rows = db->rows(QStringLiteral("SELECT 用紙 FROM 基本設定 WHERE エフ番号 = ?"), {layoutNo});
        if (rows.empty())
            return -1;
        const QVariant v = rows.front().value(QStringLiteral("用紙"));
        return v.isNull() ? -1 : v.toInt();
    } catch (const DbError&) {
        return -1;
    }
}

BandColors bandColors(const Session& s)
{
    BandColors c;
    std::optional<int32_t> right = readBandColorRight();
    std::optional<int32_t> left = readBandColorLeft();
    if (s.dbTorvel) {
        try {
            const auto rows = s.dbTorvel->rows(
                QStringLiteral("SELECT Efu色右, Efu色左 FROM 工事テーブル WHERE 番号 = ?"), {s.CurKojNo});
            if (!rows.empty()) {
                const QVariant r = rows.front().value(QStringLiteral("Efu色右"));
                const QVariant l = rows.front().value(QStringLiteral("Efu色左"));
                if (!r.isNull())
                    right = r.toInt();
                if (!l.isNull())
                    left = l.toInt();
            }
        } catch (const DbError&) {
            // The project's colours cannot be read: the last chosen ones hold.
        }
    }
    c.right = right.value_or(0xFFFFFF);
    c.left = left.value_or(0xFFFFFF);
    return c;
}

} // namespace qmv::shared::tags
