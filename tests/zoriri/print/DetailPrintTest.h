#pragma once
// The main program on a temporary data folder with a processing list to
// print, its report printer a recording the test keeps.

#include "shared/reports/ReportTestSupport.h"
#include "support/FormSteps.h"
#include "zoriri/ZoririTestSupport.h"

namespace qmv::zoriri::test {

using qmv::test::settle;

class DetailPrintTest : public ZoririTest {
protected:
    RecordingBackend rec;
    int killed = 0;

    void SetUp() override
    {
        makeDataFolder();
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                       QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        Printers::setBackendFactory(
            [this](const QString&) { return std::make_unique<qmv::test::ForwardingBackend>(rec, 0, killed); });
        start();
    }
    void TearDown() override { Printers::resetForTests(); }

    // A line numbered n (page and row from n) into the current project.
    void line(int n, int futosa, QVariant shape, int cut, int total, QVariantMap more = {});
    QVariant column(int n, const char* name) const;
    // Lets the posted steps run.
};

} // namespace qmv::zoriri::test
