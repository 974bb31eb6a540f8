#pragma once
// What the main program's benchmarks share: a data folder made by the
// creation tool with project 1 named and its list filled, and one run of the
// program up to its main menu.

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "qb/CreateDataFolder.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace qmv::bench {

inline constexpr int kListRows = 20000;

class BenchDataFolder {
public:
    // `insertSql` stores one line of `加工テーブル` from the values `line(n)`
    // gives for the line numbers 1 to kListRows.
    template <typename LineValues> BenchDataFolder(const QString& insertSql, LineValues line)
    {
        DataRoot::setRoot(m_dir.path());
        Settings::setStoreFile(m_dir.filePath(QStringLiteral("registry.ini")));
        qb::createDataFolder();
        auto master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        master->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 1"), {QStringLiteral("ベンチ工事")});
        auto site = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        std::vector<QVariantList> rows;
        rows.reserve(kListRows);
        for (int n = 1; n <= kListRows; ++n)
            rows.push_back(line(n));
        auto tx = site->transaction();
        site->execBatch(insertSql, rows);
        tx.commit();
        DatabaseRegistry::closeAll();
    }

private:
    QTemporaryDir m_dir;
};

// Project 1's list of complete lines, 20 to a page, the shapes 1 to
// `shapes` in turn.
inline BenchDataFolder listDataFolder(int shapes)
{
    return BenchDataFolder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 頁行, 形状No, 寸法1, 太さ, 伸切寸, 本数, ヶ所, 合計, 予備2, "
                       "形状Cd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        [shapes](int n) {
            const int page = (n - 1) / 20 + 1;
            const int row = n - (page - 1) * 20;
            return QVariantList{n, page, row, QStringLiteral("%1\r /\r%2").arg(page).arg(row), 1 + n % shapes,
                                1000 + n % 3000, (n % 12) * 3 + 10, 1000 + n % 5000, 1 + n % 12, 1 + n % 4,
                                (1 + n % 12) * (1 + n % 4), 1, n};
        });
}

// One run of the program up to its main menu.
struct ZoririProgram {
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    zoriri::ZoririApp app;
    Navigator nav;
    ZoririProgram()
    {
        zoriri::registerZoririForms(nav, app);
        nav.setOnAllClosed([] {});
        nav.show(QStringLiteral("MAINMENU"));
        if (!nav.current() || nav.current()->formName() != QLatin1String("MAINMENU"))
            std::fprintf(stderr, "the main menu did not come up\n");
    }
    // From the main menu to the second menu.
    void toSecondMenu()
    {
        nav.hide(QStringLiteral("MAINMENU"));
        nav.show(QStringLiteral("SUBMENU"));
    }
    // Presses a key on the form in front and lets events run until `ready`
    // holds; says so on stderr when it never does.
    template <typename Ready> void pressUntil(int vbKey, Ready ready, const char* what)
    {
        nav.current()->sendKey(vbKey);
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            if (ready())
                return;
        }
        std::fprintf(stderr, "%s\n", what);
    }
};

// The lines project 1's list holds now, counted on a connection of its own
// (the program's databases stay as the program left them); -1 when the list
// cannot be read.
inline int storedListLines()
{
    const QString name = QStringLiteral("bench-list-count");
    int lines = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")) && q.next())
                lines = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return lines;
}

// Whether the list still holds every line it was made with; when not, the
// benchmark stops with an error (what it timed was not the list the user
// has).
inline bool listIsWhole(benchmark::State& state, int lines = kListRows)
{
    const int stored = storedListLines();
    if (stored == lines)
        return true;
    const std::string what = "the list holds " + std::to_string(stored) + " lines of " + std::to_string(lines);
    state.SkipWithError(what.c_str());
    return false;
}

// Times `p.open()`; each opening is closed again (`p.close()`) untimed, and
// the list checked whole after it.
template <typename Program> void timeOpenings(benchmark::State& state, Program& p)
{
    for (auto _ : state) {
        p.open();
        state.PauseTiming();
        p.close();
        if (!listIsWhole(state))
            break;
        state.ResumeTiming();
    }
}

} // namespace qmv::bench
