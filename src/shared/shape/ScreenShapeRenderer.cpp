/*
 * Turns stored shape rows into pictures in three stages. A profile function supplies the settings
 * of one kind of picture, readScreenShapeRows fetches the rows, and drawScreenShape runs them in
 * order on a PrintContext; renderScreenShape wraps the last stage to give an image. Pen, font,
 * print position and scale carry over from row to row, so the order of the rows is part of the
 * drawing. Most profiles are built from another one, so a change to valuesProfile also reaches the
 * line, print, tag and detail pictures unless they override it.
 */
#include "shared/shape/ScreenShapeRenderer.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/ShapeCommands.h"

#include <algorithm>
#include <cmath>

namespace qmv::shared::shape {

namespace {

// The catalogue grid's circles are corrected for its row height, the entry
// grid's for its own.
constexpr double kCatalogueAspectBase = 1280;
constexpr double kEntryAspectBase = 2000;
constexpr int kMaxSizeRows = 11;
constexpr double kSizeFontSize = 6.5;

// A Null 形状データ still adds an empty row, so the list length equals the number of records. The
// formula is written only when the first record is read, so with no records the caller's string
// keeps its content.
QStringList readRows(Database& db, int32_t shapeNo, QString* formula)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 形状データ, 計算式 FROM 形状テーブル WHERE 形状コード = ? "
                                         "ORDER BY 内部コード"),
                          {shapeNo});
    QStringList rows;
    while (q.next()) {
        if (rows.isEmpty())
            *formula = q.value(1).isNull() ? QString() : q.value(1).toString();
        rows << (q.value(0).isNull() ? QString() : q.value(0).toString());
    }
    return rows;
}

} // namespace

// A row height of 640 gives 2 × 640 / 1280 = 1.0, a true circle; a lower row gives a flatter one.
// With trueCircles the ratio stays unset and the drawing falls back on 1.0.
ScreenShapeProfile previewProfile(bool trueCircles, bool recordPositions, double catalogueRowHeightTwips)
{
    ScreenShapeProfile p;
    if (!trueCircles)
        p.circleAspect = 2 * catalogueRowHeightTwips / kCatalogueAspectBase;
    p.recordPositions = recordPositions;
    p.recordDrop = 100;
    p.charFontSize = 20;
    p.charDropPerPoint = 6;
    p.charDrop = 100;
    return p;
}

// recordDrop stays 0 here, so a recorded position is the SIZE point itself, whereas the preview
// moves it down by 100.
ScreenShapeProfile cellProfile(bool recordPositions, double catalogueRowHeightTwips)
{
    ScreenShapeProfile p;
    p.dwidWidth = 1;
    p.circleAspect = 2 * catalogueRowHeightTwips / kCatalogueAspectBase;
    p.recordPositions = recordPositions;
    p.charFontSize = 6;
    return p;
}

ScreenShapeProfile pickerCellProfile(double catalogueRowHeightTwips)
{
    ScreenShapeProfile p = cellProfile(false, catalogueRowHeightTwips);
    // Without a fixed width, each DWID row's own parameter is used.
    p.dwidWidth.reset();
    return p;
}

// With values on, SIZE rows print and never record, so the outcome's positions stay empty for this
// profile and those derived from it.
ScreenShapeProfile valuesProfile(double entryRowHeightTwips)
{
    ScreenShapeProfile p;
    p.withValues = true;
    p.dwidWidth = 2;
    p.circleAspect = 2 * entryRowHeightTwips / kEntryAspectBase;
    p.charFontSize = 5;
    p.fontSize = 5;
    return p;
}

ScreenShapeProfile linePictureProfile(double entryRowHeightTwips)
{
    ScreenShapeProfile p = valuesProfile(entryRowHeightTwips);
    // At a row height of 1000 this gives 0.9 where valuesProfile gives 1.0.
    p.circleAspect = 1.8 * entryRowHeightTwips / kEntryAspectBase;
    p.charFontSize.reset();
    return p;
}

ScreenShapeProfile printPreviewProfile(double previewRowHeightTwips)
{
    ScreenShapeProfile p = valuesProfile(previewRowHeightTwips);
    p.ownColours = true;
    p.charFontSize.reset();
    return p;
}

ScreenShapeProfile tagPreviewProfile(double previewRowHeightTwips)
{
    ScreenShapeProfile p = printPreviewProfile(previewRowHeightTwips);
    // Replaces the ratio valuesProfile set from the same height, so 1000 gives 0.9 here too.
    p.circleAspect = 1.8 * previewRowHeightTwips / kEntryAspectBase;
    p.circleColour = qRgb(0, 0, 0);
    return p;
}

ScreenShapeProfile detailPreviewProfile(double previewRowHeightTwips)
{
    ScreenShapeProfile p = printPreviewProfile(previewRowHeightTwips);
    p.styleRows = false;
    return p;
}

// Only an exception leads from the project to the master. A project table that is readable but
// lacks the shape returns empty rows at once, without asking the master.
ScreenShapeRows readScreenShapeRows(const Session& s, int32_t shapeNo, bool masterOnly)
{
    ScreenShapeRows out;
    if (!masterOnly && s.HiroikhnVer >= 4 && s.dbGenba) {
        try {
            out.rows = readRows(*s.dbGenba, shapeNo, &out.formula);
            return out;
        } catch (const std::exception&) {
            // A project made before it carried its own shapes: the master's serve.
            out = {};
        }
    }
    if (!s.dbTorvel)
        return out;
    try {
        out.rows = readRows(*s.dbTorvel, shapeNo, &out.formula);
    } catch (const std::exception&) {
        out = {};  // drawn as a shape without rows; the picture stays blank
    }
    return out;
}

// The PrintContext is cleared and its scale, pen and font are set anew, so nothing a caller set in
// these beforehand survives. Ending the document is left to the caller.
ScreenShapeOutcome drawScreenShape(PrintContext& p, const ScreenShapeProfile& prof, const QStringList& rows,
                                   const std::array<int32_t, 10>& dims)
{
    ScreenShapeOutcome out;
    p.Cls();
    // The first corner is the top left, so y is 4000 at the top and 0 at the bottom. This is why
    // the code below subtracts from y to move down.
    p.Scale(0, kShapeSpaceHeight, kShapeSpaceWidth, 0);
    p.ForeColor = qRgb(0, 0, 0);
    p.DrawWidth = 1;
    p.DrawStyle = 0;
    p.setFontName(prof.fontName);
    p.setFontSize(prof.fontSize);
    double scaleX = 1, scaleY = 1;
    // Slots 1 to 10 take the dimensions, so a SIZE row's number indexes directly. Slots 0 and 11
    // stay zero: they are accepted numbers that have no dimension behind them.
    std::array<int32_t, 12> values{};
    std::copy(dims.begin(), dims.end(), values.begin() + 1);
    const QRgb blue = vbColor(kShapeBlue);

    p.DrawStyle = 0;
    // Rows start with width 3, which holds until a DWID or STYL row changes it.
    p.DrawWidth = 3;
    KeijouParams prm;
    auto num = [&prm](int i) { return keijouNumber(prm[static_cast<size_t>(i)]); };
    for (const QString& row : rows) {
        // One try per row: a ShapeError costs that row alone and the loop goes on. Exceptions of
        // other types leave the function.
        try {
            splitKeijouParams(row, prm);
            const QString cmd = keijouCommand(row);
            if (cmd == QLatin1String("STYL")) {
                if (!prof.styleRows)
                    continue;
                // Converted before the pen is touched, so a parameter that fails to convert leaves
                // width and style as they were.
                const int style = vb::CInt(num(1));
                // In VB a dashed or dotted style shows only at width 1. The width stays 1 for
                // later rows until a DWID row sets it.
                p.DrawWidth = 1;
                p.DrawStyle = style;
            } else if (cmd == QLatin1String("LINE")) {
                // Tested before the coordinates are read. Leaving by continue does not count the
                // row in passedOver, as a thrown ShapeError does.
                const std::optional<BoxKind> kind = keijouLineKind(prm[6]);
                if (!kind)
                    continue;  // another mode draws nothing
                const double x1 = num(1), y1 = num(2), x2 = num(3), y2 = num(4);
                QRgb colour = p.ForeColor;
                // The fifth parameter is read only with ownColours, so the other profiles draw a
                // LINE row whatever stands there.
                if (prof.withValues)
                    colour = prof.ownColours ? vbColor(vb::CLng(num(5))) : blue;
                p.Line(x1, y1, x2, y2, colour, *kind);
            } else if (cmd == QLatin1String("CIRC")) {
                const double x = num(1), y = num(2), r = num(3);
                num(4);  // not used, but a row without it cannot be drawn
                const double start = num(5), end = num(6);
                // A fixed circle colour comes first, then blue for drawings with values, then the
                // current pen. With ownColours arcs follow the last COLR, or the black set by a
                // SIZE row after it.
                const QRgb colour = prof.circleColour       ? *prof.circleColour
                                    : prof.withValues && !prof.ownColours ? blue
                                                                          : p.ForeColor;
                p.Circle(x, y, r, colour, start, end, prof.circleAspect.value_or(1.0));
            } else if (cmd == QLatin1String("COLR")) {
                // Without values the parameter is not even read: the first COLR row turns the pen
                // from black to blue, whatever colour it names.
                p.ForeColor = prof.withValues ? vbColor(vb::CLng(num(1))) : blue;
            } else if (cmd == QLatin1String("DWID")) {
                p.DrawWidth = prof.dwidWidth ? *prof.dwidWidth : vb::CInt(num(1));
            } else if (cmd == QLatin1String("SIZE")) {
                // All three numbers are read before the mode is looked at, even when the profile
                // neither prints nor records.
                const double n = num(1), x = num(2), y = num(3);
                if (prof.withValues) {
                    const int k = vb::CInt(n);
                    // Keeps k within the 12 slots of values; the check comes before pen, position
                    // and font are changed.
                    if (k < 0 || k > kMaxSizeRows)
                        throw ShapeError("SIZE for a dimension outside 0..11");
                    // Black and the 6.5 point font remain in force after this row, even if nothing
                    // is printed. A later CHAR in a profile without charFontSize therefore prints
                    // at 6.5 until an FNTS row changes it.
                    p.ForeColor = qRgb(0, 0, 0);
                    p.CurrentX = x;
                    p.CurrentY = y;
                    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
                    p.setFontSize(kSizeFontSize);
                    // 1234 becomes "1,234". The pattern has no 0 placeholder, so a zero dimension
                    // gives no digits and nothing is printed.
                    const QString text =
                        vb::Format(static_cast<double>(values[static_cast<size_t>(k)]), QStringLiteral("##,###"));
                    if (!text.isEmpty())
                        p.Print(text, false);
                } else if (prof.recordPositions) {
                    if (out.positions.size() >= kMaxSizeRows)
                        throw ShapeError("more than 11 SIZE rows");
                    // With the preview's drop of 100, a SIZE point at y 2000 is recorded at 1900.
                    out.positions << QPoint(vb::CLng(x), vb::CLng(y - prof.recordDrop));
                }
            } else if (cmd == QLatin1String("CHAR")) {
                const double x = num(1), y = num(2);
                if (prof.charFontSize)
                    p.setFontSize(*prof.charFontSize);
                p.CurrentX = x;
                // The size is read after it may have been set just above. In the preview, 20
                // points give 6 × 20 + 100 = 220, so y 1000 prints at 780. Profiles with both
                // drops at 0 print at the point itself.
                p.CurrentY = y - (prof.charDropPerPoint * p.FontSize() + prof.charDrop);
                p.Print(prm[3], false);
            } else if (!prof.withValues) {
                continue;  // FNTS, FNTN, CURX, CURY, SCAL and the unknown: passed over
            } else if (cmd == QLatin1String("FNTS")) {
                // The smaller factor keeps the size positive and following the SCAL window.
                p.setFontSize(num(1) * std::min(std::fabs(scaleX), std::fabs(scaleY)));
            } else if (cmd == QLatin1String("FNTN")) {
                const QString& n = prm[1];
                if (n.size() < 2)
                    throw ShapeError("FNTN without a quoted name");
                // Drops the first and last characters, so "ABC" with its quotes becomes ABC.
                p.setFontName(n.mid(1, n.size() - 2));
            } else if (cmd == QLatin1String("CURX")) {
                p.CurrentX = num(1);
            } else if (cmd == QLatin1String("CURY")) {
                p.CurrentY = num(1);
            } else if (cmd == QLatin1String("SCAL")) {
                const double x1 = num(1), y1 = num(2), x2 = num(3), y2 = num(4);
                // Equal corners would divide by zero below.
                if (x1 == x2 || y1 == y2)
                    throw ShapeError("SCAL without extent");
                // Both factors must be taken before p.Scale replaces the window they compare with.
                // From the starting 8000 × 4000 space, a window of 4000 × 2000 gives 2 and 2, so a
                // following FNTS of 10 sets 20 points.
                scaleX = p.ScaleWidth() / std::fabs(x2 - x1);
                scaleY = p.ScaleHeight() / std::fabs(y2 - y1);
                p.Scale(x1, y1, x2, y2);
            }
        } catch (const ShapeError&) {
            ++out.passedOver;
        }
    }
    return out;
}

QImage renderScreenShape(const ScreenShapeProfile& profile, const QStringList& rows, QSize pixels,
                         const std::array<int32_t, 10>& dims, ScreenShapeOutcome* outcome)
{
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The backend draws into img through a pointer, so the document is ended and the context
        // destroyed before img is returned.
        PrintContext p(makeImageBackend(&img));
        ScreenShapeOutcome o = drawScreenShape(p, profile, rows, dims);
        p.EndDoc();
        if (outcome)
            *outcome = std::move(o);
    }
    return img;
}

} // namespace qmv::shared::shape
