#pragma once
// The printer context every report draws through. It keeps the state the
// reports rely on from one step to the next: current position in twips from
// the top-left of the printable area, font name, size and bold, colour, line
// width and style, and an optional user scale. Backends turn the operations
// into a printed page, a PDF file, an image on screen, or a recording that
// tests read back.

#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QPaintDevice;

namespace qmv {

// A device that cannot take the document (a PDF file that cannot be
// written, a printer that refuses the job). The report stops; its caller
// shows what() to the user.
struct PrintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Paper codes.
namespace Paper {
enum : int { A3 = 8, A4 = 9, A5 = 11, B5 = 13 /* JIS */, B6 = 88 /* JIS */, User = 256 };
}
namespace Orientation {
enum : int { Portrait = 1, Landscape = 2 };
}
enum class BoxKind { None, Box, Filled };

// Paper size in twips (portrait, whole sheet) for a paper code; User takes
// the given width and height; an unknown code is A4.
QSizeF paperSizeTwips(int paper, double userWidth = 0, double userHeight = 0);

// A colour number as the reports store it (0x00BBGGRR) as a QRgb. Colours
// handed to the context are QRgb values; their alpha is ignored.
inline QRgb vbColor(qint64 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Twips per inch and per point.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

struct FontState {
    QString name = QStringLiteral("ＭＳ 明朝");
    double size = 9.0;  // points, as requested
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One recorded operation, coordinates in twips (after the user scale).
struct PrintOp {
    enum Kind { Text, Line, Box, FilledBox, Circle, Picture, NewPage, EndDoc, KillDoc } kind = Text;
    // Text: x1,y1 the top-left of the cell, y2 its foot; x2 its right end
    // as the recording backend measures the text (x1 for the others, which
    // measure a text only to move the position on).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    FontState font;
    QRgb color = 0;
    int drawWidth = 1;
    int drawStyle = 0;
    // Circle: x1,y1 the centre; radius in twips along the larger axis (see
    // ellipseRadii); angles as given (a negative one asks for a radius line).
    double radius = 0, startAngle = NAN, endAngle = NAN, aspect = 1.0;
    int page = 1;
    // Box and Circle: FillStyle 0 fills the inside with fillColor.
    int fillStyle = 1;
    QRgb fillColor = 0;
};

// Horizontal and vertical radius of a Circle op in twips: with aspect below 1
// the radius is the horizontal one and the vertical is radius × aspect; above
// 1 the radius is the vertical one and the horizontal is radius ÷ aspect.
QSizeF ellipseRadii(const PrintOp& circle);

// What the drawing turns into.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // Page geometry in twips (printable area).
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Metrics in twips for the given font: width of a text and height of one line.
    virtual double textWidth(const FontState& f, const QString& text) const = 0;
    virtual double lineHeight(const FontState& f) const = 0;
    // The size the device actually uses for a requested size.
    virtual double actualFontSize(const FontState& f) const { return f.size; }
    // Page set-up for the next document; geometry follows it until begin().
    virtual void configure(int paper, int orientation, double userWidth, double userHeight)
    {
        (void)paper, (void)orientation, (void)userWidth, (void)userHeight;
    }
    virtual void begin(int paper, int orientation, double userWidth, double userHeight) = 0;
    virtual void draw(const PrintOp& op) = 0;     // Text, Line, Box, FilledBox, Circle
    virtual void picture(const QImage& img, double x, double y, double w, double h) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void killDoc() = 0;
    // Picture boxes: wipe the surface (Cls). Pages have nothing to wipe.
    virtual void clear() {}
};

class PrintContext {
public:
    explicit PrintContext(std::unique_ptr<PrintBackend> backend);
    ~PrintContext();

    PrintBackend& backend() { return *m_backend; }

    // Page set-up: before the first output of a document.
    int PaperSize = Paper::A4;
    int Orientation = Orientation::Portrait;
    double UserWidth = 0, UserHeight = 0;  // twips, for Paper::User

    // Drawing state.
    double CurrentX = 0;
    double CurrentY = 0;
    void setFontName(const QString& n) { m_font.name = n; }
    double FontSize() const;  // the size actually used
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool b) { m_font.bold = b; }
    void setFontItalic(bool b) { m_font.italic = b; }
    void setFontUnderline(bool b) { m_font.underline = b; }
    const FontState& font() const { return m_font; }
    void setFont(const FontState& f) { m_font = f; }
    QRgb ForeColor = qRgb(0, 0, 0);
    int DrawWidth = 1;  // device pixels
    int DrawStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent, 6 inside solid
    int FillStyle = 1;  // 0 solid, 1 transparent
    QRgb FillColor = qRgb(0, 0, 0);

    // Scale: the printable area in current units.
    void Scale(double x1, double y1, double x2, double y2);
    void ScaleReset();  // back to twips
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The printable area in twips for the current page set-up.
    double Width() const { syncPage(); return m_backend->pageWidth(); }
    double Height() const { syncPage(); return m_backend->pageHeight(); }

    // Print items joined; with endLine the position returns to ScaleLeft and
    // moves down one line of the current font; without, CurrentX moves to the
    // end of the text (the trailing ";" form).
    void Print(const QString& text = QString(), bool endLine = true);
    void Print(const QStringList& items, bool endLine = true);
    double TextWidth(const QString& text) const;   // current units
    double TextHeight(const QString& text = QStringLiteral("A")) const;  // lines × line height

    // Line from (x1,y1) to (x2,y2); color < 0 uses ForeColor, else a QRgb
    // (vbColor() converts a stored colour number). Leaves the
    // position at (x2,y2).
    void Line(double x1, double y1, double x2, double y2, qint64 color = -1, BoxKind kind = BoxKind::None);
    // Circle or arc: the radius (in horizontal units) applies to the larger
    // axis, aspect is vertical ÷ horizontal. Angles in radians
    // counter-clockwise from east (NAN = none); a negative angle also draws the
    // radius to that end. Leaves the position at the centre.
    void Circle(double x, double y, double radius, qint64 color = -1,
                double start = NAN, double end = NAN, double aspect = 1.0);
    void PaintPicture(const QImage& img, double x, double y, double w, double h);
    void Cls();  // picture boxes: clear, position to 0,0

    void NewPage();  // ends the page; position to the top-left of the next one
    void EndDoc();   // ends the document; a NewPage just before adds no sheet
    void KillDoc();
    int Page() const { return m_page; }

    // Twips ↔ current units.
    double toTwipsX(double x) const;
    double toTwipsY(double y) const;
    double toTwipsW(double w) const;
    double toTwipsH(double h) const;

    // Save and restore font, colours, line width and style, scale and
    // position (used by blocks that must leave the context as they found it).
    struct State;
    State save() const;
    void restore(const State& s);

    // Current units ↔ twips, the other way round.
    double fromTwipsX(double x) const;
    double fromTwipsY(double y) const;
    double fromTwipsW(double w) const;
    double fromTwipsH(double h) const;

private:
    void ensureStarted();
    void finishDoc(bool kill);
    void syncPage() const;
    PrintOp makeOp(PrintOp::Kind kind) const;
    std::unique_ptr<PrintBackend> m_backend;
    FontState m_font;
    double m_scaleLeft = 0, m_scaleTop = 0, m_scaleW = 0, m_scaleH = 0;  // 0 width = twips
    bool m_userScale = false;
    bool m_started = false;
    bool m_pendingNewPage = false;
    int m_page = 1;
};

struct PrintContext::State {
    double currentX, currentY;
    FontState font;
    QRgb foreColor, fillColor;
    int drawWidth, drawStyle, fillStyle;
    double scaleLeft, scaleTop, scaleW, scaleH;
    bool userScale;
};

// Test backend: records every operation with deterministic metrics: a
// half-width character is size × 10 twips wide, a full-width one size × 20,
// a line is size × 20 × 1.25 twips high (rounded to whole twips).
class RecordingBackend : public PrintBackend {
public:
    // The printable area of an A4 portrait sheet; other papers and landscape
    // keep the same margins.
    RecordingBackend(double pageWidthTwips = 11906 - 720, double pageHeightTwips = 16838 - 720);
    double pageWidth() const override;
    double pageHeight() const override;
    double textWidth(const FontState& f, const QString& text) const override;
    double lineHeight(const FontState& f) const override;
    void begin(int paper, int orientation, double userWidth, double userHeight) override;
    void draw(const PrintOp& op) override;
    void picture(const QImage& img, double x, double y, double w, double h) override;
    void newPage() override;
    void endDoc() override;
    void killDoc() override;
    void configure(int paper, int orientation, double userWidth, double userHeight) override;

    const QList<PrintOp>& ops() const { return m_ops; }
    QList<PrintOp> texts() const;            // Text ops only
    std::optional<PrintOp> findText(const QString& text) const;  // first exact match
    QList<PrintOp> findTexts(const QString& text) const;          // every exact match
    QList<PrintOp> textsContaining(const QString& part) const;
    QList<PrintOp> ofKind(PrintOp::Kind kind) const;
    QList<PrintOp> onPage(int page) const;
    void clearOps() { m_ops.clear(); }
    int pages() const { return m_pages; }
    bool ended() const { return m_ended; }
    int beginPaper() const { return m_paper; }
    int beginOrientation() const { return m_orientation; }

private:
    double m_w, m_h;
    double m_marginW, m_marginH;  // sheet minus printable area, kept for every paper
    QList<PrintOp> m_ops;
    int m_pages = 0;
    bool m_ended = false;
    int m_paper = 0, m_orientation = 0;
};

// Draws onto a QPainter over a paint device: a printer, a PDF writer or an
// image (a picture box on screen). Font names map to installed fonts
// (ＭＳ 明朝 → IPAMincho, ＭＳ ゴシック → IPAGothic, ＭＳ Ｐゴシック → IPAPGothic ...).
std::unique_ptr<PrintBackend> makeImageBackend(QImage* target);
// A PDF file (a "print to file"). Pages have 360-twip margins, as the
// recording backend; lines are drawn for a 600 dpi device.
std::unique_ptr<PrintBackend> makePdfBackend(const QString& nativeFile);
// A printer by name: a CUPS printer, or the built-in PDF printer that writes
// each document to "\QMV\PRINTS\" under the data root.
std::unique_ptr<PrintBackend> makePrinterBackend(const QString& printerName);

// Installed font family for a font name the reports use.
QString mapFontName(const QString& reportFontName);

// The printers this program can use, and its current printer ("default
// printer" in the suite means this program's current printer; the machine's
// default is never changed).
namespace Printers {
inline constexpr const char* kPdfPrinter = "PDF";
QStringList names();             // CUPS printers + the built-in PDF printer
QString current();
void setCurrent(const QString& name);  // no check: unknown names fall back when printing
bool exists(const QString& name);
// A stored printer name as a printer box shows it: the name while this
// machine has that printer, else the printer a print would go to now.
QString installedOrCurrent(const QString& name);
// Tests replace the list of installed printers.
// The one-argument form makes the first name the machine's default printer.
void setInstalledForTests(const QStringList& names);
void setInstalledForTests(const QStringList& names, const QString& systemDefault);
// Back to the real printers, no current choice, no factory.
void resetForTests();
// The machine's default printer, or "" when there is none.
QString systemDefault();
// Paper and orientation of this program's printer; openContext applies them.
struct PageSetup {
    int paper = Paper::A4;
    int orientation = Orientation::Portrait;
    double userWidth = 0, userHeight = 0;  // twips, for Paper::User
};
PageSetup pageSetup();
void setPageSetup(const PageSetup& s);
// A context on the current printer with its page set-up.
std::unique_ptr<PrintContext> openContext();
// The file the built-in PDF printer wrote last ("" before the first).
QString lastPdfDocument();
// The backend a report gets: makePrinterBackend(current()) unless a factory is
// installed (tests install one that returns a RecordingBackend).
std::unique_ptr<PrintBackend> openCurrent();
void setBackendFactory(std::function<std::unique_ptr<PrintBackend>(const QString& printer)> f);
} // namespace Printers

} // namespace qmv
