// pellun's start form driven headless by its controls and keys.

#include "PellunTestSupport.h"

#include "pellun/forms/OcrForms.h"
#include "pellun/PellunForms.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/StartRecovery.h"
#include "support/Leftovers.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

namespace registered = shared::registered;

// Runs pellun's name list from start to hand-off: loading and recovery, picking, naming, copying,
// deleting, printing and the calls to other programs. Input goes in as keys and grid signals,
// message boxes are answered from a queue filled beforehand, and outside programs are replaced by
// callbacks on the runner. Picks live in the database, where the list writes them at once and the
// launched programs can read them, so tests check both the grid and the stored names. PellunStart
// leaves start() to its tests, while PellunDeleteBase starts in SetUp; a test of the latter that
// needs other settings unloads the list and starts again.
const QString kHiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");

// Works on a list of two names, 1 (１階 柱) and 2 (梁). The list is not loaded in SetUp, so a test can
// still change settings, files or arguments that the start reads.
class PellunStart : public PellunTest {
protected:
    void SetUp() override
    {
        makeTwoNameList();
    }
    // Reads the database afresh on each call, so it shows what was really saved. Here the names
    // come in number order: index 1 is name 2.
    std::vector<registered::RegisteredName> stored()
    {
        return registered::listNames(*DatabaseRegistry::open(kHiroi));
    }
    // The control of the name list that has the keyboard.
    QString keyboard() const
    {
        // Asks the form for its focus widget, which Qt remembers even while another window is
        // active. The result is empty when the form is absent or no control has had the keyboard.
        Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
        QWidget* w = f ? f->focusWidget() : nullptr;
        return w ? w->objectName() : QString();
    }
    // Digits typed key by key where the keyboard is.
    void type(const QString& digits)
    {
        // Takes digits alone, each added to the code of the 0 key, and presses no Enter.
        for (const QChar ch : digits)
            key(VbKey::D0 + (ch.unicode() - '0'));
    }
    // Returns the lines in the order shown, in the form "2-梁".
    QStringList pickBox() const
    {
        QStringList out;
        auto* l = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Names the project database for the next start. The value is read while the list loads, so it
    // has to be set before the form is shown.
    void setSentaku(const QString& value)
    {
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), value,
                                       QString::fromLatin1(schema::kZavuvIni));
    }
};

TEST_F(PellunStart, ListsTheNamesWithFreshTotalsAndNoPicks)
{
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    ASSERT_EQ(rows(), 2);
    // The columns are the number, the name, the pick as 1 or 0, and two weight totals.
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("１階 柱"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("0"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("6"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("5"));
    // D13 6 m: 10 bars of 5.97 kg → 60 kg each way.
    EXPECT_EQ(cell(1, 3), QStringLiteral("60"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("60"));
    // The flag says the totals are up to date; making a new name puts it back to 0.
    EXPECT_EQ(app.TourokuSumDone, 1);
    EXPECT_TRUE(registered::pickedNames(*DatabaseRegistry::open(kHiroi)).empty());
    EXPECT_EQ(text(QStringLiteral("lblKojNo")), QString::number(app.session.CurKojNo));
    // Not installed: the reader and haunch buttons stay hidden.
    EXPECT_FALSE(visible(QStringLiteral("TyomiTC")));
    EXPECT_FALSE(visible(QStringLiteral("cmdD_HanchiB")));
    EXPECT_EQ(app.HanchiBtnF, 0);
}

TEST_F(PellunStart, TheStartPutsRightWhatKilledRunsLeft)
{
    // A restore stopped before its journal: nothing was replaced, and the
    // joined and unpacked copies go.
    ASSERT_TRUE(qmv::test::restoreStoppedAt(env, env.root() + QStringLiteral("/usb"), 12, 5, "folder extracted"));
    // Both kinds of remains are set up before start(), because the recovery runs as part of it and
    // ahead of the list.
    const qmv::test::PlantedLeftovers planted = qmv::test::plantLeftovers(env);
    const QString site5 = env.native(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"));
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(msgs.shown().isEmpty());
    // All three parts are reported as not restored: a restore that stopped before its journal is
    // dropped, not carried on.
    EXPECT_EQ(qmv::test::slotNotWhollyRestored(env, 12, 5),
              (QStringList{QStringLiteral("database"), QStringLiteral("register row"), QStringLiteral("folder")}));
    EXPECT_TRUE(QFileInfo::exists(site5));
    EXPECT_EQ(qmv::test::misplacedLeftovers(planted), QStringList());
    // The unpacked copy beside the live database is removed, while GENBA005.MDB itself stays.
    EXPECT_FALSE(QFileInfo::exists(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005.~new"))));
}

// A restore of a set taken before its lines were transferred, killed in
// its commit: the start that finishes it says in the same box that the
// lines came back untransferred, once.
TEST_F(PellunStart, TheStartThatFinishesARestoreSaysWhatItBroughtBackOfTheTransferredLines)
{
    const int back = qmv::test::restoreOfTransferredLinesStoppedAt(env.root() + QStringLiteral("/usb"), 5, 3, "mark written");
    // The message below is compared with this count, so a set that brought no lines back would
    // prove nothing.
    ASSERT_GT(back, 0);
    // Just the beginning of the box is given here; the part on the returned lines is looked for
    // afterwards in the same text.
    msgs.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。\r\r"));
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(msgs.pending(), 0);
    const QStringList said = msgs.texts().filter(QStringLiteral("未転送に戻った行"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("工事[ 北棟 ]（GENBA005.MDB）\r　未転送に戻った行　%1 行").arg(back))) << said[0].toStdString();
    // A further recovery finds nothing to report, which shows that the start finished the job and
    // cleared its marks.
    EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
}

TEST_F(PellunStart, AnUnusableProjectNameOrMissingTemplateEndsHavingWrittenNothing)
{
    // The order counts: the last case deletes the register and its template, which the cases
    // before it still need.
    const struct {
        const char* sentaku;
        bool removeHiroi;
        const char* expect;
    } cases[] = {
        {"TORVEL.MDB", false, "TORVEL.MDB"},
        {"", false, "工事が選択されていません"},
        {"GENBA009.MDB", false, "GENBA009.MDB"},
        {"GENBA001.MDB", true, "Hiroikhn.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentaku);
        setSentaku(QString::fromUtf8(c.sentaku));
        if (c.removeHiroi) {
            // Open connections are closed first, so that the file deleted next is not still in
            // use.
            DatabaseRegistry::closeAll();
            qmv::test::removeDataFile(kHiroi);
            // The template has to go as well, because a missing register alone could be made anew
            // from it.
            qmv::test::removeDataFile(QString::fromLatin1(schema::kHiroiTemplate));
        }
        // Each case gets a new app and navigator, so no state of an ended start carries over.
        PellunApp fresh;
        Navigator freshNav;
        registerPellunForms(freshNav, fresh);
        msgs.answer(Mb::OK, QString::fromUtf8(c.expect));
        freshNav.show(QStringLiteral("TOUROKUKAKOU"));
        EXPECT_TRUE(freshNav.ended());
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty());
        fresh.endProgram();
    }
    // The start that failed must not have left a new register behind.
    EXPECT_FALSE(DataRoot::isFile(kHiroi));
}

TEST_F(PellunStart, TheFixedStandardLengthTableIsOpenedOrItsMissingTemplateEndsTheStart)
{
    // This setting switches the fixed length table on; without it the start would not ask for the
    // file.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("1"));
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(app.session.dbTeijyaku);
    EXPECT_TRUE(DataRoot::isFile(QString::fromLatin1(schema::kTeijyaku)));
    // The first run is ended and the connections closed before the file and its template are
    // deleted for the second half.
    app.endProgram();

    DatabaseRegistry::closeAll();
    qmv::test::removeDataFile(QString::fromLatin1(schema::kTeijyaku));
    qmv::test::removeDataFile(QString::fromLatin1(schema::kTeijyakuTemplate));
    PellunApp fresh;
    Navigator freshNav;
    registerPellunForms(freshNav, fresh);
    msgs.answer(Mb::OK, QStringLiteral("MTTeijyaku_ORG.mdb"));
    freshNav.show(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(freshNav.ended());
    EXPECT_EQ(msgs.pending(), 0);
    fresh.endProgram();
}

TEST_F(PellunStart, ProjectFolderIsMadeWithSteelIniAndTheDayLogNamedOncePerRun)
{
    start();
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\GENBA001\\steel.ini")));
    // The start and the ending of the name are compared; the part between them is left open.
    EXPECT_TRUE(app.DeleLogPath.startsWith(QStringLiteral("\\QMV\\DATA\\GENBA001\\DeleLog")));
    EXPECT_TRUE(app.DeleLogPath.endsWith(QStringLiteral(".txt")));
    EXPECT_EQ(app.DeleLogOpen, 1);
}

TEST_F(PellunStart, ClickAndEnterFlipThePickStoredAtOnce)
{
    start();
    auto* grid = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"));
    auto* picks = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QListWidget>(QStringLiteral("List1"));
    // The click is on the name column; other tests click the number column, and both flip the
    // pick.
    emit grid->cellClicked(1, 1);
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
    // Checked in the database straight after the click, since the pick must not wait for a later
    // save.
    EXPECT_TRUE(stored()[1].picked);
    ASSERT_EQ(picks->count(), 1);
    EXPECT_EQ(picks->item(0)->text(), QStringLiteral("2-梁"));
    EXPECT_EQ(text(QStringLiteral("GTNo")), QStringLiteral("2"));
    EXPECT_EQ(app.CurTourokuAN, 2);
    tabToList();
    // Moving the current cell picks nothing by itself; Enter then acts on that row. The keyboard
    // must already be in the list, because in the number box Enter would act on the typed number.
    grid->setCurrentCell(1, 0);
    key(VbKey::Return);
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
    EXPECT_FALSE(stored()[1].picked);
    EXPECT_EQ(picks->count(), 0);
    EXPECT_EQ(app.TourokuSelCount, 0);
}

TEST_F(PellunStart, NameBoxesRefuseWhatTheSuitesFilesCannotHold)
{
    // Pasted, dropped or committed by the input method alike: a character
    // CP932 lacks is refused with a beep, the rest of the text taken.
    const auto paste = [](QWidget* box, const QString& text) {
        // Goes through the real clipboard and Ctrl+V, so the box handles it just as it would a
        // user's paste.
        QApplication::clipboard()->setText(text);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    const auto commit = [](QWidget* box, const QString& text) {
        QInputMethodEvent e;
        // A commit string is how an input method delivers finished text, by a route that involves
        // neither key nor clipboard.
        e.setCommitString(text);
        QCoreApplication::sendEvent(box, &e);
    };
    start();
    key(VbKey::F3);
    auto* box = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QLineEdit>(QStringLiteral("sinkimei"));
    ASSERT_TRUE(box->isVisible());
    // The first two lie outside the basic plane and take two QChars each, so half a pair must not
    // remain. 한글 is two characters, yet one paste gives one beep, not two.
    for (const char* unheld : {"😀", "𠮷", "한글", "ø", "€"}) {
        using Bring = std::function<void(QWidget*, const QString&)>;
        // The two lambdas have different types, so they are wrapped in one function type to stand
        // in the same list.
        for (const Bring& bring : {Bring(paste), Bring(commit)}) {
            SCOPED_TRACE(unheld);
            box->clear();
            // Beeps add up over the whole test, so each round compares with the count just before
            // it.
            const int beeps = msgs.beeps();
            bring(box, QStringLiteral("柱") + QString::fromUtf8(unheld) + QStringLiteral("梁"));
            EXPECT_EQ(box->text(), QStringLiteral("柱梁"));
            EXPECT_EQ(msgs.beeps(), beeps + 1);
        }
    }
    box->clear();
    paste(box, QStringLiteral("３階😀 スラブ"));
    deliverKey(box, VbKey::Return);
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    const auto names = stored();
    ASSERT_EQ(names.size(), 3u);
    // The emoji is gone but the space after it stays, and the name is stored as the box showed it.
    EXPECT_EQ(names[2].name, QStringLiteral("３階 スラブ"));
}

// A name pasted longer than its 30 characters is refused whole with the limit
// said, in the new name and in the rename alike, and a pasted NUL or tab is
// never stored inside the name.
TEST_F(PellunStart, APastedNameIsTakenWholeWithinItsLimitAndWithoutControlCharacters)
{
    const auto paste = [](QWidget* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &e);
        // Work that the paste has posted runs here, so its message and the final text are there
        // for the checks.
        QCoreApplication::processEvents();
    };
    // The text is 8 characters three times plus 7, so 31: one over the limit, whatever the
    // variable is called. Callers that need a fitting text take left(27) of it.
    const QString thirty = QStringLiteral("３階スラブ上端筋").repeated(3) + QStringLiteral("北側柱梁接合部");
    ASSERT_EQ(thirty.size(), 31);
    start();
    key(VbKey::F3);
    auto* box = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QLineEdit>(QStringLiteral("sinkimei"));
    ASSERT_TRUE(box->isVisible());
    msgs.answer(Mb::OK, QStringLiteral("登録名は30文字以内で入力して下さい。"));
    paste(box, thirty);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(msgs.pending(), 0);
    // Again 31 characters go in, but the NUL and the tab are dropped first, which leaves 29. That
    // no message comes shows the limit is applied to what remains.
    paste(box, QStringLiteral("北") + QChar(0) + QStringLiteral("柱\t") + thirty.left(27));
    EXPECT_EQ(box->text(), QStringLiteral("北柱") + thirty.left(27));
    deliverKey(box, VbKey::Return);
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    auto names = stored();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].name, QStringLiteral("北柱") + thirty.left(27));

    escapeEntry();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // Opening the entry unloaded the list, so the form is fetched again; the earlier box pointer
    // belongs to the old one.
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    emit f->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 1);
    msgs.answer(Mb::Yes, QStringLiteral("登録名を変更しますか。"));
    key(VbKey::F7);
    auto* rename = f->control<QLineEdit>(QStringLiteral("henkoumei"));
    ASSERT_TRUE(rename->isVisible());
    const QString before = rename->text();
    // With all of the text selected an accepted paste would replace it, so a refusal has to leave
    // both the text and its length as they were.
    rename->selectAll();
    msgs.answer(Mb::OK, QStringLiteral("登録名は30文字以内で入力して下さい。"));
    paste(rename, thirty);
    EXPECT_EQ(rename->text(), before);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    EXPECT_EQ(msgs.pending(), 0);
}

// The name list worked from the keyboard alone, as a clerk works it: the
// number box has the keyboard when the list opens, a typed number and Enter
// pick its name (Enter again lets it go), F2 opens it, and the list that
// comes back after the entry has the keyboard in the number box again.
TEST_F(PellunStart, TheKeyboardStartsInTheNumberBoxWhereATypedNumberPicksItsNameAndF2OpensIt)
{
    start();
    // Lets the focus change that follows the showing of the form take place before the keyboard is
    // looked up.
    settle();
    ASSERT_EQ(keyboard(), QStringLiteral("GTNo"));
    type(QStringLiteral("2"));
    key(VbKey::Return);
    EXPECT_TRUE(stored()[1].picked);
    EXPECT_FALSE(stored()[0].picked);
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
    EXPECT_EQ(pickBox(), QStringList{QStringLiteral("2-梁")});
    EXPECT_EQ(text(QStringLiteral("GTNamlbl")), QStringLiteral("梁"));
    key(VbKey::Return);
    EXPECT_FALSE(stored()[1].picked);
    EXPECT_TRUE(pickBox().isEmpty());
    // Enter has now been pressed three times on the same number: picked, let go, picked. F2 below
    // needs the last state.
    key(VbKey::Return);
    ASSERT_TRUE(stored()[1].picked);
    EXPECT_EQ(keyboard(), QStringLiteral("GTNo"));
    key(VbKey::F2);
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    EXPECT_EQ(app.CurTourokuAN, 2);
    escapeEntry();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    settle();
    // The list shown after the entry is a new form, so the keyboard has to be put into the number
    // box again.
    EXPECT_EQ(keyboard(), QStringLiteral("GTNo"));
    type(QStringLiteral("1"));
    key(VbKey::Return);
    EXPECT_TRUE(stored()[0].picked);
}

// Tab and Shift+Tab move the keyboard between the number box and the list
// (never from row to row inside the list), and in the list the arrows and
// Enter pick and the list's own keys act.
TEST_F(PellunStart, TabMovesTheKeyboardBetweenTheNumberBoxAndTheList)
{
    start();
    // The list starts with the keyboard in its number box, where key preview is off.
    tabToList();
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(f->keyPreview());
    auto* grid = f->control<QTableWidget>(QStringLiteral("tourokumei"));
    // From row 0, Down leads to row 1, so Enter picks name 2.
    grid->setCurrentCell(0, 0);
    key(VbKey::Down);
    key(VbKey::Return);
    EXPECT_TRUE(stored()[1].picked);
    EXPECT_EQ(pickBox(), QStringList{QStringLiteral("2-梁")});
    // There are two stops, so forward and backward lead to the same place. Two presses per round
    // bring the keyboard back to the list for the next round.
    for (const int shift : {0, int(VbKey::ShiftMask)}) {
        SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
        key(VbKey::Tab, shift);
        settle();
        EXPECT_EQ(keyboard(), QStringLiteral("GTNo"));
        // Key preview follows the keyboard: off in the number box, on in the list. A mismatch
        // would send keys to the wrong handler.
        EXPECT_FALSE(f->keyPreview());
        key(VbKey::Tab, shift);
        settle();
        EXPECT_EQ(keyboard(), QStringLiteral("tourokumei"));
        EXPECT_TRUE(f->keyPreview());
    }
    // F10, which the number box leaves alone, runs from the list.
    runner.setInstalled(QStringLiteral("\\qmv\\dorvan1.exe"));
    // The pick made at the top of the test is still there, so F10 starts the program and asks for
    // nothing.
    key(VbKey::F10);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts()[0].commandLine, QStringLiteral("\\qmv\\dorvan1.exe 2"));
}

// An entry that hides the box with the keyboard hands it on: the rename's
// Enter back to the number box, shown again, so the next number can be
// typed at once; a delete, which leaves the number box hidden, to the list,
// whose keys then act.
TEST_F(PellunStart, TheKeyboardGoesOnWhenTheBoxItIsInIsHidden)
{
    start();
    settle();
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    type(QStringLiteral("2"));
    key(VbKey::Return);
    msgs.answer(Mb::Yes, QStringLiteral("登録名を変更しますか。"));
    key(VbKey::F7);
    settle();
    ASSERT_EQ(keyboard(), QStringLiteral("henkoumei"));
    // The new text is set directly; the Enter after it goes to whatever has the keyboard, which is
    // why that was asserted first.
    f->control<QLineEdit>(QStringLiteral("henkoumei"))->setText(QStringLiteral("大梁"));
    key(VbKey::Return);
    settle();
    EXPECT_EQ(stored()[1].name, QStringLiteral("大梁"));
    EXPECT_TRUE(visible(QStringLiteral("GTNo")));
    EXPECT_EQ(keyboard(), QStringLiteral("GTNo"));
    // The number box has the keyboard again, so the form must have given up its key preview as
    // well.
    EXPECT_FALSE(f->keyPreview());
    type(QStringLiteral("1"));
    key(VbKey::Return);
    EXPECT_TRUE(stored()[0].picked);

    // The answer is No, so the names stay, yet the number box remains hidden and the keyboard has
    // to move to a control that can be seen.
    msgs.answer(Mb::No, QStringLiteral("削除しますか。"));
    key(VbKey::F5);
    settle();
    EXPECT_FALSE(visible(QStringLiteral("GTNo")));
    EXPECT_EQ(keyboard(), QStringLiteral("tourokumei"));
    EXPECT_TRUE(f->keyPreview());
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(PellunStart, NewNameRefusesAnEmptyTextThenOpensTheEntryAndComesBackAfresh)
{
    start();
    key(VbKey::F3);
    ASSERT_TRUE(visible(QStringLiteral("sinkimei")));
    EXPECT_FALSE(visible(QStringLiteral("GTNo")));
    auto* box = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QLineEdit>(QStringLiteral("sinkimei"));
    msgs.answer(Mb::OK, QStringLiteral("登録名を入れて下さい"));
    // Blanks alone count as no name: the box stays open and nothing is stored.
    box->setText(QStringLiteral("   "));
    deliverKey(box, VbKey::Return);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(visible(QStringLiteral("sinkimei")));
    EXPECT_EQ(stored().size(), 2u);

    box->setText(QStringLiteral("２階 柱"));
    deliverKey(box, VbKey::Return);
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    // The list is unloaded, not just covered, and the end of the entry therefore builds it from
    // the database again.
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("TOUROKUKAKOU")));
    const auto names = stored();
    ASSERT_EQ(names.size(), 3u);
    // The new name gets the next number after 1 and 2 and is already picked.
    EXPECT_EQ(names[2].number, 3);
    EXPECT_EQ(names[2].name, QStringLiteral("２階 柱"));
    EXPECT_TRUE(names[2].picked);
    EXPECT_EQ(app.CurTourokuAN, 3);
    // A new name makes the totals out of date, so the flag falls back to 0 and the next list
    // computes them again.
    EXPECT_EQ(app.TourokuSumDone, 0);

    // The entry's end clears the picks and shows the list afresh.
    escapeEntry();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(registered::pickedNames(*DatabaseRegistry::open(kHiroi)).empty());
}

TEST_F(PellunStart, TallyHandsThePickedNamesToDorvan1AndComesBack)
{
    start();
    // F10 does nothing in the number box, so the keyboard goes to the list first.
    tabToList();
    // Without a pick a message comes up and no program is started.
    msgs.answer(Mb::OK, QStringLiteral("登録名を選択して下さい"));
    key(VbKey::F10);
    EXPECT_TRUE(runner.starts().isEmpty());
    runner.setInstalled(QStringLiteral("\\qmv\\dorvan1.exe"));
    emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 0);
    // Filled from inside the callback, at the moment the other program would be running. The picks
    // must be stored by then, since that program can see nothing but the database.
    bool pickedDuringRun = false;
    runner.onRun(QStringLiteral("\\qmv\\dorvan1.exe"), [&](const ProcessStart&) {
        pickedDuringRun = registered::pickedNames(*DatabaseRegistry::open(kHiroi)).size() == 1;
    });
    key(VbKey::F10);
    ASSERT_EQ(runner.starts().size(), 1);
    // The 2 is not the number of the name: name 1 is picked here, and the test that picks name 2
    // expects the same argument.
    EXPECT_EQ(runner.starts()[0].commandLine, QStringLiteral("\\qmv\\dorvan1.exe 2"));
    EXPECT_EQ(runner.starts()[0].windowStyle, 1);
    // pellun waits for the program to end, so the list is current again right after the key.
    EXPECT_EQ(runner.starts()[0].mode, WaitMode::Wait);
    EXPECT_TRUE(pickedDuringRun);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

TEST_F(PellunStart, CommandLineNumberOpensItsNameOnceOrSaysItIsMissing)
{
    // Both fields are what a command line would have set, so they are filled before the start
    // reads them.
    app.ArgCount = 1;
    app.ArgTourokuNo = 2;
    start();
    // The name opens once the two-second pause is over, not before.
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // Found by object name, since the timer is a child of the form and not a control.
    auto* pause = nav.form(QStringLiteral("TOUROKUKAKOU"))->findChild<QTimer*>(QStringLiteral("ArgPause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isActive());
    EXPECT_EQ(pause->interval(), 2000);
    // Activating the form a second time during the pause must not open the name early.
    nav.activate(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // Ends the pause by hand, so the test need not wait the two seconds.
    firePause();
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    EXPECT_EQ(app.CurTourokuAN, 2);
    EXPECT_EQ(app.TourokuArgFlag, 1);
    // Leaving the entry of a one-name run ends pellun.
    escapeEntry();
    EXPECT_TRUE(ended);
}

TEST_F(PellunStart, CommandLineNumberWithoutANameIsReported)
{
    app.ArgCount = 1;
    // The list has names 1 and 2 alone, so 12 is not found once the pause is over; the list then
    // stays, with its number box empty.
    app.ArgTourokuNo = 12;
    msgs.answer(Mb::OK, QStringLiteral("該当する登録名がありません"));
    start();
    firePause();
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(text(QStringLiteral("GTNo")).isEmpty());
}

TEST_F(PellunStart, SuccessorTakesOverAboveVersionSix)
{
    // The version has to be above 6, not equal to it, and the successor has to be installed. So 6
    // stays, 6.5 and 7 hand over, and 7 without the program stays.
    const struct {
        QVariant version;
        bool installed;
        bool handsOver;
    } cases[] = {{6, true, false}, {6.5, true, true}, {7, true, true}, {7, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toString().toStdString() + (c.installed ? " installed" : " missing"));
        {
            // The block gives the handle back before the new app opens the same database.
            auto g = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
            g->exec(QStringLiteral("DELETE FROM データーベースバージョン"));
            g->exec(QStringLiteral("INSERT INTO データーベースバージョン (バージョン) VALUES (?)"), {c.version});
        }
        // Forgets the starts of the case before, so the size checked below counts this case alone.
        runner.clear();
        runner.setInstalled(QStringLiteral("\\qmv\\PellunSD.exe"), c.installed);
        PellunApp fresh;
        Navigator freshNav;
        registerPellunForms(freshNav, fresh);
        freshNav.show(QStringLiteral("TOUROKUKAKOU"));
        EXPECT_EQ(freshNav.ended(), c.handsOver);
        EXPECT_EQ(runner.starts().size(), c.handsOver ? 1 : 0);
        fresh.endProgram();
    }
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

// Loads a list of two names with one line each, and serves the delete, copy, command and hand-off
// tests under different aliases. Since the start is already done in SetUp, settings read at
// loading take effect only after an unload and a second start().
class PellunDeleteBase : public PellunTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        addName(1, QStringLiteral("柱"));
        addName(2, QStringLiteral("梁"));
        addLine(1, 13, 6.0, 6000, 1, 1);
        addLine(2, 13, 6.0, 6000, 1, 1);
        start();
    }
    // Flips the pick of a row, so calling it twice on one row lets the name go again. The row is a
    // position in the list as it is sorted at that moment.
    void pick(int row)
    {
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(row, 0);
    }
    // Counts the lines of all names together, which shows lines left behind by a deleted name.
    int lineCount()
    {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル"))
            .toInt();
    }
};

using PellunDelete = PellunDeleteBase;

TEST_F(PellunDelete, PickedNameGoesWithItsLinesAfterYesAndStaysAfterNo)
{
    pick(0);
    msgs.answer(Mb::No, QStringLiteral("削除しますか。"));
    key(VbKey::F5);
    EXPECT_EQ(rows(), 2);
    // After No the pick is kept, so the second F5 asks again without a new click.
    EXPECT_EQ(cell(0, 2), QStringLiteral("1"));
    msgs.answer(Mb::Yes, QStringLiteral("削除しますか。"));
    key(VbKey::F5);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("梁"));
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(msgs.shown()[1].title, QStringLiteral("登録名削除"));
    // The second button is the default, which in a Yes/No box is No: a careless Enter deletes
    // nothing.
    EXPECT_EQ(msgs.shown()[1].style, Mb::YesNo | Mb::Critical | Mb::DefaultButton2);
}

// The progress window while picked names are deleted: its message, a blue
// bar at 33, 66 and 100 %, gone at the end.
TEST_F(PellunDelete, TheProgressWindowShowsEachNameDeleted)
{
    addName(3, QStringLiteral("壁"));
    addLine(3, 13, 6.0, 6000, 1, 1);
    key(VbKey::F1);  // the list read again (by text)
    key(VbKey::F1);  // and back in number order
    ASSERT_EQ(rows(), 3);
    for (int r = 0; r < 3; ++r)
        pick(r);
    // Becomes null by itself when the progress window is destroyed, and the callbacks below test
    // it before use.
    QPointer<Form> ber;
    QString message;
    QColor colour;
    std::vector<int> percents;
    QObject::connect(&nav, &Navigator::formShown, [&](const QString& name) {
        if (name == QLatin1String("BER"))
            ber = nav.form(name);
    });
    // The text is read when the window is hidden, while its label still exists; after the deletion
    // the form is unloaded.
    QObject::connect(&nav, &Navigator::formHidden, [&](const QString& name) {
        if (name == QLatin1String("BER") && ber)
            message = ber->control<QLabel>(QStringLiteral("lblMes"))->text();
    });
    // Each drawing of the bar: the share of its top row the bar covers.
    struct BarWatch : QObject {
        std::function<void()> onPaint;
        // Returning false lets the label go on and paint itself; the filter merely looks on.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                onPaint();
            return false;
        }
    } watch;
    watch.onPaint = [&] {
        auto* bar = ber ? ber->control<QLabel>(QStringLiteral("Picture1")) : nullptr;
        // A paint before the first drawing finds no pixmap and is passed over, so no 0 gets into
        // the list.
        if (!bar || bar->pixmap().isNull())
            return;
        colour = bar->palette().color(QPalette::WindowText);
        const QImage img = bar->pixmap().toImage();
        int covered = 0;
        // Counts the pixels of the top row that have the bar's colour: 99 of 300 would be 33 %.
        for (int x = 0; x < img.width(); ++x)
            covered += QColor(img.pixel(x, 0)) == colour;
        const int percent = static_cast<int>(std::lround(covered * 100.0 / img.width()));
        // A window may be painted several times without any progress, so a share equal to the last
        // one is not added again.
        if (percents.empty() || percents.back() != percent)
            percents.push_back(percent);
    };
    // Connected after the handler that sets ber. Qt calls slots in the order they were connected,
    // so the pointer is already set here.
    QObject::connect(&nav, &Navigator::formShown, [&](const QString& name) {
        if (name == QLatin1String("BER") && ber)
            ber->control<QLabel>(QStringLiteral("Picture1"))->installEventFilter(&watch);
    });
    msgs.answer(Mb::Yes, QStringLiteral("削除しますか。"));
    key(VbKey::F5);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(message, QStringLiteral("只今、削除中です。しばらくお待ち下さい。"));
    EXPECT_EQ(colour, QColor(0, 0, 255));
    // Two of three names are 66.7 %, and the bar stands at 66: the fraction is dropped, not
    // rounded up.
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("BER")));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(PellunDelete, HandWrittenDataRefusesDeleteButNotDeleteAll)
{
    // The flag marks a site with data from handwriting; it blocks plain F5 but not the deletion of
    // all names.
    app.session.TegakiFlag = 1;
    pick(0);
    msgs.answer(Mb::OK, QStringLiteral("手書き読み取りのデータが有る現場です"));
    key(VbKey::F5);
    EXPECT_EQ(rows(), 2);
    // Ctrl, Alt and Shift with F5 all lead to the same question. The first two are answered No, so
    // the names are still there for the Shift round.
    for (const int modifier : {VbKey::CtrlMask, VbKey::AltMask}) {
        msgs.answer(Mb::No, QStringLiteral("登録名をすべて削除しますか。"));
        key(VbKey::F5, modifier);
        EXPECT_EQ(rows(), 2);
    }
    msgs.answer(Mb::Yes, QStringLiteral("登録名をすべて削除しますか。"));
    key(VbKey::F5, VbKey::ShiftMask);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

using PellunCopyRename = PellunDeleteBase;

// Looks the box up at each use, because a finished copy replaces the list form and older pointers
// would be dead.
QLineEdit* box(Navigator& nav, const QString& name)
{
    return nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QLineEdit>(name);
}

TEST_F(PellunCopyRename, CopyAsksForFloorsRefusesBadOnesAndShowsTheNewNamesAfresh)
{
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
        ->exec(QStringLiteral("UPDATE 加工テーブル SET 部位 = 1 WHERE 登録名 = 1"));
    pick(0);
    pick(1);
    tabToList();
    // With two picks the copy is refused, and the first stays picked while the second is let go.
    // The next F4 can therefore go ahead without a new click.
    msgs.answer(Mb::OK, QStringLiteral("２つ以上の登録名は指定できません"));
    key(VbKey::F4);
    EXPECT_EQ(cell(0, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
    msgs.answer(Mb::Yes, QStringLiteral("複写しますか。"));
    key(VbKey::F4);
    ASSERT_TRUE(visible(QStringLiteral("startkai")));
    EXPECT_FALSE(visible(QStringLiteral("msglbl")));
    // An empty text, a text that is no number and a floor out of range are refused one after the
    // other, and the box stays open for the next try.
    for (const char* bad : {"", "x", "79"}) {
        msgs.answer(Mb::OK, QStringLiteral("入力値が不正です"));
        box(nav, QStringLiteral("startkai"))->setText(QString::fromUtf8(bad));
        deliverKey(box(nav, QStringLiteral("startkai")), VbKey::Return);
    }
    EXPECT_EQ(msgs.pending(), 0);
    // The fraction is dropped: 2.5 counts as floor 2, as the first new name shows. Floors 2 to 3
    // give two copies, so two names become four.
    box(nav, QStringLiteral("startkai"))->setText(QStringLiteral("2.5"));
    deliverKey(box(nav, QStringLiteral("startkai")), VbKey::Return);
    box(nav, QStringLiteral("endkai"))->setText(QStringLiteral("3"));
    deliverKey(box(nav, QStringLiteral("endkai")), VbKey::Return);
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(cell(2, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("4"));
    EXPECT_TRUE(cell(2, 1).contains(QStringLiteral("2 階")));
    // Totals computed afresh for the new names.
    EXPECT_EQ(cell(3, 3), QStringLiteral("6"));
    // The flag that makes a list reload keep its picks is back at 0 after the list has been shown
    // again.
    EXPECT_EQ(app.TourokuReShowF, 0);
    // The list stands on its last name, the copy's newest, and the number
    // box shows it.
    EXPECT_EQ(text(QStringLiteral("GTNo")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("GTNamlbl")), cell(3, 1));
}

TEST_F(PellunCopyRename, RenameAskedNoClearsThePicksAndYesStoresTheText)
{
    pick(1);
    msgs.answer(Mb::No, QStringLiteral("登録名を変更しますか。"));
    key(VbKey::F7);
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
    // No has cleared the pick, so the name has to be picked again before the next F7.
    pick(1);
    msgs.answer(Mb::Yes, QStringLiteral("登録名を変更しますか。"));
    key(VbKey::F7);
    ASSERT_TRUE(visible(QStringLiteral("henkoumei")));
    EXPECT_EQ(box(nav, QStringLiteral("henkoumei"))->text(), QStringLiteral("梁"));
    const QString thirty(30, QChar(0x3042));
    // Text set by the program is cut at the box's 30 characters, unlike a pasted one, which is
    // refused whole.
    box(nav, QStringLiteral("henkoumei"))->setText(thirty + QStringLiteral("x"));
    EXPECT_EQ(box(nav, QStringLiteral("henkoumei"))->text(), thirty);
    deliverKey(box(nav, QStringLiteral("henkoumei")), VbKey::Return);
    EXPECT_EQ(cell(1, 1), thirty);
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
    EXPECT_FALSE(visible(QStringLiteral("henkoumei")));
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

using PellunCommands = PellunDeleteBase;

TEST_F(PellunCommands, SortTogglesBetweenTextAndNumberAndLetsThePicksGo)
{
    pick(1);
    key(VbKey::F1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("柱"));  // 柱 sorts before 梁 by code point
    // Sorting lets the picks go, so a pick can't end up on another row's name.
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
    key(VbKey::F1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
}

// Sorted by name, the list shows あ (3), 柱 (1), 梁 (2), 鉄 (4); the
// picked-names box and the printed list still follow the numbers, for
// picks by click and for the print range alike.
TEST_F(PellunCommands, AfterSortingByNameThePicksAndThePrintFollowTheNumbers)
{
    RecordingBackend rec;
    int failAt = 0, killed = 0;
    // The printers keep references to these locals, which is why they are reset at the end of the
    // test.
    qmv::test::useRecordingPrinters(rec, failAt, killed);
    addName(3, QStringLiteral("あ"));
    addName(4, QStringLiteral("鉄"));
    // The names were added behind the loaded list; sorting reads it again and brings them in.
    key(VbKey::F1);
    ASSERT_EQ(cell(0, 1), QStringLiteral("あ"));
    ASSERT_EQ(cell(2, 1), QStringLiteral("梁"));
    ASSERT_EQ(cell(3, 1), QStringLiteral("鉄"));
    // Rows 0 and 2 are names 3 and 2 in this order, so the picks are made against the order of the
    // numbers on purpose.
    pick(0);
    pick(2);
    auto* picks = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(picks->count(), 2);
    EXPECT_EQ(picks->item(0)->text(), QStringLiteral("2-梁"));
    EXPECT_EQ(picks->item(1)->text(), QStringLiteral("3-あ"));
    key(VbKey::F6);
    const auto first = rec.findText(QStringLiteral("梁"));
    const auto second = rec.findText(QStringLiteral("あ"));
    ASSERT_TRUE(first && second);
    // A smaller y1 is nearer the top of the page: name 2 is printed before name 3, although the
    // list shows them the other way round.
    EXPECT_LT(first->y1, second->y1);
    EXPECT_FALSE(rec.findText(QStringLiteral("柱")).has_value());
    ASSERT_EQ(picks->count(), 0);

    // F6 with nothing picked: the range 1 to 4 picks every name.
    rec.clearOps();
    key(VbKey::F6);
    Form* f = nav.form(QStringLiteral("TOUROKUKAKOU"));
    f->activateWindow();
    f->control<QWidget>(QStringLiteral("DelSNo"))->setFocus();
    QApplication::processEvents();
    // Types 1, Enter, 4, Enter. The first Enter moves the keyboard to the end box, so no second
    // focus call is needed.
    for (const int k : {VbKey::D0 + 1, int(VbKey::Return), VbKey::D0 + 4, int(VbKey::Return)})
        key(k);
    ASSERT_EQ(cell(0, 1), QStringLiteral("あ"));
    QStringList box;
    for (int i = 0; i < picks->count(); ++i)
        box << picks->item(i)->text();
    EXPECT_EQ(box, (QStringList{QStringLiteral("1-柱"), QStringLiteral("2-梁"), QStringLiteral("3-あ"),
                                QStringLiteral("4-鉄")}));
    key(VbKey::F6);
    std::vector<double> ys;
    for (const char* name : {"柱", "梁", "あ", "鉄"}) {
        const auto at = rec.findText(QString::fromUtf8(name));
        ASSERT_TRUE(at.has_value()) << name;
        ys.push_back(at->y1);
    }
    // is_sorted also accepts equal positions, so the next check makes sure the names are not all
    // on one line.
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
    EXPECT_LT(ys.front(), ys.back());
    Printers::resetForTests();
}

TEST_F(PellunCommands, StockTransferOpensTheTransferMenuOverTheList)
{
    pick(1);
    key(VbKey::F8);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    EXPECT_EQ(app.CurTourokuAN, 2);
    // The list stays loaded under the menu, unlike for the entry, which unloads it.
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("TOUROKUKAKOU")));
}

// Transfers by shipping date want the project's site and foreman numbers:
// a missing one (Null or 0) is said and the list stays.
TEST_F(PellunCommands, StockTransferByShippingDateWantsTheSiteAndForemanNumbersFirst)
{
    // This setting turns the check on; it is read when F8 is pressed, for the list was already
    // loaded in SetUp.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"),
                          QStringLiteral("1"));
    const QString noSite =
        QStringLiteral("現場番号が入っていません工事名選択の工事名修正画面で現場番号を入れなおしてください");
    const QString noForeman =
        QStringLiteral("職長番号が入っていません工事名選択の工事名修正画面で職長番号を入れなおしてください");
    const struct {
        const char* site;
        const char* foreman;
        // A null pointer means that nothing is said and the menu opens. That case comes last,
        // because it leaves the list that the others need.
        const QString* said;
    } cases[] = {{"NULL", "2", &noSite},
                 {"0", "2", &noSite},
                 {"30", "NULL", &noForeman},
                 {"30", "0", &noForeman},
                 {"30", "2", nullptr}};
    const auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    pick(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.foreman);
        // The two values are put into the statement as text, since NULL has to appear there as a
        // keyword; the project number is bound.
        torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = %1, 職長番号 = %2 WHERE 番号 = ?")
                         .arg(QString::fromLatin1(c.site), QString::fromLatin1(c.foreman)),
                     {app.session.CurKojNo});
        if (c.said)
            msgs.answer(Mb::OK, *c.said);
        key(VbKey::F8);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(current(), c.said ? QStringLiteral("TOUROKUKAKOU") : QStringLiteral("TNSOMENU"));
    }
}

TEST_F(PellunCommands, ReaderKeyDoesNothingUntilInstalledThenRunsAndReloadsWithThePick)
{
    pick(1);
    tabToList();
    key(VbKey::F9);
    EXPECT_TRUE(runner.starts().isEmpty());
    // The reader is looked for while the list loads, so the list is loaded again after the program
    // is installed.
    nav.unload(QStringLiteral("TOUROKUKAKOU"));
    runner.setInstalled(QStringLiteral("\\QMV\\fennix\\Fennix.Exe"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), QStringLiteral("5"));
    // With this at 1 the new list keeps the stored picks, which a normal start clears. That is how
    // F9 still knows name 2.
    app.TourokuReShowF = 1;
    start();
    ASSERT_TRUE(visible(QStringLiteral("TyomiTC")));
    tabToList();
    // Acts as the reader: it takes the name's number from its first argument and adds a line to
    // that name.
    runner.onRun(QStringLiteral("\\qmv\\fennix\\fennix.exe"), [this](const ProcessStart& s) {
        addLine(s.parsed.args.value(0).toInt(), 13, 6.0, 6000, 1, 1);
    });
    msgs.answer(Mb::Yes, QStringLiteral("登録名 ：  梁 で登録します。"));
    key(VbKey::F9);
    ASSERT_EQ(runner.starts().size(), 1);
    // Two blanks stand before the number, and the whole command line is compared, so both count.
    EXPECT_EQ(runner.starts()[0].commandLine, QStringLiteral("\\qmv\\fennix\\fennix.exe  2"));
    EXPECT_EQ(runner.starts()[0].windowStyle, 1);
    EXPECT_EQ(msgs.shown().back().title, QStringLiteral("手書きzev読み取り"));
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // The list was loaded again after the reader ended, and the pick has come through it.
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
}

TEST_F(PellunCommands, HaunchNameIsPickedAndOpenedOnceAfterTheProgramEnds)
{
    nav.unload(QStringLiteral("TOUROKUKAKOU"));
    runner.setInstalled(QStringLiteral("\\Qmv\\GRAVELO\\GRAVELO.exe"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("土木ハンチ有無"), QStringLiteral("1"));
    start();
    ASSERT_TRUE(visible(QStringLiteral("cmdD_HanchiB")));
    // Acts as the haunch program: it leaves a database that names number 3 and adds the name
    // itself to the register. Both are needed, as pellun reads the number from the first and opens
    // the name from the second.
    runner.onRun(QStringLiteral("\\Qmv\\GRAVELO\\GRAVELO.exe"), [this](const ProcessStart&) {
        auto g = DatabaseRegistry::open(QStringLiteral("\\Qmv\\Data\\GRAVELO001.mdb"), true);
        g->exec(QStringLiteral("CREATE TABLE 登録名 (タイムスタンプ TEXT(30), 登録名番号 INTEGER)"));
        g->exec(QStringLiteral("INSERT INTO 登録名 (タイムスタンプ, 登録名番号) VALUES ('20261218010101', 3)"));
        addName(3, QStringLiteral("ハンチ"));
    });
    key(VbKey::F12);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    EXPECT_EQ(app.CurTourokuAN, 3);
}

TEST_F(PellunCommands, HaunchWithoutANewNameComesBackToTheList)
{
    nav.unload(QStringLiteral("TOUROKUKAKOU"));
    runner.setInstalled(QStringLiteral("\\Qmv\\GRAVELO\\GRAVELO.exe"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("土木ハンチ有無"), QStringLiteral("1"));
    start();
    // No callback is set, so the program ends without leaving a number; the list comes back and no
    // message is shown.
    key(VbKey::F12);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

using PellunHandOffs = PellunDeleteBase;

TEST_F(PellunHandOffs, DetailAndTagPrintDisablesTheButtonsUntilItEnds)
{
    // The first click comes without a pick and gives a message instead of the print form.
    msgs.answer(Mb::OK, QStringLiteral("登録名を選択して下さい"));
    click(QStringLiteral("Wexhal"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTWexhal")));
    pick(1);
    click(QStringLiteral("Wexhal"));
    ASSERT_EQ(current(), QStringLiteral("PRTWexhal"));
    EXPECT_EQ(app.CurTourokuAN, 2);
    // The list stays loaded behind the print form, so this pointer is still good after Esc.
    auto* list = nav.form(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_FALSE(list->control(QStringLiteral("sakujyo"))->isEnabled());
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(list->control(QStringLiteral("sakujyo"))->isEnabled());
    // Leaving the print form gives the buttons back and lets the pick go.
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
}

TEST_F(PellunHandOffs, NewNameWithTheReaderOfferedAsksHowToEnterIt)
{
    nav.unload(QStringLiteral("TOUROKUKAKOU"));
    runner.setInstalled(QStringLiteral("\\QMV\\fennix\\Fennix.Exe"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), QStringLiteral("5"));
    // pauseMs() returns a reference to a value shared by all such forms, so it is set to 0 for
    // this test and put back at its end.
    OcraddFrm::pauseMs() = 0;
    start();
    key(VbKey::F3);
    auto* box = nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QLineEdit>(QStringLiteral("sinkimei"));
    box->setText(QStringLiteral("読取"));
    deliverKey(box, VbKey::Return);
    // With the reader offered, Enter on a new name leads to this choice, where it would otherwise
    // open the entry directly.
    ASSERT_EQ(current(), QStringLiteral("DadorOcrSelFrm"));
    msgs.answer(Mb::Yes, QStringLiteral("読取 で登録します。"));
    key(VbKey::F2);
    ASSERT_EQ(runner.starts().size(), 1);
    // The new name has already been stored as number 3 before the reader starts, and that number
    // is handed over.
    EXPECT_EQ(runner.starts()[0].commandLine, QStringLiteral("\\qmv\\fennix\\fennix.exe  3"));
    ASSERT_EQ(current(), QStringLiteral("OcraddFrm"));
    nav.form(QStringLiteral("OcraddFrm"))->control<QPushButton>(QStringLiteral("cmdOK"))->click();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(cell(2, 2), QStringLiteral("1"));  // the new name stays picked
    OcraddFrm::pauseMs() = 3000;
}

} // namespace
} // namespace qmv::pellun::test
