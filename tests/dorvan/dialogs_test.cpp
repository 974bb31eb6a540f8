#include "dorvan/DorvanFixture.h"
#include "dorvan/forms/ChoiceDialogs.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ColorBox.h"
#include "platform/ui/MessageService.h"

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
        // The settings dialog the colour dialog returns to.
        nav.registerForm(QStringLiteral("SETJS"), [](Navigator& n) { return new Form(n, QStringLiteral("SETJS")); });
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
