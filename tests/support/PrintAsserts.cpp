/*
 * Reads printed output back, either from the drawing ops a RecordingBackend holds for a page or
 * from a PDF through the pdftotext program. On the recorded side places are compared in twips, and
 * overlap checks turn texts into ink boxes and drawings into line segments, so that they come down
 * to plain geometry. Findings are strings, which lets two printings of a page be compared by text.
 * On the PDF side one call of the tool yields text that is then counted or parsed into pages and
 * words. Apart from constant patterns, nothing is kept between calls.
 */
#include "support/PrintAsserts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace qmv::test {

namespace {

// Equal within a hundredth of a twip, so that sums of doubles reaching the same place by different
// steps still match.
bool near(double a, double b)
{
    return qAbs(a - b) < 0.01;
}

QString describe(const PrintOp& op)
{
    return QStringLiteral("\"%1\" at (%2, %3) %4 %5pt%6")
        .arg(op.text)
        .arg(op.x1)
        .arg(op.y1)
        .arg(op.font.name)
        .arg(op.font.size)
        .arg(op.font.bold ? QStringLiteral(" bold") : QString());
}

} // namespace

::testing::AssertionResult hasTextAt(const RecordingBackend& rec, int page, const ExpectedText& want)
{
    // Near misses for the failure message: what stands at the wanted place but differs in some
    // way, and where else the wanted text stands.
    QStringList there;
    QStringList sameText;
    for (const PrintOp& op : rec.onPage(page)) {
        if (op.kind != PrintOp::Text)
            continue;
        const bool place = near(op.x1, want.x) && near(op.y1, want.y);
        // Only the place has a tolerance; the font size is compared exactly, so a size must be
        // given just as the report sets it.
        if (place && op.text == want.text && op.font.name == want.font && op.font.size == want.size
            && op.font.bold == want.bold)
            return ::testing::AssertionSuccess();
        if (place)
            there << describe(op);
        else if (op.text == want.text)
            sameText << describe(op);
    }
    auto failure = ::testing::AssertionFailure();
    failure << "page " << page << ": no \"" << want.text.toStdString() << "\" at (" << want.x << ", " << want.y
            << ") in " << want.font.toStdString() << " " << want.size << "pt" << (want.bold ? " bold" : "");
    if (!there.isEmpty())
        failure << "; there: " << there.join(QStringLiteral(", ")).toStdString();
    if (!sameText.isEmpty())
        failure << "; the text stands at: " << sameText.join(QStringLiteral(", ")).toStdString();
    return failure;
}

QString textAt(const RecordingBackend& rec, int page, double x, double y)
{
    QString t;
    for (const PrintOp& op : rec.onPage(page))
        if (op.kind == PrintOp::Text && near(op.x1, x) && near(op.y1, y))
            t += op.text;
    // Several ops at one place run together without a separator: "D" followed by "13" there reads
    // "D13".
    return t;
}

namespace {

// A printed weight "  1,229 Kg" as kilograms; nothing for any other text.
std::optional<qint64> printedKg(const QString& text)
{
    // The whole text must be a weight: blanks may lead, a minus sign may follow, and exactly one
    // blank stands before Kg.
    static const QRegularExpression weight(QStringLiteral("^\\s*(-?[0-9,]+) Kg$"));
    const QRegularExpressionMatch m = weight.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).remove(u',').toLongLong();
}

} // namespace

::testing::AssertionResult differencesAsPrinted(const RecordingBackend& rec, int page)
{
    struct Row {
        QString label;
        QList<std::pair<double, qint64>> weights;  // x, kilograms
    };
    std::map<long, Row> rows;  // by the row's y
    static const QRegularExpression diameter(QStringLiteral("^D ?[0-9]+$"));
    for (const PrintOp& op : rec.onPage(page)) {
        if (op.kind != PrintOp::Text)
            continue;
        // Ops share a row when their y rounds to the same twip: 1199.8 and 1200.3 both go under
        // 1200. Headings and other texts get rows too, which the count of three weights filters
        // out later.
        Row& row = rows[std::lround(op.y1)];
        if (const auto v = printedKg(op.text))
            row.weights.append({op.x1, *v});
        else if (diameter.match(op.text.trimmed()).hasMatch())
            row.label = op.text.trimmed();
    }
    qint64 sum = 0;
    int diameters = 0;
    std::optional<qint64> total;
    for (auto& [y, row] : rows) {
        if (row.weights.size() != 3)
            continue;
        // Drawing order need not be left to right; the pairs sort by x first, which puts the three
        // columns in their printed order.
        std::sort(row.weights.begin(), row.weights.end());
        const qint64 tei = row.weights[0].second, tori = row.weights[1].second, diff = row.weights[2].second;
        const QString name = row.label.isEmpty() ? QStringLiteral("合計") : row.label;
        // Works on the kilograms as printed, after rounding: 1,229 less 1,000 must show 229, even
        // if the unrounded weights would give 228.6.
        if (diff != tei - tori)
            return ::testing::AssertionFailure() << name.toStdString() << ": 定尺 " << tei << " 取付 " << tori
                                                 << " 差引 " << diff;
        if (row.label.isEmpty()) {
            if (total)
                return ::testing::AssertionFailure() << "two total rows";
            total = diff;
        } else {
            sum += diff;
            ++diameters;
        }
    }
    // Without this a page that holds no such table would pass, as there would be nothing to
    // contradict.
    if (diameters == 0 || !total)
        return ::testing::AssertionFailure() << diameters << " diameter rows, " << (total ? "a" : "no") << " total row";
    if (sum != *total)
        return ::testing::AssertionFailure() << "the 差引 column adds to " << sum << " under a total of " << *total;
    return ::testing::AssertionSuccess();
}

namespace {

// The ink of a text op (empty for a text of blanks): from the start of its
// first non-blank character to the end of its last, and as high as the
// glyphs of the font that prints it stand, the baseline one ascent below
// the op's top as the painter backends draw it.
QRectF boxOf(const RecordingBackend& rec, const PrintOp& op)
{
    const QString& t = op.text;
    // The range [first, last) leaves out blanks at both ends: "  12 " gives 2 and 4. Blanks inside
    // the text stay part of the box.
    qsizetype first = 0, last = t.size();
    while (first < last && t.at(first).isSpace())
        ++first;
    while (last > first && t.at(last - 1).isSpace())
        --last;
    if (first == last)
        return {};
    QFont font(mapFontName(op.font.name));
    // Glyphs are measured at 1000 pixels to the em and scaled down afterwards, which keeps pixel
    // rounding small. At 10 pt one such pixel is 0.2 twips.
    constexpr int kEm = 1000;
    font.setPixelSize(kEm);
    font.setBold(op.font.bold);
    font.setKerning(false);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(t.mid(first, last - first));
    const double twips = op.font.size * kTwipsPerPoint / kEm;
    // Horizontal places come from the backend's own widths, so leading blanks push the ink right
    // by as much as they take up in the recording.
    const double start = op.x1 + rec.textWidth(op.font, t.left(first));
    const double end = op.x1 + rec.textWidth(op.font, t.left(last));
    const double baseline = op.y1 + metrics.ascent() * twips;
    // The glyphs' ink can only narrow the box sideways, not widen it past the text's advance.
    // ink.top() is measured from the baseline and is negative for what stands above it.
    return QRectF(QPointF(std::max(start, start + ink.left() * twips), baseline + ink.top() * twips),
                  QPointF(std::min(end, start + ink.right() * twips), baseline + ink.bottom() * twips));
}

// The segments a drawing op puts on the page.
QList<QLineF> segmentsOf(const PrintOp& op)
{
    switch (op.kind) {
    case PrintOp::Line:
        return {QLineF(op.x1, op.y1, op.x2, op.y2)};
    case PrintOp::Box:
    case PrintOp::FilledBox: {
        // A box may be given from any two opposite corners. Only its four edges count, so text
        // wholly inside a filled box is not crossed by it.
        const QRectF r = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        return {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    }
    case PrintOp::Circle: {
        const QSizeF radii = ellipseRadii(op);
        const double turn = 2 * 3.14159265358979323846;
        // Angles are in radians, NaN standing for one not given; a minus sign is dropped.
        const double start = std::isnan(op.startAngle) ? 0 : std::abs(op.startAngle);
        double end = std::isnan(op.endAngle) ? turn : std::abs(op.endAngle);
        // An arc runs counter-clockwise from start to end. From 4.71 to 1.57 the end becomes 7.85,
        // so the arc passes through east instead of running backwards.
        if (end <= start)
            end += turn;
        QList<QLineF> out;
        // On a full circle each chord spans 7.5 degrees and strays from the curve by about 0.2% of
        // the radius, some 2 twips at a radius of 1000.
        constexpr int kSteps = 48;
        // y grows downwards on the page: an angle counter-clockwise from
        // east is drawn upwards.
        const auto at = [&](double a) {
            return QPointF(op.x1 + radii.width() * std::cos(a), op.y1 - radii.height() * std::sin(a));
        };
        for (int i = 0; i < kSteps; ++i)
            out << QLineF(at(start + (end - start) * i / kSteps), at(start + (end - start) * (i + 1) / kSteps));
        return out;
    }
    default:
        return {};
    }
}

// Whether the segment passes through the inside of the box.
bool crosses(const QLineF& l, const QRectF& box)
{
    // Half a twip is taken off each side so that merely touching an edge is no crossing. A box no
    // more than one twip wide or high has no inside left.
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (inner.isEmpty())
        return false;
    // Catches a segment that ends or lies wholly inside; one with both ends outside must cut an
    // edge, which the loop below looks for.
    if (inner.contains(l.p1()) || inner.contains(l.p2()))
        return true;
    const QLineF edges[] = {QLineF(inner.topLeft(), inner.topRight()), QLineF(inner.topRight(), inner.bottomRight()),
                            QLineF(inner.bottomRight(), inner.bottomLeft()),
                            QLineF(inner.bottomLeft(), inner.topLeft())};
    for (const QLineF& e : edges)
        if (l.intersects(e) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The name carries the coordinates because findings are compared as whole strings. A box is named
// as a line between its two given corners.
QString itemName(const PrintOp& op)
{
    switch (op.kind) {
    case PrintOp::Text: return QStringLiteral("\"%1\" at (%2, %3)").arg(op.text).arg(op.x1).arg(op.y1);
    case PrintOp::Circle: return QStringLiteral("circle at (%1, %2)").arg(op.x1).arg(op.y1);
    default: return QStringLiteral("line (%1, %2)-(%3, %4)").arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2);
    }
}

} // namespace

QList<std::pair<QString, QRectF>> textBoxes(const RecordingBackend& rec, int page)
{
    QList<std::pair<QString, QRectF>> out;
    for (const PrintOp& op : rec.onPage(page))
        if (op.kind == PrintOp::Text)
            if (const QRectF b = boxOf(rec, op); !b.isEmpty())
                out.append({op.text, b});
    return out;
}

QStringList overlapsOnPage(const RecordingBackend& rec, int page, const QRectF& area)
{
    QList<std::pair<PrintOp, QRectF>> texts;
    QList<std::pair<PrintOp, QLineF>> segments;
    for (const PrintOp& op : rec.onPage(page)) {
        if (op.kind == PrintOp::Text) {
            const QRectF b = boxOf(rec, op);
            // A text counts as soon as its ink reaches into the area, a segment when one of its
            // ends lies in it.
            if (!b.isEmpty() && (area.isNull() || area.intersects(b)))
                texts.append({op, b});
            continue;
        }
        for (const QLineF& l : segmentsOf(op))
            if (area.isNull() || area.contains(l.p1()) || area.contains(l.p2()))
                segments.append({op, l});
    }
    QStringList found;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Starting at i + 1 reports each pair once and keeps a text from being compared with
        // itself.
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].second.intersected(texts[j].second);
            if (both.width() > 0.5 && both.height() > 0.5)
                found << itemName(texts[i].first) + QStringLiteral(" over ") + itemName(texts[j].first);
        }
        // The segments of one op stand next to each other in the list, so remembering the last op
        // reported is enough to keep a box or circle from being named once per edge or chord.
        const PrintOp* last = nullptr;
        for (const auto& [op, l] : segments) {
            // A line is as wide as its pen: a pixel of the 600-dpi page is
            // 2.4 twips.
            const double half = std::max(1, op.drawWidth) * 1.2;
            // The text's box grows by half the pen instead of the line being widened: a pen of 5
            // adds 6 twips on each side, and a width of 0 counts as 1.
            if (!crosses(l, texts[i].second.adjusted(-half, -half, half, half)))
                continue;
            // One finding per drawing op.
            if (last && last->x1 == op.x1 && last->y1 == op.y1 && last->kind == op.kind && last->x2 == op.x2)
                continue;
            last = &op;
            found << itemName(texts[i].first) + QStringLiteral(" crossed by ") + itemName(op);
        }
    }
    return found;
}

QStringList addedFindings(const QStringList& now, const QStringList& before)
{
    QStringList added;
    // An item that moved has new coordinates in its name and so counts as added, even if it
    // overlapped the same neighbour before.
    for (const QString& f : now)
        if (!before.contains(f))
            added << f;
    return added;
}

QString pdfText(const QString& file, const QStringList& options)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty() || file.isEmpty())
        return {};
    QProcess proc;
    // The last argument "-" sends the text to standard output; the caller's options must come
    // before the file name.
    proc.start(tool, options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // False also when the tool could not be started or is still running after 30 seconds.
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0)
        return {};
    return QString::fromUtf8(proc.readAllStandardOutput());
}

QString packedText(const QString& text)
{
    QString out;
    // isSpace() covers the full-width blank U+3000 as well as the ASCII ones.
    for (const QChar c : text)
        if (!c.isSpace())
            out += c == QChar(0x301C) ? QChar(0xFF5E) : c;
    return out;
}

int pdfPages(const QString& text)
{
    // The form feed closes a page, so "a\fb\f" is two pages and an empty output none.
    return static_cast<int>(text.count(QChar('\f')));
}

QList<PdfPage> pdfLayout(const QString& file)
{
    const QString xml = pdfText(file, {QStringLiteral("-bbox")});
    // One pattern with two alternatives keeps pages and words in document order, so each word goes
    // to the page opened last before it.
    static const QRegularExpression item(
        QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">|)re"
                       R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is filled only by the page alternative; for a word it is empty.
        if (m.capturedLength(1) > 0) {
            pages.append(PdfPage{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        // The ampersand comes last: a printed "&lt;" arrives as "&amp;lt;" and would otherwise be
        // decoded twice, into "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.last().words.append(PdfWord{text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

} // namespace qmv::test
