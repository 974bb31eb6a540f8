// The drawn pictures of the lines: one line's shape with its dimensions in
// the shape column, a shape without rows, and F8's walk over every line.

#include "DadorFormTestSupport.h"

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/list/PreviewKeys.h"
#include "shared/schema/Schema.h"
#include "support/EntryTesting.h"

#include <QImage>
#include <QMap>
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
    // Lines 1..n of shape 500, each with a length of its own: a picture of
    // its own.
    void addOwnPictureLines(int n)
    {
        addShape500();
        addLines(n);
        for (int g = 1; g <= n; ++g) {
            updateLine(g, QStringLiteral("形状No"), 500);
            updateLine(g, QStringLiteral("寸法1"), 1000 + 10 * g);
        }
    }
    // Another program's print preview numbers the picture codes again, from
    // the last line up.
    static void numberedAgainElsewhere()
    {
        shared::list::renumberPreviewKeys(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
    }
    // The shape window completes the current line; the list is read again,
    // line 1 with the code it holds now.
    void shapeWindowOnTheLine()
    {
        grid()->setCol(DADOR::PosShape);
        grid()->flush();
        settle();
        ASSERT_EQ(
            gridValueText(grid()->cellValue(grid()->positionOf(QVariant(qlonglong(line(1).rowId))), DADOR::PosShape)),
            QString::number(*line(1).keijoCd));
    }
    // Types into the box with the keyboard (it must be `name`) and presses Enter.
    void type(const char* name, const QString& text)
    {
        ASSERT_EQ(focused() ? focused()->objectName() : QString(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(dador()->control<TextBox>(QString::fromUtf8(name)), text, VbKey::Return);
        settle();
    }
    // A new D13 line of the shape the window answers, its head the line
    // above's ("*" in the member box), on to 本/定, where it ends and is
    // stored.
    void typeNewLine(int cut)
    {
        shapeAnswer = qmv::test::answerShape(500, cut);
        ASSERT_EQ(focused() ? focused()->objectName() : QString(), QStringLiteral("txtBui"));
        deliverKey(focused(), VbKey::Multiply);
        settle();
        type("txtTori1", "X1");
        type("txtTori2", "Y2");
        type("txtTori3", "Z");
        type("txtFutosa", "13");
        // The shape window has answered; the cut it works out is taken.
        type("txtKirisun", QString::number(cut));
        type("txtHonsu", "4");
        type("txtKasho", "2");
        type("txtHontei", "6");
        ASSERT_EQ(focused() ? focused()->objectName() : QString(), QStringLiteral("txtBui"));
    }
    // Every line's picture as the column shows it, by 行No, checked against
    // `before`: no line shows the picture another line showed there, save
    // the lines of one picture (a copy and its line); a line shows its own
    // or none.
    void expectNoLineShowsAnothers(const QMap<int, QImage>& before, const QList<QList<int>>& alike, const char* when)
    {
        const auto together = [&alike](int a, int b) {
            for (const QList<int>& group : alike)
                if (group.contains(a) && group.contains(b))
                    return true;
            return false;
        };
        const QMap<int, QImage> shown = shownPictures();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            if (it->isNull())
                continue;
            for (auto b = before.cbegin(); b != before.cend(); ++b) {
                if (b.key() != it.key() && !b->isNull() && !together(b.key(), it.key())) {
                    EXPECT_NE(*it, *b) << when << ": line " << it.key() << " shows the picture of line " << b.key();
                }
            }
        }
    }
    // What the shape column shows on each line, by 行No: its picture, or a
    // null image where it shows none.
    QMap<int, QImage> shownPictures() const
    {
        QMap<int, QImage> out;
        for (int p = 0; p < dador()->dataControl()->RecordCount(); ++p) {
            const QPixmap* shown = grid()->cellPicture(p, DADOR::PosShape);
            out.insert(dador()->dataControl()->valueAt(p, QStringLiteral("行No")).toInt(),
                       shown ? shown->toImage() : QImage());
        }
        return out;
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

// The lines' picture codes are the lines' own only while no other program
// numbers them again: Dador's start and every print preview number them
// from the last line up, while the shape window gives each line it
// completes the next code (so lines typed one after another count up). With
// the entry open on forty such lines, another program's preview numbers
// them; the shape window then completes stored line 2/11 and the list is
// read again. No line shows another line's picture (under the codes as they
// now stand, line 1 would show line 40's, line 2 line 39's, and so on); a
// line reached shows its own again.
TEST_F(DadorDrawnPictureTest, CodesAnotherProgramNumbersAgainPaintNoLineWithAnotherLinesPicture)
{
    addOwnPictureLines(40);
    shapeAnswer = qmv::test::answerShape(500, 2500);
    openDador();
    editMode();
    // The first nine lines and the last sixteen are drawn as the entry opens.
    const QMap<int, QImage> own = shownPictures();
    QMap<int, QImage> drawn;
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (!it->isNull())
            drawn.insert(it.key(), *it);
    ASSERT_EQ(drawn.size(), 25);
    ASSERT_NE(drawn.value(1), drawn.value(40));

    numberedAgainElsewhere();
    ASSERT_EQ(line(1).keijoCd, 40);

    // The shape window completes stored line 2/11 (行No 31).
    gotoLine(31);
    shapeWindowOnTheLine();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(cell(QStringLiteral("寸法1")), QStringLiteral("2500"));

    const auto noLineShowsAnothers = [&](const char* when) {
        const QMap<int, QImage> shown = shownPictures();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            if (it->isNull() || it.key() == 31)
                continue;
            for (auto d = drawn.cbegin(); d != drawn.cend(); ++d) {
                if (d.key() != it.key()) {
                    EXPECT_NE(*it, *d) << when << ": line " << it.key() << " shows the picture of line " << d.key();
                }
            }
            if (drawn.contains(it.key())) {
                EXPECT_EQ(*it, drawn.value(it.key())) << when << ": line " << it.key();
            }
        }
    };
    noLineShowsAnothers("the shape window closed");
    // The line completed shows its new picture, no other line's.
    const QPixmap* completed = grid()->cellPicture(grid()->currentPosition(), DADOR::PosShape);
    ASSERT_NE(completed, nullptr);
    for (auto d = drawn.cbegin(); d != drawn.cend(); ++d) {
        EXPECT_NE(completed->toImage(), *d) << "line 31 shows the picture of line " << d.key();
    }

    // Lines reached show their own pictures again.
    for (int g : {1, 5, 40}) {
        gotoLine(g);
        settle();
        const QPixmap* again = grid()->cellPicture(grid()->currentPosition(), DADOR::PosShape);
        ASSERT_NE(again, nullptr) << g;
        EXPECT_EQ(again->toImage(), drawn.value(g)) << g;
    }
    noLineShowsAnothers("lines 1, 5 and 40 reached");
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A new line's drawing stands under the code the shape window gave it, and
// once the line is stored, is the stored line's: numbered again elsewhere,
// the line given that code (line 1 is given new line 4's) does not show it. A copy of a line carries the line's picture code,
// and shows its picture.
TEST_F(DadorDrawnPictureTest, ANewLinesDrawingStaysWithItsLineAndACopyShowsItsLinesPicture)
{
    addOwnPictureLines(3);
    openDador();
    typeNewLine(2500);
    typeNewLine(2600);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(allLines().size(), 5u);
    editMode();
    const QMap<int, QImage> before = shownPictures();
    for (int g = 1; g <= 5; ++g)
        ASSERT_FALSE(before.value(g).isNull()) << g;
    expectNoLineShowsAnothers(before, {}, "the new lines stored");

    numberedAgainElsewhere();
    ASSERT_EQ(line(1).keijoCd, 5);
    gotoLine(3);
    shapeAnswer = qmv::test::answerShape(500, 2700);
    shapeWindowOnTheLine();
    ASSERT_FALSE(HasFatalFailure());
    expectNoLineShowsAnothers(before, {}, "the shape window closed");
    for (int g : {1, 2, 5}) {
        gotoLine(g);
        settle();
        const QPixmap* again = grid()->cellPicture(grid()->currentPosition(), DADOR::PosShape);
        ASSERT_NE(again, nullptr) << g;
        EXPECT_EQ(again->toImage(), before.value(g)) << g;
    }
    expectNoLineShowsAnothers(before, {}, "lines 1, 2 and 5 reached");

    // Line 1 copied behind the last line: line 6, with line 1's picture.
    gotoLine(2);
    dador()->Form_KeyDown(VbKey::F4, 0);
    settle();
    for (const auto& [name, value] :
         {std::pair{"txtStartPage", "1"}, {"txtStartGyo", "1"}, {"txtEndPage", "1"}, {"txtEndGyo", "1"}}) {
        auto* b = dador()->control<TextBox>(QString::fromUtf8(name));
        b->setFocus();
        settle();
        b->setText(QString::fromUtf8(value));
        deliverKey(b, VbKey::Return);
        settle();
    }
    ASSERT_EQ(allLines().size(), 6u);
    ASSERT_EQ(line(6).keijoCd, line(1).keijoCd);
    EXPECT_EQ(shownPictures().value(6), before.value(1));
    expectNoLineShowsAnothers(before, {{1, 6}}, "the copy made");
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorDrawnPictureTest, AllLinesOnAnEmptyListDoNothing)
{
    openDador();
    dador()->drawAllPictures();
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
} // namespace qmv::shared::test
