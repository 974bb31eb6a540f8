// pellun on a project of 20,000 lines in 400 registered names (50 lines
// each): the start from load to the list shown (repair pass, totals, list),
// deleting a picked name of 50 lines with the renumbering, and copying a
// name to 10 floors. Goals: under 0.5 s, 0.3 s and 0.3 s. And on 20,000
// lines in 100 names (200 lines each): opening one name's processing-list
// entry up to the member box having the focus, goal under 0.2 s; deleting
// one of its lines with the list closing up (renumbering all 20,000 lines),
// goal under 0.5 s; copying the name's 200-line range, goal under 0.3 s;
// F8's picture pass over the name; confirming the quantity boxes of a new
// line of the name (ヶ所: checks, product, standard length; 本/定: the line
// stored under the name as the grid moves on), goal under 10 ms each.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/pellun_bench.

#include "EntryBenchSupport.h"
#include "ZoririBenchSupport.h"

#include "pellun/PellunApp.h"
#include "pellun/engine/FloorCopy.h"
#include "pellun/engine/NameDeletion.h"
#include "pellun/forms/PellunEntry.h"
#include "pellun/PellunForms.h"
#include "shared/list/ListRepository.h"
#include "shared/list/RowOperations.h"
#include "shared/forms/entry/DADOR.h"

#include <QCoreApplication>
#include "shared/schema/Schema.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qmv;

// Builds a data folder holding a list and its registered names, then times pellun's start,
// deletions, copies and entry form on it. pellunFolder fills the list and the name table and
// closes the databases again, so each benchmark opens the files itself or leaves that to
// PellunApp. The engine benchmarks run deletion, floor copy and row operations straight on
// database handles. The entry form benchmarks set up the message answers, register the forms, show
// the list and open name 7, then pump events until the form is ready.
bench::BenchDataFolder pellunFolder(int nameCount = 400)
{
    bench::BenchDataFolder folder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 頁行, 形状No, 太さ, 伸切寸, 本数, ヶ所, 合計, 伸定尺, 伸総計, "
                       "予備2, 登録名, 部位, 階) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
        [nameCount](int n) {
            const int page = (n - 1) / 20 + 1;
            const int row = n - (page - 1) * 20;
            // Lines fall 20 to a page, so n = 41 gives page 3, row 1. The total is the product of
            // the two counts before it: n = 7 stores 8, 4 and 32. The last value gives each name
            // one unbroken block: with 100 names, n = 1201 gives 1 + 1200 / 200 = 7. nameCount
            // must divide the number of lines evenly, or the last block runs past the highest
            // name. The values are bound by place and must keep the order of the question marks.
            return QVariantList{n, page, row, QStringLiteral("%1\r /\r%2").arg(page).arg(row), 1 + n % 60,
                                (n % 12) * 3 + 10, 1000 + n % 5000, 1 + n % 12, 1 + n % 4, (1 + n % 12) * (1 + n % 4),
                                4.5 + 0.5 * (n % 10), 1 + n % 7, 1, 1 + (n - 1) / (bench::kListRows / nameCount)};
        });
    const QString hiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
    DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), hiroi, false);
    auto db = DatabaseRegistry::open(hiroi);
    std::vector<QVariantList> names;
    for (int i = 1; i <= nameCount; ++i)
        names.push_back({i, QStringLiteral("柱 %1").arg(i)});
    auto tx = db->transaction();
    db->execBatch(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 部位番号, 表示番号) VALUES (?, ?, 2, 0)"), names);
    tx.commit();
    // The local handle is let go before the registry closes everything, so this function keeps no
    // hold on the file when the benchmark opens it again.
    db.reset();
    DatabaseRegistry::closeAll();
    return folder;
}

// Every box answered with its first button.
class FirstButton : public MessageService {
public:
    // Registers itself for as long as it lives. Declare it before the app and the navigator, so
    // that they are destroyed first and their messages are still answered.
    FirstButton() { MessageService::setInstance(this); }
    ~FirstButton() override { MessageService::setInstance(nullptr); }
    int msgBox(const QString&, int, const QString&) override { return Mb::OK; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString& d) override { return d; }
    void beep() override {}
};

void BM_PellunStart(benchmark::State& state)
{
    auto folder = pellunFolder();
    FirstButton answers;
    for (auto _ : state) {
        // The app and the navigator are new in each pass, so the time also covers registering the
        // forms and ending the program.
        pellun::PellunApp app;
        Navigator nav;
        pellun::registerPellunForms(nav, app);
        nav.show(QStringLiteral("TOUROKUKAKOU"));
        if (nav.ended())
            state.SkipWithError("pellun ended at start");
        app.endProgram();
    }
    // Only printed beside the measured time; nothing here compares the two, so a slow run does not
    // fail.
    state.counters["goal_s"] = 0.5;
}
BENCHMARK(BM_PellunStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteNameOf50Lines(benchmark::State& state)
{
    auto folder = pellunFolder();
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
    int32_t next = 1;
    for (auto _ : state)
        pellun::deletion::deleteNames(*genba, *hiroi, {next++});
    state.counters["goal_s"] = 0.3;
}
BENCHMARK(BM_DeleteNameOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyNameToTenFloors(benchmark::State& state)
{
    auto folder = pellunFolder();
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
    auto master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    // The list is created wholly on floor 1, and 2 to 11 with both ends makes the ten floors. The
    // folder is not rebuilt between passes, so a later copy works on what the earlier ones left.
    for (auto _ : state)
        pellun::floorcopy::copyToFloors(*genba, *hiroi, *master, 0, 7, 2, 11);
    state.counters["goal_s"] = 0.3;
}
BENCHMARK(BM_CopyNameToTenFloors)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenNameEntryToMemberBox(benchmark::State& state)
{
    auto folder = pellunFolder(100);
    FirstButton answers;
    pellun::PellunApp app;
    Navigator nav;
    pellun::registerPellunForms(nav, app);
    nav.show(QStringLiteral("TOUROKUKAKOU"));
    for (auto _ : state) {
        pellun::openEntry(app, nav, 7);
        auto* f = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
        // A missing form counts as not focused, so the wait below needs no null check of its own.
        const auto focused = [f] { return f && f->focusWidget() == f->control<QWidget>(QStringLiteral("txtBui")); };
        // The limit turns a focus that never arrives into a reported error instead of an endless
        // wait.
        for (int i = 0; i < 10000 && !focused(); ++i)
            QCoreApplication::processEvents();
        // Closing the entry and checking the list stay out of the measured time. The form has to
        // be closed, with its events handled, before the next pass opens the name again.
        state.PauseTiming();
        if (!focused()) {
            state.SkipWithError("the member box did not get the focus");
            break;
        }
        f->Dador_End();
        QCoreApplication::processEvents();
        if (!bench::listIsWhole(state))
            break;
        state.ResumeTiming();
    }
    state.counters["goal_s"] = 0.2;
    app.endProgram();
}
BENCHMARK(BM_OpenNameEntryToMemberBox)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteLineClosingUp(benchmark::State& state)
{
    auto folder = pellunFolder(100);
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    shared::list::ListRepository repo(*genba, shared::list::RowScope::registeredName(7));
    for (auto _ : state) {
        // Asked again in each pass, because the line found before has been deleted. Five passes
        // use up 5 of the name's 200 lines, and the lookup is part of the measured time.
        const auto last = repo.lastLine();
        if (!last) {
            state.SkipWithError("the name has no line left");
            break;
        }
        shared::list::RowOperations(repo).deleteLine(last->rowId);
    }
    state.counters["goal_s"] = 0.5;
}
BENCHMARK(BM_DeleteLineClosingUp)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyNamesRange(benchmark::State& state)
{
    auto folder = pellunFolder(100);
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    shared::list::ListRepository repo(*genba, shared::list::RowScope::registeredName(7));
    // Name 7 holds lines 1201 to 1400; the span reaches over its neighbours.
    for (auto _ : state)
        shared::list::RowOperations(repo).copySpan({1100, 1500});
    state.counters["goal_s"] = 0.3;
}
BENCHMARK(BM_CopyNamesRange)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PicturePassOverTheName(benchmark::State& state)
{
    auto folder = pellunFolder(100);
    FirstButton answers;
    pellun::PellunApp app;
    Navigator nav;
    pellun::registerPellunForms(nav, app);
    nav.show(QStringLiteral("TOUROKUKAKOU"));
    pellun::openEntry(app, nav, 7);
    // A fixed number of rounds with no test for the focus; the check below only makes sure that
    // the form exists.
    for (int i = 0; i < 1000; ++i)
        QCoreApplication::processEvents();
    auto* f = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
    if (!f) {
        state.SkipWithError("the entry did not open");
        return;
    }
    for (auto _ : state)
        f->drawAllPictures();
    f->Dador_End();
    QCoreApplication::processEvents();
    app.endProgram();
}
BENCHMARK(BM_PicturePassOverTheName)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConfirmQuantityBoxesOfANamesLine(benchmark::State& state)
{
    auto folder = pellunFolder(100);
    FirstButton answers;
    pellun::PellunApp app;
    Navigator nav;
    pellun::registerPellunForms(nav, app);
    // Refers to the navigator and the app, so it is declared after them and goes first. It is in
    // place before the entry opens, and the callback gives the shape window pellun's own policy.
    bench::ShapeWindowAnswered shapes(nav, app.entryContext(),
                                      [&app](shared::KEIJO& k) { k.setPolicy(pellun::entryShapePolicy(app)); });
    nav.show(QStringLiteral("TOUROKUKAKOU"));
    pellun::openEntry(app, nav, 7);
    auto* f = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
    const auto inMemberBox = [f] { return f && f->focusWidget() == f->control<QWidget>(QStringLiteral("txtBui")); };
    for (int i = 0; i < 10000 && !inMemberBox(); ++i)
        QCoreApplication::processEvents();
    // No early return here: after an error the code below still closes the entry and ends the
    // program. The form may be null at this point, hence the test before Dador_End.
    if (!inMemberBox())
        state.SkipWithError("the member box did not get the focus");
    else
        bench::timeQuantityBoxes(state, *f);
    state.counters["goal_ms"] = 10;
    if (f)
        f->Dador_End();
    QCoreApplication::processEvents();
    app.endProgram();
}
BENCHMARK(BM_ConfirmQuantityBoxesOfANamesLine)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
