// The tag layout choice: the kind it hands back, the boxes written as they
// are accepted, the paper variants that leave it open, the band colours.

#include "shared/forms/tags/TagForms.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kLay = QStringLiteral("PRTEFULAY");

// A missing key and an empty value both read as "", so an empty result means that nothing of
// substance was stored.
QString zev(const char* key)
{
    return Ini::GetPrivateProfileString("zev", key, "", schema::kZavuvIni);
}

class PrtefulayTest : public test::SharedTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    // Shared with the form, so the answer can still be read after the form is unloaded. It starts
    // at -1 so that the 0 written on opening can be told from an untouched value.
    std::shared_ptr<int32_t> kind = std::make_shared<int32_t>(-1);
    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        test::insertRow(*s.dbTorvel, "工事テーブル", {{"番号", 1}});
        // Must match the 番号 of the row just inserted, since the band colours are written to that
        // project.
        s.CurKojNo = 1;
        // The tests close the only form again and again; an empty handler keeps that from having
        // any further effect.
        nav.setOnAllClosed([] {});
        nav.registerForm(kLay, [this](Navigator& n) -> Form* { return new PRTEFULAY(n, s, kind); });
    }
    void TearDown() override
    {
        // Catches boxes that no test had scripted an answer for.
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join("\n").toStdString();
        SharedTest::TearDown();
    }
    Form* open() { return nav.show(kLay); }
    Form* form() const { return nav.form(kLay); }
};

TEST_F(PrtefulayTest, KeysHandBackTheirKind)
{
    const std::pair<int, int32_t> cases[] = {{VbKey::F3, 22}, {VbKey::F5, 31}, {VbKey::F7, 11},
                                             {VbKey::F9, 41}, {VbKey::Escape, 0}};
    for (auto [key, expected] : cases) {
        open();
        // From the second round on, the value still holds the kind of the round before, so this
        // shows that opening clears it.
        EXPECT_EQ(*kind, 0);  // 0 from the opening on
        form()->sendKey(key);
        EXPECT_FALSE(nav.isLoaded(kLay));
        EXPECT_EQ(*kind, expected) << key;
    }
}

TEST_F(PrtefulayTest, ClicksOnAColumnsLabelsHandBackItsKind)
{
    const std::pair<const char*, int32_t> cases[] = {{"Efu9t", 41}, {"lblA5", 41},      {"Efu5t", 31},
                                                     {"lblLabel1", 31}, {"lblA4Muki", 31}, {"Efu7t", 11},
                                                     {"lblRenzoku", 11}};
    for (auto [name, expected] : cases) {
        open();
        // These are labels, which have no click of their own, so a real mouse event is sent. A
        // wrong name gives null and stops the test here.
        QWidget* target = form()->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton);
        EXPECT_FALSE(nav.isLoaded(kLay)) << name;
        EXPECT_EQ(*kind, expected) << name;
    }
}

TEST_F(PrtefulayTest, BoxesWriteWhatTheyAccept)
{
    open();
    EXPECT_EQ(zev("エフ形式"), "");  // showing the stored value writes nothing new
    auto* format = form()->control<TextBox>("PRTptn");
    auto* numbers = form()->control<TextBox>("EFUkeiNP");
    // With nothing stored the box shows a single space, and that space must not find its way into
    // the file.
    EXPECT_EQ(format->text(), " ");
    // Setting the text is enough to store it; no Return or closing key is needed.
    format->setText("1");
    EXPECT_EQ(zev("エフ形式"), "1");
    // A refused value is undone at once: the box returns to the last accepted one and the file is
    // not touched.
    format->setText("2");
    EXPECT_EQ(format->text(), "1");
    EXPECT_EQ(zev("エフ形式"), "1");
    numbers->setText("3");
    EXPECT_EQ(zev("形状数字"), "3");
    // This box takes 3 but not 4, so the two boxes have limits of their own.
    numbers->setText("4");
    EXPECT_EQ(numbers->text(), "3");
    form()->sendKey(VbKey::Escape);
    EXPECT_EQ(zev("エフ形式"), "1");  // kept after Esc
}

TEST_F(PrtefulayTest, PaperVariantsStayOpenShowingTheChange)
{
    open();
    EXPECT_EQ(form()->control<QLabel>("lblA5")->text(), "用紙サイズ ： A5");
    msgs.answer(Mb::Yes, "現在 Ａ５ になっています、Ｂ６に変更しても良いですか？");
    // With Shift the key changes the paper; without it F9 would hand back 41 and close the form.
    form()->sendKey(VbKey::F9, VbKey::ShiftMask);
    EXPECT_TRUE(nav.isLoaded(kLay));
    EXPECT_EQ(zev("エフ３段用紙"), "Ｂ６");
    EXPECT_EQ(form()->control<QLabel>("lblA5")->text(), "用紙サイズ ： B6");
    // Shift+F10 asks two questions in turn. No to the first leaves its key empty, and the second
    // is still asked and stored by itself.
    msgs.answer(Mb::No, "２列に変更");
    msgs.answer(Mb::Yes, "定尺を大きい文字に変更");
    form()->sendKey(VbKey::F10, VbKey::ShiftMask);
    EXPECT_TRUE(nav.isLoaded(kLay));
    EXPECT_EQ(zev("エフ連続紙型"), "");
    EXPECT_EQ(zev("エフ印刷様式"), "定大");
    // Changing papers is not a choice, so the kind remains at its opening value.
    EXPECT_EQ(*kind, 0);
}

TEST_F(PrtefulayTest, A4SheetDialogHandsBackToTheLayoutChoice)
{
    open();
    EXPECT_EQ(form()->control<QLabel>("lblLabel1")->text(), "A-one  28387");
    // Shift+F5 opens the sheet dialog over the layout choice, where plain F5 would already have
    // handed back 31.
    form()->sendKey(VbKey::F5, VbKey::ShiftMask);
    Form* a4 = nav.form("PRTEFULAYA4");
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->control<QLabel>("YousiC")->text(), "有り");
    // Inside the dialog F5 picks a sheet, and both the file and the label follow at once.
    a4->sendKey(VbKey::F5);
    EXPECT_EQ(zev("エフA410紙型"), "１２");
    EXPECT_EQ(a4->control<QLabel>("YousiC")->text(), "１２");
    a4->sendKey(VbKey::F7);
    EXPECT_EQ(a4->control<QLabel>("YousiC")->text(), "Ｙ９");
    // Closes only the dialog. The layout choice underneath must then show the new sheet in place
    // of the text it opened with.
    a4->sendKey(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded("PRTEFULAYA4"));
    ASSERT_TRUE(nav.isLoaded(kLay));
    EXPECT_EQ(form()->control<QLabel>("lblLabel1")->text(), "Ａ４紙");
    EXPECT_EQ(form()->control<QLabel>("lblA4Muki")->text(), "印刷方向　 ： 横　");
    form()->sendKey(VbKey::F5);
    EXPECT_EQ(*kind, 31);
}

TEST_F(PrtefulayTest, BandColoursWriteOnlyAChosenColour)
{
    open();
    // No colour stands for a cancelled colour dialog: neither the file nor the project row may
    // change.
    msgs.answerColor(std::nullopt);
    form()->control<QPushButton>("Piciro2")->click();
    EXPECT_EQ(zev("エフの色右"), "");
    EXPECT_TRUE(s.dbTorvel->scalar("SELECT Efu色右 FROM 工事テーブル WHERE 番号 = 1").isNull());
    msgs.answerColor(255);
    // This button sets the left band. Its file key has no side in its name, while the project
    // column does, so the two names must be kept in step by hand.
    form()->control<QPushButton>("piciro")->click();
    EXPECT_EQ(zev("エフの色"), "255");
    EXPECT_EQ(s.dbTorvel->scalar("SELECT Efu色左 FROM 工事テーブル WHERE 番号 = 1").toInt(), 255);
}

} // namespace
