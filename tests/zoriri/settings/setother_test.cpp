// The miscellaneous settings form and the shared switch table.

#include "SettingsFixture.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/SwitchSet.h"
#include "zoriri/forms/SETOTHER.h"

#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
const QString kOther = QStringLiteral("SETOTHER");

// The literals hold Japanese section and key names in UTF-8, so they are decoded with fromUtf8;
// fromLatin1 would turn each byte into a character of its own and no key would match.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Drives the form by control name and then reads the settings store, the app fields and the
// session directly. A test can therefore tell apart what was typed, what was stored and what the
// running program uses.
class SetotherTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the registration below uses the navigator and the app
        // it prepares.
        SettingsTest::SetUp();
        // A lambda cannot capture a member by its plain name, so the factory takes a copied
        // pointer to app instead of the fixture's this.
        ZoririApp* a = &app;
        nav.registerForm(kOther, [a](Navigator& n) -> Form* { return new SETOTHER(n, *a); });
    }
    void open() { show(kOther); }
    QString stored(const char* app, const char* section, const char* key)
    {
        return Settings::GetSetting(u(app), u(section), u(key), QStringLiteral("<none>"));
    }
    QString dador(const char* section, const char* key) { return stored("Dador", section, key); }
    void save(const char* section, const char* key, const char* value)
    {
        Settings::SaveSetting(QStringLiteral("Dador"), u(section), u(key), u(value));
    }
    // Types a text into a box and presses a 登録 button.
    void enter(const char* box, const char* text, const char* button)
    {
        setText(kOther, u(box), u(text));
        click(kOther, u(button));
    }
    // isHidden looks at the control's own hidden state, while isVisible would also be false
    // whenever a parent window is not showing.
    bool shown(const char* frame) { return !form(kOther)->control(u(frame))->isHidden(); }
    QString msg() { return text(kOther, QStringLiteral("lblMsg")); }
};

TEST(SwitchSet, DefaultsAndNames)
{
    qmv::test::TempRoot root;
    // The defaults are not all 0, so a lookup that fell back to zero would fail here. Three
    // spellings of the EfuKeijo switch are listed because each has to resolve to the same default
    // of 2.
    struct Case {
        const char* name;
        int16_t value;
    } cases[] = {{"ZoririSyukeiMeisai", 1}, {"EfuKeijoSyosai", 2}, {"EfuKeijouSyousai", 2}, {"EfuKeijouShosai", 2},
                 {"ReaderLayout", 5},       {"ShukkabiMode", 0},   {"JidouKikaiUmu", 0},    {"KakoubiTeiTori", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(shared::readSwitch(u(c.name)), c.value) << c.name;
    // Text switches are read through their definition, and their defaults are texts: "0" for a
    // length and "c:" for a drive.
    EXPECT_EQ(shared::readSwitchText(shared::switchDef(QStringLiteral("PlusNagasa"))), QStringLiteral("0"));
    EXPECT_EQ(shared::readSwitchText(shared::switchDef(QStringLiteral("ZorezDrvName"))), QStringLiteral("c:"));
    // One member per switch, whichever name a form uses.
    EXPECT_EQ(&shared::switchDef(QStringLiteral("TooriKaiInji")), &shared::switchDef(QStringLiteral("ToriKaiInji")));
    // Addresses are compared, not values: two different switches could share a default, but only
    // one table entry can have the same address.
    EXPECT_EQ(&shared::switchDef(QStringLiteral("PlanViewUmu")), &shared::switchDef(QStringLiteral("PlanLinkUmu")));
    EXPECT_EQ(&shared::switchDef(QStringLiteral("KNPrintFlag")), &shared::switchDef(QStringLiteral("NouhinUchiwakeUmu")));
    // An unknown name throws and does not read as a default, so a misspelled switch name in a form
    // cannot pass for a real setting.
    EXPECT_THROW(shared::switchDef(QStringLiteral("NoSuchSwitch")), std::out_of_range);
    // A stored value that is no whole 16-bit number reads as the default.
    for (const char* bad : {"abc", "1.5", "99999", ""}) {
        // ReaderLayout reads this section and key. 99999 is a whole number but exceeds the 16-bit
        // maximum of 32767, and an empty stored text is no number either; both read as 5.
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), u(bad));
        EXPECT_EQ(shared::readSwitch(QStringLiteral("ReaderLayout")), 5) << bad;
    }
}

TEST_F(SetotherTest, EveryButtonStoresByItsRule)
{
    open();
    // Each row types a text, presses the button and names the value expected in the store. Numbers
    // outside a setting's range are pulled to its nearest end: 7 becomes 2 for the weight, -45
    // becomes -30 for the page correction, and -2 becomes 1 for the shape detail, whose lower end
    // is 1 and not 0. Blanks around a number are ignored, so " 45 " is stored as 30.
    struct Case {
        const char* box;
        const char* button;
        const char* section;
        const char* key;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Text8", "Command10", "zev重量", "重量", "7", "2"},
        {"Text6", "Command8", "改ページ補正", "インチ", "-45", "-30"},
        {"Text6", "Command8", "改ページ補正", "インチ", " 45 ", "30"},
        {"Text7", "Command9", "平面", "平面", "5", "5"},
        {"Text7", "Command9", "平面", "平面", "-1", "0"},
        {"EfuKeiSST", "EfuKeiSSB", "zev", "エフ形状詳細寸法", "-2", "1"},
        {"EfuKeiSST", "EfuKeiSSB", "zev", "エフ形状詳細寸法", "3", "2"},
        {"Text4", "Command5", "出荷日設定", "出荷日", "9", "2"},
        {"Text4", "Command5", "出荷日設定", "出荷日", "-3", "0"},
        {"Text3", "Command6", "通り階印字", "通り階", "5", "1"},
        {"SyukeiJyuF", "SyukeiJyuB", "zev", "重量集計明細", "-1", "0"},
        {"DadorSTT", "DadorSTB", "zev", "加工センター有無", "3", "2"},
        {"txtToriTei", "cmdToriTei", "重量集計", "定尺取付書換", "1", "1"},
        {"txtKNflg", "cmdKNFlg", "zev", "納品・受領・内訳書", "4", "1"},
        {"txtTTable", "cmdTTable", "定尺", "テーブル有無", "1", "1"},
        {"DadorADD", "cmdKAad", "zev", "合算有無", "-7", "0"},
        {"D_HanchiT", "cmdDHnc", "zev", "土木ハンチ有無", "2", "1"},
        {"Text5", "Command12", "定尺チェック", "定尺", "1", "1"},
        {"Text5", "Command7", "定尺チェック", "定尺", "0", "0"},
        {"kakoubiSFT", "KSzoririSB", "加工日集計", "定尺／取付", "2", "1"},
        {"AutoDador", "AutoDadorB", "zev", "自動加工機有無", "2", "2"},
        {"Text9", "Command11", "エフ印字行", "エフ行", "5", "1"},
    };
    // All rows run on one open form and build on each other. Text5 has two buttons for the same
    // key, so its second row overwrites the 1 of the first with 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.typed);
        enter(c.box, c.typed, c.button);
        EXPECT_EQ(dador(c.section, c.key), u(c.stored));
        EXPECT_EQ(text(kOther, u(c.box)), u(c.typed));  // the box keeps what was typed
    }
    // These fields follow the last row of their box. Text4 stored 2 for the typed 9 and then 0 for
    // -3, so ShukkabiMode ends at 0; the page correction ends at 30, not -30.
    EXPECT_EQ(app.KakouchoJyuuryo, 2);
    EXPECT_EQ(app.KaiPageInch, 30);
    EXPECT_EQ(app.session.ShukkabiMode, 0);
    EXPECT_EQ(app.EfuGyou, 1);

    // This switch belongs to the Zoriri application name, unlike the rows above. The second check
    // makes sure no copy was written under Dador.
    enter("txtTei13", "3", "cmdTei13");
    EXPECT_EQ(stored("Zoriri", "定尺", "定尺13有無"), QStringLiteral("1"));
    EXPECT_EQ(dador("定尺", "定尺13有無"), QStringLiteral("<none>"));
}

TEST_F(SetotherTest, ReaderLayoutAndAutomaticMachine)
{
    open();
    // The layout number has its own rules. -1 is stored as 5 and 12 as 10 while the box keeps the
    // typed text, but 20 is stored as 7 and the box is rewritten to 7 as well.
    struct Case {
        const char* typed;
        const char* stored;
        const char* box;
    } cases[] = {{"-1", "5", "-1"}, {"3", "3", "3"}, {"12", "10", "12"}, {"20", "7", "7"}};
    for (const Case& c : cases) {
        // Command4 stores Text1 and Text2 together, so Text2 is filled on each pass too; its 4
        // ends up as a stored 1.
        setText(kOther, QStringLiteral("Text2"), QStringLiteral("4"));
        enter("Text1", c.typed, "Command4");
        EXPECT_EQ(dador("ルクソン設定", "定義体"), u(c.stored)) << c.typed;
        EXPECT_EQ(dador("ルクソン設定", "画面"), QStringLiteral("1"));
        EXPECT_EQ(text(kOther, QStringLiteral("Text1")), u(c.box)) << c.typed;
    }
    // Store and app field both start at 1 to show that they part here. The 5 is not pulled into
    // range as in the other boxes: the stored 1 stays, while the field and the box go to 0 and the
    // box gets the focus back.
    save("zev", "自動加工機有無", "1");
    app.AutoDadorUmu = 1;
    enter("AutoDador", "5", "AutoDadorB");
    EXPECT_EQ(dador("zev", "自動加工機有無"), QStringLiteral("1"));
    EXPECT_EQ(app.AutoDadorUmu, 0);
    EXPECT_EQ(text(kOther, QStringLiteral("AutoDador")), QStringLiteral("0"));
    EXPECT_EQ(focused(kOther), QStringLiteral("AutoDador"));
}

TEST_F(SetotherTest, TagLayoutAndFiveLinesExcludeEachOther)
{
    // With the tag layout stored as 1, asking for five lines is refused. The refusal still writes:
    // the line setting becomes "0" and does not stay missing.
    save("エフ方法", "エフ方法", "1");
    open();
    enter("Text9", "1", "Command11");
    EXPECT_EQ(dador("エフ印字行", "エフ行"), QStringLiteral("0"));
    EXPECT_EQ(text(kOther, QStringLiteral("Text9")), QStringLiteral("0"));
    EXPECT_EQ(msg(), SETOTHER::exclusionMessage());

    // Storing 0 for the layout lifts the block, so the same 1 in Text9 is now accepted. After that
    // the roles are reversed and the layout is the one refused and set to 0.
    enter("EfuRunT", "0", "EfuRunTB");
    EXPECT_EQ(msg(), QStringLiteral("エフレイアウト　登録完了！"));
    enter("Text9", "1", "Command11");
    EXPECT_EQ(dador("エフ印字行", "エフ行"), QStringLiteral("1"));
    EXPECT_EQ(msg(), QStringLiteral("エフの印字行数　登録完了！"));
    enter("EfuRunT", "1", "EfuRunTB");
    EXPECT_EQ(dador("エフ方法", "エフ方法"), QStringLiteral("0"));
    EXPECT_EQ(text(kOther, QStringLiteral("EfuRunT")), QStringLiteral("0"));
    EXPECT_EQ(msg(), SETOTHER::exclusionMessage());

    // Typing into the layout box without its 登録 leaves the stored value.
    enter("Text9", "0", "Command11");
    setText(kOther, QStringLiteral("EfuRunT"), QStringLiteral("1"));
    // The layout is still stored as 0 from the refusal above, so the unsaved 1 in its box must not
    // block the line setting. The rule compares with the store, not with the other box.
    enter("Text9", "1", "Command11");
    EXPECT_EQ(dador("エフ印字行", "エフ行"), QStringLiteral("1"));
}

TEST_F(SetotherTest, TextThatIsNoNumberIsRefused)
{
    // The old value is 1 in the store and in the app, so a refusal that wrongly reset either of
    // them to 0 would show.
    save("zev重量", "重量", "1");
    app.KakouchoJyuuryo = 1;
    open();
    // 99999 is refused because it does not fit 16 bits, not pulled down to the range end as 7 is.
    // Blanks inside a number, as in "1 2", make it invalid, though blanks around it are accepted.
    for (const char* bad : {"abc", "", "1.5", "99999", "--1", "1 2"}) {
        SCOPED_TRACE(bad);
        enter("Text8", bad, "Command10");
        EXPECT_EQ(dador("zev重量", "重量"), QStringLiteral("1"));
        EXPECT_EQ(app.KakouchoJyuuryo, 1);
        // A refused text is replaced by the stored value and the focus returns to the box, so the
        // user can type again at once.
        EXPECT_EQ(text(kOther, QStringLiteral("Text8")), QStringLiteral("1"));
        EXPECT_EQ(focused(kOther), QStringLiteral("Text8"));
        EXPECT_EQ(msg(), SETOTHER::notNumberMessage());
    }
    // The length takes no sign: -5 is refused, not raised to 0. Nothing has been stored yet, so
    // the box falls back to the default "0" while the key stays missing.
    for (const char* bad : {"abc", "-5", "99999", "1.5"}) {
        enter("TxtPlustei", bad, "Command2");
        EXPECT_EQ(dador("プラス", "長さ"), QStringLiteral("<none>")) << bad;
        EXPECT_EQ(text(kOther, QStringLiteral("TxtPlustei")), QStringLiteral("0"));
    }
    enter("TxtPlustei", " 150 ", "Command2");
    EXPECT_EQ(dador("プラス", "長さ"), QStringLiteral("150"));
    // A drive name is one letter and a colon. The three texts fail in different ways: a path after
    // the colon, two letters, and a digit for the letter.
    for (const char* bad : {"d:\\qmv", "dd:", "1:"}) {
        enter("Txtdrvname", bad, "Command1");
        EXPECT_EQ(dador("在庫転送先", "ドライブ名"), QStringLiteral("<none>")) << bad;
    }
    enter("Txtdrvname", "d:", "Command1");
    EXPECT_EQ(dador("在庫転送先", "ドライブ名"), QStringLiteral("d:"));
    // Storing the drive leaves the app field as it was, still empty.
    EXPECT_EQ(app.ZorezDrvName, QString());
    enter("Txtdrvname", "", "Command1");
    EXPECT_EQ(dador("在庫転送先", "ドライブ名"), QString());
}

TEST_F(SetotherTest, CheckBoxesFlipAndStore)
{
    // A stored 7 shows that a nonzero value counts as checked. The app field becomes 1, but the 7
    // stays in the store until Command3 is pressed.
    save("定尺計算", "ロス優先", "7");
    open();
    auto* loss = form(kOther)->control<QCheckBox>(QStringLiteral("loss"));
    auto* nagasa = form(kOther)->control<QCheckBox>(QStringLiteral("nagasa"));
    EXPECT_TRUE(loss->isChecked());
    EXPECT_FALSE(nagasa->isChecked());
    EXPECT_EQ(app.LossYuusen, 1);
    // The two boxes are opposites, so one click changes both. It does not touch the store, which
    // still holds 7 afterwards.
    loss->click();
    EXPECT_FALSE(loss->isChecked());
    EXPECT_TRUE(nagasa->isChecked());
    EXPECT_EQ(dador("定尺計算", "ロス優先"), QStringLiteral("7"));
    click(kOther, QStringLiteral("Command3"));
    EXPECT_EQ(dador("定尺計算", "ロス優先"), QStringLiteral("0"));

    // The click changes the session at once, and DotChkB then writes the setting.
    form(kOther)->control<QCheckBox>(QStringLiteral("DotChk"))->click();
    EXPECT_EQ(app.session.DotUmu, 1);
    click(kOther, QStringLiteral("DotChkB"));
    EXPECT_EQ(dador("エフ方法", "ドット有無"), QStringLiteral("1"));
    EXPECT_EQ(msg(), QStringLiteral("ドットプリンター【有り】にしました　登録完了！"));
}

TEST_F(SetotherTest, FramesShiftKeysAndProgramTests)
{
    // The installed program is set before the form opens, because opening decides which frames are
    // shown.
    runner.setInstalled(QStringLiteral("\\QMV\\fennix\\Fennix.Exe"));
    save("zev", "土木ハンチ有無", "3");
    open();
    EXPECT_TRUE(shown("Frame5"));
    EXPECT_FALSE(shown("Frame11"));
    EXPECT_FALSE(shown("KNinjiFrame"));
    EXPECT_FALSE(shown("Tei13Frm"));
    EXPECT_FALSE(shown("FrmDHanchi"));  // stored 3 is not 1
    EXPECT_FALSE(shown("FrmGassan"));
    // The frame answers to Shift+F10 alone. F10 without Shift does nothing, and neither does Shift
    // with Ctrl, so the modifiers have to match exactly.
    key(kOther, VbKey::F10);
    EXPECT_FALSE(shown("FrmGassan"));
    key(kOther, VbKey::F10, VbKey::ShiftMask | VbKey::CtrlMask);
    EXPECT_FALSE(shown("FrmGassan"));
    key(kOther, VbKey::F10, VbKey::ShiftMask);
    EXPECT_TRUE(shown("FrmGassan"));
    EXPECT_EQ(text(kOther, QStringLiteral("DadorADD")), QStringLiteral("0"));
    key(kOther, VbKey::F11, VbKey::ShiftMask);
    EXPECT_TRUE(shown("FrmDHanchi"));
    // Shift+F11 shows the frame although the setting is not 1, and the box then holds the stored 3
    // unchanged, not pulled into range.
    EXPECT_EQ(text(kOther, QStringLiteral("D_HanchiT")), QStringLiteral("3"));
    key(kOther, VbKey::F12, VbKey::ShiftMask);
    EXPECT_TRUE(shown("TeijyakuTFrame"));
    // Coming back hides it again: the combination program is missing.
    nav.activate(kOther);
    EXPECT_FALSE(shown("TeijyakuTFrame"));

    // The processing-date controls follow the shipping-date setting.
    enter("Text4", "2", "Command5");
    // The controls change as soon as Command5 has stored the value, without another activation: 2
    // shows them and 1 hides them.
    EXPECT_FALSE(form(kOther)->control(QStringLiteral("kakoubiSFT"))->isHidden());
    enter("Text4", "1", "Command5");
    EXPECT_TRUE(form(kOther)->control(QStringLiteral("kakoubiSFT"))->isHidden());

    // The flag and the setting are changed while the form is loaded, so it takes a new activation
    // to show the frame and fill its box.
    app.ZoririFlag = 1;
    Settings::SaveSetting(QStringLiteral("Zoriri"), QStringLiteral("定尺"), QStringLiteral("定尺13有無"), QStringLiteral("1"));
    nav.activate(kOther);
    EXPECT_TRUE(shown("Tei13Frm"));
    EXPECT_EQ(text(kOther, QStringLiteral("txtTei13")), QStringLiteral("1"));
}

TEST_F(SetotherTest, GradeNamesAreWrittenByCode)
{
    // A table completed at start-up: code 5 stands after code 11.
    torvel().exec(QStringLiteral("DELETE FROM T_SD WHERE SDコード IN (5, 7, 11)"));
    // Code 11 goes in before code 5, and code 7 is left out. Writing names by row position would
    // then put them on the wrong grades.
    torvel().exec(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (11, 'X11')"));
    torvel().exec(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (5, 'old5')"));
    open();
    // The blanks around each name have to be trimmed before saving: " G5 " is stored as G5.
    for (int i = 1; i <= 10; ++i)
        setText(kOther, QStringLiteral("txtSD%1").arg(i), QStringLiteral(" G%1 ").arg(i));
    setText(kOther, QStringLiteral("txtSD3"), QString());
    click(kOther, QStringLiteral("btnSD"));
    auto name = [this](int code) {
        return torvel().scalar(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = ?"), {code});
    };
    EXPECT_EQ(name(1), QStringLiteral("G1"));
    EXPECT_EQ(name(3), QString());
    // An emptied box is stored as an empty text and not as NULL; the comparison above cannot tell
    // the two apart.
    EXPECT_FALSE(name(3).isNull());
    EXPECT_EQ(name(5), QStringLiteral("G5"));
    EXPECT_EQ(name(7), QStringLiteral("G7"));  // added
    // The form has boxes for codes 1 to 10, so a row with another code keeps its name.
    EXPECT_EQ(name(11), QStringLiteral("X11"));
    EXPECT_EQ(app.session.SDMei[5], QStringLiteral("G5"));
    // The existing row is updated, not joined by a second one with the same code.
    EXPECT_EQ(torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SD WHERE SDコード = 5")).toInt(), 1);
}

TEST_F(SetotherTest, AFailedSaveChangesNothing)
{
    open();
    // The trigger makes each UPDATE of the table fail while reads still work, so the form opens
    // normally and the error comes in the middle of saving.
    torvel().exec(QStringLiteral("CREATE TRIGGER no_grades BEFORE UPDATE ON T_SD BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    setText(kOther, QStringLiteral("txtSD1"), QStringLiteral("NEW"));
    // The expected box is queued before the click that raises it; pending at 0 afterwards proves
    // that it appeared.
    msgs.answer(Mb::OK, QStringLiteral("ＳＤ名を登録できませんでした。"));
    click(kOther, QStringLiteral("btnSD"));
    EXPECT_EQ(msgs.pending(), 0);
    // The session's names must change only after the database has taken them, so the old name is
    // still in use here.
    EXPECT_EQ(app.session.SDMei[1], QStringLiteral("SD295A"));
}

TEST_F(SetotherTest, EscEndsTheProgram)
{
    open();
    // The 2 is typed but never stored with its button, and the last check shows that Esc drops it.
    setText(kOther, QStringLiteral("Text8"), QStringLiteral("2"));
    key(kOther, VbKey::Escape);
    EXPECT_TRUE(app.ending);
    EXPECT_TRUE(nav.ended());
    EXPECT_EQ(dador("zev重量", "重量"), QStringLiteral("<none>"));
}

} // namespace qmv::zoriri::test
