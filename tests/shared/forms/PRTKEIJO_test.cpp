// The shape-tag print form driven by its keys and controls: the panel
// transitions, the boxes, the range checks and their corrections, the marks,
// the questions, the built-in print and the free-layout hand-off.

#include "shared/forms/tags/PRTKEIJO.h"
#include "shared/tags/TagRows.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/forms/TagFormTestSupport.h"
#include "shared/tags/TagDataFile.h"
#include "support/OpenElsewhere.h"
#include "support/WindowActivation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kForm = QStringLiteral("PRTKEIJO");
const QString kRangeError = QStringLiteral("入力された頁もしくは行が不正です。");
const QString kNormal = QStringLiteral("通常印刷しますか？");

class PrtkeijoTest : public test::TagFormTest {
protected:
    PrtkeijoTest() : TagFormTest(kForm) {}

    int16_t order = 0;
    int32_t startPos = 5;
    std::optional<ShapeFreeLayoutChoice> freeChoice;

    void SetUp() override
    {
        ReportTest::SetUp();
        const QString ini = QString::fromLatin1(schema::kZavuvIni);
        for (int d : {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51}) {
            Ini::WritePrivateProfileString("zev", QStringLiteral("D%1最小値").arg(d), "3500", ini);
            Ini::WritePrivateProfileString("zev", QStringLiteral("D%1最大値").arg(d), "12000", ini);
        }
        // Three pages of ten rows; shapes 1 to 5 by row, rows 9 and 10 of each
        // page without shape; cut lengths 2000, 2500 and 6000 by row.
        auto db = makeProject(7);
        for (int i = 1; i <= 30; ++i) {
            const int page = (i - 1) / 10 + 1;
            const int row = (i - 1) % 10 + 1;
            const int cut = i % 3 == 0 ? 6000 : i % 3 == 1 ? 2000 : 2500;
            test::insertRow(*db, "加工テーブル",
                            {{"行No", i}, {"追加No", 0}, {"頁", page}, {"行", row}, {"形状No", row >= 9 ? 0 : row % 5 + 1},
                             {"太さ", 13}, {"伸切寸", cut}, {"合計", 2}, {"伸本定", 1}, {"伸定尺", 6.0},
                             {"加工機ID", i % 2 ? QVariant("A") : QVariant()}});
        }
        db.reset();
        wireContext();
        tag.readerLayout = 0;
        msgs.setOnUnexpected([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        EXPECT_EQ(msgs.pending(), 0);
        TagFormTest::TearDown();
    }
    ShapeTagFormContext context()
    {
        ShapeTagFormContext ctx(tag);
        ctx.namazaiYuusenFlag = &order;
        ctx.efuStartPos = &startPos;
        ctx.chooseFreeLayout = [this](const ShapeTagFormContext::FreeAnswer& answer) { answer(freeChoice); };
        return ctx;
    }
    Form* open()
    {
        const ShapeTagFormContext ctx = context();
        registerShapeTagForm(nav, [ctx] { return ctx; });
        Form* shown = nav.show(kForm);
        qmv::test::waitActiveOnDesktop(shown);
        return shown;
    }
    QStringList panels() const
    {
        QStringList out;
        for (const char* p : {"picSelectYusen", "picInputMemo", "picSelectPage", "picInputPage", "PicSelectP",
                              "picSelectkeijou"})
            if (shown(p))
                out << QString::fromLatin1(p);
        return out;
    }
    void type(const char* name, const QString& text)
    {
        box(name)->setFocus();
        box(name)->setText(text);
    }
    void fill(const std::array<const char*, 4>& names, const std::array<QString, 4>& values)
    {
        for (size_t i = 0; i < 4; ++i) {
            type(names[i], values[i]);
            form()->sendKey(VbKey::Return);
        }
    }
    // First panel → memo (Esc) → page panel.
    void toPagePanel(int key = VbKey::F5)
    {
        form()->sendKey(key);
        form()->sendKey(VbKey::Escape);
    }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(genbaPath()); }
    QStringList groupNumbers() const
    {
        QStringList out;
        for (const PrintOp& op : rec.texts())
            if (op.text.startsWith("No "))
                out << op.text.mid(3).trimmed();
        return out;
    }
};

TEST_F(PrtkeijoTest, PanelsFollowTheirKeys)
{
    open();
    EXPECT_EQ(panels(), QStringList({"picSelectYusen"}));
    EXPECT_EQ(form()->control<QLabel>("lblKojNo")->text(), "007");
    auto* inji = form()->control<QPushButton>("SSCommand1");
    EXPECT_EQ(inji->text(), "取引先名を表示");
    EXPECT_TRUE(inji->isEnabled());

    form()->sendKey(VbKey::F1);
    EXPECT_EQ(order, -1);
    EXPECT_FALSE(inji->isEnabled());
    EXPECT_EQ(panels(), QStringList({"picInputMemo"}));
    type("txtMemo", "捨てるメモ");
    form()->sendKey(VbKey::Escape);  // no memo, whatever was typed
    EXPECT_EQ(panels(), QStringList({"picSelectPage"}));
    EXPECT_TRUE(static_cast<PRTKEIJO*>(form())->memo().isEmpty());

    form()->sendKey(VbKey::F5);
    EXPECT_EQ(panels(), QStringList({"picInputPage"}));
    box("txtstartpage")->setFocus();
    form()->sendKey(VbKey::Left);
    EXPECT_EQ(panels(), QStringList({"picSelectPage"}));
    form()->control<QPushButton>("cmdEndPage")->click();
    EXPECT_EQ(panels(), QStringList({"picSelectYusen"}));

    form()->sendKey(VbKey::F5);
    EXPECT_EQ(order, 0);
    type("txtMemo", "  二階分 ");
    form()->sendKey(VbKey::Return);
    EXPECT_EQ(static_cast<PRTKEIJO*>(form())->memo(), "二階分");
    form()->sendKey(VbKey::F1);  // all pages: the shape panel with the bounds of every row
    EXPECT_EQ(panels(), QStringList({"picSelectkeijou"}));
    EXPECT_EQ(box("txtStartKeijouNo")->text(), "0");
    EXPECT_EQ(box("txtEndKeijouNo")->text(), "5");
    // Esc does nothing in a shape box; Left in the first one goes back.
    form()->sendKey(VbKey::Escape);
    EXPECT_TRUE(nav.isLoaded(kForm));
    form()->sendKey(VbKey::Left);
    EXPECT_EQ(panels(), QStringList({"picSelectPage"}));
    // F7 from anywhere: the range panel; Left in its first box: the first panel.
    form()->sendKey(VbKey::F7);
    EXPECT_EQ(panels(), QStringList({"PicSelectP"}));
    form()->sendKey(VbKey::Left);
    EXPECT_EQ(panels(), QStringList({"picSelectYusen"}));
    form()->sendKey(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kForm));
}

TEST_F(PrtkeijoTest, BoxesTakeDigitsUpToTheirLengths)
{
    open();
    EXPECT_EQ(box("txtStartKeijouNo")->maxLengthB(), 5);
    EXPECT_EQ(box("txtEndKeijouNo")->maxLengthB(), 3);
    for (const char* name : {"txtstartpage", "txtendpage", "txtStapg", "txtEndpg"})
        EXPECT_EQ(box(name)->maxLengthB(), 5) << name;
    for (const char* name : {"txtStartGyo", "txtEndGyo", "txtStaln", "txtEndln"})
        EXPECT_EQ(box(name)->maxLengthB(), 2) << name;
    for (const char* name : {"txtstartpage", "txtStartKeijouNo", "txtEndKeijouNo"})
        EXPECT_TRUE(box(name)->digitsOnly()) << name;
    EXPECT_EQ(box("txtMemo")->maxLength(), 40);
}

TEST_F(PrtkeijoTest, PageRangeBoundsAndItsRefusals)
{
    open();
    toPagePanel();
    form()->sendKey(VbKey::F5);
    // Page 2 rows 1 to 4: shapes 2, 3, 4, 5.
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"2", "1", "2", "4"});
    EXPECT_EQ(panels(), QStringList({"picSelectkeijou"}));
    EXPECT_EQ(box("txtStartKeijouNo")->text(), "2");
    EXPECT_EQ(box("txtEndKeijouNo")->text(), "5");
    // Back, then a pair without a row and a backwards range: the message, emptied boxes.
    form()->sendKey(VbKey::Left);
    EXPECT_EQ(panels(), QStringList({"picInputPage"}));
    for (const std::array<QString, 4>& bad : {std::array<QString, 4>{"4", "1", "4", "2"},
                                              std::array<QString, 4>{"3", "1", "1", "1"}}) {
        msgs.answer(Mb::Cancel, kRangeError);
        fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, bad);
        EXPECT_EQ(panels(), QStringList({"picInputPage"}));
        for (const char* name : {"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"})
            EXPECT_TRUE(box(name)->text().isEmpty());
    }
}

TEST_F(PrtkeijoTest, ShapeRangeCheckCorrectsOneBox)
{
    struct Case {
        const char* start;
        const char* end;
        const char* message;   // empty: accepted
        const char* startAfter;
        const char* endAfter;
    };
    const Case cases[] = {
        {"2", "9", "形状Noの最大値より大きい値は、入力できません", "2", "5"},
        {"4", "3", "左側より小さい値は、入力できません", "4", "5"},
    };
    for (const Case& c : cases) {
        open();
        toPagePanel();
        form()->sendKey(VbKey::F1);
        type("txtStartKeijouNo", c.start);
        type("txtEndKeijouNo", c.end);
        msgs.answer(Mb::Cancel, QString::fromUtf8(c.message));
        form()->sendKey(VbKey::F1);
        EXPECT_EQ(box("txtStartKeijouNo")->text(), c.startAfter) << c.message;
        EXPECT_EQ(box("txtEndKeijouNo")->text(), c.endAfter) << c.message;
        EXPECT_EQ(form()->focusWidget(), box("txtEndKeijouNo"));
        EXPECT_EQ(panels(), QStringList({"picSelectkeijou"}));
        form()->control<QPushButton>("cmdExit")->click();
    }
    // Below the smallest shape of a page range: the start box takes the minimum.
    open();
    toPagePanel();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"2", "1", "2", "4"});
    type("txtStartKeijouNo", "1");
    msgs.answer(Mb::Cancel, "形状Noの最小値より小さい値は、入力できません");
    form()->sendKey(VbKey::F1);
    EXPECT_EQ(box("txtStartKeijouNo")->text(), "2");
    EXPECT_EQ(form()->focusWidget(), box("txtStartKeijouNo"));
    // An empty end box takes the start: exactly one shape is printed.
    type("txtStartKeijouNo", "3");
    type("txtEndKeijouNo", "");
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(markedGyo(), QList<int>({12}));
}

TEST_F(PrtkeijoTest, MarkedRangesPrintExactlyTheirRows)
{
    open();
    form()->sendKey(VbKey::F7);
    EXPECT_EQ(panels(), QStringList({"PicSelectP"}));
    // F9 before any mark: the message only.
    msgs.answer(Mb::OK, "印字対象となる行が選択されていません！！");
    form()->sendKey(VbKey::F9);
    EXPECT_EQ(panels(), QStringList({"PicSelectP"}));
    fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"1", "1", "1", "5"});
    fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"3", "1", "3", "2"});
    msgs.answer(Mb::Cancel, kRangeError);  // backwards: refused, nothing marked
    fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"3", "5", "3", "4"});
    EXPECT_EQ(genba()->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷マーク = -1").toInt(), 7);
    EXPECT_EQ(form()->focusWidget(), box("txtStapg"));
    form()->sendKey(VbKey::F9);
    EXPECT_EQ(panels(), QStringList({"picSelectkeijou"}));
    EXPECT_TRUE(static_cast<PRTKEIJO*>(form())->markedOnly());
    msgs.answer(Mb::Yes, kNormal);
    form()->control<QPushButton>("cmDoKeijouBetu")->click();
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(markedGyo(), QList<int>({1, 2, 3, 4, 5, 21, 22}));
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(PrtkeijoTest, GridMarksThenTheWayBackKeepsTheMarkedRowsAndTheMemo)
{
    // The marks of the tag print open on the list beside (another desk's),
    // which the opening leaves.
    shared::tags::MarksVisit beside;
    ASSERT_TRUE(beside.open(*genba()));
    genba()->exec("UPDATE 加工テーブル SET エフ印刷マーク = -1 WHERE 行No IN (2, 13)");
    open();
    form()->sendKey(VbKey::F7);
    form()->sendKey(VbKey::Left);  // back to the first panel, the marks kept
    form()->sendKey(VbKey::F1);
    type("txtMemo", "メモ");
    form()->sendKey(VbKey::Return);
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::Yes, "生材を印字しますか");
    msgs.answer(Mb::Yes, "生材加工を印字しますか");
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    EXPECT_EQ(markedGyo(), QList<int>({2, 13}));
    EXPECT_TRUE(rec.findText("メモ"));
}

// Marks no open visit holds (an earlier visit's, on any desk) go as the
// form opens: the marked rows' print finds none.
TEST_F(PrtkeijoTest, MarksOfAnEarlierVisitGoAsTheFormOpens)
{
    genba()->exec("UPDATE 加工テーブル SET エフ印刷マーク = -1 WHERE 行No IN (2, 13)");
    open();
    EXPECT_EQ(genba()->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷マーク <> 0").toInt(), 0);
    form()->sendKey(VbKey::F7);
    EXPECT_FALSE(static_cast<PRTKEIJO*>(form())->markedOnly());
    msgs.answer(Mb::OK, "印字対象となる行が選択されていません！！");
    form()->sendKey(VbKey::F9);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(panels(), QStringList({"PicSelectP"}));
}

TEST_F(PrtkeijoTest, ReprintStartNumbersAndCancel)
{
    // By shape number over all rows: 24 rows with a shape make the groups
    // shape 1..5 × the cut lengths they carry.
    open();
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::No, kNormal);
    msgs.answerInput(QString("abc"), "印字開始NOをいれてください");
    msgs.answerInput(QString("40000"), "印字開始NOをいれてください");
    msgs.answerInput(QString("3"), "印字開始NOをいれてください");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    const QStringList numbers = groupNumbers();
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.front(), "3");
    // A re-print marks the whole range.
    EXPECT_EQ(markedGyo().size(), 24);

    // Cancel: nothing printed or marked.
    genba()->exec("UPDATE 加工テーブル SET エフ印刷指示F = NULL");
    rec.clearOps();
    open();
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::No, kNormal);
    msgs.answerInput(std::nullopt, "印字開始NOをいれてください");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_TRUE(markedGyo().isEmpty());
    EXPECT_TRUE(rec.texts().isEmpty());

    // Beyond the last group: said, nothing marked.
    open();
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::No, kNormal);
    msgs.answerInput(QString("99"), "印字開始NOをいれてください");
    msgs.answer(Mb::OK, "印字開始NOが最後のエフの番号");
    form()->sendKey(VbKey::F1);
    EXPECT_TRUE(markedGyo().isEmpty());
}

TEST_F(PrtkeijoTest, DeclinedRawClassesKeepTheirMarks)
{
    // Rows 3, 4 and 6 are whole bent bars (class 2), row 5 a whole straight bar (class 1).
    genba()->exec("UPDATE 加工テーブル SET 伸切寸 = 6000 WHERE 行No = 4");  // shape 5
    genba()->exec("UPDATE 加工テーブル SET 伸切寸 = 6000, 形状No = 1 WHERE 行No = 5");
    open();
    toPagePanel(VbKey::F1);
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "8"});
    msgs.answer(Mb::No, "生材を印字しますか");
    msgs.answer(Mb::No, "生材加工を印字しますか");
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    // Classes by row: 4, 4, 2, 2, 1, 2, 4, 4; the four class-4 groups are
    // numbered without gaps.
    EXPECT_EQ(markedGyo(), QList<int>({1, 2, 7, 8}));
    EXPECT_EQ(groupNumbers(), QStringList({"1", "2", "3", "4"}));
}

// The tags print the tag pictures of the bar tags: on the continuous form
// the detailed picture at a tag's shape origin (a base line of 5,000 shape
// units 3,000 twips long), the small one on a five-group tag's lines (1,200),
// never the list sheet's picture (1,250).
TEST_F(PrtkeijoTest, TagsDrawTheBarTagsPictures)
{
    for (int shape : {1, 2})
        test::insertRow(*s.dbTorvel, "形状テーブル",
                        {{"形状コード", shape}, {"内部コード", 1}, {"形状データ", " LINE  0,0,5000,0,0,"}});
    // Two whole straight bars (raw, one five-group tag) and a cut bar.
    genba()->exec("DELETE FROM 加工テーブル");
    int gyo = 0;
    for (auto [futosa, shape, cut] : std::vector<std::array<int, 3>>{{13, 1, 6000}, {16, 1, 6000}, {13, 2, 2000}}) {
        ++gyo;
        test::insertRow(*genba(), "加工テーブル",
                        {{"行No", gyo}, {"追加No", 0}, {"頁", 1}, {"行", gyo}, {"形状No", shape}, {"太さ", futosa},
                         {"伸切寸", cut}, {"合計", 2}, {"伸本定", 1}, {"伸定尺", 6.0}});
    }
    kind = 11;
    tag.efuGyo = 1;
    open();
    toPagePanel(VbKey::F1);  // raw bars first
    form()->sendKey(VbKey::F1);  // all pages
    msgs.answer(Mb::Yes, "生材を印字しますか");
    msgs.answer(Mb::Yes, "生材加工を印字しますか");
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    EXPECT_EQ(markedGyo(), QList<int>({1, 2, 3}));
    QMap<int, int> lengths;  // level line length → how many
    for (const PrintOp& op : rec.ops())
        if (op.kind == PrintOp::Line && op.y1 == op.y2)
            ++lengths[int(std::lround(std::abs(op.x2 - op.x1)))];
    EXPECT_EQ(lengths.value(3000), 1);
    EXPECT_EQ(lengths.value(1200), 2);
    EXPECT_EQ(lengths.value(1250), 0);
}

TEST_F(PrtkeijoTest, MachineFilterKeysAndTheirReset)
{
    tag.jidouKikaiUmu = 1;
    open();
    EXPECT_TRUE(shown("EfuKKjidou"));
    EXPECT_FALSE(shown("cmdNamazaiPrint"));
    form()->sendKey(VbKey::F3);
    EXPECT_EQ(machineFilter, 2);
    EXPECT_TRUE(shown("cmdNamazaiPrint"));
    EXPECT_FALSE(shown("EfuKKjidou"));
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    // Only the machine's rows (odd 行No) with a shape.
    for (int g : markedGyo())
        EXPECT_EQ(g % 2, 1) << g;

    // Without the automatic machine a filter left over is reset to 1.
    genba()->exec("UPDATE 加工テーブル SET エフ印刷指示F = NULL");
    tag.jidouKikaiUmu = 0;
    open();
    form()->sendKey(VbKey::F4);
    EXPECT_EQ(machineFilter, 3);
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    EXPECT_EQ(machineFilter, 1);
    EXPECT_EQ(markedGyo().size(), 24);
}

TEST_F(PrtkeijoTest, NameLineCyclesAndIsWritten)
{
    open();
    auto* inji = form()->control<QPushButton>("SSCommand1");
    const QString first = inji->text();
    for (int i = 0; i < 3; ++i)
        inji->click();
    EXPECT_EQ(inji->text(), first);
    inji->click();
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "エフ印字", "", QString::fromLatin1(schema::kZavuvIni), 80),
              inji->text());
}

TEST_F(PrtkeijoTest, FreeLayoutHandsShapesThenRowsToTheTagPrinter)
{
    auto t = test::makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables());
    t.reset();
    DatabaseRegistry::release(schema::kEfuKakouTemplate);
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    std::vector<std::vector<QVariantMap>> handed;
    runner.onRun(shared::tags::kTagPrinterProgram, [&handed](const ProcessStart&) {
        auto db = DatabaseRegistry::open(schema::kEfuKakou);
        handed.push_back(db->rows("SELECT * FROM 加工テーブル ORDER BY 行No"));
        db.reset();
        DatabaseRegistry::release(schema::kEfuKakou);
    });
    tag.efuHouhou = 1;
    freeChoice = ShapeFreeLayoutChoice{7, 1, 2};
    open();
    form()->sendKey(VbKey::F5);
    type("txtMemo", "搬入A");
    form()->sendKey(VbKey::Return);
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "10"});
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    ASSERT_EQ(runner.starts().size(), 2);
    EXPECT_EQ(runner.starts()[0].commandLine, "\\qmv\\efu\\Davura.exe 7,2");
    EXPECT_EQ(runner.starts()[1].commandLine, "\\qmv\\efu\\Davura.exe 1,1");
    EXPECT_EQ(runner.starts()[0].workingDirectory, DataRoot::resolve("\\qmv\\"));
    EXPECT_EQ(startPos, 1);
    ASSERT_EQ(handed.size(), 2u);
    // Shapes 2..5 and 1 of page 1: rows 1..8 make eight groups (shape, cut).
    const auto& shapes = handed[0];
    ASSERT_FALSE(shapes.empty());
    const QVariantMap& first = shapes.front();
    EXPECT_EQ(first.value("行No").toInt(), 1);
    EXPECT_EQ(first.value("頁").toInt(), 1);
    EXPECT_EQ(first.value("行").toInt(), 0);
    EXPECT_EQ(first.value("頁行").toString(), " ");
    EXPECT_EQ(first.value("メモ").toString(), "搬入A");
    EXPECT_EQ(first.value("形状No").toInt(), 1);
    EXPECT_EQ(first.value("合計").toInt(), 2);
    EXPECT_FALSE(first.value("定尺本").toString().isEmpty());
    EXPECT_EQ(first.value("本数定").toInt(), first.value("伸本定").toInt());
    EXPECT_EQ(first.value("総合計").toInt(), first.value("伸総計").toInt());
    // The rows without shape: rows 9 and 10 of page 1.
    QList<int> rows;
    for (const QVariantMap& r : handed[1]) {
        rows << r.value("行No").toInt();
        EXPECT_EQ(r.value("メモ").toString(), "搬入A");
    }
    EXPECT_EQ(rows, QList<int>({9, 10}));
    EXPECT_EQ(markedGyo(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PrtkeijoTest, FreeLayoutWithoutTheTagPrinterWritesAndMarksNothing)
{
    tag.efuHouhou = 1;
    freeChoice = ShapeFreeLayoutChoice{7, 1, 1};
    open();
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::OK, "Davura.exe");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_TRUE(markedGyo().isEmpty());
    EXPECT_FALSE(QFile::exists(DataRoot::resolve(schema::kEfuKakou)));
}

} // namespace

namespace {

TEST_F(PrtkeijoTest, GroupsWithoutAStandardLengthAreNamedAndLeftUnmarked)
{
    // Row 1 (shape 2, 2000 mm) becomes a 14 mm bar: no limits for that size.
    genba()->exec("UPDATE 加工テーブル SET 太さ = 14 WHERE 行No = 1");
    open();
    toPagePanel();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "3"});
    msgs.answer(Mb::Yes, kNormal);
    msgs.answer(Mb::OK, "D14　形状No 2　切寸 2000　（1頁 1行）");
    form()->sendKey(VbKey::F1);
    EXPECT_EQ(markedGyo(), QList<int>({2, 3}));
    EXPECT_EQ(groupNumbers(), QStringList({"1", "2"}));
}

TEST_F(PrtkeijoTest, EscInTheFreeLayoutChoiceLeavesAnEmptyFile)
{
    auto t = test::makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables());
    t.reset();
    DatabaseRegistry::release(schema::kEfuKakouTemplate);
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    tag.efuHouhou = 1;
    freeChoice.reset();
    open();
    toPagePanel();
    form()->sendKey(VbKey::F1);
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_TRUE(markedGyo().isEmpty());
    auto db = DatabaseRegistry::open(schema::kEfuKakou);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 0);
}

} // namespace

namespace {

TEST_F(PrtkeijoTest, WithAReaderTheRowsWithoutShapeFollowAsRowTags)
{
    for (int16_t reader : {0, 5}) {
        genba()->exec("UPDATE 加工テーブル SET エフ印刷指示F = NULL");
        rec.clearOps();
        tag.readerLayout = reader;
        open();
        toPagePanel();
        form()->sendKey(VbKey::F5);
        fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "7", "1", "10"});
        msgs.answer(Mb::Yes, kNormal);
        form()->sendKey(VbKey::F1);
        EXPECT_FALSE(nav.isLoaded(kForm));
        // Rows 7 and 8 by shape; rows 9 and 10 (no shape) only with a reader.
        EXPECT_EQ(markedGyo(), reader > 0 ? QList<int>({7, 8, 9, 10}) : QList<int>({7, 8})) << reader;
        EXPECT_EQ(rec.textsContaining("P  1 -").size(), reader > 0 ? 2 : 0) << reader;
    }
}

} // namespace

namespace {

TEST_F(PrtkeijoTest, FreeLayoutStartBeyondTheLastGroupHandsNothingOver)
{
    auto t = test::makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables());
    t.reset();
    DatabaseRegistry::release(schema::kEfuKakouTemplate);
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    tag.efuHouhou = 1;
    freeChoice = ShapeFreeLayoutChoice{7, 1, 1};
    open();
    toPagePanel();
    form()->sendKey(VbKey::F1);
    msgs.answer(Mb::No, kNormal);
    msgs.answerInput(QString("500"), "印字開始NOをいれてください");
    msgs.answer(Mb::OK, "印字開始NOが最後のエフの番号");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_TRUE(markedGyo().isEmpty());
}

} // namespace

namespace {

// Another program's entry has the list open: each key that begins a print
// on the first panel (the two orders, and the marked lines' print) refuses
// as its first box, before the memo, the range or the shapes are asked.
TEST_F(PrtkeijoTest, EachPrintKeyRefusesFirstWhileAnEntryElsewhereHasTheList)
{
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA007");
    QDir().mkpath(DataRoot::resolve(folder));
    const QString inEntry = QStringLiteral("工事[ 中央ビル ]（GENBA007.MDB） は、いま入力中です。\r"
                                           "入力を終了してから、もう一度エフ印刷して下さい。");
    open();
    for (const int printKey : {VbKey::F1, VbKey::F5, VbKey::F9}) {
        SCOPED_TRACE(printKey);
        test::refusedAsItsOneBox(msgs, folder, QStringLiteral("GENBA007.MDB"), inEntry,
                                 [&] { form()->sendKey(printKey); });
        EXPECT_TRUE(nav.isLoaded(kForm));
        EXPECT_TRUE(shown("picSelectYusen"));
        EXPECT_FALSE(shown("picInputMemo"));
        EXPECT_FALSE(shown("picSelectkeijou"));
        EXPECT_TRUE(markedGyo().isEmpty());
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Another program's entry has the list open: the shape tags' print refuses
// before its first question and marks nothing; once the entry has ended it
// prints and marks. While it prints no entry opens the list.
TEST_F(PrtkeijoTest, ThePrintWaitsForAnEntryElsewhere)
{
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA007");
    QDir().mkpath(DataRoot::resolve(folder));
    bool entryOpened = true;
    tag.chooseLayout = [this, &entryOpened, folder](const TagFormContext::LayoutAnswer& answer) {
        entryOpened = test::entryElsewhereOpens(folder, QStringLiteral("GENBA007.MDB"));
        answer(kind);
    };
    open();
    form()->sendKey(VbKey::F5);
    form()->sendKey(VbKey::Escape);
    form()->sendKey(VbKey::F1);
    {
        const auto entry = test::listOpenElsewhere(folder, QStringLiteral("GENBA007.MDB"));
        msgs.answer(Mb::OK, QStringLiteral("工事[ 中央ビル ]（GENBA007.MDB） は、いま入力中です。\r"
                                           "入力を終了してから、もう一度エフ印刷して下さい。"));
        form()->sendKey(VbKey::F1);
        EXPECT_TRUE(nav.isLoaded(kForm));
        EXPECT_TRUE(markedGyo().isEmpty());
        EXPECT_TRUE(rec.texts().isEmpty());
    }
    // Asked with the list in hand: an entry elsewhere does not open.
    msgs.answer(Mb::Yes, kNormal);
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(entryOpened);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(markedGyo().size(), 24);
    EXPECT_TRUE(test::entryElsewhereOpens(folder, QStringLiteral("GENBA007.MDB")));
}

} // namespace
