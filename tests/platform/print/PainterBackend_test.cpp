// The QPainter backends: a real PDF with Japanese text, a picture box, fixed
// half-width advances and the report font mapping.

#include "platform/print/PrintContext.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>

using namespace qmv;

namespace {

// Both families are required, since the tests that ask print in Mincho as well as Gothic.
bool ipaFontsInstalled()
{
    return QFontDatabase::hasFamily(QStringLiteral("IPAGothic")) && QFontDatabase::hasFamily(QStringLiteral("IPAMincho"));
}

int countPages(const QByteArray& pdf)
{
    // The lookahead keeps out /Pages, the node of the page tree, which would otherwise add to the
    // count. The optional space accepts both "/Type/Page" and "/Type /Page".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    // Latin-1 turns each byte into one character, so the binary streams in the file cannot upset
    // the conversion.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// The text of a PDF through pdftotext, or nullopt when poppler is not installed.
std::optional<QString> pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess proc;
    // The closing "-" sends the text to standard output, and the encoding asked for is the one
    // decoded below.
    proc.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // False also when the program could not start or took over 30 seconds; the caller sees nullopt
    // in these cases as well.
    if (!proc.waitForFinished(30000))
        return std::nullopt;
    return QString::fromUtf8(proc.readAllStandardOutput());
}

} // namespace

TEST(MapFontName, ReportFontsMapToIpaFonts)
{
    // The same font arrives in full-width, half-width and English spellings, with an ordinary or
    // an ideographic space. A P in the name selects the proportional family, and an unknown or
    // empty name falls back to IPAGothic.
    struct Case {
        QString name, family;
    } cases[] = {
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ　明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("ＭＳ ｺﾞｼｯｸ"), QStringLiteral("IPAGothic")},
        {QStringLiteral("No Such Font 123"), QStringLiteral("IPAGothic")},
        {QString(), QStringLiteral("IPAGothic")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapFontName(c.name), c.family) << c.name.toStdString();
    // An installed family outside the report fonts keeps its own name. This can be checked only
    // where that font exists.
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        EXPECT_EQ(mapFontName(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    }
}

TEST(PainterBackend, PdfWithJapaneseText)
{
    if (!ipaFontsInstalled())
        FAIL() << "IPA fonts are not installed (scripts/install-deps.sh installs them)";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    {
        // The inner block ends the context, and the backend it owns, before the file is read back.
        PrintContext p(makePdfBackend(file));
        p.setFontName(QStringLiteral("ＭＳ 明朝"));
        p.setFontSize(18);
        p.setFontBold(true);
        p.CurrentX = 1000;
        p.CurrentY = 1000;
        p.Print(QStringLiteral("材料明細表"));
        p.setFontBold(false);
        p.DrawWidth = 5;
        p.Line(500, 2000, 9000, 2000);
        p.Line(500, 2200, 9000, 3000, -1, BoxKind::Box);
        p.Circle(3000, 5000, 800, -1, 0, std::numbers::pi, 0.5);
        p.NewPage();
        p.setFontName(QStringLiteral("ＭＳ ゴシック"));
        p.setFontSize(10.5);
        p.Print(QStringLiteral("合計数量表 ｶﾌﾟﾗ 1,234"));
        p.NewPage();
        p.EndDoc();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(countPages(pdf), 2);  // the NewPage before EndDoc adds none
    // The report fonts are embedded as the IPA fonts they map to.
    EXPECT_TRUE(pdf.contains("/BaseFont /IPAMincho"));
    EXPECT_TRUE(pdf.contains("/BaseFont /IPAGothic"));

    // Embedded fonts alone do not show that the words can be read out again, so one heading from
    // each page is looked for in the extracted text.
    if (const auto text = pdfText(file)) {
        EXPECT_TRUE(text->contains(QStringLiteral("材料明細表"))) << text->toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("合計数量表"))) << text->toStdString();
    } else {
        // A missing tool fails the test but does not stop it, unlike FAIL above, which returns at
        // once.
        ADD_FAILURE() << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    }
}

TEST(PainterBackend, PdfPageFollowsPaperAndOrientation)
{
    QTemporaryDir dir;
    PrintContext p(makePdfBackend(dir.filePath(QStringLiteral("a.pdf"))));
    // A4 less 360 twips each side; Qt keeps A4 at 595 × 842 points.
    EXPECT_NEAR(p.ScaleWidth(), 11906 - 720, 20);
    // The tolerance of 20 twips is one point. It covers the rounding to whole points: 842 points
    // are 16840 twips against 16838, and 595 are 11900 against 11906.
    EXPECT_NEAR(p.ScaleHeight(), 16838 - 720, 20);
    // Paper and orientation are changed before anything is printed, and the scale follows at once.
    // In landscape the long side of A3, 420 mm or 23811 twips, becomes the width.
    p.PaperSize = Paper::A3;
    p.Orientation = Orientation::Landscape;
    EXPECT_NEAR(p.ScaleWidth(), 23811 - 720, 20);
    EXPECT_NEAR(p.ScaleHeight(), 16838 - 720, 20);
    p.PaperSize = Paper::B5;
    // Landscape is still in force, so the width is the long side of B5: 257 mm, or 14570 twips.
    EXPECT_NEAR(p.ScaleWidth(), 14570 - 720, 20);
}

TEST(PainterBackend, HalfWidthCharactersShareOneWidth)
{
    if (!ipaFontsInstalled())
        FAIL() << "IPA fonts are not installed (scripts/install-deps.sh installs them)";
    QTemporaryDir dir;
    // The image backend draws through a raw pointer, so the image is declared before the backends
    // and outlives them.
    QImage img(200, 200, QImage::Format_RGB32);
    std::pair<const char*, std::unique_ptr<PrintBackend>> backends[] = {
        {"pdf", makePdfBackend(dir.filePath(QStringLiteral("w.pdf")))},
        {"image", makeImageBackend(&img)},
    };
    for (auto& [kind, backend] : backends) {
        PrintContext p(std::move(backend));
        for (const QString& font : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}) {
            for (double size : {8.0, 9.0, 10.5, 12.0, 14.0, -13.0}) {
                // A negative size stands for the same size in bold.
                p.setFontName(font);
                p.setFontSize(std::abs(size));
                p.setFontBold(size < 0);
                // The digit 1 is the yardstick. Space, comma, half-width kana and a capital letter
                // must match it exactly, so that columns padded with spaces line up.
                const double one = p.TextWidth(QStringLiteral("1"));
                const std::string what = std::string(kind) + " " + font.toStdString() + " " + std::to_string(size);
                EXPECT_GT(one, 0) << what;
                for (const QString& s : {QStringLiteral("0"), QStringLiteral(" "), QStringLiteral(","),
                                        QStringLiteral("9"), QStringLiteral("ｱ"), QStringLiteral("K")})
                    EXPECT_DOUBLE_EQ(p.TextWidth(s), one) << what << " [" << s.toStdString() << "]";
                // Three spaces and five characters make eight equal advances, with no rounding
                // gathered along the string.
                EXPECT_DOUBLE_EQ(p.TextWidth(QStringLiteral("   1,234")), 8 * one) << what;
                // A full-width character takes two half-width cells, here to within one percent of
                // a cell.
                EXPECT_NEAR(p.TextWidth(QStringLiteral("鉄")), 2 * one, 0.01 * one) << what;
            }
        }
    }
}

TEST(PainterBackend, FontSizeReadsBackTheSizeUsed)
{
    QImage img(10, 10, QImage::Format_RGB32);
    PrintContext screen(makeImageBackend(&img));
    // Sizes are rounded to whole pixels and read back from them: 11 × 72 / 96 gives 8.25. The 9
    // points below are exactly 12 pixels and come back unchanged.
    screen.setFontSize(8.5);  // 11.33 pixels at 96 dpi: 11 pixels are used
    EXPECT_DOUBLE_EQ(screen.FontSize(), 8.25);
    screen.setFontSize(9);
    EXPECT_DOUBLE_EQ(screen.FontSize(), 9);

    QTemporaryDir dir;
    PrintContext page(makePdfBackend(dir.filePath(QStringLiteral("s.pdf"))));
    // The half pixel rounds up, so the size read back is 10.56, slightly more than was asked for.
    // 12 points are exactly 100 pixels and stay 12.
    page.setFontSize(10.5);  // 87.5 pixels at 600 dpi: 88
    EXPECT_DOUBLE_EQ(page.FontSize(), 88 * 72.0 / 600);
    page.setFontSize(12);
    EXPECT_DOUBLE_EQ(page.FontSize(), 12);
}

TEST(PainterBackend, PictureBoxDrawsAtFifteenTwipsAPixel)
{
    QImage img(100, 60, QImage::Format_RGB32);
    PrintContext p(makeImageBackend(&img));
    p.Cls();
    EXPECT_EQ(img.pixel(50, 30), qRgb(255, 255, 255));
    // 100 × 60 pixels at 15 twips each give 1500 × 900.
    EXPECT_EQ(p.ScaleWidth(), 1500);
    EXPECT_EQ(p.ScaleHeight(), 900);
    p.Line(150, 150, 450, 450, qRgb(255, 0, 0), BoxKind::Filled);  // pixels 10..30
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(40, 40), qRgb(255, 255, 255));
    // The shape-picture scale: a user scale of 8000 × 4000 units, y up.
    p.Scale(0, 4000, 8000, 0);
    // Height 2000 is halfway up the 4000 units, so the line falls on pixel row 30 of 60.
    p.Line(0, 2000, 8000, 2000, qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(70, 30), qRgb(0, 0, 255));
    // Text lands in its cell.
    p.ScaleReset();
    // Back in twips, 900 and 600 are pixel 60 across and 40 down. Under the user scale 900 would
    // have fallen near pixel 11.
    p.CurrentX = 900;
    p.CurrentY = 600;
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    p.setFontSize(12);
    p.Print(QStringLiteral("■"));
    int dark = 0;
    // At 12 points a full-width cell is 16 pixels wide, hence columns 60 to 75. The red box and
    // the blue line lie above row 40 and cannot add to the count.
    for (int y = 40; y < 60; ++y)
        for (int x = 60; x < 76; ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    // A low bound, since the exact number of dark pixels depends on how the font is rasterised.
    EXPECT_GT(dark, 20);
    p.Cls();
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 255, 255));
}

TEST(PainterBackend, UnwritablePdfIsAPrintError)
{
    // Making the backend for a path that cannot be written does not throw; the error appears at
    // the first output.
    PrintContext p(makePdfBackend(QStringLiteral("/nonexistent-dir/x/y.pdf")));
    EXPECT_THROW(p.Print(QStringLiteral("x")), PrintError);
}
