#include "platform/print/PrintContext.h"

namespace qmv {

namespace {

// Half-width as the reports count it: one byte in the Japanese code page
// (ASCII, Latin-1 and the half-width katakana and forms block).
bool isHalfWidth(char32_t c)
{
    return c < 0x100 || (c >= 0xFF61 && c <= 0xFFDC) || (c >= 0xFFE8 && c <= 0xFFEE);
}

constexpr double kA4Width = 11906, kA4Height = 16838;

} // namespace

RecordingBackend::RecordingBackend(double pageWidthTwips, double pageHeightTwips)
    : m_w(pageWidthTwips), m_h(pageHeightTwips),
      m_marginW(kA4Width - pageWidthTwips), m_marginH(kA4Height - pageHeightTwips)
{
}

double RecordingBackend::pageWidth() const { return m_w; }
double RecordingBackend::pageHeight() const { return m_h; }

double RecordingBackend::textWidth(const FontState& f, const QString& text) const
{
    double units = 0;
    for (char32_t c : text.toUcs4())
        units += isHalfWidth(c) ? 1 : 2;
    return units * f.size * 10.0;
}

double RecordingBackend::lineHeight(const FontState& f) const
{
    return std::round(f.size * kTwipsPerPoint * 1.25);
}

void RecordingBackend::configure(int paper, int orientation, double userWidth, double userHeight)
{
    QSizeF sheet = paperSizeTwips(paper, userWidth, userHeight);
    if (orientation == Orientation::Landscape)
        sheet.transpose();
    m_w = sheet.width() - m_marginW;
    m_h = sheet.height() - m_marginH;
}

void RecordingBackend::begin(int paper, int orientation, double, double)
{
    m_paper = paper;
    m_orientation = orientation;
    m_pages = 1;
    m_ended = false;
}

void RecordingBackend::draw(const PrintOp& op)
{
    PrintOp& kept = m_ops.emplace_back(op);
    // A text's cell ends where these metrics put the text's end.
    if (op.kind == PrintOp::Text)
        kept.x2 = op.x1 + textWidth(op.font, op.text);
}

void RecordingBackend::picture(const QImage&, double x, double y, double w, double h)
{
    PrintOp& op = m_ops.emplace_back();
    op.kind = PrintOp::Picture;
    op.x1 = x;
    op.y1 = y;
    op.x2 = x + w;
    op.y2 = y + h;
    op.page = m_pages;
}

void RecordingBackend::newPage()
{
    ++m_pages;
    m_ops.emplace_back().kind = PrintOp::NewPage;
    m_ops.last().page = m_pages;
}

void RecordingBackend::endDoc()
{
    m_ended = true;
    m_ops.emplace_back().kind = PrintOp::EndDoc;
    m_ops.last().page = m_pages;
}

void RecordingBackend::killDoc()
{
    m_ended = true;
    m_ops.emplace_back().kind = PrintOp::KillDoc;
    m_ops.last().page = m_pages;
}

namespace {

template <class Pred>
QList<PrintOp> select(const QList<PrintOp>& ops, Pred keep)
{
    QList<PrintOp> out;
    for (const PrintOp& op : ops)
        if (keep(op))
            out.append(op);
    return out;
}

} // namespace

QList<PrintOp> RecordingBackend::ofKind(PrintOp::Kind kind) const
{
    return select(m_ops, [kind](const PrintOp& op) { return op.kind == kind; });
}

QList<PrintOp> RecordingBackend::texts() const
{
    return ofKind(PrintOp::Text);
}

std::optional<PrintOp> RecordingBackend::findText(const QString& text) const
{
    for (const PrintOp& op : m_ops)
        if (op.kind == PrintOp::Text && op.text == text)
            return op;
    return std::nullopt;
}

QList<PrintOp> RecordingBackend::findTexts(const QString& text) const
{
    return select(m_ops, [&](const PrintOp& op) { return op.kind == PrintOp::Text && op.text == text; });
}

QList<PrintOp> RecordingBackend::textsContaining(const QString& part) const
{
    return select(m_ops, [&](const PrintOp& op) { return op.kind == PrintOp::Text && op.text.contains(part); });
}

QList<PrintOp> RecordingBackend::onPage(int page) const
{
    return select(m_ops, [page](const PrintOp& op) { return op.page == page && op.kind != PrintOp::NewPage; });
}

} // namespace qmv
