// Bar tags: 2,000 row tags in the A4 ten-up layout (200 sheets, 40 shapes)
// to the built-in PDF printer (goal under 3 s) and on the recording backend
// (the time per tag), the same tags on the landscape nine-up sheet; opening
// the tag print form on a 20,000-line list with its grid prepared (goal
// under 0.3 s); the free-layout hand-off of a 20,000-line list, file and
// marks (goal under 1 s).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/tags_bench

#include "ZoririBenchSupport.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/forms/tags/TagForms.h"
#include "shared/reports/ReportKit.h"
#include "shared/tags/LandscapeNineUp.h"
#include "shared/tags/RowTags.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagPictures.h"
#include "shared/tags/TagRows.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::tags;

namespace {

struct Bench {
    qmv::bench::BenchDataFolder folder = qmv::bench::listDataFolder(40);
    Session s;
    RowTagRun run;
    std::unique_ptr<shared::reports::ShapeDrawings> shapes;
    Bench()
    {
        s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        s.CurKojNo = 1;
        run.settings.projectName = QStringLiteral("ベンチ工事");
        run.sentakuDbMei = s.SentakuDBMei;
        run.gradeOf = [this](const ListLine& l) { return gradeText(s, l); };
        shapes = std::make_unique<shared::reports::ShapeDrawings>(s);
        useTagPictures(run, *shapes, TagPicture::A4, {});
    }
    std::vector<ListLine> rows(int32_t last)
    {
        return Group_PrintData(*s.dbGenba, {true, 1, last});
    }
};

void BM_TwoThousandTagsToPdf(benchmark::State& state)
{
    Bench b;
    const auto rows = b.rows(2000);
    const QString file = QDir(DataRoot::root()).filePath(QStringLiteral("tags.pdf"));
    int sheets = 0;
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        printRowTags(p, a4TenUpLayout(), b.run, rows, [&sheets](int32_t sheet) { sheets = sheet; });
        p.EndDoc();
    }
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_TwoThousandTagsToPdf)->Unit(benchmark::kMillisecond);

void BM_TagOnTheRecordingBackend(benchmark::State& state)
{
    Bench b;
    const auto rows = b.rows(2000);
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        printRowTags(p, a4TenUpLayout(), b.run, rows, {});
        p.EndDoc();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rows.size()));
}
BENCHMARK(BM_TagOnTheRecordingBackend)->Unit(benchmark::kMillisecond);

void BM_TwoThousandNineUpTagsToPdf(benchmark::State& state)
{
    Bench b;
    useTagPictures(b.run, *b.shapes, TagPicture::A4Landscape, {});
    const auto rows = b.rows(2000);
    const QString file = QDir(DataRoot::root()).filePath(QStringLiteral("nineup.pdf"));
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        printLandscapeNineUp(p, b.run, rows, {});
        p.EndDoc();
    }
}
BENCHMARK(BM_TwoThousandNineUpTagsToPdf)->Unit(benchmark::kMillisecond);

// The tag print form from its F8 to its grid prepared, the pictures of both
// ends drawn.
void BM_OpenTagPrintForm(benchmark::State& state)
{
    const auto folder = qmv::bench::listDataFolder(40);
    ScriptedMessages msgs;
    msgs.setOnUnexpected([](const QString&) {});  // the shapes the data folder lacks are said once an opening
    Session s;
    s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    s.CurKojNo = 1;
    Navigator nav;
    nav.setOnAllClosed([] {});
    shared::forms::TagFormContext ctx(s);
    ctx.returnForm.clear();
    shared::forms::registerTagForms(nav, [ctx] { return ctx; });
    const QString name = QStringLiteral("PRTEFU");
    for (auto _ : state) {
        nav.show(name);
        auto* f = qobject_cast<shared::forms::PRTEFU*>(nav.form(name));
        for (int i = 0; i < 100 && f->preview().picturesMade() == 0; ++i)
            QCoreApplication::processEvents();
        state.PauseTiming();
        if (f->preview().picturesMade() == 0) {
            state.SkipWithError("the tag grid was not prepared");
            break;
        }
        f->sendKey(VbKey::Escape);
        QCoreApplication::processEvents();
        if (!qmv::bench::listIsWhole(state))
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTagPrintForm)->Unit(benchmark::kMillisecond);

void BM_FreeLayoutHandOff(benchmark::State& state)
{
    Bench b;
    RecordingProcessRunner runner;
    runner.setInstalled(kTagPrinterProgram);
    const auto rows = b.rows(qmv::bench::kListRows);
    int written = 0;
    const auto hold = shared::holdCurrentList(b.s, shared::StampingStep::TagPrint);
    for (auto _ : state)
        written = handOffToTagPrinter(*hold, b.s, rows, false, 1, 1, QDateTime::currentDateTime());
    state.counters["rows"] = written;
}
BENCHMARK(BM_FreeLayoutHandOff)->Unit(benchmark::kMillisecond);

void BM_PrintRowQuery(benchmark::State& state)
{
    Bench b;
    size_t n = 0;
    for (auto _ : state)
        n = Group_PrintData(*b.s.dbGenba, {}).size();
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_PrintRowQuery)->Unit(benchmark::kMillisecond);

} // namespace
