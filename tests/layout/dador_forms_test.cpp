// Every form of Dador, opened from its start form with the stock program,
// the machine and the sheet reader set up, can be read on the screen.

#include "LayoutSweep.h"

#include "dador/DadorApp.h"
#include "dador/DadorForms.h"
#include "dador/engine/DadorStartUp.h"
#include "dador/engine/SingleCopy.h"
#include "platform/core/SettingsStore.h"

namespace qmv::test {
namespace {

const char* const kForms[] = {
    "SUBMENU", "MAINMENU", "OPTMENU", "KOJSENTK", "KTSearch", "DadorTMF", "SETMAKER", "NIPPOSYUSEI2", "PRTEFU",
    "PRTKEIJO", "PRTKAKOU4", "DADOR", "JR", "TNSOMENU", "NIPOMENU", "PRTKAKOU", "SETTEIJK", "SETOTHER"};

class DadorForms : public LayoutSweep, public ::testing::WithParamInterface<const char*> {
protected:
    DadorForms()
    {
        dador::setSingleCopyFolder(env.root());
        dador::registerDadorForms(nav, app);
        runner.setInstalled(dador::kStockProgram);
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("自動加工機有無"),
                              QStringLiteral("1"));
    }
    ~DadorForms() override
    {
        nav.endProgram();
        app.shared.endProgram();
        dador::setSingleCopyFolder(QString());
    }
    dador::DadorApp app;
    Navigator nav;
};

TEST_P(DadorForms, CanBeRead)
{
    makeDataFolder();
    expectReadable(nav, QStringLiteral("SUBMENU"), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Every, DadorForms, ::testing::ValuesIn(kForms), sweepName);

} // namespace
} // namespace qmv::test
