#pragma once
// A data folder made by the creation tool, its first project chosen in
// ZAVUV.INI, and the work list WzoririMei.mdb made from the schema module,
// with a helper to put rows into it.

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace qmv::vosterk1::test {

class Vosterk1DataTest : public qmv::test::RootTest {
public:
    std::shared_ptr<Database> work;
    int nextLine = 1;

protected:
    void SetUp() override
    {
        qb::createDataFolder();
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA001.MDB"), QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
        work = DatabaseRegistry::open(QString::fromLatin1(schema::kWzoririMei), true);
        schema::createMissing(*work, {schema::table(QStringLiteral("加工テーブル"))});
    }
    void TearDown() override
    {
        work.reset();
        DatabaseRegistry::closeAll();
    }

public:
    // One row of the work list: `diameter` mm bars of `metres`, `bars`
    // standard bars holding `pieces` pieces of `cut` mm, deformed (予備2 1),
    // shape 1; `more` overrides or adds columns (an invalid QVariant is Null).
    qint64 addRow(int diameter, double metres, int bars, int cut, int pieces, QVariantMap more = {})
    {
        const auto k = [](const char* s) { return QString::fromUtf8(s); };
        const int n = nextLine++;
        const QVariantMap defaults{{k("行No"), n},      {k("頁"), 1},        {k("行"), n},         {k("太さ"), diameter},
                                   {k("伸定尺"), metres}, {k("伸総計"), bars}, {k("伸切寸"), cut},    {k("合計"), pieces},
                                   {k("本数"), pieces},  {k("予備2"), 1},     {k("形状No"), 1},     {k("圧接"), 0}};
        for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
            if (!more.contains(it.key()))
                more.insert(it.key(), it.value());
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) {
            cols << Database::quote(it.key());
            marks << QStringLiteral("?");
            params << (it.value().isValid() ? it.value() : QVariant(QMetaType(QMetaType::Int)));
        }
        work->exec(QStringLiteral("INSERT INTO \"加工テーブル\" (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')),
                   params);
        return work->lastInsertId();
    }
};

} // namespace qmv::vosterk1::test
