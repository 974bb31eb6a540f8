// The QPainter backends: an image (picture box), a PDF file and a printer.
// Everything is drawn in device pixels: positions are converted from twips
// with the device resolution, line widths are device pixels as DrawWidth
// means, and fonts get a whole number of device pixels, as a printer driver
// would realise them, so FontSize() reads back the size actually used.

#include "platform/print/PainterBackend.h"

#include "platform/core/FontNames.h"
#include "platform/print/PaperSizes.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <numbers>

namespace qmv {

// The substitution table comes first, so a font listed there is replaced even where it is
// installed. A name that is neither listed nor installed, or is blank, ends at IPAGothic.
QString mapFontName(const QString& reportFontName)
{
    if (const QString family = substituteFamily(reportFontName); !family.isEmpty())
        return family;
    if (!reportFontName.trimmed().isEmpty() && QFontDatabase::hasFamily(reportFontName))
        return reportFontName;
    return QStringLiteral("IPAGothic");
}

// --- shared drawing -----------------------------------------------------------

PainterBackend::PainterBackend(double dpiX, double dpiY, bool hinting)
    : m_dpiX(dpiX), m_dpiY(dpiY), m_hinting(hinting)
{
}

PainterBackend::~PainterBackend()
{
    if (m_painter.isActive())
        m_painter.end();
}

int PainterBackend::pixelSize(double points) const
{
    // 10 points at 600 dpi are 83.33 pixels and become 83, which actualFontSize gives back as 9.96
    // points. The lower limit of 1 is needed because Qt does not accept a pixel size of 0.
    return std::max(1, int(std::lround(points * m_dpiY / 72.0)));
}

double PainterBackend::actualFontSize(const FontState& f) const
{
    return pixelSize(f.size) * 72.0 / m_dpiY;
}

QFont painterFont(const FontState& f, int px, bool hinting)
{
    QFont q(mapFontName(f.name));
    q.setPixelSize(px);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Right-aligned number columns rely on every half-width character having
    // the same advance: no kerning, no hinting on paged devices.
    q.setKerning(false);
    q.setHintingPreference(hinting ? QFont::PreferDefaultHinting : QFont::PreferNoHinting);
    return q;
}

// Keeps fonts with their metrics, the most recently used in front, so measuring and drawing the
// same text share one entry. Entries are held by pointer, so a reference stays good while others
// move around it, but not once its entry is dropped.
const PainterBackend::Font& PainterBackend::fontFor(const FontState& f) const
{
    const int px = pixelSize(f.size);
    // Sizes are compared in pixels, not points: at 600 dpi, 10 and 9.99 points both give 83 pixels
    // and share an entry.
    const auto same = [&](const Font& m) {
        return m.px == px && m.bold == f.bold && m.italic == f.italic && m.underline == f.underline && m.name == f.name;
    };
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
        if (same(**it)) {
            // Moves the hit to the front and shifts the ones before it back by one, so the last
            // entry is the one unused for longest.
            std::rotate(m_fonts.begin(), it, it + 1);
            return *m_fonts.front();
        }
    }
    // A print asks for a few faces and sizes; one that steps a size down
    // until a text fits asks for more, and the oldest go.
    constexpr size_t kKept = 32;
    if (m_fonts.size() >= kKept)
        m_fonts.pop_back();
    const QFont q = painterFont(f, px, m_hinting);
    const QFontMetricsF metrics(q);
    // The layouts were measured with the MS Japanese fonts, whose character
    // cell is exactly one em high. The IPA fonts used in their place are
    // about 8% taller from ascent to descent (and add leading), which pushed
    // a full page of rows past the sheet's foot: they keep the one-em pitch.
    const double line = q.family().startsWith(QLatin1String("IPA")) ? px * kTwipsPerInch / m_dpiY
                                                                    : metrics.lineSpacing() * kTwipsPerInch / m_dpiY;
    // The ascent stays in device pixels, as paintOp needs it for the baseline, while the line
    // height is in twips for the layout: 83 pixels at 600 dpi give a one-em pitch of 199.2 twips.
    m_fonts.insert(m_fonts.begin(), std::make_unique<Font>(Font{f.name, px, f.bold, f.italic, f.underline, q, metrics,
                                                                metrics.ascent(), line}));
    return *m_fonts.front();
}

double PainterBackend::textWidth(const FontState& f, const QString& text) const
{
    // Widths use the horizontal resolution and heights the vertical one, as the two may differ.
    return fontFor(f).metrics.horizontalAdvance(text) * kTwipsPerInch / m_dpiX;
}

double PainterBackend::lineHeight(const FontState& f) const
{
    return fontFor(f).lineHeight;
}

QPointF PainterBackend::dev(double x, double y) const
{
    return QPointF(x * m_dpiX / kTwipsPerInch, y * m_dpiY / kTwipsPerInch);
}

static QColor opaque(QRgb c)
{
    // Leaves out the alpha byte, so a colour given as 0x00FF0000 still draws as solid red.
    return QColor(qRed(c), qGreen(c), qBlue(c));
}

static QPen painterPen(const PrintOp& op)
{
    // A width of 0 or less is drawn as 1. With width 3, style 2 becomes solid, but style 5 still
    // means no line at any width.
    const int width = std::max(1, op.drawWidth);
    Qt::PenStyle style = Qt::SolidLine;
    // Broken styles only exist for one-pixel lines; wider lines are solid.
    switch (width > 1 && op.drawStyle >= 1 && op.drawStyle <= 4 ? 0 : op.drawStyle) {
    case 1: style = Qt::DashLine; break;
    case 2: style = Qt::DotLine; break;
    case 3: style = Qt::DashDotLine; break;
    case 4: style = Qt::DashDotDotLine; break;
    case 5: style = Qt::NoPen; break;
    default: break;
    }
    QPen pen(opaque(op.color), width, style, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// Within a document the running painter is used. Outside one, a painter is opened on the idle
// device for this call alone, which lets a picture box be drawn on without begin(). With neither,
// the call throws PrintError.
void PainterBackend::withPainter(const std::function<void(QPainter&)>& fn)
{
    if (m_painter.isActive()) {
        fn(m_painter);
        return;
    }
    if (QPaintDevice* d = idleDevice()) {
        QPainter p(d);
        fn(p);
        return;
    }
    throw PrintError("printing has not started");
}

void PainterBackend::draw(const PrintOp& op)
{
    withPainter([&](QPainter& p) {
        // Saving and restoring keeps the pen, brush and font of one operation from reaching the
        // next.
        p.save();
        if (op.kind == PrintOp::Text) {
            const Font& f = fontFor(op.font);
            paintOp(p, op, m_dpiX, m_dpiY, &f.font, f.ascent);
        } else {
            paintOp(p, op, m_dpiX, m_dpiY);
        }
        p.restore();
    });
}

// The centre and half axes are in device pixels. Two NaN angles mean a whole ellipse; a single NaN
// stands for the start or the end of the full turn.
static void paintCircle(QPainter& p, const PrintOp& op, const QPointF& c, const QPointF& half)
{
    const QRectF rect(c - half, c + half);
    p.setPen(painterPen(op));
    p.setBrush(op.fillStyle == 0 ? QBrush(opaque(op.fillColor)) : QBrush());
    if (std::isnan(op.startAngle) && std::isnan(op.endAngle)) {
        p.drawEllipse(rect);
        return;
    }
    constexpr double kTurn = 2 * std::numbers::pi;
    // The sign only says whether that end is joined to the centre; the angle itself is the
    // absolute value.
    const double start = std::isnan(op.startAngle) ? 0.0 : std::abs(op.startAngle);
    const double end = std::isnan(op.endAngle) ? kTurn : std::abs(op.endAngle);
    double span = end - start;
    // An arc from 270 to 90 degrees has a span of -180, which becomes 180 and passes through east.
    // Equal angles give a full turn.
    if (span <= 0)
        span += kTurn;
    const double toDeg = 180.0 / std::numbers::pi;
    // Angles count counter-clockwise from east, as Qt's do; a negative one
    // joins that end of the arc to the centre.
    const bool startRadius = op.startAngle < 0, endRadius = op.endAngle < 0;
    QPainterPath path;
    if (startRadius)
        path.moveTo(c);
    else
        path.arcMoveTo(rect, start * toDeg);
    // If the path began at the centre, arcTo itself adds the line from there to the start of the
    // arc.
    path.arcTo(rect, start * toDeg, span * toDeg);
    if (endRadius)
        path.lineTo(c);
    if (startRadius && endRadius)
        path.closeSubpath();
    else
        p.setBrush(Qt::NoBrush);  // an open arc has no inside to fill
    p.drawPath(path);
}

// Draws one operation on any painter, with the resolution given by the caller. Without a font,
// text is drawn in the font already set on the painter.
void paintOp(QPainter& p, const PrintOp& op, double dpiX, double dpiY, const QFont* font, double ascent)
{
    const auto dev = [&](double x, double y) { return QPointF(x * dpiX / kTwipsPerInch, y * dpiY / kTwipsPerInch); };
    switch (op.kind) {
    case PrintOp::Text: {
        if (font)
            p.setFont(*font);
        p.setPen(opaque(op.color));
        const QPointF at = dev(op.x1, op.y1);
        // The operation gives the top of the text, but drawText wants the baseline. At 600 dpi a
        // top of 1440 twips is pixel 600, and an ascent of 73 puts the baseline at 673.
        p.drawText(QPointF(at.x(), at.y() + ascent), op.text);
        break;
    }
    case PrintOp::Line:
        p.setPen(painterPen(op));
        p.drawLine(dev(op.x1, op.y1), dev(op.x2, op.y2));
        break;
    case PrintOp::Box:
    case PrintOp::FilledBox:
        p.setPen(painterPen(op));
        // A filled box takes the line colour for its inside. A plain box is filled with its fill
        // colour only for fill style 0 and otherwise stays open.
        p.setBrush(op.kind == PrintOp::FilledBox ? QBrush(opaque(op.color))
                   : op.fillStyle == 0           ? QBrush(opaque(op.fillColor))
                                                 : QBrush());
        // The corners may come in any order; normalized() turns a negative width or height around.
        p.drawRect(QRectF(dev(op.x1, op.y1), dev(op.x2, op.y2)).normalized());
        break;
    case PrintOp::Circle: {
        const QSizeF r = ellipseRadii(op);
        // The radii are converted separately for each axis, so a circle stays round on a device
        // whose two resolutions differ.
        paintCircle(p, op, dev(op.x1, op.y1), dev(r.width(), r.height()));
        break;
    }
    default: break;
    }
}

void PainterBackend::picture(const QImage& img, double x, double y, double w, double h)
{
    withPainter([&](QPainter& p) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched to the given width and height; its own proportions are not kept.
        p.drawImage(QRectF(dev(x, y), dev(x + w, y + h)), img);
        p.restore();
    });
}

// --- picture box --------------------------------------------------------------

namespace {

// A picture box is measured in screen twips: 15 twips to the pixel.
constexpr double kScreenDpi = 96.0;

// Draws straight into an image that it does not own, so the image must outlive it. The document
// calls do nothing and m_painter is never started here; each drawing goes through idleDevice().
class ImageBackend final : public PainterBackend {
public:
    explicit ImageBackend(QImage* target)
        : PainterBackend(kScreenDpi, kScreenDpi, true), m_target(target)
    {
    }
    // The page is the image itself: 640 pixels are 9600 twips.
    double pageWidth() const override { return m_target->width() * kTwipsPerInch / kScreenDpi; }
    double pageHeight() const override { return m_target->height() * kTwipsPerInch / kScreenDpi; }
    void begin(int, int, double, double) override {}
    void newPage() override {}
    void endDoc() override {}
    void killDoc() override {}
    void clear() override { m_target->fill(Qt::white); }

protected:
    QPaintDevice* idleDevice() override { return m_target; }

private:
    QImage* m_target;
};

// Every value other than Landscape counts as portrait.
QPageLayout::Orientation qtOrientation(int orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// --- PDF file -------------------------------------------------------------------

constexpr int kPdfDpi = 600;
constexpr double kPdfMarginPoints = 18;  // 360 twips, as the recording backend

class PdfBackend final : public PainterBackend {
public:
    explicit PdfBackend(std::function<QString()> fileForDocument)
        : PainterBackend(kPdfDpi, kPdfDpi, false), m_fileFor(std::move(fileForDocument))
    {
        // Gives the page size a meaning before begin(), so a layout can be measured ahead of the
        // document.
        configure(Paper::A4, Orientation::Portrait, 0, 0);
    }
    ~PdfBackend() override
    {
        // The painter belongs to the base class and would outlive m_writer, so it has to be ended
        // here while its device still exists.
        if (m_painter.isActive())
            m_painter.end();
    }
    void configure(int paper, int orientation, double uw, double uh) override
    {
        const QMarginsF margins(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints);
        m_layout = QPageLayout(pageSizeForPaper(paper, uw, uh), qtOrientation(orientation), margins,
                               QPageLayout::Point);
    }
    // Only the area inside the margins counts: an A4 sheet 595 points wide loses 36 and leaves 559
    // points, or 11180 twips.
    double pageWidth() const override { return m_layout.paintRect(QPageLayout::Point).width() * kTwipsPerPoint; }
    double pageHeight() const override { return m_layout.paintRect(QPageLayout::Point).height() * kTwipsPerPoint; }
    void begin(int paper, int orientation, double uw, double uh) override
    {
        configure(paper, orientation, uw, uh);
        // The name is asked for once per document, so each begin() can write to a new file.
        m_file = m_fileFor();
        m_writer = std::make_unique<QPdfWriter>(m_file);
        m_writer->setResolution(kPdfDpi);
        m_writer->setCreator(QStringLiteral("qmv"));
        // Resolution and layout must be set before the painter starts, since the first page is
        // opened with them.
        m_writer->setPageLayout(m_layout);
        if (!m_painter.begin(m_writer.get())) {
            // Dropping the writer on failure makes a later newPage() do nothing.
            m_writer.reset();
            throw PrintError(QStringLiteral("PDF ファイルに書き込めません: %1").arg(m_file).toStdString());
        }
    }
    void newPage() override
    {
        if (m_writer)
            m_writer->newPage();
    }
    void endDoc() override
    {
        // The painter must end before its writer goes, as ending it is what finishes the PDF.
        m_painter.end();
        m_writer.reset();
    }
    void killDoc() override
    {
        // The document is closed first, so that the file is no longer open when it is removed.
        endDoc();
        QFile::remove(m_file);
    }

private:
    std::function<QString()> m_fileFor;
    QPageLayout m_layout;
    QString m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

// --- CUPS printer ---------------------------------------------------------------

class PrinterBackend final : public PainterBackend {
public:
    // The base class is initialised before the members, so the resolution is read while the
    // pointer still holds the printer, ahead of the move into m_printer.
    explicit PrinterBackend(std::unique_ptr<QPrinter> printer)
        : PainterBackend(printer->resolution(), printer->resolution(), false), m_printer(std::move(printer))
    {
        // Puts the origin at the corner of the printable area, the same area that pageWidth() and
        // pageHeight() measure.
        m_printer->setFullPage(false);
        m_printer->setDocName(QStringLiteral("qmv"));
    }
    ~PrinterBackend() override
    {
        // As for the PDF, the painter must end before the printer it draws on is destroyed.
        if (m_painter.isActive())
            m_painter.end();
    }
    void configure(int paper, int orientation, double uw, double uh) override
    {
        m_printer->setPageSize(pageSizeForPaper(paper, uw, uh));
        m_printer->setPageOrientation(qtOrientation(orientation));
    }
    double pageWidth() const override
    {
        return m_printer->pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
    }
    double pageHeight() const override
    {
        return m_printer->pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
    }
    void begin(int paper, int orientation, double uw, double uh) override
    {
        configure(paper, orientation, uw, uh);
        if (!m_painter.begin(m_printer.get()))
            throw PrintError(QStringLiteral("プリンタ %1 に印刷できません。").arg(m_printer->printerName()).toStdString());
    }
    void newPage() override { m_printer->newPage(); }
    void endDoc() override { m_painter.end(); }
    void killDoc() override
    {
        // The job is aborted before the painter ends; ending it first would complete the document
        // and hand it to the print system.
        m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

std::unique_ptr<PrintBackend> makeImageBackend(QImage* target)
{
    return std::make_unique<ImageBackend>(target);
}

std::unique_ptr<PrintBackend> makePdfBackend(const QString& nativeFile)
{
    // The name is copied into the function and is the same for each document, so a second begin()
    // writes over the first file.
    return std::make_unique<PdfBackend>([nativeFile] { return nativeFile; });
}

std::unique_ptr<PrintBackend> makePdfDocumentsBackend(std::function<QString()> fileForDocument)
{
    return std::make_unique<PdfBackend>(std::move(fileForDocument));
}

std::unique_ptr<PrintBackend> makeCupsBackend(const QString& printerName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // An unknown printer name gives a null pointer instead of an exception, so the caller has to
    // test the result.
    if (info.isNull())
        return nullptr;
    return std::make_unique<PrinterBackend>(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

} // namespace qmv
