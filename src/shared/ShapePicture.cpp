#include "shared/ShapePicture.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/db/RowScan.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/ShapeCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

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

// Printer coordinates are computed in double and handed over in single
// precision. The single value is kept in a variable of its own: GCC 12's
// vectoriser (on from -O2) can drop the round trip of a sum of rounded
// values, and a release build then put a figure a hair away from where the
// same picture stands in a debug build.
inline double single(double v)
{
    const volatile float rounded = static_cast<float>(v);
    return rounded;
}

// The figures and texts of one picture, printed once its drawing is done:
// each stands where the picture's numbers put it unless a line of the
// picture or a figure placed before it would cross it there; then it moves
// to the nearest place where nothing does. Positions are in twips.
class Figures {
public:
    // `band`: the picture's own rectangle (context units), which a figure
    // moved to clear a line does not leave where a place inside it is clear.
    Figures(PrintContext& p, const QRectF& band)
        : m_p(p),
          m_band(QRectF(QPointF(p.toTwipsX(band.left()), p.toTwipsY(band.top())),
                        QPointF(p.toTwipsX(band.right()), p.toTwipsY(band.bottom())))
                     .normalized())
    {
    }

    // The drawing, as it is drawn (positions in the context's units).
    void line(double x1, double y1, double x2, double y2, BoxKind kind)
    {
        const QPointF a(m_p.toTwipsX(x1), m_p.toTwipsY(y1)), b(m_p.toTwipsX(x2), m_p.toTwipsY(y2));
        if (kind == BoxKind::None) {
            add(QLineF(a, b));
            return;
        }
        const QRectF r = QRectF(a, b).normalized();
        add(QLineF(r.topLeft(), r.topRight()));
        add(QLineF(r.topRight(), r.bottomRight()));
        add(QLineF(r.bottomRight(), r.bottomLeft()));
        add(QLineF(r.bottomLeft(), r.topLeft()));
        if (kind == BoxKind::Filled)
            m_filled.push_back(r);
    }
    void circle(double cx, double cy, double radius, double start, double end, double aspect)
    {
        PrintOp op;
        op.radius = std::abs(m_p.toTwipsW(radius));
        op.aspect = aspect;
        const QSizeF r = ellipseRadii(op);
        const QPointF c(m_p.toTwipsX(cx), m_p.toTwipsY(cy));
        constexpr double kTurn = 2 * 3.14159265358979323846;
        const double from = std::isnan(start) ? 0 : std::abs(start);
        double to = std::isnan(end) ? kTurn : std::abs(end);
        if (to <= from)
            to += kTurn;
        // Angles count counter-clockwise from east; the page's y grows down.
        const auto at = [&](double a) { return c + QPointF(r.width() * std::cos(a), -r.height() * std::sin(a)); };
        constexpr int kSteps = 48;
        QPointF last = at(from);
        for (int i = 0; i < kSteps; ++i) {
            const QPointF next = at(from + (to - from) * (i + 1) / kSteps);
            add(QLineF(last, next));
            last = next;
        }
        if (start < 0)
            add(QLineF(c, at(from)));
        if (end < 0)
            add(QLineF(c, at(to)));
    }
    // A figure or text at the context's current position, as it stands now.
    void text(const QString& t)
    {
        if (!t.isEmpty())
            m_texts.push_back({t, m_p.font(), m_p.ForeColor, m_p.toTwipsX(m_p.CurrentX), m_p.toTwipsY(m_p.CurrentY)});
    }

    // Places and prints the texts, in the order they came.
    void print()
    {
        const PrintContext::State kept = m_p.save();
        m_p.ScaleReset();
        std::vector<QRectF> placed;
        for (const Pending& t : m_texts) {
            m_p.setFont(t.font);
            const QSizeF size(m_p.TextWidth(t.text), m_p.FontSize() * kTwipsPerPoint);
            const QPointF at = clearPlace(QRectF(QPointF(t.x, t.y), size), placed);
            placed.emplace_back(at, size);
            m_p.ForeColor = t.color;
            m_p.CurrentX = at.x();
            m_p.CurrentY = at.y();
            m_p.Print(t.text);
        }
        m_texts.clear();
        m_p.restore(kept);
    }

private:
    static constexpr double kStep = 10;  // twips between the places tried
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    struct Pending {
        QString text;
        FontState font;
        QRgb color;
        double x, y;
    };
    struct Segment {
        QLineF line;
        double half;  // half the pen, in twips (a pixel of a 600-dpi page)
        // The reach of the line and its pen with a twip to spare: a box
        // wholly outside it cannot touch the line, whatever the rounding of
        // the exact test. Unbounded for a line with a coordinate that is not
        // a number, which is always tested.
        double left, top, right, bottom;
    };

    void add(const QLineF& l)
    {
        Segment s{l, std::max(1, m_p.DrawWidth) * 1.2, -kInf, -kInf, kInf, kInf};
        if (std::isfinite(l.x1()) && std::isfinite(l.y1()) && std::isfinite(l.x2()) && std::isfinite(l.y2())) {
            constexpr double kSpare = 1;
            s.left = std::min(l.x1(), l.x2()) - s.half - kSpare;
            s.right = std::max(l.x1(), l.x2()) + s.half + kSpare;
            s.top = std::min(l.y1(), l.y2()) - s.half - kSpare;
            s.bottom = std::max(l.y1(), l.y2()) + s.half + kSpare;
        }
        m_segments.push_back(s);
    }

    bool crossed(const QRectF& box, const std::vector<QRectF>& placed) const
    {
        for (const QRectF& r : placed)
            if (r.intersects(box))
                return true;
        for (const QRectF& r : m_filled)
            if (r.intersects(box))
                return true;
        const double left = std::min(box.left(), box.right()), right = std::max(box.left(), box.right());
        const double top = std::min(box.top(), box.bottom()), bottom = std::max(box.top(), box.bottom());
        for (const Segment& s : m_segments) {
            if (s.right < left || s.left > right || s.bottom < top || s.top > bottom)
                continue;
            const QRectF b = box.adjusted(-s.half, -s.half, s.half, s.half);
            if (b.contains(s.line.p1()) || b.contains(s.line.p2()))
                return true;
            const QLineF edges[] = {QLineF(b.topLeft(), b.topRight()), QLineF(b.topRight(), b.bottomRight()),
                                    QLineF(b.bottomRight(), b.bottomLeft()), QLineF(b.bottomLeft(), b.topLeft())};
            for (const QLineF& e : edges)
                if (s.line.intersects(e) == QLineF::BoundedIntersection)
                    return true;
        }
        return false;
    }

    // The nearest top-left corner to the box's own where it is clear: the
    // places on a 10-twip grid up to a box height and a half away, the nearer
    // first, straight up or down before sideways at equal distance; a place
    // that keeps to the picture (or to where the box already stood) before
    // one that does not, as the tag's own texts stand round the picture.
    // Where none is clear the box stays where it was put.
    QPointF clearPlace(const QRectF& box, const std::vector<QRectF>& placed) const
    {
        if (!crossed(box, placed))
            return box.topLeft();
        const int reach = std::max(1, int(std::ceil(box.height() * 1.5 / kStep)));
        const std::vector<QPoint>& steps = stepsWithin(reach);
        const QRectF within = m_band.united(box).adjusted(-0.01, -0.01, 0.01, 0.01);
        Sieve sieve(*this, box, placed, within, reach);
        // The places that keep in were all tried first: the second round
        // tries the others.
        const auto movedBy = [&](const QPoint& d) { return box.translated(d.x() * kStep, d.y() * kStep); };
        for (const bool keepIn : {true, false}) {
            for (const QPoint& d : steps) {
                const Sieve::Keeping keeps = sieve.keeping(d);
                Q_ASSERT(keeps == Sieve::Keeping::Unsure
                         || within.contains(movedBy(d)) == (keeps == Sieve::Keeping::In));
                if (keeps == Sieve::Keeping::Unsure ? within.contains(movedBy(d)) != keepIn
                                                    : (keeps == Sieve::Keeping::In) != keepIn)
                    continue;
                if (sieve.crossedForSure(d)) {
                    Q_ASSERT_X(crossed(movedBy(d), placed), "Figures::clearPlace",
                               "a place the sieve took for crossed is clear");
                    continue;
                }
                const QRectF moved = movedBy(d);
                if (!crossed(moved, placed))
                    return moved.topLeft();
            }
        }
        return box.topLeft();
    }

    // Which places round a box a line, a filled box or a placed figure
    // crosses for sure, worked out a grid row at a time for every place of
    // the row at once, so that only the others are tested one by one. "For
    // sure" keeps a hundredth of a twip from every edge, many times what the
    // rounding of the one-by-one test can make of coordinates of a page: a
    // place taken for crossed is one the test finds crossed. A box or an
    // edge that is not a number leaves every place to the test.
    class Sieve {
    public:
        Sieve(const Figures& f, const QRectF& box, const std::vector<QRectF>& placed, const QRectF& within, int reach)
            : m_f(f), m_placed(placed), m_reach(reach), m_side(2 * reach + 1),
              m_left(box.left()), m_top(box.top()), m_width(box.width()), m_height(box.height()),
              m_usable(std::isfinite(m_left) && std::isfinite(m_top) && std::isfinite(m_width)
                       && std::isfinite(m_height) && m_width > 0 && m_height > 0
                       && std::isfinite(within.left()) && std::isfinite(within.top())
                       && std::isfinite(within.width()) && std::isfinite(within.height())),
              m_done(f.m_sieveDone), m_crossed(f.m_sieveCrossed), m_ends(f.m_sieveEnds), m_near(f.m_sieveNear)
        {
            if (!m_usable)
                return;
            // The steps at which the box keeps within for sure, and past
            // which it leaves for sure, each way.
            const double inLeft = std::min(within.left(), within.right());
            const double inRight = std::max(within.left(), within.right());
            const double inTop = std::min(within.top(), within.bottom());
            const double inBottom = std::max(within.top(), within.bottom());
            const auto firstStep = [&](double at) { return clampedStep(std::ceil(at * kPerStep)); };
            const auto lastStep = [&](double at) { return clampedStep(std::floor(at * kPerStep)); };
            if (inRight - inLeft > 0 && inBottom - inTop > 0) {
                m_inX = {firstStep(inLeft + kMargin - m_left), lastStep(inRight - kMargin - m_width - m_left)};
                m_inY = {firstStep(inTop + kMargin - m_top), lastStep(inBottom - kMargin - m_height - m_top)};
            }
            m_outX = {firstStep(inLeft - kMargin - m_left), lastStep(inRight + kMargin - m_width - m_left)};
            m_outY = {firstStep(inTop - kMargin - m_top), lastStep(inBottom + kMargin - m_height - m_top)};
            m_done.assign(size_t(m_side), 0);
            m_crossed.assign(size_t(m_side) * size_t(m_side), 0);
            m_ends.assign(size_t(m_side) + 1, 0);
            // Only the lines that reach into the places round the box count.
            const double reachOut = m_reach * kStep;
            const double left = m_left - reachOut, right = m_left + m_width + reachOut;
            const double top = m_top - reachOut, bottom = m_top + m_height + reachOut;
            m_near.clear();
            for (const Segment& s : f.m_segments)
                if (!(s.right < left || s.left > right || s.bottom < top || s.top > bottom)
                    && std::isfinite(s.left) && std::isfinite(s.right))
                    m_near.push_back(&s);
        }

        // Whether the box moved by `d` keeps within `within` for sure,
        // leaves it for sure, or is too near its edge to tell untested.
        enum class Keeping { In, Out, Unsure };
        Keeping keeping(const QPoint& d) const
        {
            if (!m_usable)
                return Keeping::Unsure;
            const auto in = [](const Steps& r, int at) { return at >= r.first && at <= r.last; };
            if (in(m_inX, d.x()) && in(m_inY, d.y()))
                return Keeping::In;
            if (!in(m_outX, d.x()) || !in(m_outY, d.y()))
                return Keeping::Out;
            return Keeping::Unsure;
        }

        bool crossedForSure(const QPoint& d)
        {
            if (!m_usable)
                return false;
            const int row = d.y() + m_reach;
            if (!m_done[size_t(row)]) {
                m_done[size_t(row)] = true;
                sieveRow(d.y());
            }
            return m_crossed[size_t(row) * size_t(m_side) + size_t(d.x() + m_reach)];
        }

    private:
        static constexpr double kMargin = 0.01;
        static constexpr double kPerStep = 1 / kStep;

        // A span of steps, first to last; empty where first > last.
        struct Steps {
            int first = 1, last = 0;
        };
        // A step number as an int, kept a step beyond the reach either way.
        int clampedStep(double step) const
        {
            if (std::isnan(step))
                return 0;
            return int(std::clamp(step, double(-m_reach - 1), double(m_reach + 1)));
        }

        // Marks the places of the row whose left edge falls in [from, to]:
        // counted as a start and an end, summed up once the row is sieved.
        void mark(double from, double to)
        {
            const double lo = std::ceil((from - m_left) * kPerStep), hi = std::floor((to - m_left) * kPerStep);
            if (!(lo <= hi) || hi < -m_reach || lo > m_reach)
                return;
            const int first = int(std::max(lo, double(-m_reach))), last = int(std::min(hi, double(m_reach)));
            ++m_ends[size_t(first + m_reach)];
            --m_ends[size_t(last + m_reach + 1)];
        }

        // A box overlaps r for sure where they overlap by the margin both ways.
        void sieveRect(double top, double bottom, const QRectF& r)
        {
            const double rl = std::min(r.left(), r.right()), rr = std::max(r.left(), r.right());
            const double rt = std::min(r.top(), r.bottom()), rb = std::max(r.top(), r.bottom());
            if (!(rr - rl > 0 && rb - rt > 0) || !std::isfinite(rr - rl) || !std::isfinite(rb - rt))
                return;
            if (top + kMargin <= rb && rt + kMargin <= bottom)
                mark(rl + kMargin - m_width, rr - kMargin);
        }

        // A line crosses the box and its pen for sure where an end lies
        // inside by the margin, or where the line passes an edge by the
        // margin clear of the edge's corners and of its own ends.
        void sieveLine(double top, double bottom, const Segment& s)
        {
            if (s.bottom < top || s.top > bottom)
                return;
            const double e = s.half, bt = top - e, bb = bottom + e;
            const QPointF a = s.line.p1(), b = s.line.p2();
            for (const QPointF& end : {a, b})
                if (end.y() >= bt + kMargin && end.y() <= bb - kMargin)
                    mark(end.x() - m_width - e + kMargin, end.x() + e - kMargin);
            const double xMin = std::min(a.x(), b.x()), xMax = std::max(a.x(), b.x());
            const double yMin = std::min(a.y(), b.y()), yMax = std::max(a.y(), b.y());
            // A short line (a piece of an arc) is left at its ends: the
            // places it crosses between them are few, and tested.
            constexpr double kShort = 2 * kStep;
            if (xMax - xMin < kShort && yMax - yMin < kShort)
                return;
            // The left and right edges, upright at X: X within the line's
            // span, where the line's height at X lies within the edge.
            if (a.x() != b.x()) {
                double from = xMin + kMargin, to = xMax - kMargin;
                if (a.y() == b.y()) {
                    if (!(a.y() >= bt + kMargin && a.y() <= bb - kMargin))
                        from = kInf;
                } else {
                    const double run = (b.x() - a.x()) / (b.y() - a.y());
                    const double x1 = a.x() + (bt + kMargin - a.y()) * run, x2 = a.x() + (bb - kMargin - a.y()) * run;
                    from = std::max(from, std::min(x1, x2));
                    to = std::min(to, std::max(x1, x2));
                }
                if (from <= to) {
                    mark(from + e, to + e);                       // the left edge at left − e
                    mark(from - m_width - e, to - m_width - e);   // the right edge at left + width + e
                }
            }
            // The top and bottom edges, level at Y: Y within the line's
            // span, the crossing within the edge.
            if (a.y() != b.y()) {
                for (const double y : {bt, bb}) {
                    if (!(y >= yMin + kMargin && y <= yMax - kMargin))
                        continue;
                    const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                    mark(x - m_width - e + kMargin, x + e - kMargin);
                }
            }
        }

        void sieveRow(int dy)
        {
            const double top = m_top + dy * kStep, bottom = top + m_height;
            std::fill(m_ends.begin(), m_ends.end(), 0);
            for (const QRectF& r : m_placed)
                sieveRect(top, bottom, r);
            for (const QRectF& r : m_f.m_filled)
                sieveRect(top, bottom, r);
            for (const Segment* s : m_near)
                sieveLine(top, bottom, *s);
            uint8_t* row = m_crossed.data() + size_t(dy + m_reach) * size_t(m_side);
            int open = 0;
            for (int i = 0; i < m_side; ++i)
                row[i] = (open += m_ends[size_t(i)]) > 0;
        }

        const Figures& m_f;
        const std::vector<QRectF>& m_placed;
        const int m_reach, m_side;
        const double m_left, m_top, m_width, m_height;
        const bool m_usable;
        Steps m_inX, m_inY;    // keeps within for sure
        Steps m_outX, m_outY;  // outside them leaves for sure
        // Figures' own, kept from one box to the next.
        std::vector<uint8_t>& m_done;     // the rows sieved
        std::vector<uint8_t>& m_crossed;  // row by row, the places crossed for sure
        std::vector<int>& m_ends;         // the row being sieved: +1 where a crossed span starts, −1 after it ends
        std::vector<const Segment*>& m_near;
    };

    // The offsets, in grid steps, of the places up to `reach` steps away in
    // the order clearPlace tries them; made once for each reach.
    static const std::vector<QPoint>& stepsWithin(int reach)
    {
        thread_local std::unordered_map<int, std::vector<QPoint>> made;
        auto [it, fresh] = made.try_emplace(reach);
        std::vector<QPoint>& steps = it->second;
        if (fresh) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= reach * reach)
                        steps.emplace_back(dx, dy);
            std::stable_sort(steps.begin(), steps.end(), [](const QPoint& a, const QPoint& b) {
                const int da = a.x() * a.x() + a.y() * a.y(), db = b.x() * b.x() + b.y() * b.y();
                return da != db ? da < db : std::abs(a.x()) < std::abs(b.x());
            });
        }
        return steps;
    }

    PrintContext& m_p;
    QRectF m_band;  // twips
    std::vector<Segment> m_segments;
    std::vector<QRectF> m_filled;
    std::vector<Pending> m_texts;
    mutable std::vector<uint8_t> m_sieveDone, m_sieveCrossed;
    mutable std::vector<int> m_sieveEnds;
    mutable std::vector<const Segment*> m_sieveNear;
};

} // namespace

QStringList readShapeCommands(const Session& s, int32_t shapeCode)
{
    const std::shared_ptr<Database>& db = s.HiroikhnVer >= 4 ? s.dbGenba : s.dbTorvel;
    if (!db)
        throw DbError("shape database is not open");
    // A picture of every line of a print reads its shape: the statement is
    // prepared once for the database and kept with it.
    QStringList lines;
    RowScan::eachRow(*db,
                     QStringLiteral("SELECT 形状データ FROM 形状テーブル WHERE 形状コード = ? ORDER BY 内部コード"),
                     {shapeCode}, [&](const RowScan& row) { lines << row.string(0); });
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

    // A picture spans 8000 × 4000 shape units from its origin.
    Figures figures(p, QRectF(ox, oy, 8000 * sx, 4000 * sy));
    try {
        for (const QString& line : commands) {
            Set_KeijouParam(s, line);
            if (f.fontNameEachLine)
                p.setFontName(kGothic);
            const QString cmd = keijouCommand(line);
            if (cmd == QLatin1String("LINE")) {
                const std::optional<BoxKind> kind = keijouLineKind(prm[6]);
                if (!kind)
                    continue;  // another mode draws nothing
                const double x1 = px(num(1)), y1 = py(num(2)), x2 = px(num(3)), y2 = py(num(4));
                p.Line(x1, y1, x2, y2, kBlack, *kind);
                figures.line(x1, y1, x2, y2, *kind);
            } else if (cmd == QLatin1String("CIRC")) {
                const double cx = px(num(1)), cy = py(num(2));
                const double r = single(num(3) * sx);
                const double start = single(num(5)), end = single(num(6));
                p.Circle(cx, cy, r, kBlack, start, end, f.circleAspect);
                figures.circle(cx, cy, r, start, end, f.circleAspect);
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
                figures.text(vb::Format(static_cast<double>(value), QStringLiteral("#,###")));
                if (f.fontNameEachLine)
                    p.setFontName(kGothic);
            } else if (cmd == QLatin1String("CHAR")) {
                if (f.tagPlacement)
                    p.ForeColor = qRgb(0, 0, 0);
                p.setFontName(kGothic);
                p.setFontSize(f.charFont);
                place(num(1), num(2), f.charLift, f.tagPlacement ? (f.base - p.FontSize()) * 40 : 0);
                figures.text(prm[3]);
            }
            // Unknown commands draw nothing.
        }
    } catch (const PrintError&) {
        throw;  // the device failed: nothing more reaches it
    } catch (...) {
        // A line the language does not allow stops the picture: what came
        // before it stays printed.
        figures.print();
        throw;
    }
    figures.print();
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
