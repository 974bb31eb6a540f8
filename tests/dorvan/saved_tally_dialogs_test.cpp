// The save and list dialogs from the material table, driven by their named
// controls on a real project database.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/engine/SavedTallies.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/ZAIMEI.h"
#include "shared/tally/SavedTallyTables.h"

#include <QCheckBox>
#include <QTest>
#include <QListWidget>
#include <QPushButton>

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;

// The tests press keys on the form in front and answer its message boxes from a script, then check
// the outcome through the engine's own list and load calls. An answer is queued before the key or
// text that raises its box, because the box appears during that very call.
class SavedTallyDialogs : public DorvanDataTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    DorvanApp app;

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        // Fixes the clock, so the name proposed from date and time can be written out in the test.
        // The setting is static and outlives the fixture object, hence the reset in TearDown.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        registerDorvanForms(nav, app, QString());
        TallyResult r;
        r.Syu_TeiHonsu[1][5] = 12;
        r.Syu_Assetu[1] = 3;
        // The table takes its tally from here, so this is set before a test shows ZAIMEI. The two
        // non-zero cells make the tally recognisable after a save.
        app.lastTally = std::make_shared<const TallyResult>(r);
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    Form* form(const char* name) const { return nav.form(QString::fromLatin1(name)); }
    // Goes to whichever form is in front: F1 saves in one dialog and loads in the other.
    void key(int vbKey) { nav.current()->sendKey(vbKey); }
    TextBox* box(const char* f, const char* name) const { return form(f)->control<TextBox>(QString::fromLatin1(name)); }
    QPushButton* button(const char* f, const char* name) const
    {
        return form(f)->control<QPushButton>(QString::fromLatin1(name));
    }
    QListWidget* list(const char* f) const { return form(f)->control<QListWidget>(QStringLiteral("List1")); }
    // Counts the headers of every kind, while listSavedTallies returns one kind.
    int headers() { return genba->scalar(QStringLiteral("SELECT COUNT(*) FROM \"重量集計名称\"")).toInt(); }
    void expectAllAnswered() const
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    }
};

TEST_F(SavedTallyDialogs, SaveFromTheTableProposesANameFiltersItAndWritesTheTableAsItStands)
{
    app.ZaishituSel = 3;
    nav.show(QStringLiteral("ZAIMEI"));
    key(VbKey::F5);
    ASSERT_NE(form("SaveFiles"), nullptr);
    // The proposal contains colons, which a typed name may not. The check that follows shows that
    // putting it into the box raises no message. The last part of the name goes with the
    // ZaishituSel of 3 set above.
    EXPECT_EQ(box("SaveFiles", "SaveNameText")->text(), QStringLiteral("2026/03/04  05:06:07  ( 異形ネジ )"));
    expectAllAnswered();
    EXPECT_EQ(form("SaveFiles")->windowTitle(), QStringLiteral("一括集計データの保存"));
    // A refused character, typed or pasted, is taken out and named.
    TextBox* name = box("SaveFiles", "SaveNameText");
    // With the proposal selected, the insert replaces it instead of adding to it.
    name->selectAll();
    msgs.answer(Mb::OK, QStringLiteral("「 ; 」は使えません。他の文字に変えてください"));
    // Only the semicolon is dropped; the text on both sides of it stays.
    name->insert(QStringLiteral("北町;一工区"));  // as a paste
    EXPECT_EQ(name->text(), QStringLiteral("北町一工区"));
    msgs.answer(Mb::OK, QStringLiteral("「 * 」は使えません。他の文字に変えてください"));
    QTest::keyClicks(name, QStringLiteral("*"));
    EXPECT_EQ(name->text(), QStringLiteral("北町一工区"));
    form("SaveFiles")->control<QCheckBox>(QStringLiteral("SaveMemoChk"))->setChecked(true);
    box("SaveFiles", "txtMemo(0)")->setText(QStringLiteral("メモ一"));
    msgs.answer(Mb::Yes, QStringLiteral("[ 北町一工区 ] を保存しますか？"));
    // The second box follows the Yes to the first, so the answers are queued in that order.
    msgs.answer(Mb::OK, QStringLiteral(" 保存名　[ 北町一工区 ] で登録しました"));
    key(VbKey::F1);
    expectAllAnswered();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SaveFiles")));
    const auto saved = listSavedTallies(*genba, 0);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].name, QStringLiteral("北町一工区"));
    EXPECT_EQ(saved[0].memos[0], QStringLiteral("メモ一"));
    // The 12 was set in SetUp, so the figures went from the last tally through the table into the
    // database.
    EXPECT_EQ(loadListTally(*genba, saved[0].key)->result.Syu_TeiHonsu[1][5], 12);
}

TEST_F(SavedTallyDialogs, BadNamesAndDeclinedQuestionsWriteNothing)
{
    // Saved under an earlier date than the fixed clock, so the name is what clashes in the cases
    // below, not the key.
    saveListTally(*genba, *app.lastTally, [] {
        ListTallySave w;
        w.name = QStringLiteral("北町");
        return w;
    }(), QDateTime(QDate(2026, 3, 1), QTime(1, 0)));
    nav.show(QStringLiteral("ZAIMEI"));
    key(VbKey::F5);
    TextBox* name = box("SaveFiles", "SaveNameText");
    struct Case {
        QString name;
        QList<std::pair<int, const char*>> answers;
        // Cancel empties the box like a refused name does, while No puts a request for another
        // name into it.
        const char* left;  // the name box afterwards
    } cases[] = {
        {QString(61, QChar(0x6728)), {{Mb::OK, "全角６０文字までとしてください"}}, ""},
        {QString(), {{Mb::OK, "何も入力されていません"}}, ""},
        {QStringLiteral("北町"), {{Mb::Cancel, "前のデータを削除して上書きしますか?"}}, ""},
        {QStringLiteral("北町"), {{Mb::No, "前のデータを削除して上書きしますか?"}}, "違う名前を入力してください"},
    };
    for (const Case& c : cases) {
        name->setText(c.name);
        for (const auto& [answer, text] : c.answers)
            msgs.answer(answer, QString::fromUtf8(text));
        // The dialog has to stay open after each of these cases, since the same name box is used
        // in the next round.
        key(VbKey::F1);
        expectAllAnswered();
        EXPECT_EQ(name->text(), QString::fromUtf8(c.left));
        EXPECT_EQ(headers(), 1);
    }
    // Overwrite agreed, then the save declined: the earlier tally stays.
    name->setText(QStringLiteral("北町"));
    msgs.answer(Mb::Yes, QStringLiteral("前のデータを削除して上書きしますか?"));
    msgs.answer(Mb::No, QStringLiteral("を保存しますか？"));
    key(VbKey::F1);
    expectAllAnswered();
    // If the Yes to overwriting had deleted the earlier tally at once, the count would be 0 here.
    // The delete waits for the second question.
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(listSavedTallies(*genba, 0).front().name, QStringLiteral("北町"));
}

TEST_F(SavedTallyDialogs, LoadBringsTheTallyAndItsMemosIntoTheTable)
{
    nav.show(QStringLiteral("ZAIMEI"));
    // Nothing saved yet: said, and the table stays as it is.
    msgs.answer(Mb::OK, QStringLiteral("過去のデータがありません"));
    key(VbKey::F6);
    expectAllAnswered();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("LoadFiles")));

    TallyResult other;
    // The tally on the table has 0 in this cell, so the 99 checked later can only come from the
    // loaded save.
    other.Syu_TeiHonsu[4][2] = 99;
    ListTallySave w;
    w.name = QStringLiteral("南町");
    w.memos = std::array<QString, 3>{QStringLiteral("二工区"), QString(), QString()};
    saveListTally(*genba, other, w, QDateTime(QDate(2026, 3, 1), QTime(1, 0)));
    key(VbKey::F6);
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("LoadFiles")));
    EXPECT_EQ(list("LoadFiles")->count(), 1);
    msgs.answer(Mb::Yes, QStringLiteral(" [ 南町 ]  を読み込みます"));
    // LoadFiles is in front now, so F1 confirms the load there and does not reach the table.
    key(VbKey::F1);
    expectAllAnswered();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("LoadFiles")));
    auto* table = qobject_cast<shared::ZAIMEI*>(form("ZAIMEI"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->result().Syu_TeiHonsu[4][2], 99);
    // The first memo line ends up in this box of the table.
    EXPECT_EQ(box("ZAIMEI", "txtSubKojNa")->text(), QStringLiteral("二工区"));
    // A loaded tally has no earlier state: 値戻し stays unavailable.
    EXPECT_FALSE(button("ZAIMEI", "cmdTeisei")->isEnabled());
    EXPECT_EQ(app.SavedTallyLoaded, 1);
}

TEST_F(SavedTallyDialogs, ListDeletesAndRenamesThePickedEntry)
{
    // The counter sets both the 13 m switch and the day, so the two same-named entries can be told
    // apart. The later one, with switch 1, is listed in row 0.
    for (int i = 0; i < 2; ++i) {
        ListTallySave w;
        w.name = QStringLiteral("北町");
        w.teijyaku13 = static_cast<int16_t>(i);
        saveListTally(*genba, *app.lastTally, w, QDateTime(QDate(2026, 3, 1 + i), QTime(1, 0)));
    }
    nav.show(QStringLiteral("ZAIMEI"));
    key(VbKey::F6);
    ASSERT_EQ(list("LoadFiles")->count(), 2);
    // The older of the two same-named entries is renamed, then deleted.
    list("LoadFiles")->setCurrentRow(1);
    key(VbKey::F3);
    // isVisibleTo asks whether the control would show if the dialog did, so the check holds
    // without a window on the screen.
    EXPECT_TRUE(box("LoadFiles", "FileNameText")->isVisibleTo(form("LoadFiles")));
    EXPECT_FALSE(button("LoadFiles", "LoadButton")->isVisibleTo(form("LoadFiles")));
    box("LoadFiles", "FileNameText")->setText(QStringLiteral("北町旧"));
    msgs.answer(Mb::OK, QStringLiteral(" [ 北町旧 ] に変更しました"));
    // The first F3 opened the name box in place of the load button; this second one stores the new
    // name.
    key(VbKey::F3);
    expectAllAnswered();
    auto saved = listSavedTallies(*genba, 0);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].name, QStringLiteral("北町"));
    EXPECT_EQ(saved[1].name, QStringLiteral("北町旧"));

    // Renaming leaves the key alone, so the older entry is still in row 1.
    list("LoadFiles")->setCurrentRow(1);
    msgs.answer(Mb::Yes, QStringLiteral("[ 北町旧 ] のデータを削除しますか?"));
    msgs.answer(Mb::OK, QStringLiteral("[ 北町旧 ] のデータを削除しました"));
    key(VbKey::F2);
    expectAllAnswered();
    saved = listSavedTallies(*genba, 0);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].name, QStringLiteral("北町"));
    // Switch 1 belongs to the later entry, which confirms that the delete took the older one.
    EXPECT_EQ(saved[0].teijyaku13, 1);
}

TEST_F(SavedTallyDialogs, SaveAndLoadKeysDoNothingForThePageRanges)
{
    // Set before the table is shown, as the buttons are expected to be disabled from the start.
    app.SyukeiKubun = 2;
    nav.show(QStringLiteral("ZAIMEI"));
    EXPECT_FALSE(button("ZAIMEI", "cmdSave")->isEnabled());
    EXPECT_FALSE(button("ZAIMEI", "cmdLoad")->isEnabled());
    // The keys are tried as well as the buttons, because a key press can reach the form without
    // going through a disabled button. Nothing is saved yet, so a working F6 would raise the box
    // about missing data, which the last check would catch.
    key(VbKey::F5);
    key(VbKey::F6);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SaveFiles")));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("LoadFiles")));
    expectAllAnswered();
}

} // namespace
} // namespace qmv::dorvan::test
