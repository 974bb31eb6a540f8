// dorvan1's floor screen around its runs and prints: the wait label of the
// re-runs, the print dispatch and dorvan's floor layouts through the
// recording backend.

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/TallyScreenFixture.h"
#include "dorvan/forms/FloorTallies.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/KAIJS.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::dorvan::test {
namespace {

class DorvanFloorPrints : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                              QStringLiteral("0"));
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        app.session.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        registerDorvanForms(nav, app, QString());
    }
    void TearDown() override
    {
        nav.endProgram();
        app.session = Session();
        DorvanScreenTest::TearDown();
    }
    // `n` D10 3.5 m standard bars on a floor and member.
    void bar(int line, int floor, int member, int n, QVariant shape = 1)
    {
        bars(line, 10, 3.5, n,
             {{QStringLiteral("部位"), member}, {QStringLiteral("階"), floor}, {QStringLiteral("形状No"), shape},
              {QStringLiteral("伸切寸"), 3500}, {QStringLiteral("伸本定"), 1}});
    }
    Form* current() const { return nav.current(); }
    TextBox* box(const char* name) const { return current()->control<TextBox>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const
    {
        return current()->control<QPushButton>(QString::fromLatin1(name));
    }
    void run(const QString& start, const QString& end)
    {
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        current()->sendKey(VbKey::F1);
    }
    // The date boxes confirmed with today's date (the panel already open).
    void confirmDate()
    {
        for (const char* name : {"txtYear", "txtMonth", "txtDay"}) {
            box(name)->setFocus();
            deliverKey(box(name), VbKey::Return);
        }
    }
    // A tally of floors 1..3 with weight on 1 and 3, the print panel armed.
    void armedOnThreeFloors()
    {
        bar(1, 1, 1, 10);
        bar(2, 3, 2, 20);
        nav.show(QStringLiteral("KAIJS"));
        run(QStringLiteral("1"), QStringLiteral("3"));
        current()->sendKey(VbKey::F1);
        confirmDate();
        ASSERT_TRUE(button("btnBuiPrint")->isEnabled());
        msgs.clear();
    }
    int endDocs() const { return static_cast<int>(rec.ofKind(PrintOp::EndDoc).size()); }
    bool panelShown(const char* name) const
    {
        return current()->control<QWidget>(QString::fromLatin1(name))->isVisibleTo(current());
    }
};

TEST_F(DorvanFloorPrints, ReRunsShowTheWaitLabelWithTheCommandsOff)
{
    bar(1, 1, 1, 25, 87);
    bar(2, 1, 1, 50);
    // The screen again, noting what shows while each run reads its rows.
    struct Seen {
        bool wait = false;
        bool exit = false;
    };
    std::vector<Seen> seen;
    shared::FloorTallyContext c = dorvanFloorTallyContext(app, false);
    const auto configure = c.configure;
    c.configure = [&, configure](shared::tally::FloorTallyRequest& rq) {
        configure(rq);
        Form* f = nav.form(QStringLiteral("KAIJS"));
        seen.push_back({f->control<QLabel>(QStringLiteral("Label10"))->isVisible(),
                        f->control<QPushButton>(QStringLiteral("cmdExit"))->isEnabled()});
    };
    nav.registerForm(QStringLiteral("KAIJS"), [c](Navigator& n) -> Form* { return new shared::KAIJS(n, c); });
    nav.show(QStringLiteral("KAIJS"));
    auto* wait = current()->control<QLabel>(QStringLiteral("Label10"));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(), QStringLiteral("計算中！！"));
    EXPECT_FALSE(wait->isVisible());

    // The run of the range panel shows no wait label.
    run(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].wait);
    // The hoop option's re-run does, with the commands off; afterwards both
    // are as before.
    button("cmdHoop")->click();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].wait);
    EXPECT_FALSE(seen[1].exit);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(button("cmdExit")->isEnabled());
    EXPECT_TRUE(button("cmdHoop")->isEnabled());
}

TEST_F(DorvanFloorPrints, EachFloorPassesOverAFloorWithoutWeight)
{
    armedOnThreeFloors();
    msgs.answer(Mb::Yes, QStringLiteral("1階を印刷しますか？"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::OK, QStringLiteral("2階を飛ばします"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::Yes, QStringLiteral("3階を印刷しますか？"));
    current()->sendKey(VbKey::F3);
    EXPECT_EQ(msgs.pending(), 0);
    for (const auto& m : msgs.shown()) {
        EXPECT_EQ(m.title, QStringLiteral("印刷確認"));
        const int style = m.text.endsWith(QStringLiteral("飛ばします")) ? Mb::OKOnly
            : m.text == QStringLiteral("印刷をつづけますか？")        ? Mb::YesNo + Mb::Question + Mb::DefaultButton2
                                                                      : Mb::YesNo + Mb::Question;
        EXPECT_EQ(m.style, style) << m.text.toStdString();
    }
    // One job per floor printed; no question after the last floor; the
    // panel stays, its prints off until the date is confirmed again.
    EXPECT_EQ(endDocs(), 2);
    EXPECT_TRUE(panelShown("SSPanel3"));
    EXPECT_FALSE(button("btnBuiPrint")->isEnabled());

    // A No on the last floor closes the panel.
    confirmDate();
    msgs.clear();
    msgs.answer(Mb::No, QStringLiteral("1階を印刷しますか？"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::OK, QStringLiteral("2階を飛ばします"))
        .answer(Mb::Yes, QStringLiteral("印刷をつづけますか？"))
        .answer(Mb::No, QStringLiteral("3階を印刷しますか？"));
    current()->sendKey(VbKey::F3);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(endDocs(), 2);
    EXPECT_TRUE(panelShown("SSPanel2"));
    EXPECT_FALSE(panelShown("SSPanel3"));
}

TEST_F(DorvanFloorPrints, TablesPrintInDorvansLayouts)
{
    armedOnThreeFloors();
    current()->sendKey(VbKey::F5);   // the floor total table
    EXPECT_EQ(endDocs(), 1);
    for (const char* label : {"１階", "２階", "３階", "合　計"})
        EXPECT_TRUE(printed(QString::fromUtf8(label))) << label;
    EXPECT_TRUE(rec.textsContaining(QStringLiteral("Ｆ")).isEmpty());

    rec.clearOps();
    confirmDate();
    current()->sendKey(VbKey::F7);   // floor × member × diameter: floor 2 has no block
    EXPECT_EQ(endDocs(), 1);
    EXPECT_TRUE(printed(QStringLiteral(" 1Ｆ")));
    EXPECT_TRUE(printed(QStringLiteral(" 3Ｆ")));
    EXPECT_FALSE(printed(QStringLiteral(" 2Ｆ")));
    EXPECT_EQ(rec.pages(), 2);   // two blocks on page 1, the totals on page 2
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DorvanFloorPrints, EachFloorSheetFollowsThe13MetreSlot)
{
    app.Teijyaku13 = 1;
    armedOnThreeFloors();
    msgs.answer(Mb::Yes, QStringLiteral("1階を印刷しますか？")).answer(Mb::No, QStringLiteral("印刷をつづけますか？"));
    current()->sendKey(VbKey::F3);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(endDocs(), 1);
    EXPECT_TRUE(printed(QStringLiteral("13.0")));
    EXPECT_TRUE(printed(QStringLiteral("階重量")));
    EXPECT_FALSE(printed(QStringLiteral("取重")));
}

TEST_F(DorvanFloorPrints, FloorDetailPrintsTheLayoutTheSettingNames)
{
    // Dador/zev/重量集計明細: 1 the sheet with weights, any other number (0,
    // 2, -1) the count sheet; a stored value the settings form would have
    // clamped is read as it stands.
    for (const char* setting : {"1", "0", "2", "-1"}) {
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("重量集計明細"),
                              QString::fromLatin1(setting));
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        rec.clearOps();
        armedOnThreeFloors();
        current()->sendKey(VbKey::F1);
        EXPECT_EQ(endDocs(), 1) << setting;
        EXPECT_EQ(printed(QStringLiteral("重 量")), QByteArray(setting) == "1") << setting;
        EXPECT_TRUE(printed(QStringLiteral("【1階～3階】"))) << setting;
        current()->sendKey(VbKey::Escape);
        current()->sendKey(VbKey::Escape);
    }
}

TEST_F(DorvanFloorPrints, SizesWithoutWeightFollowTheSetting)
{
    // D13 alone on floor 1: with 重量の無い太さの印字 D10 gets a column too.
    for (const int32_t setting : {0, 1}) {
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        rec.clearOps();
        app.PrintEmptySizes = setting;
        bars(1, 13, 3.5, 10, {{QStringLiteral("部位"), 1}, {QStringLiteral("階"), 1}, {QStringLiteral("伸本定"), 1}});
        nav.show(QStringLiteral("KAIJS"));
        run(QStringLiteral("1"), QStringLiteral("1"));
        current()->sendKey(VbKey::F1);
        confirmDate();
        msgs.clear();
        msgs.answer(Mb::Yes, QStringLiteral("1階を印刷しますか？"));
        current()->sendKey(VbKey::F3);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(printed(QStringLiteral("D 13"))) << setting;
        EXPECT_EQ(printed(QStringLiteral("D 10")), setting == 1) << setting;
        current()->sendKey(VbKey::Escape);
        current()->sendKey(VbKey::Escape);
    }
}

} // namespace
} // namespace qmv::dorvan::test


namespace qmv::dorvan::test {
namespace {

TEST_F(DorvanFloorPrints, FloorDetailCarriesTheCutRowOfTheRunOrOfATypedCount)
{
    // Cuts on the floor's rows; none, with a count typed on the material
    // table; none at all.
    const struct {
        int cuts;
        int32_t typed;
        bool row;
    } cases[] = {{4, 0, true}, {0, 3, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cuts << " typed " << c.typed);
        genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        rec.clearOps();
        app.Syu_SetudanSyuusei = c.typed;
        bar(1, 1, 1, 10);
        bar(2, 3, 2, 20);
        genba->exec(QStringLiteral("UPDATE 加工テーブル SET 切断 = ? WHERE 階 = 1"), {c.cuts});
        nav.show(QStringLiteral("KAIJS"));
        run(QStringLiteral("1"), QStringLiteral("3"));
        current()->sendKey(VbKey::F1);
        confirmDate();
        msgs.clear();
        rec.clearOps();
        current()->sendKey(VbKey::F1);
        EXPECT_EQ(endDocs(), 1);
        EXPECT_EQ(printed(QStringLiteral("切断")), c.row);
        if (c.cuts) {
            EXPECT_FALSE(rec.findTexts(QStringLiteral("      4")).isEmpty());
        }
        current()->sendKey(VbKey::Escape);
        current()->sendKey(VbKey::Escape);
    }
}

} // namespace
} // namespace qmv::dorvan::test
