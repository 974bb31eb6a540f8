#include "shared/tally/TallyCells.h"

#include <gtest/gtest.h>

using namespace qmv::shared::tally;
using qmv::vb::Currency;

namespace {

Currency kg(const char* t)
{
    return Currency::fromVariant(QString::fromLatin1(t));
}

TEST(TallyCells, WeightsRoundPerCellAndTheUrubonTotalAddsRoundedSizes)
{
    TallyResult r;
    r.Syu_TeiJyuuryoKei[1] = kg("1234.5");
    r.Syu_ToriJyuuryoKei[1] = kg("1200.4");
    r.Syu_TeiJyuuryoKei[2] = kg("10.4");
    r.Syu_ToriJyuuryoKei[2] = kg("13.6");
    r.Syu_Assetu[1] = 1234;
    r.Syu_LossRitu = 3.456;
    r.Syu_UToriJyuuryo[12] = kg("10.4");
    r.Syu_UToriJyuuryo[13] = kg("10.4");
    r.Syu_UAssetu[13] = 2;
    TallyCells cells;
    cells.fill(r, true, true);
    ASSERT_EQ(cells.rows(), 21);
    const struct {
        int col, row;
        const char* text;
    } cases[] = {
        {1, 1, "1,235 ㎏"}, {2, 1, "1,200 ㎏"}, {3, 1, "35 ㎏"},   {4, 1, "1,234"},
        {3, 2, "-4 ㎏"},    {1, 13, "3.46 ％"}, {2, 13, ""},        {2, 14, "10 ㎏"},
        {2, 20, "20 ㎏"},   {4, 20, "2"},       {1, 14, ""},        {0, 16, "U 9"},
        {6, 0, ""},         {-1, 0, ""},        {0, 21, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cells.text(c.col, c.row), QString::fromUtf8(c.text)) << c.col << "," << c.row;
    EXPECT_EQ(r.Syu_UToriJyuuryoSou, kg("20"));
    EXPECT_EQ(r.Syu_UAssetuSou, 2);

    // The shape layout: fourteen rows, no ウルボン totals computed.
    TallyResult shape;
    shape.Syu_UToriJyuuryo[12] = kg("5");
    cells.fill(shape, false, false);
    EXPECT_EQ(cells.rows(), 14);
    EXPECT_EQ(cells.text(0, 0), QString());
    EXPECT_EQ(cells.text(1, 13), QStringLiteral("0.00 ％"));
    EXPECT_TRUE(shape.Syu_UToriJyuuryoSou.isZero());
}

TEST(TallyCells, GridRowsFromBookmarksAndOffsets)
{
    const struct {
        QVariant bookmark;
        int offset;
        std::optional<int> row;
    } cases[] = {
        {QVariant(), 1, 0},  {QVariant(), -1, 20},        {QVariant(), 0, std::nullopt},
        {QStringLiteral("5"), 2, 7}, {QStringLiteral("20"), 1, std::nullopt},
        {QStringLiteral("0"), -1, std::nullopt}, {QStringLiteral(" 3"), 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TallyCells::rowAt(c.bookmark, c.offset, 21), c.row) << c.bookmark.toString().toStdString() << c.offset;
}

} // namespace

namespace {

TEST(TallyCells, WholeListLayoutWithSurchargeSpiralsAndGrandTotal)
{
    TallyResult r;
    r.Syu_TeiJyuuryoSou = kg("1000");
    r.Syu_ToriJyuuryoSou = kg("900");
    r.Syu_UToriJyuuryo[12] = kg("1234.4");
    r.Syu_SpiralJyuuryo = {kg("10"), Currency(), kg("30")};
    CellLayout l;
    l.totalLabel = QStringLiteral("合　　　　   計");
    l.urubonTotalLabel = QStringLiteral("ウ ル ボ ン 合 計");
    l.urubonTotalUnit = QStringLiteral(" kg");
    l.percent = 10;
    l.grandTotal = true;
    l.spiralBlock = true;
    TallyCells cells;
    cells.fill(r, l);
    // Two spiral materials: rows 22 and 23, their total 24, row 25 empty,
    // the grand total 26.
    ASSERT_EQ(cells.rows(), 27);
    const struct {
        int col, row;
        const char* text;
    } cases[] = {
        {0, 12, "合　　　　   計"},   {2, 14, "1,358 ㎏"},          {0, 20, "ウ ル ボ ン 合 計"},
        {2, 20, "1,358 kg"},         {0, 21, ""},                  {0, 22, "スパイラル 異形"},
        {2, 22, "10 ㎏"},            {0, 23, " 　　　　　高強度"},   {0, 24, "スパイラル 合計"},
        {2, 24, "40 ㎏"},            {0, 25, ""},                  {0, 26, "総　　合　　計"},
        {1, 26, "1,000 kg"},         {2, 26, "2,298 kg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cells.text(c.col, c.row), QString::fromUtf8(c.text)) << c.col << "," << c.row;
    EXPECT_EQ(r.Syu_SpiralJyuuryoSou, kg("40"));

    // All three materials; the options at のみ hide the block and the grand
    // total closes the ウルボン rows.
    r.Syu_SpiralJyuuryo[1] = kg("5");
    cells.fill(r, l);
    ASSERT_EQ(cells.rows(), 28);
    EXPECT_EQ(cells.text(0, 23), QStringLiteral(" 　　　　　ｳﾙﾎﾞﾝ"));
    EXPECT_EQ(cells.text(0, 24), QStringLiteral("　　　　　 高強度"));
    EXPECT_EQ(cells.text(0, 25), QStringLiteral("スパイラル 合計"));
    l.spiralBlock = false;
    cells.fill(r, l);
    ASSERT_EQ(cells.rows(), 23);
    EXPECT_EQ(cells.text(0, 22), QStringLiteral("総　　合　　計"));
    EXPECT_EQ(cells.text(2, 22), QStringLiteral("2,258 kg"));
    EXPECT_TRUE(r.Syu_SpiralJyuuryoSou.isZero());

    // Without the ウルボン rows the spirals start at row 16.
    l.urubonRows = false;
    l.spiralBlock = true;
    r.Syu_SpiralJyuuryo[1] = Currency();
    cells.fill(r, l);
    ASSERT_EQ(cells.rows(), 20);
    EXPECT_EQ(cells.text(0, 15), QString());
    EXPECT_EQ(cells.text(0, 16), QStringLiteral("スパイラル 異形"));
    EXPECT_EQ(cells.text(0, 19), QStringLiteral("総　　合　　計"));
    EXPECT_TRUE(r.Syu_UToriJyuuryoSou.isZero());
}

TEST(TallyCells, UrubonViewAddsTheSpiralsAndRaisesEachSize)
{
    TallyResult r;
    r.Syu_UToriJyuuryo[12] = kg("1234.4");
    r.Syu_UToriJyuuryo[17] = kg("100");
    r.Syu_USpiralJyuuryo[17] = kg("0.5");
    r.Syu_UAssetu[17] = 3;
    TallyCells cells;
    cells.fillUrubonView(r, 10);
    ASSERT_EQ(cells.rows(), 7);
    EXPECT_EQ(cells.text(0, 0), QStringLiteral("U 6"));
    EXPECT_EQ(cells.text(2, 0), QStringLiteral("1,358 ㎏"));
    EXPECT_EQ(cells.text(2, 5), QStringLiteral("111 ㎏"));   // 100.5 + 10.05 + 0.5
    EXPECT_EQ(cells.text(1, 5), QString());
    EXPECT_EQ(cells.text(0, 6), QStringLiteral("ウ ル ボ ン 合 計"));
    EXPECT_EQ(cells.text(2, 6), QStringLiteral("1,469 kg"));
    EXPECT_EQ(cells.text(4, 6), QStringLiteral("3"));
    EXPECT_EQ(r.Syu_UToriJyuuryoSou, kg("1469"));
    cells.fillUrubonView(r, 0);
    EXPECT_EQ(cells.text(2, 0), QStringLiteral("1,234 ㎏"));
    EXPECT_EQ(withSurcharge(kg("1234.4"), 10), kg("1358"));
}

} // namespace
