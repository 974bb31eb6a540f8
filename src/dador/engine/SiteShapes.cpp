/*
 * Brings a project's shape table up to the columns in use and, from version 4 on, replaces its
 * rows with pattern 0 of the master. The master is read in full before the project's transaction
 * opens; the table, its columns and then its rows follow in that order, since the insert needs the
 * columns to exist. The result is the number of rows copied, or -1 when none were.
 */
#include "dador/engine/SiteShapes.h"

#include "shared/schema/SchemaBuild.h"

namespace qmv::dador {

namespace {

using namespace schema::build;

const QString kShapes = QStringLiteral("形状テーブル");

void addMissing(Database& db, const QString& probe, std::initializer_list<ColumnDef> columns)
{
    // The probe column stands for its whole group: if it exists, the others are not looked at. If
    // it is absent, each column is checked by itself, so one already there is not added twice.
    if (db.columnExists(kShapes, probe))
        return;
    for (const ColumnDef& c : columns)
        if (!db.columnExists(kShapes, c.name))
            db.addColumn(kShapes, c);
}

// Pattern 0 of the master, or nothing when the master has no such pattern.
std::vector<QVariantMap> masterPatternZero(Database& master)
{
    if (!master.tableExists(QStringLiteral("拡張形状名テーブル")) || !master.tableExists(QStringLiteral("拡張形状テーブル")))
        return {};
    if (master.scalar(QStringLiteral("SELECT COUNT(*) FROM 拡張形状名テーブル WHERE 形状パターン = ?"), {0}).toInt() == 0)
        return {};
    return master.rows(QStringLiteral("SELECT * FROM 拡張形状テーブル WHERE 形状パターン = ? ORDER BY 形状コード, 内部コード"),
                       {0});
}

} // namespace

int upgradeSiteShapeTable(Database& genba, Database* master, int16_t hiroikhnVer)
{
    const bool ownShapes = hiroikhnVer >= 4;
    // Below version 4 a table is never created, only extended if it exists.
    if (!ownShapes && !genba.tableExists(kShapes))
        return -1;
    // Read the master first: nothing of the project database is touched
    // while the master cannot be read.
    const std::vector<QVariantMap> shapes = ownShapes && master ? masterPatternZero(*master) : std::vector<QVariantMap>{};

    auto tx = genba.transaction();
    if (ownShapes) {
        if (!genba.tableExists(kShapes))
            genba.createTable(table(kShapes, {integer("形状コード"), integer("内部コード")}, {"形状コード", "内部コード"}));
        addMissing(genba, QStringLiteral("形状データ"), {text("形状データ", 255), text("計算式", 255), integer("形状パターン")});
        addMissing(genba, QStringLiteral("伸計算式"), {text("伸計算式", 255), integer("まとめコード")});
        addMissing(genba, QStringLiteral("種類"), {integer("種類")});
    }
    // Runs for every version that gets this far, so an older project's table gains this column but
    // no rows.
    addMissing(genba, QStringLiteral("BVBS式"), {text("BVBS式", 255)});

    int copied = -1;
    if (!shapes.empty()) {
        // Reached only when the master supplied rows; with a null master or no pattern 0, the
        // project's own shapes stay.
        genba.exec(QStringLiteral("DELETE FROM 形状テーブル"));
        std::vector<QVariantList> rows;
        rows.reserve(shapes.size());
        for (const QVariantMap& r : shapes)
            rows.push_back({r.value(QStringLiteral("形状コード")), r.value(QStringLiteral("内部コード")),
                            r.value(QStringLiteral("形状データ")), r.value(QStringLiteral("計算式")),
                            r.value(QStringLiteral("種類")), r.value(QStringLiteral("BVBS式")), 0});
        genba.execBatch(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 計算式, 種類, BVBS式, 形状パターン) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        rows);
        copied = static_cast<int>(rows.size());
    }
    tx.commit();
    return copied;
}

} // namespace qmv::dador
