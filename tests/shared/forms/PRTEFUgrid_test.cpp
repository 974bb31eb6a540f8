// The tag print's grid: its tag columns, the picture keys it stores, each
// row's picture once, a shape without rows said once, the pink rows of
// printed tags, and the marks set by Enter, a double-click and 設定.

#include "shared/forms/ListPreviewGrid.h"
#include "shared/tags/TagRows.h"
#include "shared/forms/tags/TagForms.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/shape/ScreenShapeRenderer.h"
#include "support/FormSteps.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;
using namespace qmv::shared::forms;

namespace {

using qmv::test::settle;

const QString kForm = QStringLiteral("PRTEFU");
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

// Fixture for driving the real form over a small list. A test writes its rows with addRows, may
// then alter the stored list directly, and calls open() last. The helpers find a row by its 行No
// and turn that into a bookmark or a position, so the checks don't hard-code where a row stands in
// the grid.
class PrtefuGridTest : public test::ReportTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    TagFormContext base{s};

    void SetUp() override
    {
        ReportTest::SetUp();
        s.SentakuDBMei = "GENBA001.MDB";
        s.CurKojNo = 1;
        // Shape 5 gets two drawing rows, a line as 内部コード 1 and a circle as 2. No other shape is
        // stored, so a list row that names any other number has nothing to draw.
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        int inner = 0;
        for (const char* l : {" LINE  0,2000,8000,2000,0,", " CIRC  4000,2000,500,0,0,6.28"})
            test::insertRow(*s.dbTorvel, "形状テーブル",
                            {{"形状コード", 5}, {"内部コード", ++inner}, {"形状データ", QString::fromUtf8(l)}});
        // The layout question is answered at once with 0, which prints nothing. A test that wants
        // a print must put its own answer here before open().
        base.chooseLayout = [](const TagFormContext::LayoutAnswer& answer) { answer(0); };
        base.returnForm.clear();
        nav.setOnAllClosed([] {});
    }
    void TearDown() override
    {
        // Any box that had no answer waiting fails the test here, so a test must queue its answer
        // before the step that brings the box up.
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join("\n").toStdString();
        ReportTest::TearDown();
    }
    // Rows 1..n of shape 5; `more` adds fields to chosen rows.
    void addRows(int n, const std::map<int, QVariantMap>& more = {})
    {
        // The handle is local and goes when the function returns; later reads open the list again
        // by its path. With n = 0 the tables exist but hold no row.
        auto db = test::makeDb(kGenba, schema::genbaTables());
        for (int i = 1; i <= n; ++i) {
            QVariantMap row{{"行No", i}, {"追加No", 0}, {"頁", 1}, {"行", i}, {"形状No", 5}, {"太さ", 13},
                            {"伸切寸", 1000 + i}, {"合計", 2}};
            // Fields from `more` are written over the defaults by name: {1, {形状No, 9}} turns row
            // 1's shape from 5 to 9 and leaves its other fields alone.
            if (auto it = more.find(i); it != more.end())
                for (auto f = it->second.begin(); f != it->second.end(); ++f)
                    row[f.key()] = f.value();
            test::insertRow(*db, "加工テーブル", row);
        }
    }
    void open()
    {
        // The context is copied from `base` when the form asks for it, so changes to `base` belong
        // before open().
        registerTagForms(nav, [this] { return base; });
        nav.show(kForm);
        settle();
    }
    // Null once the form has closed, and preview() and grid() go through it unchecked. After a
    // step that ends the form, check through nav, the recorder or the database instead.
    PRTEFU* form() const { return qobject_cast<PRTEFU*>(nav.form(kForm)); }
    ListPreviewGrid& preview() const { return form()->preview(); }
    DataGrid* grid() const { return preview().grid(); }
    // Whether the row has its picture in the grid's shape column.
    bool hasPicture(const QVariant& bookmark) const
    {
        return grid()->Columns(ListPreviewGrid::kShapeColumn).rowPicture(bookmark) != nullptr;
    }
    // Scans the records for the 行No and gives an invalid QVariant when none has it.
    QVariant bookmarkOf(int gyoNo) const
    {
        DataControl* dc = preview().data();
        for (int p = 0; p < dc->RecordCount(); ++p)
            if (dc->valueAt(p, QStringLiteral("行No")).toInt() == gyoNo)
                return dc->bookmarkAt(p);
        return {};
    }
    int positionOf(int gyoNo) const { return preview().data()->positionOf(bookmarkOf(gyoNo)); }
    // Reads the list itself rather than the grid, so it shows what was really written. The field
    // name is put into the text because a column name can't be a bound parameter; the row number
    // is bound.
    QVariant stored(int gyoNo, const char* field) const
    {
        return DatabaseRegistry::open(kGenba)->scalar(
            QStringLiteral("SELECT [%1] FROM 加工テーブル WHERE 行No = ?").arg(QString::fromUtf8(field)), {gyoNo});
    }
    int currentLine() const { return preview().data()->valueAt(grid()->currentPosition(), QStringLiteral("行No")).toInt(); }
};

TEST_F(PrtefuGridTest, TagColumnsAndTheirTexts)
{
    // The tag print open on the list beside (another desk's): the marks of
    // the list are its marks, which the opening leaves.
    addRows(3, {{2, {{"エフ印刷指示F", "済"}}}});
    // Lives to the end of the test, so it is still there when the form opens. The marks are set
    // after its own opening: row 2 gets -1, rows 1 and 3 get 0.
    shared::tags::MarksVisit beside;
    auto list = DatabaseRegistry::open(kGenba);
    ASSERT_TRUE(beside.open(*list));
    list->exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = CASE 行No WHEN 2 THEN -1 ELSE 0 END"));
    open();
    ASSERT_EQ(grid()->columnCount(), ListPreviewGrid::kTagColumnCount);
    EXPECT_EQ(grid()->Columns(1).Width(), 750);
    EXPECT_EQ(grid()->Columns(1).DataField(), "頁行");
    struct Col {
        int index;
        const char* caption;
        const char* field;
    } cols[] = {{42, "エフ\r指示済", "エフ印刷指示F"}, {43, "エフ\rﾏｰｸ", "エフ印刷マーク"}};
    for (const Col& c : cols) {
        const GridColumn& col = grid()->Columns(c.index);
        EXPECT_EQ(col.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(col.DataField(), QString::fromUtf8(c.field));
        EXPECT_EQ(col.Width(), 800);
        EXPECT_EQ(col.Alignment(), GridAlign::Center);
        EXPECT_TRUE(col.Visible());
    }
    EXPECT_EQ(grid()->Columns(43).DataWidth(), 1);
    EXPECT_EQ(grid()->cellText(positionOf(2), 42), "済");
    EXPECT_EQ(grid()->cellText(positionOf(2), 43), "☑");
    EXPECT_EQ(grid()->cellText(positionOf(3), 43), "☐");
    EXPECT_EQ(currentLine(), 1);  // the first row is current
}

TEST_F(PrtefuGridTest, TheOlderTagLayoutHasTheListColumnsAndTheShapeFieldsOnly)
{
    // No screen shows it: the grid is laid out in it directly.
    addRows(2, {{2, {{"寸法3", 250}}}});
    // No form is shown here to supply the list, so the test sets the handle itself before the grid
    // is built on it.
    s.dbGenba = DatabaseRegistry::open(kGenba);
    QWidget host;
    ListPreviewGrid older(&host, s, {QStringLiteral("行No"), QStringLiteral("追加No")}, kForm,
                          &shape::tagPreviewProfile, ListPreviewGrid::Columns::OlderTags);
    older.open();
    older.prepare();
    DataGrid* g = older.grid();
    ASSERT_EQ(g->columnCount(), ListPreviewGrid::kOlderTagColumnCount);
    EXPECT_FALSE(g->Columns(0).Visible());
    const char* const visible[] = {"頁行", "部階名符", "通り", "形状Cd", "太さ", "伸切寸",
                                   "本数", "ヶ所", "合計", "定尺本", "伸総計", "圧接"};
    // Column 0 is the hidden one, so the names start at column 1: visible[0] belongs to column 1
    // and visible[11] to column 12.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(g->Columns(i).DataField(), QString::fromUtf8(visible[i - 1])) << i;
        EXPECT_TRUE(g->Columns(i).Visible()) << i;
    }
    EXPECT_EQ(g->Columns(11).Caption(), QStringLiteral("総計"));
    EXPECT_EQ(g->Columns(13).DataField(), QStringLiteral("形状No"));
    // The ten sizes follow 形状No in column 13, so 寸法1 is column 14, 寸法3 column 16 and 寸法10 column
    // 23.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(g->Columns(13 + n).DataField(), QStringLiteral("寸法%1").arg(n)) << n;
    for (int i = 13; i < g->columnCount(); ++i)
        EXPECT_FALSE(g->Columns(i).Visible()) << i;
    // The rows read as in the tag grid, pictures included.
    EXPECT_EQ(older.data()->valueAt(1, QStringLiteral("寸法3")).toInt(), 250);
    EXPECT_EQ(older.picturesMade(), 2);
}

TEST_F(PrtefuGridTest, PrintedRowsArePinkInTheirFigureColumns)
{
    addRows(2, {{2, {{"エフ印刷指示F", "済"}}}});
    open();
    const QColor pink(0xFF, 0xD0, 0xFF);
    // Row 1, not printed, is the control: the same columns must stay white there. Columns 1, 4 and
    // 43 are left out because they keep their own background even on a printed row.
    const int styled[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 42};
    for (int col : styled) {
        EXPECT_EQ(grid()->cellStyle(positionOf(2), col).backColor, pink) << col;
        EXPECT_EQ(grid()->cellStyle(positionOf(1), col).backColor, QColor(Qt::white)) << col;
    }
    for (int col : {1, 4, 43})
        EXPECT_NE(grid()->cellStyle(positionOf(2), col).backColor, pink) << col;
}

TEST_F(PrtefuGridTest, KeysStoredAndPicturesOfBothEndsAndOnArrival)
{
    addRows(25);
    open();
    // The keys run against the row order: of 25 rows the first holds 25 and the last holds 1.
    EXPECT_EQ(stored(1, "形状Cd").toInt(), 25);
    EXPECT_EQ(stored(25, "形状Cd").toInt(), 1);
    // The nine rows at either end, and the rows in view from the top.
    const int inView = grid()->VisibleRows();
    ASSERT_GT(inView, 0);
    // Row 16 stands at position 15, so with fewer than 16 rows in view it is out of sight at the
    // opening. It is also outside both ends, 1 to 9 and 17 to 25, which makes it the one row sure
    // to have no picture yet.
    ASSERT_LT(inView, 16);
    for (int n = 1; n <= 25; ++n) {
        if (n <= 9 || n >= 17 || positionOf(n) < inView) {
            EXPECT_TRUE(hasPicture(bookmarkOf(n))) << n;
        }
    }
    EXPECT_FALSE(hasPicture(bookmarkOf(16)));
    const int made = preview().picturesMade();
    // A lower bound: the rows from the top, nine or as many as are in view, plus the nine at the
    // bottom. With 12 in view that is 12 + 9 = 21. The limit on inView keeps the two groups from
    // overlapping.
    EXPECT_GE(made, std::max(9, inView) + 9);
    grid()->setBookmark(bookmarkOf(16));
    EXPECT_TRUE(hasPicture(bookmarkOf(16)));
    // Going to the end and back once draws whatever these moves bring into view. The same two
    // moves are repeated below, where the count must stand still.
    grid()->setBookmark(bookmarkOf(25));
    grid()->setBookmark(bookmarkOf(16));
    // Each row drawn once an opening: the current one and those the moves
    // brought into view.
    EXPECT_GT(preview().picturesMade(), made);
    const int after = preview().picturesMade();
    grid()->setBookmark(bookmarkOf(25));
    grid()->setBookmark(bookmarkOf(16));
    EXPECT_EQ(preview().picturesMade(), after);
}

TEST_F(PrtefuGridTest, ShapeWithoutRowsSaidOnceAndShownBlank)
{
    // Rows 1 and 4 both name shape 9, which has no drawing rows, but only one answer is queued. A
    // second box for row 4 would be unexpected and fail the test.
    addRows(4, {{1, {{"形状No", 9}}}, {4, {{"形状No", 9}}}});
    msgs.answer(Mb::OK, "形状がありません No = 9");
    open();
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown().value(0).title, "形状Ｎｏエラー");
    EXPECT_TRUE(nav.isLoaded(kForm));  // the form goes on
    for (int n : {1, 4})
        EXPECT_TRUE(hasPicture(bookmarkOf(n))) << n;
    // A row without a shape still gets a picture object, so having one proves nothing about its
    // content; the middle pixel is read to see that it is blank.
    const QImage blank = grid()->Columns(ListPreviewGrid::kShapeColumn).rowPicture(bookmarkOf(1))->toImage();
    EXPECT_EQ(blank.pixelColor(blank.width() / 2, blank.height() / 2), QColor(Qt::white));
}

TEST_F(PrtefuGridTest, KeysThatCannotBeWrittenLeaveTheGridWithoutPictures)
{
    addRows(3);
    // The trigger aborts every UPDATE of the table, so storing the picture keys at the opening
    // fails while reading still works. The columns must be laid out all the same.
    DatabaseRegistry::open(kGenba)->exec(QStringLiteral(
        "CREATE TRIGGER held BEFORE UPDATE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'held'); END"));
    msgs.answer(Mb::OK, "形状の表示を準備できませんでした。");
    open();
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(grid()->columnCount(), ListPreviewGrid::kTagColumnCount);
    EXPECT_EQ(preview().picturesMade(), 0);
}

TEST_F(PrtefuGridTest, EnterDoubleClickAndRangeMarksShowInTheGrid)
{
    addRows(6);
    open();
    grid()->setBookmark(bookmarkOf(2));
    grid()->setFocus();
    // Enter toggles the current row's mark: the first press stores -1, the second puts it back to
    // 0.
    form()->sendKey(VbKey::Return);
    EXPECT_EQ(stored(2, "エフ印刷マーク").toInt(), -1);
    EXPECT_EQ(grid()->cellText(positionOf(2), 43), "☑");
    form()->sendKey(VbKey::Return);
    EXPECT_EQ(stored(2, "エフ印刷マーク").toInt(), 0);
    grid()->setBookmark(bookmarkOf(4));
    // The last argument makes the click a double one. Row() is read after the bookmark has moved,
    // so the click lands on row 4.
    grid()->clickCell(grid()->Row(), 1, true);
    EXPECT_EQ(stored(4, "エフ印刷マーク").toInt(), -1);
    // 設定 marks a range and the grid shows it at once.
    form()->sendKey(VbKey::F7);
    for (auto [name, value] : {std::pair{"txtStapg", "1"}, {"txtStaln", "5"}, {"txtEndpg", "1"}, {"txtEndln", "6"}}) {
        auto* b = form()->control<TextBox>(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(value));
        b->setFocus();
        form()->sendKey(VbKey::Return);
    }
    EXPECT_EQ(grid()->cellText(positionOf(5), 43), "☑");
    EXPECT_EQ(grid()->cellText(positionOf(6), 43), "☑");
    // Row 2 was switched off again above, and a range that doesn't include it must leave it so.
    EXPECT_EQ(grid()->cellText(positionOf(2), 43), "☐");
}

TEST_F(PrtefuGridTest, PageKeysMoveFiveRowsAndStopAtTheEnds)
{
    addRows(12);
    open();
    EXPECT_EQ(currentLine(), 1);
    form()->sendKey(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 6);
    // From row 6 the first press reaches 11; the second would reach 16 and stops at the last row,
    // 12.
    form()->sendKey(VbKey::PageDown);
    form()->sendKey(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 12);
    form()->sendKey(VbKey::PageUp);
    EXPECT_EQ(currentLine(), 7);
    // From row 7 the presses give 2, then 1 instead of -3, then 1 again.
    for (int i = 0; i < 3; ++i)
        form()->sendKey(VbKey::PageUp);
    EXPECT_EQ(currentLine(), 1);
}

TEST_F(PrtefuGridTest, EmptyListIsSaidAndTheFormStays)
{
    addRows(0);
    msgs.answer(Mb::OK, "データが一つも入っていません");
    open();
    EXPECT_EQ(msgs.shown().value(0).title, "データなし");
    EXPECT_TRUE(nav.isLoaded(kForm));
}

TEST_F(PrtefuGridTest, LandscapeNineUpFromAllPagesMarksWhatItPrinted)
{
    addRows(10);
    // The paper setting and the answer 31 together choose the landscape nine-up sheet; both are in
    // place before the form opens.
    Ini::WritePrivateProfileString("zev", "エフA410紙型", "Ｙ９", schema::kZavuvIni);
    base.chooseLayout = [](const TagFormContext::LayoutAnswer& answer) { answer(31); };
    open();
    msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    // Ten tags at nine a sheet make two pages, 9 and 1. The heading is found twice as well, once
    // for each sheet and not for each tag.
    EXPECT_EQ(rec.pages(), 2);
    EXPECT_EQ(rec.findTexts("鉄 筋 加 工 票").size(), 2);
    EXPECT_EQ(DatabaseRegistry::open(kGenba)->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済'").toInt(),
              10);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

// A plain TEST, since the profile is computed from the number passed in and needs neither a form
// nor a list.
TEST(PrtefuGridProfile, CirclesTakeTheTagGridsAspect)
{
    const auto p = shape::tagPreviewProfile(1000);
    ASSERT_TRUE(p.circleAspect);
    // For 1000 the expected aspect is 1.8 * 1000 / 2000 = 0.9. The ASSERT above stops the test
    // before an empty optional would be read.
    EXPECT_DOUBLE_EQ(*p.circleAspect, 1.8 * 1000 / 2000);
    EXPECT_TRUE(p.withValues);
    EXPECT_TRUE(p.ownColours);
}

} // namespace
