// Captions measured for the screen fitting: their lines and type, and a
// button's caption as it shows (its access-key marks not counted).

#include "platform/ui/ScreenFit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

namespace qmv {
namespace {

QFont typeOf(double points)
{
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(points);
    return f;
}

TEST(CaptionExtent, EachLineBreakMakesALineAndTheWidestLineGivesTheWidth)
{
    const QFont font = typeOf(12);
    const QFontMetrics fm(font);
    const int wide = fm.horizontalAdvance(QStringLiteral("切寸法"));
    const int narrow = fm.horizontalAdvance(QStringLiteral("mm"));
    const struct {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"切寸法\r\nmm", wide, 2}, {"mm\r切寸法", wide, 2},   {"切寸法\nmm", wide, 2},
        {"mm\r\r切寸法", wide, 3}, {"切寸法\n\rmm", wide, 3}, {"mm\r\n", narrow, 2},
        {"mm", narrow, 1},          {"", 0, 1},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(captionExtent(font, text), QSize(c.width, c.lines * fm.height()));
        // Measured again, the same.
        EXPECT_EQ(captionExtent(font, text), QSize(c.width, c.lines * fm.height()));
    }
}

TEST(CaptionExtent, TheSameTextInAnotherTypeIsMeasuredInThatType)
{
    const QString text = QStringLiteral("部位名");
    for (double points : {9.0, 18.0, 9.0, 13.5}) {
        const QFont font = typeOf(points);
        EXPECT_EQ(captionExtent(font, text).width(), QFontMetrics(font).horizontalAdvance(text)) << points;
    }
    QFont bold = typeOf(18);
    bold.setBold(true);
    EXPECT_EQ(captionExtent(bold, text).width(), QFontMetrics(bold).horizontalAdvance(text));
}

// Whether fitting a window makes the type of its button smaller, the button
// placed by position and `spare` pixels wider than `shown` needs.
bool shrunkType(const QString& caption, const QString& shown, int spare)
{
    QWidget window;
    window.resize(400, 200);
    auto* b = new QPushButton(caption, &window);
    b->setFont(typeOf(12));
    const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const QFontMetrics fm(b->font());
    b->setGeometry(10, 10, fm.horizontalAdvance(shown) + 2 * frame + 4 + spare, 3 * fm.height());
    fitCaptions(&window);
    return b->font().pointSizeF() < 12;
}

TEST(FitCaptions, AButtonsAccessKeyMarksTakeNoRoom)
{
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"&Save", "Save"},
        {"終了(&X)", "終了(X)"},
        {"Save && Go", "Save & Go"},
        {"&&", "&"},
        {"A&", "A"},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const QString shown = QString::fromUtf8(c.shown);
        SCOPED_TRACE(caption.toStdString());
        EXPECT_FALSE(shrunkType(caption, shown, 0));
        // One pixel short of the caption as it shows, its type is made smaller.
        EXPECT_TRUE(shrunkType(caption, shown, -1));
    }
}

} // namespace
} // namespace qmv
