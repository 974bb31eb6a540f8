#include "shared/ShapePicture.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/MessageService.h"
#include "shared/Session.h"
#include "shared/ShapeCommands.h"

#include <algorithm>
#include <cmath>

namespace qmv::shared {

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const qint64 kBlack = qRgb(0, 0, 0);

// Restores the printer context however the drawing ends.
struct KeepContext {
    PrintContext& p;
    PrintContext::State state;
    explicit KeepContext(PrintContext& ctx) : p(ctx), state(ctx.save()) {}
    ~KeepContext() { p.restore(state); }
};

// Colour number of the shape language (0x00BBGGRR) as the printer's colour.
QRgb colourOf(int32_t c)
{
    const auto u = static_cast<uint32_t>(c);
    return qRgb(static_cast<int>(u & 0xff), static_cast<int>((u >> 8) & 0xff), static_cast<int>((u >> 16) & 0xff));
}

// Printer coordinates are computed in double and handed over in single precision.
inline double single(double v) { return static_cast<double>(static_cast<float>(v)); }

} // namespace

QStringList readShapeCommands(const Session& s, int32_t shapeCode)
{
    const std::shared_ptr<Database>& db = s.HiroikhnVer >= 4 ? s.dbGenba : s.dbTorvel;
    if (!db)
        throw DbError("shape database is not open");
    QSqlQuery q = db->exec(
        QStringLiteral("SELECT 形状データ FROM 形状テーブル WHERE 形状コード = ? ORDER BY 内部コード"), {shapeCode});
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines;
}

void drawShapeCommands(Session& s, PrintContext& p, const QStringList& commands, const std::array<int32_t, 10>& dims,
                       const ShapePrintProfile& profile)
{
    const ShapePrintProfile& f = profile;
    p.setFontName(kGothic);
    p.setFontSize(5);
    p.DrawWidth = f.startWidth;
    p.DrawStyle = 0;
    double sx = f.scaleX, sy = f.scaleY;
    const double ox = s.KeijouGentenX, oy = s.KeijouGentenY;
    std::array<int32_t, 12> table{};
    std::copy(dims.begin(), dims.end(), table.begin() + 1);

    const auto& prm = s.KeijouParamText;
    auto num = [&](int i) { return keijouNumber(prm[static_cast<size_t>(i)]); };
    auto px = [&](double x) { return single(x * sx + ox); };
    auto py = [&](double y) { return single((4000 - y) * sy + oy); };
    // The text position of a SIZE (number) or CHAR (text) at corner (x, y).
    auto place = [&](double x, double y, double lift, double shift) {
        const double size = p.FontSize();
        if (f.tagPlacement) {
            p.CurrentX = single(px(x) + shift);
            p.CurrentY = single(py(y) - (size - lift) * 28);
        } else {
            p.CurrentX = px(x);
            p.CurrentY = single(py(y) - 2.8 * size);
        }
    };

    for (const QString& line : commands) {
        Set_KeijouParam(s, line);
        if (f.fontNameEachLine)
            p.setFontName(kGothic);
        const QString cmd = keijouCommand(line);
        if (cmd == QLatin1String("LINE")) {
            const std::optional<BoxKind> kind = keijouLineKind(prm[6]);
            if (!kind)
                continue;  // another mode draws nothing
            p.Line(px(num(1)), py(num(2)), px(num(3)), py(num(4)), kBlack, *kind);
        } else if (cmd == QLatin1String("CIRC")) {
            const double cx = px(num(1)), cy = py(num(2));
            const double r = single(num(3) * sx);
            const double start = single(num(5)), end = single(num(6));
            p.Circle(cx, cy, r, kBlack, start, end, f.circleAspect);
        } else if (cmd == QLatin1String("SCAL")) {
            const double x1 = num(1), y1 = num(2), x2 = num(3), y2 = num(4);
            if (x1 == x2 || y1 == y2)
                throw ShapeError("SCAL without extent");
            sx = p.ScaleWidth() / std::fabs(x2 - x1);
            sy = p.ScaleHeight() / std::fabs(y2 - y1);
            p.Scale(single(x1 + ox), single(y1 + oy), single(x2 + ox), single(y2 + oy));
        } else if (cmd == QLatin1String("COLR")) {
            if (f.colours)
                p.ForeColor = colourOf(vb::CLng(num(1)));
        } else if (cmd == QLatin1String("CURX")) {
            p.CurrentX = px(num(1));
        } else if (cmd == QLatin1String("CURY")) {
            p.CurrentY = py(num(1));
        } else if (cmd == QLatin1String("FNTN")) {
            const QString& n = prm[1];
            if (n.size() < 2)
                throw ShapeError("FNTN without a quoted name");
            p.setFontName(n.mid(1, n.size() - 2));
        } else if (cmd == QLatin1String("FNTS")) {
            p.setFontSize(single(num(1) * std::min(sx, sy)));
        } else if (cmd == QLatin1String("DWID")) {
            p.DrawWidth = f.dwidWidth ? *f.dwidWidth : vb::CInt(num(1));
        } else if (cmd == QLatin1String("STYL")) {
            if (f.stylWidth) {
                p.DrawWidth = *f.stylWidth;
                p.DrawStyle = vb::CInt(num(1));
            }
        } else if (cmd == QLatin1String("SIZE")) {
            const int16_t n = vb::CInt(num(1));
            if (n < 0 || n > 11)
                throw ShapeError("SIZE for a dimension outside 0..11");
            if (f.sizeBlack)
                p.ForeColor = qRgb(0, 0, 0);
            p.setFontName(f.sizeFontName);
            p.setFontSize(f.sizeFont);
            const int32_t value = table[static_cast<size_t>(n)];
            double shift = 0;
            if (f.tagPlacement) {
                const double room = f.base - p.FontSize();
                shift = room * 20 + (value <= 999 ? room * 40 : 0);
            }
            place(num(2), num(3), f.sizeLift, shift);
            const QString text = vb::Format(static_cast<double>(value), QStringLiteral("#,###"));
            if (!text.isEmpty())
                p.Print(text);
            if (f.fontNameEachLine)
                p.setFontName(kGothic);
        } else if (cmd == QLatin1String("CHAR")) {
            if (f.tagPlacement)
                p.ForeColor = qRgb(0, 0, 0);
            p.setFontName(kGothic);
            p.setFontSize(f.charFont);
            place(num(1), num(2), f.charLift, f.tagPlacement ? (f.base - p.FontSize()) * 40 : 0);
            p.Print(prm[3]);
        }
        // Unknown commands draw nothing.
    }
}

void Print_GroupKeijouImage(Session& s, PrintContext& p, int32_t shapeCode, const std::array<int32_t, 10>& dims)
{
    KeepContext keep(p);
    try {
        drawShapeCommands(s, p, readShapeCommands(s, shapeCode), dims);
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Error_Print_GroupKeijouImage"), Mb::OKOnly);
    }
}

} // namespace qmv::shared
