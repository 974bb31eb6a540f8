// The activations of the two menus: the project database opened, its layout
// checked once per opening, the limits refreshed.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "support/IniTesting.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/GenbaUpgrade.h"

namespace qmv::zoriri::test {
namespace {

// SetUp makes only the data folder and leaves start() to each body, because some tests must first
// change a template, an INI value or a data file that the start reads.
class ActivationTest : public ZoririTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

// The dropped zev日付テーブル is the probe here: a layout check makes it again, so dateTableCreated
// tells whether one ran during that activation.
TEST_F(ActivationTest, LayoutIsCheckedOncePerOpenedDatabase)
{
    start();
    ASSERT_TRUE(app.session.dbGenba);
    // genbaSchemaChecked is a weak reference to the database object last checked. It keeps no
    // database open, and an object opened later does not match it.
    EXPECT_EQ(app.genbaSchemaChecked.lock(), app.session.dbGenba);
    app.session.dbGenba->dropTable(QStringLiteral("zev日付テーブル"));

    // A return to the menu does not check the same open database again...
    ActivationResult again = activateStartForm(app);
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.upgrade.dateTableCreated);
    // Skipping the layout check does not skip the pass over the rows, which runs again on a return
    // with the same open database.
    EXPECT_TRUE(again.upgrade.rowsUpdated);

    // ...a database opened afresh is checked.
    app.session.dbGenba.reset();
    // Both the session's handle and the registry's are let go, so the next activation has to open
    // a new object and the weak reference has expired.
    DatabaseRegistry::closeAll();
    ActivationResult reopened = activateStartForm(app);
    EXPECT_TRUE(reopened.upgrade.dateTableCreated);
}

// CurKojNo picks the file, so 123 gives GENBA123.mdb. The inserted row would vanish if the second
// activation copied the template again; the count of 1 shows the file was kept.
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
    qmv::test::removeDataFile(QString::fromLatin1(schema::kGenbaTemplate));
    // The selected database must be one that has no file yet, otherwise the start would open it
    // and never need the removed template.
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA009.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    msgs.answer(Mb::OK, QStringLiteral("genbaORG.mdb"));
    start();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

TEST_F(ActivationTest, LimitsOfTheTakeOffDatabaseReachZavuv)
{
    // Limits no fallback uses: minimum 3000 + 10 i and maximum 9000 + 10 i
    // for the diameters D10 (i = 0) to D51 (i = 11), in the template the
    // project's take-off database is copied from.
    const QStringList sizes = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"};
    {
        auto hiroi = DatabaseRegistry::open(QString::fromLatin1(schema::kHiroiTemplate));
        // Each diameter takes two fields three apart from the next pair: D10 reads 15 and 16, D51
        // (i = 11) reads 48 and 49.
        for (int i = 0; i < 12; ++i) {
            hiroi->exec(QStringLiteral("UPDATE 鉄筋基本値 SET %1 = ?, %2 = ?")
                            .arg(Database::quote(schema::basicValueField(15 + 3 * i)),
                                 Database::quote(schema::basicValueField(16 + 3 * i))),
                        {QString::number(3000 + 10 * i), QString::number(9000 + 10 * i)});
        }
    }
    DatabaseRegistry::closeAll();
    // If this file already existed, the start would keep it and the limits written to the template
    // would not arrive.
    ASSERT_FALSE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb")));
    start();
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb")));
    // For D51 the values expected are 3000 + 110 = 3110 and 9000 + 110 = 9110.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(zavuv(QStringLiteral("zev"), sizes[i] + QStringLiteral("最小値")), QString::number(3000 + 10 * i)) << i;
        EXPECT_EQ(zavuv(QStringLiteral("zev"), sizes[i] + QStringLiteral("最大値")), QString::number(9000 + 10 * i)) << i;
    }
    // No message means the limits were really read, as falling back to the defaults is announced
    // in a box.
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(ActivationTest, SecondMenuStaysWhenTheDateTableCannotBeMade)
{
    start();
    // Something else already bears the table's name.
    app.session.dbGenba->dropTable(QStringLiteral("zev日付テーブル"));
    // SQLite keeps tables and views in one namespace, so the view makes creating the table fail.
    app.session.dbGenba->exec(QStringLiteral("CREATE VIEW zev日付テーブル AS SELECT 1 AS x"));
    DatabaseRegistry::closeAll();
    // The session still holds its handle here, so the reference would not expire by itself;
    // without this reset the second menu could take the layout as checked.
    app.genbaSchemaChecked.reset();
    msgs.answer(Mb::OK, QStringLiteral("zev日付テーブルを追加できませんでした。"));
    key(VbKey::D0 + 2);
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(msgs.shown().size(), 1);
}

// The three stored values differ from the defaults 0, 2 and 0 expected at the end, so each
// assertion can tell a loaded value from a default.
TEST_F(ActivationTest, SecondMenuLoadsItsSwitches)
{
    start();
    // Values none of the defaults has, stored after the start: only the
    // second menu's activation can bring them in.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("加工センター有無"), QStringLiteral("1"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("エフ形状詳細寸法"), QStringLiteral("0"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("加工日集計"), QStringLiteral("定尺／取付"), QStringLiteral("1"));
    app.ToriAddFlag = 1;
    // Confirms that the stored 1 has not reached the session yet, before the key opens the second
    // menu.
    ASSERT_EQ(app.session.DadorCenterUmu, 0);
    key(VbKey::D0 + 2);
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(app.session.DadorCenterUmu, 1);
    EXPECT_EQ(app.EfuKeijouSyousai, 0);
    EXPECT_EQ(app.TeijyakuToritsuke, 1);
    EXPECT_EQ(app.ToriAddFlag, 0);

    // Absent keys give the defaults again at the next activation.
    escape();
    // Removing the lines is not the same as storing an empty value: the settings must be absent
    // for the defaults to apply.
    for (const auto& [section, key] : {std::pair{"zev", "加工センター有無"}, std::pair{"zev", "エフ形状詳細寸法"},
                                       std::pair{"加工日集計", "定尺／取付"}})
        qmv::test::dropIniLines(Settings::storeFile(), QStringLiteral("Dador\\") + QString::fromUtf8(section),
                                QString::fromUtf8(key));
    key(VbKey::D0 + 2);
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(app.session.DadorCenterUmu, 0);
    EXPECT_EQ(app.EfuKeijouSyousai, 2);
    EXPECT_EQ(app.TeijyakuToritsuke, 0);
}

} // namespace
} // namespace qmv::zoriri::test
