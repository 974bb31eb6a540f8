/*
 * Brings a master database up to the current layout and refreshes the shape copies kept in it.
 * Upgrader::run takes the steps in a fixed order: missing tables, column groups, shape kinds,
 * pattern copies, grade rows, and last the newer project columns. The order matters, since the
 * pattern copies use columns that the earlier groups add. Each step after the first test of the
 * file catches its own exceptions and notes them in the result, so a failed step does not keep the
 * later ones from being tried.
 */
#include "zoriri/engine/MasterUpgrade.h"

#include "shared/FileProblems.h"
#include "shared/GradeRows.h"
#include "zoriri/engine/UpgradeColumns.h"

#include <QVariant>

#include <vector>

namespace qmv::zoriri {

namespace {

const QString kMemberTable2 = QStringLiteral("部位名２テーブル");
const QString kMakerTable = QStringLiteral("メーカー名テーブル");
const QString kExShape = QStringLiteral("拡張形状テーブル");
const QString kExShapeName = QStringLiteral("拡張形状名テーブル");
const QString kShape = QStringLiteral("形状テーブル");
const QString kProject = QStringLiteral("工事テーブル");

ColumnDef text(const QString& name, int size) { return column(name, ColType::Text, size); }
ColumnDef integer(const QString& name) { return column(name, ColType::Integer); }
ColumnDef date(const QString& name) { return column(name, ColType::Date); }

TableDef keyed(const QString& name, std::vector<ColumnDef> columns, QStringList key)
{
    TableDef t;
    t.name = name;
    t.columns = std::move(columns);
    t.primaryKey = std::move(key);
    return t;
}

// The four tables as older master databases lack them. They get their other
// columns from the column groups below, in the same start.
std::vector<TableDef> missingTables()
{
    // The order counts: run() treats the first entry apart from the others, because creating it
    // ends the run.
    return {
        keyed(kMemberTable2,
              {integer(QStringLiteral("番号")), text(QStringLiteral("部位名"), 30),
               text(QStringLiteral("記号"), 10), text(QStringLiteral("職長名"), 20)},
              {QStringLiteral("番号")}),
        keyed(kMakerTable, {integer(QStringLiteral("メーカーNo")), text(QStringLiteral("メーカー名"), 40)},
              {QStringLiteral("メーカーNo")}),
        keyed(kExShape,
              {integer(QStringLiteral("形状パターン")), integer(QStringLiteral("形状コード")),
               integer(QStringLiteral("内部コード"))},
              {QStringLiteral("形状パターン"), QStringLiteral("形状コード"), QStringLiteral("内部コード")}),
        keyed(kExShapeName, {integer(QStringLiteral("形状パターン"))}, {QStringLiteral("形状パターン")}),
    };
}

// One group of columns, added in one step; each column is tested on its own.
// `after` runs in the same step once a column of the group has been added.
struct ColumnGroup {
    QString table;
    std::vector<ColumnDef> columns;
    // Being tied to the adding of a column, these fills do not run at a later start that finds the
    // column there, and values entered since then stay.
    enum class After { Nothing, KugiriDefault, PatternDefault } after = After::Nothing;
};

// These groups have to come before refreshPattern, which writes 形状データ and 計算式 and the name,
// attribute and owner columns of kExShapeName.
std::vector<ColumnGroup> columnGroupsBeforePatterns()
{
    return {
        {kExShape, {text(QStringLiteral("形状データ"), 255), text(QStringLiteral("計算式"), 255)}},
        {kExShape, {text(QStringLiteral("伸計算式"), 255), integer(QStringLiteral("まとめコード"))}},
        {kShape, {text(QStringLiteral("伸計算式"), 255), integer(QStringLiteral("まとめコード"))}},
        {kExShapeName, {text(QStringLiteral("形状名"), 255), integer(QStringLiteral("形状属性"))}},
        {kExShapeName, {text(QStringLiteral("コンピュータ名"), 255)}},
        {kExShapeName, {text(QStringLiteral("ユーザー名"), 255)}},
        {kExShapeName, {date(QStringLiteral("形状登録日時"))}},
        {kExShapeName, {text(QStringLiteral("自社名"), 255)}},
        {kProject, {text(QStringLiteral("コンピュータ名"), 255)}},
        {kProject, {text(QStringLiteral("ユーザー名"), 255)}},
        {kProject, {date(QStringLiteral("形状登録日時"))}},
        {kProject, {text(QStringLiteral("自社名"), 255)}},
    };
}

// The kind and the bending text of the shapes (Dador's start only).
std::vector<ColumnGroup> shapeKindGroups()
{
    // 種類 must be there before markScrewShapes can write it. refreshPattern copies 種類 and BVBS式
    // only where both shape tables have them.
    return {
        {kExShape, {integer(QStringLiteral("種類"))}},
        {kShape, {integer(QStringLiteral("種類"))}},
        {kShape, {text(QStringLiteral("BVBS式"), 255)}},
        {kExShape, {text(QStringLiteral("BVBS式"), 255)}},
    };
}

// The screw shapes, whose bars are always of steel class 4 (175 is none);
// 176 and 177 are screw shapes of the fixed patterns 0 and 1 only.
const QString kScrewCodes = QStringLiteral("(%1 BETWEEN 138 AND 143 OR %1 BETWEEN 162 AND 163 OR %1 BETWEEN 166 AND 174)");
// Kept apart from kScrewCodes so that markScrewShapes can tie these two codes to a pattern number
// in kExShape. In both texts %1 is the column of the shape code.
const QString kFixedPatternScrewCodes = QStringLiteral("(%1 BETWEEN 176 AND 177)");

std::vector<ColumnGroup> columnGroupsAfterGrades()
{
    using A = ColumnGroup::After;
    // Each group holds a single column, so one that fails takes no other column with it. The last
    // two also fill the project rows in the same transaction.
    return {
        {kProject, {integer(QStringLiteral("Efu色右"))}},
        {kProject, {integer(QStringLiteral("Efu色左"))}},
        {kProject, {integer(QStringLiteral("職長番号"))}},
        {kProject, {integer(QStringLiteral("現場番号"))}},
        {kProject, {integer(QStringLiteral("メーカーNo"))}},
        {kProject, {text(QStringLiteral("長い工事名"), 100)}},
        {kProject, {integer(QStringLiteral("転送先工事No"))}},
        {kProject, {integer(QStringLiteral("工事名区切り文字数"))}, A::KugiriDefault},
        {kProject, {integer(QStringLiteral("形状パターン"))}, A::PatternDefault},
    };
}

QString q(const QString& identifier) { return Database::quote(identifier); }

// The full set of project slots: a register of exactly this many rows with no
// split position gets the standard one.
constexpr int kProjectSlots = 500;
constexpr int kDefaultKugiri = 50;

class Upgrader {
public:
    // Only references are kept, so the database, the input and the result must outlive the
    // Upgrader.
    Upgrader(Database& db, const MasterUpgradeInput& in, MasterUpgradeResult& out)
        : m_db(db), m_in(in), m_out(out) {}

    void run()
    {
        // Tested before anything is written, so a file that is not a master database stays as it
        // is.
        if (!isMasterDatabase(m_db)) {
            m_out.notAMaster = true;
            return;
        }
        const std::vector<TableDef> tables = missingTables();
        // True means that the table was created just now. A failed creation gives false, like a
        // table that was already there, and the run goes on with the other tables and groups.
        if (createIfMissing(tables.at(0))) {
            m_out.memberTable2Created = true;
            return;
        }
        for (std::size_t i = 1; i < tables.size(); ++i)
            createIfMissing(tables.at(i));
        for (const ColumnGroup& g : columnGroupsBeforePatterns())
            addGroup(g);
        if (m_in.shapeKinds) {
            for (const ColumnGroup& g : shapeKindGroups())
                addGroup(g);
            // Marked before the patterns are refreshed, so that the rows copied from kShape
            // already carry kind 4.
            markScrewShapes();
        }
        refreshPattern(0);
        // Pattern 0 is looked at in every run that gets this far, pattern 1 only when efuHouhou is
        // exactly 1.
        if (m_in.efuHouhou == 1)
            refreshPattern(1);
        upgradeGrades();
        for (const ColumnGroup& g : columnGroupsAfterGrades())
            addGroup(g);
    }

private:
    // Said as the file's problem; the driver's own words go to the day log.
    void passOver(const std::exception& e)
    {
        shared::logFailure(QStringLiteral("TORVEL.MDB"), e);
        m_out.errors << shared::failureText(e, shared::Retry::Start);
    }
    // For steps that may leave a table or a column missing. Steps that only write rows call
    // passOver directly and leave layoutComplete alone.
    void layoutFailed(const std::exception& e)
    {
        passOver(e);
        m_out.layoutComplete = false;
    }

    bool createIfMissing(const TableDef& def)
    {
        try {
            if (m_db.tableExists(def.name))
                return false;
            // Works on a copy, since def is const. Each column goes through currentColumn just as
            // in addGroup, so it gets the same definition whether it comes with its table or is
            // added later.
            TableDef current = def;
            for (ColumnDef& c : current.columns)
                c = currentColumn(def.name, c);
            m_db.createTable(current);  // one transaction of its own
            m_out.createdTables << def.name;
            return true;
        } catch (const std::exception& e) {
            layoutFailed(e);
            return false;
        }
    }

    std::vector<ColumnDef> missingOf(const ColumnGroup& g)
    {
        std::vector<ColumnDef> missing;
        // A table that is not there reports no missing columns, so addGroup skips its groups
        // without an error of their own.
        if (!m_db.tableExists(g.table))
            return missing;
        for (const ColumnDef& c : g.columns)
            if (!m_db.columnExists(g.table, c.name))
                missing.push_back(c);
        return missing;
    }

    // The group's missing columns and the values they start with, all or
    // none. The test runs again inside the transaction: another program may
    // have added them meanwhile.
    void addGroup(const ColumnGroup& g)
    {
        try {
            // A first look outside the transaction: a file that has all the columns of the group
            // never opens one.
            if (missingOf(g).empty())
                return;
            // Collected here and handed to the result only after the commit, so columns that were
            // rolled back are not reported as added.
            QStringList added;
            Transaction tx(m_db);
            for (const ColumnDef& c : missingOf(g)) {
                m_db.addColumn(g.table, currentColumn(g.table, c));
                added << g.table + QLatin1Char('.') + c.name;
                // Runs while the transaction is open; an exception thrown by the callback undoes
                // the whole group.
                if (m_in.afterColumnAdded)
                    m_in.afterColumnAdded(g.table, c.name);
            }
            // Empty when another program added the columns between the two tests. The fill is left
            // out then, as it would overwrite what that program has stored.
            if (!added.isEmpty())
                fillAfter(g.after);
            tx.commit();
            m_out.addedColumns << added;
        } catch (const std::exception& e) {
            layoutFailed(e);
        }
    }

    void fillAfter(ColumnGroup::After after)
    {
        switch (after) {
        case ColumnGroup::After::Nothing:
            break;
        case ColumnGroup::After::KugiriDefault: {
            const QString col = q(QStringLiteral("工事名区切り文字数"));
            const int nulls =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(q(kProject), col)).toInt();
            // The count must match exactly: 500 Null rows are all set to 50, while a register with
            // 499 or 501 of them is left as it is.
            if (nulls == kProjectSlots)
                m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(q(kProject), col), {kDefaultKugiri});
            break;
        }
        // Every project row gets the same pattern: 0 when efuHouhou is 0, otherwise 1. There is no
        // condition on the rows, because the column was added in this same transaction.
        case ColumnGroup::After::PatternDefault:
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(q(kProject), q(QStringLiteral("形状パターン"))),
                      {m_in.efuHouhou != 0 ? 1 : 0});
            break;
        }
    }

    // Keep writes nothing. The other three all end in a fresh copy of the shape rows and differ
    // only in what happens to the pattern's own row before that: it is inserted, gets a new owner,
    // or stays unchanged.
    enum class PatternAction { Keep, Add, TakeOver, Refresh };

    // What this start does with a pattern: add its row, take over a row
    // whose owner was emptied, refresh the owner's copy, or leave it.
    PatternAction patternAction(int pattern)
    {
        const std::vector<QVariantMap> rows = m_db.rows(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                .arg(q(QStringLiteral("コンピュータ名")), q(QStringLiteral("ユーザー名")), q(kExShapeName),
                     q(QStringLiteral("形状パターン"))),
            {pattern});
        if (rows.empty())
            return PatternAction::Add;
        // A pattern other than 0 is only ever added; once its row exists, its shapes are not
        // copied again, whoever owns it.
        if (pattern != 0)
            return PatternAction::Keep;
        const QVariantMap& r = rows.front();
        const QString computer = r.value(QStringLiteral("コンピュータ名")).toString();
        // A Null computer name reads as empty text too, so both count as a row without an owner.
        // The user name is not looked at here.
        if (computer.isEmpty())
            return PatternAction::TakeOver;
        // Both names must match, upper and lower case included. If the row belongs to user A on
        // PC1, a start by A on PC1 refreshes it, and a start by B on PC1 or by A on PC2 keeps it.
        return computer == m_in.computerName && r.value(QStringLiteral("ユーザー名")).toString() == m_in.userName
                   ? PatternAction::Refresh
                   : PatternAction::Keep;
    }

    // The pattern's row and its shape rows (a copy of the shape master) in one
    // transaction: a failure or a kill leaves the old rows in place and no
    // pattern row without its shapes. Only a start that has something to
    // write waits for the write lock.
    void refreshPattern(int pattern)
    {
        try {
            // This first decision is made without a transaction, so a start with nothing to write
            // ends here.
            if (patternAction(pattern) == PatternAction::Keep) {
                (pattern == 0 ? m_out.pattern0Refreshed : m_out.pattern1Refreshed) = false;
                return;
            }
            Transaction tx(m_db);
            // Decided again inside the transaction, because another program may have added the row
            // or taken it over since the first look. If the answer is now Keep, nothing is written
            // and the flag is set to false.
            const PatternAction action = patternAction(pattern);
            if (action == PatternAction::Add)
                addPatternRow(pattern);
            else if (action == PatternAction::TakeOver)
                m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ? WHERE %6 = ?")
                              .arg(q(kExShapeName), q(QStringLiteral("コンピュータ名")), q(QStringLiteral("ユーザー名")),
                                   q(QStringLiteral("形状登録日時")), q(QStringLiteral("自社名")),
                                   q(QStringLiteral("形状パターン"))),
                          {m_in.computerName, m_in.userName, m_in.now, m_in.jisyaMei, pattern});
            const bool refresh = action != PatternAction::Keep;
            if (refresh) {
                // Removes the rows of this pattern only. It runs for Add as well, so shape rows
                // left without a pattern row cannot clash with the new copy.
                m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(kExShape), q(QStringLiteral("形状パターン"))),
                          {pattern});
                QStringList copied;
                for (const char* c : {"形状コード", "内部コード", "形状データ", "計算式"})
                    copied << q(QString::fromUtf8(c));
                // Each of these columns is tested in both tables, since its group may have failed
                // earlier in this run; naming a column that one side lacks would make the whole
                // INSERT fail.
                if (m_in.shapeKinds)
                    for (const char* c : {"種類", "BVBS式"})
                        if (m_db.columnExists(kShape, QString::fromUtf8(c))
                            && m_db.columnExists(kExShape, QString::fromUtf8(c)))
                            copied << q(QString::fromUtf8(c));
                const QString columns = copied.join(QStringLiteral(", "));
                // The same column list stands on both sides, so each value lands in the column of
                // its own name, and the pattern number is bound as a constant. With 200 rows in
                // kShape, pattern 1 gets 200 rows that all carry 形状パターン 1.
                m_db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %4")
                              .arg(q(kExShape), q(QStringLiteral("形状パターン")), columns, q(kShape)),
                          {pattern});
            }
            tx.commit();
            (pattern == 0 ? m_out.pattern0Refreshed : m_out.pattern1Refreshed) = refresh;
        } catch (const std::exception& e) {
            // The pattern's flag is not assigned on this path; the failure shows in the errors.
            passOver(e);
        }
    }

    // Writes the pattern's own row only and must run inside refreshPattern's transaction, which
    // adds the shape rows next. The owner is the computer and user of this start, so the same
    // user's next start refreshes pattern 0.
    void addPatternRow(int pattern)
    {
        const QString name = pattern == 0 ? QStringLiteral("平面ひろい・伏図用（固定レイアウト）")
                                          : QStringLiteral("平面ひろい・伏図用（レイアウト作成用）");
        m_db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(q(kExShapeName), q(QStringLiteral("形状パターン")), q(QStringLiteral("形状名")),
                           q(QStringLiteral("形状属性")), q(QStringLiteral("コンピュータ名")),
                           q(QStringLiteral("ユーザー名")), q(QStringLiteral("形状登録日時")),
                           q(QStringLiteral("自社名"))),
                  {pattern, name, 1, m_in.computerName, m_in.userName, m_in.now, m_in.jisyaMei});
    }

    // The screw shapes' kind, in the shape master and in the patterns, in
    // one transaction; only rows that are not marked yet are written.
    void markScrewShapes()
    {
        try {
            const QString kind = q(QStringLiteral("種類"));
            const QString code = q(QStringLiteral("形状コード"));
            // Without the shape master or its 種類 column nothing is marked, in the patterns either.
            if (!m_db.tableExists(kShape) || !m_db.columnExists(kShape, QStringLiteral("種類")))
                return;
            const bool patterns = m_db.tableExists(kExShape) && m_db.columnExists(kExShape, QStringLiteral("種類"));
            Transaction tx(m_db);
            // IS NOT also takes rows whose kind is Null, which <> would pass over. Codes 176 and
            // 177 are marked here without a further condition.
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 4 WHERE (%3 OR %4) AND %2 IS NOT 4")
                          .arg(q(kShape), kind, kScrewCodes.arg(code), kFixedPatternScrewCodes.arg(code)));
            // Code 140 is marked in every pattern, code 176 in patterns 0 and 1 but not in pattern
            // 5.
            if (patterns)
                m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 4 WHERE (%3 OR (%4 AND %5 IN (0, 1))) AND %2 IS NOT 4")
                              .arg(q(kExShape), kind, kScrewCodes.arg(code), kFixedPatternScrewCodes.arg(code),
                                   q(QStringLiteral("形状パターン"))));
            tx.commit();
        } catch (const std::exception& e) {
            passOver(e);
        }
    }

    // The grade rows are every program's start step (shared/GradeRows.h).
    void upgradeGrades()
    {
        // Caught here so that the project columns that follow are still added when the grade rows
        // fail.
        try {
            m_out.sdRowsAdded = shared::upgradeGradeRows(m_db);
        } catch (const std::exception& e) {
            passOver(e);
        }
    }

    Database& m_db;
    const MasterUpgradeInput& m_in;
    MasterUpgradeResult& m_out;
};

} // namespace

// Told by the project table and its データパス column, not by the file's name. The column is looked up
// only when the table exists. run() does not catch an exception from these tests, so it reaches
// the caller of upgradeMasterDatabase.
bool isMasterDatabase(Database& db)
{
    return db.tableExists(kProject) && db.columnExists(kProject, QStringLiteral("データパス"));
}

// Failures of the single steps come back in the result and not as exceptions, so a caller has to
// look at errors and layoutComplete, and at memberTable2Created for a run that ended early.
MasterUpgradeResult upgradeMasterDatabase(Database& db, const MasterUpgradeInput& in)
{
    MasterUpgradeResult out;
    Upgrader(db, in, out).run();
    return out;
}

} // namespace qmv::zoriri
