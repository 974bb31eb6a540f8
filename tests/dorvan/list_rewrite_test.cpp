/*
 * Checks the two passes that bring derived columns of the bar list up to date: rewriteListAtStart
 * and refreshListAtActivation. Most tests add rows to the test database, run a pass with a mode
 * and read the cells back. The start pass is tested for processing class, dimension text, steel
 * class and weld diameter, the activation pass for anchor plates and steel class. Further tests
 * show that a repeated run changes no row and that a failed run leaves the rows as they were. The
 * mode matters because it decides which shapes count as straight.
 */
#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/ListRewrite.h"
#include "support/ListLines.h"

namespace qmv::dorvan::test {
namespace {

class ListRewriteTest : public DorvanDataTest {};

// Adds a size of 13 and one bar at one place where the caller left the key out. A key given with a
// null value counts as present and stays null.
QVariantMap line(QVariantMap m)
{
    if (!m.contains(QStringLiteral("太さ")))
        m.insert(QStringLiteral("太さ"), 13);
    if (!m.contains(QStringLiteral("本数")))
        m.insert(QStringLiteral("本数"), 1);
    if (!m.contains(QStringLiteral("ヶ所")))
        m.insert(QStringLiteral("ヶ所"), 1);
    return m;
}

// Processing class by mode: shape, cut length, pieces per bar.
struct ClassCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique in its suite.
    const char* name;
    // QVariant lets a case leave the column null, which must give a different result from any
    // number.
    QVariant shape;
    QVariant cut;
    QVariant perBar;
    int ordinary;  // mode -1
    int shapeOne;  // mode 1
};

class ClassCases : public ListRewriteTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassCases, ClassByMode)
{
    const ClassCase& c = GetParam();
    const qint64 id = addRow(line({{QStringLiteral("形状No"), c.shape},
                                   {QStringLiteral("伸切寸"), c.cut},
                                   {QStringLiteral("伸本定"), c.perBar}}));
    rewriteListAtStart(*genba, -1);
    EXPECT_EQ(cell(id, QStringLiteral("予備3")).toInt(), c.ordinary);
    // The second pass runs on the row the first has already classed, so it must replace a class
    // that no longer fits the mode.
    rewriteListAtStart(*genba, 1);
    EXPECT_EQ(cell(id, QStringLiteral("予備3")).toInt(), c.shapeOne);
}

// Shape 138 cut at 6000 with one piece per bar is class 1 in mode -1 but 2 in mode 1. At 6100 with
// two pieces it is 3 and 4. A 13000 bar of shape 1 gets 3 even with one piece per bar, as 13 m is
// not a standard length. A null shape or null pieces per bar gives 0.
INSTANTIATE_TEST_SUITE_P(
    Edges, ClassCases,
    ::testing::Values(ClassCase{"s138_whole_bar", 138, 6000, 1, 1, 2}, ClassCase{"s138_three_per_bar", 138, 6000, 3, 4, 4},
                      ClassCase{"s138_odd_length", 138, 6100, 2, 3, 4}, ClassCase{"s1_13m_is_not_standard", 1, 13000, 1, 3, 3},
                      ClassCase{"bent_13m", 5, 13000, 1, 4, 4}, ClassCase{"no_pieces_per_bar", 1, 6000, QVariant(), 0, 0},
                      ClassCase{"no_shape", QVariant(), 6000, 1, 0, 0}, ClassCase{"s1_cut", 1, 6000, 2, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListRewriteTest, DimensionTextHasTenCommas)
{
    const qint64 id = addRow(line({{QStringLiteral("形状No"), 1}, {QStringLiteral("寸法1"), 100}, {QStringLiteral("寸法2"), 250}}));
    rewriteListAtStart(*genba, -1);
    // Dimensions that are not set keep their place as empty text: two values and ten commas make
    // eleven places, so a reader can split by position.
    EXPECT_EQ(cell(id, QStringLiteral("予備5")).toString(), QStringLiteral("100,250,,,,,,,,,"));
}

struct SteelCase {
    const char* name;
    QVariant shape;
    QVariant size;
    QVariant steel;
    int expected;
};

class SteelCases : public ListRewriteTest, public ::testing::WithParamInterface<SteelCase> {};

TEST_P(SteelCases, SteelClassAtStart)
{
    const SteelCase& c = GetParam();
    // The steel class is input and result in one column: the pass reads 予備2 and corrects it in
    // place.
    const qint64 id = addRow(line({{QStringLiteral("形状No"), c.shape},
                                   {QStringLiteral("太さ"), c.size},
                                   {QStringLiteral("予備2"), c.steel}}));
    rewriteListAtStart(*genba, -1);
    EXPECT_EQ(cell(id, QStringLiteral("予備2")).toInt(), c.expected);
}

// Size decides first: class 2 falls back to 1 at size 13 but stays at 16, and size 9 turns 1 into
// 2. Shape 140 at size 22 turns 3 into 4. A null class becomes 1, while slit class 5 stays even at
// size 13.
INSTANTIATE_TEST_SUITE_P(Edges, SteelCases,
                         ::testing::Values(SteelCase{"d13_from_urubon", 1, 13, 2, 1},
                                           SteelCase{"size16_keeps_urubon", 1, 16, 2, 2},
                                           SteelCase{"u9_becomes_urubon", 1, 9, 1, 2},
                                           SteelCase{"shape140_u9", 140, 9, 1, 2},
                                           SteelCase{"shape140_high_strength", 140, 22, 3, 4},
                                           SteelCase{"empty_class", 1, 13, QVariant(), 1},
                                           SteelCase{"slit_kept", 1, 13, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListRewriteTest, WeldDiameterOnlyWhereZero)
{
    const qint64 welded = addRow(line({{QStringLiteral("太さ"), 22}, {QStringLiteral("圧接"), 2}, {QStringLiteral("圧接太さ"), 0}}));
    // The weld diameter is left out and so is null. Only a stored 0 on a welded row is filled from
    // the size.
    const qint64 empty = addRow(line({{QStringLiteral("太さ"), 22}, {QStringLiteral("圧接"), 2}}));
    const qint64 noWeld = addRow(line({{QStringLiteral("太さ"), 22}, {QStringLiteral("圧接"), 0}, {QStringLiteral("圧接太さ"), 0}}));
    rewriteListAtStart(*genba, -1);
    EXPECT_EQ(cell(welded, QStringLiteral("圧接太さ")).toInt(), 22);
    // Tested with isNull() because toInt() would turn null into 0 and hide the difference.
    EXPECT_TRUE(cell(empty, QStringLiteral("圧接太さ")).isNull());
    EXPECT_EQ(cell(noWeld, QStringLiteral("圧接太さ")).toInt(), 0);
}

TEST_F(ListRewriteTest, SecondRewriteChangesNothing)
{
    // Size 9, a weld with diameter 0 and a cut length give the first run several columns to fill,
    // so the second has something to leave alone.
    addRow(line({{QStringLiteral("形状No"), 138}, {QStringLiteral("伸切寸"), 6000}, {QStringLiteral("伸本定"), 1},
                 {QStringLiteral("太さ"), 9}, {QStringLiteral("圧接"), 1}, {QStringLiteral("圧接太さ"), 0}}));
    rewriteListAtStart(*genba, -1);
    refreshListAtActivation(*genba, -1);
    // SQLite's total_changes() also counts an UPDATE that stores the value already there. A
    // difference of 0 therefore means the statements skip rows that are already right.
    const int before = genba->scalar(QStringLiteral("SELECT total_changes()")).toInt();
    rewriteListAtStart(*genba, -1);
    refreshListAtActivation(*genba, -1);
    const int after = genba->scalar(QStringLiteral("SELECT total_changes()")).toInt();
    EXPECT_EQ(after - before, 0);
}

struct PlateCase {
    const char* name;
    QVariant shape;
    QVariant bars;
    QVariant places;
    int32_t mode;
    // An invalid QVariant stands for a column that must be null.
    QVariant expected;
};

class PlateCases : public ListRewriteTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlateCases, AnchorPlatesAtActivation)
{
    const PlateCase& c = GetParam();
    // The plate count starts at 99, a value no case expects, so a result of 0 or null proves that
    // the pass wrote it.
    const qint64 id = addRow({{QStringLiteral("形状No"), c.shape}, {QStringLiteral("太さ"), 13},
                              {QStringLiteral("本数"), c.bars}, {QStringLiteral("ヶ所"), c.places},
                              {QStringLiteral("定着板数"), 99}});
    refreshListAtActivation(*genba, c.mode);
    const QVariant got = cell(id, QStringLiteral("定着板数"));
    if (c.expected.isValid())
        EXPECT_EQ(got.toLongLong(), c.expected.toLongLong());
    else
        EXPECT_TRUE(got.isNull());
}

// The count is bars times places times plates per bar: 3 x 2 x 2 = 12 for shape 143, 4 x 1 x 1 = 4
// for shape 175. Null places give null, not 0. 2000000000 x 2 x 2 = 8000000000 does not fit 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    Edges, PlateCases,
    ::testing::Values(PlateCase{"two_plates", 143, 3, 2, -1, 12}, PlateCase{"mode1_none", 143, 3, 2, 1, 0},
                      PlateCase{"mode3_none", 138, 3, 2, 3, 0}, PlateCase{"hoop", 87, 3, 2, -1, 0},
                      PlateCase{"one_plate_175", 175, 4, 1, -1, 4}, PlateCase{"empty_places", 143, 3, QVariant(), -1, QVariant()},
                      PlateCase{"large_count_64_bits", 146, 2000000000, 2, -1, QVariant::fromValue<qlonglong>(8000000000LL)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListRewriteTest, ActivationMarksSlitBarsAndUrubonSizes)
{
    // The name has half-width kana and a trailing full-width space, and must still be recognised
    // as a slit bar, changing class 1 to 5.
    const qint64 slit = addRow(line({{QStringLiteral("部位"), 3}, {QStringLiteral("名称"), QStringLiteral("縦ｽﾘｯﾄ筋　")},
                                     {QStringLiteral("太さ"), 6}, {QStringLiteral("予備2"), 1}}));
    const qint64 d13 = addRow(line({{QStringLiteral("太さ"), 13}, {QStringLiteral("予備2"), 2}}));
    const qint64 d16 = addRow(line({{QStringLiteral("太さ"), 16}, {QStringLiteral("予備2"), 2}}));
    refreshListAtActivation(*genba, -1);
    EXPECT_EQ(cell(slit, QStringLiteral("予備2")).toInt(), 5);
    EXPECT_EQ(cell(d13, QStringLiteral("予備2")).toInt(), 1);
    EXPECT_EQ(cell(d16, QStringLiteral("予備2")).toInt(), 2);
}

TEST_F(ListRewriteTest, FailureLeavesEveryLineAsItWas)
{
    // Without the rollback both checks below would fail: the row would get a processing class, and
    // steel class 2 would become 1 at size 13.
    const qint64 id = addRow(line({{QStringLiteral("形状No"), 1}, {QStringLiteral("伸切寸"), 6000}, {QStringLiteral("伸本定"), 1},
                                   {QStringLiteral("太さ"), 13}, {QStringLiteral("予備2"), 2}}));
    // A list without the weld-diameter column (an old layout) fails the last
    // statement; the classes written before it roll back.
    qmv::test::dropListColumn(*genba, QStringLiteral("圧接太さ"));
    EXPECT_THROW(rewriteListAtStart(*genba, -1), DbError);
    EXPECT_TRUE(cell(id, QStringLiteral("予備3")).isNull());
    EXPECT_EQ(cell(id, QStringLiteral("予備2")).toInt(), 2);
}

TEST_F(ListRewriteTest, StraightShapesByMode)
{
    // This list explains why shape 138 changes class between modes -1 and 1. The extra parentheses
    // keep the macro from splitting the list at its commas.
    EXPECT_EQ(straightShapes(-1), (QList<int>{1, 138, 139, 140, 143}));
    EXPECT_EQ(straightShapes(0), (QList<int>{1, 138, 139, 140, 143}));
    for (int mode : {1, 3, 4})
        EXPECT_EQ(straightShapes(mode), QList<int>{1});
}

} // namespace
} // namespace qmv::dorvan::test
