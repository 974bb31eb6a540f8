#pragma once
// Reading printed output back in tests: a text at a position with its font
// and size on the recording backend, and a PDF file as text through
// poppler's pdftotext.

#include "platform/print/PrintContext.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>
#include <gtest/gtest.h>

namespace qmv::test {

// What a text item should be: its top-left corner in twips, font size and
// boldness, and the font name (the reports' gothic by default).
struct ExpectedText {
    double x = 0;
    double y = 0;
    QString text;
    double size = 0;
    bool bold = false;
    QString font = QStringLiteral("ＭＳ ゴシック");
};

// Success when the page holds exactly that text at exactly that place
// (within 0.01 twip) in that font, size and boldness; the failure message
// names what stands there instead.
::testing::AssertionResult hasTextAt(const RecordingBackend& rec, int page, const ExpectedText& want);

// The texts at a place of a page, joined in drawing order ("" for none).
QString textAt(const RecordingBackend& rec, int page, double x, double y);

// What stands over what on a recorded page: a text's box is its ink, from
// its first non-blank character to its last and as high as the glyphs of the
// installed font stand; lines, box edges and circle arcs are segments as wide
// as their pen. Each finding names both items. Texts and lines outside `area`
// (when given) are not looked at.
QStringList overlapsOnPage(const RecordingBackend& rec, int page, const QRectF& area = {});
// The findings of `now` that `before` (the same page printed without what is
// being judged) does not have.
QStringList addedFindings(const QStringList& now, const QStringList& before);
// The ink boxes of the page's texts as above, in drawing order.
QList<std::pair<QString, QRectF>> textBoxes(const RecordingBackend& rec, int page);

// The weight comparison table of a recorded page read back as a clerk reads
// it: the rows with three weights (定尺, 取付, 差引; a text "1,229 Kg" each)
// from left to right, the diameter rows in print order and the total row
// (the one such row without a diameter label). Success when each row's 差引
// is its 定尺 less its 取付 as printed, the 差引 column adds to the total's,
// and the page has diameter rows and one total row.
::testing::AssertionResult differencesAsPrinted(const RecordingBackend& rec, int page = 1);

// pdftotext's output of the file with the given options (UTF-8); "" when the
// tool is missing or fails. -layout keeps the columns.
QString pdfText(const QString& file, const QStringList& options = {QStringLiteral("-layout")});
// A text without its blanks: poppler spaces spread-out characters its own
// way, and reads the font's full-width tilde back as a wave dash.
QString packedText(const QString& text);
// Pages of a pdftotext output (one form feed ends each page).
int pdfPages(const QString& text);

// A PDF's pages as poppler reads them back: each page's size and the words on
// it, in points from the page's top-left corner. Text that lies outside a
// page is not read. Empty when pdftotext is missing or fails.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};
QList<PdfPage> pdfLayout(const QString& file);

} // namespace qmv::test
