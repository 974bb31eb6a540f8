// The weight comparison 重量対比表 printed from dorvan1's and dorvan2's tally
// screens on each paper: every line's 差引 is the difference of the two
// weights printed beside it, and the column adds to its total, with weights
// that round on the sheet.

#include "dorvan/TallyScreenFixture.h"

#include "platform/core/SettingsStore.h"
#include "shared/schema/Schema.h"

namespace qmv::dorvan::test {
namespace {

class ComparisonPrint : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        // D19: one 6.0 m bar (13.5 kg) for 2,000 mm installed (4.5 kg); D13:
        // one 6.0 m bar (5.97 kg) for 1,500 mm installed (1.4925 kg).
        bars(1, 19, 6.0, 1, {{QStringLiteral("伸切寸"), 2000}, {QStringLiteral("登録名"), 1}});
        bars(2, 13, 6.0, 1, {{QStringLiteral("伸切寸"), 1500}, {QStringLiteral("登録名"), 1}});
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"),
                              QStringLiteral("1"));
    }
    // Each paper of the open tally screen's print panel (A4 landscape, A4
    // portrait, B5), and where the screen has it the deformed bars alone
    // (異形印字).
    void expectEveryPaper(bool deformedAlone)
    {
        struct Paper {
            const char* opener;
            int key;
        };
        std::vector<Paper> papers{{"cmdPrint", VbKey::F1}, {"cmdPrint", VbKey::F3}, {"cmdPrint", VbKey::F5}};
        if (deformedAlone)
            papers.push_back({"cmdPrint2", VbKey::F3});
        for (const auto& paper : papers) {
            SCOPED_TRACE(std::string(paper.opener) + " " + std::to_string(paper.key));
            rec = RecordingBackend();
            armDate(paper.opener);
            key(paper.key);
            ASSERT_TRUE(rec.ended());
            ASSERT_FALSE(rec.findTexts(QStringLiteral("重  量  対  比  表")).isEmpty());
            EXPECT_TRUE(qmv::test::differencesAsPrinted(rec));
        }
    }
};

TEST_F(ComparisonPrint, Dorvan1sWholeListPrintsTheDifferenceOfItsFigures)
{
    start();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
    settle();
    ASSERT_NE(screen(), nullptr);
    expectEveryPaper(true);
}

TEST_F(ComparisonPrint, Dorvan2sNameTallyPrintsTheDifferenceOfItsFigures)
{
    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
    for (const TableDef& t : schema::hiroiTables())
        if (!hiroi->tableExists(t.name))
            hiroi->createTable(t);
    hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, '柱', 0)"));
    hiroi.reset();
    startOnTheFirstName(VbKey::F1);
    ASSERT_NE(screen(), nullptr);
    expectEveryPaper(false);
}

} // namespace
} // namespace qmv::dorvan::test
