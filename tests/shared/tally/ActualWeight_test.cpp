/*
 * Checks the two reports of processed weight, one paged per foreman and one running by date over
 * the foremen. Each test fills the list with identical bars that differ in foreman, date or
 * diameter, runs a report over a period and inspects the returned pages. Since every D13 row
 * weighs 9.95 kg and is rounded to 10 kg in the totals, a sum shows how many rows were counted and
 * where rounding took place.
 */
#include "shared/tally/ActualWeight.h"

#include "TallyFixture.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

class ActualRows : public test::TallyTest {
protected:
    // Raised before each insert, so rows within a test get distinct numbers starting at 1.
    int n = 0;
    // D13, 4 bars of 2500 mm (9.95 kg) processed on `date` by `foreman`.
    void done(int foreman, const char* date, int bui = 1, int kai = 1, int futosa = 13)
    {
        bar(++n, futosa, 7.0, 1, 2500, 4,
            {{"予備4", foreman}, {"予備7", QString::fromLatin1(date)}, {"部位", bui}, {"階", kai}});
    }
    Currency kg(const char* t) { return Currency::fromVariant(QString::fromLatin1(t)); }
};

TEST_F(ActualRows, EachForemanGetsPagesFromOneWithCarryOver)
{
    done(3, "03/05/01");   // before the period: carried over
    done(3, "03/06/04");
    done(5, "03/05/20");
    done(5, "03/06/05", 2, 3);
    done(5, "03/06/05", 2, 3, 10);
    done(4, "03/07/01");   // after the period: out
    // 999 asks for all foremen instead of a single one. Foreman 0, meaning no number was entered,
    // is still left out, as the next test shows.
    const ActualWeightReport r = Syokucho_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30", 999);
    ASSERT_EQ(r.pages.size(), 2u);  // foreman 4 has nothing up to the end
    const ActualWeightPage& p3 = r.pages[0];
    const ActualWeightPage& p5 = r.pages[1];
    EXPECT_EQ(p3.foreman, 3);
    EXPECT_EQ(p5.foreman, 5);
    EXPECT_EQ(p5.pageNo, 1);
    EXPECT_TRUE(p3.lastPage && p5.lastPage);
    EXPECT_EQ(p3.Jitu_DiaJyuuryo[1], kg("9.95"));
    EXPECT_EQ(p5.Jitu_DiaJyuuryo[1], kg("9.95"));  // its own earlier row only
    // The first line inside the period takes slot 0 after earlier rows.
    EXPECT_EQ(p5.Jitu_GyoKey[0], QStringLiteral("03/06/05"));
    EXPECT_EQ(p5.Jitu_GyoBui[0], 2);
    EXPECT_EQ(p5.Jitu_GyoKai[0], 3);
    EXPECT_EQ(p5.weights[1][0], kg("9.95"));
    EXPECT_EQ(p5.weights[0][0], kg("5.6"));
    // The period total holds 9.95 rounded to 10; the row of 20 May is in the carry-over and not
    // here, or this would be 20.
    EXPECT_EQ(p5.Syu_ToriJyuuryoKei[1], kg("10"));
    EXPECT_EQ(p5.linesUsed, 1);
}

TEST_F(ActualRows, ForemenWithoutRowsGivePagesOnlyForWhatTheyHave)
{
    done(0, "03/06/04");
    EXPECT_TRUE(Syokucho_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30", 999).pages.empty());
    EXPECT_TRUE(Syokucho_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30", 3).pages.empty());
    // A period starting after its end: everything up to the end is carried.
    done(3, "03/06/04");
    const ActualWeightReport r = Syokucho_Jyuuryo_Syukei(*genba, "03/07/01", "03/06/30", 3);
    ASSERT_EQ(r.pages.size(), 1u);
    // A foreman with nothing but carried weight still gets a page, with no lines on it.
    EXPECT_EQ(r.pages[0].linesUsed, 0);
    EXPECT_EQ(r.pages[0].Jitu_DiaJyuuryo[1], kg("9.95"));
}

TEST_F(ActualRows, DateReportRunsOverEveryForemanWithOnePageCount)
{
    for (int d = 1; d <= 12; ++d)
        done(d % 3, QStringLiteral("03/06/%1").arg(d, 2, 10, QLatin1Char('0')).toLatin1().constData());
    done(1, "");  // no date: in neither report
    const ActualWeightReport r = Kakoubi_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30");
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(r.pages[1].pageNo, 2);
    EXPECT_EQ(r.pages[1].foreman, 0);
    // Lines are rounded before they are added: 12 × 10 = 120, where rounding the exact sum of
    // 119.4 would give 119.
    EXPECT_EQ(r.pages[1].Syu_ToriJyuuryoKei[1], kg("120"));
}

TEST_F(ActualRows, PagesHoldTenLinesAndTheLastCarriesTheTotals)
{
    for (int d = 1; d <= 11; ++d)
        done(3, QStringLiteral("03/06/%1").arg(d, 2, 10, QLatin1Char('0')).toLatin1().constData());
    const ActualWeightReport r = Syokucho_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30", 3);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_FALSE(r.pages[0].lastPage);
    EXPECT_EQ(r.pages[0].linesUsed, 10);
    EXPECT_EQ(r.pages[1].linesUsed, 1);
    EXPECT_TRUE(r.pages[1].lastPage);
    EXPECT_EQ(r.pages[1].pageNo, 2);
    EXPECT_EQ(r.pages[1].Jitu_GyoKey[0], QStringLiteral("03/06/11"));
    // An unused line holds a single blank as its key, not an empty text.
    EXPECT_EQ(r.pages[1].Jitu_GyoKey[1], QStringLiteral(" "));
    EXPECT_EQ(r.pages[0].weights[1][0], kg("9.95"));
    EXPECT_EQ(r.pages[1].Syu_ToriJyuuryoKei[1], kg("110"));  // 11 lines of 10 kg
}

TEST_F(ActualRows, NothingIsWrittenToTheList)
{
    done(3, "03/06/04");
    const QVariant before = cell(1, "予備3");
    Syokucho_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30", 999);
    Kakoubi_Jyuuryo_Syukei(*genba, "03/06/01", "03/06/30");
    // Both reports only read; a changed 予備3 or a filled 予備5 would mean a report had altered the
    // list.
    EXPECT_EQ(cell(1, "予備3"), before);
    EXPECT_TRUE(cell(1, "予備5").isNull());
}

} // namespace
