// Tags by shape and the read-sheet hand-off over a 20,000-line list: the
// classification, dimension lists, grouping and standard lengths of one
// run (goal under 0.5 s); the group tags on the continuous form to the
// built-in PDF printer (goal under 3 s for about 2,000 tags); the read-sheet
// hand-off of every line: request, marks and list file (goal under 1 s).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/shape_tags_bench

#include "ZoririBenchSupport.h"

#include "platform/print/PrintContext.h"
#include "platform/process/ProcessRunner.h"
#include "shared/Session.h"
#include "shared/reports/ReportKit.h"
#include "shared/schema/Schema.h"
#include "shared/tags/ReadSheetHandOff.h"
#include "shared/tags/ShapeTags.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::tags;

namespace {

struct Bench {
    qmv::bench::BenchDataFolder folder = qmv::bench::listDataFolder(40);
    Session s;
    Bench()
    {
        s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        s.CurKojNo = 1;
        s.CurKojNa = QStringLiteral("ベンチ工事");
    }
    struct Groups {
        std::vector<shared::reports::DetailGroup> groups;
        std::vector<GroupStandard> standards;
    };
    Groups group()
    {
        prepareShapeGroups(*s.dbGenba, true);
        ShapeTagRequest r;
        r.rawFirst = true;
        r.shapeTo = 99999;
        Groups g;
        g.groups = groupShapeTags(*s.dbGenba, r);
        g.standards = groupStandards(s, g.groups, false);
        return g;
    }
};

void BM_GroupTwentyThousandLines(benchmark::State& state)
{
    Bench b;
    size_t groups = 0;
    for (auto _ : state)
        groups = b.group().groups.size();
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_GroupTwentyThousandLines)->Unit(benchmark::kMillisecond);

void BM_GroupTagsToPdf(benchmark::State& state)
{
    Bench b;
    auto g = b.group();
    if (g.groups.size() > 2000) {
        g.groups.resize(2000);
        g.standards.resize(2000);
    }
    ShapeWalkOptions o;
    o.rawFirst = true;
    const ShapeWalk walk = walkShapeGroups(g.groups, g.standards, o);
    ShapeTagRun run;
    run.settings.projectName = b.s.CurKojNa;
    run.gradeOf = [&b](const ListLine& l) { return gradeText(b.s, l); };
    shared::reports::ShapeDrawings shapes(b.s);
    // 0: every picture drawn as on the list sheets; 1: the tag pictures the
    // form draws (the layout's own, the small one on a five-group tag's lines).
    if (state.range(0) == 0) {
        run.drawShape = [&shapes](PrintContext& p, double x, double y, const ListLine& l) {
            shapes.draw(p, x, y, l.keijoNo.value_or(0), dimensions(l));
        };
        run.drawReducedShape = run.drawShape;
    } else {
        useTagPictures(run, shapes, keijoContinuousLayout().picture, {});
    }
    const QString file = QDir(DataRoot::root()).filePath(QStringLiteral("shape_tags.pdf"));
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        printShapeTags(p, keijoContinuousLayout(), run, g.groups, g.standards, walk, {});
        p.EndDoc();
    }
    state.counters["tags"] = double(walk.tags.size());
}
BENCHMARK(BM_GroupTagsToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadSheetHandOff(benchmark::State& state)
{
    Bench b;
    {
        auto t = DatabaseRegistry::open(QString::fromUtf8(schema::kPrintRequestsTemplate));
        schema::createMissing(*t, schema::printRequestTables());
    }
    DatabaseRegistry::release(QString::fromUtf8(schema::kPrintRequestsTemplate));
    RecordingProcessRunner runner;
    runner.setInstalled(readSheetProgram(5));
    int lines = 0;
    for (auto _ : state)
        lines = handOffReadSheet(b.s, {}, QDateTime::currentDateTime());
    state.counters["lines"] = lines;
}
BENCHMARK(BM_ReadSheetHandOff)->Unit(benchmark::kMillisecond);

} // namespace
