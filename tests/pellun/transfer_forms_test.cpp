// pellun's transfer menu and its two transfer screens over one registered
// name: what the menu counts, the name's rows posted once, the floor
// transfer of the shipping-date mode with its prompts.

#include "PellunTestSupport.h"

#include "pellun/forms/TransferForms.h"
#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/FormSteps.h"
#include "support/OpenElsewhere.h"
#include "support/TransferPosts.h"
#include "support/WindowKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kMenu = QStringLiteral("TNSOMENU");
constexpr int kTarget = 23;

class PellunTransfer : public PellunTest {
protected:
    void SetUp() override
    {
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addName(2, QStringLiteral("２階 梁"));
        torvel()->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = '北棟' WHERE 番号 = 1"));
        auto zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
        zorez->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '在庫工事', 加工場コード = 2 WHERE 工事No = ?"), {kTarget});
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺計算"), QStringLiteral("ロス優先"), QStringLiteral("0"));
    }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(kGenba); }
    std::shared_ptr<Database> torvel() { return DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel)); }
    std::shared_ptr<Database> zorez() { return DatabaseRegistry::open(QString::fromLatin1(schema::kZorez)); }
    int64_t count(Database& db, const QString& table, const QString& where)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
    }
    void setFloor(int gyoNo, int floor)
    {
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 階 = ?, 部位 = 1 WHERE 行No = ?"), {floor, gyoNo});
    }
    void openMenu(int32_t name)
    {
        start();
        ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        app.CurTourokuAN = name;
        nav.show(kMenu);
        QApplication::processEvents();
    }
    bool enabled(const QString& b) const { return nav.current()->control<QPushButton>(b)->isEnabled(); }
    void fillHeader()
    {
        Form* f = nav.current();
        for (const auto& [box, value] : {std::pair{"txtYear", "2024"}, std::pair{"txtMonth", "5"}, std::pair{"txtDay", "3"},
                                         std::pair{"txtKojNo", "23"}, std::pair{"txtKoba", "2"}})
            f->control<QLineEdit>(QString::fromLatin1(box))->setText(QString::fromLatin1(value));
    }
    void TearDown() override { SystemInfo::setFixedNow(QDateTime()); }
};

TEST_F(PellunTransfer, TheMenuCountsOnlyTheNamesRowsAndItsThreadedBarsWhileTheyAreOn)
{
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(2, 13, 7.0, 2000, 2, 1);
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/05/01'"));
    // Name 2 has a row left; name 1 has only a threaded bar left.
    addLine(2, 13, 7.0, 2000, 2, 1);
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = 4 WHERE 行No = 1"));

    openMenu(1);
    ASSERT_EQ(current(), kMenu);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_TRUE(enabled(QStringLiteral("cmdNonTenso")));
    // Threaded bars off: nothing is left for name 1.
    nav.current()->control<QCheckBox>(QStringLiteral("NejiTenChk"))->click();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"), QString()),
              QStringLiteral("0"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    msgs.answer(Mb::OK, TNSOMENU::nothingLeftMessage());
    nav.show(kMenu);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(enabled(QStringLiteral("cmdNonTenso")));
    // F1 and F3 do nothing now; F5 still opens the correction.
    key(VbKey::F1);
    key(VbKey::F3);
    EXPECT_EQ(current(), kMenu);
    // The project has no site number: the correction says so as it opens.
    msgs.answer(Mb::OK, QStringLiteral("この工事の現場番号が登録されていません。"));
    key(VbKey::F5);
    EXPECT_EQ(current(), QStringLiteral("NIPPOSYUSEI"));
}

TEST_F(PellunTransfer, TheWholeListTransferPostsTheNamesRowsOnceAndReturnsToTheList)
{
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(1, 10, 3.5, 1000, 4, 1);
    addLine(2, 13, 7.0, 2000, 2, 1);
    openMenu(1);
    key(VbKey::F1);
    ASSERT_EQ(current(), QStringLiteral("TNSO"));
    EXPECT_EQ(nav.current()->windowTitle(), QStringLiteral("一括転送"));
    fillHeader();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 登録名 = 1")), 2);
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 登録名 = 2")), 0);
    EXPECT_EQ(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("工事No = 23")), 2);
    // A second F1 posts nothing more, and says so.
    msgs.answer(Mb::OK, QStringLiteral("表示している重量は転送しました。"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("工事No = 23")), 2);
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

// The stock side's drive comes from the settings at start; one that names
// no drive is said and nothing is posted.
TEST_F(PellunTransfer, TheTransferTakesTheStockDriveOfTheSettings)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送先"), QStringLiteral("ドライブ名"), QStringLiteral("QQ"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"), QStringLiteral("エフ用ドライバ名"),
                          QStringLiteral("EPSON VP-1900"));
    addLine(1, 13, 7.0, 2000, 2, 1);
    openMenu(1);
    EXPECT_EQ(app.ZorezDrvName, QStringLiteral("QQ"));
    EXPECT_EQ(app.EfuDriverName, QStringLiteral("EPSON VP-1900"));
    // The screen names the stock database it cannot open as it opens, and
    // the transfer refuses the drive.
    msgs.answer(Mb::OK, QStringLiteral("在庫データベース QQ\\QMV\\DATA\\ZOREZ.MDB を開けません。"));
    key(VbKey::F1);
    ASSERT_EQ(current(), QStringLiteral("TNSO"));
    EXPECT_EQ(msgs.pending(), 0);
    fillHeader();
    msgs.answer(Mb::OK, QStringLiteral("在庫転送先のドライブ名が正しくありません。"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 0);
    EXPECT_EQ(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("工事No = 23")), 0);
}

// Normal mode: one daily entry a diameter, its standard-length weight with
// its four decimals as the fitted one keeps them.
TEST_F(PellunTransfer, TheDailyEntriesCarryTheStandardWeightExact)
{
    addLine(1, 13, 5.0, 2400, 16, 8);  // 8 × 4.98 = 39.84 kg
    addLine(1, 16, 4.0, 1900, 4, 2);   // 2 × 6.24 = 12.48 kg
    openMenu(1);
    key(VbKey::F1);
    ASSERT_EQ(current(), QStringLiteral("TNSO"));
    fillHeader();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    const auto weight = [this](int futosa, const char* column) {
        return torvel()
            ->scalar(QStringLiteral("SELECT %1 FROM T_日報月報 WHERE 工事No = 23 AND 太さ = ?").arg(QString::fromUtf8(column)),
                     {futosa})
            .toLongLong();
    };
    EXPECT_EQ(weight(13, "重量"), 398400);
    EXPECT_EQ(weight(16, "重量"), 124800);
    // 2.4 m × 16 × 0.995 = 38.208 kg; 1.9 m × 4 × 1.56 = 11.856 kg.
    EXPECT_EQ(weight(13, "取付重量"), 382080);
    EXPECT_EQ(weight(16, "取付重量"), 118560);
}

TEST_F(PellunTransfer, TheFloorTransferOfTheShippingModeAsksFloorAndDateAndPostsAtOnce)
{
    app.session.ShukkabiMode = 1;
    torvel()->exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = ?, 職長番号 = 2 WHERE 番号 = 1"), {kTarget});
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(2, 13, 7.0, 2000, 2, 1);
    setFloor(1, 2);
    setFloor(2, 3);
    setFloor(3, 2);
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    // Supplied material: the project's class, which its first contract holds.
    torvel()->exec(QStringLiteral("UPDATE 工事テーブル SET 支給形態 = 2 WHERE 番号 = 1"));
    zorez()->exec(QStringLiteral("DELETE FROM T_契約 WHERE 工事No = ?"), {kTarget});
    zorez()->exec(QStringLiteral("INSERT INTO T_契約 (工事No, 自社支給区分, SDコード, 契約年月日, 太さ, 定尺, 本数) "
                                 "VALUES (?, 2, 1, '2024/04/01', 13, 7, 0)"),
                  {kTarget});
    const int64_t totalsBefore = count(*zorez(), QStringLiteral("T_トータル"), QStringLiteral("1 = 1"));
    const int64_t suppliedBefore = count(*zorez(), QStringLiteral("T_トータル"), QStringLiteral("自社支給区分 = 2"));
    openMenu(1);
    ASSERT_EQ(current(), kMenu);
    msgs.answerInput(QStringLiteral("-4"), QStringLiteral("階をいれてください。"))
        .answerInput(QStringLiteral("2"), QStringLiteral("階をいれてください。"))
        .answerInput(QStringLiteral("20241301"), QStringLiteral("出荷年月日"))
        .answerInput(QStringLiteral("20240503"), QStringLiteral("出荷年月日"))
        .answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F3);
    QApplication::processEvents();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(app.TensoKai, 2);
    EXPECT_EQ(app.ShukkabiDate, QStringLiteral("2024/05/03"));
    // Only name 1 on floor 2 is posted, as a page transfer (supply class 0),
    // its daily entries carrying the registered number and name.
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 1);
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 行No = 1")), 1);
    EXPECT_GT(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("工事No = 23 AND 自社支給区分 = 0")), 0);
    EXPECT_EQ(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("工事No = 23 AND 自社支給区分 <> 0")), 0);
    // The stock totals stay under the project's supply class.
    const int64_t totalsAfter = count(*zorez(), QStringLiteral("T_トータル"), QStringLiteral("1 = 1"));
    EXPECT_GT(totalsAfter, totalsBefore);
    EXPECT_EQ(count(*zorez(), QStringLiteral("T_トータル"), QStringLiteral("自社支給区分 = 2")) - suppliedBefore,
              totalsAfter - totalsBefore);
    EXPECT_GT(count(*torvel(), QStringLiteral("T_日報月報"), QStringLiteral("本数 = 1 AND 備考 = '１階 柱'")), 0);
    key(VbKey::Escape);
    EXPECT_EQ(current(), kMenu);
}

TEST_F(PellunTransfer, ACancelledFloorLeavesTheFloorTransferWithoutPosting)
{
    app.session.ShukkabiMode = 1;
    addLine(1, 13, 7.0, 2000, 2, 1);
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    torvel()->exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = ?, 職長番号 = 2 WHERE 番号 = 1"), {kTarget});
    openMenu(1);
    msgs.answerInput(std::nullopt, QStringLiteral("階をいれてください。"));
    key(VbKey::F3);
    QApplication::processEvents();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(current(), kMenu);
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 0);
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

// Another program's entry has the list open: the name's transfer refuses,
// naming the project, and posts nothing until the entry has ended.
TEST_F(PellunTransfer, TheNamesTransferWaitsForAnEntryElsewhere)
{
    addLine(1, 13, 7.0, 2000, 2, 1);
    QDir().mkpath(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001")));
    openMenu(1);
    key(VbKey::F1);
    ASSERT_EQ(current(), QStringLiteral("TNSO"));
    fillHeader();
    {
        const auto entry =
            qmv::test::listOpenElsewhere(QStringLiteral("\\QMV\\DATA\\GENBA001"), QStringLiteral("GENBA001.MDB"));
        msgs.answer(Mb::OK, QStringLiteral("工事[ 北棟 ]（GENBA001.MDB） は、いま入力中です。\r"
                                           "入力を終了してから、もう一度在庫転送して下さい。"));
        key(VbKey::F1);
        EXPECT_EQ(current(), QStringLiteral("TNSO"));
        EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 0);
        EXPECT_EQ(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("1")), 0);
    }
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 登録名 = 1")), 1);
    EXPECT_EQ(count(*zorez(), QStringLiteral("T_出庫"), QStringLiteral("工事No = 23")), 1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The name's transfer screens typed as a clerk types them, from the name
// list: the name's number and Enter, 在庫転送 (F8), the screen's key in the
// menu, then date, stock project, the yard, Enter. The yard typed is the
// yard posted, and no Enter meant for a box posts.
using YardCase = std::tuple<TNSOMENU::TransferScreenEntry, bool>; // the screen, a named stock project

class PellunTransferYard : public PellunTransfer, public ::testing::WithParamInterface<YardCase> {
protected:
    void press(int vbKey) { ASSERT_TRUE(qmv::test::keyToFrontWindow(nav, vbKey)) << "no window has the keyboard"; }
    void typeDigits(const char* digits)
    {
        ASSERT_TRUE(qmv::test::digitsToFrontWindow(nav, QString::fromLatin1(digits))) << "no window has the keyboard";
    }
};

TEST_P(PellunTransferYard, TheYardTypedIsTheYardPostedAndNoEnterForABoxPosts)
{
    const auto& [screen, named] = GetParam();
    // Name 1's two lines on floor 0, the floor transfer's floor outside the
    // shipping-date mode; name 2's line is not the clerk's.
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(2, 13, 7.0, 2000, 2, 1);
    for (int gyo : {1, 2, 3})
        setFloor(gyo, 0);
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    typeDigits("1");
    press(VbKey::Return);
    press(VbKey::F8);
    ASSERT_EQ(current(), kMenu);
    press(screen.key);
    ASSERT_EQ(current(), QString::fromLatin1(screen.form));
    const int project = named ? kTarget : 24;
    const QString typedYard = named ? QStringLiteral("3") : QStringLiteral("5");
    qmv::test::typeHeaderAndPost(nav, msgs, project, named, typedYard);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03' AND 登録名 = 1")),
              2);
    EXPECT_EQ(count(*genba(), QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL AND 登録名 = 2")), 0);
    EXPECT_EQ(qmv::test::transferDestinations(), qmv::test::transferDestinationsOf(project, typedYard.toInt()));
}

INSTANTIATE_TEST_SUITE_P(Screens, PellunTransferYard,
                         ::testing::Combine(::testing::ValuesIn(TNSOMENU::transferScreens()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<YardCase>& info) {
                             return std::string(std::get<0>(info.param).form)
                                    + (std::get<1>(info.param) ? "_Named" : "_Unnamed");
                         });

} // namespace
} // namespace qmv::pellun::test
