#pragma once
// Report runs in tests: the report printer is a recording the test keeps
// after the run has closed its document, optionally failing at a chosen
// drawing operation.

#include "shared/SharedFixture.h"
#include "platform/print/PrintContext.h"
#include "support/PrintAsserts.h"
#include "shared/reports/ReportKit.h"

#include <memory>

namespace qmv::test {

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

class ReportTest : public SharedTest {
protected:
    RecordingBackend rec;
    int failAt = 0;
    int killed = 0;

    void SetUp() override
    {
        SharedTest::SetUp();
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                       QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        Printers::setPageSetup({Paper::B5, Orientation::Portrait, 0, 0});
        Printers::setBackendFactory([this](const QString&) {
            return std::make_unique<ForwardingBackend>(rec, failAt, killed);
        });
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

} // namespace qmv::test
