// Bar tags: 2,000 row tags in the A4 ten-up layout (200 sheets, 40 shapes)
// to the built-in PDF printer (goal under 3 s) and on the recording backend
// (the time per tag), the same sheets' drawing made straight on a QPainter
// (what the print's layout and backend add to the drawing: goal within 1.2
// times, by instructions), the same tags on the landscape nine-up sheet; opening
// the tag print form on a 20,000-line list with its grid prepared (goal
// under 0.3 s); the free-layout hand-off of a 20,000-line list, file and
// marks (goal under 1 s).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/tags_bench

#include "ZoririBenchSupport.h"

#include "platform/print/PainterBackend.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/forms/tags/TagForms.h"
#include "shared/reports/ReportKit.h"
#include "shared/tags/LandscapeNineUp.h"
#include "shared/tags/RowTags.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagPictures.h"
#include "shared/tags/TagRows.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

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

// The print of the ten-up sheets to a PDF file, as the tag print runs it.
[[gnu::noinline]] int drawTagSheets(Bench& b, const std::vector<ListLine>& rows, std::unique_ptr<PrintBackend> to)
{
    int sheets = 0;
    PrintContext p(std::move(to));
    printRowTags(p, a4TenUpLayout(), b.run, rows, [&sheets](int32_t sheet) { sheets = sheet; });
    p.EndDoc();
    return sheets;
}

// What a print hands its PDF backend: the operations in order, the
// pictures, and the page the document began with.
struct Handed {
    std::vector<PrintOp> ops;
    std::vector<QImage> images;
    QPageLayout layout;
};

// A PDF backend that keeps what it is handed as it passes.
class Passing final : public PrintBackend {
public:
    Passing(std::unique_ptr<PrintBackend> to, Handed& keep) : m_to(std::move(to)), m_keep(keep) {}
    double pageWidth() const override { return m_to->pageWidth(); }
    double pageHeight() const override { return m_to->pageHeight(); }
    double textWidth(const FontState& f, const QString& text) const override { return m_to->textWidth(f, text); }
    double lineHeight(const FontState& f) const override { return m_to->lineHeight(f); }
    double actualFontSize(const FontState& f) const override { return m_to->actualFontSize(f); }
    void configure(int paper, int orientation, double w, double h) override
    {
        m_to->configure(paper, orientation, w, h);
    }
    void begin(int paper, int orientation, double w, double h) override
    {
        m_keep.layout =
            QPageLayout(pageSizeForPaper(paper, w, h),
                        orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        m_to->begin(paper, orientation, w, h);
    }
    void draw(const PrintOp& op) override
    {
        m_keep.ops.push_back(op);
        m_to->draw(op);
    }
    void picture(const QImage& img, double x, double y, double w, double h) override
    {
        PrintOp op;
        op.kind = PrintOp::Picture;
        op.x1 = x, op.y1 = y, op.x2 = x + w, op.y2 = y + h;
        m_keep.ops.push_back(op);
        m_keep.images.push_back(img);
        m_to->picture(img, x, y, w, h);
    }
    void newPage() override
    {
        PrintOp op;
        op.kind = PrintOp::NewPage;
        m_keep.ops.push_back(op);
        m_to->newPage();
    }
    void endDoc() override { m_to->endDoc(); }
    void killDoc() override { m_to->killDoc(); }

private:
    std::unique_ptr<PrintBackend> m_to;
    Handed& m_keep;
};

// The drawing of a print made straight on a QPainter: every font made
// beforehand, as the PDF backend makes it, each operation drawn at the
// device position the backend draws it at.
struct StraightDrawing {
    static constexpr double kDpi = 600;
    struct Font {
        QFont font;
        double ascent;
    };
    std::vector<PrintOp> ops;
    std::vector<size_t> fontOf; // an operation's font in `fonts`
    std::vector<Font> fonts;
    std::vector<QImage> images;
    QPageLayout layout;

    explicit StraightDrawing(Handed& handed)
        : ops(std::move(handed.ops)), images(std::move(handed.images)), layout(handed.layout)
    {
        std::map<std::tuple<QString, int, bool, bool, bool>, size_t> made;
        for (const PrintOp& op : ops) {
            const FontState& f = op.font;
            const int px = std::max(1, int(std::lround(f.size * kDpi / 72.0)));
            auto [it, fresh] = made.try_emplace({f.name, px, f.bold, f.italic, f.underline}, fonts.size());
            if (fresh) {
                const QFont q = painterFont(f, px, false);
                fonts.push_back({q, QFontMetricsF(q).ascent()});
            }
            fontOf.push_back(it->second);
        }
    }
};

QPointF deviceAt(double x, double y)
{
    return QPointF(x * StraightDrawing::kDpi / kTwipsPerInch, y * StraightDrawing::kDpi / kTwipsPerInch);
}

[[gnu::noinline]] void drawStraightOnQPainter(const StraightDrawing& d, const QString& file)
{
    QPdfWriter writer(file);
    writer.setResolution(int(StraightDrawing::kDpi));
    writer.setCreator(QStringLiteral("qmv"));
    writer.setPageLayout(d.layout);
    QPainter p(&writer);
    size_t image = 0;
    for (size_t i = 0; i < d.ops.size(); ++i) {
        const PrintOp& op = d.ops[i];
        switch (op.kind) {
        case PrintOp::NewPage: writer.newPage(); break;
        case PrintOp::Text: {
            const StraightDrawing::Font& f = d.fonts[d.fontOf[i]];
            paintOp(p, op, StraightDrawing::kDpi, StraightDrawing::kDpi, &f.font, f.ascent);
            break;
        }
        case PrintOp::Picture:
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(deviceAt(op.x1, op.y1), deviceAt(op.x2, op.y2)), d.images[image++]);
            break;
        default: paintOp(p, op, StraightDrawing::kDpi, StraightDrawing::kDpi); break;
        }
    }
    p.end();
}

// The ten-up sheets to PDF as the tag print draws them (/0), and the same
// drawing straight on a QPainter (/1), each one call of 200 sheets. By
// instructions, two commits in one run:
//   bench/compare.sh BASE HEAD --instructions '*drawTagSheets*' --filter TenUpSheetsToPdf/0 tags_bench
// and with '*drawStraightOnQPainter*' and TenUpSheetsToPdf/1.
void BM_TenUpSheetsToPdf(benchmark::State& state)
{
    Bench b;
    const auto rows = b.rows(2000);
    const QString file = QDir(DataRoot::root()).filePath(QStringLiteral("sheets.pdf"));
    Handed handed;
    int sheets = 0;
    {
        PrintContext p(std::make_unique<Passing>(makePdfBackend(file), handed));
        printRowTags(p, a4TenUpLayout(), b.run, rows, [&sheets](int32_t sheet) { sheets = sheet; });
        p.EndDoc();
    }
    const StraightDrawing straight(handed);
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(drawTagSheets(b, rows, makePdfBackend(file)));
        else
            drawStraightOnQPainter(straight, file);
    }
    state.counters["sheets"] = sheets;
    state.SetLabel(state.range(0) == 0 ? "the tag print" : "straight on a QPainter");
}
BENCHMARK(BM_TenUpSheetsToPdf)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state)
        written = handOffToTagPrinter(b.s, rows, false, 1, 1, QDateTime::currentDateTime());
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
