// Every form of pellun, opened from its list of registered names, can be
// read on the screen.

#include "LayoutSweep.h"

#include "pellun/PellunApp.h"
#include "pellun/forms/PellunForms.h"

namespace qmv::test {
namespace {

const char* const kForms[] = {"TOUROKUKAKOU", "DummyFrm", "TNSOMENU", "TNSO", "PGTNSO", "DadorOcrSelFrm",
                              "OcraddFrm", "WaitFrm", "BER", "DADOR", "NIPPOSYUSEI", "PRTWexhal"};

class PellunForms : public LayoutSweep, public ::testing::WithParamInterface<const char*> {
protected:
    PellunForms() { pellun::registerPellunForms(nav, app); }
    ~PellunForms() override
    {
        nav.endProgram();
        app.dbHiroi.reset();
        app.session = Session{};
    }
    pellun::PellunApp app;
    Navigator nav;
};

TEST_P(PellunForms, CanBeRead)
{
    makeDataFolder();
    expectReadable(nav, QStringLiteral("TOUROKUKAKOU"), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Every, PellunForms, ::testing::ValuesIn(kForms), sweepName);

} // namespace
} // namespace qmv::test
