// The processing-list sheets through the real path: the query over a
// 100-page list (2,000 lines, each with a drawn shape, 40 shapes in all), the
// sheet printer and the built-in PDF printer; the estimate sheet and the
// delivery slip. Goal: under 2 s each on one core. The same documents on the
// recording backend give the layout's own cost.
//
// The list is stored once, in one transaction; after each print the list is
// checked to be whole (untimed).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/sheet_bench
// Keep a PDF for a look: SHEET_BENCH_KEEP=/tmp/sheet (writes
// /tmp/sheet-estimate.pdf and /tmp/sheet-slip.pdf).

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/reports/ProcessingSheet.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::reports;

namespace {

constexpr int kLines = 2000;
constexpr int kShapes = 40;

struct Fixture {
    QTemporaryDir dir;
    Session s;
    Fixture()
    {
        DataRoot::setRoot(dir.path());
        DataRoot::makePath(QStringLiteral("\\QMV\\DATA\\"));
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), true);
        schema::createMissing(*s.dbTorvel, schema::torvelTables());
        s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), true);
        schema::createMissing(*s.dbGenba, schema::genbaTables());
        s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        s.CurKojNa = QStringLiteral("北町");
        s.CurKojLongNa = QStringLiteral("北町三丁目共同住宅新築工事");
        s.SyukeiPrinterName = QString::fromLatin1(Printers::kPdfPrinter);

        // A shape of a frame, a bend, a hook and two dimensions.
        std::vector<QVariantList> shapes;
        for (int k = 1; k <= kShapes; ++k) {
            const int c = 100 + k;
            const QStringList lines = {
                QStringLiteral(" LINE  500,2000,%1,2000,255,").arg(4000 + k * 50),
                QStringLiteral(" LINE  %1,2000,%1,%2,255,").arg(4000 + k * 50).arg(500 + k * 60),
                QStringLiteral(" LINE  500,2000,500,3500,255,"),
                QStringLiteral(" CIRC  500,3600,100,0,0,3.14"),
                QStringLiteral(" SIZE  1,2000,2400"),
                QStringLiteral(" SIZE  2,%1,1200").arg(4200 + k * 50),
            };
            for (int i = 0; i < lines.size(); ++i)
                shapes.push_back({c, i + 1, lines[i]});
        }
        auto shapesTx = s.dbTorvel->transaction();
        s.dbTorvel->execBatch(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, ?, ?)"),
                              shapes);
        shapesTx.commit();

        static const int sizes[] = {10, 13, 16, 19, 22, 25, 29, 32};
        std::vector<QVariantList> rows;
        for (int g = 1; g <= kLines; ++g) {
            rows.push_back({g, (g - 1) / 20 + 1, (g - 1) % 20 + 1, sizes[g % 8], 1500 + (g % 37) * 100, 4, 3, 12, 2,
                            6.0, 6, 0, g % 11 == 0 ? 2 : 1, QStringLiteral("大梁"),
                            QStringLiteral("G%1").arg(g % 30), QStringLiteral("X%1").arg(g % 9),
                            QStringLiteral("Y%1").arg(g % 7), QStringLiteral("Y%1").arg(g % 5 + 1),
                            QStringLiteral("%1F 大梁\r\n").arg(g % 8 + 1), 100 + g % kShapes + 1, 1200 + g % 400, 300,
                            0});
        }
        // The whole list in one transaction, as a program stores it.
        auto listTx = s.dbGenba->transaction();
        s.dbGenba->execBatch(
            QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸切寸, 本数, ヶ所, 合計, 伸本定, 伸定尺, "
                           "伸総計, 圧接, 予備2, 名称, 符号, 通り1, 通り2, 通り3, 部階名符, 形状No, 寸法1, 寸法2, "
                           "寸法3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            rows);
        listTx.commit();
    }

    // Whether the list is as it was made: every line there, on its page.
    bool listWhole()
    {
        const auto counts = s.dbGenba->rows(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT 頁) AS pages, "
                                                           "MAX(行No) AS last FROM 加工テーブル"));
        return counts.size() == 1 && counts[0].value(QStringLiteral("n")).toInt() == kLines
               && counts[0].value(QStringLiteral("pages")).toInt() == kLines / 20
               && counts[0].value(QStringLiteral("last")).toInt() == kLines;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

SheetChoice choiceOf(SheetDocument d)
{
    SheetChoice c;
    c.document = d;
    c.firstGyoNo = 1;
    c.lastGyoNo = kLines;
    return c;
}

void run(benchmark::State& state, SheetDocument d, bool recording, const char* keepName)
{
    Fixture& f = fixture();
    Printers::resetForTests();
    Printers::setInstalledForTests({});
    if (recording)
        Printers::setBackendFactory([](const QString&) { return std::make_unique<RecordingBackend>(); });
    SheetSettings settings;
    settings.weights = 1;
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        printProcessingSheet(f.s, choiceOf(d), settings, [&](int32_t) { ++pages; });
        state.PauseTiming();
        const bool whole = f.listWhole();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the list is not whole after printing");
            break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    const QString keep = qEnvironmentVariable("SHEET_BENCH_KEEP");
    if (!recording && !keep.isEmpty()) {
        const QString target = keep + QStringLiteral("-%1.pdf").arg(QString::fromLatin1(keepName));
        QFile::remove(target);
        QFile::copy(Printers::lastPdfDocument(), target);
    }
    Printers::resetForTests();
}

void BM_EstimateSheetPdf(benchmark::State& s) { run(s, SheetDocument::WholeList, false, "estimate"); }
void BM_DeliverySlipPdf(benchmark::State& s) { run(s, SheetDocument::PageRangeSlip, false, "slip"); }
void BM_EstimateSheetRecording(benchmark::State& s) { run(s, SheetDocument::WholeList, true, ""); }
void BM_DeliverySlipRecording(benchmark::State& s) { run(s, SheetDocument::PageRangeSlip, true, ""); }
BENCHMARK(BM_EstimateSheetPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeliverySlipPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateSheetRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeliverySlipRecording)->Unit(benchmark::kMillisecond);

} // namespace
