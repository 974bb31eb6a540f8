// The production reports on a master database holding a year of daily
// entries: 200 projects, 50 transfer days each, twelve diameters (120,000
// rows). Each report is read with the grouped queries of the daily-entry
// repository and, in the same run, the way each cell once had its own query;
// both times and their ratio are printed as counters.
// Goals: 月報作成 of one project under 50 ms, 月報集計 of one month under
// 150 ms, 年報集計 of the business year under 300 ms, the annual A3 printout
// of 200 projects to the recording backend under 1 s.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/production_bench

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "qb/CreateDataFolder.h"
#include "shared/CodeTables.h"
#include "shared/Session.h"
#include "shared/reports/ProductionSheets.h"
#include "shared/tally/ProductionTables.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

constexpr int kProjects = 200;
constexpr int kDays = 50;

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    BusinessYear year = *businessYear(2024, 3, 20);
    Fixture()
    {
        DataRoot::setRoot(dir.path());
        qb::createDataFolder();
        db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        std::vector<QVariantList> rows;
        rows.reserve(size_t(kProjects) * kDays * 12);
        for (int p = 1; p <= kProjects; ++p)
            for (int d = 0; d < kDays; ++d) {
                const QDate day = year.first().addDays((p * 7 + d * 7) % 366);
                for (int f = 0; f < 12; ++f)
                    rows.push_back({p, 1 + d % 6, day.toString(Qt::ISODate), shared::Get_Futosa(int16_t(f)),
                                    qint64((p + d + f) * 12345), qint64((p + d + f) * 12000)});
            }
        auto tx = db->transaction();
        db->execBatch(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      rows);
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// One aggregate query, as each cell once had.
Currency sumOf(Database& db, const QString& where, const QVariantList& params)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT SUM(重量) FROM T_日報月報 WHERE ") + where, params);
    return Currency::fromRaw(v.toLongLong());
}

QVariantList periodParams(const DatePeriod& p)
{
    return {p.first.isNull() ? QStringLiteral("0000-00-00") : p.first.toString(Qt::ISODate),
            p.last.addDays(1).toString(Qt::ISODate)};
}

// 月報作成 the old way: a query per period reading its rows.
Currency monthlyPerPeriod(Database& db, int project, const BusinessYear& y)
{
    Currency total;
    auto rowsOf = [&](const DatePeriod& p) {
        QVariantList params{project};
        params << periodParams(p);
        QSqlQuery q = db.exec(QStringLiteral("SELECT 太さ, 重量 FROM T_日報月報 WHERE 工事No = ? AND 転日付 >= ? AND 転日付 < ?"),
                              params);
        while (q.next())
            total += Currency::fromRaw(q.value(1).toLongLong());
    };
    rowsOf(y.upToPreviousYearEnd());
    for (const DatePeriod& p : y.periods)
        rowsOf(p);
    return total;
}

// A tally the old way: the project list, then 13 queries per project and 13
// for the total row.
Currency tallyPerCell(Database& db, const DatePeriod& p)
{
    const QString period = QStringLiteral("転日付 >= ? AND 転日付 < ?");
    std::vector<int> projects;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT 工事No FROM T_日報月報 WHERE 重量 <> 0 AND ") + period,
                              periodParams(p));
        while (q.next())
            projects.push_back(q.value(0).toInt());
    }
    Currency all;
    for (int project : projects) {
        for (int f = 0; f < 12; ++f) {
            QVariantList params{project, shared::Get_Futosa(int16_t(f))};
            params << periodParams(p);
            sumOf(db, QStringLiteral("工事No = ? AND 太さ = ? AND ") + period, params);
        }
        QVariantList params{project};
        params << periodParams(p);
        all += sumOf(db, QStringLiteral("工事No = ? AND ") + period, params);
    }
    for (int f = 0; f < 12; ++f) {
        QVariantList params{shared::Get_Futosa(int16_t(f))};
        params << periodParams(p);
        sumOf(db, QStringLiteral("太さ = ? AND ") + period, params);
    }
    sumOf(db, period, periodParams(p));
    return all;
}

QString nameOf(int32_t p) { return QString::number(p); }

template <typename Grouped, typename PerCell>
void compare(benchmark::State& state, Grouped grouped, PerCell perCell)
{
    for (auto _ : state)
        grouped();
    QElapsedTimer t;
    t.start();
    grouped();
    const double g = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    perCell();
    const double c = double(t.nsecsElapsed()) / 1e6;
    state.counters["grouped_ms"] = g;
    state.counters["per_cell_ms"] = c;
    state.counters["ratio"] = g > 0 ? c / g : 0;
}

void BM_MonthlyReportOneProject(benchmark::State& state)
{
    Fixture& f = fixture();
    DailyEntries e(*f.db);
    compare(
        state, [&] { benchmark::DoNotOptimize(monthlyReport(e, 77, f.year, WeightBasis::Standard)); },
        [&] { benchmark::DoNotOptimize(monthlyPerPeriod(*f.db, 77, f.year)); });
}
BENCHMARK(BM_MonthlyReportOneProject)->Unit(benchmark::kMillisecond);

void BM_MonthlyTallyOneMonth(benchmark::State& state)
{
    Fixture& f = fixture();
    DailyEntries e(*f.db);
    const DatePeriod p = *monthlyPeriod(2023, 9, 20);
    compare(
        state, [&] { benchmark::DoNotOptimize(projectTally(e, p, WeightBasis::Standard, nameOf)); },
        [&] { benchmark::DoNotOptimize(tallyPerCell(*f.db, p)); });
}
BENCHMARK(BM_MonthlyTallyOneMonth)->Unit(benchmark::kMillisecond);

void BM_AnnualTallyBusinessYear(benchmark::State& state)
{
    Fixture& f = fixture();
    DailyEntries e(*f.db);
    compare(
        state, [&] { benchmark::DoNotOptimize(projectTally(e, f.year.year(), WeightBasis::Standard, nameOf)); },
        [&] { benchmark::DoNotOptimize(tallyPerCell(*f.db, f.year.year())); });
}
BENCHMARK(BM_AnnualTallyBusinessYear)->Unit(benchmark::kMillisecond);

void BM_AnnualPrintoutToRecording(benchmark::State& state)
{
    Fixture& f = fixture();
    DailyEntries e(*f.db);
    const auto heading = shared::reports::annualTallyHeading(2024, f.year, true);
    // The printout counts again before it draws: grouped, or a query a cell.
    auto printOnce = [&](bool perCell) {
        if (perCell)
            benchmark::DoNotOptimize(tallyPerCell(*f.db, f.year.year()));
        const ProjectTally t = projectTally(e, f.year.year(), WeightBasis::Standard, nameOf);
        PrintContext p(std::make_unique<RecordingBackend>());
        p.PaperSize = Paper::A3;
        p.Orientation = Orientation::Landscape;
        shared::reports::drawProjectTally(p, t, heading);
        p.EndDoc();
    };
    compare(state, [&] { printOnce(false); }, [&] { printOnce(true); });
}
BENCHMARK(BM_AnnualPrintoutToRecording)->Unit(benchmark::kMillisecond);

} // namespace
