#include "platform/print/PrintContext.h"

#include "platform/print/PaperSizes.h"

#include <algorithm>

namespace qmv {

QPageSize pageSizeForPaper(int paper, double userWidth, double userHeight)
{
    switch (paper) {
    case Paper::A3: return QPageSize(QPageSize::A3);
    case Paper::A5: return QPageSize(QPageSize::A5);
    case Paper::B5: return QPageSize(QPageSize::JisB5);
    case Paper::B6: return QPageSize(QPageSize::JisB6);
    case Paper::User:
        if (userWidth > 0 && userHeight > 0)
            return QPageSize(QSizeF(userWidth / kTwipsPerPoint, userHeight / kTwipsPerPoint), QPageSize::Point,
                             QStringLiteral("User"), QPageSize::ExactMatch);
        break;
    default: break;
    }
    return QPageSize(QPageSize::A4);
}

QSizeF paperSizeTwips(int paper, double userWidth, double userHeight)
{
    if (paper == Paper::User && userWidth > 0 && userHeight > 0)
        return QSizeF(userWidth, userHeight);
    // From the millimetre definition, rounded: the sheets are whole twips
    // (A4 is 11906 × 16838) on the printers the layouts were made for.
    const QSizeF mm = pageSizeForPaper(paper, 0, 0).size(QPageSize::Millimeter);
    return QSizeF(std::round(mm.width() * kTwipsPerInch / 25.4), std::round(mm.height() * kTwipsPerInch / 25.4));
}

QSizeF ellipseRadii(const PrintOp& c)
{
    const double r = std::abs(c.radius);
    const double a = std::abs(c.aspect);
    if (a > 1.0)
        return QSizeF(r / a, r);
    return QSizeF(r, r * a);
}

PrintContext::PrintContext(std::unique_ptr<PrintBackend> backend)
    : m_backend(std::move(backend))
{
}

PrintContext::~PrintContext() = default;

double PrintContext::FontSize() const
{
    return m_backend->actualFontSize(m_font);
}

void PrintContext::syncPage() const
{
    // Before the first output the set-up may still change; the page is
    // fixed from begin() to EndDoc.
    if (!m_started)
        m_backend->configure(PaperSize, Orientation, UserWidth, UserHeight);
}

// --- scale ------------------------------------------------------------------

void PrintContext::Scale(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 || y1 == y2)
        return;  // a degenerate scale would divide by zero; keep the old one
    const double tx = toTwipsX(CurrentX), ty = toTwipsY(CurrentY);
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_scaleW = x2 - x1;
    m_scaleH = y2 - y1;
    m_userScale = true;
    CurrentX = fromTwipsX(tx);
    CurrentY = fromTwipsY(ty);
}

void PrintContext::ScaleReset()
{
    const double tx = toTwipsX(CurrentX), ty = toTwipsY(CurrentY);
    m_scaleLeft = m_scaleTop = m_scaleW = m_scaleH = 0;
    m_userScale = false;
    CurrentX = tx;
    CurrentY = ty;
}

double PrintContext::ScaleWidth() const
{
    return m_userScale ? m_scaleW : Width();
}

double PrintContext::ScaleHeight() const
{
    return m_userScale ? m_scaleH : Height();
}

double PrintContext::toTwipsW(double w) const
{
    return m_userScale ? w * Width() / m_scaleW : w;
}

double PrintContext::toTwipsH(double h) const
{
    return m_userScale ? h * Height() / m_scaleH : h;
}

double PrintContext::toTwipsX(double x) const
{
    return toTwipsW(x - m_scaleLeft);
}

double PrintContext::toTwipsY(double y) const
{
    return toTwipsH(y - m_scaleTop);
}

double PrintContext::fromTwipsW(double w) const
{
    return m_userScale ? w * m_scaleW / Width() : w;
}

double PrintContext::fromTwipsH(double h) const
{
    return m_userScale ? h * m_scaleH / Height() : h;
}

double PrintContext::fromTwipsX(double x) const
{
    return m_scaleLeft + fromTwipsW(x);
}

double PrintContext::fromTwipsY(double y) const
{
    return m_scaleTop + fromTwipsH(y);
}

// --- document ---------------------------------------------------------------

void PrintContext::ensureStarted()
{
    if (!m_started) {
        syncPage();
        m_backend->begin(PaperSize, Orientation, UserWidth, UserHeight);
        m_started = true;
    }
    if (m_pendingNewPage) {
        m_pendingNewPage = false;
        m_backend->newPage();
    }
}

PrintOp PrintContext::makeOp(PrintOp::Kind kind) const
{
    PrintOp op;
    op.kind = kind;
    op.font = m_font;
    op.color = ForeColor;
    op.drawWidth = DrawWidth;
    op.drawStyle = DrawStyle;
    op.fillStyle = FillStyle;
    op.fillColor = FillColor;
    op.page = m_page;
    return op;
}

void PrintContext::NewPage()
{
    // The sheet is only ejected when something is drawn on the next one, so
    // that the usual "NewPage after every page, then EndDoc" adds no blank
    // sheet. Two NewPages in a row still give a blank page.
    ensureStarted();
    m_pendingNewPage = true;
    ++m_page;
    CurrentX = m_scaleLeft;
    CurrentY = m_scaleTop;
}

void PrintContext::EndDoc()
{
    finishDoc(false);
}

void PrintContext::KillDoc()
{
    finishDoc(true);
}

void PrintContext::finishDoc(bool kill)
{
    if (!m_started)
        return;
    m_pendingNewPage = false;  // the NewPage just before the end adds no sheet
    if (kill)
        m_backend->killDoc();
    else
        m_backend->endDoc();
    m_started = false;
    m_page = 1;
    CurrentX = m_scaleLeft;
    CurrentY = m_scaleTop;
}

void PrintContext::Cls()
{
    m_backend->clear();
    CurrentX = m_scaleLeft;
    CurrentY = m_scaleTop;
}

// --- text -------------------------------------------------------------------

static QStringList splitLines(const QString& text)
{
    // Most texts are one line: they are handed on as they are.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return QStringList{text};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

double PrintContext::TextWidth(const QString& text) const
{
    double w = 0;
    for (const QString& line : splitLines(text))
        w = std::max(w, m_backend->textWidth(m_font, line));
    return fromTwipsW(w);
}

double PrintContext::TextHeight(const QString& text) const
{
    return fromTwipsH(splitLines(text).size() * m_backend->lineHeight(m_font));
}

void PrintContext::Print(const QStringList& items, bool endLine)
{
    Print(items.join(QString()), endLine);
}

void PrintContext::Print(const QString& text, bool endLine)
{
    ensureStarted();
    const double lineH = m_backend->lineHeight(m_font);
    double x = toTwipsX(CurrentX);
    double y = toTwipsY(CurrentY);
    const QStringList lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // An embedded line break starts the next line at the left edge.
            x = toTwipsX(m_scaleLeft);
            y += lineH;
        }
        const QString& line = lines[i];
        if (!line.isEmpty()) {
            PrintOp op = makeOp(PrintOp::Text);
            op.x1 = op.x2 = x;
            op.y1 = y;
            op.y2 = y + lineH;
            op.text = line;
            m_backend->draw(op);
        }
        // Only the last line of a print that stays on its line moves the
        // position by its width: a text is measured only then, as measuring
        // it shapes it as much as drawing it does.
        if (!endLine && i + 1 == lines.size())
            x += m_backend->textWidth(m_font, line);
    }
    if (endLine) {
        CurrentX = m_scaleLeft;
        CurrentY = fromTwipsY(y + lineH);
    } else {
        CurrentX = fromTwipsX(x);
        CurrentY = fromTwipsY(y);
    }
}

// --- drawing ----------------------------------------------------------------

void PrintContext::Line(double x1, double y1, double x2, double y2, qint64 color, BoxKind kind)
{
    ensureStarted();
    PrintOp op = makeOp(kind == BoxKind::None ? PrintOp::Line
                        : kind == BoxKind::Box ? PrintOp::Box
                                               : PrintOp::FilledBox);
    if (color >= 0)
        op.color = QRgb(color);
    op.x1 = toTwipsX(x1);
    op.y1 = toTwipsY(y1);
    op.x2 = toTwipsX(x2);
    op.y2 = toTwipsY(y2);
    m_backend->draw(op);
    CurrentX = x2;
    CurrentY = y2;
}

void PrintContext::Circle(double x, double y, double radius, qint64 color, double start, double end, double aspect)
{
    ensureStarted();
    PrintOp op = makeOp(PrintOp::Circle);
    if (color >= 0)
        op.color = QRgb(color);
    op.x1 = op.x2 = toTwipsX(x);
    op.y1 = op.y2 = toTwipsY(y);
    // The radius is measured in horizontal units whichever axis it applies to.
    op.radius = std::abs(toTwipsW(radius));
    op.startAngle = start;
    op.endAngle = end;
    op.aspect = aspect;
    m_backend->draw(op);
    CurrentX = x;
    CurrentY = y;
}

void PrintContext::PaintPicture(const QImage& img, double x, double y, double w, double h)
{
    ensureStarted();
    double x1 = toTwipsX(x), y1 = toTwipsY(y);
    double tw = toTwipsW(w), th = toTwipsH(h);
    // A negative extent mirrors in the original; here the picture is simply
    // placed in the rectangle the two corners span.
    if (tw < 0) {
        x1 += tw;
        tw = -tw;
    }
    if (th < 0) {
        y1 += th;
        th = -th;
    }
    m_backend->picture(img, x1, y1, tw, th);
}

// --- state ------------------------------------------------------------------

PrintContext::State PrintContext::save() const
{
    return State{CurrentX, CurrentY, m_font, ForeColor, FillColor, DrawWidth, DrawStyle, FillStyle,
                 m_scaleLeft, m_scaleTop, m_scaleW, m_scaleH, m_userScale};
}

void PrintContext::restore(const State& s)
{
    CurrentX = s.currentX;
    CurrentY = s.currentY;
    m_font = s.font;
    ForeColor = s.foreColor;
    FillColor = s.fillColor;
    DrawWidth = s.drawWidth;
    DrawStyle = s.drawStyle;
    FillStyle = s.fillStyle;
    m_scaleLeft = s.scaleLeft;
    m_scaleTop = s.scaleTop;
    m_scaleW = s.scaleW;
    m_scaleH = s.scaleH;
    m_userScale = s.userScale;
}

} // namespace qmv
