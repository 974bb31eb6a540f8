// The start form's load and first activation on real data folders.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/NetworkVolume.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/ClockText.h"
#include "zoriri/engine/MasterUpgrade.h"
#include "zoriri/engine/StartUp.h"
#include "shared/StartRecovery.h"
#include "support/Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace qmv::zoriri::test {
namespace {

const QString kTorvel = QString::fromLatin1(schema::kTorvel);
const QString kNoGrade = QStringLiteral("ＳＤ名が登録されていません。");
const QString kMemberTable2 = QStringLiteral("部位名２を追加しました一度プログラムを終了します");

class StartUpTest : public ZoririTest {};

TEST_F(StartUpTest, NoProjectDatabaseStartsTheCreationToolAndEnds)
{
    env.writeFile(QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"), "[データ]\r\n");
    runner.setInstalled(QStringLiteral("\\QMV\\QUILBOX\\QB.exe"));
    msgs.answer(Mb::OK, QStringLiteral("データーベースファイルが存在しません。"));
    start();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("データーベースファイルが存在しません。\r作成して下さい。")});
    const auto qb = startsOf(QStringLiteral("\\QMV\\QUILBOX\\QB.exe"));
    ASSERT_EQ(qb.size(), 1);
    EXPECT_EQ(qb[0].mode, WaitMode::Detached);
    EXPECT_EQ(qb[0].windowStyle, 1);
    EXPECT_TRUE(qb[0].parsed.args.isEmpty());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(nav.ended());
    EXPECT_EQ(current(), QString());
}

TEST_F(StartUpTest, TheStartPutsRightWhatKilledRunsLeftAndKeepsWhatIsInUse)
{
    makeDataFolder();
    // A restore of slot 12 into slot 5 killed between the two renames of
    // the folder swap: slot 5 has the new database, the old row and no
    // project folder at all.
    ASSERT_TRUE(qmv::test::restoreStoppedAt(env, env.root() + QStringLiteral("/usb"), 12, 5, "folder set aside"));
    ASSERT_FALSE(QFileInfo::exists(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005"))));
    const qmv::test::PlantedLeftovers planted = qmv::test::plantLeftovers(env);
    msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。"));
    start();
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_EQ(qmv::test::slotNotWhollyRestored(env, 12, 5), QStringList());
    EXPECT_EQ(qmv::test::misplacedLeftovers(planted), QStringList());
    // The start form coming back later does not do it again.
    EXPECT_TRUE(app.session.LeftoversRecovered);
}

// A restore of a set taken before its lines were transferred, killed in
// its commit: the start that finishes it says in the same box that the
// lines came back untransferred, once.
TEST_F(StartUpTest, TheStartThatFinishesARestoreSaysWhatItBroughtBackOfTheTransferredLines)
{
    makeDataFolder();
    const int back = qmv::test::restoreOfTransferredLinesStoppedAt(env.root() + QStringLiteral("/usb"), 5, 3, "database swapped");
    ASSERT_GT(back, 0);
    msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。\r\r"));
    start();
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_EQ(msgs.pending(), 0);
    const QStringList said = msgs.texts().filter(QStringLiteral("未転送に戻った行"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("工事[ 北棟 ]（GENBA005.MDB）\r　未転送に戻った行　%1 行").arg(back))) << said[0].toStdString();
    EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
}

// A start killed while it took over the INI lock of a writer that had gone
// left the take-over guard empty: the next start clears both, and the
// project chosen is written at once.
TEST_F(StartUpTest, TheIniGuardsAKilledStartLeftKeepNoWriteWaiting)
{
    makeDataFolder();
    registerSlot(2, QStringLiteral("南棟"));
    const QString lock = env.native(QStringLiteral("\\QMV\\DATA\\ZAVUV.INI")) + QStringLiteral(".lock");
    qmv::test::leaveLockOfAKilledProgram(lock);
    qmv::test::leaveEmptyLock(lock + QStringLiteral(".rmlock"), 10);
    start();
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_FALSE(QFileInfo::exists(lock + QStringLiteral(".rmlock")));
    EXPECT_FALSE(QFileInfo::exists(lock));
    key(VbKey::D0 + 3);
    ASSERT_EQ(current(), QStringLiteral("KOJSENTK"));
    auto* number = nav.form(QStringLiteral("KOJSENTK"))->control<QLineEdit>(QStringLiteral("txtKojNo"));
    ASSERT_NE(number, nullptr);
    number->setFocus();
    number->setText(QStringLiteral("2"));
    key(VbKey::Return);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")).toUpper(), QStringLiteral("GENBA002.MDB"));
}

// A data folder on a network share: said once, naming the folder and the
// file system, and the program carries on to its menu.
TEST_F(StartUpTest, ADataFolderOnANetworkShareIsSaidOnceAndTheProgramGoesOn)
{
    makeDataFolder();
    SystemInfo::pinFileSystemType({0x6969, QStringLiteral("nfs4"), QString(), QString()});
    struct Release {
        ~Release() { SystemInfo::releaseFileSystemType(); }
    } release;
    msgs.answer(Mb::OK, QStringLiteral("ネットワーク上"));
    start();
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString said = msgs.texts().front();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(QDir::cleanPath(env.native(QStringLiteral("\\QMV\\DATA\\"))))))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("（nfs4）"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("このパソコンのディスクに置いて下さい"))) << said.toStdString();
    // The menu shown again after another screen says nothing more.
    key(VbKey::D0 + 3);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    nav.hide(QStringLiteral("KOJSENTK"));
    nav.show(QStringLiteral("MAINMENU"));
    EXPECT_EQ(msgs.texts().size(), 1);
}

TEST_F(StartUpTest, MissingCreationToolIsReportedAndTheProgramStillEnds)
{
    msgs.answer(Mb::OK).answer(Mb::OK);
    start();
    ASSERT_EQ(msgs.texts().size(), 2);
    EXPECT_EQ(msgs.texts()[0], QStringLiteral("データーベースファイルが存在しません。\r作成して下さい。"));
    EXPECT_EQ(msgs.texts()[1], QStringLiteral("\\QMV\\QUILBOX\\QB.exe がインストールされていません。"));
    EXPECT_TRUE(ended);
}

TEST_F(StartUpTest, AnyFileBeginningWithGenbaCountsAsProjectDatabases)
{
    makeDataFolder();
    // Only the template is left (and any case of the name counts).
    for (const QString& f : DataRoot::glob(QStringLiteral("\\QMV\\DATA\\"), QStringLiteral("GENBA0*")))
        qmv::test::removeDataFile(QStringLiteral("\\QMV\\DATA\\") + f);
    EXPECT_TRUE(shared::projectDatabasesExist());
    qmv::test::removeDataFile(QString::fromLatin1(schema::kGenbaTemplate));
    env.writeFile(QStringLiteral("\\QMV\\DATA\\genbaX.txt"), "x");
    EXPECT_TRUE(shared::projectDatabasesExist());
}

TEST_F(StartUpTest, FreshFolderReachesTheMainMenuOnSlotOne)
{
    makeDataFolder();
    start();
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_FALSE(ended);
    const Session& s = app.session;
    EXPECT_EQ(s.PrgMode, QStringLiteral("JR"));
    EXPECT_EQ(s.CurKojNo, 1);
    EXPECT_EQ(s.CurKojKugiriSu, 50);
    // Slot 1 holds the first project database but no project yet: the menu
    // says no project is chosen, and what its figure is.
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblKojNo")), QStringLiteral("000"));
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblKojNa")), QStringLiteral("工事未選択"));
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblVer")), QStringLiteral("バージョン"));
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("VerNo")), QStringLiteral("1750220"));
    // The activation derives the name from the slot, lower-case extension.
    EXPECT_EQ(s.SentakuDBMei, QStringLiteral("GENBA001.mdb"));
    ASSERT_TRUE(s.dbGenba);
    ASSERT_TRUE(s.dbTorvel);
    EXPECT_EQ(s.SDMei[3], QStringLiteral("SD345"));
    EXPECT_EQ(s.SDMei[7], QString());
    EXPECT_EQ(app.ZoririFlag, 1);
    EXPECT_TRUE(s.dbGenba->tableExists(QStringLiteral("zev日付テーブル")));
    // The start form reads the switches with their defaults.
    EXPECT_EQ(app.ReaderLayout, 5);
    EXPECT_EQ(s.SyukeiPrinterName, QStringLiteral("EPSON VP-4200"));
    EXPECT_EQ(app.TeiToriKubun, QStringLiteral("1"));
    EXPECT_TRUE(s.NyuryokuReki);
    EXPECT_EQ(app.ShimeNen.size(), 4);
    for (const char* b : {"cmdSubMenu", "cmdJR", "cmdOptionMenu", "cmdKojSentk", "cmdEnd"})
        EXPECT_TRUE(enabled(QStringLiteral("MAINMENU"), QString::fromLatin1(b))) << b;
    // Vandrisel is not installed: its button is hidden.
    EXPECT_FALSE(visible(QStringLiteral("MAINMENU"), QStringLiteral("cmdToriKojsntk")));
    // The master database got its pattern 0 for this computer and user.
    auto master = DatabaseRegistry::open(kTorvel);
    EXPECT_EQ(master->scalar(QStringLiteral("SELECT コンピュータ名 FROM 拡張形状名テーブル WHERE 形状パターン = 0")).toString(),
              s.ComputerName);
}

TEST_F(StartUpTest, SwitchesAreReadFromTheSettingsStore)
{
    makeDataFolder();
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("2"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("エフ方法"), QStringLiteral("エフ方法"), QStringLiteral("1"));
    Settings::SaveSetting(QStringLiteral("Zoriri"), QStringLiteral("定尺"), QStringLiteral("定尺13有無"), QStringLiteral("1"));
    Settings::SaveSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("入力暦"), QStringLiteral("False"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"), QStringLiteral("x"));
    start();
    EXPECT_EQ(app.session.ShukkabiMode, 2);
    EXPECT_EQ(app.EfuHouhou, 1);
    EXPECT_EQ(app.Teijyaku13Umu, 1);
    EXPECT_FALSE(app.session.NyuryokuReki);
    EXPECT_EQ(app.Taihi_Koumoku, 1);  // not a number: the default
    // EfuHouhou 1 registers pattern 1 as well.
    auto master = DatabaseRegistry::open(kTorvel);
    EXPECT_TRUE(master->scalar(QStringLiteral("SELECT 1 FROM 拡張形状名テーブル WHERE 形状パターン = 1")).isValid());
}

// Without a stored closing year the business year is the one that holds
// today: its closing date (the stored month and day, else 1 January) is the
// first on or after today. A stored year is taken as it stands.
TEST_F(StartUpTest, TheClosingYearHoldsTodayUnlessOneIsStored)
{
    struct Case {
        QDate today;
        const char* month;  // nullptr: none stored
        const char* day;
        const char* year;
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2024, 12, 24), nullptr, nullptr, nullptr, "2025"},
        {QDate(2024, 1, 1), nullptr, nullptr, nullptr, "2024"},   // the closing day itself
        {QDate(2024, 1, 2), nullptr, nullptr, nullptr, "2025"},
        {QDate(2024, 12, 24), "12", "31", nullptr, "2024"},
        {QDate(2024, 12, 24), "12", "20", nullptr, "2025"},
        {QDate(2024, 3, 5), "3", "20", nullptr, "2024"},
        {QDate(2024, 3, 21), "3", "20", nullptr, "2025"},
        {QDate(2023, 2, 28), "2", "31", nullptr, "2023"},           // 31 closes February on its last day
        {QDate(2024, 12, 24), "12", "31", "2030", "2030"},
        {QDate(2024, 12, 24), "12", "31", "", ""},                  // stored empty: said by the reports
    };
    makeDataFolder();
    const QString zorez = QStringLiteral("Zorez");
    const QString section = QStringLiteral("日付");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + (c.month ? c.month : "-") + "/"
                     + (c.day ? c.day : "-") + " " + (c.year ? c.year : "-"));
        QFile::remove(Settings::storeFile());
        if (c.month) {
            Settings::SaveSetting(zorez, section, QStringLiteral("締月"), QString::fromLatin1(c.month));
            Settings::SaveSetting(zorez, section, QStringLiteral("締日"), QString::fromLatin1(c.day));
        }
        if (c.year)
            Settings::SaveSetting(zorez, section, QStringLiteral("締年"), QString::fromLatin1(c.year));
        const SystemInfoPin pin(QDateTime(c.today, QTime(9, 0)));
        start();
        ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
        EXPECT_EQ(app.ShimeNen, QString::fromLatin1(c.expected));
        nav.unload(QStringLiteral("MAINMENU"));
        DatabaseRegistry::closeAll();
    }
}

TEST_F(StartUpTest, MissingZavuvIniIsCreatedWithTheFirstProject)
{
    makeDataFolder();
    qmv::test::removeDataFile(QString::fromLatin1(schema::kZavuvIni));
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
    start();
    EXPECT_EQ(app.session.CurKojNo, 1);
    EXPECT_EQ(app.session.CurKojNa, QStringLiteral("北棟"));
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblKojNa")), QStringLiteral("北棟"));
}

TEST_F(StartUpTest, EmptySelectionMatchesNoSlotAndShowsNoProject)
{
    makeDataFolder();
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(),
                                   QString::fromLatin1(schema::kZavuvIni));
    start();
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(app.session.CurKojNo, 0);
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblKojNo")), QStringLiteral("000"));
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblKojNa")), QStringLiteral("工事未選択"));
    // Kept: slot 0 opens GENBA000, made from the template.
    EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA000.mdb"));
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\GENBA000.mdb")));
}

TEST_F(StartUpTest, SelectionThatIsNoPlainFileNameLeadsToProjectSelection)
{
    makeDataFolder();
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                   QStringLiteral("..\\..\\etc\\passwd"), QString::fromLatin1(schema::kZavuvIni));
    msgs.answer(Mb::OK, QStringLiteral("選択ＤＢ名"));
    // The take-off limits follow the same unusable name, so they fall back too.
    msgs.answer(Mb::OK, QStringLiteral("定尺の最小値・最大値"));
    start();
    ASSERT_FALSE(msgs.shown().isEmpty());
    EXPECT_TRUE(msgs.texts().first().contains(QStringLiteral("..\\..\\etc\\passwd")));
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_EQ(app.session.CurKojNo, 0);
}

TEST_F(StartUpTest, SelectionIsMatchedWithoutRegardToCase)
{
    makeDataFolder();
    registerSlot(7, QStringLiteral("南棟"));
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("genba007.mdb"),
                                   QString::fromLatin1(schema::kZavuvIni));
    start();
    EXPECT_EQ(app.session.CurKojNo, 7);
    EXPECT_EQ(text(QStringLiteral("MAINMENU"), QStringLiteral("lblKojNo")), QStringLiteral("007"));
    // No second file beside the existing one.
    EXPECT_EQ(DataRoot::glob(QStringLiteral("\\QMV\\DATA\\"), QStringLiteral("genba007*")).size(), 1);
}

TEST_F(StartUpTest, FirstOfTwoSlotsWithTheSamePathWins)
{
    makeDataFolder();
    setSlot(9, QStringLiteral("データパス"), QStringLiteral("GENBA001.MDB"));
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("一番"));
    start();
    EXPECT_EQ(app.session.CurKojNo, 1);
}

TEST_F(StartUpTest, CustomerNameOfTheCurrentProjectIsRead)
{
    makeDataFolder();
    setSlot(1, QStringLiteral("取引先コード"), 12);
    auto kyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku));
    kyaku->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = 12"), {QStringLiteral("山田建設")});
    start();
    EXPECT_EQ(app.session.CurTorihikiCd, 12);
    EXPECT_EQ(app.session.CurTorihikiNa, QStringLiteral("山田建設"));
}

TEST_F(StartUpTest, EachMissingGradeGivesOneMessage)
{
    makeDataFolder();
    auto master = DatabaseRegistry::open(kTorvel);
    // Eleven rows or more, so the upgrade adds nothing: codes 7 to 10 stay
    // missing.
    master->exec(QStringLiteral("DELETE FROM T_SD WHERE SDコード BETWEEN 7 AND 10"));
    for (int c = 12; c <= 15; ++c)
        master->exec(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (?, 'SDX')"), {c});
    for (int i = 0; i < 4; ++i)
        msgs.answer(Mb::OK, kNoGrade);
    start();
    EXPECT_EQ(msgs.texts().count(kNoGrade), 4);
    EXPECT_EQ(app.session.SDMei[7], QString());
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
}

TEST_F(StartUpTest, FirstStartOnAnOldMasterCreatesMemberTableTwoAndEnds)
{
    makeDataFolder();
    auto master = DatabaseRegistry::open(kTorvel);
    master->dropTable(QStringLiteral("部位名２テーブル"));
    msgs.answer(Mb::OK, kMemberTable2);
    start();
    EXPECT_EQ(msgs.texts(), QStringList{kMemberTable2});
    EXPECT_TRUE(ended);
    EXPECT_TRUE(master->tableExists(QStringLiteral("部位名２テーブル")));
}

TEST_F(StartUpTest, UnreadableMasterDatabaseIsReportedAndEnds)
{
    makeDataFolder();
    DatabaseRegistry::closeAll();
    env.writeFile(kTorvel, "this is no database");
    msgs.answer(Mb::OK, QStringLiteral("TORVEL.MDB"));
    start();
    EXPECT_TRUE(ended);
    EXPECT_EQ(msgs.shown().size(), 1);
}

// The clock's texts: "yyyy年m月d日(aaa)" on the start form, the era form on
// the second menu, "AM/PM  h:mm:ss" on both.
TEST(ClockText, Formats)
{
    struct DateCase {
        QDate d;
        const char* western;
        const char* era;
    } dates[] = {
        {QDate(2024, 12, 31), "2024年12月31日(火)", "令6年12月31日(火)"},
        {QDate(2000, 2, 29), "2000年2月29日(火)", "平12年2月29日(火)"},
        {QDate(2026, 10, 11), "2026年10月11日(日)", "令8年10月11日(日)"},
        {QDate(2025, 3, 3), "2025年3月3日(月)", "令7年3月3日(月)"},
        {QDate(2025, 3, 6), "2025年3月6日(木)", "令7年3月6日(木)"},
        {QDate(2025, 3, 7), "2025年3月7日(金)", "令7年3月7日(金)"},
        {QDate(2025, 3, 8), "2025年3月8日(土)", "令7年3月8日(土)"},
        // The era changes on its first day.
        {QDate(2019, 5, 1), "2019年5月1日(水)", "令1年5月1日(水)"},
        {QDate(1989, 1, 7), "1989年1月7日(土)", "昭64年1月7日(土)"},
        {QDate(1989, 1, 8), "1989年1月8日(日)", "平1年1月8日(日)"},
    };
    for (const DateCase& c : dates) {
        EXPECT_EQ(clock::westernDate(c.d), QString::fromUtf8(c.western)) << c.western;
        EXPECT_EQ(clock::eraDate(c.d), QString::fromUtf8(c.era)) << c.era;
    }
    struct TimeCase {
        QTime t;
        const char* text;
    } times[] = {
        {QTime(0, 0, 0), "AM  12:00:00"},  {QTime(1, 2, 3), "AM  1:02:03"},    {QTime(10, 0, 59), "AM  10:00:59"},
        {QTime(11, 59, 59), "AM  11:59:59"}, {QTime(12, 0, 0), "PM  12:00:00"}, {QTime(13, 10, 0), "PM  1:10:00"},
        {QTime(22, 45, 7), "PM  10:45:07"},
    };
    for (const TimeCase& c : times)
        EXPECT_EQ(clock::time12(c.t), QString::fromLatin1(c.text)) << c.text;
}

TEST(SlotText, ThreeDigits)
{
    EXPECT_EQ(startup::slotText(7), QStringLiteral("007"));
    EXPECT_EQ(startup::slotText(123), QStringLiteral("123"));
    EXPECT_EQ(startup::slotText(0), QStringLiteral("000"));
}

} // namespace
} // namespace qmv::zoriri::test
