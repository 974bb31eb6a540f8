// A project database of an older version gets the processing-list columns the
// entry form binds when a menu opens it.

#include "ZoririTestSupport.h"
#include "support/ListLines.h"

#include "platform/db/Database.h"
#include "zoriri/engine/Activation.h"

namespace qmv::zoriri::test {
namespace {

class ActivationColumnsTest : public ZoririTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

TEST_F(ActivationColumnsTest, AnOlderProjectGetsTheEntryColumnsOnOpening)
{
    start();
    ASSERT_TRUE(app.session.dbGenba);
    const QString list = QStringLiteral("加工テーブル");
    for (const char* c : {"行ステータス", "切断", "登録名形状別作業用"})
        qmv::test::dropListColumn(*app.session.dbGenba, QString::fromUtf8(c));
    app.session.dbGenba->exec(QStringLiteral("DROP INDEX \"ix_加工テーブル_登録名\""));
    ASSERT_FALSE(app.session.dbGenba->columnExists(list, QStringLiteral("行ステータス")));

    app.session.dbGenba.reset();
    DatabaseRegistry::closeAll();
    const ActivationResult r = activateStartForm(app);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(app.session.dbGenba->columnExists(list, QStringLiteral("行ステータス")));
    EXPECT_TRUE(app.session.dbGenba->columnExists(list, QStringLiteral("切断")));
    // The registered-name index comes with them.
    EXPECT_TRUE(app.session.dbGenba
                    ->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                            "AND tbl_name = '加工テーブル' AND instr(sql, '(\"登録名\")') > 0)"))
                    .toBool());
    // The registered-name work column belongs to pellun alone.
    EXPECT_FALSE(app.session.dbGenba->columnExists(list, QStringLiteral("登録名形状別作業用")));
}

} // namespace
} // namespace qmv::zoriri::test
