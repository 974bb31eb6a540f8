// The processing-list entry refused at its opening, met from the keyboard
// in each program that opens it: zoriri's second menu (reached from its
// main menu), Dador's start form and pellun's name list. Another program's
// step holds the list, or (for zoriri and Dador) ZAVUV.INI names a file
// that is no project database: the box says so and is answered with Enter, the entry never comes
// on screen, and the screen it was opened from is in front again with the
// keyboard, taking the next key (the same opening, refused again).

#include "DesktopDador.h"
#include "DesktopTest.h"

#include "../pellun/PellunTestSupport.h"
#include "../zoriri/ZoririTestSupport.h"

#include "platform/core/IniFile.h"
#include "shared/StampingSteps.h"
#include "shared/schema/Schema.h"
#include "support/StepElsewhere.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qmv::test {
namespace {

const QString kList = QStringLiteral("GENBA001.MDB");

// What keeps the entry out, and a part of the box that says so.
struct Refusal {
    std::string what;
    QString says;
    std::function<void()> make;
    std::function<void()> undo;
};

void nameInZavuv(const QString& name)
{
    Ini::WritePrivateProfileString("データ", "選択ＤＢ名", name, QString::fromUtf8(schema::kZavuvIni));
}

// Where the entry reads the name of the list to open: ZAVUV.INI naming the
// master database and the customer database in turn. (pellun's name list
// reads it too, and is not there to come back to.)
enum class Names { Refused, NotTried };

// Those, then each step of another program holding the list (`other`,
// started before the program's screens).
std::vector<Refusal> refusals(StepsElsewhere& other, Names names)
{
    std::vector<Refusal> out;
    for (const char* name : {"..\\TORVEL.MDB", "kyaku.mdb"})
        if (names == Names::Refused)
            out.push_back({std::string("ZAVUV.INI naming ") + name,
                           QStringLiteral("工事データベースの名前ではありません"),
                           [name] { nameInZavuv(QString::fromUtf8(name)); }, [] { nameInZavuv(kList); }});
    for (shared::StampingStep step : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint})
        out.push_back({"another program's " + shared::stampingStepName(step).toStdString(),
                       shared::entryRefusalWhileStamping(kList, step),
                       [&other, step] { ASSERT_TRUE(other.begin(step, StepHolds::Writing)); },
                       [&other] { other.end(); }});
    return out;
}

// For each refusal, twice: `open` types the keys that open the entry from
// `menu`; the box comes up with the keyboard and Enter answers it; the
// entry never came on screen, were it for a moment, and `menu` is in front
// with the keyboard (in `control`, when named).
void expectEachRefusalBackOnTheMenu(Navigator& nav, ScriptedMessages& msgs, StepsElsewhere& other, Names names,
                                    const char* menu, const QString& control, const std::function<void()>& open)
{
    bool entryShown = false;
    const QMetaObject::Connection noting =
        QObject::connect(&nav, &Navigator::formShown,
                         [&entryShown](const QString& f) { entryShown = entryShown || f == QStringLiteral("DADOR"); });
    for (const Refusal& r : refusals(other, names)) {
        SCOPED_TRACE(r.what);
        r.make();
        if (::testing::Test::HasFatalFailure())
            break;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "opened" : "opened again");
            entryShown = false;
            BoxAnswered seen;
            answerBoxWithKeys(msgs, {VbKey::Return}, &seen, r.says);
            open();
            EXPECT_TRUE(waitUntil([&] { return msgs.pending() == 0 && frontName(nav) == QLatin1String(menu); }))
                << "in front: " << frontName(nav).toStdString() << "; the keyboard: " << keyboardName().toStdString();
            EXPECT_TRUE(seen.cameUp) << "the refusal's box had not the keyboard";
            EXPECT_FALSE(entryShown) << "the refused entry came on screen";
            EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
            expectKeyboardIn(nav, menu, control);
            if (::testing::Test::HasFatalFailure())
                break;
        }
        r.undo();
        if (::testing::Test::HasFatalFailure())
            break;
    }
    QObject::disconnect(noting);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// zoriri: 2 on the main menu opens the second menu, whose F3 opens the entry.
class DesktopZoririEntryRefusalTest : public zoriri::test::ZoririTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        other = std::make_unique<StepsElsewhere>(kList);
        start();
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("MAINMENU")))) << keyboardName().toStdString();
    }
    std::unique_ptr<StepsElsewhere> other;
};

TEST_F(DesktopZoririEntryRefusalTest, ARefusedEntryLeavesTheSecondMenuWithTheKeyboard)
{
    DESKTOP_TYPE(VbKey::D0 + 2);
    expectKeyboardIn(nav, "SUBMENU");
    if (HasFatalFailure())
        return;
    expectEachRefusalBackOnTheMenu(nav, msgs, *other, Names::Refused, "SUBMENU", QString(),
                                   [] { DESKTOP_TYPE(VbKey::F3); });
}

// Dador: F1 on the start form opens the entry.
class DesktopDadorEntryRefusalTest : public dador::test::DadorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        dador::test::insertFixtureLines(3);
        other = std::make_unique<StepsElsewhere>(kList);
        start();
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
    }
    std::unique_ptr<StepsElsewhere> other;
};

TEST_F(DesktopDadorEntryRefusalTest, ARefusedEntryLeavesTheStartFormWithTheKeyboard)
{
    expectEachRefusalBackOnTheMenu(nav, msgs, *other, Names::Refused, "SUBMENU", QString(),
                                   [] { DESKTOP_TYPE(VbKey::F1); });
}

// pellun: a name's number and Enter in the list's number box pick it, F2
// opens its entry; refused, the list comes back loaded afresh.
class DesktopPellunEntryRefusalTest : public pellun::test::PellunTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeTwoNameList();
        other = std::make_unique<StepsElsewhere>(kList);
        start();
        expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("GTNo"));
    }
    std::unique_ptr<StepsElsewhere> other;
};

TEST_F(DesktopPellunEntryRefusalTest, ARefusedEntryLeavesTheNameListWithTheKeyboardInItsNumberBox)
{
    if (HasFatalFailure())
        return;
    expectEachRefusalBackOnTheMenu(nav, msgs, *other, Names::NotTried, "TOUROKUKAKOU", QStringLiteral("GTNo"), [] {
        DESKTOP_TEXT("2");
        DESKTOP_TYPE(VbKey::Return);
        DESKTOP_TYPE(VbKey::F2);
    });
}

} // namespace
} // namespace qmv::test
