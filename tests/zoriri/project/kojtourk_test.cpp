// Project registration driven by its fields and keys, through project
// selection as the user reaches it.

#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"
#include "zoriri/forms/FINDDLG.h"
#include "zoriri/forms/KOJTOURK.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
using qmv::test::isFileProblemBox;
const QString kSel = QStringLiteral("KOJSENTK");
const QString kReg = QStringLiteral("KOJTOURK");

// Every warning the program logs while it lives.
class WarningLog {
public:
    // Installing the handler returns the one it replaces, which is kept for the destructor. A
    // message arriving before the body sets s_lines finds a null pointer and is dropped.
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::handle)) { s_lines = &m_lines; }
    ~WarningLog()
    {
        // The old handler goes back first, so that no message can come in for a list that is about
        // to be destroyed.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    // Qt takes a plain function pointer, so the handler is static and reaches the living object
    // through s_lines. Messages are collected and not passed on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info messages are left out, which keeps warnings and the graver kinds.
        if (s_lines && type != QtDebugMsg && type != QtInfoMsg)
            s_lines->append(text);
    }
    // Shared by all instances and null while none lives, so only one log may exist at a time: a
    // second would take over the pointer, and its end would clear it.
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};
} // namespace

// Reaches the registration through the selection form, so the session and the list are in the
// state a user would have. The helpers look the form up anew at each call, because F1 and Escape
// unload it and a kept pointer would then dangle.
class KojtourkTest : public ProjectTest {
protected:
    // Opens the registration of a slot the way the selection does (F5).
    KOJTOURK* openFor(int slot)
    {
        // A selection already open is used again, so one test can register several slots in a row.
        if (!nav.isLoaded(kSel))
            show(kSel);
        focus(kSel, QStringLiteral("txtKojNo"));
        setText(kSel, QStringLiteral("txtKojNo"), QString::number(slot));
        // F5 needs no Enter before it, so opening a slot here does not hand it over: the ini file
        // still names the project chosen earlier.
        key(kSel, VbKey::F5);
        // Null when the registration did not open.
        return qobject_cast<KOJTOURK*>(nav.form(kReg));
    }
    // Null once the registration has closed, so tests use it only while the form is loaded.
    KOJTOURK* reg() { return qobject_cast<KOJTOURK*>(nav.form(kReg)); }
    QComboBox* combo(const QString& name) { return reg()->findChild<QComboBox*>(name); }
    void enter() { key(kReg, VbKey::Return); }
    QString site(int slot, const QString& sql)
    {
        // Pads the slot to three digits, so 5 gives GENBA005.MDB, and reads one value straight
        // from that project's own database.
        auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0')));
        return db->scalar(sql).toString();
    }
};

// From a fresh data folder: a project with its customer is registered, its
// site database made from the template, and then selected.
TEST_F(KojtourkTest, RegistersAOneLineNameWithItsCustomerAndSelectsIt)
{
    setCustomer(8, QStringLiteral("山田鉄筋"));
    ASSERT_NE(openFor(5), nullptr);
    EXPECT_EQ(text(kReg, QStringLiteral("lblKojNo")), QStringLiteral("5"));
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojLongNa"));
    EXPECT_EQ(text(kReg, QStringLiteral("KoukyouTxt")), QStringLiteral("T"));

    type(kReg, QStringLiteral("新宿ビル新築工事"));
    // Answers are laid ready before the key that brings up the box. With an empty display name,
    // Enter shows this message even for a name of 8 characters, while the copy button shows it
    // only for more than 20.
    msgs.answer(Mb::OK, QStringLiteral("工事名の最初の２０文字分コピーしました"));
    enter();
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("新宿ビル新築工事"));
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKykCd"));

    type(kReg, QStringLiteral("8"));
    enter();
    EXPECT_EQ(text(kReg, QStringLiteral("lblKykNa")), QStringLiteral("山田鉄筋"));
    EXPECT_EQ(focused(kReg), QStringLiteral("cboSD10"));
    type(kReg, QStringLiteral("3"));
    // A typed digit picks the list entry with that number, so 3 shows SD345.
    EXPECT_EQ(text(kReg, QStringLiteral("cboSD10")), QStringLiteral("SD345"));
    enter();
    EXPECT_EQ(focused(kReg), QStringLiteral("cboSD13"));
    EXPECT_EQ(reg()->gradeCode(1), 3);  // carried forward
    type(kReg, QStringLiteral("5"));
    enter();
    // The 5 typed for SD13 moves on to SD16 with Enter. Enter is not pressed in SD16, so SD19
    // below stays 0.
    EXPECT_EQ(reg()->gradeCode(2), 5);

    key(kReg, VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kReg));
    EXPECT_EQ(front(), kSel);
    EXPECT_EQ(slotValue(5, QStringLiteral("工事名")).toString(), QStringLiteral("新宿ビル新築工事"));
    EXPECT_EQ(slotValue(5, QStringLiteral("長い工事名")).toString(), QStringLiteral("新宿ビル新築工事"));
    // 50 marks a name on one line. A name on two lines stores the length of its first line here
    // instead.
    EXPECT_EQ(slotValue(5, QStringLiteral("工事名区切り文字数")).toInt(), 50);
    EXPECT_EQ(slotValue(5, QStringLiteral("取引先コード")).toInt(), 8);
    EXPECT_EQ(slotValue(5, QStringLiteral("SD10")).toInt(), 3);
    EXPECT_EQ(slotValue(5, QStringLiteral("SD13")).toInt(), 5);
    EXPECT_EQ(slotValue(5, QStringLiteral("SD16")).toInt(), 5);
    EXPECT_EQ(slotValue(5, QStringLiteral("SD19")).toInt(), 0);
    ASSERT_TRUE(siteExists(5));
    EXPECT_EQ(site(5, QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 3")), QStringLiteral("T"));
    // The registration sets the name with a lower-case extension, while choosing the slot writes
    // it in upper case, as the hand-off at the end shows. These comparisons are exact, so case
    // matters.
    EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA005.mdb"));
    EXPECT_EQ(app.session.CurTorihikiNa, QStringLiteral("山田鉄筋"));
    // The limits came from the project ZAVUV.INI names; the hand-off itself
    // is the selection's to write.
    EXPECT_EQ(ini(QStringLiteral("zev"), QStringLiteral("D10最小値")), QStringLiteral("3500"));
    EXPECT_EQ(ini(QStringLiteral("zev"), QStringLiteral("D51最大値")), QStringLiteral("12000"));
    EXPECT_EQ(ini(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA001.MDB"));
    // The selection shows the number padded to three digits on return, where the registration
    // itself showed a plain 5.
    EXPECT_EQ(text(kSel, QStringLiteral("lblKojNo")), QStringLiteral("005"));
    EXPECT_EQ(text(kSel, QStringLiteral("lblKoujiMei")), QStringLiteral("新宿ビル新築工事"));

    focus(kSel, QStringLiteral("txtKojNo"));
    // The box still holds the slot typed to open the registration, so Enter alone chooses it, and
    // only now does the ini file change from GENBA001.MDB.
    key(kSel, VbKey::Return);
    EXPECT_EQ(ini(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA005.MDB"));
    EXPECT_EQ(app.session.CurKojNo, 5);
}

// The selection's Enter leaves the keyboard on its weight-entry button; once
// the registration it opened closes, registered or not, the keyboard is back
// in the number box, and the next slot typed there is chosen, not entered.
TEST_F(KojtourkTest, AfterTheRegistrationTheKeyboardIsBackInTheSlotBox)
{
    setSlot(5, QStringLiteral("目黒"), QStringLiteral("目黒工事"));
    setSlot(6, QStringLiteral("品川"), QStringLiteral("品川工事"));
    // The two ways out of the registration, one that saves and one that does not, must end with
    // the same focus.
    const struct {
        const char* what;
        int closingKey;
    } closings[] = {{"登録 (F1)", VbKey::F1}, {"終了 (Esc)", VbKey::Escape}};
    for (const auto& c : closings) {
        SCOPED_TRACE(c.what);
        show(kSel);
        focus(kSel, QStringLiteral("txtKojNo"));
        setText(kSel, QStringLiteral("txtKojNo"), QStringLiteral("5"));
        key(kSel, VbKey::Return);
        // This is the state that makes the case matter: if the focus came back to this button, the
        // next Enter would open the weight entry instead of choosing a slot.
        ASSERT_EQ(focused(kSel), QStringLiteral("CommandF4"));
        key(kSel, VbKey::F5);
        ASSERT_TRUE(nav.isLoaded(kReg));
        key(kReg, c.closingKey);
        ASSERT_FALSE(nav.isLoaded(kReg));
        EXPECT_EQ(front(), kSel);
        EXPECT_EQ(focused(kSel), QStringLiteral("txtKojNo"));
        // The next slot's number goes into the box, and Enter chooses it.
        type(kSel, QStringLiteral("6"));
        key(kSel, VbKey::Return);
        EXPECT_EQ(front(), kSel);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        // The box held a number before, so getting 6 and not some longer number shows that the
        // typed digit replaced the old text.
        EXPECT_EQ(app.session.CurKojNo, 6);
        EXPECT_EQ(text(kSel, QStringLiteral("lblKoujiMei")), QStringLiteral("品川工事"));
        // Unloading the selection makes the second pass start from a newly opened form.
        nav.unload(kSel);
    }
    // F1 was pressed without any change in one pass and Escape in the other, and the stored name
    // survives both.
    EXPECT_EQ(slotValue(5, QStringLiteral("工事名")).toString(), QStringLiteral("目黒"));
}

TEST_F(KojtourkTest, AMasterDatabaseThatCannotBeWrittenIsSaidByNameAndTheEntriesStay)
{
    // On Unix-like systems permission bits do not stop a privileged account, so the refusal tested
    // here needs a run without such rights.
    QMV_RUN_UNPRIVILEGED();
    // TORVEL.MDB read-only as the program opens it.
    app.session.dbTorvel.reset();
    app.session.dbKyaku.reset();
    // Every open connection must go before the file is made read-only, since one opened earlier
    // could still write. Both session handles are dropped for this and have to be opened again
    // before the form uses them.
    DatabaseRegistry::closeAll();
    const QString master = env.native(QString::fromLatin1(schema::kTorvel));
    // The raw bytes are kept so that the end of the test can show the file was not touched at all,
    // not merely that one row is unchanged.
    const QByteArray before = env.readFile(QString::fromLatin1(schema::kTorvel));
    qmv::test::setReadOnly(master, true);
    app.session.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    app.session.dbKyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku), false);
    ASSERT_NE(openFor(5), nullptr);
    type(kReg, QStringLiteral("新宿ビル新築工事"));
    msgs.answer(Mb::OK, QStringLiteral("工事名の最初の２０文字分コピーしました"));
    enter();
    // A second answer for the failure box that F1 brings up. The first was used by Enter.
    msgs.answer(Mb::OK, QStringLiteral("工事名を登録できませんでした。"));
    key(kReg, VbKey::F1);
    const QString log = qmv::test::failureDayLog();
    // Write access is given back before the checks, because a failed ASSERT leaves the test at
    // once and would leave the file read-only.
    qmv::test::setReadOnly(master, false);
    // No answer left over means that both expected boxes did appear.
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_FALSE(msgs.texts().isEmpty());
    // The box must name the file and say that it is read-only. The technical wording goes to the
    // day's log, checked next.
    EXPECT_TRUE(isFileProblemBox(msgs.texts().last(), QStringLiteral("TORVEL.MDB"), qmv::test::kReadOnlyWords));
    EXPECT_TRUE(log.contains(QStringLiteral("readonly"))) << log.toStdString();
    // The screen stays with what was typed; the register is as it was.
    EXPECT_TRUE(nav.isLoaded(kReg));
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("新宿ビル新築工事"));
    EXPECT_EQ(env.readFile(QString::fromLatin1(schema::kTorvel)), before);
}

TEST_F(KojtourkTest, AMasterDatabaseAnotherProgramHoldsIsSaidAsInUseAndTheEntriesStay)
{
    ASSERT_NE(openFor(5), nullptr);
    type(kReg, QStringLiteral("新宿ビル新築工事"));
    msgs.answer(Mb::OK, QStringLiteral("工事名の最初の２０文字分コピーしました"));
    enter();
    // Declared outside the block so that the text read while the lock was held can be checked
    // after it.
    QString log;
    {
        // The database is held only while F1 runs. The block must end before slotValue below reads
        // from the same database.
        qmv::test::HeldDatabase held(torvel());
        msgs.answer(Mb::OK, QStringLiteral("工事名を登録できませんでした。"));
        key(kReg, VbKey::F1);
        log = qmv::test::failureDayLog();
    }
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_TRUE(isFileProblemBox(msgs.texts().last(), QStringLiteral("TORVEL.MDB"), qmv::test::kHeldWords));
    // This is SQLite's own wording for a lock held by another connection. It belongs in the log,
    // while the box says it in the program's words.
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
    EXPECT_TRUE(nav.isLoaded(kReg));
    EXPECT_TRUE(slotValue(5, QStringLiteral("工事名")).toString().trimmed().isEmpty());
}

TEST_F(KojtourkTest, AnEmptyProjectDatabaseOfTheSlotIsNotWrittenInto)
{
    // SQLite takes a file of zero length for a valid empty database, so a write into it would
    // succeed and make it grow. That is why the size is checked at the end and not just the
    // absence of an error.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"), QByteArray());
    ASSERT_NE(openFor(5), nullptr);
    type(kReg, QStringLiteral("新宿ビル新築工事"));
    msgs.answer(Mb::OK, QStringLiteral("工事名の最初の２０文字分コピーしました"));
    enter();
    key(kReg, VbKey::F1);
    // The name is registered even though the project's own file is left alone, and no box is
    // expected.
    EXPECT_EQ(slotValue(5, QStringLiteral("工事名")).toString(), QStringLiteral("新宿ビル新築工事"));
    // The file is not made a database with a table of symbols in it.
    EXPECT_EQ(QFileInfo(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"))).size(), 0);
}

TEST_F(KojtourkTest, RegistersATwoLineName)
{
    struct Case {
        int answer;
        QString line1;
        QString line2;
        bool twoLines;
    };
    const QString name = QStringLiteral("東京都港区芝浦三丁目再開発計画第二期工区新築工事鉄筋工事一式");  // 30 characters
    // The 30 characters do not fit a first line of 25. Yes moves the last 5 to the second line, No
    // cuts them off, and Cancel goes back to one line with the whole name.
    const Case cases[] = {
        {Mb::Yes, name.left(25), name.mid(25), true},
        {Mb::No, name.left(25), QString(), true},
        {Mb::Cancel, name, QString(), false},
    };
    int slot = 20;
    for (const Case& c : cases) {
        // The answers get slots 21, 22 and 23, so slot 21, opened again at the end, holds the name
        // split by Yes.
        ++slot;
        openFor(slot);
        setText(kReg, QStringLiteral("txtKojLongNa"), name);
        msgs.answer(c.answer, QStringLiteral("１行目には２５文字しか入れられません。"));
        click(kReg, QStringLiteral("Option2"));
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), c.line1);
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa2")), c.line2);
        EXPECT_EQ(reg()->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked(), c.twoLines);
        EXPECT_EQ(reg()->findChild<QWidget*>(QStringLiteral("txtKojLongNa2"))->isVisible(), c.twoLines);
        // A display name is filled in so that F1 saves without asking about an empty one.
        setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("芝浦"));
        key(kReg, VbKey::F1);
        ASSERT_FALSE(nav.isLoaded(kReg));
        EXPECT_EQ(slotValue(slot, QStringLiteral("長い工事名")).toString(), c.line1 + c.line2);
        // The break is stored as 25 even where No left the second line empty, so the mode is kept
        // as well as the text. 50 stands for one line.
        EXPECT_EQ(slotValue(slot, QStringLiteral("工事名区切り文字数")).toInt(), c.twoLines ? 25 : 50);
    }
    // Opened again, the split name comes back on two lines without a question.
    openFor(21);
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), name.left(25));
    // The rest after the stored break comes back as the second line. The stored name itself is one
    // joined text, so without the break the lines could not be told apart.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa2")), name.mid(25));
    EXPECT_TRUE(reg()->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
}

TEST_F(KojtourkTest, RefusalsKeepTheSlotAsStored)
{
    setSlot(9, QStringLiteral("旧名"), QStringLiteral("旧正式名"));
    openFor(9);
    // Both names must be empty for this refusal. With a formal name present, F1 copies that into
    // the display name and saves.
    setText(kReg, QStringLiteral("txtKojNa"), QString());
    setText(kReg, QStringLiteral("txtKojLongNa"), QString());
    msgs.answer(Mb::OK, QStringLiteral("工事名が入力されていません"));
    key(kReg, VbKey::F1);
    // Missing input and forbidden characters have different box titles, so each refusal is checked
    // by its title as well.
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力確認"));
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojNa"));

    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("A&B"));
    msgs.answer(Mb::OK, QStringLiteral("表示用工事名"));
    key(kReg, VbKey::F1);
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojNa"));

    // The display name is made valid again first, since it is checked before the formal name and
    // would otherwise be refused once more.
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("AB"));
    setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("C$D"));
    msgs.answer(Mb::OK, QStringLiteral("工事名 に"));
    key(kReg, VbKey::F1);
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojLongNa"));

    EXPECT_TRUE(nav.isLoaded(kReg));
    // Three refused saves in a row must leave no part of the new names in the row.
    EXPECT_EQ(slotValue(9, QStringLiteral("工事名")).toString(), QStringLiteral("旧名"));
    EXPECT_EQ(slotValue(9, QStringLiteral("長い工事名")).toString(), QStringLiteral("旧正式名"));
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(KojtourkTest, TypedRefusedCharactersAreDroppedWithAMessage)
{
    openFor(3);
    focus(kReg, QStringLiteral("txtKojNa"));
    msgs.answer(Mb::OK, QStringLiteral("次の文字は、入力できません"));
    // Only the refused character is lost and typing goes on: ab!c leaves abc, with one message for
    // the one character.
    type(kReg, QStringLiteral("ab!c"));
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("abc"));
    // Byte limits hold for typed text: 20 full-width characters fill the box.
    setText(kReg, QStringLiteral("txtKojNa"), QString());
    type(kReg, QStringLiteral("あ").repeated(21));
    // The limit counts bytes and a full-width character takes two, so 20 of them make 40 bytes and
    // the 21st is not taken.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("あ").repeated(20));
    focus(kReg, QStringLiteral("txtKykCd"));
    type(kReg, QStringLiteral("1a2"));
    // In the customer code a letter is dropped without a message, unlike in the names, so no
    // answer is laid ready.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKykCd")), QStringLiteral("12"));
}

// What typing refuses in the project names is refused pasted too, with the
// same message; a pasted control character is dropped; and the register
// command refuses a name holding what the boxes refuse, as a name stored by
// another program may.
TEST_F(KojtourkTest, PastedNamesAndTheRegisterCommandRefuseWhatTypingRefuses)
{
    setSlot(9, QStringLiteral("旧名"), QStringLiteral("旧正式名"));
    openFor(9);
    // Pastes as the keyboard does: the box is emptied, the clipboard filled, and Ctrl+V sent to
    // the widget that has the focus. The control character 22 is the text such a key press
    // carries.
    const auto paste = [this](const char* box, const QString& text) {
        focus(kReg, QString::fromLatin1(box));
        setText(kReg, QString::fromLatin1(box), QString());
        QApplication::clipboard()->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        QApplication::sendEvent(reg()->focusWidget(), &press);
        QApplication::processEvents();
    };
    for (const char* box : {"txtKojNa", "txtKojLongNa"}) {
        for (const QString& refused : {QStringLiteral("A棟/B棟"), QStringLiteral("本社\u00A5支店"), QStringLiteral("第1期.北")}) {
            SCOPED_TRACE(std::string(box) + " " + refused.toStdString());
            msgs.answer(Mb::OK, QStringLiteral("次の文字は、入力できません　! # $ % & ' , . / \""));
            paste(box, refused);
            // A paste holding a refused character is refused whole, where typing drops just that
            // character. The box was emptied first, so an empty text shows that nothing went in.
            EXPECT_EQ(text(kReg, QString::fromLatin1(box)), QString());
            EXPECT_EQ(msgs.pending(), 0);
        }
    }
    paste("txtKojNa", QStringLiteral("柱") + QChar(0) + QStringLiteral("梁\t工事"));
    // The null character and the tab are taken out silently and the rest is kept, so no box is
    // expected here.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("柱梁工事"));

    // The register command: the box's characters and control characters,
    // in the short name, the formal name and its second line.
    struct Case {
        const char* box;
        QString name;
        const char* said;
    };
    // setText fills the box without the check on typing and pasting, which lets the register
    // command meet such names. Forbidden visible characters and invisible ones are reported in
    // different words.
    const Case cases[] = {
        {"txtKojNa", QStringLiteral("A/B"), "次の文字は、入力できません"},
        {"txtKojNa", QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "表示用工事名 に見えない文字"},
        {"txtKojLongNa", QStringLiteral("本社\u00A5支店"), "次の文字は、入力できません"},
        {"txtKojLongNa", QStringLiteral("本社\t支店"), "工事名 に見えない文字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Both boxes get valid names before one of them is spoiled. A bad name left from the case
        // before could be refused first and hide the one being tested.
        setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("新名"));
        setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("新正式名"));
        setText(kReg, QString::fromLatin1(c.box), c.name);
        msgs.answer(Mb::OK, QString::fromUtf8(c.said));
        key(kReg, VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
        EXPECT_EQ(focused(kReg), QString::fromLatin1(c.box));
        EXPECT_TRUE(nav.isLoaded(kReg));
    }
    click(kReg, QStringLiteral("Option2"));
    // The second line is shown in two-line mode only, so the mode must have been switched before
    // its text can count.
    ASSERT_TRUE(reg()->control<QLineEdit>(QStringLiteral("txtKojLongNa2"))->isVisible());
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("新名"));
    setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("新正式名"));
    setText(kReg, QStringLiteral("txtKojLongNa2"), QStringLiteral("二/行目"));
    msgs.answer(Mb::OK, QStringLiteral("次の文字は、入力できません"));
    key(kReg, VbKey::F1);
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojLongNa2"));
    EXPECT_EQ(slotValue(9, QStringLiteral("工事名")).toString(), QStringLiteral("旧名"));
    EXPECT_EQ(slotValue(9, QStringLiteral("長い工事名")).toString(), QStringLiteral("旧正式名"));
    // Fails if any box came up that no answer was laid ready for.
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(KojtourkTest, EmptyDisplayNameTakesTheFormalNameOnRegister)
{
    openFor(4);
    setText(kReg, QStringLiteral("txtKojNa"), QString());
    setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("abc"));
    // An empty display name is not refused while a formal name is there: after one OK, abc is
    // stored under both names and the form closes.
    msgs.answer(Mb::OK, QStringLiteral("表示・エフ用工事名に工事名をコピーして登録します。"));
    key(kReg, VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kReg));
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(slotValue(4, QStringLiteral("長い工事名")).toString(), QStringLiteral("abc"));
}

TEST_F(KojtourkTest, ShowsTheValuesOfTheSlotsOwnRow)
{
    setSlot(7, QStringLiteral("七"), QStringLiteral("七番工事"), 0);
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 1, SD13 = 2, SD51 = 4, 支給形態 = 1, メーカーNo = 4 WHERE 番号 = 7"));
    // Slot 9 gets values that differ from slot 7 in each of these columns, so reading the wrong
    // row would show at once.
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 5, 支給形態 = 2, メーカーNo = 9 WHERE 番号 = 9"));
    app.EfuHouhou = 1;
    show(kSel);
    // The list stands on slot 9 while the box names slot 7.
    focus(kSel, QStringLiteral("txtKojNo"));
    setText(kSel, QStringLiteral("txtKojNo"), QStringLiteral("9"));
    key(kSel, VbKey::Return);
    // Only the box changes to 7. There is no Enter, so the list stays on slot 9, and the
    // registration must follow the box.
    setText(kSel, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    key(kSel, VbKey::F5);
    ASSERT_NE(reg(), nullptr);
    EXPECT_EQ(reg()->gradeCode(0), 1);
    EXPECT_EQ(reg()->gradeCode(1), 2);
    // Grade boxes are numbered from 0, so SD10 is 0, SD13 is 1 and SD51 is 11.
    EXPECT_EQ(reg()->gradeCode(11), 4);
    EXPECT_EQ(text(kReg, QStringLiteral("cboSD13")), QStringLiteral("SD295B"));
    EXPECT_EQ(reg()->supplyForm(), 1);
    EXPECT_EQ(text(kReg, QStringLiteral("Combo1")), QStringLiteral("自給材"));
    EXPECT_EQ(text(kReg, QStringLiteral("txtMakNo")), QStringLiteral("4"));
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("七"));
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), QStringLiteral("七番工事"));
}

TEST_F(KojtourkTest, GradeBoxesTakeDigitsAndCarryForward)
{
    openFor(2);
    focus(kReg, QStringLiteral("cboSD10"));
    type(kReg, QStringLiteral("2"));
    // The code equals the entry's place in the list. Place 0 is the empty entry, so 0 stands for
    // no grade.
    EXPECT_EQ(reg()->gradeCode(0), 2);
    EXPECT_EQ(text(kReg, QStringLiteral("cboSD10")), QStringLiteral("SD295B"));
    EXPECT_TRUE(text(kReg, QStringLiteral("lblMessage")).startsWith(QStringLiteral("１：SD295A、２：SD295B、３：SD345、４：SD390、５：SD490、６： ")));
    enter();
    EXPECT_EQ(focused(kReg), QStringLiteral("cboSD13"));
    // Enter copies the grade into the next box, so one choice can be carried down the row of sizes
    // by Enter alone.
    EXPECT_EQ(reg()->gradeCode(1), 2);
    focus(kReg, QStringLiteral("cboSD13"));
    // Selecting the text lets the typed 0 replace the grade that was carried in.
    combo(QStringLiteral("cboSD13"))->lineEdit()->selectAll();
    type(kReg, QStringLiteral("0"));
    EXPECT_EQ(text(kReg, QStringLiteral("cboSD13")), QString());
    enter();
    // Enter does not leave a grade box without a choice, though Up does, as the next key shows.
    EXPECT_EQ(focused(kReg), QStringLiteral("cboSD13"));
    key(kReg, VbKey::Up);
    EXPECT_EQ(focused(kReg), QStringLiteral("cboSD10"));
    key(kReg, VbKey::Up);
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKykCd"));
    // Letters never reach a grade box.
    focus(kReg, QStringLiteral("cboSD10"));
    type(kReg, QStringLiteral("x"));
    // The letter neither changes the text's entry nor clears the choice made before.
    EXPECT_EQ(reg()->gradeCode(0), 2);
}

// The hints name ← and → for choosing: they step through the list, the
// chosen entry carries forward and is what the register stores.
TEST_F(KojtourkTest, LeftAndRightChooseTheEntryTheHintsName)
{
    const QString keysHint = QStringLiteral("[←・→]キーで指定し[Return]キーで移動");
    openFor(2);
    focus(kReg, QStringLiteral("cboSD10"));
    EXPECT_TRUE(text(kReg, QStringLiteral("lblMessage")).endsWith(keysHint));
    type(kReg, QStringLiteral("2"));
    // One step of the walk: the arrow pressed, the code expected after it and the text shown for
    // that code.
    struct Step {
        int key;
        int code;
        const char* shown;
    };
    // Starting from 2, the codes run 3, 2, 1, 0, 0, 1. Left on the empty entry stays there and
    // does not wrap round to the end of the list.
    for (const Step& s : {Step{VbKey::Right, 3, "SD345"}, Step{VbKey::Left, 2, "SD295B"}, Step{VbKey::Left, 1, "SD295A"},
                          Step{VbKey::Left, 0, ""}, Step{VbKey::Left, 0, ""}, Step{VbKey::Right, 1, "SD295A"}}) {
        key(kReg, s.key);
        EXPECT_EQ(reg()->gradeCode(0), s.code) << s.shown;
        EXPECT_EQ(text(kReg, QStringLiteral("cboSD10")), QString::fromUtf8(s.shown));
        // The arrows belong to the choice here and must not move the keyboard to a neighbouring
        // box.
        EXPECT_EQ(focused(kReg), QStringLiteral("cboSD10"));
    }
    // The whole text stays selected, so a digit typed next replaces it.
    EXPECT_EQ(combo(QStringLiteral("cboSD10"))->lineEdit()->selectedText(), QStringLiteral("SD295A"));
    // The last entry is as far as → goes.
    QComboBox* last = combo(QStringLiteral("cboSD10"));
    // More presses than the list has entries, so the end is reached from any starting place and
    // the extra ones test that Right stops there.
    for (int i = 0; i < last->count() + 2; ++i)
        key(kReg, VbKey::Right);
    EXPECT_EQ(reg()->gradeCode(0), last->count() - 1);
    key(kReg, VbKey::Left);
    key(kReg, VbKey::Left);
    // Two steps back from the last entry. With the 11 entries the clear test expects, the last
    // code is 10 and this one is 8.
    const int chosen = last->count() - 3;
    EXPECT_EQ(reg()->gradeCode(0), chosen);
    enter();
    EXPECT_EQ(focused(kReg), QStringLiteral("cboSD13"));
    EXPECT_EQ(reg()->gradeCode(1), chosen);
    key(kReg, VbKey::Left);
    // Left in the second box changes that box alone. The two sizes now differ, which the stored
    // values at the end must show.
    EXPECT_EQ(reg()->gradeCode(1), chosen - 1);

    focus(kReg, QStringLiteral("Combo1"));
    EXPECT_TRUE(text(kReg, QStringLiteral("lblMessage")).endsWith(keysHint));
    EXPECT_EQ(reg()->supplyForm(), 0);  // as the slot has it
    key(kReg, VbKey::Right);
    EXPECT_EQ(text(kReg, QStringLiteral("Combo1")), QStringLiteral("自給材"));
    EXPECT_EQ(reg()->supplyForm(), 1);
    key(kReg, VbKey::Right);
    // The supply form was 1, so the first of these two presses reaches 2 and the second finds the
    // end of the list. One Left then gives 1 again.
    key(kReg, VbKey::Right);
    EXPECT_EQ(text(kReg, QStringLiteral("Combo1")), QStringLiteral("支給材"));
    EXPECT_EQ(reg()->supplyForm(), 2);
    key(kReg, VbKey::Left);
    EXPECT_EQ(reg()->supplyForm(), 1);

    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("矢印"));
    key(kReg, VbKey::F1);
    // With 11 entries, SD10 stores 8 and SD13 stores 7, so codes chosen by arrow are saved just as
    // typed ones are.
    EXPECT_EQ(slotValue(2, QStringLiteral("SD10")).toInt(), chosen);
    EXPECT_EQ(slotValue(2, QStringLiteral("SD13")).toInt(), chosen - 1);
    EXPECT_EQ(slotValue(2, QStringLiteral("支給形態")).toInt(), 1);
}

// The registration starts the selection program カルテン for a project without
// its take-off database. The program is optional: where it is not installed
// nothing is started and nothing is said, on screen or in the log.
TEST_F(KojtourkTest, TheOptionalSelectionProgramStartsOnlyWhereInstalled)
{
    const QString program = QStringLiteral("\\qmv\\カルテン.exe");
    const QString takeOff = QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb");  // of 選択ＤＢ名 GENBA001.MDB
    // Counts the starts of this one program, whatever else the runner recorded. Paths are compared
    // without regard to case.
    const auto starts = [&] {
        int n = 0;
        for (const ProcessStart& st : runner.starts())
            n += st.parsed.program.compare(program, Qt::CaseInsensitive) == 0 ? 1 : 0;
        return n;
    };
    // The database must be missing at the outset, or the first part would pass without testing the
    // case of a program that is not installed.
    ASSERT_FALSE(DataRoot::isFile(takeOff));
    {
        // Must be alive before the form opens, and ends with the block, so that later parts run
        // with the usual message handler.
        WarningLog log;
        openFor(5);
        setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("新築工事"));
        key(kReg, VbKey::F1);
        ASSERT_FALSE(nav.isLoaded(kReg));
        EXPECT_EQ(starts(), 0);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(log.lines().filter(QStringLiteral("カルテン")).isEmpty()) << log.lines().join(QLatin1Char('|')).toStdString();
        // The registration made the take-off database from its template all the same.
        EXPECT_TRUE(DataRoot::isFile(takeOff));
    }

    // Installed, it is started maximised when the database is missing, and
    // not at all once the database is there.
    runner.setInstalled(program);
    // The first registration made this file, so it has to be removed to get the missing state
    // back. Slots 5, 6 and 7 all look for the same file, since its name comes from the handed-over
    // project and not from the slot being registered.
    ASSERT_TRUE(QFile::remove(DataRoot::resolve(takeOff)));
    openFor(6);
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("増築工事"));
    key(kReg, VbKey::F1);
    ASSERT_EQ(starts(), 1);
    EXPECT_EQ(runner.starts().constLast().windowStyle, 3);
    openFor(7);
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("改修工事"));
    key(kReg, VbKey::F1);
    // The count adds up over the whole test, so it staying at 1 means that the third registration
    // started nothing.
    EXPECT_EQ(starts(), 1);
}

TEST_F(KojtourkTest, SupplyFormTakesOneOrTwo)
{
    openFor(2);
    focus(kReg, QStringLiteral("Combo1"));
    EXPECT_EQ(text(kReg, QStringLiteral("lblMessage")), QStringLiteral("１：自社材、２：支給材、[←・→]キーで指定し[Return]キーで移動"));
    combo(QStringLiteral("Combo1"))->lineEdit()->selectAll();
    type(kReg, QStringLiteral("2"));
    EXPECT_EQ(text(kReg, QStringLiteral("Combo1")), QStringLiteral("支給材"));
    EXPECT_EQ(reg()->supplyForm(), 2);
    combo(QStringLiteral("Combo1"))->lineEdit()->selectAll();
    // A digit outside the list clears the choice instead of keeping the 2 chosen before, so the
    // code falls back to 0.
    type(kReg, QStringLiteral("5"));
    EXPECT_EQ(text(kReg, QStringLiteral("Combo1")), QString());
    EXPECT_EQ(reg()->supplyForm(), 0);
    enter();
    // As with the grades, Enter does not leave the box while it is empty.
    EXPECT_EQ(focused(kReg), QStringLiteral("Combo1"));
}

TEST_F(KojtourkTest, ClearRestoresTheStoredGradesAndSupplyForm)
{
    setSlot(11, QStringLiteral("既存"), QStringLiteral("既存の工事"));
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 2, SD13 = 5, 支給形態 = 1 WHERE 番号 = 11"));
    openFor(11);
    focus(kReg, QStringLiteral("cboSD10"));
    type(kReg, QStringLiteral("4"));
    focus(kReg, QStringLiteral("Combo1"));
    // Delete empties the supply form. Grade and supply form now both differ from the stored row,
    // so the clear command has something to restore.
    key(kReg, VbKey::Delete);
    EXPECT_EQ(reg()->gradeCode(0), 4);
    EXPECT_EQ(reg()->supplyForm(), 0);
    key(kReg, VbKey::F5);
    // Clear treats the fields differently: the name is emptied, while grades and supply form go
    // back to what the slot has stored, not to nothing.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QString());
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojNa"));
    // All thirteen boxes show the slot's stored choices again, with their lists.
    for (int i = 0; i < 12; ++i) {
        // The pattern matches the grade boxes only, so Combo1 is checked apart. value(i) gives
        // null when there are fewer boxes than expected, which the next assertion catches.
        QComboBox* box = reg()->findChildren<QComboBox*>(QRegularExpression(QStringLiteral("^cboSD\\d+$"))).value(i);
        ASSERT_NE(box, nullptr);
        // Ten grades and the empty entry. A box whose index was restored without its list would
        // fail here.
        EXPECT_EQ(box->count(), 11) << box->objectName().toStdString();
    }
    EXPECT_EQ(combo(QStringLiteral("cboSD10"))->currentIndex(), 2);
    EXPECT_EQ(combo(QStringLiteral("cboSD13"))->currentIndex(), 5);
    EXPECT_EQ(combo(QStringLiteral("cboSD16"))->currentIndex(), 0);
    EXPECT_EQ(combo(QStringLiteral("Combo1"))->currentText(), QStringLiteral("自給材"));
    EXPECT_EQ(reg()->gradeCode(0), 2);
    EXPECT_EQ(reg()->supplyForm(), 1);

    // And they take a choice again.
    focus(kReg, QStringLiteral("cboSD10"));
    type(kReg, QStringLiteral("3"));
    EXPECT_EQ(reg()->gradeCode(0), 3);
    // Clear emptied the name, so it has to be filled in again before F1 will save.
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("既存"));
    key(kReg, VbKey::F1);
    EXPECT_EQ(slotValue(11, QStringLiteral("SD10")).toInt(), 3);
    // SD13 was not touched after the clear, so the restored 5 is what gets saved again.
    EXPECT_EQ(slotValue(11, QStringLiteral("SD13")).toInt(), 5);
    EXPECT_EQ(slotValue(11, QStringLiteral("支給形態")).toInt(), 1);
}

// Two programs register the same slot: the later save does not overwrite
// what the first saved after the form was loaded.
TEST_F(KojtourkTest, ASlotSavedElsewhereMeanwhileIsReloadedNotOverwritten)
{
    const QString changedMessage = QStringLiteral("この工事は、この画面を開いた後に他のプログラムで変更されました。");
    struct Case {
        const char* command;
        int key;
    };
    // Both keys save the form, F9 before it opens the customer master, so both must notice the
    // change.
    const Case cases[] = {{"register", VbKey::F1}, {"customer add", VbKey::F9}};
    int slot = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        setSlot(++slot, QStringLiteral("元の名"), QStringLiteral("元の正式名"));
        // The form reads the row here. The update that follows is made straight in the database,
        // so the form still holds the old values when its key is pressed.
        openFor(slot);
        // The other program's save.
        torvel().exec(QStringLiteral("UPDATE 工事テーブル SET 長い工事名 = ?, 工事名 = ? WHERE 番号 = ?"),
                      {QStringLiteral("他で直した正式名"), QStringLiteral("他で直した名"), slot});
        setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("こちらの正式名"));
        msgs.answer(Mb::OK, changedMessage);
        key(kReg, c.key);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(slotValue(slot, QStringLiteral("長い工事名")).toString(), QStringLiteral("他で直した正式名"));
        EXPECT_EQ(slotValue(slot, QStringLiteral("工事名")).toString(), QStringLiteral("他で直した名"));
        ASSERT_TRUE(nav.isLoaded(kReg));
        // When the save does not go through, F9 must not go on to the customer master either.
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETKYK")));
        // The form now shows the other program's names, and the text typed here is gone. It has to
        // be typed again below.
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), QStringLiteral("他で直した正式名"));
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("他で直した名"));

        // Saved again over what it now shows, the form's own save goes through.
        setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("こちらの正式名"));
        // This save is compared with the reloaded row, which has not changed since, so it succeeds
        // without a box.
        key(kReg, VbKey::F1);
        EXPECT_FALSE(nav.isLoaded(kReg));
        EXPECT_EQ(slotValue(slot, QStringLiteral("長い工事名")).toString(), QStringLiteral("こちらの正式名"));
    }
}

// F9 opens the customer master over the registration, F1 there the finder:
// the finder comes above both and takes the keyboard; its end gives the
// keyboard back to the master, and the master's end takes it along.
TEST_F(KojtourkTest, TheFinderOpenedFromTheCustomerMasterIsReachable)
{
    // The customer master finds the finder by its name through the navigator, so it has to be
    // registered before F1 is pressed there.
    nav.registerForm(QStringLiteral("FINDDLG"), [this](Navigator& n) -> Form* { return new FINDDLG(n, app); });
    setCustomer(3, QStringLiteral("山田鉄筋"));
    setSlot(70, QStringLiteral("工事"), QStringLiteral("工事"));
    openFor(70);
    key(kReg, VbKey::F9);
    Form* master = nav.form(QStringLiteral("SETKYK"));
    ASSERT_NE(master, nullptr);
    key(QStringLiteral("SETKYK"), VbKey::F1);
    Form* finder = nav.form(QStringLiteral("FINDDLG"));
    ASSERT_NE(finder, nullptr);
    // Window activation and focus arrive as events, so they are processed before the active window
    // is asked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), finder);
    EXPECT_EQ(QApplication::focusWidget(), finder->control(QStringLiteral("txtFindMoji")));
    for (char c : {'a', 'b'})
        QTest::keyClick(finder->windowHandle(), c);
    // The letters went to the window and not to a given box, so their arrival shows that the
    // keyboard really was in this field.
    EXPECT_EQ(finder->control<QLineEdit>(QStringLiteral("txtFindMoji"))->text(), QStringLiteral("ab"));

    QTest::keyClick(finder->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Escape hides the finder, which can then be shown again by the second F1.
    EXPECT_FALSE(finder->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), master);

    key(QStringLiteral("SETKYK"), VbKey::F1);
    // Escape goes to the master while the finder is open above it. The master is unloaded, and the
    // finder stays loaded but hidden, so it cannot be left standing over the registration.
    key(QStringLiteral("SETKYK"), VbKey::Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETKYK")));
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("FINDDLG")));
    EXPECT_FALSE(nav.form(QStringLiteral("FINDDLG"))->isVisible());
    EXPECT_TRUE(nav.isLoaded(kReg));
}

TEST_F(KojtourkTest, ShippingDateModeStoresSiteAndForemanNumbers)
{
    // Must be set before the form opens, as it decides whether the two number boxes show and where
    // the focus starts.
    app.session.ShukkabiMode = 1;
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET 現場番号 = 0, 職長番号 = 7 WHERE 番号 = 12"));
    openFor(12);
    EXPECT_TRUE(reg()->findChild<QWidget*>(QStringLiteral("Text1"))->isVisible());
    EXPECT_EQ(focused(kReg), QStringLiteral("Text1"));
    // A stored site number of 0 is shown as an empty box, while 7 beside it is shown as it is.
    EXPECT_EQ(text(kReg, QStringLiteral("Text1")), QString());
    EXPECT_EQ(text(kReg, QStringLiteral("Text2")), QStringLiteral("7"));
    enter();
    // Enter does not leave the site number while it is empty.
    EXPECT_EQ(focused(kReg), QStringLiteral("Text1"));
    type(kReg, QStringLiteral("1234"));
    enter();
    EXPECT_EQ(focused(kReg), QStringLiteral("Text2"));
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("現場"));
    key(kReg, VbKey::F1);
    EXPECT_EQ(slotValue(12, QStringLiteral("現場番号")).toInt(), 1234);
    // The foreman number was not typed, so the stored 7 must come through the save unchanged.
    EXPECT_EQ(slotValue(12, QStringLiteral("職長番号")).toInt(), 7);
}

TEST_F(KojtourkTest, AFailedSaveLeavesTheRowAndTheFormAsTheyWere)
{
    setSlot(14, QStringLiteral("旧"), QStringLiteral("旧工事"));
    // Without the template the project's own database cannot be made, which lets the save fail
    // after the names themselves were accepted.
    qmv::test::removeDataFile(QString::fromLatin1(schema::kGenbaTemplate));
    openFor(14);
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("新"));
    msgs.answer(Mb::OK, QStringLiteral("工事名を登録できませんでした。"));
    key(kReg, VbKey::F1);
    EXPECT_TRUE(nav.isLoaded(kReg));
    // The failure lies in making the project file, yet the old name must still stand, so row and
    // file succeed or fail together.
    EXPECT_EQ(slotValue(14, QStringLiteral("工事名")).toString(), QStringLiteral("旧"));
    EXPECT_FALSE(siteExists(14));
}

TEST_F(KojtourkTest, CustomerAddKeepsTheTwoLineNameAndComesBack)
{
    openFor(8);
    const QString name = QStringLiteral("品川駅前再開発");
    // Four characters go on the first line and three on the second. Being under 25, the first line
    // brings no question when the mode is switched.
    setText(kReg, QStringLiteral("txtKojLongNa"), name.left(4));
    click(kReg, QStringLiteral("Option2"));
    setText(kReg, QStringLiteral("txtKojLongNa2"), name.mid(4));
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("品川"));
    key(kReg, VbKey::F9);
    // The flag is up while the customer master is open on behalf of the registration, and down
    // again once that has closed.
    EXPECT_EQ(app.ToriAddFlag, 1);
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("SETKYK")));
    // F9 has already saved the project before the master opens: the joined name, its break after 4
    // characters and the project's own database.
    EXPECT_EQ(slotValue(8, QStringLiteral("長い工事名")).toString(), name);
    EXPECT_EQ(slotValue(8, QStringLiteral("工事名区切り文字数")).toInt(), 4);
    EXPECT_TRUE(siteExists(8));

    // A new customer in slot 6, then back to the registration.
    const QString kyk = QStringLiteral("SETKYK");
    focus(kyk, QStringLiteral("txtKykCd"));
    setText(kyk, QStringLiteral("txtKykCd"), QStringLiteral("6"));
    key(kyk, VbKey::Return);
    setText(kyk, QStringLiteral("txtKykNa"), QStringLiteral("品川建設"));
    key(kyk, VbKey::F9);
    key(kyk, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kyk));
    EXPECT_EQ(app.ToriAddFlag, 0);
    EXPECT_EQ(app.session.CurTorihikiCd, 6);
    EXPECT_EQ(app.session.CurTorihikiNa, QStringLiteral("品川建設"));
    ASSERT_TRUE(nav.isLoaded(kReg));
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojLongNa"));
    // The registration comes back still in two-line mode with its second line, and the keyboard is
    // in the first name box.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa2")), name.mid(4));

    focus(kReg, QStringLiteral("txtKykCd"));
    type(kReg, QStringLiteral("6"));
    enter();
    EXPECT_EQ(text(kReg, QStringLiteral("lblKykNa")), QStringLiteral("品川建設"));
    key(kReg, VbKey::F1);
    EXPECT_EQ(slotValue(8, QStringLiteral("取引先コード")).toInt(), 6);
    // Two saves, with the customer master in between, must not lose or double the second line.
    EXPECT_EQ(slotValue(8, QStringLiteral("長い工事名")).toString(), name);
}

} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {

TEST_F(KojtourkTest, EnterInTheFormalNameOffersItAsDisplayName)
{
    struct Case {
        bool twoLines;
        int answer;  // 0 = no question expected
        QString display;
        QString focus;
    };
    // With an answer of Yes the formal name replaces the display name, and with No the old one
    // stays, but both go on to the customer code. In two-line mode there is no question and the
    // keyboard goes to the second line.
    const Case cases[] = {
        {false, Mb::Yes, QStringLiteral("新しい名前の工事"), QStringLiteral("txtKykCd")},
        {false, Mb::No, QStringLiteral("旧名"), QStringLiteral("txtKykCd")},
        {true, 0, QStringLiteral("旧名"), QStringLiteral("txtKojLongNa2")},
    };
    int slot = 40;
    for (const Case& c : cases) {
        setSlot(++slot, QStringLiteral("旧名"), QStringLiteral("旧正式名"));
        openFor(slot);
        if (c.twoLines)
            click(kReg, QStringLiteral("Option2"));
        focus(kReg, QStringLiteral("txtKojLongNa"));
        setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("新しい名前の工事"));
        // An answer is laid ready only where a question is expected. One left unused would fail
        // the check for pending answers at the end.
        if (c.answer)
            msgs.answer(c.answer, QStringLiteral("表示・エフ用の工事名を正式工事名に変更しますか？"));
        enter();
        if (c.answer) {
            EXPECT_EQ(msgs.shown().last().title, QStringLiteral("変更確認"));
            EXPECT_EQ(msgs.shown().last().style, Mb::YesNo + Mb::Question);
        }
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), c.display) << slot;
        EXPECT_EQ(focused(kReg), c.focus) << slot;
        // Escape closes the form without saving, so the next case can open its own slot.
        key(kReg, VbKey::Escape);
    }
    EXPECT_EQ(msgs.pending(), 0);
}

// Where Enter in the formal name leads without a question: on to the
// customer code when the display name already holds the formal name's first
// 20 characters (Up there goes back to the display name), to the display
// name when both are empty, to the second line in two-line mode.
TEST_F(KojtourkTest, EnterInTheFormalNameGoesOnByWhatTheNamesHold)
{
    struct Case {
        const char* what;
        bool twoLines;
        const char* formal;
        const char* display;
        const char* focus;
    };
    const Case cases[] = {
        {"display name already the formal name", false, "新宿ビル新築工事", "新宿ビル新築工事", "txtKykCd"},
        {"both empty", false, "", "", "txtKojNa"},
        {"no formal name, a display name", false, "", "新宿", "txtKykCd"},
        {"two lines, no formal name, a display name", true, "", "新宿", "txtKojLongNa2"},
    };
    int slot = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The formal name is stored as null. The one under test is typed in after the form has
        // opened.
        setSlot(++slot, QString::fromUtf8(c.display), QVariant());
        openFor(slot);
        if (c.twoLines)
            click(kReg, QStringLiteral("Option2"));
        focus(kReg, QStringLiteral("txtKojLongNa"));
        setText(kReg, QStringLiteral("txtKojLongNa"), QString::fromUtf8(c.formal));
        // Taken before Enter and compared after it, since no box at all may appear in any of these
        // cases.
        const int boxes = int(msgs.shown().size());
        enter();
        EXPECT_EQ(int(msgs.shown().size()), boxes);
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QString::fromUtf8(c.display));
        EXPECT_EQ(focused(kReg), QString::fromLatin1(c.focus));
        // Up is tried only where Enter led to the customer code. It goes back to the display name
        // and not to the formal name it came from.
        if (focused(kReg) == QStringLiteral("txtKykCd")) {
            key(kReg, VbKey::Up);
            EXPECT_EQ(focused(kReg), QStringLiteral("txtKojNa"));
        }
        key(kReg, VbKey::Escape);
    }
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(KojtourkTest, NameLinesAtTheirLimits)
{
    openFor(15);
    // Exactly 100 bytes pass Enter without a length message (Enter adds no
    // character); a further character is refused.
    const QString fifty = QStringLiteral("東").repeated(50);
    // The display name holds the first 20 characters of the formal one, so Enter asks nothing and
    // any box seen could only concern the length.
    setText(kReg, QStringLiteral("txtKojNa"), fifty.left(20));
    focus(kReg, QStringLiteral("txtKojLongNa"));
    // 50 full-width characters at two bytes each make exactly 100 bytes, which is still allowed.
    setText(kReg, QStringLiteral("txtKojLongNa"), fifty);
    enter();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKykCd"));
    // The same after いいえ to the question whether to take it as display name.
    setText(kReg, QStringLiteral("txtKojNa"), QStringLiteral("表示名"));
    focus(kReg, QStringLiteral("txtKojLongNa"));
    msgs.answer(Mb::No, QStringLiteral("表示・エフ用の工事名を正式工事名に変更しますか？"));
    enter();
    // The question is the only box. After No, the full-length name must not bring the length
    // message as well.
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKykCd"));
    focus(kReg, QStringLiteral("txtKojLongNa"));
    msgs.answer(Mb::OK, QStringLiteral("全角５０字以上は入力できません"));
    type(kReg, QStringLiteral("a"));
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("文字数オーバー"));
    // One more byte would make 101, so the key is refused with a box and the text stays as it was.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), fifty);

    // In two lines the first line's limit is 50 bytes: a longer text shows
    // the warning label and beeps.
    setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("abc"));
    // The text is short at this point, so switching to two lines does not ask what to do with the
    // part that does not fit.
    click(kReg, QStringLiteral("Option2"));
    const int beeps = msgs.beeps();
    // 26 full-width characters make 52 bytes against a limit of 50. The warning follows from the
    // text itself, with no key pressed, and comes as a label and one beep instead of a box.
    setText(kReg, QStringLiteral("txtKojLongNa"), QStringLiteral("東").repeated(26));
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    auto* err = reg()->control<QLabel>(QStringLiteral("lblErrMsg"));
    EXPECT_TRUE(err->isVisible());
    EXPECT_EQ(err->text(), QStringLiteral("全角２５字以上は入力できません。文字数を減らしてください"));
    // Enter over the limit keeps the focus; the label already says why.
    enter();
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojLongNa"));

    // A full second line of 50 bytes takes a further key without a message;
    // the box itself holds no more.
    focus(kReg, QStringLiteral("txtKojLongNa2"));
    setText(kReg, QStringLiteral("txtKojLongNa2"), QStringLiteral("西").repeated(25));
    type(kReg, QStringLiteral("x"));
    // 25 full-width characters fill the 50 bytes. The extra key is dropped without a message,
    // unlike in the formal name on one line.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa2")), QStringLiteral("西").repeated(25));
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(KojtourkTest, OneLineAndBackRestoresTheRememberedLines)
{
    const QString name = QStringLiteral("品川駅前再開発");
    // Stored with a break after 4 characters, so it opens as 品川駅前 and 再開発.
    setSlot(16, QStringLiteral("品川"), name, 0, 4);
    openFor(16);
    ASSERT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), name.left(4));
    click(kReg, QStringLiteral("Option1"));
    // Going to one line joins both parts and empties the second box, so no text is lost by the
    // switch.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), name);
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa2")), QString());
    EXPECT_FALSE(reg()->control(QStringLiteral("txtKojLongNa2"))->isVisible());
    EXPECT_EQ(text(kReg, QStringLiteral("LabelKoj")), QStringLiteral("５０文字まで"));
    click(kReg, QStringLiteral("Option2"));
    // The lines come back divided after 4 characters as before, not at the limit of 25, so the
    // form remembers them while it shows one line.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa")), name.left(4));
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojLongNa2")), name.mid(4));
    EXPECT_EQ(text(kReg, QStringLiteral("LabelKoj")), QStringLiteral("上下とも２５文字まで"));
}

TEST_F(KojtourkTest, CopyButtonAndEmptyDisplayName)
{
    openFor(17);
    const QString long22 = QStringLiteral("あ").repeated(22);
    // One name under the limit of 20 characters and one of 22 over it.
    for (const QString& line : {QStringLiteral("短い名前"), long22}) {
        setText(kReg, QStringLiteral("txtKojNa"), QString());
        setText(kReg, QStringLiteral("txtKojLongNa"), line);
        // The button reports the copy only when it had to cut the name. The short name is copied
        // whole and without a box.
        if (line.size() > 20)
            msgs.answer(Mb::OK, QStringLiteral("工事名の最初の２０文字分コピーしました"));
        click(kReg, QStringLiteral("cmdCopy"));
        EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), line.left(20));
        EXPECT_EQ(focused(kReg), QStringLiteral("txtKykCd"));
    }
    focus(kReg, QStringLiteral("txtKojNa"));
    setText(kReg, QStringLiteral("txtKojNa"), QString());
    msgs.answer(Mb::OK, QStringLiteral("表示・エフ用工事名が入力されていません\n省略はできません"));
    // Enter refuses an empty display name, though F1 would fill it from the formal name.
    enter();
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力確認"));
    EXPECT_EQ(focused(kReg), QStringLiteral("txtKojNa"));
    // The yen sign of a Japanese keyboard is refused like the backslash.
    msgs.answer(Mb::OK, QStringLiteral("次の文字は、入力できません　! # $ % & ' , . / \""));
    type(kReg, QStringLiteral("a\u00A5b"));
    // The letters on either side of the refused character stay, so ab remains after a single
    // message.
    EXPECT_EQ(text(kReg, QStringLiteral("txtKojNa")), QStringLiteral("ab"));
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace qmv::zoriri::test
