// Every form of zoriri, opened from its main menu, can be read on the screen.

#include "LayoutSweep.h"

#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

namespace qmv::test {
namespace {

// Runs one readability check per form name: INSTANTIATE_TEST_SUITE_P turns each entry of this
// table into its own test, whose fixture registers zoriri's forms on a new navigator before the
// body makes a data folder and hands MAINMENU and the name to expectReadable. A form that is
// registered but not listed here gets no check from this suite.
const char* const kForms[] = {
    "MAINMENU", "SUBMENU", "OPTMENU", "JSMENU", "TNSOMENU", "NIPOMENU", "FINDDLG", "DADOR", "JR", "KEIJOIN",
    "PRTMESAI", "ZAIMEI", "SETTEIJK", "SETCOLOR", "SETJISYA", "SETBUI", "SETMEISY", "SETFUGO", "SETOTHER",
    "PRTKAKOU", "NIPPO", "GEPPO", "NIPPOSYUSEI", "NIPPOKEI", "GEPPOKEI", "NENPPOKEI", "TNSO", "STNSO",
    "SKEJOTNSO", "PGTNSO", "SPGTNSO", "KEJOTNSO", "PGKJTNSO", "SPGKJTNSO", "STNSOMENU", "KAIJS", "BUIJS", "JS",
    "PGJS", "KEIJOJS", "PKEIJOJS", "SETJS", "datasentaku", "KOJSENTK", "KOJTOURK", "SETKYK", "GOWASAN",
    "NIPO_GOWASAN", "BER", "BACKUP", "RESTORE", "BACKUP2", "RESTORE2"};

class ZoririForms : public LayoutSweep, public ::testing::WithParamInterface<const char*> {
protected:
    ZoririForms() { zoriri::registerZoririForms(nav, app); }
    ~ZoririForms() override { nav.endProgram(); }
    // Declared before nav, so it is destroyed after it.
    zoriri::ZoririApp app;
    Navigator nav;
};

TEST_P(ZoririForms, CanBeRead)
{
    makeDataFolder();
    expectReadable(nav, QStringLiteral("MAINMENU"), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Every, ZoririForms, ::testing::ValuesIn(kForms), sweepName);

} // namespace
} // namespace qmv::test
