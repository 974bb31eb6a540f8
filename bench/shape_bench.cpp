// The screen shapes: the catalogue of 999 shapes made as the shape window
// makes it when it loads (target: under 0.5 s, pictures included), and the
// drawing with a line's values onto a picture, 10,000 times.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/shape_bench

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/Session.h"
#include "shared/forms/ShapeCatalogueGrid.h"
#include "shared/schema/Schema.h"
#include "shared/shape/ScreenShapeRenderer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::shape;

namespace {

// Times two ways of drawing the same eight shape rows. The catalogue benchmark stores them under
// 999 shape codes in a temporary database and fills a new grid with pictures from it; the other
// passes them straight to the renderer with a set of dimensions and uses no database.
const char* const kRows[] = {" LINE  500,3000,500,1000,0,", " LINE  500,1000,7500,1000,0,",
                             " LINE  7500,1000,7500,3000,0,", " CIRC  500,1000,200,0,3.14,4.71",
                             " SIZE  1,200,2000",           " SIZE  2,4000,800",
                             " SIZE  3,7700,2000",          " CHAR  3500,3500,ｺ型"};

struct Master {
    QTemporaryDir dir;
    Session s;
    explicit Master(int shapes)
    {
        DataRoot::setRoot(dir.path());
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), true);
        schema::createMissing(*s.dbTorvel, schema::torvelTables());
        // One transaction holds all the inserts, 999 x 8 = 7,992 rows, so they share a single
        // commit.
        s.dbTorvel->exec(QStringLiteral("BEGIN"));
        for (int n = 1; n <= shapes; ++n) {
            int inner = 1;
            for (const char* l : kRows)
                s.dbTorvel->exec(
                    QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, ?, ?)"),
                    {n, inner++, QString::fromUtf8(l)});
        }
        s.dbTorvel->exec(QStringLiteral("COMMIT"));
    }
    ~Master()
    {
        // The database is let go and closed here, before the members are destroyed: dir goes last
        // and deletes the folder the files are in.
        s.dbTorvel.reset();
        DatabaseRegistry::closeAll();
    }
};

void BM_CatalogueOf999Shapes(benchmark::State& state)
{
    Master m(999);
    for (auto _ : state) {
        const CatalogueTable table = makeCatalogueTable();
        DataGrid grid;
        grid.resize(555, 225);
        // The grid is set up before its RowHeight is read for the cell profile, so the pictures
        // are made for the height the set-up leaves.
        Set_dbgKeijo(grid, table);
        const int made = fillCataloguePictures(grid, m.s, cellProfile(false, grid.RowHeight()));
        benchmark::DoNotOptimize(made);
    }
}
// With a fixed count the function is not rerun to find one, so the slow filling of Master is not
// repeated.
BENCHMARK(BM_CatalogueOf999Shapes)->Iterations(3)->Unit(benchmark::kMillisecond);

// One iteration is all 10,000 drawings, so a reported 500 ms means 50 µs a drawing.
void BM_DrawingsWithValues(benchmark::State& state)
{
    QStringList rows;
    for (const char* l : kRows)
        rows << QString::fromUtf8(l);
    const std::array<int32_t, 10> dims = {450, 2400, 450, 0, 0, 0, 0, 0, 0, 0};
    const ScreenShapeProfile profile = valuesProfile(728);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const QImage img = renderScreenShape(profile, rows, QSize(120, 44), dims);
            benchmark::DoNotOptimize(img.constBits());
        }
    }
}
BENCHMARK(BM_DrawingsWithValues)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
