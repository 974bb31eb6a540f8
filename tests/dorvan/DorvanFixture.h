#pragma once
// A data folder made by the creation tool, its first project chosen in
// ZAVUV.INI, and helpers to put lines into the processing list.

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace qmv::dorvan::test {

// The text (CP932) of the one file a folder holds; empty unless it holds
// exactly one.
inline QString onlyFileText(const QString& folder)
{
    const QStringList files = QDir(folder).entryList(QDir::Files);
    if (files.size() != 1)
        return QString();
    QFile f(QDir(folder).filePath(files.front()));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return vb::FromCp932(f.readAll());
}

class DorvanDataTest : public qmv::test::RootTest {
protected:
    std::shared_ptr<Database> genba;

    void SetUp() override
    {
        qb::createDataFolder();
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA001.MDB"), QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
        genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        // The project's take-off database, as the project's registration
        // leaves one beside it.
        auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        for (const TableDef& t : schema::hiroiTables())
            if (!hiroi->tableExists(t.name))
                hiroi->createTable(t);
    }
    void TearDown() override
    {
        genba.reset();
        DatabaseRegistry::closeAll();
    }

    // Inserts one processing-list row by column name; returns its row id.
    qint64 addRow(const QVariantMap& values)
    {
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            cols << Database::quote(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        genba->exec(QStringLiteral("INSERT INTO \"加工テーブル\" (%1) VALUES (%2)")
                        .arg(cols.join(u','), marks.join(u',')),
                    params);
        return genba->lastInsertId();
    }
    // A list line numbered n for the tallies: one D13 piece of 6.0 m on a
    // 6.0 m bar, shape 1, member 1, class 1 (予備2), 生 (予備3), registered
    // name 1, unless `more` says otherwise.
    qint64 addTallyLine(int n, QVariantMap more = {})
    {
        const auto k = [](const char* s) { return QString::fromUtf8(s); };
        const QVariantMap defaults{{k("行No"), n},     {k("頁"), 1},        {k("行"), n},       {k("太さ"), 13},
                                   {k("伸定尺"), 6.0}, {k("伸総計"), 1},    {k("伸切寸"), 6000}, {k("合計"), 1},
                                   {k("本数"), 1},     {k("ヶ所"), 1},      {k("予備2"), 1},     {k("予備3"), 1},
                                   {k("形状No"), 1},   {k("部位"), 1},      {k("寸法1"), 6000},  {k("登録名"), 1}};
        for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
            if (!more.contains(it.key()))
                more.insert(it.key(), it.value());
        return addRow(more);
    }
    // Line `n` of page 1: `count` straight bars of `diameter` mm and
    // `metres`, welded `welds` times.
    qint64 addBars(int n, int diameter, double metres, int count, int welds = 0)
    {
        return addRow({{QStringLiteral("行No"), n}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), n},
                       {QStringLiteral("太さ"), diameter}, {QStringLiteral("伸定尺"), metres},
                       {QStringLiteral("伸総計"), count}, {QStringLiteral("伸切寸"), static_cast<int>(metres * 1000)},
                       {QStringLiteral("合計"), count}, {QStringLiteral("本数"), count}, {QStringLiteral("ヶ所"), 1},
                       {QStringLiteral("予備2"), 1}, {QStringLiteral("圧接"), welds}});
    }
    QVariant cell(qint64 rowId, const QString& column)
    {
        return genba->scalar(QStringLiteral("SELECT %1 FROM \"加工テーブル\" WHERE _rowid_ = ?").arg(Database::quote(column)),
                             {rowId});
    }
};

} // namespace qmv::dorvan::test
