// The print date an empty year box proposes on every print panel of the
// main program (the tally screens, the floor and member screens, the
// material table): today's year in four digits, or under era dates the era
// year as it falls, 令和 7 as "7", whichever screen the clerk prints from.

#include "zoriri/print/DetailPrintTest.h"

#include "platform/ui/TextBox.h"
#include "support/PrintPanels.h"

namespace qmv::zoriri::test {
namespace {

class PrintDateProposal : public DetailPrintTest {
protected:
    SystemInfoPin pin{QDateTime(QDate(2025, 6, 3), QTime(9, 0))};

    void SetUp() override
    {
        DetailPrintTest::SetUp();
        line(1, 10, 1, 3500, 5, {{"伸定尺", 3.5}, {"伸総計", 5}, {"伸本定", 1}, {"階", 1}, {"部位", 1}});
        line(2, 13, 1, 6000, 10, {{"伸定尺", 6.0}, {"伸総計", 10}, {"伸本定", 1}, {"階", 1}, {"部位", 1}});
    }

public:
    using DetailPrintTest::app;
    using DetailPrintTest::key;
    Form* cur() const { return nav.current(); }
    TextBox* box(const char* name) const { return cur()->control<TextBox>(QString::fromLatin1(name)); }
    void open(const char* form)
    {
        nav.hide(current());
        nav.show(QString::fromLatin1(form));
        settle();
    }
    // The floor or member screen tallies floor 1, then its print panel.
    void floorPrintPanel(const char* form)
    {
        open(form);
        box("txtStartKai")->setText(QStringLiteral("1"));
        box("txtEndKai")->setText(QStringLiteral("1"));
        key(VbKey::F1);
        key(VbKey::F1);
    }
};

using PrintPanel = qmv::test::PrintPanel<PrintDateProposal>;

const PrintPanel kPanels[] = {
    {"WholeList", "JS",
     [](PrintDateProposal& t) {
         t.open("JS");
         t.key(VbKey::F1);
     }},
    {"ByShape", "KEIJOJS",
     [](PrintDateProposal& t) {
         t.open("KEIJOJS");
         t.key(VbKey::F1);
     }},
    {"MaterialTable", "ZAIMEI",
     [](PrintDateProposal& t) {
         t.open("JS");
         t.key(VbKey::F5);
         t.key(VbKey::F4);
     }},
    {"Floors", "KAIJS", [](PrintDateProposal& t) { t.floorPrintPanel("KAIJS"); }},
    {"Members", "BUIJS", [](PrintDateProposal& t) { t.floorPrintPanel("BUIJS"); }},
};

class PrintDateProposalTest : public PrintDateProposal,
                              public ::testing::WithParamInterface<qmv::test::PrintPanelCase<PrintDateProposal>> {};

// The year box takes the keyboard holding its proposal, selected so that a
// year typed replaces it.
TEST_P(PrintDateProposalTest, TheYearBoxProposesTheYearAsThePrintsWriteIt)
{
    const auto& [panel, style] = GetParam();
    app.Hizuke_Hyouki = style.Hizuke_Hyouki;
    panel.open(*this);
    if (HasFatalFailure())
        return;
    qmv::test::expectTheYearProposed(cur(), panel.form, style.year);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Panels, PrintDateProposalTest,
                         ::testing::Combine(::testing::ValuesIn(kPanels),
                                            ::testing::Values(qmv::test::DateStyle{1, "2025"},
                                                              qmv::test::DateStyle{2, "7"})),
                         qmv::test::printPanelCaseName<PrintDateProposal>);

} // namespace
} // namespace qmv::zoriri::test
