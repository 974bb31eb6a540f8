// The activations of the two menus: the project database opened, its layout
// checked once per opening, the limits refreshed.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/GenbaUpgrade.h"

namespace qmv::zoriri::test {
namespace {

class ActivationTest : public ZoririTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

TEST_F(ActivationTest, LayoutIsCheckedOncePerOpenedDatabase)
{
    start();
    ASSERT_TRUE(app.session.dbGenba);
    EXPECT_EQ(app.genbaSchemaChecked.lock(), app.session.dbGenba);
    app.session.dbGenba->dropTable(QStringLiteral("zev日付テーブル"));

    // A return to the menu does not check the same open database again...
    ActivationResult again = activateStartForm(app);
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.upgrade.dateTableCreated);
    EXPECT_TRUE(again.upgrade.rowsUpdated);

    // ...a database opened afresh is checked.
    app.session.dbGenba.reset();
    DatabaseRegistry::closeAll();
    ActivationResult reopened = activateStartForm(app);
    EXPECT_TRUE(reopened.upgrade.dateTableCreated);
}

TEST_F(ActivationTest, StartFormMakesAMissingProjectDatabaseAndKeepsAnExistingOne)
{
    start();
    app.session.CurKojNo = 123;
    ActivationResult r = activateStartForm(app);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA123.mdb"));
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\GENBA123.mdb")));
    app.session.dbGenba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 圧接) VALUES (1, 2)"));
    r = activateStartForm(app);
    EXPECT_EQ(app.session.dbGenba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 1);
}

TEST_F(ActivationTest, MissingTemplateEndsTheStartWithAReport)
{
    DataRoot::removeFile(QString::fromLatin1(schema::kGenbaTemplate));
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA009.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    msgs.answer(Mb::OK, QStringLiteral("genbaORG.mdb"));
    start();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

TEST_F(ActivationTest, LimitsOfTheTakeOffDatabaseReachZavuv)
{
    start();
    EXPECT_FALSE(zavuv(QStringLiteral("zev"), QStringLiteral("D10最小値")).isEmpty());
    EXPECT_FALSE(zavuv(QStringLiteral("zev"), QStringLiteral("D51最大値")).isEmpty());
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb")));
}

TEST_F(ActivationTest, SecondMenuStaysWhenTheDateTableCannotBeMade)
{
    start();
    // Something else already bears the table's name.
    app.session.dbGenba->dropTable(QStringLiteral("zev日付テーブル"));
    app.session.dbGenba->exec(QStringLiteral("CREATE VIEW zev日付テーブル AS SELECT 1 AS x"));
    DatabaseRegistry::closeAll();
    app.genbaSchemaChecked.reset();
    msgs.answer(Mb::OK, QStringLiteral("zev日付テーブルを追加できませんでした。"));
    key(VbKey::D0 + 2);
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(msgs.shown().size(), 1);
}

TEST_F(ActivationTest, SecondMenuLoadsItsSwitches)
{
    start();
    key(VbKey::D0 + 2);
    EXPECT_EQ(app.EfuKeijouSyousai, 2);
    EXPECT_EQ(app.TeijyakuToritsuke, 0);
    EXPECT_EQ(app.session.DadorCenterUmu, 0);
    EXPECT_EQ(app.ToriAddFlag, 0);
}

} // namespace
} // namespace qmv::zoriri::test
