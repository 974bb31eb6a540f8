#pragma once
// Report runs in tests: the report printer is a recording the test keeps
// after the run has closed its document, optionally failing at a chosen
// drawing operation.

#include "shared/SharedFixture.h"
#include "platform/core/IniFile.h"
#include "platform/print/PrintContext.h"
#include "support/PrintAsserts.h"
#include "shared/reports/DorvanReportSettings.h"
#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTexts.h"
#include "shared/Session.h"
#include "shared/tally/Tally.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace qmv::test {

// Kilograms as the fixed-point amount the reports print, rounded half away
// from zero at the fourth decimal.
inline vb::Currency kg(double v)
{
    return vb::Currency::fromRaw(static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5)));
}

// A tally with the given diameters used: 10 + d bars of 6.0 m (length index
// 5), 123.4 kg in the cell, 123 kg in total, 120 kg installed, 2 welds, the
// grade `grade`.
inline shared::tally::TallyResult tallyOf(const std::vector<int>& sizes, const QString& grade)
{
    shared::tally::TallyResult r;
    for (int d : sizes) {
        r.Syu_TeiHonsu[d][5] = 10 + d;
        r.Syu_TeiJyuuryo[d][5] = kg(123.4);
        r.Syu_TeiJyuuryoKei[d] = kg(123);
        r.Syu_ToriJyuuryoKei[d] = kg(120);
        r.Syu_Assetu[d] = 2;
        r.Syu_SDMei[d] = grade;
        r.Syu_TeiJyuuryoSou += kg(123);
        r.Syu_ToriJyuuryoSou += kg(120);
        r.Syu_AssetuSou += 2;
    }
    return r;
}

// Diameter indexes 0 .. n-1.
inline std::vector<int> firstSizes(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

// The own-company name every report block reads, under [自社名] of ZAVUV.INI.
inline void writeOwnCompany(const QString& name)
{
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), name,
                                   QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
}

// The heading texts most report tests print under.
inline shared::reports::HeaderTexts sampleTexts(const QString& process = QString())
{
    return {QStringLiteral("丸山建設"), QStringLiteral("北町共同住宅新築工事"), QStringLiteral("北町"), process,
            QString(), QString(), QStringLiteral("2025"), QStringLiteral("6"), QStringLiteral("1")};
}

// Seven diameters (D10, D13, D19, D29, D32, D35, D51) with 1,234 bars of the
// first length at 1,234.5 kg, 1,242 kg in total and 1,200 kg installed, 12
// welds each, grade SD345.
inline shared::tally::TallyResult sampleTally()
{
    shared::tally::TallyResult r;
    for (int d : {0, 1, 3, 6, 7, 8, 11}) {
        r.Syu_TeiHonsu[d][0] = 1234;
        r.Syu_TeiJyuuryo[d][0] = kg(1234.5);
        r.Syu_TeiJyuuryoKei[d] = kg(1242);
        r.Syu_ToriJyuuryoKei[d] = kg(1200);
        r.Syu_Assetu[d] = 12;
        r.Syu_SDMei[d] = QStringLiteral("SD345");
    }
    r.Syu_TeiJyuuryoSou = kg(1242 * 7);
    r.Syu_ToriJyuuryoSou = kg(1200 * 7);
    return r;
}

// Sends the session's reports to the built-in PDF printer; the caller resets
// the printers when it is done.
inline void usePdfPrinter(Session& s)
{
    Printers::resetForTests();
    Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
    s.SyukeiPrinterName = QStringLiteral("PDF");
}

// Report runs into the built-in PDF printer, read back with poppler.
class PdfReportTest : public SharedTest {
protected:
    shared::reports::HeaderTexts texts = sampleTexts(QStringLiteral("生材加工"));
    shared::tally::TallyResult r = sampleTally();

    void SetUp() override
    {
        SharedTest::SetUp();
        usePdfPrinter(s);
        writeOwnCompany(QStringLiteral("鉄筋工業"));
    }
    void TearDown() override
    {
        Printers::resetForTests();
        SharedTest::TearDown();
    }
    // The packed text of the last document, with its page count.
    QString lastDocument(int* pages = nullptr) const
    {
        const QString text = pdfText(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
        if (pages)
            *pages = static_cast<int>(text.count(QChar('\f')));
        return packedText(text);
    }
    void expectAll(const QString& text, std::initializer_list<const char*> wants) const
    {
        for (const char* want : wants)
            EXPECT_TRUE(text.contains(packedText(QString::fromUtf8(want)))) << want;
    }
};

// Hands every operation to a recording the test owns; throws PrintError at
// the `failAt`-th drawing operation (1-based; 0 never).
class ForwardingBackend : public PrintBackend {
public:
    ForwardingBackend(RecordingBackend& rec, int failAt, int& killed) : m_rec(rec), m_failAt(failAt), m_killed(killed) {}
    double pageWidth() const override { return m_rec.pageWidth(); }
    double pageHeight() const override { return m_rec.pageHeight(); }
    double textWidth(const FontState& f, const QString& t) const override { return m_rec.textWidth(f, t); }
    double lineHeight(const FontState& f) const override { return m_rec.lineHeight(f); }
    void configure(int pa, int o, double w, double h) override { m_rec.configure(pa, o, w, h); }
    void begin(int pa, int o, double w, double h) override { m_rec.begin(pa, o, w, h); }
    void draw(const PrintOp& op) override
    {
        if (m_failAt > 0 && ++m_drawn == m_failAt)
            throw PrintError("printer fault");
        m_rec.draw(op);
    }
    void picture(const QImage& i, double x, double y, double w, double h) override { m_rec.picture(i, x, y, w, h); }
    void newPage() override { m_rec.newPage(); }
    void endDoc() override { m_rec.endDoc(); }
    void killDoc() override
    {
        ++m_killed;
        m_rec.killDoc();
    }

private:
    RecordingBackend& m_rec;
    int m_failAt;
    int m_drawn = 0;
    int& m_killed;
};

// The report printer "Canon LBP" (B5 portrait, an "EPSON VP-4200" beside
// it) drawing into `rec`, failing at the `failAt`-th operation (read when
// each document starts); `killed` counts discarded documents.
// The installed printers (the first the default and current one), each
// printing into `rec`; by default two printers and B5 portrait paper, with
// `setup` empty the paper is left as it was.
inline void useRecordingPrinters(RecordingBackend& rec, const int& failAt, int& killed,
                                 const QStringList& installed = {QStringLiteral("Canon LBP"),
                                                                 QStringLiteral("EPSON VP-4200")},
                                 std::optional<Printers::PageSetup> setup = Printers::PageSetup{Paper::B5, Orientation::Portrait, 0, 0})
{
    Printers::resetForTests();
    Printers::setInstalledForTests(installed, installed.value(0));
    Printers::setCurrent(installed.value(0));
    if (setup)
        Printers::setPageSetup(*setup);
    Printers::setBackendFactory([&rec, &failAt, &killed](const QString&) {
        return std::make_unique<ForwardingBackend>(rec, failAt, killed);
    });
}

class ReportTest : public SharedTest {
protected:
    RecordingBackend rec;
    int failAt = 0;
    int killed = 0;

    void SetUp() override
    {
        SharedTest::SetUp();
        useRecordingPrinters(rec, failAt, killed);
    }
    void TearDown() override
    {
        Printers::resetForTests();
        SharedTest::TearDown();
    }
    int killedDocs() const { return killed; }

    // Height of one line of the report font, as the backend measures it.
    double h(double size, bool bold) const
    {
        FontState f;
        f.name = shared::reports::reportFont();
        f.size = size;
        f.bold = bold;
        return rec.lineHeight(f);
    }
    // Texts placed at (x, y) on a page.
    QList<PrintOp> textsAt(int page, double x, double y) const
    {
        QList<PrintOp> out;
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.01 && qAbs(op.y1 - y) < 0.01)
                out << op;
        return out;
    }
    QString textAt(int page, double x, double y) const { return test::textAt(rec, page, x, y); }
    // Whether a line from (x1, y1) to (x2, y2) of that width is on the page.
    bool hasLine(int page, double x1, double y1, double x2, double y2, int width) const
    {
        for (const PrintOp& op : rec.onPage(page))
            if (op.kind == PrintOp::Line && qAbs(op.x1 - x1) < 0.01 && qAbs(op.y1 - y1) < 0.01
                && qAbs(op.x2 - x2) < 0.01 && qAbs(op.y2 - y2) < 0.01 && op.drawWidth == width)
                return true;
        return false;
    }
    int endDocs() const { return static_cast<int>(rec.ofKind(PrintOp::EndDoc).size()); }
};

// The tally programs' layouts on the recording: the sample heading texts and
// their settings, eras taken against a fixed day.
class DorvanReportTest : public ReportTest {
protected:
    shared::reports::HeaderTexts texts = sampleTexts();
    shared::reports::DorvanReportSettings d;

    void SetUp() override
    {
        ReportTest::SetUp();
        d.today = QDate(2026, 12, 18);
    }
};

} // namespace qmv::test
