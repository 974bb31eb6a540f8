/*
 * Removes registered names together with what hangs on them in the project and take-off files.
 * readNames fetches each name's member kind and variant, and from these memberTable and releases
 * work out which take-off tables refer to the name. missingTables uses the same choice to find
 * required tables the file lacks, so deleteNames can refuse before it writes. The deletions, the
 * releases and the final renumbering then share one transaction on the project's connection, with
 * the take-off file attached. deleteAllNames empties both lists without any release.
 */
#include "pellun/engine/NameDeletion.h"

#include "shared/list/ListRepository.h"
#include "shared/list/RowOperations.h"

#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace qmv::pellun::deletion {

namespace {

const QString kAlias = QStringLiteral("h");

// One take-off table whose rows point to a name through 登録AN. With a mark field, the release also
// empties that field where it holds 自動.
struct Release {
    QString table;
    QString mark;  // empty: the table has no mark field
};

// What the release needs to know of a name. Member kind 0 means there is nothing to release.
struct NameRow {
    int32_t number = 0;
    int32_t memberKind = 0;
    int32_t variant = 0;
};

// Gives one entry per number, in the order asked. A number without a name row keeps kind 0, so its
// list lines are still deleted but no take-off table is touched.
std::vector<NameRow> readNames(Database& hiroi, const std::vector<int32_t>& numbers)
{
    std::vector<NameRow> out;
    const bool hasVariant = hiroi.columnExists(QStringLiteral("登録名"), QStringLiteral("形状番号"));
    for (const int32_t n : numbers) {
        // Without the 形状番号 column a constant 0 is selected in its place, so the second value can
        // be read either way and the variant is 0. If several rows share the number, the earliest
        // rowid decides.
        QSqlQuery q = hiroi.exec(
            QStringLiteral("SELECT 部位番号, %1 FROM 登録名 WHERE 登録AN = ? ORDER BY rowid LIMIT 1")
                .arg(hasVariant ? QStringLiteral("形状番号") : QStringLiteral("0")),
            {n});
        NameRow r;
        r.number = n;
        if (q.next()) {
            r.memberKind = static_cast<int32_t>(q.value(0).toLongLong());
            r.variant = static_cast<int32_t>(q.value(1).toLongLong());
        }
        out.push_back(r);
    }
    return out;
}

// The member table of a member kind and variant; nullopt when the kind has
// none (the member step is skipped). Member kind 1 deletes its link row.
std::optional<Release> memberTable(Database& hiroi, const NameRow& n)
{
    switch (n.memberKind) {
    case 1: return Release{QStringLiteral("基礎"), QString()};
    case 2: return Release{QStringLiteral("柱"), QStringLiteral("データ30")};
    case 3:
        // 壁３ is used only when 壁２ exists as well; with 壁３ alone the choice falls back to 壁. That
        // fallback is not checked for existence here but by missingTables.
        if (n.variant == 0) {
            const bool wall2 = hiroi.tableExists(QStringLiteral("壁２"));
            if (wall2 && hiroi.tableExists(QStringLiteral("壁３")))
                return Release{QStringLiteral("壁３"), QStringLiteral("データ48")};
            return Release{wall2 ? QStringLiteral("壁２") : QStringLiteral("壁"), QString()};
        }
        if (n.variant == 1)
            return Release{QStringLiteral("壁構造"), QStringLiteral("データ44")};
        if (n.variant == 2)
            return Release{QStringLiteral("壁構造２"), QStringLiteral("データ44")};
        return std::nullopt;
    case 4: return Release{QStringLiteral("スラブ"), QStringLiteral("データ99")};
    case 5: return Release{QStringLiteral("梁"), QStringLiteral("入力38")};
    case 6: return Release{QStringLiteral("階段２"), QStringLiteral("データ99")};
    case 7:
    case 8: return Release{QStringLiteral("手摺"), QStringLiteral("データ40")};
    case 9: return Release{QStringLiteral("擁壁"), QString()};
    default: return std::nullopt;
    }
}

// Every table a name's release writes, the optional ones only when present.
std::vector<Release> releases(Database& hiroi, const NameRow& n)
{
    std::vector<Release> out;
    if (n.memberKind == 0)
        return out;
    // Kind 1 is left out because releaseName deletes its link rows in 基礎 instead of setting a 登録AN
    // to 0.
    if (const auto m = memberTable(hiroi, n); m && n.memberKind != 1)
        out.push_back(*m);
    if (n.memberKind == 4)
        for (const char* t : {"ボイドスラブ", "変形スラブ", "変形スラブ２"})
            if (hiroi.tableExists(QString::fromUtf8(t)))
                out.push_back({QString::fromUtf8(t), QStringLiteral("データ99")});
    if (n.memberKind == 3 && hiroi.tableExists(QStringLiteral("耐圧壁")))
        out.push_back({QStringLiteral("耐圧壁"), QStringLiteral("データ48")});
    // Kind 9 already has 擁壁 as its member table; the test keeps it from being listed twice. For
    // the other kinds it is released when present.
    if (n.memberKind != 9 && hiroi.tableExists(QStringLiteral("擁壁")))
        out.push_back({QStringLiteral("擁壁"), QString()});
    return out;
}

void releaseName(Database& db, const NameRow& n, const std::vector<Release>& tables)
{
    if (n.memberKind == 0)
        return;
    const auto q = [](const QString& t) { return Database::qualify(kAlias, t); };
    // Here the link is the row itself: 基礎形状番号 holds the variant and データ the name's number, which
    // is therefore bound as text.
    if (n.memberKind == 1)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE 基礎形状番号 = ? AND 入力NO = 0 AND データ = ?")
                    .arg(q(QStringLiteral("基礎"))),
                {n.variant, QString::number(n.number)});
    for (const Release& r : tables) {
        if (r.mark.isEmpty()) {
            db.exec(QStringLiteral("UPDATE %1 SET 登録AN = 0 WHERE 登録AN = ?").arg(q(r.table)), {n.number});
        } else {
            const QString mark = Database::quote(r.mark);
            // Only a mark equal to 自動 is emptied; other text, or NULL, stays as it is. The mark is
            // bound first and the number second, following their places in the statement.
            db.exec(QStringLiteral("UPDATE %1 SET 登録AN = 0, %2 = CASE WHEN %2 = ? THEN '' ELSE %2 END "
                                   "WHERE 登録AN = ?")
                        .arg(q(r.table), mark),
                    {QStringLiteral("自動"), n.number});
        }
    }
    // Has no existence test, which is why missingTables asks for スパイラル for every name with a
    // member kind.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE 登録AN = ?").arg(q(QStringLiteral("スパイラル"))), {n.number});
}

} // namespace

// Looks only at tables the release cannot do without. The optional ones, such as 耐圧壁 or 変形スラブ, are
// passed over by releases when absent and are not reported.
QStringList missingTables(Database& hiroi, const std::vector<int32_t>& numbers)
{
    QStringList missing;
    const auto need = [&](const QString& t) {
        if (!hiroi.tableExists(t) && !missing.contains(t))
            missing << t;
    };
    for (const NameRow& n : readNames(hiroi, numbers)) {
        if (n.memberKind == 0)
            continue;
        need(QStringLiteral("スパイラル"));
        if (const auto m = memberTable(hiroi, n))
            need(m->table);
    }
    return missing;
}

void deleteNames(Database& genba, Database& hiroi, const std::vector<int32_t>& numbers,
                 const std::function<void(int done, int total)>& progress)
{
    if (const QStringList missing = missingTables(hiroi, numbers); !missing.isEmpty())
        throw DeletionRefused(QStringLiteral("ひろいデータのテーブル %1 がありません。").arg(missing.join(QStringLiteral("、")))
                              + QLatin1Char('\r') + QStringLiteral("登録名は削除しませんでした。"));
    // The tables each release writes are looked up first, on the take-off
    // file's own connection, before the transaction attaches it.
    std::vector<std::pair<NameRow, std::vector<Release>>> work;
    for (const NameRow& n : readNames(hiroi, numbers))
        work.emplace_back(n, releases(hiroi, n));
    // Equals the size of work, as readNames returns an entry even for an unknown number; so
    // progress ends at (N, N).
    const int total = static_cast<int>(numbers.size());
    genba.inTransactionWith({{kAlias, &hiroi}}, [&](Database& db) {
        int done = 0;
        for (const auto& [n, tables] : work) {
            db.exec(QStringLiteral("DELETE FROM main.加工テーブル WHERE 登録名 = ?"), {n.number});
            releaseName(db, n, tables);
            db.exec(QStringLiteral("DELETE FROM %1 WHERE 登録AN = ?").arg(Database::qualify(kAlias, QStringLiteral("登録名"))),
                    {n.number});
            // Called with the transaction still open: (N, N) arrives before the renumbering and
            // the commit, and is no sign that the deletion has held.
            if (progress)
                progress(++done, total);
        }
        // Done once, after the last name, as each deletion can leave gaps in the list.
        shared::list::ListRepository repo(db);
        shared::list::RowOperations(repo).renumber();
    });
}

// No renumbering is needed with the list empty. The links left in the take-off rows keep their old
// numbers, and copyToFloors counts above them.
void deleteAllNames(Database& genba, Database& hiroi)
{
    genba.inTransactionWith({{kAlias, &hiroi}}, [&](Database& db) {
        db.exec(QStringLiteral("DELETE FROM %1").arg(Database::qualify(kAlias, QStringLiteral("登録名"))));
        db.exec(QStringLiteral("DELETE FROM main.加工テーブル"));
    });
}

} // namespace qmv::pellun::deletion
