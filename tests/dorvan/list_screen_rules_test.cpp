// The rules each list-tally screen tallies with, as a user reaches them from
// dorvan1's menu or dorvan2's start: the spirals of the take-off database on
// the whole-list screen, the stored lengths, member cuts and hoop welds of
// the page-range and by-shape screens, the 12 m ceiling of the stock-length
// choice, the ウルボン table's totals and the page/row entry's refusals.

#include "dorvan/TallyScreenFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"
#include "shared/tally/CumulativeStore.h"

#include <QFile>

namespace qmv::dorvan::test {
namespace {

using shared::tally::Currency;

class DorvanListScreenRules : public DorvanScreenTest {
protected:
    static void setting(const char* section, const char* key, const char* value)
    {
        Settings::SaveSetting(QStringLiteral("Dador"), QString::fromUtf8(section), QString::fromUtf8(key),
                              QString::fromUtf8(value));
    }
    std::shared_ptr<Database> takeOff() const
    {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"));
    }
    void menuKey(int vbKey)
    {
        nav.form(QStringLiteral("JSMENU"))->sendKey(vbKey);
        settle();
    }
    // The page/row range 1/1 to 1/`last` confirmed box by box.
    void range(const char* form, int last)
    {
        typeInto("txtStartPage", QStringLiteral("1"), form);
        typeInto("txtStartGyo", QStringLiteral("1"), form);
        typeInto("txtEndPage", QStringLiteral("1"), form);
        typeInto("txtEndGyo", QString::number(last), form);
    }
    const shared::tally::TallyResult& result(const char* form) const { return *screen(form)->result(); }

    // The by-shape screens' list: D13 pieces of 1.5 m stored on 4.5 m bars
    // (7 pieces, 7 bars as entered), a member-3 D16 line with 4 cuts and a
    // welded closed hoop with 2 welds.
    void shapeList(QVariantMap more = {})
    {
        QVariantMap a{{QStringLiteral("伸切寸"), 1500}, {QStringLiteral("寸法1"), 1500}};
        QVariantMap b{{QStringLiteral("部位"), 3}, {QStringLiteral("切断"), 4}, {QStringLiteral("寸法1"), 6000}};
        QVariantMap c{{QStringLiteral("形状No"), 87}, {QStringLiteral("圧接"), 2}, {QStringLiteral("寸法1"), 6000}};
        for (QVariantMap* m : {&a, &b, &c})
            for (auto it = more.constBegin(); it != more.constEnd(); ++it)
                m->insert(it.key(), it.value());
        bars(1, 13, 4.5, 7, a);
        bars(2, 16, 6.0, 1, b);
        bars(3, 13, 6.0, 1, c);
    }
    void expectShapeRules(const shared::tally::TallyResult& r)
    {
        // 定尺チェック: 7 pieces, 3 to a stored 4.5 m bar.
        EXPECT_EQ(r.Syu_TeiHonsu[1][2], 3);
        // Cuts of members 5 and 2 only.
        EXPECT_EQ(r.Syu_Setudan[2], 0);
        // 溶接フープの圧接数 0: the hoop's welds stay out.
        EXPECT_EQ(r.Syu_Assetu[1], 0);
    }
};

// ---- the whole-list screen's spirals

TEST_F(DorvanListScreenRules, WholeListShowsPrintsAndCollectsTheProjectsSpirals)
{
    bars(1, 13, 6.0, 10);
    takeOff()->exec(QStringLiteral("INSERT INTO スパイラル (材質, 径, 全重量) VALUES (1, 13, 20), (2, 9, 4.5)"));
    start();
    menuKey(VbKey::F1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(result("JS").Syu_SpiralJyuuryo[0], Currency::fromLong(20));
    EXPECT_EQ(result("JS").Syu_SpiralJyuuryo[1], Currency::fromLong(5));
    QStringList captions;
    for (int row = 0; row < screen()->rows(); ++row)
        captions << screen()->cell(0, row);
    EXPECT_TRUE(captions.contains(QStringLiteral("スパイラル 合計"))) << captions.join(u'|').toStdString();

    // The whole table on paper carries them.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"),
                          QStringLiteral("1"));
    armDate("cmdPrint");
    key(VbKey::F1);
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("スパイラル")).isEmpty());

    // 集計加算 keeps them in the cumulative store.
    key(VbKey::F6);
    ASSERT_EQ(app.HozonFlag, 1);
    shared::tally::TallyResult stored;
    ASSERT_FALSE(shared::tally::Load_HozonData(stored).has_value());
    EXPECT_EQ(stored.Syu_SpiralJyuuryo[0], Currency::fromLong(20));
}

TEST_F(DorvanListScreenRules, Dorvan1SaysOnceThatTheTakeOffDatabaseIsMissing)
{
    bars(1, 13, 6.0, 10);
    genba.reset();
    DatabaseRegistry::closeAll();
    ASSERT_TRUE(QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"))));
    msgs.setOnUnexpected([](const QString&) {});
    registerDorvanForms(nav, app, QString());
    nav.show(QStringLiteral("JSMENU"));
    settle();
    menuKey(VbKey::F1);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("HIROI001"), Qt::CaseInsensitive).size(), 1)
        << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(result("JS").Syu_SpiralJyuuryoSou, Currency());
    EXPECT_EQ(result("JS").Syu_TeiHonsu[1][5], 10);
}

// ---- the page-range screen

TEST_F(DorvanListScreenRules, PageRangeScreenLeavesTheHoopsWeldsOutUnderTheSetting)
{
    setting("重量集計", "溶接フープの圧接数", "0");
    bars(1, 13, 6.0, 1, {{QStringLiteral("形状No"), 87}, {QStringLiteral("圧接"), 2}});
    bars(2, 13, 6.0, 1, {{QStringLiteral("圧接"), 3}});
    start();
    menuKey(VbKey::F3);
    range("PGJS", 2);
    ASSERT_NE(screen("PGJS")->result(), nullptr);
    EXPECT_EQ(result("PGJS").Syu_Assetu[1], 3);
    EXPECT_EQ(result("PGJS").Syu_TeiHonsu[1][5], 2);
}

TEST_F(DorvanListScreenRules, AnEndPageConfirmedFirstCountsTheEmptyStartAsPageZero)
{
    bars(1, 13, 6.0, 1);
    start();
    menuKey(VbKey::F3);
    ASSERT_NE(screen("PGJS"), nullptr);
    msgs.answer(Mb::OK, QStringLiteral("0頁にはデーターがありません。"));
    typeInto("txtEndPage", QStringLiteral("1"), "PGJS");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    EXPECT_EQ(screen("PGJS")->result(), nullptr);
}

// ---- the by-shape screens

TEST_F(DorvanListScreenRules, ShapeScreensKeepStoredLengthsCountMemberCutsAndHoopWeldsAsSet)
{
    setting("定尺チェック", "定尺", "1");
    setting("重量集計", "溶接フープの圧接数", "0");
    shapeList();
    const struct {
        const char* form;
        int menuKey;
        bool ranged;
    } screens[] = {{"KEIJOJS", VbKey::F5, false}, {"PKEIJOJS", VbKey::F7, true}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.form);
        start();
        menuKey(s.menuKey);
        ASSERT_NE(screen(s.form), nullptr);
        if (s.ranged)
            range(s.form, 3);
        ASSERT_NE(screen(s.form)->result(), nullptr);
        expectShapeRules(result(s.form));
        key(VbKey::Escape, s.form);
        nav.unload(QStringLiteral("JSMENU"));
    }
}

TEST_F(DorvanListScreenRules, Dorvan2ShapeScreenTalliesThePickedNamesByTheirOwnRules)
{
    setting("定尺チェック", "定尺", "1");
    setting("重量集計", "溶接フープの圧接数", "0");
    shapeList({{QStringLiteral("登録名"), 1}});
    // A line of a name not picked.
    bars(4, 13, 4.5, 30, {{QStringLiteral("伸切寸"), 1500}, {QStringLiteral("登録名"), 2}});
    takeOff()->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, '名1', 0), (2, '名2', 0)"));
    startOnTheFirstName(VbKey::F3);
    ASSERT_NE(screen("KEIJOJS"), nullptr);
    expectShapeRules(result("KEIJOJS"));
}

TEST_F(DorvanListScreenRules, ShapeScreenGivesAPieceOverTwelveMetresATwelveMetreBar)
{
    bars(1, 13, 15.0, 2, {{QStringLiteral("寸法1"), 15000}});
    start();
    menuKey(VbKey::F5);
    ASSERT_NE(screen("KEIJOJS"), nullptr);
    EXPECT_EQ(result("KEIJOJS").Syu_TeiHonsu[1][17], 2);
    EXPECT_EQ(result("KEIJOJS").Syu_TeiJyuuryoSou, Currency::fromLong(24));  // 2 × 11.9 kg
}

// ---- the ウルボン table

TEST_F(DorvanListScreenRules, UrubonTableTotalsAreTheSumsOfItsRows)
{
    bars(1, 9, 3.5, 6);    // U9: 21 m, 10.5 kg
    bars(2, 12, 3.5, 2);   // U12: 7 m, 6.86 kg
    start();
    menuKey(VbKey::F1);
    ASSERT_NE(screen(), nullptr);
    key(VbKey::F2);        // the ウルボン view
    key(VbKey::F3);        // ｳﾙﾎﾞﾝ%増し: 10 typed, printed before Enter
    c<TextBox>("txtPercent")->setText(QStringLiteral("10"));
    armDate("cmdPrint");
    key(VbKey::F1);
    ASSERT_TRUE(printed(QStringLiteral("ウ ル ボ ン 重 量 表")));
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("   12 Kg")).isEmpty());
    EXPECT_FALSE(rec.textsContaining(QStringLiteral("    8 Kg")).isEmpty());
    // 合計 and 総重量: 12 + 8, the figures printed above them.
    EXPECT_EQ(rec.textsContaining(QStringLiteral(" 20 Kg")).size(), 2);
    EXPECT_TRUE(rec.textsContaining(QStringLiteral(" 18 Kg")).isEmpty());
}

} // namespace
} // namespace qmv::dorvan::test
