/*
 * Checks the small helpers that forms share: reading numbers out of comma texts, counting bytes,
 * centring a window, painting a progress bar and checking a page range. Most tests call one
 * function and compare its result. The page range tests instead run against a database filled by
 * their fixture, and look at the bounds left in the session as well as the return value.
 */
#include "shared/forms/FormHelpers.h"

#include "SharedFixture.h"
#include "platform/core/MessageService.h"
#include "platform/grid/GridColumn.h"
#include "shared/PageRangeCheck.h"
#include "shared/forms/Comma.h"
#include "shared/list/ListLine.h"
#include "shared/reports/ReportKit.h"
#include "shared/schema/Schema.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;
using qmv::shared::list::Get_CommaValue;
using qmv::shared::reports::AnsiLenB;

namespace {

TEST(CommaValue, TenValuesEachFollowedByAComma)
{
    const QString ten = "1,2,3,4,5,6,7,8,9,10,";
    EXPECT_EQ(Get_CommaValue(ten, 0), 1);
    EXPECT_EQ(Get_CommaValue(ten, 9), 10);
    EXPECT_EQ(Get_CommaValue(ten, 10), 0);
    EXPECT_EQ(Get_CommaValue(ten, -1), 0);
    // Without ten commas the whole text is refused, so even the first position gives 0.
    for (int16_t i = 0; i < 10; ++i)
        EXPECT_EQ(Get_CommaValue("1,2,3", i), 0);
    EXPECT_EQ(Get_CommaValue(",,5,,,,,,,,", 2), 5);
    EXPECT_EQ(Get_CommaValue(",,5,,,,,,,,", 1), 0);
    // 40000 doesn't fit a 16-bit value, and that one entry makes all ten positions 0. The x in the
    // next text, by contrast, costs only its own position.
    for (int16_t i = 0; i < 10; ++i)
        EXPECT_EQ(Get_CommaValue("1,2,3,4,40000,6,7,8,9,10,", i), 0);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Get_CommaValue(" 2.5, 3.5,x,,,,,,,,", 0), 2);
    EXPECT_EQ(Get_CommaValue(" 2.5, 3.5,x,,,,,,,,", 1), 4);
    EXPECT_EQ(Get_CommaValue(" 2.5, 3.5,x,,,,,,,,", 2), 0);
    EXPECT_EQ(Get_CommaValue("", 0), 0);
}

TEST(AnsiLength, BytesOfTheJapaneseCodePage)
{
    EXPECT_EQ(AnsiLenB("abc"), 3);
    // Kanji take two bytes each in the code page, half-width katakana one.
    EXPECT_EQ(AnsiLenB("鉄筋"), 4);
    EXPECT_EQ(AnsiLenB("ｱｲｳ"), 3);
}

TEST(Comma, DelCommaOnTexts)
{
    EXPECT_EQ(DelComma(QString("1,200")), "1200");
    EXPECT_EQ(DelComma(QString("1,200,000")), "1200000");
    EXPECT_EQ(DelComma(QString("")), "0");
    EXPECT_EQ(DelComma(QString(" 12 ")), "12");
    QLineEdit box;
    box.setText("3,400");
    EXPECT_EQ(DelComma(box), "3400");
}

TEST(Comma, DelCommaValRemovesEveryComma)
{
    EXPECT_EQ(DelComma_Val(QVariant("1,200")), 1200);
    EXPECT_EQ(DelComma_Val(QVariant("1,200,000")), 1200000);
    EXPECT_EQ(DelComma_Val(QVariant("")), 0);
    EXPECT_EQ(DelComma_Val(QVariant()), 0);
    EXPECT_EQ(DelComma_Val(QVariant("2.5")), 2);
    EXPECT_EQ(DelComma_Val(QVariant("3.5")), 4);
    EXPECT_EQ(DelComma_Val(QVariant(1500)), 1500);
    QLineEdit box;
    box.setText("12,345");
    EXPECT_EQ(DelComma_Val(box), 12345);
    // Far above 2,147,483,647, so it throws instead of returning a wrapped number.
    EXPECT_THROW(DelComma_Val(QVariant("99,999,999,999")), vb::OverflowError);
}

TEST(Center, FormLargerThanTheScreenGetsANegativeCorner)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    QWidget w;
    w.resize(200, 100);
    CenterForm(&w);
    // Measured from the screen's own corner, which needn't be at 0,0, and with the window frame
    // included.
    EXPECT_EQ(w.x() - area.left(), (area.width() - w.frameGeometry().width()) / 2);
    EXPECT_EQ(w.y() - area.top(), (area.height() - w.frameGeometry().height()) / 2);
    w.resize(area.width() + 400, area.height() + 200);
    CenterForm(&w);
    EXPECT_LT(w.x() - area.left(), 0);
    EXPECT_LT(w.y() - area.top(), 0);
}

TEST(Progress, BarInvertsWhatLiesUnderIt)
{
    QImage img(200, 20, QImage::Format_RGB32);
    // Counts the black pixels in columns x0 up to but not including x1, over the full height.
    auto black = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < img.height(); ++y)
                n += img.pixel(x, y) == qRgb(0, 0, 0);
        return n;
    };
    Draw_Progress(img, 0, 100);
    EXPECT_EQ(black(0, 60), 0);        // nothing but the centred text
    EXPECT_GT(black(60, 140), 0);      // "0%"
    Draw_Progress(img, 100, 100);
    EXPECT_EQ(black(0, 60), 60 * 20);  // the whole box filled
    // Drawn over the full bar on the same image, so the right part is clear only if each call
    // repaints the background. Half of 200 is 100, which leaves columns 140 to 199 without black.
    Draw_Progress(img, 50, 100);
    EXPECT_EQ(black(0, 60), 60 * 20);
    EXPECT_EQ(black(140, 200), 0);
    // Text under the bar shows white on black.
    int white = 0;
    // The centred text straddles the bar's edge at 100; these columns hold its left part,
    // inverted.
    for (int x = 60; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
            white += img.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 0);
}

class PageGyo : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
        for (int n = 1; n <= 45; ++n) {
            const int page = (n - 1) / 20 + 1;
            test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", n}, {"頁", page}, {"行", n - (page - 1) * 20}});
        }
    }
};

TEST_F(PageGyo, OffReadsNothing)
{
    // With no database open, the check can succeed only by not reading at all.
    s.dbGenba.reset();
    s.PageRangeMode = 0;
    s.PageRangeFirstGyoNo = 7;
    EXPECT_TRUE(Check_PageGyo(s, 9, 9, 9, 9));
    EXPECT_EQ(s.PageRangeFirstGyoNo, 7);
}

TEST_F(PageGyo, BothPairsFoundSetTheBounds)
{
    s.PageRangeMode = -1;
    EXPECT_TRUE(Check_PageGyo(s, 1, 5, 3, 2));
    EXPECT_EQ(s.PageRangeFirstGyoNo, 5);
    EXPECT_EQ(s.PageRangeLastGyoNo, 42);
}

TEST_F(PageGyo, MissingEndPairShowsTheInputError)
{
    s.PageRangeMode = -1;
    s.PageRangeLastGyoNo = 99;
    ScriptedMessages msgs;
    msgs.answer(Mb::Continue);
    // Page 4 doesn't exist. The start bound is stored before the end pair is looked up, so a
    // refusal can leave a new first row beside the old last row.
    EXPECT_FALSE(Check_PageGyo(s, 2, 1, 4, 1));
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("入力された頁もしくは行が不正です。\r\r入力し直して下さい。"));
    EXPECT_EQ(msgs.shown()[0].title, "入力エラー");
    EXPECT_EQ(msgs.shown()[0].style, 6);
    EXPECT_EQ(s.PageRangeFirstGyoNo, 21);  // the start pair was found
    EXPECT_EQ(s.PageRangeLastGyoNo, 99);
}

} // namespace
