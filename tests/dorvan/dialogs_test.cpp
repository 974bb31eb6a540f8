#include "dorvan/DorvanFixture.h"
#include "dorvan/forms/ChoiceDialogs.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/ColorBox.h"
#include "platform/ui/TextBox.h"
#include "support/WindowKeys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace qmv::dorvan::test {
namespace {

class DialogTest : public qmv::test::RootTest {
protected:
    DialogTest()
    {
        app.nav = &nav;
        registerChoiceDialogs(nav, app);
    }
    Form* open(const QString& name)
    {
        nav.showModal(name);
        return nav.form(name);
    }
    QCheckBox* box(Form* f, const QString& name) { return f->control<QCheckBox>(name); }
    void ok(Form* f) { f->control<QPushButton>(QStringLiteral("Command1"))->click(); }

    ScriptedMessages msgs;
    DorvanApp app;
    Navigator nav;
};

TEST_F(DialogTest, SteelClassesShowTheirBitsAndOkKeepsThem)
{
    app.ZaishituSel = 5;
    app.ZairyouSel = 3;
    Form* f = open(QStringLiteral("setZai"));
    EXPECT_TRUE(box(f, QStringLiteral("Check1(0)"))->isChecked());
    EXPECT_FALSE(box(f, QStringLiteral("Check1(1)"))->isChecked());
    EXPECT_TRUE(box(f, QStringLiteral("Check1(2)"))->isChecked());
    // The overall tally offers ウルボン.
    EXPECT_TRUE(box(f, QStringLiteral("ChkU"))->isVisibleTo(f));
    ok(f);
    EXPECT_EQ(app.ZaishituSel, 5);
    EXPECT_EQ(app.ZairyouSel, 15);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("setZai")));
}

TEST_F(DialogTest, NoSteelClassIsRefusedAndTheDialogStays)
{
    app.ZaishituSel = 1;
    Form* f = open(QStringLiteral("setZai"));
    box(f, QStringLiteral("Check1(0)"))->setChecked(false);
    msgs.answer(Mb::OK, QStringLiteral("材質が選択されていません"));
    ok(f);
    EXPECT_EQ(app.ZaishituSel, 0);
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("setZai")));
    // Its title bar cannot close it.
    EXPECT_FALSE(nav.unload(QStringLiteral("setZai")));
}

TEST_F(DialogTest, ListModesHideTheSlitBarsButCountTheirBit)
{
    app.SyukeiMode = 1;
    app.SyukeiKubun = 2;
    app.ZaishituSel = 9;
    Form* f = open(QStringLiteral("setZai"));
    EXPECT_FALSE(box(f, QStringLiteral("Check1(3)"))->isVisibleTo(f));
    EXPECT_FALSE(box(f, QStringLiteral("ChkU"))->isVisibleTo(f));
    ok(f);
    EXPECT_EQ(app.ZaishituSel, 9);
    EXPECT_EQ(app.UrubonSel, 0);
}

TEST_F(DialogTest, FloorDialogUrubonChoiceClearsTheOthers)
{
    app.ZaishituSel = 15;
    Form* f = open(QStringLiteral("setZaiKaiBui"));
    f->control<QRadioButton>(QStringLiteral("Option1(1)"))->click();
    f->control<QRadioButton>(QStringLiteral("Option1(0)"))->click();
    EXPECT_FALSE(box(f, QStringLiteral("Check1(0)"))->isChecked());
    EXPECT_FALSE(box(f, QStringLiteral("Check1(2)"))->isChecked());
    EXPECT_TRUE(box(f, QStringLiteral("Check1(3)"))->isChecked());
    f->control<QRadioButton>(QStringLiteral("Option1(1)"))->click();
    ok(f);
    EXPECT_EQ(app.ZaishituSel, 0);
    EXPECT_EQ(app.ZaishituType, 1);
}

// The window's own close (title bar, Alt+F4): the steel-class dialogs
// refuse it and stay, keeping what is ticked; the material dialog closes and
// leaves the material choice as it was, the ticks made meanwhile not taken.
TEST_F(DialogTest, TheWindowsCloseIsRefusedByTheSteelClassesAndClosesTheMaterials)
{
    app.ZaishituSel = 5;
    app.ZairyouSel = 6;
    const struct {
        const char* dialog;
        const char* box;  // a box ticked before the close
        bool closes;
    } cases[] = {{"setZai", "Check1(1)", false}, {"setZaiKaiBui", "Check1(1)", false}, {"setZairyou", "Chk(0)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const QString name = QString::fromLatin1(c.dialog);
        Form* f = open(name);
        ASSERT_NE(f, nullptr);
        box(f, QString::fromLatin1(c.box))->setChecked(true);
        qmv::test::closeThroughWindowSystem(f);
        EXPECT_EQ(nav.isLoaded(name), !c.closes);
        EXPECT_EQ(app.ZaishituSel, 5);
        EXPECT_EQ(app.ZairyouSel, 6);
        if (!c.closes) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(box(f, QString::fromLatin1(c.box))->isChecked());
            // Its OK still ends it.
            ok(f);
            EXPECT_FALSE(nav.isLoaded(name));
            app.ZaishituSel = 5;
            app.ZairyouSel = 6;
        }
    }
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DialogTest, NoMaterialIsSaidAndEveryBoxComesBack)
{
    app.ZairyouSel = 6;
    Form* f = open(QStringLiteral("setZairyou"));
    EXPECT_FALSE(box(f, QStringLiteral("Chk(0)"))->isChecked());
    EXPECT_TRUE(box(f, QStringLiteral("Chk(1)"))->isChecked());
    for (int i = 0; i < 4; ++i)
        box(f, QStringLiteral("Chk(%1)").arg(i))->setChecked(false);
    msgs.answer(Mb::OK, QStringLiteral("材料が選択されていません"));
    ok(f);
    EXPECT_EQ(app.ZairyouSel, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(box(f, QStringLiteral("Chk(%1)").arg(i))->isChecked());
    ok(f);
    EXPECT_EQ(app.ZairyouSel, 15);
}

TEST_F(DialogTest, ColourDialogShowsTheColoursInUseWhenNoKeyIsStored)
{
    Form* f = open(QStringLiteral("SETCOLOR"));
    EXPECT_EQ(f->control<ColorBox>(QStringLiteral("picRowColor"))->color(), 0xFFFFC0);
    EXPECT_EQ(f->control<ColorBox>(QStringLiteral("picForeColor"))->color(), 0);
    msgs.answerColor(0x0000FF);
    f->control<ColorBox>(QStringLiteral("picForeColor"))->choose();
    f->sendKey(VbKey::F1);
    const QString ini = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("行の背景色"), QString(), ini),
              QStringLiteral("16777152"));
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("文字の色"), QString(), ini),
              QStringLiteral("255"));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("SETJS")));
}

// The dialog opens with the keyboard on its first colour box, where Enter
// and Space do nothing: an Enter at the opening stores no colour (black on
// the yellow rows' place when nothing was stored) and leaves the dialog up.
TEST_F(DialogTest, ColourDialogOpensOnItsFirstBoxWhereEnterStoresNothing)
{
    Form* f = open(QStringLiteral("SETCOLOR"));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->focusWidget(), f->control<ColorBox>(QStringLiteral("picRowColor")));
    const quint64 written = Ini::filesWritten();
    f->sendKey(VbKey::Return);
    f->sendKey(VbKey::Space);
    EXPECT_EQ(Ini::filesWritten(), written);
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("SETCOLOR")));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DialogTest, ColourDialogEscapeStoresNothing)
{
    Form* f = open(QStringLiteral("SETCOLOR"));
    msgs.answerColor(0x00FF00);
    f->control<ColorBox>(QStringLiteral("picRowColor"))->choose();
    f->sendKey(VbKey::Escape);
    EXPECT_TRUE(Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("行の背景色"), QString(),
                                             QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"))
                    .isEmpty());
}

} // namespace
} // namespace qmv::dorvan::test

namespace qmv::dorvan::test {
namespace {

class SetjsTest : public DialogTest {
protected:
    QString stored(const QString& key)
    {
        return Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), key, QStringLiteral("<none>"));
    }
    bool chosen(Form* f, const QString& name) { return f->control<QAbstractButton>(name)->isChecked(); }
};

TEST_F(SetjsTest, NewUserSeesTheDefaultsAndOpeningStoresThem)
{
    Form* f = open(QStringLiteral("SETJS"));
    EXPECT_TRUE(chosen(f, QStringLiteral("optAD")));
    EXPECT_TRUE(chosen(f, QStringLiteral("OptTaihiA")));
    EXPECT_TRUE(chosen(f, QStringLiteral("OptTitleA")));
    EXPECT_TRUE(chosen(f, QStringLiteral("AtsuCheck")));
    EXPECT_TRUE(chosen(f, QStringLiteral("OptChangeColor(1)")));
    EXPECT_TRUE(f->control<QPushButton>(QStringLiteral("cmdSetColor"))->isVisibleTo(f));
    EXPECT_TRUE(chosen(f, QStringLiteral("OptPrtZero(0)")));
    EXPECT_TRUE(chosen(f, QStringLiteral("OptShowWeight(0)")));
    const struct {
        const char* key;
        const char* value;
    } expected[] = {{"対比表項目", "1"},       {"数量表タイトル", "1"},        {"溶接フープの圧接数", "1"},
                    {"一行おきの色分け", "1"}, {"重量の無い太さの印字", "0"}, {"明細画面重量表示", "0"},
                    {"日付表記", "<none>"}};
    for (const auto& e : expected)
        EXPECT_EQ(stored(QString::fromUtf8(e.key)), QString::fromUtf8(e.value)) << e.key;
}

TEST_F(SetjsTest, AColumnSetOutsideOneAndTwoIsStoredAsThree)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"), QStringLiteral("0"));
    Form* f = open(QStringLiteral("SETJS"));
    EXPECT_TRUE(chosen(f, QStringLiteral("OptTaihiC")));
    EXPECT_EQ(stored(QStringLiteral("対比表項目")), QStringLiteral("3"));
    EXPECT_EQ(app.Taihi_Koumoku, 3);
}

TEST_F(SetjsTest, FreeTitleIsKeptAtCloseAndCutToTwentyBytes)
{
    Form* f = open(QStringLiteral("SETJS"));
    f->control<QAbstractButton>(QStringLiteral("OptTitleC"))->click();
    EXPECT_EQ(app.Suuryou_Title, 3);
    auto* title = f->control<TextBox>(QStringLiteral("title"));
    EXPECT_TRUE(title->isEnabled());
    title->setText(QStringLiteral("鉄筋加工数量の一覧表です"));  // 12 full-width characters
    f->sendKey(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SETJS")));
    const QString kept = Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("数量表印字タイトル"), QString(),
                                                      QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"), 256);
    EXPECT_EQ(kept, QStringLiteral("鉄筋加工数量の一覧表"));
    EXPECT_EQ(app.Suuryou_TitleText, kept);
}

TEST_F(SetjsTest, AClickStoresTheKeyAndTheProgramValue)
{
    Form* f = open(QStringLiteral("SETJS"));
    f->control<QAbstractButton>(QStringLiteral("OptPrtZero(1)"))->click();
    EXPECT_EQ(stored(QStringLiteral("重量の無い太さの印字")), QStringLiteral("1"));
    EXPECT_EQ(app.PrintEmptySizes, 1);
    f->control<QAbstractButton>(QStringLiteral("OptChangeColor(0)"))->click();
    EXPECT_FALSE(f->control<QPushButton>(QStringLiteral("cmdSetColor"))->isVisibleTo(f));
    EXPECT_EQ(app.RowColorAlt, 0);
    f->control<QAbstractButton>(QStringLiteral("AtsuCheck"))->click();
    EXPECT_EQ(stored(QStringLiteral("溶接フープの圧接数")), QStringLiteral("0"));
}

} // namespace
} // namespace qmv::dorvan::test
