// The transfer screens on a list of 20,000 untransferred lines: opening the
// bulk transfer (plan, floor block, grid), its F1 up to "転送終了", opening
// the transfer by shape (grouping and the standard-length choice per group),
// and the end-row Enter of the page transfer over a 10,000-line range.
// Goals: 300 ms, 400 ms, 600 ms and 200 ms. Run by hand: build with
// -DQMV_BENCH=ON and start ./bench/transfer_bench.

#include "ZoririBenchSupport.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using qmv::VbKey::Return;

// Project 1's list: processed lines of every diameter and several shapes,
// none transferred yet, with members and floors.
qmv::bench::BenchDataFolder dataFolder()
{
    // The SQL fixes 追加No, 本数, 圧接 and 予備2 as constants, so the function returns 13 values for the
    // 13 placeholders, in column order.
    return qmv::bench::BenchDataFolder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 形状No, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, 合計, 圧接, "
                       "予備2, 部位, 階, 寸法1, 寸法2) VALUES (?, 0, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, 1, ?, ?, ?, ?)"),
        [](int n) {
            static const int sizes[12] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
            const int page = (n - 1) / 20 + 1;
            const int row = n - (page - 1) * 20;
            // Every value follows from n, so each folder holds the same list. Diameter repeats
            // every 12 lines and length every 18, which gives 36 different pairs; with the 40
            // shapes the combination repeats after 360 lines. This sets how many groups the shape
            // transfer meets.
            return QVariantList{n, page, row, 1 + n % 40, sizes[n % 12], 3.5 + 0.5 * (n % 18), 1 + n % 3,
                                1000 + (n % 50) * 20, 1 + n % 6, 1 + n % 5, 1 + n % 10, 100 + n % 7, 200};
        });
}

struct Program : qmv::bench::ZoririProgram {
    Program()
    {
        nav.hide(QStringLiteral("MAINMENU"));
        auto zorez = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\ZOREZ.MDB"));
        // Project 23 and 加工場コード 2 are the numbers BM_BulkTransferF1 types into its form; change
        // them together.
        zorez->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = 'ベンチ在庫', 加工場コード = 2 WHERE 工事No = 23"));
    }
    // Reaches the screen through the transfer menu, as a key press would, so the menu's showing is
    // part of a timed opening. Any name other than TNSO and PGTNSO takes the F5 branch, which
    // serves KEJOTNSO.
    qmv::Form* open(const QString& form)
    {
        nav.show(QStringLiteral("TNSOMENU"));
        const int key = form == QLatin1String("TNSO")       ? qmv::VbKey::F1
                        : form == QLatin1String("PGTNSO")   ? qmv::VbKey::F3
                                                            : qmv::VbKey::F5;
        nav.current()->sendKey(key);
        return nav.form(form);
    }
    // The form may already be gone, so it gets its Escape only while loaded. Dropping the
    // session's project database keeps the next opening from starting with the one this opening
    // left behind.
    void close(const QString& form)
    {
        if (nav.isLoaded(form))
            nav.form(form)->sendKey(qmv::VbKey::Escape);
        nav.hide(QStringLiteral("TNSOMENU"));
        app.session.dbGenba.reset();
    }
    // Fills the box without key presses: setText emits textChanged but not textEdited, and no
    // Enter is sent.
    static void set(qmv::Form* f, const char* box, const QString& text)
    {
        f->control<QLineEdit>(QString::fromLatin1(box))->setText(text);
    }
};

// The goal is only printed beside the time; exceeding it does not fail the run.
void report(const char* what, qint64 ms, int goal)
{
    std::printf("%s: %lld ms (goal %d ms)\n", what, static_cast<long long>(ms), goal);
}

void BM_OpenBulkTransfer(benchmark::State& state)
{
    // Declared before the program so that it is destroyed after it: the program's databases lie in
    // this folder.
    const auto folder = dataFolder();
    Program p;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        p.open(QStringLiteral("TNSO"));
        report("opening TNSO", t.elapsed(), 300);
        state.PauseTiming();
        p.close(QStringLiteral("TNSO"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBulkTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BulkTransferF1(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // F1 transfers the lines, so each iteration needs a new folder with an untransferred list,
        // and a new program whose message texts start empty.
        const auto folder = dataFolder();
        Program p;
        qmv::Form* f = p.open(QStringLiteral("TNSO"));
        Program::set(f, "txtYear", QStringLiteral("2024"));
        Program::set(f, "txtMonth", QStringLiteral("5"));
        Program::set(f, "txtDay", QStringLiteral("3"));
        Program::set(f, "txtKojNo", QStringLiteral("23"));
        Program::set(f, "txtKoba", QStringLiteral("2"));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        f->sendKey(qmv::VbKey::F1);
        report("F1 to 転送終了", t.elapsed(), 400);
        // Checked after the time is taken. A missing message is reported on stderr with the texts
        // that did appear, and the run goes on.
        if (!p.msgs.texts().contains(QStringLiteral("転送終了")))
            std::fprintf(stderr, "no 転送終了: %s\n", qPrintable(p.msgs.texts().join(u'/')));
        state.PauseTiming();
        p.close(QStringLiteral("TNSO"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BulkTransferF1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenShapeTransfer(benchmark::State& state)
{
    // One folder serves all the openings, since no transfer is started here and the lines stay
    // untransferred.
    const auto folder = dataFolder();
    Program p;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        p.open(QStringLiteral("KEJOTNSO"));
        report("opening KEJOTNSO", t.elapsed(), 600);
        state.PauseTiming();
        p.close(QStringLiteral("KEJOTNSO"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShapeTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageTransferEndRow(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    for (auto _ : state) {
        state.PauseTiming();
        qmv::Form* f = p.open(QStringLiteral("PGTNSO"));
        // Pages 1 to 500: 10,000 lines.
        const char* boxes[4] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
        const char* values[4] = {"1", "1", "500", "20"};
        // Only the first three boxes get their Enter here; the Enter in txtEndGyo is the step
        // being measured. Focus is set for each box, so filling does not depend on where the last
        // Enter moved it.
        for (int i = 0; i < 3; ++i) {
            f->control<QWidget>(QString::fromLatin1(boxes[i]))->setFocus();
            Program::set(f, boxes[i], QString::fromLatin1(values[i]));
            f->sendKey(Return);
        }
        f->control<QWidget>(QStringLiteral("txtEndGyo"))->setFocus();
        Program::set(f, "txtEndGyo", QStringLiteral("20"));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // By now the range is complete, 500 pages of 20 rows, or half the list, and the timer
        // brackets this one key press.
        f->sendKey(Return);
        report("end-row Enter of PGTNSO over 10,000 lines", t.elapsed(), 200);
        state.PauseTiming();
        p.close(QStringLiteral("PGTNSO"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageTransferEndRow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
