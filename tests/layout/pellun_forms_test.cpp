// Every form of pellun, opened from its list of registered names, can be
// read on the screen.

#include "LayoutSweep.h"

#include "pellun/PellunApp.h"
#include "pellun/PellunForms.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

namespace qmv::test {
namespace {

const char* const kForms[] = {"TOUROKUKAKOU", "TNSOMENU", "TNSO", "PGTNSO", "DadorOcrSelFrm",
                              "OcraddFrm", "WaitFrm", "BER", "DADOR", "NIPPOSYUSEI", "PRTWexhal"};

class PellunSweep : public LayoutSweep {
protected:
    PellunSweep() { pellun::registerPellunForms(nav, app); }
    ~PellunSweep() override
    {
        nav.endProgram();
        app.dbHiroi.reset();
        app.session = Session{};
    }
    pellun::PellunApp app;
    Navigator nav;
};

class PellunForms : public PellunSweep, public ::testing::WithParamInterface<const char*> {};

TEST_P(PellunForms, CanBeRead)
{
    makeDataFolder();
    expectReadable(nav, QStringLiteral("TOUROKUKAKOU"), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Every, PellunForms, ::testing::ValuesIn(kForms), sweepName);

// The waiting window hands on to the list at once.
class PellunHandOn : public PellunSweep {};

TEST_F(PellunHandOn, TheWaitingWindowLeavesTheListReadable)
{
    makeDataFolder();
    expectReadable(nav, QStringLiteral("TOUROKUKAKOU"), QStringLiteral("DummyFrm"), false);
}

} // namespace
} // namespace qmv::test

namespace qmv::test {
namespace {

// The boxes the name list's keys bring up: a new name (F3), the picked
// name's new name (F7) and the floors it is copied to (F4).
struct NamePanelCase {
    const char* name;
    int key;
    bool picked;        // a name picked first (Enter on its row in the list)
    const char* shown;  // the box that then has the focus
};

class PellunNamePanels : public PellunSweep, public ::testing::WithParamInterface<NamePanelCase> {};

TEST_P(PellunNamePanels, CanBeRead)
{
    const NamePanelCase& c = GetParam();
    makeDataFolder();
    const QString hiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
    DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), hiroi, false);
    DatabaseRegistry::open(hiroi)->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, ?, 1)"),
                                        {QStringLiteral("柱")});
    ASSERT_TRUE(open(nav, QStringLiteral("TOUROKUKAKOU")));
    Form* list = nav.form(QStringLiteral("TOUROKUKAKOU"));
    if (c.picked) {
        // Tab from the number box, where the list has the keyboard, into the list.
        list->sendKey(VbKey::Tab);
        settle();
        list->sendKey(VbKey::Return);
        settle();
        msgs.answer(Mb::Yes);
    }
    list->sendKey(c.key);
    settle();
    QWidget* box = list->findChild<QWidget*>(QString::fromLatin1(c.shown));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible()) << c.shown << ": " << msgs.texts().join(u'|').toStdString();
    const QStringList faults = faultsOnScreen();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, PellunNamePanels,
                         ::testing::Values(NamePanelCase{"new_name", VbKey::F3, false, "sinkimei"},
                                           NamePanelCase{"rename", VbKey::F7, true, "henkoumei"},
                                           NamePanelCase{"floor_copy", VbKey::F4, true, "startkai"}),
                         [](const ::testing::TestParamInfo<NamePanelCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qmv::test
