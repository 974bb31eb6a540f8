// The shape forms, the shipping-date mode, the re-transfer menu and a stock
// database that cannot be opened.

#include "TransferFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "shared/schema/Schema.h"
#include "shared/tally/WeightTable.h"
#include "zoriri/forms/TNSOMENU.h"

#include <QCheckBox>
#include <QFile>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::tally::WeightTable;

// Runs the shape forms, shipping-date mode and the re-transfer menu against small lists, then
// reads back the stamps, day's entries and issues. shippingMode() prepares the saved setting, the
// session and the register row together, and floorList() supplies lines that can be posted by
// member and floor. In that mode a plain form posts while it opens and the page form at its last
// Enter, so the answer must be queued before that step and not before F1. Tests that open several
// forms in turn share one database, so later cases build on the rows and dates left by earlier
// ones.
class ShapeAndShipping : public TransferTest {
protected:
    // The mode lives in two places: the saved setting, which by itself brings the floor block in
    // the shape-form test further down, and the session's own field. The register row supplies
    // what the clerk would otherwise enter, project kTarget and yard 3. Calling this again
    // restores whatever a test has blanked.
    void shippingMode()
    {
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"),
                              QStringLiteral("1"));
        app.session.ShukkabiMode = 1;
        app.entry.ShukkabiDate = QStringLiteral("2024/06/01");
        setSlot(1, QStringLiteral("現場番号"), kTarget);
        setSlot(1, QStringLiteral("職長番号"), 3);
    }
    // Rows with a member and a floor, for the floor block.
    void floorList()
    {
        bar(1, 13, 7.0, 2, 1750, 6, {{"部位", 1}, {"階", 2}});
        bar(2, 10, 3.5, 4, 1000, 12, {{"部位", 3}, {"階", 1}});
    }
};

TEST_F(ShapeAndShipping, TheShapeTransferNeverSumsOrMarksThreadedBarsAndLeaves)
{
    bar(1, 13, 7.0, 1, 2300, 4, {{"形状No", 1}});
    bar(2, 13, 7.0, 1, 2300, 3, {{"形状No", 1}});
    const int64_t threaded = bar(3, 13, 7.0, 1, 2300, 5, {{"形状No", 1}, {"予備2", 4}});
    // The menu's thread switch must be on, or leaving out the threaded line would prove nothing
    // about the shape form.
    ASSERT_EQ(app.NejiTensoFlg, 1);
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F5, QStringLiteral("KEJOTNSO"));
    shared::tally::TransferRequest r;
    r.byShape = true;
    r.switches.NejiTensoFlg = 0;
    const auto plan = figures(r);
    EXPECT_EQ(cell(1, 1), WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    EXPECT_TRUE(text(QStringLiteral("KEJOTNSO"), QStringLiteral("lblNotPosted"))
                    .contains(QStringLiteral("ネジ鉄筋は転送しない設定です 1行")));
    // The yard list shows while the yard box has the focus.
    nav.current()->control<QWidget>(QStringLiteral("txtKoba"))->setFocus();
    EXPECT_TRUE(visible(QStringLiteral("KEJOTNSO"), QStringLiteral("dbgKoba")));
    nav.current()->control<QWidget>(QStringLiteral("txtYear"))->setFocus();
    EXPECT_FALSE(visible(QStringLiteral("KEJOTNSO"), QStringLiteral("dbgKoba")));
    fillHeaderByMouse();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    // The threaded line gets the ordinary transfer date although its weight was not posted, while
    // its thread date stays empty. A later first transfer will therefore treat it as done.
    EXPECT_EQ(genba->scalar("SELECT 転日付 FROM 加工テーブル WHERE _rowid = ?", {qint64(threaded)}).toString(),
              QStringLiteral("2024/05/03"));
    EXPECT_TRUE(genba->scalar("SELECT ネジ転日付 FROM 加工テーブル WHERE _rowid = ?", {qint64(threaded)}).isNull());
    EXPECT_EQ(count(*zorez, QStringLiteral("T_出庫"), QStringLiteral("太さ = 13")), 1);
}

// 予備5 holds a line's dimensions joined by commas, with empty places kept: 1500 and 250 give
// "1500,250" followed by bare commas.
TEST_F(ShapeAndShipping, OpeningAShapeFormRewritesTheDimensionListOfEveryRow)
{
    struct Case {
        const char* menu;
        int key;
        const char* form;
        bool range;
    };
    const Case cases[] = {{"TNSOMENU", VbKey::F5, "KEJOTNSO", false},
                          {"TNSOMENU", VbKey::F7, "PGKJTNSO", true},
                          {"STNSOMENU", VbKey::F5, "SKEJOTNSO", false},
                          {"STNSOMENU", VbKey::F7, "SPGKJTNSO", true}};
    // Row 1 on page 1; row 21 (page 2, outside the range) transferred before.
    bar(1, 13, 7.0, 2, 1750, 6, {{"形状No", 2}, {"寸法1", 1500}, {"寸法2", 250}});
    bar(21, 10, 3.5, 4, 1000, 12, {{"形状No", 1}, {"寸法1", 1000}, {"転日付", QStringLiteral("2024/01/01")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Overwritten before each form, so a list written by the previous form cannot pass for the
        // work of this one.
        genba->exec("UPDATE 加工テーブル SET 予備5 = 'stale'");
        openFrom(QString::fromLatin1(c.menu), c.key, QString::fromLatin1(c.form));
        if (c.range)
            enterRange(1, 1, 1, 1);
        EXPECT_EQ(genba->scalar("SELECT 予備5 FROM 加工テーブル WHERE 行No = 1").toString(),
                  QStringLiteral("1500,250,,,,,,,,,"));
        EXPECT_EQ(genba->scalar("SELECT 予備5 FROM 加工テーブル WHERE 行No = 21").toString(),
                  QStringLiteral("1000,,,,,,,,,,"));
        escape();
    }
}

TEST_F(ShapeAndShipping, EscDuringInputLeavesTheShapeScreensWithoutPosting)
{
    bar(1, 13, 7.0, 1, 2300, 4, {{"形状No", 1}});
    for (const auto& [menu, key_, form] :
         {std::tuple{"TNSOMENU", int(VbKey::F5), "KEJOTNSO"}, std::tuple{"STNSOMENU", int(VbKey::F5), "SKEJOTNSO"}}) {
        SCOPED_TRACE(form);
        openFrom(QString::fromLatin1(menu), key_, QString::fromLatin1(form));
        fillHeaderByMouse();
        msgs.answer(Mb::OK, TransferScreen::inputNotice());
        click(QString::fromLatin1(form), QStringLiteral("cmdSyuusei"));
        // Taken after the form has opened and input has begun, because opening a shape form itself
        // writes to the list. The comparison thus covers Esc alone.
        const QString before = dump();
        escape();
        // Both forms leave to TNSOMENU, even SKEJOTNSO, which was opened from STNSOMENU.
        EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(ShapeAndShipping, ShippingDateModePostsAtOnceFromTheRegisterRow)
{
    floorList();
    shippingMode();
    // Queued before the form opens, since opening it is what posts; no F1 follows.
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
    EXPECT_EQ(msgs.texts().size(), 1);
    // Daily entries by member and floor, to the register row's destination.
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"),
                    QStringLiteral("工事No = 23 AND 加工場コード = 3 AND 頁 = 1 AND 行 = 2 AND 太さ = 13")),
              1);
    // An entry without 頁 would be an ordinary one posted beside the floor block, and the weight
    // would count twice.
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("頁 IS NULL")), 0);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/06/01'")), 2);
    // The screen shows what was posted; its plan is spent and its weight
    // input, which cannot reach the floor block, is never offered.
    EXPECT_EQ(current(), QStringLiteral("TNSO"));
    fillHeaderByMouse();
    for (const char* b : {"cmdTnso", "cmdSyuusei"})
        EXPECT_FALSE(enabled(QStringLiteral("TNSO"), QString::fromLatin1(b))) << b;

    // The bulk re-transfer posts at once too, and leaves; its floor block
    // covers the rows transferred before, as its other figures do, and adds
    // to the same day's entries.
    const QString cellWeight = QStringLiteral("SELECT 重量 FROM T_日報月報 WHERE 工事No = 23 AND 頁 = 1 AND 行 = 2");
    const qint64 once = torvel->scalar(cellWeight).toLongLong();
    // A weight of zero would satisfy the doubling check below without anything having been added.
    ASSERT_GT(once, 0);
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    // The form expected in front is the menu itself, because the re-transfer has posted and left
    // by the time the key returns.
    openFrom(QStringLiteral("STNSOMENU"), VbKey::F1, QStringLiteral("STNSOMENU"));
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/06/01'")), 2);
    // Still one entry for this member and floor: the second posting adds its weight to the
    // existing row instead of inserting another.
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("工事No = 23 AND 頁 = 1 AND 行 = 2")), 1);
    EXPECT_EQ(torvel->scalar(cellWeight).toLongLong(), 2 * once);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(ShapeAndShipping, ASecondShippingTransferSaysWhetherItStampedAnyRow)
{
    floorList();
    shippingMode();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
    escape();
    struct Case {
        bool memberlessRow;   // a new row that posts nothing but is stamped
        const char* said;
    };
    const Case cases[] = {
        {false, "転送できる行がありません。"},
        {true, "転送できる行がありません。行に転送済みの印だけを付けました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        if (c.memberlessRow)
            bar(3, 13, 7.0, 1, 1750, 2, {{"階", 2}});
        const qint64 entries = torvel->scalar("SELECT COUNT(*) FROM T_日報月報").toLongLong();
        msgs.answer(Mb::OK, QString::fromUtf8(c.said));
        openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
        ASSERT_FALSE(msgs.texts().isEmpty());
        EXPECT_EQ(msgs.texts().last(), QString::fromUtf8(c.said));
        EXPECT_EQ(torvel->scalar("SELECT COUNT(*) FROM T_日報月報").toLongLong(), entries);
        EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/06/01'")),
                  c.memberlessRow ? 3 : 2);
        escape();
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'/').toStdString();
}

TEST_F(ShapeAndShipping, ShippingDateModeWithoutWhatItNeedsPostsNothing)
{
    floorList();
    shippingMode();
    struct Case {
        const char* column;
        QVariant value;
        const char* message;
    } cases[] = {
        {"現場番号", QVariant(), "現場番号と職長番号を登録して下さい"},
        {"職長番号", QVariant(), "現場番号と職長番号を登録して下さい"},
    };
    const QString before = dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Puts both numbers back before one is blanked; otherwise the second case would run with
        // 現場番号 still missing and could pass for the wrong reason.
        shippingMode();
        setSlot(1, QString::fromUtf8(c.column), c.value);
        msgs.answer(Mb::OK, QString::fromUtf8(c.message));
        openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
        EXPECT_EQ(dump(), before);
        escape();
    }
    // With the register row complete again, the empty shipping date is the one thing left to
    // refuse.
    shippingMode();
    app.entry.ShukkabiDate.clear();
    msgs.answer(Mb::OK, QStringLiteral("出荷年月日が入力されていません。"));
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(ShapeAndShipping, ThePageFormPostsEachAcceptedRangeAtOnceInShippingDateMode)
{
    floorList();
    shippingMode();
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F3, QStringLiteral("PGTNSO"));
    // Three Enters leave the range incomplete, so nothing is posted yet. The fourth completes 1/1
    // to 1/1 and posts, which is why the answer is queued between them.
    for (int box = 0; box < 3; ++box)
        ASSERT_TRUE(enterBox(box, 1));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    enterBox(3, 1);
    // One of the two lines is stamped: the posting kept to the accepted range. The entry panel is
    // open again for the next one.
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/06/01'")), 1);
    EXPECT_TRUE(visible(QStringLiteral("PGTNSO"), QStringLiteral("SSPanel4")));
    EXPECT_EQ(focused(), QStringLiteral("txtStartPage"));
}

TEST_F(ShapeAndShipping, TheShapeFormsPostTheFloorBlockOfTheirOwnRows)
{
    // Shipping-date mode read by the engine: the shape transfer takes the
    // boxes and posts the floor block of the rows it planned.
    floorList();
    // floorList() sets no shape number, which the lines in the other shape tests carry.
    genba->exec("UPDATE 加工テーブル SET 形状No = 1");
    // Only the setting is saved; the session's mode and the register row stay as the fixture left
    // them. The form therefore waits for its boxes and F1 instead of posting on opening.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"),
                          QStringLiteral("1"));
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F5, QStringLiteral("KEJOTNSO"));
    fillHeaderByMouse();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("工事No = 23 AND 加工場コード = 2 AND 頁 = 3 AND 行 = 1")), 1);
    EXPECT_EQ(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("頁 IS NULL")), 0);
}

TEST_F(ShapeAndShipping, TheRetransferMenuOpensTheFourRetransfers)
{
    nav.hide(current());
    nav.show(QStringLiteral("STNSOMENU"));
    const QString m = QStringLiteral("STNSOMENU");
    EXPECT_EQ(nav.current()->windowTitle(), QStringLiteral("zev再転送メニュー"));
    EXPECT_TRUE(visible(m, QStringLiteral("ALLTENMES")));
    EXPECT_FALSE(nav.form(m)->control<QWidget>(QStringLiteral("Command1")));
    // Stored as 1 after the menu has loaded, so the 0 read back below can only come from the
    // click, which changes the running switch and the saved one together.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"),
                          QStringLiteral("1"));
    nav.form(m)->control<QCheckBox>(QStringLiteral("NejiTenChk"))->click();
    EXPECT_EQ(app.NejiTensoFlg, 0);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む")),
              QStringLiteral("0"));
    // The plain forms return to the re-transfer menu, the shape forms to the transfer menu. The
    // loop therefore shows the re-transfer menu afresh for each key.
    struct Case {
        int key;
        const char* form;
        const char* back;
    } cases[] = {{VbKey::F1, "STNSO", "STNSOMENU"}, {VbKey::F3, "SPGTNSO", "STNSOMENU"},
                 {VbKey::F5, "SKEJOTNSO", "TNSOMENU"}, {VbKey::F7, "SPGKJTNSO", "TNSOMENU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        nav.hide(current());
        nav.show(m);
        key(c.key);
        ASSERT_EQ(current(), QString::fromLatin1(c.form));
        escape();
        EXPECT_EQ(current(), QString::fromLatin1(c.back));
    }
    nav.hide(current());
    nav.show(m);
    escape();
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(ShapeAndShipping, TheRetransferMenuSaysMissingGradesAndTheLoadGoesOn)
{
    // An empty file at this path is enough for the menu to turn stock management on, as
    // ZorezKanriFlg shows after the load.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\ZOREZ_KANRI.mdb"), "");
    // A single grade slot at 0 brings the message, even with メーカーNo filled in.
    setSlot(1, QStringLiteral("SD41"), 0);
    setSlot(1, QStringLiteral("メーカーNo"), 2);
    msgs.answer(Mb::OK, QStringLiteral("登録してから転送して下さい！"));
    nav.hide(current());
    nav.show(QStringLiteral("STNSOMENU"));
    EXPECT_EQ(app.ZorezKanriFlg, 1);
    // The load went on: the notice for an empty list, the shape buttons hidden.
    EXPECT_TRUE(visible(QStringLiteral("STNSOMENU"), QStringLiteral("ALLTENMES")));
    EXPECT_FALSE(visible(QStringLiteral("STNSOMENU"), QStringLiteral("cmdKeijoTenso")));
    // The keys of the hidden shape buttons do nothing, so hiding a button also closes its key.
    key(VbKey::F5);
    key(VbKey::F7);
    EXPECT_EQ(current(), QStringLiteral("STNSOMENU"));
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(ShapeAndShipping, AStockDatabaseThatCannotBeOpenedIsSaidOnceAndRefusedByTheEngine)
{
    bar(1, 13, 7.0, 2, 1750, 6);
    zorez.reset();
    // The stock file has to be released before it can be removed. Closing the registry affects the
    // other databases as well, so the list and the daily database are opened again and the session
    // is given the new handle.
    DatabaseRegistry::closeAll();
    genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    app.session.dbTorvel = torvel;
    // Stops the test here if the file could not be removed, since the rest would then run against
    // a working stock database.
    ASSERT_TRUE(QFile::remove(env.native(QString::fromLatin1(schema::kZorez))));
    msgs.answer(Mb::OK, QStringLiteral("ZOREZ.MDB"));
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
    EXPECT_EQ(msgs.texts().size(), 1);
    // The project grid is filled from the stock database, so it stays empty, but the screen still
    // opens and its header can be filled in.
    EXPECT_EQ(nav.current()->control<DataGrid>(QStringLiteral("dbgKoj"))->rowCount(), 0);
    fillHeaderByMouse();
    msgs.answer(Mb::OK, QStringLiteral("在庫データベース（ZOREZ.MDB）が見つかりません。"));
    key(VbKey::F1);
    // The refusal at F1 leaves the screen in front and the program running; the missing file is
    // reported again with its own message.
    EXPECT_EQ(current(), QStringLiteral("TNSO"));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::test
