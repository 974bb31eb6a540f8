/*
 * Reads and writes the two band colours of the current project in its 工事テーブル row, found by the
 * session's CurKojNo. Without an open dbTorvel the read gives nullopt and the write does nothing.
 */
#include "shared/tags/ProjectBandColors.h"

#include "platform/db/Database.h"
#include "shared/Session.h"

namespace qmv::shared::tags {

std::optional<ProjectBandColors> readProjectBandColors(const Session& s)
{
    if (!s.dbTorvel)
        return std::nullopt;
    const auto rows =
        s.dbTorvel->rows(QStringLiteral("SELECT Efu色右, Efu色左 FROM 工事テーブル WHERE 番号 = ?"), {s.CurKojNo});
    if (rows.empty())
        return std::nullopt;
    ProjectBandColors c;
    const QVariant r = rows.front().value(QStringLiteral("Efu色右"));
    const QVariant l = rows.front().value(QStringLiteral("Efu色左"));
    // A Null column leaves its side unset, so a stored 0 is still told apart from no colour at
    // all.
    if (!r.isNull())
        c.right = r.toInt();
    if (!l.isNull())
        c.left = l.toInt();
    return c;
}

void writeProjectBandColor(const Session& s, BandSide side, int32_t colour)
{
    if (!s.dbTorvel)
        return;
    s.dbTorvel->exec(side == BandSide::Right ? QStringLiteral("UPDATE 工事テーブル SET Efu色右 = ? WHERE 番号 = ?")
                                             : QStringLiteral("UPDATE 工事テーブル SET Efu色左 = ? WHERE 番号 = ?"),
                     {colour, s.CurKojNo});
}

} // namespace qmv::shared::tags
