// Every form of pellun, opened from its list of registered names, can be
// read on the screen.

#include "LayoutSweep.h"

#include "pellun/PellunApp.h"
#include "pellun/forms/PellunForms.h"

namespace qmv::test {
namespace {

const char* const kForms[] = {"TOUROKUKAKOU", "TNSOMENU", "TNSO", "PGTNSO", "DadorOcrSelFrm",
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

// The waiting window hands on to the list at once.
class PellunHandOn : public PellunForms {};

TEST_F(PellunHandOn, TheWaitingWindowLeavesTheListReadable)
{
    makeDataFolder();
    expectReadable(nav, QStringLiteral("TOUROKUKAKOU"), QStringLiteral("DummyFrm"), false);
}

} // namespace
} // namespace qmv::test
