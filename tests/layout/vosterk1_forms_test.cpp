// vosterk1's one form, shown by its start, can be read on the screen.

#include "LayoutSweep.h"

#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "vosterk1/Vosterk1App.h"
#include "vosterk1/Vosterk1Forms.h"
#include "vosterk1/Vosterk1Main.h"

namespace qmv::test {
namespace {

class Vosterk1Forms : public LayoutSweep {
protected:
    ~Vosterk1Forms() override { nav.endProgram(); }
    vosterk1::Vosterk1App app;
    Navigator nav;
};

TEST_F(Vosterk1Forms, TheMaterialTableCanBeRead)
{
    makeDataFolder();
    auto work = DatabaseRegistry::open(QString::fromLatin1(schema::kWzoririMei), true);
    schema::createMissing(*work, {schema::table(QStringLiteral("加工テーブル"))});
    // One line to tally: a list without any is said and the program ends.
    work->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, 予備2, 形状No) "
                              "VALUES (1, 1, 1, 13, 6.0, 2, 6000, 2, 2, 1, 1)"));
    vosterk1::registerVosterk1Forms(nav, app);
    ASSERT_EQ(vosterk1::startVosterk1(nav, app), 0);
    expectReadable(nav, QStringLiteral("ZAIMEI"), QStringLiteral("ZAIMEI"));
}

} // namespace
} // namespace qmv::test
