#pragma once
// A data folder made by the creation tool, with its first project database
// open, and helpers to put lines into its processing list.

#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/SharedFixture.h"
#include "shared/list/ListLine.h"
#include "support/TestEnv.h"

#include <QVariantMap>
#include <memory>

namespace qmv::test {

class ListTest : public RootTest {
protected:
    std::shared_ptr<Database> genba;
    std::shared_ptr<Database> master;

    void SetUp() override
    {
        qb::createDataFolder();
        genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    }
    void TearDown() override
    {
        genba.reset();
        master.reset();
    }

    // Inserts one row by column name; returns its row id.
    int64_t addRow(const QVariantMap& values)
    {
        insertRow(*genba, shared::list::kListTable, values);
        return genba->lastInsertId();
    }
    // A complete line numbered n.
    int64_t addLine(int n, QVariantMap more = {})
    {
        more.insert(QStringLiteral("行No"), n);
        if (!more.contains(QStringLiteral("伸切寸")))
            more.insert(QStringLiteral("伸切寸"), 1000);
        if (!more.contains(QStringLiteral("本数")))
            more.insert(QStringLiteral("本数"), 2);
        if (!more.contains(QStringLiteral("ヶ所")))
            more.insert(QStringLiteral("ヶ所"), 1);
        if (!more.contains(QStringLiteral("合計")))
            more.insert(QStringLiteral("合計"), 2);
        return addRow(more);
    }
    QVariant cell(int64_t rowId, const QString& column)
    {
        return genba->scalar(QStringLiteral("SELECT %1 FROM 加工テーブル WHERE _rowid = ?").arg(Database::quote(column)),
                             {QVariant::fromValue<qlonglong>(rowId)});
    }
};

} // namespace qmv::test
