// The program's printers: the installed list plus the built-in PDF printer,
// the current printer, the test factory and the PDF documents under the root.

#include "platform/print/PrintContext.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <gtest/gtest.h>

using namespace qmv;

namespace {

// The tests share the state behind the static Printers calls: the installed list, the current
// printer, the backend factory and the page set-up. The fixture resets it after each test so that
// the next one starts fresh, and its root folder takes the PDF files.
class PrintersTest : public test::RootTest {
protected:
    void TearDown() override { Printers::resetForTests(); }
};

} // namespace

TEST_F(PrintersTest, InstalledPrintersPlusTheBuiltInPdfPrinter)
{
    Printers::setInstalledForTests({QStringLiteral("EPSON VP-4200"), QStringLiteral("LBP")});
    EXPECT_EQ(Printers::names(),
              QStringList({QStringLiteral("EPSON VP-4200"), QStringLiteral("LBP"), QStringLiteral("PDF")}));
    EXPECT_TRUE(Printers::exists(QStringLiteral("LBP")));
    EXPECT_TRUE(Printers::exists(QStringLiteral("PDF")));
    EXPECT_FALSE(Printers::exists(QStringLiteral("epson vp-4200")));  // device names match exactly

    // A CUPS queue that is also called "PDF" is listed once.
    Printers::setInstalledForTests({QStringLiteral("PDF"), QStringLiteral("LBP")});
    // The queue named first in the list is the one left out: the built-in printer keeps its place
    // at the end.
    EXPECT_EQ(Printers::names(), QStringList({QStringLiteral("LBP"), QStringLiteral("PDF")}));

    Printers::setInstalledForTests({});
    EXPECT_EQ(Printers::names(), QStringList({QStringLiteral("PDF")}));
}

TEST_F(PrintersTest, CurrentPrinterStartsAtTheMachineDefault)
{
    // The second argument names the machine's default printer.
    Printers::setInstalledForTests({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
    EXPECT_EQ(Printers::current(), QStringLiteral("B"));
    Printers::setCurrent(QStringLiteral("A"));
    EXPECT_EQ(Printers::current(), QStringLiteral("A"));
    // The program's choice never becomes the machine's default.
    EXPECT_EQ(Printers::systemDefault(), QStringLiteral("B"));

    // Needed because the choice of "A" made above would otherwise still be in force and hide the
    // default.
    Printers::resetForTests();
    Printers::setInstalledForTests({QStringLiteral("A")}, QString());
    EXPECT_EQ(Printers::current(), QStringLiteral("PDF"));  // no default: the built-in printer
    // With the second argument left out, the first printer of the list is the default; the empty
    // string above said that there is none.
    Printers::setInstalledForTests({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(Printers::current(), QStringLiteral("A"));
}

TEST_F(PrintersTest, ReportsGetTheBackendOfTheCurrentPrinterWithItsPageSetup)
{
    Printers::setInstalledForTests({QStringLiteral("EPSON VP-4200")});
    // The factory holds references to these two locals, so no context may be opened through it
    // once the test body has ended.
    QStringList asked;
    RecordingBackend* rec = nullptr;
    Printers::setBackendFactory([&](const QString& printer) {
        asked << printer;
        auto b = std::make_unique<RecordingBackend>();
        // Taken before the backend is handed over. The context owns it from then on, so rec may be
        // read only while ctx lives.
        rec = b.get();
        return b;
    });
    // Set before openContext, which carries it into the fields of the new context; the backend
    // learns of it when Print begins the document.
    Printers::setPageSetup({Paper::A3, Orientation::Landscape, 0, 0});
    auto ctx = Printers::openContext();
    EXPECT_EQ(asked, QStringList({QStringLiteral("EPSON VP-4200")}));
    EXPECT_EQ(ctx->PaperSize, Paper::A3);
    EXPECT_EQ(ctx->Orientation, Orientation::Landscape);
    ctx->Print(QStringLiteral("x"));
    ctx->EndDoc();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->beginPaper(), Paper::A3);
    EXPECT_EQ(rec->beginOrientation(), Orientation::Landscape);
}

TEST_F(PrintersTest, BuiltInPdfPrinterWritesEachDocumentToANewFileUnderTheRoot)
{
    PrintContext p(makePrinterBackend(QStringLiteral("PDF")));
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    p.Print(QStringLiteral("一枚目"));
    p.EndDoc();
    // Read before the next document, since only the path of the latest one can be asked for.
    const QString first = Printers::lastPdfDocument();
    p.Print(QStringLiteral("二枚目"));
    p.EndDoc();
    const QString second = Printers::lastPdfDocument();

    EXPECT_NE(first, second);
    const QString folder = QDir(env.root()).filePath(QStringLiteral("QMV/PRINTS"));
    for (const QString& file : {first, second}) {
        EXPECT_EQ(QFileInfo(file).absolutePath(), folder);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        // A PDF file begins with this signature, so the file was really written and not just
        // created.
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    }
}

TEST_F(PrintersTest, AbandonedDocumentLeavesNoFile)
{
    PrintContext p(makePrinterBackend(QStringLiteral("PDF")));
    p.Print(QStringLiteral("x"));
    p.KillDoc();
    // Holds for a path whose file is gone as well as for an empty path.
    EXPECT_FALSE(QFileInfo::exists(Printers::lastPdfDocument()));
}

TEST_F(PrintersTest, UnknownPrinterStillPrints)
{
    // A printer that has gone away falls back to the machine default, or to
    // the built-in printer on a machine without one. Never print on paper here.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this machine has a default printer";
    // Reached only where the fallback is the built-in printer, so the job ends in a PDF file that
    // can be looked for.
    PrintContext p(makePrinterBackend(QStringLiteral("No Such Printer")));
    p.Print(QStringLiteral("x"));
    p.EndDoc();
    EXPECT_TRUE(QFileInfo::exists(Printers::lastPdfDocument()));
}
