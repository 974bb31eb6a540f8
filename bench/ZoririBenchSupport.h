#pragma once
// What the main program's benchmarks share: a data folder made by the
// creation tool with project 1 named and its list filled, and one run of the
// program up to its main menu.

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "qb/CreateDataFolder.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

#include <QTemporaryDir>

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
};

} // namespace qmv::bench
