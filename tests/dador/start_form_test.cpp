// Dador's start form: its start on a fresh data folder, the buttons each
// condition shows, the keys and the forms they open.

#include "DadorTestSupport.h"

#include "support/WindowActivation.h"

#include "dador/DadorForms.h"
#include "dador/engine/DadorStartUp.h"
#include "dador/engine/SingleCopy.h"
#include "dador/forms/SUBMENU.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "platform/db/Database.h"
#include "zoriri/ZoririForms.h"
#include "shared/StartRecovery.h"
#include "support/Leftovers.h"

#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

namespace qmv::dador::test {
namespace {

const QString kStart = QStringLiteral("SUBMENU");

class StartFormTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

TEST_F(StartFormTest, StartsOnItsStartFormWithTheCurrentProject)
{
    start();
    ASSERT_EQ(current(), kStart);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(label(QStringLiteral("lblKojNo")), QStringLiteral("001"));
    EXPECT_EQ(label(QStringLiteral("lblKojNa")), QStringLiteral("北棟"));
    EXPECT_EQ(app.shared.session.SentakuDBMei, QStringLiteral("GENBA001.MDB"));
    EXPECT_TRUE(app.shared.session.PrgMode.isEmpty());
    // The entry form's foreman: none until a take-over.
    EXPECT_EQ(app.shared.entry.DadorSyokuNo, 9999);
    // Back at the start form the tally forms return here.
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("k"));
    // The day log of the project is open for the lines the commands append.
    EXPECT_EQ(app.shared.session.DadorLogOpen, 1);
    EXPECT_TRUE(DataRoot::isDir(QStringLiteral("\\QMV\\DATA\\GENBA001")));
    // Closing days default to the end of the year in Dador.
    EXPECT_EQ(app.shared.ShimeTsuki, QStringLiteral("12"));
    EXPECT_EQ(app.shared.ShimeBi, QStringLiteral("31"));
}

TEST_F(StartFormTest, ASlotWithoutAProjectShowsNoneChosen)
{
    // A fresh folder's slot 1 holds the first project database, unnamed.
    setSlot(1, QStringLiteral("工事名"), QVariant());
    start();
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(label(QStringLiteral("lblKojNo")), QStringLiteral("000"));
    EXPECT_EQ(label(QStringLiteral("lblKojNa")), QStringLiteral("工事未選択"));
    // The reduced second menu, reached from the weight entry, says the same.
    setZivarir(QStringLiteral("重量集計"), QStringLiteral("j"));
    nav.hide(kStart);
    nav.show(QStringLiteral("JR"));
    key(VbKey::Escape);
    ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
    auto* menu = nav.form(QStringLiteral("MAINMENU"));
    EXPECT_EQ(menu->control<QLabel>(QStringLiteral("lblKojNo"))->text(), QStringLiteral("000"));
    EXPECT_EQ(menu->control<QLabel>(QStringLiteral("lblKojNa"))->text(), QStringLiteral("工事未選択"));
}

TEST_F(StartFormTest, AnEmptyProjectDatabaseIsNamedAndNotWrittenInto)
{
    DatabaseRegistry::closeAll();
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), QByteArray());
    msgs.answer(Mb::OK, QStringLiteral("工事データベース GENBA001.MDB は空か、加工テーブルがありません。"));
    start();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(app.shared.session.dbGenba);
    // Not a table made in it: the file stays as the program found it.
    EXPECT_EQ(QFileInfo(env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))).size(), 0);
}

TEST_F(StartFormTest, TheStartPutsRightWhatKilledRunsLeft)
{
    ASSERT_TRUE(qmv::test::restoreStoppedAt(env, env.root() + QStringLiteral("/usb"), 12, 5, "register written"));
    const qmv::test::PlantedLeftovers planted = qmv::test::plantLeftovers(env);
    msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。"));
    start();
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(qmv::test::slotNotWhollyRestored(env, 12, 5), QStringList());
    EXPECT_EQ(qmv::test::misplacedLeftovers(planted), QStringList());
}

// A restore of a set taken before its lines were transferred, killed in
// its commit: the start that finishes it says in the same box that the
// lines came back untransferred, once.
TEST_F(StartFormTest, TheStartThatFinishesARestoreSaysWhatItBroughtBackOfTheTransferredLines)
{
    const int back = qmv::test::restoreOfTransferredLinesStoppedAt(env.root() + QStringLiteral("/usb"), 5, 3, "register written");
    ASSERT_GT(back, 0);
    msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。\r\r"));
    start();
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(msgs.pending(), 0);
    const QStringList said = msgs.texts().filter(QStringLiteral("未転送に戻った行"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("工事[ 北棟 ]（GENBA005.MDB）\r　未転送に戻った行　%1 行").arg(back))) << said[0].toStdString();
    EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
}

TEST_F(StartFormTest, ASecondCopyEndsSayingWhy)
{
    start();
    ASSERT_EQ(current(), kStart);
    DadorApp second;
    Navigator secondNav;
    registerDadorForms(secondNav, second);
    msgs.answer(Mb::OK, secondCopyMessage(QStringLiteral("Dador")));
    secondNav.show(kStart);
    EXPECT_TRUE(second.shared.ending);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(msgs.texts(), QStringList{secondCopyMessage(QStringLiteral("Dador"))});
    secondNav.endProgram();
    // The first copy goes on.
    EXPECT_EQ(current(), kStart);
}

TEST_F(StartFormTest, TheGuardAKilledCopyLeftDoesNotKeepTheNextOneOut)
{
    const QString lock = env.root() + QStringLiteral("/qmv-dador-") + [] {
        QString user = SystemInfo::userName();
        for (QChar& c : user)
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        return user;
    }() + QStringLiteral(".lock");
    // Lines no copy leaves (cut short inside the host's), and the lines of a
    // copy killed holding its lock whose number another running copy of the
    // program has now (in another container on the machine, say), holding
    // nothing.
    const qmv::test::RunningCopy copy;
    const QByteArray naming =
        qmv::test::holderLinesNaming(copy.pid(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QByteArray cut;
    for (const auto& [where, bytes] : qmv::test::cutsOf(naming))
        if (where.find("inside line 3") == 0)
            cut = bytes;
    ASSERT_FALSE(cut.isEmpty());
    const struct {
        const char* what;
        bool killedHolder;  // the lock of a copy that ended holding it
        bool emptyLock;     // the lock of a copy killed as it made it
        bool emptyTakeOver; // the take-over guard of a copy killed taking over a gone one's lock
        QByteArray lines;   // else the lock's lines, left a minute ago
    } cases[] = {
        {"killed while taking over a gone copy's lock", true, false, true, {}},
        {"killed as it made its lock", false, true, false, {}},
        {"its lines cut short inside the host's", false, false, false, cut},
        {"naming another running copy of the program", false, false, false, naming},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.killedHolder)
            qmv::test::leaveLockOfAKilledProgram(lock);
        if (c.emptyLock)
            qmv::test::leaveEmptyLock(lock, 10);
        if (c.emptyTakeOver)
            qmv::test::leaveEmptyLock(lock + QStringLiteral(".rmlock"), 10);
        if (!c.lines.isEmpty()) {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.lines), c.lines.size());
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        DadorApp next;
        Navigator nextNav;
        registerDadorForms(nextNav, next);
        msgs.clear();
        nextNav.show(kStart);
        EXPECT_FALSE(next.shared.ending);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        ASSERT_NE(nextNav.current(), nullptr);
        EXPECT_EQ(nextNav.current()->formName(), kStart);
        EXPECT_FALSE(QFileInfo::exists(lock + QStringLiteral(".rmlock")));
        nextNav.endProgram();
        next.shared.endProgram();
    }
}

TEST_F(StartFormTest, DadorShowsItsOwnFormsUnderTheSharedNames)
{
    start();
    // Every name the shared forms leave by that Dador has built, or stands
    // in for, is Dador's.
    for (const char* name : {"SUBMENU", "MAINMENU", "OPTMENU", "KOJSENTK", "KTSearch", "DadorTMF", "SETMAKER",
                             "NIPPOSYUSEI2", "PRTEFU", "PRTKEIJO", "PRTKAKOU4"})
        EXPECT_TRUE(nav.isRegistered(QString::fromLatin1(name))) << name;
    // MAINMENU is Dador's reduced menu, whose key 1 leads to this start form.
    nav.hide(kStart);
    nav.show(QStringLiteral("MAINMENU"));
    ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_EQ(nav.form(QStringLiteral("MAINMENU"))->windowTitle(), QStringLiteral("メインメニュー[Ver 1.00]"));
    key(VbKey::D0 + 1);
    EXPECT_EQ(current(), kStart);
}

TEST_F(StartFormTest, ButtonsFollowTheStockProgramTheModeAndTheMachine)
{
    struct Case {
        const char* what;
        bool stock;
        int mode;
        int machine;
        bool nippo, tenso, zorez, processingDate, machineFrame;
    };
    const Case cases[] = {
        {"plain", false, 0, 0, false, false, false, false, false},
        {"stock", true, 0, 0, true, true, true, false, false},
        {"stock, shipping date", true, 1, 0, true, true, false, false, false},
        {"processing date, machine", false, 2, 1, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner.setInstalled(kStockProgram, c.stock);
        setSetting(QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QString::number(c.mode));
        setSetting(QStringLiteral("zev"), QStringLiteral("自動加工機有無"), QString::number(c.machine));
        app.startedUp = false;
        start();
        ASSERT_EQ(current(), kStart);
        EXPECT_EQ(visible(QStringLiteral("cmdNippo")), c.nippo);
        EXPECT_EQ(visible(QStringLiteral("cmdTenso")), c.tenso);
        EXPECT_EQ(visible(QStringLiteral("cmdZorez")), c.zorez);
        EXPECT_EQ(visible(QStringLiteral("DadorTMB")), c.processingDate);
        EXPECT_EQ(visible(QStringLiteral("DadorTMSD")), c.processingDate);
        EXPECT_EQ(visible(QStringLiteral("BrandolFrame")), c.machineFrame);
        EXPECT_FALSE(visible(QStringLiteral("SSCommand2")));
        if (c.mode == 1) {
            EXPECT_EQ(buttonText(QStringLiteral("cmdTenso")), QStringLiteral("出 荷 日 転 送 （F4）"));
            EXPECT_EQ(buttonText(QStringLiteral("cmdNippo")), QStringLiteral("出 荷 日 修 正 （F3）"));
        }
        nav.unload(kStart);
        DatabaseRegistry::closeAll();
    }
}

// Counts the resizes of a window as its layout settles.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(QWidget* w) { w->installEventFilter(this); }
    int resizes = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
};

TEST_F(StartFormTest, TheFormStaysOnTheScreenWhateverButtonsItShows)
{
    for (const bool stock : {false, true}) {
        SCOPED_TRACE(stock ? "stock program" : "no stock program");
        runner.setInstalled(kStockProgram, stock);
        setSetting(QStringLiteral("zev"), QStringLiteral("自動加工機有無"), QStringLiteral("1"));
        app.startedUp = false;
        start();
        ASSERT_EQ(current(), kStart);
        Form* form = nav.form(kStart);
        ResizeCounter counter(form);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const QRect screen = form->screen()->availableGeometry();
        EXPECT_LE(form->width(), screen.width());
        EXPECT_LE(form->height(), screen.height());
        // Laid out once it has its size: no pass resizes it again.
        const int settled = counter.resizes;
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(counter.resizes, settled);
        EXPECT_LE(settled, 2);
        nav.unload(kStart);
        DatabaseRegistry::closeAll();
    }
}

TEST_F(StartFormTest, KeysOpenTheirFormsAndTheFormsComeBack)
{
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {
        {VbKey::F6, "PRTKAKOU"},   {VbKey::F7, "PRTMESAI"}, {VbKey::F8, "PRTEFU"},
        {VbKey::F9, "PRTKEIJO"},   {VbKey::D0, "PRTKAKOU4"}, {VbKey::Numpad0, "PRTKAKOU4"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(current(), kStart);
        key(c.key);
        EXPECT_EQ(current(), QString::fromLatin1(c.form));
        // The print forms work without the start form's handle.
        EXPECT_FALSE(nav.form(kStart) && nav.form(kStart)->isVisible());
        nav.hide(current());
        nav.unload(QString::fromLatin1(c.form));
        nav.show(kStart);
        EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
    }
}

TEST_F(StartFormTest, F8OpensTheTagPrintWithTheProgramsSwitchesAndEscComesBack)
{
    setSetting(QStringLiteral("zev"), QStringLiteral("自動加工機有無"), QStringLiteral("1"));
    start();
    key(VbKey::F8);
    ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
    Form* tags = nav.form(QStringLiteral("PRTEFU"));
    ASSERT_TRUE(tags);
    // With the automatic machine the form asks for the machine filter first,
    // and the choice is the program's, kept for the other print forms.
    EXPECT_FALSE(tags->control<QWidget>(QStringLiteral("EfuKKjidou"))->isHidden());
    EXPECT_EQ(tags->control<QLabel>(QStringLiteral("lblKojNa"))->text(), QStringLiteral("北棟"));
    key(VbKey::F3);
    EXPECT_EQ(app.shared.EfuKKMode, 2);
    key(VbKey::Escape);
    EXPECT_FALSE(nav.form(QStringLiteral("PRTEFU")));
    EXPECT_EQ(current(), kStart);
    EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(StartFormTest, TheDotLabelShowsWhenTagsGoToADotPrinter)
{
    start();
    EXPECT_FALSE(visible(QStringLiteral("lblDotPrt")));
    EXPECT_EQ(app.shared.session.DotUmu, 0);
    // Read again at every activation.
    setSetting(QStringLiteral("エフ方法"), QStringLiteral("ドット有無"), QStringLiteral("1"));
    nav.hide(kStart);
    nav.show(kStart);
    EXPECT_EQ(app.shared.session.DotUmu, 1);
    EXPECT_TRUE(visible(QStringLiteral("lblDotPrt")));
    EXPECT_EQ(label(QStringLiteral("lblDotPrt")), QStringLiteral("dot"));
}

TEST_F(StartFormTest, TheFixedStandardLengthTableIsMadeAndOpenedWhenSwitchedOn)
{
    // Off: nothing is made or opened.
    start();
    EXPECT_FALSE(app.shared.session.dbTeijyaku);
    EXPECT_FALSE(DataRoot::isFile(QString::fromLatin1(schema::kTeijyaku)));
    nav.unload(kStart);
    app.startedUp = false;

    // On: the table is made from its template and the standard-length
    // choice of this program sees the switch.
    setSetting(QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("1"));
    start();
    ASSERT_EQ(current(), kStart);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_TRUE(DataRoot::isFile(QString::fromLatin1(schema::kTeijyaku)));
    EXPECT_TRUE(app.shared.session.dbTeijyaku);
    EXPECT_EQ(app.shared.session.TeijyakuTableUmu, 1);
}

TEST_F(StartFormTest, AMissingStandardLengthTemplateIsNamedAndTheStartGoesOn)
{
    qmv::test::removeDataFile(QString::fromLatin1(schema::kTeijyakuTemplate));
    setSetting(QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("1"));
    msgs.answer(Mb::OK, QStringLiteral("MTTeijyaku_ORG.mdb"));
    start();
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(app.shared.session.dbTeijyaku);
}

TEST_F(StartFormTest, StockKeysActOnlyWithTheStockProgram)
{
    start();
    key(VbKey::F4);
    key(VbKey::F5);
    key(VbKey::F3);
    EXPECT_EQ(current(), kStart);
    EXPECT_TRUE(runner.starts().isEmpty());
    nav.unload(kStart);

    runner.setInstalled(kStockProgram);
    app.startedUp = false;
    start();
    key(VbKey::F4);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    nav.hide(current());
    nav.show(kStart);
    key(VbKey::F3);
    EXPECT_EQ(current(), QStringLiteral("NIPOMENU"));
    nav.hide(current());
    nav.show(kStart);
    key(VbKey::F5);
    ASSERT_EQ(startsOf(kStockProgram).size(), 1);
    EXPECT_EQ(startsOf(kStockProgram).front().mode, WaitMode::Wait);
    EXPECT_EQ(current(), kStart);
}

TEST_F(StartFormTest, KeyThreeSendsToTheMachineOnlyWhenOneIsSetUp)
{
    runner.setInstalled(kMachineLink);
    start();
    key(VbKey::D0 + 3);
    EXPECT_TRUE(startsOf(kMachineLink).isEmpty());
    nav.unload(kStart);
    setSetting(QStringLiteral("zev"), QStringLiteral("自動加工機有無"), QStringLiteral("1"));
    app.startedUp = false;
    start();
    key(VbKey::Numpad0 + 3);
    ASSERT_EQ(startsOf(kMachineLink).size(), 1);
    EXPECT_EQ(startsOf(kMachineLink).front().workingDirectory,
              DataRoot::resolve(QStringLiteral("\\qmv\\brandol\\")));
}

TEST_F(StartFormTest, OptionMenuWritesTheReturnAndShiftF10AsksForTheRepair)
{
    start();
    setZivarir(QStringLiteral("重量集計"), QStringLiteral("j"));
    key(VbKey::F10);
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("k"));
    EXPECT_FALSE(nav.isLoaded(kStart));
    key(VbKey::Escape);
    ASSERT_EQ(current(), kStart);

    msgs.answer(Mb::No, QStringLiteral("データーベースを修復します。"));
    key(VbKey::F10, VbKey::ShiftMask);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(StartFormTest, WeightEntryAsksTheModeUnlessTheSelectionHandedItOver)
{
    start();
    msgs.answer(Mb::No, kEntryModeQuestion);
    key(VbKey::D0 + 6);
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(app.shared.session.JR_InputMode, 7);
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("k"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(StartFormTest, KeyTwoOpensTheLauncherModallyEvenWhenItsButtonIsHidden)
{
    start();
    ASSERT_FALSE(visible(QStringLiteral("DadorTMB")));
    key(VbKey::D0 + 2);
    EXPECT_EQ(current(), QStringLiteral("DadorTMF"));
    EXPECT_FALSE(enabled(QStringLiteral("cmdKF")));
    key(VbKey::Escape);
    EXPECT_EQ(current(), kStart);
    EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
}

// The launcher disables the start form's buttons while it is up, the one
// with the keyboard among them: when it ends, that button has the keyboard
// again, not the next one the disabling handed it to.
TEST_F(StartFormTest, TheButtonThatHadTheKeyboardHasItAgainAfterTheLauncher)
{
    // On a desktop each window is active (the window manager's step) before
    // the next key.
    start();
    qmv::test::waitActiveOnDesktop(nav.form(kStart));
    QWidget* first = nav.form(kStart)->control<QWidget>(QStringLiteral("cmdKF"));
    first->setFocus();
    ASSERT_EQ(focus(), first);
    key(VbKey::D0 + 2);
    ASSERT_EQ(current(), QStringLiteral("DadorTMF"));
    qmv::test::waitActiveOnDesktop(nav.form(QStringLiteral("DadorTMF")));
    key(VbKey::Escape);
    ASSERT_EQ(current(), kStart);
    qmv::test::waitActiveOnDesktop(nav.form(kStart));
    EXPECT_EQ(focus(), first) << (focus() ? focus()->objectName().toStdString() : "no control");
}

TEST_F(StartFormTest, EscEndsAndKeepsTheProjectForTheNextStart)
{
    start();
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA002.MDB"),
                                   QString::fromLatin1(schema::kZavuvIni));
    key(VbKey::Escape);
    EXPECT_TRUE(app.shared.ending);
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA001.MDB"));
}

TEST_F(StartFormTest, AForeignProjectNameIsNamedAndLeadsToSelection)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("..\\x.mdb"),
                                   QString::fromLatin1(schema::kZavuvIni));
    msgs.answer(Mb::OK, QStringLiteral("x.mdb"));
    start();
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_EQ(msgs.pending(), 0);
    // Nothing was made from the name.
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("..\\x.mdb"));
}

TEST_F(StartFormTest, TheReaderPositionIsReadEveryHalfSecondAndNoNumberReadsZero)
{
    start();
    auto* timer = nav.form(kStart)->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    setSetting(QStringLiteral("ルクソン"), QStringLiteral("読取最終頁"), QStringLiteral("12"));
    setSetting(QStringLiteral("ルクソン"), QStringLiteral("読取最終行"), QStringLiteral("x"));
    // What each tick of the timer does.
    static_cast<SUBMENU*>(nav.form(kStart))->readReaderPosition();
    EXPECT_EQ(app.shared.ReaderLastPage, 12);
    EXPECT_EQ(app.shared.ReaderLastGyo, 0);
}

TEST_F(StartFormTest, TheDayLogClosesWithTheFormAndOpensWithItAgain)
{
    start();
    key(VbKey::F10);
    ASSERT_EQ(current(), QStringLiteral("OPTMENU"));
    EXPECT_EQ(app.shared.session.DadorLogOpen, 0);
    key(VbKey::Escape);
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(app.shared.session.DadorLogOpen, 1);
}

} // namespace
} // namespace qmv::dador::test
