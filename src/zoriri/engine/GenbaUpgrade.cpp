#include "zoriri/engine/GenbaUpgrade.h"

#include "shared/FileProblems.h"
#include "shared/ListPass.h"
#include "shared/list/AnchorPlates.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/UpgradeColumns.h"

#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace qmv::zoriri {

namespace {

const QString kList = QStringLiteral("加工テーブル");
const QString kDateTable = QStringLiteral("zev日付テーブル");
// The step said in the day log with the driver's words of a failure.
const QString kWhere = QStringLiteral("工事データベースの更新");

QString q(const QString& identifier) { return Database::quote(identifier); }

ColumnDef text(const QString& name, int size) { return currentColumn(kList, column(name, ColType::Text, size)); }
ColumnDef whole(const QString& name) { return currentColumn(kList, column(name, ColType::Integer)); }

// Columns later versions added to the processing list, in the order they are
// added. Each column is tested on its own; a line is added in one step.
using Line = std::vector<ColumnDef>;

std::vector<Line> linesBeforeDateTable()
{
    return {
        {text(QStringLiteral("加工機ID"), 1), text(QStringLiteral("加工機ファイル名"), 40)},
        {whole(QStringLiteral("DataNo"))},
        {whole(QStringLiteral("名称Cd"))},
    };
}

std::vector<Line> linesAfterDateTable()
{
    return {
        {text(QStringLiteral("加工日"), 10)},
        {text(QStringLiteral("加工時間"), 5)},
        {text(QStringLiteral("H加工日"), 10)},
        {text(QStringLiteral("H加工時間"), 5)},
        {whole(QStringLiteral("エフNo"))},
        {whole(QStringLiteral("送信No"))},
        {text(QStringLiteral("送信日付"), 10)},
        {whole(QStringLiteral("受信No"))},
        {text(QStringLiteral("受信日付"), 10)},
        {whole(QStringLiteral("受信工事番号"))},
        {text(QStringLiteral("受信工事名"), 40)},
        {whole(QStringLiteral("送信時行No"))},
        {whole(QStringLiteral("SD"))},
        {whole(QStringLiteral("メーカー"))},
        {whole(QStringLiteral("圧接太さ"))},
        {whole(QStringLiteral("ネジ数")), whole(QStringLiteral("定着板数"))},
    };
}

TableDef dateTable()
{
    return schema::table(kDateTable);
}

// Shapes whose pressure welds count as threads.
const QString kThreadShapes = QStringLiteral("((%1 > 137 AND %1 < 144) OR %1 IN (162, 163))");
// Dador's screw shapes, whose welds become screw counts.
const QString kDadorScrewShapes = QStringLiteral("(%1 BETWEEN 138 AND 143 OR %1 IN (162, 163) OR %1 BETWEEN 166 AND 177)");

class Upgrader {
public:
    Upgrader(Database& db, const GenbaUpgradeInput& in, GenbaUpgradeResult& out) : m_db(db), m_in(in), m_out(out) {}

    void run()
    {
        const bool start = m_in.variant == GenbaUpgradeVariant::StartForm
                           || m_in.variant == GenbaUpgradeVariant::DadorStartForm;
        if (!m_db.tableExists(kList)) {
            m_out.hasProcessingList = false;
            return;
        }
        if (m_in.variant == GenbaUpgradeVariant::StartForm)
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(q(kList), q(QStringLiteral("圧接"))));

        if (m_in.checkLayout) {
            try {
                for (const Line& l : linesBeforeDateTable())
                    addLine(l);
                ensureDateTable();
                if (m_out.endProgram)
                    return;
                for (const Line& l : linesAfterDateTable())
                    addLine(l);
            } catch (const DbError& e) {
                if (!isBusy(e))
                    throw;
                // Held by another program: what is added stands, the rest
                // is checked at the next call, and no rule runs over a
                // layout half seen.
                m_out.leftBusy = true;
                return;
            }
        }
        applyRowRules(start);
    }

private:
    static bool isBusy(const DbError& e) { return e.kind == DbError::Kind::Busy; }

    // A test that fails counts as a missing column, but for a file another
    // program holds, which tells nothing and stops the layout's check.
    template <typename F> bool safely(F f)
    {
        try {
            return f();
        } catch (const DbError& e) {
            if (isBusy(e))
                throw;
            return false;
        }
    }

    // The columns of the line that the list lacks.
    Line missingOf(const Line& line)
    {
        Line missing;
        for (const ColumnDef& c : line)
            if (!safely([&] { return m_db.columnExists(kList, c.name); }))
                missing.push_back(c);
        return missing;
    }

    // The missing columns of one line, all or none: a line cut short (by a
    // failure here or a program killed in an earlier run) is rolled back and
    // added whole at the next check.
    void addLine(const Line& line)
    {
        if (missingOf(line).empty())
            return;
        QStringList added;
        try {
            Transaction tx(m_db);
            for (const ColumnDef& c : missingOf(line)) {
                m_db.addColumn(kList, c);
                added << c.name;
                if (m_in.afterColumnAdded)
                    m_in.afterColumnAdded(c.name);
            }
            tx.commit();
            m_out.addedColumns << added;
        } catch (const std::exception& e) {
            if (const auto* db = dynamic_cast<const DbError*>(&e); db && isBusy(*db))
                throw;
            // The line stays missing; the rules that need it are skipped below.
            m_out.layoutErrors << shared::handedOnText(kWhere, QString(), e);
        }
    }

    void ensureDateTable()
    {
        if (safely([&] { return m_db.tableExists(kDateTable); }))
            return;
        try {
            m_db.createTable(dateTable());
        } catch (const DbError& e) {
            if (isBusy(e))
                throw;
            m_out.dateTableError = shared::handedOnText(kWhere, QString(), e);
        }
        m_out.dateTableCreated = safely([&] { return m_db.tableExists(kDateTable); });
        if (m_out.dateTableCreated)
            m_out.dateTableError.clear();
        else if (m_out.dateTableError.isEmpty())
            m_out.dateTableError = QStringLiteral("zev日付テーブルを作成できませんでした。");
        if (m_in.variant != GenbaUpgradeVariant::StartForm && m_out.dateTableCreated)
            m_out.endProgram = true;
    }

    // Each rule is one statement that touches only the rows it changes; a rule
    // whose column is missing fails alone and the others still apply.
    void applyRowRules(bool start)
    {
        const QString shape = q(QStringLiteral("形状No"));
        try {
            Transaction tx(m_db);
            bool threadData = false;
            attempt([&] {
                threadData = m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 139 LIMIT 1").arg(q(kList), shape))
                                 .isValid();
            });
            if (start) {
                int16_t flag = 0;
                attempt([&] {
                    flag = m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 0 LIMIT 1").arg(q(kList), shape))
                                   .isValid()
                               ? 1
                               : 0;
                });
                m_out.tegakiFlag = flag;
            }
            const bool dador = m_in.variant == GenbaUpgradeVariant::DadorStartForm;
            if (dador) {
                attempt([&] { fillFloorAndMember(); });
                attempt([&] { fillShapeClass(); });
            }
            attempt([&] { fillPageRow(); });
            if (dador)
                attempt([&] { fillPictureCodes(); });
            if (m_in.dadorCenterUmu == 0 && m_in.shukkabiMode == 2)
                attempt([&] { fillProcessingDate(); });
            attempt([&] { fillSteelClass(); });
            if (dador) {
                attempt([&] { fillDadorScrews(threadData); });
                attempt([&] { fillAnchorPlates(shared::dorvanAnchorPlateShapes()); });
                attempt([&] { findMissingRows(); });
            } else {
                attempt([&] { fillThreads(threadData); });
                attempt([&] { fillAnchorPlates(shared::zoririAnchorPlateShapes()); });
            }
            tx.commit();
            m_out.rowsUpdated = true;
        } catch (const DbError& e) {
            m_out.rowsError = shared::handedOnText(kWhere, QString(), e);
            m_out.leftBusy = isBusy(e);
        }
    }

    // A rule that fails is skipped, but for a file another program holds:
    // the whole pass is rolled back then and left for the next call.
    template <typename F> void attempt(F f)
    {
        try {
            f();
        } catch (const DbError& e) {
            if (isBusy(e))
                throw;
        }
    }

    void fillPageRow()
    {
        const QString gyo = QStringLiteral("CAST(%1 AS INTEGER)").arg(q(QStringLiteral("行No")));
        const QString page = QStringLiteral("(CASE WHEN %1 % 20 = 0 THEN %1 / 20 ELSE %1 / 20 + 1 END)").arg(gyo);
        const QString row = QStringLiteral("(CASE WHEN %1 % 20 = 0 THEN 20 ELSE %1 % 20 END)").arg(gyo);
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = CAST(%3 AS TEXT) || ? || CAST(%4 AS TEXT) "
                                 "WHERE %2 IS NULL AND %5 IS NOT NULL")
                      .arg(q(kList), q(QStringLiteral("頁行")), page, row, q(QStringLiteral("行No"))),
                  {QStringLiteral("\r /\r")});
    }

    void fillProcessingDate()
    {
        const QString yobi7 = q(QStringLiteral("予備7"));
        const QString date = q(QStringLiteral("加工日"));
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %3 IS NOT NULL AND %3 <> '' AND %2 IS NOT %3")
                      .arg(q(kList), date, yobi7));
    }

    void fillSteelClass()
    {
        const QString yobi2 = q(QStringLiteral("予備2"));
        const QString size = q(QStringLiteral("太さ"));
        const QString first = QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = 0 THEN 1 ELSE %1 END)").arg(yobi2);
        const QString next = QStringLiteral("(CASE WHEN %1 IN (6, 7, 9, 11, 12) THEN 2 "
                                            "WHEN %2 = 2 AND %1 <> 16 THEN 1 ELSE %2 END)")
                                 .arg(size, first);
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NOT %3").arg(q(kList), yobi2, next));
    }

    void fillThreads(bool threadData)
    {
        const QString threads = q(QStringLiteral("ネジ数"));
        const QString welds = q(QStringLiteral("圧接"));
        const QString isThread = kThreadShapes.arg(q(QStringLiteral("形状No")));
        if (threadData) {
            // Pressure welds entered on thread shapes before the thread column
            // existed move over to it.
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3, %3 = 0 WHERE %4 AND (%2 IS NULL OR %2 = 0) "
                                     "AND NOT (%2 IS NOT NULL AND %3 IS NOT NULL AND %3 = 0)")
                          .arg(q(kList), threads, welds, isThread));
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE NOT COALESCE(%3, 0) AND %2 IS NOT 0")
                          .arg(q(kList), threads, isThread));
        } else {
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NOT 0").arg(q(kList), threads));
        }
    }

    void fillAnchorPlates(const shared::AnchorPlateShapes& shapes) { shared::rewriteAnchorPlateCounts(m_db, shapes); }

    // A line without a cut length has no weld size; a line with one gets the
    // blank floor (78) and member (0) where they are missing, and "・" as its
    // member-floor text where both were.
    void fillFloorAndMember()
    {
        const QString cut = q(QStringLiteral("伸切寸"));
        const QString floor = q(QStringLiteral("階"));
        const QString member = q(QStringLiteral("部位"));
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 IS NULL AND %2 IS NOT NULL")
                      .arg(q(kList), q(QStringLiteral("圧接太さ")), cut));
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 IS NOT NULL AND %4 IS NULL AND %5 IS NULL")
                      .arg(q(kList), q(QStringLiteral("部階名符")), cut, floor, member),
                  {QStringLiteral("・")});
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 78 WHERE %3 IS NOT NULL AND %2 IS NULL").arg(q(kList), floor, cut));
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 IS NOT NULL AND %2 IS NULL").arg(q(kList), member, cut));
    }

    // The class a shape forces; a line still marked as a screw whose shape no
    // longer is one goes back to class 1.
    void fillShapeClass()
    {
        const QString yobi2 = q(QStringLiteral("予備2"));
        const QString shape = q(QStringLiteral("形状No"));
        QStringList whens;
        QVariantList params;
        if (m_in.shapeClasses) {
            for (int code = 0; code < int(m_in.shapeClasses->size()); ++code) {
                const int32_t kind = (*m_in.shapeClasses)[size_t(code)];
                if (kind == 0)
                    continue;
                whens << QStringLiteral("WHEN ? THEN ?");
                params << code << kind;
            }
        }
        const QString forced = whens.isEmpty() ? QStringLiteral("0")
                                               : QStringLiteral("(CASE %1 %2 ELSE 0 END)").arg(shape, whens.join(u' '));
        const QString next = QStringLiteral("(CASE WHEN %1 <> 0 THEN %1 WHEN %2 = 4 THEN 1 ELSE %2 END)").arg(forced, yobi2);
        // The shape's class stands four times in the statement.
        QVariantList all;
        for (int i = 0; i < 4; ++i)
            all += params;
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NOT %3").arg(q(kList), yobi2, next), all);
    }

    // 形状Cd and 名称Cd: the last line 1, counting up towards the first.
    void fillPictureCodes()
    {
        const QString gyo = q(QStringLiteral("行No"));
        const QVariant top = m_db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(gyo, q(kList)));
        const qint64 n = top.isNull() ? 0 : top.toLongLong() + 1;
        const QString value = QStringLiteral("(? - %1)").arg(gyo);
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %4, %3 = %4 WHERE %2 IS NOT %4 OR %3 IS NOT %4")
                      .arg(q(kList), q(QStringLiteral("形状Cd")), q(QStringLiteral("名称Cd")), value),
                  {n, n, n, n});
    }

    // Welds entered on screw shapes become screw counts where none is set,
    // and only in a list that holds shape 139.
    void fillDadorScrews(bool threadData)
    {
        if (!threadData)
            return;
        const QString threads = q(QStringLiteral("ネジ数"));
        const QString welds = q(QStringLiteral("圧接"));
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3, %3 = 0 WHERE %4 AND %2 IS NULL")
                      .arg(q(kList), threads, welds, kDadorScrewShapes.arg(q(QStringLiteral("形状No")))));
    }

    void findMissingRows()
    {
        QSqlQuery rows = m_db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(q(QStringLiteral("行No")), q(kList)));
        qint64 expected = 1;
        while (rows.next()) {
            const qint64 gyo = rows.value(0).toLongLong();
            if (gyo != expected)
                m_out.missingRows << expected;
            expected = gyo + 1;
        }
    }

    Database& m_db;
    const GenbaUpgradeInput& m_in;
    GenbaUpgradeResult& m_out;
};

} // namespace

GenbaUpgradeResult Upgrade_GenbaDB(shared::ListWrites& list, const GenbaUpgradeInput& in)
{
    GenbaUpgradeResult out;
    Upgrader(list.db(), in, out).run();
    return out;
}

} // namespace qmv::zoriri
