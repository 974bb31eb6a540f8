/*
 * Pins the checks run on a cell of the list before its value reaches the line, for the main entry
 * and for the weight entry. A test hands checkCell a line, a field, the typed text and a context
 * that tells the profile, the way of committing, the allowance and whether the row is new. The
 * call changes the line when it accepts, and its result carries the text for the cell along with
 * follow-up requests such as choosing the standard length again. Plain accept-or-refuse tables go
 * through runCases, while side effects and follow-ups have tests of their own. The steel class,
 * weld and count box helpers are tested directly.
 */
#include "shared/list/ColumnChecks.h"

#include "shared/list/LineDerived.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

// A saved line: cut 3000, 7 bars at 1 place, D13 deformed bar.
ListLine savedLine()
{
    // The derived fields agree with each other: 12000 / 3000 is 4 pieces a bar, and 7 pieces need
    // 2 bars. Tests change one value and rely on the rest matching, since many follow-ups depend
    // on whether a value really changed.
    ListLine l;
    l.rowId = 5;
    applyNumber(l, 5);
    l.futosa = 13;
    l.yobi2 = 1;
    l.kirisun = 3000;
    l.honsu = 7;
    l.kasho = 1;
    l.goukei = 7;
    l.teijyaku = vb::Currency::fromDouble(12);
    l.honTei = 4;
    l.teijyakuHon = "4/12.0";
    l.souKei = 2;
    l.assetu = 3;
    return l;
}

// For a refused case the cell text is not compared, so those rows leave it empty.
struct Case {
    QString text;
    bool accepted;
    QString cellText;  // when accepted
};

// Every case runs committed both ways: the check is the same.
void runCases(ListField field, const std::vector<Case>& cases, CheckContext ctx = {})
{
    // The line is built anew on each pass, so a value accepted one way cannot make the other pass
    // look unchanged. Pieces per bar in the main entry are not run through here, because their
    // text differs between the two ways.
    for (const Case& c : cases) {
        for (CommitWay way : {CommitWay::ColumnUpdate, CommitWay::Enter}) {
            ctx.way = way;
            ListLine line = savedLine();
            const ListLine before = line;
            const CheckResult r = checkCell(line, field, c.text, ctx);
            EXPECT_EQ(r.accepted(), c.accepted)
                << fieldName(field).toStdString() << " '" << c.text.toStdString() << "'";
            if (c.accepted) {
                // The text for the cell and the value stored in the line must read the same, or
                // the grid would show something other than what was saved.
                EXPECT_EQ(r.cellText, c.cellText) << c.text.toStdString();
                EXPECT_EQ(lineValue(line, fieldName(field)).toString(), c.cellText) << c.text.toStdString();
            } else {
                // A refused value never reaches the line.
                for (const QString& col : lineColumns())
                    EXPECT_EQ(lineValue(line, col), lineValue(before, col)) << col.toStdString();
            }
        }
    }
}

TEST(ColumnChecks, CutLength)
{
    // Values from 0.5 to 12 are multiplied by 1000, and whole numbers from 13 up are millimetres
    // already. A fraction above 12 fits neither reading, so 12.5 is refused rather than rounded to
    // 12 or 13.
    runCases(ListField::Kirisun, {
                                     {"3.5", true, "3500"},
                                     {"0.5", true, "500"},
                                     {"12", true, "12000"},
                                     {"3.25", true, "3250"},  // any length from 0.5 to 12 is metres
                                     {"1", true, "1000"},
                                     {"13", true, "13"},
                                     {"12000", true, "12000"},
                                     {"1,500", true, "1500"},
                                     {"12,000", true, "12000"},
                                     {"1,5", false, ""},  // a comma that groups no thousands
                                     {"15,00", false, ""},
                                     {",500", false, ""},
                                     {"１５００", true, "1500"},
                                     {"0", false, ""},
                                     {"0.4", false, ""},
                                     {"-5", false, ""},
                                     {"12001", false, ""},
                                     {"12.5", false, ""},  // neither metres nor whole millimetres
                                     {"100.4", false, ""},
                                     {"0.3", false, ""},
                                     {"", false, ""},
                                     {"abc", false, ""},
                                     {"99999999999999999999", false, ""},
                                 });
}

TEST(ColumnChecks, CutLengthAllowance)
{
    // The upper bound is 12000 plus the allowance, so 100 admits 12100 and refuses 12101.
    CheckContext plus;
    plus.plusNagasa = 100;
    runCases(ListField::Kirisun, {{"12100", true, "12100"}, {"12101", false, ""}}, plus);
    CheckContext negative;
    negative.plusNagasa = -50;  // counts as 0
    runCases(ListField::Kirisun, {{"12000", true, "12000"}, {"12001", false, ""}}, negative);
    CheckContext large;
    large.plusNagasa = 30000;  // beyond 16 bits in the old bound; exact here
    runCases(ListField::Kirisun, {{"42000", true, "42000"}, {"42001", false, ""}}, large);
}

TEST(ColumnChecks, CutLengthAsksForTheFormulaAndAStandardLengthWhenChangedOnASavedLine)
{
    // Typing the stored 3000 again asks for the formula but leaves the standard length alone; 3.5
    // changes the cut to 3500 and asks for both.
    ListLine l = savedLine();
    CheckResult r = checkCell(l, ListField::Kirisun, "3000", {});
    EXPECT_TRUE(r.evaluateCutLength);
    EXPECT_FALSE(r.chooseStandardLength);
    r = checkCell(l, ListField::Kirisun, "3.5", {});
    EXPECT_TRUE(r.chooseStandardLength);
    // The new line chooses its standard length as its counts are
    // confirmed; one whose bars were chosen for another cut length has
    // them chosen again.
    CheckContext newRow;
    // The same line is used on: it holds 3500 by now, so the first 4000 is a change and the second
    // is not. Without bars chosen, as after dropStandardBar, even a changed cut on a new row asks
    // for nothing.
    newRow.newRow = true;
    r = checkCell(l, ListField::Kirisun, "4000", newRow);
    EXPECT_TRUE(r.chooseStandardLength);
    r = checkCell(l, ListField::Kirisun, "4000", newRow);
    EXPECT_FALSE(r.chooseStandardLength);
    ListLine fresh = savedLine();
    dropStandardBar(fresh);
    r = checkCell(fresh, ListField::Kirisun, "4500", newRow);
    EXPECT_FALSE(r.chooseStandardLength);
}

// A diameter bounds the standard length through its limits: a line whose
// bars were chosen has them chosen again for another diameter, in either
// entry, stored or new.
TEST(ColumnChecks, ADiameterChangedOnALineWithItsBarsAsksForTheStandardLength)
{
    // The order matters inside the loop: 13 is tried while the line still holds 13, and only then
    // does 19 change it.
    for (CheckProfile profile : {CheckProfile::Entry, CheckProfile::WeightEntry}) {
        for (bool newRow : {false, true}) {
            CheckContext ctx;
            ctx.profile = profile;
            ctx.newRow = newRow;
            ListLine l = savedLine();
            EXPECT_FALSE(checkCell(l, ListField::Futosa, "13", ctx).chooseStandardLength);
            EXPECT_TRUE(checkCell(l, ListField::Futosa, "19", ctx).chooseStandardLength);
            ListLine fresh = savedLine();
            dropStandardBar(fresh);
            EXPECT_FALSE(checkCell(fresh, ListField::Futosa, "19", ctx).chooseStandardLength);
        }
    }
}

TEST(ColumnChecks, CountAndPlaces)
{
    // Both columns start at 1 and differ in their upper limit, 9999 for the count and 999 for the
    // places. A decimal point is tolerated when nothing but zeros follows, so 3.0 is 3.
    runCases(ListField::Honsu, {{"9999", true, "9999"},
                                {"1", true, "1"},
                                {"2.5", false, ""},
                                {"3.5", false, ""},
                                {"1,5", false, ""},
                                {"3.0", true, "3"},
                                {"1,200", true, "1200"},
                                {"１２", true, "12"},
                                {"10000", false, ""},
                                {"0", false, ""},
                                {"-1", false, ""},
                                {"", false, ""}});
    runCases(ListField::Kasho, {{"999", true, "999"}, {"1", true, "1"}, {"1000", false, ""}, {"0", false, ""},
                                {"1.5", false, ""}, {"1,5", false, ""}});
}

// A count that is not a whole number is refused with a beep, never rounded
// or read as another number; other refusals of a count stay silent.
TEST(ColumnChecks, ACountThatIsNotAWholeNumberBeeps)
{
    struct Case {
        const char* text;
        bool beep;
    } cases[] = {{"2.5", true}, {"1,5", true}, {"abc", true}, {"-1", true},
                 {"0", false}, {"", false}, {"10000", false}};
    // The beep is for text that wholeCount cannot read, which includes -1. Empty text gives no
    // count there either, yet it is refused silently, so the check has to tell it apart from
    // unreadable text.
    for (ListField f : {ListField::Honsu, ListField::Kasho}) {
        for (const Case& c : cases) {
            ListLine l = savedLine();
            const CheckResult r = checkCell(l, f, QString::fromUtf8(c.text), {});
            EXPECT_FALSE(r.accepted()) << c.text;
            EXPECT_EQ(r.beep, c.beep) << c.text;
        }
    }
}

TEST(ColumnChecks, WholeCounts)
{
    // This reading is stricter than boxWhole, which gives 0 for empty text and accepts a minus
    // sign. Commas must part groups of exactly three digits after a first group of one to three,
    // so 1234,567 fails. A number too long comes back as 1,000,000,000 and is left for the range
    // checks to refuse.
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"12", 12},          {" 7 ", 7},        {"０５", 5},          {"1,200", 1200},    {"12,345,678", 12345678},
        {"3.0", 3},          {"3.", 3},         {"2.5", std::nullopt}, {"1,5", std::nullopt}, {"1,2345", std::nullopt},
        {"1234,567", std::nullopt}, {",5", std::nullopt}, {"5,", std::nullopt}, {"", std::nullopt},
        {"-3", std::nullopt}, {"1e3", std::nullopt}, {"99999999999999999999", 1'000'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeCount(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ColumnChecks, CountWritesTheTotal)
{
    // Setting the places by hand leaves the old total of 7 standing; the accepted count works it
    // out anew as 5 × 3 = 15. The changed count then asks for a standard length.
    ListLine l = savedLine();
    l.kasho = 3;
    const CheckResult r = checkCell(l, ListField::Honsu, "5", {});
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(l.goukei, 15);
    EXPECT_TRUE(r.chooseStandardLength);
    ListLine same = savedLine();
    EXPECT_FALSE(checkCell(same, ListField::Honsu, "7", {}).chooseStandardLength);
    // On a new row, confirming the places asks for the standard length even though 1 was there
    // already.
    CheckContext newRow;
    newRow.newRow = true;
    ListLine fresh = savedLine();
    EXPECT_TRUE(checkCell(fresh, ListField::Kasho, "1", newRow).chooseStandardLength);
}

TEST(ColumnChecks, ProductOfCutCountAndPlacesStaysWithin32Bits)
{
    struct P {
        ListField field;
        int32_t honsu;
        int32_t kasho;
        QString text;
        bool accepted;
    };
    // With 12000 and 999 fixed, 179 is the largest count that fits: 180 would give 2,157,840,000,
    // above 2,147,483,647. The limit is tried from both columns, since whichever is typed last
    // completes the product.
    const P cases[] = {
        {ListField::Honsu, 1, 999, "200", false},  // 12000 × 200 × 999 = 2,397,600,000
        {ListField::Honsu, 1, 999, "179", true},   // 2,145,852,000
        {ListField::Kasho, 200, 1, "999", false},
        {ListField::Kasho, 179, 1, "999", true},
    };
    for (const P& c : cases) {
        ListLine l = savedLine();
        l.kirisun = 12000;
        l.honsu = c.honsu;
        l.kasho = c.kasho;
        const CheckResult r = checkCell(l, c.field, c.text, {});
        EXPECT_EQ(r.accepted(), c.accepted) << c.text.toStdString();
        // The message is filled only for this refusal, and an accepted value leaves it empty.
        EXPECT_EQ(r.message, c.accepted ? QString() : kProductMessage);
        if (!c.accepted) {
            EXPECT_EQ(l.honsu, c.honsu);
            EXPECT_EQ(l.kasho, c.kasho);
        }
    }
    EXPECT_EQ(kProductMessage, QStringLiteral("本数、ヶ所　が大きすぎます　\r \rヶ所が　999 の場合、本数は約250本以内　\r \r　　２行に分けて入力して下さい"));
}

TEST(ColumnChecks, PiecesPerStandardBarInBothForms)
{
    // The shown text, pieces and bars are what the line must hold afterwards. On a restored row
    // these are the values it started with, 4/12.0 with 4 pieces and 2 bars.
    struct P {
        int32_t cut;
        int32_t total;
        std::optional<double> lineMetres;
        QString text;
        CommitWay way;
        CheckOutcome outcome;
        QString shown;
        int32_t pieces;
        int32_t bars;
    };
    // On a 10 m bar, 10000 / 3000 gives 3 pieces and 7 / 3 rounds up to 3 bars; with a total of 2
    // the pieces stop at 2. Leaving the column keeps the length as typed, 3/10, while Enter writes
    // one decimal, 3/10.0. In a text with a slash the pieces before it are ignored: 3/4.5 becomes
    // 1/4.5 because 4500 holds 3000 once. A length of 0, or none after the slash, is accepted and
    // clears pieces and bars.
    const P cases[] = {
        {3000, 7, 12, "10", CommitWay::ColumnUpdate, CheckOutcome::Accepted, "3/10", 3, 3},
        {3000, 7, 12, "10", CommitWay::Enter, CheckOutcome::Accepted, "3/10.0", 3, 3},
        {3000, 2, 12, "10", CommitWay::ColumnUpdate, CheckOutcome::Accepted, "2/10", 2, 1},
        {3000, 7, 12, "10.5", CommitWay::ColumnUpdate, CheckOutcome::Accepted, "3/10.5", 3, 3},
        {3000, 7, 4.5, "3/4.5", CommitWay::Enter, CheckOutcome::Accepted, "1/4.5", 1, 7},  // the line's own length
        {11000, 7, 12, "10", CommitWay::ColumnUpdate, CheckOutcome::Restored, "4/12.0", 4, 2},
        {3000, 7, 12, "10.3", CommitWay::Enter, CheckOutcome::Restored, "4/12.0", 4, 2},
        {3000, 7, 12, "13", CommitWay::Enter, CheckOutcome::Restored, "4/12.0", 4, 2},
        {3000, 0, 12, "10", CommitWay::Enter, CheckOutcome::Restored, "4/12.0", 4, 2},  // no total
        {0, 7, 12, "10", CommitWay::ColumnUpdate, CheckOutcome::Restored, "4/12.0", 4, 2},  // no cut
        {3000, 7, 12, "0", CommitWay::ColumnUpdate, CheckOutcome::Accepted, "0", 0, 0},
        {3000, 7, std::nullopt, "4/", CommitWay::Enter, CheckOutcome::Accepted, "0", 0, 0},
    };
    for (const P& c : cases) {
        ListLine l = savedLine();
        l.kirisun = c.cut;
        l.goukei = c.total;
        // An absent length leaves the line without a standard length, which the row typing 4/
        // needs.
        l.teijyaku = c.lineMetres ? std::optional(vb::Currency::fromDouble(*c.lineMetres)) : std::nullopt;
        CheckContext ctx;
        ctx.way = c.way;
        const CheckResult r = checkCell(l, ListField::TeijyakuHon, c.text, ctx);
        EXPECT_EQ(r.outcome, c.outcome) << c.text.toStdString() << " cut " << c.cut;
        EXPECT_EQ(r.cellText, c.shown) << c.text.toStdString();
        EXPECT_EQ(l.teijyakuHon, c.shown);
        EXPECT_EQ(l.honTei, c.pieces);
        EXPECT_EQ(l.souKei, c.bars);
        // The request to move to the label column comes exactly with the cleared text 0, not with
        // restored rows.
        EXPECT_EQ(r.toLabelColumn, c.shown == "0");
    }
}

TEST(ColumnChecks, PiecesRuleCountsTheAllowance)
{
    // A cut of 10050 is longer than 10 m but fits 10000 + 100 once, so the 7 pieces need 7 bars.
    // The line keeps the nominal 10.0, and the allowance is not added to the stored length.
    ListLine l = savedLine();
    l.kirisun = 10050;
    CheckContext ctx;
    ctx.plusNagasa = 100;
    const CheckResult r = checkCell(l, ListField::TeijyakuHon, "10", ctx);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(l.teijyakuHon, "1/10");
    EXPECT_EQ(l.souKei, 7);
    EXPECT_EQ(l.teijyaku->toDouble(), 10.0);
}

TEST(ColumnChecks, SmallColumns)
{
    // Empty text means something different in each column: 0 welds, class 1, and no value at all
    // for the other two. Classes run from 0 to 5, and the letter column takes a single capital.
    runCases(ListField::Assetu, {{"", true, "0"},
                                 {"0", true, "0"},
                                 {"999", true, "999"},
                                 {"1000", false, ""},
                                 {"-1", false, ""},
                                 {"x", false, ""}});
    runCases(ListField::Yobi2, {{"", true, "1"}, {"0", true, "0"}, {"5", true, "5"}, {"6", false, ""}, {"-1", false, ""}});
    runCases(ListField::KakoukiId,
             {{"A", true, "A"}, {"Z", true, "Z"}, {"", true, ""}, {"a", false, ""}, {"AB", false, ""}, {"1", false, ""}});
    runCases(ListField::Yobi4, {{"12", true, "12"},
                                {"0", true, "0"},
                                {"999", true, "999"},
                                {"", true, ""},
                                {"1000", false, ""},
                                {"1.5", false, ""},
                                {"-1", false, ""}});
}

TEST(ColumnChecks, Dates)
{
    // The first date column stores a two-digit year and the second a four-digit one, whichever
    // form was typed. Days are tested against the calendar, so 29 February is refused in 23.
    runCases(ListField::Yobi7, {{"24/01/05", true, "24/01/05"},
                                {"2024/1/5", true, "24/01/05"},
                                {"95/03/01", true, "95/03/01"},
                                {"20240105", true, "24/01/05"},
                                {"", true, ""},
                                {"24/02/30", false, ""},
                                {"23/02/29", false, ""},
                                {"abc", false, ""},
                                {"24/1", false, ""}});
    runCases(ListField::TenDate, {{"2024/1/2", true, "2024/01/02"},
                                  {"2024/01/02", true, "2024/01/02"},
                                  {"", true, ""},
                                  {"2024/02/30", false, ""},
                                  {"abc", false, ""}});
}

TEST(ColumnChecks, TransferDateSetsAndDropsTheTransferMark)
{
    // The date adds 済 behind the line number, and clearing the date takes it off again. The
    // cleared column holds null rather than empty text. The second step relies on the mark that
    // the first one set.
    ListLine l = savedLine();
    ASSERT_TRUE(checkCell(l, ListField::TenDate, "2024/1/2", {}).accepted());
    EXPECT_TRUE(l.pageRow.endsWith("5済"));
    ASSERT_TRUE(checkCell(l, ListField::TenDate, "", {}).accepted());
    EXPECT_TRUE(l.pageRow.endsWith("5"));
    EXPECT_TRUE(lineValue(l, "転日付").isNull());
}

TEST(ColumnChecks, DiameterRule)
{
    struct D {
        QString text;
        OptInt before;
        OptInt after;
    };
    // Diameters 6, 7, 9, 11 and 12 force class 2 whatever stood before. At 16 a 2 is kept, at 13
    // it falls back to 1, and an empty class becomes 1 at both. Classes 0, 3, 4 and 5 stay at the
    // deformed sizes tried here.
    const D cases[] = {
        {"6", 1, 2},  {"7", std::nullopt, 2}, {"9", 0, 2},  {"11", 5, 2},   {"12", 3, 2},
        {"16", 2, 2}, {"16", std::nullopt, 1}, {"16", 4, 4}, {"13", 2, 1},   {"13", std::nullopt, 1},
        {"13", 0, 0}, {"10", 3, 3},            {"51", 5, 5}, {"22", 1, 1},
    };
    for (const D& c : cases) {
        ListLine l = savedLine();
        l.yobi2 = c.before;
        const CheckResult r = checkCell(l, ListField::Futosa, c.text, {});
        ASSERT_TRUE(r.accepted()) << c.text.toStdString();
        EXPECT_EQ(l.futosa, c.text.toInt());
        EXPECT_EQ(l.yobi2, c.after) << c.text.toStdString() << " from " << c.before.value_or(-1);
    }
    runCases(ListField::Futosa, {{"8", false, ""}, {"14", false, ""}, {"17", false, ""}, {"0", false, ""},
                                 {"-6", false, ""}, {"", false, ""}, {"abc", false, ""}});
}

TEST(ColumnChecks, DiameterStampsOnlyARealDateAndARealForeman)
{
    struct S {
        QString biText;
        int32_t syokuNo;
        QString yobi7;
        OptInt yobi4;
    };
    // Date and number are stamped independently: 24/02/30 leaves the old date but 0 still replaces
    // 7, while 9999 leaves the 7 and lets the date through. The date is written in padded form, so
    // 24/5/1 becomes 24/05/01.
    const S cases[] = {
        {"24/05/01", 12, "24/05/01", 12},
        {"0:", 12, "23/12/31", 12},
        {"", 9999, "23/12/31", 7},
        {"24/02/30", 0, "23/12/31", 0},
        {"24/5/1", 9999, "24/05/01", 7},
    };
    for (const S& c : cases) {
        ListLine l = savedLine();
        l.yobi7 = "23/12/31";
        l.yobi4 = 7;
        CheckContext ctx;
        ctx.dadorBiText = c.biText;
        ctx.dadorSyokuNo = c.syokuNo;
        ASSERT_TRUE(checkCell(l, ListField::Futosa, "19", ctx).accepted());
        EXPECT_EQ(l.yobi7, c.yobi7) << c.biText.toStdString();
        EXPECT_EQ(l.yobi4, c.yobi4) << c.syokuNo;
    }
    // A refused diameter stamps nothing.
    ListLine l = savedLine();
    // Both values would be stamped if the diameter were taken; 14 is refused, and the two fields
    // stay as empty as savedLine left them.
    CheckContext ctx;
    ctx.dadorBiText = "24/05/01";
    ctx.dadorSyokuNo = 3;
    EXPECT_FALSE(checkCell(l, ListField::Futosa, "14", ctx).accepted());
    EXPECT_TRUE(l.yobi7.isEmpty());
    EXPECT_FALSE(l.yobi4.has_value());
}

TEST(ColumnChecks, FieldNames)
{
    // Names and fields must map back onto each other, or a column of the grid would be checked by
    // another column's rule. A column without a check gives no field.
    for (ListField f : {ListField::Futosa, ListField::Kirisun, ListField::Honsu, ListField::Kasho,
                        ListField::TeijyakuHon, ListField::Assetu, ListField::Yobi2, ListField::KakoukiId,
                        ListField::Yobi7, ListField::Yobi4, ListField::TenDate})
        EXPECT_EQ(fieldOfColumn(fieldName(f)), f);
    EXPECT_FALSE(fieldOfColumn("頁行").has_value());
}

TEST(EntryColumns, SteelClassFromTheShape)
{
    struct S {
        OptInt shape;
        OptInt diameter;
        OptInt before;
        int32_t shapeClass;
        OptInt after;
    };
    // Certain shapes force class 4, and the numbers just outside their ranges, such as 137, 144,
    // 161 and 178, show where the forcing stops. For other shapes a 4 is given up below 16,
    // becoming 2 at 9 and 1 at 13, but kept at 16; class 3 and an empty class are left alone. A
    // class from the shape table counts only when there is a shape.
    const S cases[] = {
        {138, 13, 1, 0, 4}, {143, 13, std::nullopt, 0, 4}, {162, 13, 1, 0, 4}, {163, 13, 1, 0, 4},
        {166, 13, 1, 0, 4}, {174, 13, 1, 0, 4},            {176, 13, 1, 0, 4}, {177, 13, 1, 0, 4},
        {137, 13, 1, 0, 1}, {144, 13, 1, 0, 1},            {161, 13, 1, 0, 1}, {164, 13, 1, 0, 1},
        {165, 13, 1, 0, 1}, {175, 13, 1, 0, 1},            {178, 13, 1, 0, 1},
        {1, 9, 4, 0, 2},    {1, 13, 4, 0, 1},              {1, 16, 4, 0, 4},   {1, 13, 3, 0, 3},
        {1, 13, std::nullopt, 0, std::nullopt},
        {140, 13, 1, 3, 3},  // the shape table's class wins
        {std::nullopt, 13, 4, 3, 4},  // no shape: the class stays
    };
    for (const S& c : cases)
        EXPECT_EQ(steelClassForShape(c.shape, c.diameter, c.before, c.shapeClass), c.after)
            << c.shape.value_or(-1) << " d" << c.diameter.value_or(-1);
}

TEST(EntryColumns, CutLengthPlausibilityOnlyOnTheLineBeingEntered)
{
    // Against 3000 on D13 a cut may fall short by 130 but not by 131. With the first argument
    // false the comparison is skipped, so the same 2869 stays.
    EXPECT_FALSE(emptiesCutOnEntry(true, 3000, 13, 2870));
    EXPECT_TRUE(emptiesCutOnEntry(true, 3000, 13, 2869));
    EXPECT_FALSE(emptiesCutOnEntry(false, 3000, 13, 2869));
}

TEST(EntryColumns, Welds)
{
    // Shape 87 takes welds even at 13, so a count entry must not clear them there. At 16 with
    // shape 1 welds are neither typed nor cleared by the count column. With the flag set they are
    // cleared even at 22.
    EXPECT_TRUE(weldsAreTyped(19, 1));
    EXPECT_FALSE(weldsAreTyped(16, 1));
    EXPECT_TRUE(weldsAreTyped(13, 87));
    EXPECT_TRUE(countEntryClearsWelds(13, 1, false));
    EXPECT_FALSE(countEntryClearsWelds(16, 1, false));  // the count column tests below 16
    EXPECT_FALSE(countEntryClearsWelds(13, 87, false));
    EXPECT_TRUE(countEntryClearsWelds(22, 1, true));
}

TEST(EntryColumns, BoxAndTotalTexts)
{
    // A count of 0 is shown as 1, just like a missing one.
    EXPECT_EQ(countBoxText(0), "1");
    EXPECT_EQ(countBoxText(std::nullopt), "1");
    EXPECT_EQ(countBoxText(12), "12");
}

} // namespace

namespace {

CheckContext weightEntry(int32_t plusNagasa = 0, bool thirteen = false)
{
    // The way of committing keeps its default here, so a test that needs Enter sets it on the
    // returned context.
    CheckContext ctx;
    ctx.profile = CheckProfile::WeightEntry;
    ctx.plusNagasa = plusNagasa;
    ctx.teijyaku13 = thirteen;
    return ctx;
}

} // namespace

TEST(WeightEntryChecks, DiameterTakesTheTwelveDeformedSizesAndTouchesNothingElse)
{
    // 6 and 12 are refused here although the main entry takes both and gives them class 2.
    runCases(ListField::Futosa, {{"10", true, "10"}, {"51", true, "51"}, {"6", false, {}}, {"12", false, {}},
                                 {"17", false, {}}, {"", false, {}}},
             weightEntry());
    ListLine line = savedLine();
    // The class is emptied first so that a stamped one would show: in the main entry, 16 on an
    // empty class writes 1.
    line.yobi2.reset();
    checkCell(line, ListField::Futosa, "16", weightEntry());
    EXPECT_FALSE(line.yobi2.has_value());  // no steel class from the diameter
}

TEST(WeightEntryChecks, CutLengthStopsAtTwelveThousandWhateverTheAllowance)
{
    // An allowance of 300 is passed and 12001 is refused all the same, where the main entry would
    // stop only at 12300.
    runCases(ListField::Kirisun, {{"12000", true, "12000"}, {"12001", false, {}}, {"5.5", true, "5500"},
                                  {"0.4", false, {}}, {"x", false, {}}, {"12.5", false, {}}, {"100.4", false, {}}},
             weightEntry(300));
}

TEST(WeightEntryChecks, ACutLengthThatMakesTheLineTooLargeIsRefused)
{
    // 300 × 9999 × 999 is 2,996,700,300, too large for 32 bits. 214 gives 2,137,646,214 and is the
    // last that fits, as 215 already passes 2,147,483,647.
    ListLine line = savedLine();
    line.honsu = 9999;
    line.kasho = 999;
    const CheckResult r = checkCell(line, ListField::Kirisun, "300", weightEntry());
    EXPECT_FALSE(r.accepted());
    EXPECT_EQ(r.message, kProductMessage);
    EXPECT_EQ(line.kirisun, 3000);
    // 214 × 9999 × 999 still fits 32 bits.
    EXPECT_TRUE(checkCell(line, ListField::Kirisun, "214", weightEntry()).accepted());
}

TEST(WeightEntryChecks, PlacesChooseTheStandardLengthEvenWhenUnchanged)
{
    // The same unchanged 1 on a stored line asks for a standard length in the weight entry and not
    // in the main one.
    ListLine line = savedLine();
    EXPECT_TRUE(checkCell(line, ListField::Kasho, "1", weightEntry()).chooseStandardLength);
    line = savedLine();
    EXPECT_FALSE(checkCell(line, ListField::Kasho, "1", CheckContext{}).chooseStandardLength);
}

TEST(WeightEntryChecks, ATypedStandardLengthIsWrittenAsTypedOrGivesTheOldTextBack)
{
    struct L {
        const char* typed;
        bool thirteen;
        CheckOutcome outcome;
        const char* text;
    } cases[] = {
        {"6", false, CheckOutcome::Accepted, "2/6"},       {"5.5", false, CheckOutcome::Accepted, "1/5.5"},
        {"0", false, CheckOutcome::Restored, "4/12.0"},    {"13", false, CheckOutcome::Restored, "4/12.0"},
        {"13", true, CheckOutcome::Accepted, "4/13"},      {"2.5", false, CheckOutcome::Restored, "4/12.0"},
        {"5.25", false, CheckOutcome::Restored, "4/12.0"},
    };
    for (const L& c : cases) {
        for (CommitWay way : {CommitWay::ColumnUpdate, CommitWay::Enter}) {
            ListLine line = savedLine();
            CheckContext ctx = weightEntry(0, c.thirteen);
            ctx.way = way;
            const CheckResult r = checkCell(line, ListField::TeijyakuHon, QString::fromUtf8(c.typed), ctx);
            EXPECT_EQ(r.outcome, c.outcome) << c.typed;
            EXPECT_EQ(r.cellText, QString::fromUtf8(c.text)) << c.typed;
            EXPECT_EQ(line.teijyakuHon, QString::fromUtf8(c.text)) << c.typed;
        }
    }
}

TEST(WeightEntryChecks, IsTeijyakuComparesExactly)
{
    // 3.5 and 12 are themselves accepted, and 13 is let in by the flag alone. No tolerance is
    // applied, so a length a trillionth above 5.5 is refused.
    EXPECT_TRUE(Is_Teijyaku(3.5, false));
    EXPECT_TRUE(Is_Teijyaku(12.0, false));
    EXPECT_FALSE(Is_Teijyaku(3.0, false));
    EXPECT_FALSE(Is_Teijyaku(12.5, false));
    EXPECT_FALSE(Is_Teijyaku(11.25, false));
    EXPECT_FALSE(Is_Teijyaku(5.5 + 1e-12, false));
    EXPECT_FALSE(Is_Teijyaku(13.0, false));
    EXPECT_TRUE(Is_Teijyaku(13.0, true));
}
