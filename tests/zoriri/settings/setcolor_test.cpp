// The diameter colour settings and the shared colour reader.

#include "SettingsFixture.h"

#include "platform/core/IniFile.h"
#include "platform/ui/ColorBox.h"
#include "shared/DiameterColors.h"
#include "zoriri/forms/SETCOLOR.h"
#include "support/FileProblemAsserts.h"
#include "support/IniTesting.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
// Drives the colour form with clicks and keys, then compares three places: the colour boxes, the
// keys of section zev in ZAVUV.INI, and the dialogs recorded by msgs. Answers are queued in msgs
// before the click or key that opens a dialog, and pending() at 0 shows that they were used up. A
// chosen colour lives in its box until F1 or the register button writes the set; Escape drops it.
// The failure tests block the file, fill the disk or lock the folder, and expect the form to stay
// open with the choice kept.
const QString kColor = QStringLiteral("SETCOLOR");
const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
// The order matters: colour(i) indexes this table, so 0 is diameter 10, 6 is diameter 29 and 10 is
// diameter 41. The same order is expected from shared::diameterColorKey and from the keys in the
// written file.
const char* const kKeys[] = {"径10の色", "径13の色", "径16の色", "径19の色", "径22の色", "径25の色",
                             "径29の色", "径32の色", "径35の色", "径38の色", "径41の色", "径51の色"};
} // namespace

class SetcolorTest : public SettingsTest {
protected:
    void open() { show(kColor); }
    // The argument is the diameter as text, so box("41") finds the control pic41.
    ColorBox* box(const char* d) { return form(kColor)->control<ColorBox>(QStringLiteral("pic") + QLatin1String(d)); }
    QString colour(int i) { return ini(QStringLiteral("zev"), QString::fromUtf8(kKeys[i])); }
    void clickBox(const char* d) { QTest::mouseClick(box(d), Qt::LeftButton); }
    // D41 given a colour and 登録 pressed: the one box it says, which
    // begins with its own sentence and ends with what became of the colours.
    QString registerOneColour()
    {
        open();
        // Queued before the click, because the click opens the colour dialog at once and takes its
        // answer from here.
        msgs.answerColor(0x123456);
        clickBox("41");
        // The expected text is just the opening sentence; the box goes on with the folder and the
        // closing sentence checked below.
        msgs.answer(Mb::OK, kNotWritten);
        key(kColor, VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0);
        // The colour dialog is not counted in texts(), though shown() records it, so one entry
        // here means one message box.
        EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        // value(0) yields an empty string if no box came up, so the checks below fail normally
        // instead of reading past the end.
        const QString said = msgs.texts().value(0);
        EXPECT_TRUE(said.startsWith(kNotWritten)) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("\r色は登録されていません。"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA")))))
            << said.toStdString();
        EXPECT_TRUE(nav.isLoaded(kColor));
        EXPECT_EQ(box("41")->color(), 0x123456);
        return said;
    }
    const QString kNotWritten = QStringLiteral("太さの色を設定ファイル ZAVUV.INI に書き込めませんでした。");
};

// Leading digits count and trailing letters are ignored, so 255abc gives 255, and &HFF0000 is read
// as hexadecimal, 16711680. Results outside 0 to 16777215 (0xFFFFFF) become 0: 16777216 is one too
// many and -1 one too few. A fraction is not cut to its whole part, so 1.5 gives 0 and not 1.
TEST(DiameterColors, TextsReadAsTheGridsReadThem)
{
    struct Case {
        const char* text;
        int32_t colour;
    } cases[] = {
        {"255", 255},     {"255abc", 255}, {" 65280 ", 65280}, {"16777215", 16777215}, {"&HFF0000", 16711680},
        {"", 0},          {"abc", 0},      {"-1", 0},          {"16777216", 0},        {"1.5", 0},
        {"1e400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shared::diameterColorFromText(QString::fromUtf8(c.text)), c.colour) << c.text;
    // Ties the key table of this test to the shared one, so a changed name or order on either side
    // shows up here.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(shared::diameterColorKey(i), QString::fromUtf8(kKeys[i]));
}

TEST_F(SetcolorTest, LoadShowsTheStoredColoursAndF1WritesAllTwelveInOrder)
{
    // The file is seeded before open(), since the form reads the colours as it loads. The three
    // entries cover a plain number, a text without digits and a number with a tail; the other nine
    // keys stay absent and load as 0.
    Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("径10の色"), QStringLiteral("255"), kZavuv);
    Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("径13の色"), QStringLiteral("abc"), kZavuv);
    Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("径16の色"), QStringLiteral("255abc"), kZavuv);
    open();
    EXPECT_EQ(text(kColor, QStringLiteral("lblMsg")), QStringLiteral("色を設定する太さをマウスでクリックし下さい。"));
    EXPECT_EQ(box("10")->color(), 255);
    EXPECT_EQ(box("13")->color(), 0);
    EXPECT_EQ(box("16")->color(), 255);
    EXPECT_EQ(box("51")->color(), 0);
    // Taken after the seeding writes, so the difference below counts what F1 alone wrote.
    const quint64 written = Ini::filesWritten();
    key(kColor, VbKey::F1);
    EXPECT_EQ(Ini::filesWritten(), written + 1);  // one rewrite for all twelve
    EXPECT_FALSE(nav.isLoaded(kColor));
    EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
    EXPECT_EQ(colour(0), QStringLiteral("255"));
    EXPECT_EQ(colour(1), QStringLiteral("0"));
    // A colour nobody touched keeps the colour the grids show for it.
    EXPECT_EQ(colour(2), QStringLiteral("255"));
    for (int i = 3; i < 12; ++i)
        EXPECT_EQ(colour(i), QStringLiteral("0")) << i;
    // Compares the order of the keys in the file and not just their presence. Keys without the
    // colour ending are left out, so other entries of section zev cannot disturb the comparison.
    const QStringList keys = qmv::test::iniKeys(QStringLiteral("zev"), kZavuv);
    QStringList colourKeys;
    for (const QString& k : keys)
        if (k.endsWith(QStringLiteral("の色")))
            colourKeys << k;
    QStringList expected;
    for (const char* k : kKeys)
        expected << QString::fromUtf8(k);
    EXPECT_EQ(colourKeys, expected);
}

TEST_F(SetcolorTest, AClickChoosesOkChangesOnlyThatBoxCancelKeepsIt)
{
    open();
    // The answers are used in order: the first click gets a colour, the second gets nullopt, which
    // stands for Cancel.
    msgs.answerColor(0x00FF00).answerColor(std::nullopt);
    clickBox("29");
    EXPECT_EQ(box("29")->color(), 0x00FF00);
    clickBox("29");
    EXPECT_EQ(box("29")->color(), 0x00FF00);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(msgs.shown().last().kind, MessageRecord::Color);
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("色選択"));
    EXPECT_EQ(msgs.shown().last().text, QString::number(0x00FF00));  // opened on the box's colour
    // Keys never open the dialog: Enter and Space on the box do nothing.
    box("29")->setFocus();
    key(kColor, VbKey::Return);
    key(kColor, VbKey::Space);
    // Still the two dialogs from the two clicks, so neither key opened a third.
    EXPECT_EQ(msgs.shown().size(), 2);
    EXPECT_EQ(box("29")->color(), 0x00FF00);
    click(kColor, QStringLiteral("btnRejist"));
    // Index 6 is the clicked diameter 29; index 5, diameter 25, is its untouched neighbour and is
    // written as 0.
    EXPECT_EQ(colour(6), QString::number(0x00FF00));
    EXPECT_EQ(colour(5), QStringLiteral("0"));
}

// The form opens with the keyboard on the first colour box, where Enter and
// Space do nothing: an Enter at the opening no longer stores the twelve
// colours and ends the form, as it did on 登録終了.
TEST_F(SetcolorTest, TheKeyboardStartsOnTheFirstBoxWhereEnterStoresNothing)
{
    open();
    EXPECT_EQ(form(kColor)->focusWidget(), box("10"));
    const quint64 written = Ini::filesWritten();
    key(kColor, VbKey::Return);
    key(kColor, VbKey::Space);
    EXPECT_EQ(Ini::filesWritten(), written);
    EXPECT_TRUE(nav.isLoaded(kColor));
    EXPECT_EQ(colour(0), QStringLiteral("<none>"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(SetcolorTest, EscWritesNothing)
{
    open();
    msgs.answerColor(0x0000FF);
    clickBox("10");
    const quint64 written = Ini::filesWritten();
    key(kColor, VbKey::Escape);
    EXPECT_EQ(Ini::filesWritten(), written);
    EXPECT_FALSE(nav.isLoaded(kColor));
    EXPECT_EQ(colour(0), QStringLiteral("<none>"));
    // A second opening loads from the file again, where the key is still absent, so the box is
    // back at 0 and the dropped choice has left no trace.
    open();
    EXPECT_EQ(box("10")->color(), 0);
}

TEST_F(SetcolorTest, AFailedWriteSaysSoAndKeepsTheChoices)
{
    open();
    msgs.answerColor(0x123456);
    clickBox("41");
    // Blocked after the form has loaded and the colour is chosen, so the failure falls on the
    // write by F1 and not on the load.
    blockZavuv();
    msgs.answer(Mb::OK, QStringLiteral("色は登録されていません。"));
    key(kColor, VbKey::F1);
    // Unblocked ahead of the ASSERT, which would leave the test at once on failure, and ahead of
    // colour(10), which has to read the file.
    unblockZavuv();
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().front().contains(qmv::test::kNotAFileWords)) << msgs.texts().front().toStdString();
    EXPECT_TRUE(nav.isLoaded(kColor));
    EXPECT_EQ(box("41")->color(), 0x123456);
    EXPECT_EQ(colour(10), QStringLiteral("<none>"));
}

TEST_F(SetcolorTest, RegisteringOnAFullDiskSaysTheDiskIsFullAndWhere)
{
    QMV_RUN_ON_A_SMALL_DISK();
    // Puts a file in place while there is still room, so the last check compares real contents and
    // would notice a file cut short by the failed write.
    ASSERT_TRUE(shared::writeDiameterColors({}));
    const QByteArray before = env.readFile(kZavuv);
    QString said;
    {
        // Lives just for this block, around the registration; said is declared outside so that the
        // text outlasts it.
        qmv::test::DiskFilled full;
        said = registerOneColour();
    }
    EXPECT_TRUE(said.contains(qmv::test::kFullWords)) << said.toStdString();
    // This test and the next each rule out the other's words, so a message naming the wrong cause
    // fails.
    EXPECT_FALSE(said.contains(qmv::test::kReadOnlyWords)) << said.toStdString();
    EXPECT_EQ(env.readFile(kZavuv), before);
}

TEST_F(SetcolorTest, RegisteringInAReadOnlyDataFolderSaysSoAndWhere)
{
    // A superuser can write into a read-only folder anyway, and then the failure expected here
    // would not happen.
    QMV_RUN_UNPRIVILEGED();
    ASSERT_TRUE(shared::writeDiameterColors({}));
    const QByteArray before = env.readFile(kZavuv);
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    qmv::test::setReadOnly(data, true);
    const QString said = registerOneColour();
    // Reached even when a check inside registerOneColour fails, since EXPECT records the failure
    // and carries on. The folder therefore does not stay read-only.
    qmv::test::setReadOnly(data, false);
    EXPECT_TRUE(said.contains(qmv::test::kReadOnlyWords)) << said.toStdString();
    EXPECT_FALSE(said.contains(qmv::test::kFullWords)) << said.toStdString();
    EXPECT_EQ(env.readFile(kZavuv), before);
}

} // namespace qmv::zoriri::test
