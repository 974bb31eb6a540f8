#include "platform/print/PainterBackend.h"
#include "platform/print/PrintContext.h"

#include "platform/core/DataRoot.h"

#include <QDateTime>
#include <QPrinterInfo>

namespace qmv {

namespace {

constexpr const char* kPrintsFolder = "\\QMV\\PRINTS\\";

struct PrinterState {
    std::optional<QStringList> installed;  // set by tests
    QString installedDefault;              // the machine default that goes with it
    QString current;                       // "" until the program chooses one
    Printers::PageSetup setup;
    std::function<std::unique_ptr<PrintBackend>(const QString&)> factory;
    QString lastPdf;
};

PrinterState& state()
{
    static PrinterState s;
    return s;
}

QString pdfPrinter()
{
    return QString::fromLatin1(Printers::kPdfPrinter);
}

QStringList installedPrinters()
{
    const PrinterState& s = state();
    return s.installed ? *s.installed : QPrinterInfo::availablePrinterNames();
}

// A fresh file for each document the built-in PDF printer receives.
QString nextPdfFile()
{
    const QString folder = QString::fromLatin1(kPrintsFolder);
    if (!DataRoot::makePath(folder))
        throw PrintError(QStringLiteral("印刷フォルダを作成できません: %1").arg(DataRoot::resolve(folder)).toStdString());
    const QString base = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString name = base + QStringLiteral(".pdf");
    for (int n = 2; DataRoot::exists(folder + name); ++n)
        name = QStringLiteral("%1-%2.pdf").arg(base).arg(n);
    const QString path = DataRoot::resolve(folder + name);
    state().lastPdf = path;
    return path;
}

} // namespace

std::unique_ptr<PrintBackend> makePrinterBackend(const QString& printerName)
{
    if (printerName != pdfPrinter()) {
        if (auto cups = makeCupsBackend(printerName))
            return cups;
        // A printer that has gone away: print where the machine prints by
        // default, or to the built-in printer, rather than lose the report.
        const QString fallback = QPrinterInfo::defaultPrinterName();
        if (!fallback.isEmpty() && fallback != pdfPrinter())
            if (auto cups = makeCupsBackend(fallback))
                return cups;
    }
    return makePdfDocumentsBackend(nextPdfFile);
}

namespace Printers {

QStringList names()
{
    // The built-in printer keeps its name even when a CUPS queue has the same
    // one (cups-pdf's default queue is "PDF"); it is listed once, last.
    QStringList out = installedPrinters();
    out.removeAll(pdfPrinter());
    out.append(pdfPrinter());
    return out;
}

QString systemDefault()
{
    const PrinterState& s = state();
    return s.installed ? s.installedDefault : QPrinterInfo::defaultPrinterName();
}

QString current()
{
    const PrinterState& s = state();
    if (!s.current.isEmpty())
        return s.current;
    const QString d = systemDefault();
    return d.isEmpty() ? pdfPrinter() : d;
}

void setCurrent(const QString& name)
{
    state().current = name;
}

bool exists(const QString& name)
{
    return names().contains(name);
}

QString installedOrCurrent(const QString& name)
{
    return exists(name) ? name : current();
}

void setInstalledForTests(const QStringList& list)
{
    setInstalledForTests(list, list.isEmpty() ? QString() : list.first());
}

void setInstalledForTests(const QStringList& list, const QString& systemDefaultName)
{
    state().installed = list;
    state().installedDefault = systemDefaultName;
}

void resetForTests()
{
    state() = PrinterState{};
}

PageSetup pageSetup()
{
    return state().setup;
}

void setPageSetup(const PageSetup& s)
{
    state().setup = s;
}

std::unique_ptr<PrintBackend> openCurrent()
{
    const PrinterState& s = state();
    if (s.factory)
        return s.factory(current());
    return makePrinterBackend(current());
}

void setBackendFactory(std::function<std::unique_ptr<PrintBackend>(const QString& printer)> f)
{
    state().factory = std::move(f);
}

std::unique_ptr<PrintContext> openContext()
{
    auto ctx = std::make_unique<PrintContext>(openCurrent());
    const PageSetup& s = state().setup;
    ctx->PaperSize = s.paper;
    ctx->Orientation = s.orientation;
    ctx->UserWidth = s.userWidth;
    ctx->UserHeight = s.userHeight;
    return ctx;
}

QString lastPdfDocument()
{
    return state().lastPdf;
}

} // namespace Printers
} // namespace qmv
