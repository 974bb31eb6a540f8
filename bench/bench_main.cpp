// One main for every benchmark: a headless QApplication (fonts, widgets and
// databases all need one) with the suite's boxes on its screen and what the
// programs' screens install, then Google Benchmark.
#include "platform/ui/ScreenMessages.h"
#include "shared/forms/ScreenServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The display --benchmark_format names, noting every benchmark that stopped
// with an error (SkipWithError): the program then ends non-zero, so that a
// script never takes a benchmark that could not run its path for one that
// ran.
class ErrorNotingReporter final : public benchmark::BenchmarkReporter {
public:
    ErrorNotingReporter() : m_display(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.error_occurred)
                m_errors.push_back(r.benchmark_name() + ": " + r.error_message);
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }

    const std::vector<std::string>& errors() const { return m_errors; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    std::vector<std::string> m_errors;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qmv::installScreenMessages();
    qmv::shared::installScreenServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorNotingReporter display;
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    // Said on stderr too: a script that keeps only the file output shows why.
    for (const std::string& e : display.errors())
        std::fprintf(stderr, "stopped with an error: %s\n", e.c_str());
    return display.errors().empty() ? 0 : 1;
}
