/*
 * Covers the daily entries table from query to screen: day sums over a period, the daily, monthly
 * and per-project reports, the correction of one day, and the moving of shipping entries to a new
 * date. Database tests insert rows through small helpers, call DailyEntries or a function that
 * takes it, and compare tables, texts or the rows read back. The remaining tests need no database
 * and check how typed cells and boxes are read. Weights are compared as exact Currency values,
 * while the totals of the correction screen use whole kilograms.
 */
#include "shared/tally/DailyEntries.h"

#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"
#include "shared/tally/DayCorrection.h"
#include "shared/tally/ProductionTables.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;
using vb::Currency;

namespace {

// Parses the decimal text directly, so expected weights never pass through a binary floating-point
// number.
Currency kg(const char* text) { return Currency::fromVariant(QString::fromLatin1(text)); }

class DailyEntriesData : public test::SharedTest {
protected:
    std::shared_ptr<Database> db;
    std::unique_ptr<DailyEntries> entries;

    void SetUp() override
    {
        test::SharedTest::SetUp();
        db = test::makeDb(QString::fromLatin1(schema::kTorvel), schema::torvelTables());
        entries = std::make_unique<DailyEntries>(*db);
    }
    void TearDown() override
    {
        // The entries object is built on the database, so it goes first and the database after it.
        entries.reset();
        db.reset();
        test::SharedTest::TearDown();
    }
    // One entry; a weight given as nullptr is Null. The date is stored as the
    // transfers store it, or with a time of day when given one.
    void put(int project, const QString& date, int futosa, const char* weight, const char* fitted = "0", int yard = 1)
    {
        // Weights go in as whole numbers of ten-thousandths, for example 1000 for "0.1", which
        // lets sums stay exact. A nullptr becomes a real Null and not a zero.
        db->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量) VALUES (?, ?, ?, ?, ?, ?)"),
                 {project, yard, date, futosa, weight ? QVariant(qint64(kg(weight).raw())) : QVariant(),
                  fitted ? QVariant(qint64(kg(fitted).raw())) : QVariant()});
    }
};

TEST_F(DailyEntriesData, PeriodBoundsAreDaysIncludingBothEnds)
{
    put(7, "2024-02-20", 10, "1");           // the day before
    put(7, "2024-02-21", 10, "2");           // first day
    // As text, "2024-03-20T15:30:00" sorts after "2024-03-20", so a plain comparison with the last
    // day would lose this entry.
    put(7, "2024-03-20T15:30:00", 10, "4");  // last day, with a time
    put(7, "2024-03-21", 10, "8");           // the day after
    put(8, "2024-03-01", 10, "16");          // another project
    // The weights are powers of two, so a sum reveals exactly which entries went into it.
    const auto days = entries->projectDays(7, {QDate(2024, 2, 21), QDate(2024, 3, 20)}, WeightBasis::Standard);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].day, QDate(2024, 2, 21));
    EXPECT_EQ(days[0].weight, kg("2"));
    EXPECT_EQ(days[1].day, QDate(2024, 3, 20));
    EXPECT_EQ(days[1].weight, kg("4"));
    // No lower bound: everything up to the last day.
    const auto upTo = entries->projectDays(7, {QDate(), QDate(2024, 3, 20)}, WeightBasis::Standard);
    EXPECT_EQ(upTo.size(), 3u);
}

TEST_F(DailyEntriesData, SumsAreExactOverNullsNegativesAndBothBases)
{
    for (int i = 0; i < 10; ++i)
        put(7, "2024-03-05", 13, "0.1", "0.3");
    put(7, "2024-03-05", 13, nullptr, "-1.5");
    put(7, "2024-03-05", 13, "-0.5", nullptr);
    const auto std = entries->projectDays(7, {QDate(2024, 3, 5), QDate(2024, 3, 5)}, WeightBasis::Standard);
    ASSERT_EQ(std.size(), 1u);
    EXPECT_EQ(std[0].weight, kg("0.5"));  // ten tenths exactly 1, less 0.5; the Null skipped
    // The same rows on the other basis: ten times 0.3 is 3, less 1.5, and this time the Null sits
    // in the row with -0.5.
    const auto fit = entries->projectDays(7, {QDate(2024, 3, 5), QDate(2024, 3, 5)}, WeightBasis::Fitted);
    EXPECT_EQ(fit[0].weight, kg("1.5"));
    EXPECT_EQ(weightBasisOf("2"), WeightBasis::Fitted);
    EXPECT_EQ(weightBasisOf("1"), WeightBasis::Standard);
}

TEST_F(DailyEntriesData, DailyTableRowsAreDaysOfTheMonth)
{
    // 21 February to 20 March: February's days in the lower rows.
    put(7, "2024-02-21", 10, "10.4");
    put(7, "2024-02-29", 51, "1");
    put(7, "2024-03-01", 10, "3");
    put(7, "2024-03-01", 10, "4", "0", 2);  // a second yard, same cell
    put(7, "2024-03-20", 16, "-2");
    put(7, "2024-03-20", 6, "100");         // no D10..D51 size
    // Closing on the 20th makes the period run from 21 February to 20 March. A row stands for the
    // day number and not for the position in the period, so 21 February lands in row 20, below the
    // March days.
    const ReportTable t = dailyReport(*entries, 7, *monthlyPeriod(2024, 3, 20), WeightBasis::Standard);
    ASSERT_EQ(t.rows(), 32);
    EXPECT_EQ(t.text(0, 0), QStringLiteral(" 1 日"));
    EXPECT_EQ(t.text(0, 30), QStringLiteral("31 日"));
    EXPECT_EQ(t.text(0, 31), QStringLiteral("総合計"));
    // Arguments are column, then row. Column 0 is the label, 1 to 12 are D10 to D51, and 13 is the
    // row total.
    EXPECT_EQ(t.text(1, 20), QStringLiteral("10.4"));
    EXPECT_EQ(t.text(12, 28), QStringLiteral("1"));
    EXPECT_EQ(t.text(1, 0), QStringLiteral("7"));
    EXPECT_EQ(t.text(3, 19), QStringLiteral("-2"));
    EXPECT_EQ(t.text(13, 19), QStringLiteral("-2"));
    // 10.4 from February plus 3 and 4 from 1 March. The overall total adds 1 for D51 and takes off
    // 2 for D16, giving 16.4; the 100 of diameter 6 counts nowhere in this table.
    EXPECT_EQ(t.text(1, 31), QStringLiteral("17.4"));
    EXPECT_EQ(t.text(13, 31), QStringLiteral("16.4"));
    EXPECT_EQ(t.text(5, 5), QStringLiteral("0"));
    EXPECT_EQ(t.text(13, 30), QStringLiteral("0"));
    // A column beyond the last gives an empty text, while an empty cell inside the table prints
    // "0".
    EXPECT_EQ(t.text(14, 0), QString());
}

TEST_F(DailyEntriesData, MonthlyTableCountsEveryDayOfTheYearOnce)
{
    // Closing 30 March 2023: the year runs 31 March 2022 to 30 March 2023.
    const BusinessYear y = *businessYear(2023, 3, 30);
    put(7, "2022-03-30", 10, "1");     // 前 年
    put(7, "2022-03-31", 10, "2");     // first day of the first period
    put(7, "2022-04-30", 10, "4");     // last day of the first period
    put(7, "2023-01-31", 10, "8");     // a period starting on the 31st (February's)
    put(7, "2023-03-30", 10, "16");    // the closing date
    put(7, "2023-03-31", 10, "32");    // after the year: nowhere
    put(7, "2023-03-30", 41, "0.25");
    // The rows are the time before the year, the twelve months from April to March, the year's
    // total and the running total including earlier years.
    const ReportTable t = monthlyReport(*entries, 7, y, WeightBasis::Standard);
    ASSERT_EQ(t.rows(), 15);
    EXPECT_EQ(t.text(0, 0), QStringLiteral("前 年"));
    EXPECT_EQ(t.text(0, 1), QStringLiteral(" 4 月"));
    EXPECT_EQ(t.text(0, 12), QStringLiteral(" 3 月"));
    EXPECT_EQ(t.text(0, 13), QStringLiteral("本年度"));
    EXPECT_EQ(t.text(1, 0), QStringLiteral("1"));
    // 2 + 4: both ends of the first period, 31 March and 30 April, belong to April's row.
    EXPECT_EQ(t.text(1, 1), QStringLiteral("6"));
    EXPECT_EQ(t.text(1, 11), QStringLiteral("8"));
    EXPECT_EQ(t.text(1, 12), QStringLiteral("16"));
    EXPECT_EQ(t.text(11, 12), QStringLiteral("0.25"));
    // The year is 6 + 8 + 16 = 30; the next row adds the 1 from before the year. The 32 dated one
    // day after closing would show in either figure if it slipped in.
    EXPECT_EQ(t.text(1, 13), QStringLiteral("30"));
    EXPECT_EQ(t.text(1, 14), QStringLiteral("31"));
    EXPECT_EQ(t.text(13, 14), QStringLiteral("31.25"));
}

TEST_F(DailyEntriesData, TallyListsEveryProjectWithANonZeroWeightInProjectOrder)
{
    put(30, "2024-03-05", 10, "10.4");
    put(30, "2024-03-05", 10, "10.4", "0", 2);
    put(30, "2024-03-05", 6, "5");          // counted in the totals, no column
    put(4, "2024-03-05", 51, "1000", "0");  // no stock row: its number
    put(9, "2024-03-05", 13, "0", "3");     // standard weight 0: not listed, adds 0
    put(12, "2024-03-05", 13, nullptr, "3"); // Null: skipped
    put(30, "2024-03-06", 10, "99");        // another day
    // Project 4 has an empty name and so falls back to its number as text.
    const std::map<int32_t, QString> names{{30, QStringLiteral("三十番")}, {4, QString()}, {9, QStringLiteral("九番")}};
    const auto nameOf = [&](int32_t p) { return tallyName(p, names); };
    // A project is listed when its weight on the chosen basis is not zero. Projects 9 and 12 drop
    // out here, and the rows come in project order although 30 was entered first.
    const ProjectTally t = projectTally(*entries, {QDate(2024, 3, 5), QDate(2024, 3, 5)}, WeightBasis::Standard, nameOf);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].project, 4);
    EXPECT_EQ(t.rows[0].name, QStringLiteral("4"));
    EXPECT_EQ(t.rows[1].name, QStringLiteral("三十番"));
    EXPECT_EQ(*t.rows[1].sizes[0], kg("20.8"));
    // 20.8 for D10 plus the 5 of diameter 6, which has no column. The row total can therefore
    // exceed the sum of the visible sizes.
    EXPECT_EQ(*t.rows[1].total, kg("25.8"));
    EXPECT_EQ(*t.grand, kg("1025.8"));
    const auto cells = tallyCells(t, true);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1][1], QStringLiteral("         21"));  // 20.8 once, not 10 + 10
    EXPECT_EQ(cells[1][13], QStringLiteral("           26"));
    EXPECT_EQ(cells[0][1], QString());
    EXPECT_EQ(cells[2][0], QStringLiteral("総合計"));
    EXPECT_EQ(cells[2][12], QStringLiteral("      1,000"));
    // The grand total is rounded from the exact 1025.8. The size columns need not add up to it.
    EXPECT_EQ(cells[2][13], QStringLiteral("        1,026"));
    EXPECT_EQ(totalWeightText(t.grand, 1), QStringLiteral("総重量         1t 26 Kg"));

    // With installed weights project 9 and 12 are listed.
    const ProjectTally f = projectTally(*entries, {QDate(2024, 3, 5), QDate(2024, 3, 5)}, WeightBasis::Fitted, nameOf);
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_EQ(f.rows[0].project, 9);
    EXPECT_EQ(f.rows[1].project, 12);
}

TEST_F(DailyEntriesData, GrandTotalTextsAndTheWeightLabel)
{
    // A total that does not exist and a total of zero are different: the first gives an empty
    // text, the second a padded "0", or blanks when the flag is false.
    EXPECT_EQ(tallyGrandText(std::nullopt, true), QString());
    EXPECT_EQ(tallyGrandText(Currency(), true), QStringLiteral("            0"));
    EXPECT_EQ(tallyGrandText(Currency(), false), QStringLiteral("             "));
    EXPECT_EQ(totalWeightText(std::nullopt, 1), QStringLiteral("総重量   0 Kg"));
    EXPECT_EQ(totalWeightText(kg("999"), 4), QStringLiteral("総重量    999 Kg"));
    // From 1000 kg on, the weight is split into tonnes and a remainder: 1234567 becomes 1,234 t
    // and 567 kg.
    EXPECT_EQ(totalWeightText(kg("1234567"), 1), QStringLiteral("総重量     1,234t 567 Kg"));
}

class Correction : public DailyEntriesData {};

TEST_F(Correction, LoadsADayPerDiameterWithItsRowCount)
{
    put(5, "2024-03-05", 10, "100.4", "90");
    put(5, "2024-03-05", 13, "10", "8");
    put(5, "2024-03-05", 13, "20", "16");  // a second row of D13
    put(5, "2024-03-05", 7, "1", "1");     // no D10..D51 size
    put(5, "2024-03-05", 16, "1", "1", 2); // another yard
    // A day without entries for this project and yard gives an empty result, not a day full of
    // zeros.
    EXPECT_FALSE(loadDay(*entries, {5, 1, QDate(2024, 3, 6)}));
    const auto day = loadDay(*entries, {5, 1, QDate(2024, 3, 5)});
    ASSERT_TRUE(day);
    EXPECT_EQ(day->sizes[0].weight, kg("100.4"));
    EXPECT_TRUE(day->sizes[0].editable());
    EXPECT_EQ(day->sizes[1].rows, 2);
    EXPECT_EQ(day->sizes[1].weight, kg("30"));
    // The 30 is a sum of two rows, and a new figure could not be divided between them, so the size
    // is locked. A size without a row is locked as well.
    EXPECT_FALSE(day->sizes[1].editable());
    EXPECT_EQ(day->sizes[2].rows, 0);
    EXPECT_FALSE(day->sizes[2].editable());
    WeightTable t;
    showDay(*day, t);
    // Totals add sizes rounded to whole kilograms: 100.4 counts as 100, plus 30. The other yard's
    // row and diameter 7 are left out. The loss is the difference, 16, taken as a percentage of
    // the installed 114.
    EXPECT_EQ(t.standardTotal(), kg("130"));
    EXPECT_EQ(t.installedTotal(), kg("114"));
    EXPECT_NEAR(t.lossRate(), 16.0 / 114.0 * 100.0, 1e-9);
}

TEST_F(Correction, UpdatesOnlyChangedSingleRowDiametersOfTheLoadedKey)
{
    put(5, "2024-03-05", 10, "100", "90");
    put(5, "2024-03-05", 13, "10", "8");
    put(5, "2024-03-05", 13, "20", "16");
    put(5, "2024-03-05", 16, "7", "7");
    auto day = *loadDay(*entries, {5, 1, QDate(2024, 3, 5)});
    // The return value counts rows written, so an untouched day costs no update.
    EXPECT_EQ(writeDay(*entries, day), 0);  // nothing changed
    // The arguments are size index, column and weight. Column 1 is the standard weight and 2 the
    // installed one; 3 is derived from them and refuses edits, as do sizes with no row or several.
    EXPECT_TRUE(editDay(day, 0, 1, kg("1234.6")));
    EXPECT_FALSE(editDay(day, 1, 1, kg("1")));  // two rows
    EXPECT_FALSE(editDay(day, 3, 2, kg("1")));  // no row
    EXPECT_FALSE(editDay(day, 0, 3, kg("1")));  // the difference column
    EXPECT_EQ(writeDay(*entries, day), 1);
    const auto again = *loadDay(*entries, {5, 1, QDate(2024, 3, 5)});
    EXPECT_EQ(again.sizes[0].weight, kg("1234.6"));
    EXPECT_EQ(again.sizes[0].fitted, kg("90"));
    EXPECT_EQ(again.sizes[1].weight, kg("30"));
    EXPECT_EQ(again.sizes[2].weight, kg("7"));
    // A correction updates existing rows and must never insert, so the count stays at the four put
    // in above.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報")).toInt(), 4);
}

TEST_F(Correction, AFailedUpdateLeavesEveryRowAsItWas)
{
    put(5, "2024-03-05", 10, "100", "90");
    put(5, "2024-03-05", 16, "7", "7");
    auto day = *loadDay(*entries, {5, 1, QDate(2024, 3, 5)});
    editDay(day, 0, 1, kg("1"));
    editDay(day, 2, 1, kg("2"));
    // The trigger rejects the D16 update while D10 is acceptable, so the write fails part way
    // through.
    db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON T_日報月報 WHEN NEW.太さ = 16 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(writeDay(*entries, day), DbError);
    const auto again = *loadDay(*entries, {5, 1, QDate(2024, 3, 5)});
    // All updates of a day succeed or fail together; a D10 change that stayed behind would read 1
    // here.
    EXPECT_EQ(again.sizes[0].weight, kg("100"));
}

TEST(DayTotals, LossRateOnlyWhenBothTotalsAreNonZero)
{
    // A day's totals are the weight table's, as the transfer screens show them.
    LoadedDay day;
    auto& sizes = day.sizes;
    WeightTable t;
    sizes[0].weight = Currency::fromVariant(QStringLiteral("10.5"));  // rounds up to 11
    sizes[1].weight = Currency::fromVariant(QStringLiteral("10.4"));  // to 10
    showDay(day, t);
    EXPECT_EQ(t.standardTotal(), Currency::fromLong(21));
    // With an installed total of 0 the rate is set to 0, which avoids a division by zero. Once 20
    // is installed, (21 - 20) / 20 gives 5 percent.
    EXPECT_EQ(t.lossRate(), 0);  // fitted total 0
    sizes[0].fitted = Currency::fromLong(20);
    showDay(day, t);
    EXPECT_NEAR(t.lossRate(), 5.0, 1e-9);
    sizes[0].weight = sizes[1].weight = Currency();
    showDay(day, t);
    EXPECT_EQ(t.lossRate(), 0);  // standard total 0: no −100 %
}

TEST(DayTotals, TypedCellsReachOnlyTheDiametersOneRowCarries)
{
    LoadedDay day;
    day.sizes[0].rows = 1;
    day.sizes[0].weight = Currency::fromLong(100);
    day.sizes[1].rows = 2;
    day.sizes[1].weight = Currency::fromLong(30);
    WeightTable t;
    showDay(day, t);
    EXPECT_EQ(t.text(0, 0), QStringLiteral("D10"));
    EXPECT_EQ(t.text(1, 1), QStringLiteral("30 ㎏"));
    ASSERT_TRUE(t.enter(0, 2, QStringLiteral("1,234.6 ㎏")));
    // The table itself accepts this entry although two rows stand behind D13. The refusal comes in
    // takeEdits, which copies a cell back only where exactly one row carries the size.
    ASSERT_TRUE(t.enter(1, 1, QStringLiteral("5")));
    takeEdits(day, t);
    EXPECT_EQ(day.sizes[0].fitted, Currency::fromVariant(QStringLiteral("1234.6")));
    EXPECT_EQ(day.sizes[0].weight, Currency::fromLong(100));
    EXPECT_EQ(day.sizes[1].weight, Currency::fromLong(30));  // a sum of two rows
}

TEST(WeightCell, NumbersWithGroupingAndTheUnitAreRead)
{
    EXPECT_EQ(readWeightCell(QStringLiteral("1,500 ㎏")), Currency::fromLong(1500));
    EXPECT_EQ(readWeightCell(QStringLiteral("1500")), Currency::fromLong(1500));
    EXPECT_EQ(readWeightCell(QStringLiteral("1234.6")), Currency::fromVariant(QStringLiteral("1234.6")));
    EXPECT_EQ(readWeightCell(QStringLiteral("-3")), Currency::fromLong(-3));
    // Grouping must be in threes, so "1,50" is refused and not read as 150. Exponents, trailing
    // letters and a unit without a number fail too.
    for (const char* bad : {"", "abc", "12a", "1,50", "1e3", "㎏"})
        EXPECT_FALSE(readWeightCell(QString::fromUtf8(bad))) << bad;
}

TEST(ShippingRow, EachFieldIsCheckedBeforeTheRowIsWritten)
{
    // The arguments are date, project, foreman, floor and weight. Each following call spoils one
    // of them, so the message can be tied to that field; a blank foreman counts as no integer.
    EXPECT_EQ(checkShippingRow("2024/3/5", "12", "3", "2", "10.5"), QString());
    EXPECT_EQ(checkShippingRow("2024/2/30", "12", "3", "2", "1"), QStringLiteral("日付が正しくありません。"));
    EXPECT_EQ(checkShippingRow("2024/3/5", "1.5", "3", "2", "1"), QStringLiteral("工事Noは整数で入力して下さい。"));
    EXPECT_EQ(checkShippingRow("2024/3/5", "12", "", "2", "1"), QStringLiteral("職長番号は整数で入力して下さい。"));
    EXPECT_EQ(checkShippingRow("2024/3/5", "12", "3", "二", "1"), QStringLiteral("階は整数で入力して下さい。"));
    EXPECT_EQ(checkShippingRow("2024/3/5", "12", "3", "2", "x"), QStringLiteral("重量は数値で入力して下さい。"));
}

TEST(DayKeys, ProjectYardAndARealDay)
{
    EXPECT_TRUE(validDayKey({1, 1, QDate(2024, 2, 29)}));
    // The upper ends of both ranges: projects run from 1 to 500 and yards from 1 to 6. An invalid
    // date fails the key even when both numbers fit.
    EXPECT_TRUE(validDayKey({500, 6, QDate(2024, 2, 29)}));
    EXPECT_FALSE(validDayKey({0, 1, QDate(2024, 2, 29)}));
    EXPECT_FALSE(validDayKey({501, 1, QDate(2024, 2, 29)}));
    EXPECT_FALSE(validDayKey({1, 7, QDate(2024, 2, 29)}));
    EXPECT_FALSE(validDayKey({1, 1, QDate()}));
}

// The shipping-date entries: registered number in 本数, floor in 行.
class Redatings : public DailyEntriesData {
protected:
    // Floor and date are variants so that a test can store a Null in either. Yard and diameter are
    // fixed, and the weights stay Null.
    void shipped(int site, int registered, const QVariant& floor, const QVariant& date)
    {
        db->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 本数, 行) VALUES (?, 1, ?, 10, ?, ?)"),
                 {site, date, registered, floor});
    }
    // Turns each row into "number/floor/date" in the order of insertion, with a Null as an empty
    // part, so one list comparison also proves that the other rows were left alone.
    QStringList datesOf(int site)
    {
        QStringList out;
        for (const QVariantMap& r : db->rows(QStringLiteral("SELECT 本数, 行, 転日付 FROM T_日報月報 WHERE 工事No = ? ORDER BY rowid"), {site}))
            out << QStringLiteral("%1/%2/%3").arg(r[QStringLiteral("本数")].toString(), r[QStringLiteral("行")].toString(),
                                                 r[QStringLiteral("転日付")].toString());
        return out;
    }
};

TEST_F(Redatings, OneRegisteredNumberOnOneDayWithinTheFloorsGetsTheNewDate)
{
    shipped(30, 4, 5, "2024-03-05");           // matches
    shipped(30, 4, 2, "2024-03-05T08:00:00");  // matches, a time of day
    shipped(30, 4, -3, "2024-03-05");          // below the lowest floor
    shipped(30, 4, 6, "2024-03-05");           // above the highest floor
    shipped(30, 4, QVariant(), "2024-03-05");  // no floor
    shipped(30, 4, 3, QVariant());             // no date
    shipped(30, 4, 3, "2024-03-06");           // another day
    shipped(30, 5, 3, "2024-03-05");           // another registered number
    shipped(31, 4, 3, "2024-03-05");           // another site
    // The fields run registered number, highest floor, lowest floor, old date, new date. The
    // higher floor comes first, so swapping the two would leave an empty range.
    const Redating r{4, 5, -2, QDate(2024, 3, 5), QDate(2024, 4, 1)};
    // Two of the eight rows of site 30 qualify. The one stored with a time is matched by its day
    // and gets the new date without a time.
    EXPECT_EQ(entries->redate(30, r), 2);
    EXPECT_EQ(datesOf(30), (QStringList{"4/5/2024-04-01", "4/2/2024-04-01", "4/-3/2024-03-05", "4/6/2024-03-05",
                                        "4//2024-03-05", "4/3/", "4/3/2024-03-06", "5/3/2024-03-05"}));
    EXPECT_EQ(datesOf(31), QStringList{"4/3/2024-03-05"});
    // Again: nothing carries the old date any more.
    EXPECT_EQ(entries->redate(30, r), 0);
}

TEST_F(Redatings, ASiteNumberComesFromTheRegisterRow)
{
    db->exec(QStringLiteral("INSERT INTO 工事テーブル (番号, 現場番号) VALUES (1, 30), (2, NULL), (3, '')"));
    // The argument is the register's own number, the result the site number stored in that row. A
    // Null, an empty text and a missing row all give an empty result and not site 0, which would
    // select wrong entries.
    EXPECT_EQ(siteNumberOf(*db, 1), std::optional<int32_t>(30));
    EXPECT_EQ(siteNumberOf(*db, 2), std::nullopt);
    EXPECT_EQ(siteNumberOf(*db, 3), std::nullopt);
    EXPECT_EQ(siteNumberOf(*db, 4), std::nullopt);  // no row
    const EntrySelection sel = shippingEntries(30);
    EXPECT_EQ(sel.params, QVariantList{30});
    EXPECT_EQ(sel.orderBy, (QStringList{"本数", "行", "転日付"}));
}

TEST(RedatingBoxesRead, AllNineBoxesAreCheckedAsTheyStand)
{
    // In order: registered number, then year, month and day of the old date, the two floors, and
    // year, month and day of the new date. Years have two digits and mean 2000 onwards.
    const RedatingBoxes good{"12", "24", "3", "5", "5", "-3", "24", "4", "1"};
    Redating r;
    ASSERT_EQ(readRedating(good, r), QString());
    EXPECT_EQ(r.registered, 12);
    EXPECT_EQ(r.highFloor, 5);
    EXPECT_EQ(r.lowFloor, -3);
    // The same floors typed the other way round are the same range.
    Redating reversed;
    ASSERT_EQ(readRedating({"12", "24", "3", "5", "-3", "5", "24", "4", "1"}, reversed), QString());
    EXPECT_EQ(reversed.highFloor, 5);
    EXPECT_EQ(reversed.lowFloor, -3);
    EXPECT_EQ(r.from, QDate(2024, 3, 5));
    EXPECT_EQ(r.to, QDate(2024, 4, 1));
    const QString badNumber = QStringLiteral("登録番号は整数で入力して下さい。");
    const QString badFrom = QStringLiteral("修正する日付が正しくありません。");
    const QString badFloor = QStringLiteral("階は-3から78までで入力して下さい。");
    const QString badTo = QStringLiteral("新しい日付が正しくありません。");
    struct Case {
        // Index of the one box to spoil, counted in the order of the boxes from 0.
        int box;
        const char* text;
        QString message;
    } cases[] = {
        {0, "", badNumber},   {0, "1.5", badNumber}, {0, "-1", badNumber}, {1, "1", badFrom},    {1, "51", badFrom},
        {1, "2024", badFrom}, {2, "13", badFrom},    {8, "31", badTo},     {3, "", badFrom},     {4, "79", badFloor},
        {5, "-4", badFloor},  {4, "--1", badFloor},  {5, "", badFloor},    {6, "51", badTo},     {7, "0", badTo},
        {8, "x", badTo}, {2, "2", QString()},
    };
    for (const Case& c : cases) {
        // Starts from the good boxes each time, so a message can only come from the replaced box.
        // The last case changes the month to 2, which makes the valid day 5 February 2024 and so
        // expects no message.
        std::array<QString, 9> b{good.registered, good.fromYear, good.fromMonth, good.fromDay, good.fromFloor,
                                 good.toFloor,   good.toYear,   good.toMonth,   good.toDay};
        b[size_t(c.box)] = QString::fromLatin1(c.text);
        Redating out{};
        EXPECT_EQ(readRedating({b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]}, out), c.message)
            << c.box << " " << c.text;
    }
    // The accepted limits: year 50 becomes 2050 while 51 is refused above, and both floors may sit
    // on 78. "02" with a leading zero is read as 2002.
    EXPECT_EQ(readRedating({"1", "02", "1", "1", "78", "78", "50", "12", "31"}, r), QString());
    EXPECT_EQ(r.from, QDate(2002, 1, 1));
    EXPECT_EQ(r.to, QDate(2050, 12, 31));
}

TEST(RedatedRow, DateRegisteredNumberAndFloorAreCheckedBeforeTheRowIsWritten)
{
    // A row edited in the list follows the same floor limits as the boxes, from -3 to 78, but
    // takes the date as one text with a full year. An empty floor is refused, although stored rows
    // may have none.
    EXPECT_EQ(checkRedatedRow("2024-03-05", "12", "-3"), QString());
    EXPECT_EQ(checkRedatedRow("2024/2/30", "12", "3"), QStringLiteral("日付が正しくありません。"));
    EXPECT_EQ(checkRedatedRow("2024-03-05", "1.5", "3"), QStringLiteral("登録Noは整数で入力して下さい。"));
    EXPECT_EQ(checkRedatedRow("2024-03-05", "12", "79"), QStringLiteral("階は-3から78までで入力して下さい。"));
    EXPECT_EQ(checkRedatedRow("2024-03-05", "12", ""), QStringLiteral("階は-3から78までで入力して下さい。"));
}

} // namespace
