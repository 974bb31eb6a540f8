// The drawn pictures of the lines: one line's shape with its dimensions in
// the shape column, a shape without rows, and F8's walk over every line.

#include "DadorFormTestSupport.h"

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QImage>
#include <QProgressBar>

namespace qmv::shared::test {
namespace {

class DadorDrawnPictureTest : public DadorTest {
protected:
    // Shape 500: a blue line across the middle and the first dimension printed.
    void addShape500()
    {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        int inner = 1;
        for (const char* row : {" DWID  5", " LINE  500,2000,7500,2000,0,", " SIZE  1,3500,3900"})
            torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 計算式) "
                                        "VALUES (500, ?, ?, 'A')"),
                         {inner++, QString::fromLatin1(row)});
    }
    QImage pictureOf(int gyoNo)
    {
        const ValueItem* item = grid()->Columns(DADOR::PosShape).valueItemFor(QVariant(double(line(gyoNo).keijoCd.value_or(0))));
        return item ? item->picture.toImage() : QImage();
    }
};

TEST_F(DadorDrawnPictureTest, ALineShowsItsShapeDrawnWithItsDimensions)
{
    addShape500();
    addLines(3);
    updateLine(2, QStringLiteral("形状No"), 500);
    updateLine(2, QStringLiteral("寸法1"), 1500);
    openDador();
    const QImage img = pictureOf(2);
    ASSERT_FALSE(img.isNull());
    // Blue across the middle, black digits near the top.
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF, 0x0000FFu);
    bool black = false;
    for (int y = 0; y < img.height() / 4; ++y)
        for (int x = img.width() / 3; x < img.width(); ++x)
            black = black || qGray(img.pixel(x, y)) < 80;
    EXPECT_TRUE(black);
}

TEST_F(DadorDrawnPictureTest, AShapeWithoutRowsIsToldOnceAndTheWalkGoesOn)
{
    addLines(30);
    updateLine(1, QStringLiteral("形状No"), 777);
    updateLine(12, QStringLiteral("形状No"), 777);
    updateLine(14, QStringLiteral("形状No"), QVariant());
    msgs.answer(Mb::OK, QStringLiteral("形状がありません No = 777 \r\r　　登録して下さい！！"));
    openDador();
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("形状Ｎｏエラー"));
    // The number and a blank, two carriage returns, the request.
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("形状がありません No = 777 \r\r　　登録して下さい！！"));

    dador()->drawAllPictures();
    EXPECT_EQ(msgs.shown().size(), 1);  // once per shape and opening
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_FALSE(dador()->control<QWidget>(QStringLiteral("SSPanel3"))->isVisible());
    dador()->Form_KeyDown(VbKey::Escape, 0);
    settle();
    for (int g = 1; g <= 30; ++g)
        EXPECT_EQ(line(g).shown, g != 1 && g != 12 && g != 14) << g;
}

TEST_F(DadorDrawnPictureTest, F8InTheMemberBoxDrawsEveryLineAndComesBack)
{
    addShape500();
    addLines(60);
    updateLine(30, QStringLiteral("形状No"), 500);
    openDador();
    // The start-up draws the first and last lines only.
    ASSERT_TRUE(pictureOf(30).isNull());
    ASSERT_EQ(focused()->objectName(), QStringLiteral("txtBui"));
    // The panel's bar counts the lines as they are drawn.
    auto* bar = dador()->control<QProgressBar>(QStringLiteral("AddProgBar1"));
    ASSERT_NE(bar, nullptr);
    QList<int> counted;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&counted, bar, this](int v) {
        if (bar->isVisibleTo(dador()) && bar->maximum() == 60)
            counted << v;
    });
    deliverKey(focused(), VbKey::F8);
    settle();
    ASSERT_EQ(counted.size(), 60);
    EXPECT_EQ(counted.front(), 1);
    EXPECT_EQ(counted.back(), 60);
    EXPECT_FALSE(bar->isVisibleTo(dador()));
    EXPECT_TRUE(bar->updatesEnabled());  // painted as ever the next time it shows
    EXPECT_FALSE(pictureOf(30).isNull());
    EXPECT_EQ(focused()->objectName(), QStringLiteral("txtBui"));
    EXPECT_TRUE(grid()->isVisible());
}

TEST_F(DadorDrawnPictureTest, AllLinesOnAnEmptyListDoNothing)
{
    openDador();
    dador()->drawAllPictures();
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
} // namespace qmv::shared::test
