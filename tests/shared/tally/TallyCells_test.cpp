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
