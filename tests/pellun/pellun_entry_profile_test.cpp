// pellun's profile of the entry form as data (its four column layouts, its
// help texts) and where the form reaches it: the grid it lays out, the
// prompts of the shipping-date modes, the stamps each activation starts
// from, the cut length after the shape window and the picture log line.

#include "PellunEntryTesting.h"

#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "shared/entry/DadorLayouts.h"
#include "shared/entry/ProgramProfile.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::pellun::test {
namespace {

using shared::entry::DadorColumn;
using shared::entry::DadorLayout;
using A = GridAlign;

const QString CR = QStringLiteral("\r");

std::vector<DadorColumn> columns(DadorLayout layout, int readerLayout)
{
    return shared::entry::pellunProfile().columns(layout, readerLayout);
}

TEST(PellunEntryLayouts, ColumnsOfEachLayout)
{
    const auto L = [](char c) {
        return c == 'A' ? DadorLayout::Standard
               : c == 'B' ? DadorLayout::ProcessingDate
               : c == 'C' ? DadorLayout::Machine
                          : DadorLayout::MachineProcessingDate;
    };
    const struct {
        char layout;
        int pos;
        const char *field, *caption;
        int width;
        A align;
        bool visible, formatEvent;
    } cases[] = {
        {'A', 0, "", "", 0, A::General, false, false},
        {'A', 1, "頁行", "頁/行", 750, A::Center, true, false},
        {'D', 1, "頁行", "頁/行", 690, A::Center, true, false},
        {'A', 2, "部階名符", "部位、階\r名称、符号", 1550, A::Left, true, false},
        {'C', 2, "部階名符", "部位、階\r名称、符号", 1550, A::Left, true, false},
        {'D', 3, "通り", "通り", 1150, A::Left, true, false},
        {'A', 6, "伸切寸", "切寸法", 800, A::Right, true, true},
        {'A', 8, "ヶ所", "ヶ\r所", 500, A::Right, true, true},
        {'C', 8, "ヶ所", "ヶ所", 500, A::Right, true, true},
        {'D', 9, "合計", "合計", 840, A::Right, true, true},
        {'D', 10, "定尺本", "本/定", 900, A::Center, true, true},
        {'B', 11, "伸総計", "総合計", 900, A::Right, true, true},
        {'A', 13, "転日付", "", 0, A::General, false, false},
        {'D', 13, "転日付", "", 0, A::General, false, false},
        {'A', 17, "符号", "", 0, A::General, false, false},
        {'A', 33, "伸定尺", "", 0, A::General, false, false},
        {'A', 40, "予備1", "", 0, A::General, false, false},
        {'A', 41, "圧接太さ", "接Ｄ", 400, A::Center, true, true},
        {'C', 41, "圧接太さ", "接\rＤ", 400, A::Center, true, true},
        {'A', 42, "切断", "切断", 400, A::Center, true, true},
        {'B', 42, "切断", "切\r断", 400, A::Center, true, true},
        {'A', 43, "予備2", "材質", 400, A::Center, true, true},
        {'C', 43, "予備2", "材質", 400, A::Center, true, true},
        {'D', 43, "予備2", "材\r質", 400, A::Center, true, true},
        {'A', 44, "登録名", "", 0, A::General, false, false},
        {'A', 45, "予備6", "", 0, A::General, false, false},
        {'A', 46, "予備4", "", 0, A::General, false, false},
        {'A', 47, "予備7", "", 0, A::General, false, false},
        {'A', 48, "", "", 0, A::General, false, false},
        {'A', 49, "転日付", "出荷日", 1050, A::Center, true, true},
        {'A', 50, "名称Cd", "手書き\r名称", 900, A::Center, true, false},
        {'A', 51, "行ステータス", "", 0, A::General, false, false},
        {'B', 46, "予備7", "加工日", 1050, A::Right, true, true},
        {'B', 47, "予備4", "職長No", 550, A::Right, true, true},
        {'B', 48, "転日付", "出荷日", 1050, A::Right, true, true},
        {'B', 49, "名称Cd", "手書き\r名称", 800, A::Center, true, false},
        {'B', 50, "行ステータス", "", 0, A::General, false, false},
        {'B', 51, "", "", 0, A::General, false, false},
        {'C', 46, "予備4", "", 0, A::General, false, false},
        {'C', 48, "加工機ID", "加工機ID", 800, A::Center, true, true},
        {'C', 49, "転日付", "出荷日", 1050, A::Right, true, true},
        {'C', 50, "名称Cd", "手書き\r名称", 800, A::Center, true, false},
        {'D', 46, "予備7", "加工日", 1100, A::Right, true, true},
        {'D', 47, "予備4", "職長No", 550, A::Right, true, true},
        {'D', 48, "加工機ID", "加工機ID", 800, A::Center, true, true},
        {'D', 49, "転日付", "出荷日", 1050, A::Right, true, true},
        {'D', 51, "行ステータス", "", 0, A::General, false, false},
    };
    for (const auto& c : cases) {
        const std::vector<DadorColumn> cols = columns(L(c.layout), 5);
        ASSERT_EQ(cols.size(), 52u);
        const DadorColumn& col = cols[static_cast<size_t>(c.pos)];
        SCOPED_TRACE(std::string(1, c.layout) + " " + std::to_string(c.pos));
        EXPECT_EQ(col.position, c.pos);
        EXPECT_EQ(col.field, QString::fromUtf8(c.field));
        EXPECT_EQ(col.visible, c.visible);
        if (!c.visible)
            continue;
        EXPECT_EQ(col.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(col.width, c.width);
        EXPECT_EQ(col.align, c.align);
        EXPECT_EQ(col.format == FormatTextEvent, c.formatEvent);
    }
}

TEST(PellunEntryLayouts, ShownColumnsAndWidthsWithAndWithoutTheHandWrittenNames)
{
    const struct {
        DadorLayout layout;
        int shown;
        int width;  // with the hand-written names
    } cases[] = {
        {DadorLayout::Standard, 16, 13950},
        {DadorLayout::ProcessingDate, 18, 15450},
        {DadorLayout::Machine, 17, 14650},
        {DadorLayout::MachineProcessingDate, 19, 16280},
    };
    for (const auto& c : cases) {
        for (const int reader : {0, 5}) {
            int shown = 0, width = 0;
            bool namesBound = false;
            for (const DadorColumn& col : columns(c.layout, reader)) {
                namesBound = namesBound || col.field == QStringLiteral("名称Cd");
                if (col.visible) {
                    ++shown;
                    width += col.width;
                }
            }
            SCOPED_TRACE(std::to_string(static_cast<int>(c.layout)) + " / " + std::to_string(reader));
            EXPECT_TRUE(namesBound);
            EXPECT_EQ(shown, c.shown + (reader != 0 ? 1 : 0));
            if (reader != 0) {
                EXPECT_EQ(width, c.width);
            }
        }
    }
    // zoriri keeps its own 51 columns.
    EXPECT_EQ(shared::entry::zoririProfile().columns(DadorLayout::Standard, 5).size(), 51u);
}

TEST(PellunEntryTexts, HelpTextsOfTheEntry)
{
    const shared::entry::EntryTexts& t = shared::entry::pellunProfile().texts;
    EXPECT_EQ(t.dateFrameHint,
              QStringLiteral("加工日は西暦ですか？和暦ですか？(D:西暦 H:平成 R:令和)　変更しないときは　Enter を押す"));
    EXPECT_EQ(t.rowSelectHint,
              QStringLiteral("【全体行】[Insert]=行間挿入、  [↑・↓]＝行選択、  [F12]=新規入力行、    [ESC]=zev終了"));
}

class PellunEntryProfile : public PellunEntryTest {
protected:
    QString label(const char* name) const { return dador()->control<QLabel>(QString::fromUtf8(name))->text(); }
    bool shown(const char* name) const
    {
        return dador()->control<QWidget>(QString::fromUtf8(name))->isVisibleTo(dador());
    }
};

TEST_F(PellunEntryProfile, TheGridTakesPellunsColumnsWithTheCutCount)
{
    app.AutoDadorUmu = 1;
    app.session.ShukkabiMode = 2;
    open(0);
    DataGrid* g = dador()->grid();
    ASSERT_EQ(g->columnCount(), 52);
    EXPECT_EQ(g->Columns(42).DataField(), QStringLiteral("切断"));
    EXPECT_EQ(g->Columns(43).DataField(), QStringLiteral("予備2"));
    EXPECT_EQ(g->Columns(48).Caption(), QStringLiteral("加工機ID"));
    EXPECT_TRUE(g->Columns(49).Visible());
    EXPECT_EQ(g->Columns(49).DataField(), QStringLiteral("転日付"));
}

TEST_F(PellunEntryProfile, ShipDateModeAsksTheDateAlone)
{
    app.session.ShukkabiMode = 1;
    // A second box (the remark zoriri asks for) would fail the test.
    msgs.answerInput(QStringLiteral("20240102"), QStringLiteral("出荷年月日をいれてください。"));
    open(0);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(label("Label14"), QStringLiteral("2024/01/02"));
    EXPECT_EQ(label("Label2"), QStringLiteral("出荷日"));
}

TEST_F(PellunEntryProfile, ShipDateModeShowsTheSiteNumberWithItsSignBlank)
{
    app.session.ShukkabiMode = 1;
    DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
        ->exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = 30 WHERE 番号 = 1"));
    msgs.answerInput(QStringLiteral("20240102"), QStringLiteral("出荷年月日をいれてください。"));
    open(0);
    EXPECT_EQ(label("Label15"), QStringLiteral("現場番号"));
    EXPECT_EQ(label("Label16"), QStringLiteral(" 30"));
}

TEST_F(PellunEntryProfile, ProcessingDateModeAsksDateAndForemanAgainUntilValid)
{
    app.session.ShukkabiMode = 3;
    msgs.answerInput(QStringLiteral("2001/12/31"), QStringLiteral("加工年月日をいれてください。"));
    msgs.answerInput(QStringLiteral("2003/02/31"), QStringLiteral("加工年月日をいれてください。"));
    msgs.answerInput(QStringLiteral("2449/12/31"), QStringLiteral("加工年月日をいれてください。"));
    msgs.answerInput(QStringLiteral("40000"), QStringLiteral("職長IDをいれてください。"));
    msgs.answerInput(QStringLiteral("12"), QStringLiteral("職長IDをいれてください。"));
    open(0);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(label("Label14"), QStringLiteral("2449/12/31"));
    EXPECT_EQ(label("Label15"), QStringLiteral("職長ID"));
    EXPECT_EQ(label("Label16"), QStringLiteral("12"));
}

TEST_F(PellunEntryProfile, EachActivationStartsFromTheStampsHandedOverAtStart)
{
    app.session.ShukkabiMode = 2;
    app.DadorBi = QStringLiteral("91/04/01");
    app.SyokuchoNo = 7;
    open(0);
    EXPECT_EQ(label("DadorYC"), QStringLiteral("1991"));
    app.entry.DadorBiText = QStringLiteral("24/05/06");
    app.entry.DadorSyokuNo = 3;
    dador()->Form_Activate();
    EXPECT_EQ(app.entry.DadorBiText, QStringLiteral("91/04/01"));
    EXPECT_EQ(app.entry.DadorSyokuNo, 7);
    EXPECT_EQ(label("DadorYC"), QStringLiteral("1991"));
    EXPECT_EQ(label("DadorMC"), QStringLiteral("04"));
    EXPECT_EQ(label("SyokuTC"), QStringLiteral("7"));
    EXPECT_TRUE(shown("SyokuTL"));
}

class PellunEntryCut : public PellunEntryProfile {
protected:
    void SetUp() override
    {
        PellunEntryProfile::SetUp();
        // Shape 301: the cut length is its one dimension.
        DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
            ->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 計算式) "
                                  "VALUES (301, 1, ' LINE  500,1500,7500,1500,0,', 'A')"));
        Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("１の位まるめ"), QStringLiteral("1"),
                                       QString::fromUtf8(schema::kZavuvIni));
    }
    // The shape window on line 1 answered with shape 301 of `a`.
    ListLine shaped(int a)
    {
        shapeAnswer = [a] {
            shared::KeijoAnswer k;
            k.keijoNo = 301;
            k.sunpo[0] = a;
            k.kirisun = a;
            return std::optional<shared::KeijoAnswer>(k);
        };
        at(0, 1);
        DataGrid* g = dador()->grid();
        g->setCol(DADOR::PosShape);
        g->flush();
        settle();
        at(0, 4);
        return ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(1).value_or(ListLine{});
    }
};

TEST_F(PellunEntryCut, AShortCutFromTheShapeIsTakenUnrounded)
{
    EXPECT_EQ(shaped(7).kirisun.value_or(0), 7);
}

TEST_F(PellunEntryCut, TheElongationIsAddedBeforeTheRounding)
{
    {
        auto nobi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\MKeijyoNobi.mdb"), true);
        nobi->exec(QStringLiteral("CREATE TABLE 形状太さ伸びテーブル (形状パターン INTEGER, 形状コード INTEGER, "
                                  "鉄筋種別 INTEGER, 太さ INTEGER, 伸び種類 INTEGER, 伸び寸法 INTEGER)"));
        nobi->exec(QStringLiteral("INSERT INTO 形状太さ伸びテーブル VALUES (0, 301, 1, 13, 1, 7)"));
    }
    // 1230 + 7 = 1237, rounded 1240.
    EXPECT_EQ(shaped(1230).kirisun.value_or(0), 1240);
}

TEST_F(PellunEntryCut, EachShapePictureIsNotedInTheLog)
{
    app.DeleLogOpen = 1;
    app.DeleLogPath = QStringLiteral("\\QMV\\DATA\\pellunlog.txt");
    open(0);
    const ListLine first = ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(1).value_or(ListLine{});
    ASSERT_TRUE(first.keijoCd.has_value());
    EXPECT_TRUE(deletionLog().contains(QStringLiteral("\"行No 1 形状cd %1\"\r\n").arg(*first.keijoCd)))
        << deletionLog().toStdString();
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

TEST_F(PellunEntryProfile, AFailedPictureLeavesTheOpeningPassGoingOn)
{
    app.DeleLogOpen = 1;
    app.DeleLogPath = QStringLiteral("\\QMV\\DATA\\pellunlog.txt");
    // Name 1's first and last lines: each pass fails on its first line.
    DatabaseRegistry::open(kGenba)->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 901 WHERE 行No IN (1, 25)"));
    msgs.answer(Mb::OK, QStringLiteral("形状がありません No = 901"));
    open(0);
    EXPECT_EQ(msgs.pending(), 0);
    // The lines between still get their pictures.
    for (const int n : {4, 13, 22})
        EXPECT_TRUE(deletionLog().contains(QStringLiteral("\"行No %1 形状cd ").arg(n))) << n;
    EXPECT_FALSE(deletionLog().contains(QStringLiteral("\"行No 1 形状cd ")));
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

TEST_F(PellunEntryProfile, CellsShowMillimetresThousandsAndTheColourRulesOnPellunsColumns)
{
    DatabaseRegistry::open(kGenba)->exec(QStringLiteral(
        "UPDATE 加工テーブル SET 伸切寸 = 3.5, 合計 = 1234, 本数 = 1234, 予備2 = 3, 頁行 = 頁行 || '済' WHERE 行No = 1"));
    open(0);
    DataGrid* g = dador()->grid();
    int pos = -1;
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->cellValue(i, g->columnByField(QStringLiteral("行No"))->ColIndex()).toInt() == 1)
            pos = i;
    ASSERT_GE(pos, 0);
    EXPECT_EQ(g->cellText(pos, 6), QStringLiteral("3,500"));
    EXPECT_EQ(g->cellText(pos, 9), QStringLiteral("1,234"));
    EXPECT_EQ(g->cellText(pos, 7), QStringLiteral("1234"));
    // The transferred mark and steel class 3 both show cyan, each in its own cell.
    const QColor cyan = vbColor(0x00FFFF00);
    EXPECT_EQ(g->cellStyle(pos, 1).backColor.value_or(QColor()), cyan);
    EXPECT_EQ(g->cellStyle(pos, 43).backColor.value_or(QColor()), cyan);
    EXPECT_FALSE(g->cellStyle(pos, 42).backColor.has_value());
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

// The row-edit bar and the line-selection bar of shipping-date mode 2: no
// tag-range buttons, whatever EfuGyou says, and the end on its own button.
TEST_F(PellunEntryProfile, ButtonBarsLeaveTheTagMarksOut)
{
    const auto button = [this](int i) { return dador()->control<QPushButton>(QStringLiteral("cmdBtn(%1)").arg(i)); };
    const auto shownButtons = [&] {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i)
            if (button(i)->isVisibleTo(dador()))
                out.push_back(i);
        return out;
    };
    app.EfuGyou = 1;
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        app.session.ShukkabiMode = mode;
        at(1, 5);
        EXPECT_EQ(label("lblMsg1"), QStringLiteral("【選択行】編集(Enter)"));
        EXPECT_EQ(label("lblMsg2"), QStringLiteral("【全体行】行選択(↑・↓)"));
        if (mode == 0) {
            EXPECT_EQ(shownButtons(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8}));
            EXPECT_EQ(button(8)->text(), QStringLiteral("終了(ESC)"));
        } else {
            EXPECT_EQ(shownButtons(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10}));
            EXPECT_EQ(button(10)->text(), QStringLiteral("終了(ESC)"));
            EXPECT_EQ(dador()->posNo, 0);
        }
        escapeEntry();
    }
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

// A read line's name picture and its class stay when the shape window is
// left with Esc; a completed shape drops the picture and applies the class.
TEST_F(PellunEntryProfile, EscInTheShapeWindowLeavesTheLineAsItWas)
{
    const QString fragment = QStringLiteral("\\QMV\\DATA\\GENBA0010012");
    DatabaseRegistry::open(kGenba)->exec(
        QStringLiteral("UPDATE 加工テーブル SET 予備2 = 4, 予備6 = ? WHERE 行No = 1"), {fragment});
    const auto walkThroughShape = [this] {
        at(0, 1);
        DataGrid* g = dador()->grid();
        g->setCol(DADOR::PosShape);
        g->flush();
        settle();
        at(0, 4);  // the row is left
        return ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(1).value_or(ListLine{});
    };
    shapeAnswer = [] { return std::optional<shared::KeijoAnswer>(); };
    ListLine l = walkThroughShape();
    EXPECT_EQ(l.yobi6, fragment);
    EXPECT_EQ(l.yobi2.value_or(0), 4);
    EXPECT_EQ(l.keijoNo.value_or(0), 1);
    EXPECT_EQ(l.kirisun.value_or(0), 3000);

    shapeAnswer = [] {
        shared::KeijoAnswer a;
        a.keijoNo = 1;
        a.sunpo[0] = 2000;
        a.kirisun = 2000;
        return std::optional<shared::KeijoAnswer>(a);
    };
    l = walkThroughShape();
    EXPECT_TRUE(l.yobi6.isEmpty());
    EXPECT_EQ(l.yobi2.value_or(0), 1);  // a threaded D13 bent to shape 1
}

} // namespace
} // namespace qmv::pellun::test
