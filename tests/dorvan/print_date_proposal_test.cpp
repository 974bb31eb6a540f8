// The print date an empty year box proposes on every print panel of
// dorvan1 and dorvan2 (the tally screens' 印字, the floor and member
// screens' 階別明細 and 明細作成, the material table's 印字): today's year in
// four digits, or under era dates the era year in two digits, 令和 8 as
// "08", whichever screen the clerk prints from.

#include "dorvan/TallyScreenFixture.h"

#include "platform/core/SettingsStore.h"
#include "shared/forms/ZAIMEI.h"
#include "support/PrintPanels.h"

#include <QApplication>

namespace qmv::dorvan::test {
namespace {

class DorvanPrintDateProposal : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        bars(1, 13, 6.0, 10, {{QStringLiteral("階"), 1}, {QStringLiteral("部位"), 1}, {QStringLiteral("登録名"), 1}});
        bars(2, 16, 4.0, 3, {{QStringLiteral("階"), 1}, {QStringLiteral("部位"), 1}, {QStringLiteral("登録名"), 1}});
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"))
            ->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, '名1', 0)"));
    }
    void TearDown() override
    {
        nav.endProgram();
        DorvanScreenTest::TearDown();
    }

public:
    void dateStyle(int style)
    {
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付表記"),
                              QString::number(style));
    }
    Form* cur() const { return nav.current(); }
    void press(int vbKey)
    {
        cur()->sendKey(vbKey);
        settle();
    }
    TextBox* box(const char* name) const { return cur()->control<TextBox>(QString::fromLatin1(name)); }
    // dorvan1 on its menu, then a key of the menu.
    void fromTheMenu(int menuKey)
    {
        start();
        nav.form(QStringLiteral("JSMENU"))->sendKey(menuKey);
        settle();
    }
    // dorvan2 on its registered names, the first one tallied (集計).
    void fromTheNames() { startOnTheFirstName(VbKey::F1); }
    // The floor or member screen tallies floor 1, then 階別明細 / 明細作成.
    void floorPrintPanel()
    {
        box("txtStartKai")->setText(QStringLiteral("1"));
        box("txtEndKai")->setText(QStringLiteral("1"));
        press(VbKey::F1);
        press(VbKey::F1);
    }
    // 明細表示 on the tally screen, then the material table's 印字.
    void materialTablePrint()
    {
        key(VbKey::F5);
        ASSERT_EQ(cur()->formName(), QStringLiteral("ZAIMEI"));
        press(VbKey::F4);
    }
    void tallyPrint()
    {
        c<QPushButton>("cmdPrint")->click();
        settle();
    }
};

using PrintPanel = qmv::test::PrintPanel<DorvanPrintDateProposal>;

const PrintPanel kPanels[] = {
    {"Dorvan1WholeList", "JS",
     [](DorvanPrintDateProposal& t) {
         t.fromTheMenu(VbKey::F1);
         t.tallyPrint();
     }},
    {"Dorvan1MaterialTable", "ZAIMEI",
     [](DorvanPrintDateProposal& t) {
         t.fromTheMenu(VbKey::F1);
         t.materialTablePrint();
     }},
    {"Dorvan1Floors", "KAIJS",
     [](DorvanPrintDateProposal& t) {
         t.fromTheMenu(VbKey::F8);
         t.floorPrintPanel();
     }},
    {"Dorvan1Members", "BUIJS",
     [](DorvanPrintDateProposal& t) {
         t.fromTheMenu(VbKey::F9);
         t.floorPrintPanel();
     }},
    {"Dorvan2PickedNames", "JS",
     [](DorvanPrintDateProposal& t) {
         t.fromTheNames();
         t.tallyPrint();
     }},
    {"Dorvan2MaterialTable", "ZAIMEI",
     [](DorvanPrintDateProposal& t) {
         t.fromTheNames();
         t.materialTablePrint();
     }},
};

class DorvanPrintDateProposalTest
    : public DorvanPrintDateProposal,
      public ::testing::WithParamInterface<qmv::test::PrintPanelCase<DorvanPrintDateProposal>> {};

// The year box takes the keyboard holding its proposal, selected so that a
// year typed replaces it.
TEST_P(DorvanPrintDateProposalTest, TheYearBoxProposesTheYearAsThePrintsWriteIt)
{
    const auto& [panel, style] = GetParam();
    dateStyle(style.Hizuke_Hyouki);
    panel.open(*this);
    if (HasFatalFailure())
        return;
    qmv::test::expectTheYearProposed(cur(), panel.form, style.year);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Panels, DorvanPrintDateProposalTest,
                         ::testing::Combine(::testing::ValuesIn(kPanels),
                                            ::testing::Values(qmv::test::DateStyle{1, "2026"},
                                                              qmv::test::DateStyle{2, "08"})),
                         qmv::test::printPanelCaseName<DorvanPrintDateProposal>);

// The material table's print date under era dates, box by box as the clerk
// confirms it: the year "08" with its era hint, the month and the day, and
// the sheet dated as proposed.
class DorvanMaterialTablePrintDate : public DorvanPrintDateProposal, public ::testing::WithParamInterface<bool> {};

TEST_P(DorvanMaterialTablePrintDate, CarriesTheTwoDigitEraYearToTheSheet)
{
    dateStyle(2);
    if (GetParam())
        fromTheNames();
    else
        fromTheMenu(VbKey::F1);
    materialTablePrint();
    if (HasFatalFailure())
        return;
    auto* table = qobject_cast<shared::ZAIMEI*>(cur());
    ASSERT_NE(table, nullptr);
    const auto hint = [table] { return table->control<QLabel>(QStringLiteral("MSGB"))->text(); };
    ASSERT_EQ(table->focusWidget(), box("txtYear"));
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("08"));
    EXPECT_EQ(hint(), QStringLiteral("印刷日付　年（和暦）を入力して下さい"));
    press(VbKey::Return);
    ASSERT_EQ(table->focusWidget(), box("txtMonth"));
    EXPECT_EQ(box("txtMonth")->text(), QStringLiteral("03"));
    press(VbKey::Return);
    ASSERT_EQ(table->focusWidget(), box("txtDay"));
    EXPECT_EQ(box("txtDay")->text(), QStringLiteral("04"));
    press(VbKey::Return);
    ASSERT_EQ(table->focusWidget(), box("ToriJyuP"));
    rec.clearOps();
    press(VbKey::F1);
    ASSERT_TRUE(rec.ended());
    EXPECT_TRUE(printed(QStringLiteral("令和08  年 03 月 04 日")));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, DorvanMaterialTablePrintDate, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Dorvan2" : "Dorvan1"; });

} // namespace
} // namespace qmv::dorvan::test
