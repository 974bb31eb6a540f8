#pragma once
// The QPainter side of printing, shared by the picture box, PDF and printer
// backends. Private to the print area: reports use PrintContext.h.

#include "platform/print/PrintContext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <memory>
#include <vector>

namespace qmv {

// Draws a text, line, box or circle of a print on a painter, setting the
// pen and brush it needs (and the font, for a text): positions in twips on
// a device of dpiX × dpiY dots an inch, a text in `font` with its baseline
// `ascent` device pixels below the top of its cell.
void paintOp(QPainter& p, const PrintOp& op, double dpiX, double dpiY, const QFont* font = nullptr, double ascent = 0);
// The font a painter draws a print's font with, `px` device pixels high,
// hinted only where `hinting` (a screen's picture box).
QFont painterFont(const FontState& f, int px, bool hinting);

class PainterBackend : public PrintBackend {
public:
    ~PainterBackend() override;
    double textWidth(const FontState& f, const QString& text) const override;
    double lineHeight(const FontState& f) const override;
    double actualFontSize(const FontState& f) const override;
    void draw(const PrintOp& op) override;
    void picture(const QImage& img, double x, double y, double w, double h) override;

protected:
    PainterBackend(double dpiX, double dpiY, bool hinting);
    // A device to open a painter on for one operation when no document is
    // open (picture boxes draw without begin/end); null for pages.
    virtual QPaintDevice* idleDevice() { return nullptr; }

    QPainter m_painter;  // open from begin() to endDoc() on paged devices

private:
    // A font as the device realises it, made once for each face and size a
    // print asks for: a layout changes fonts from one text to the next.
    struct Font {
        QString name;
        int px;
        bool bold, italic, underline;
        QFont font;
        QFontMetricsF metrics;
        double ascent;     // device pixels
        double lineHeight; // twips
    };
    int pixelSize(double points) const;
    const Font& fontFor(const FontState& f) const;
    QPointF dev(double x, double y) const;
    void withPainter(const std::function<void(QPainter&)>& fn);

    double m_dpiX, m_dpiY;
    bool m_hinting;
    mutable std::vector<std::unique_ptr<Font>> m_fonts; // each font asked for, the last first
};

// A PDF backend that asks for a new file at the start of each document.
std::unique_ptr<PrintBackend> makePdfDocumentsBackend(std::function<QString()> fileForDocument);
// A CUPS printer, or null when no printer has that name.
std::unique_ptr<PrintBackend> makeCupsBackend(const QString& printerName);

} // namespace qmv
