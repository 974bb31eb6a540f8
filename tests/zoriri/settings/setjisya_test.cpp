// The own-company registration driven by its boxes and keys.

#include "SettingsFixture.h"

#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/ImeMode.h"
#include "platform/ui/TextBox.h"
#include "shared/JisyaSettings.h"
#include "zoriri/forms/SETJISYA.h"
#include "support/IniTesting.h"

#include <QApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
// Types into the fifteen boxes of the form, moves with Enter and Up, and registers with F1 or
// clears with F5. The texts end up in section 自社名 of ZAVUV.INI, while the two print switches go to
// the settings store, so stored() and setting() read back different places. Leaving a box runs its
// width and length check, which may convert the text, show a message box or hold the focus. The
// message line is compared throughout, and because a focus change overwrites it, the moment of
// reading matters.
const QString kJisya = QStringLiteral("SETJISYA");
const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
// Listed in the order Enter walks them, so the loops below can use the index as the position: 0 to
// 8 are the first block and 9 to 14 the second.
const char* const kBoxNames[] = {"txtMeisyo1", "txtZipCd1", "txtJisyaNa", "txtAddress1", "txtAddress2",
                                 "txtTel1",    "txtTel2",   "txtFax1",    "txtMail1",    "txtMeisyo2",
                                 "txtZipCd2",  "txtAddress3", "txtTel3",  "txtFax2",     "txtMail2"};

QString u(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

class SetjisyaTest : public SettingsTest {
protected:
    void open() { show(kJisya); }
    QString msg() { return text(kJisya, QStringLiteral("lblMsg")); }
    QString stored(const char* key) { return ini(QStringLiteral("自社名"), u(key)); }
    bool checked(const char* name) { return form(kJisya)->control<QRadioButton>(u(name))->isChecked(); }
    QString setting(const char* key)
    {
        return Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("自社名登録"), u(key), QStringLiteral("<none>"));
    }
};

TEST_F(SetjisyaTest, AnEmptyBlockLoadsEmptyAndCentred)
{
    // Uses nav.show directly so that the message line can be read before pending events run. Once
    // they have run, the first box has the focus and its prompt has replaced the registration
    // state.
    nav.show(kJisya);
    EXPECT_EQ(msg(), QStringLiteral("社名が未登録です"));
    QApplication::processEvents();
    for (const char* name : kBoxNames)
        EXPECT_EQ(text(kJisya, u(name)), QString()) << name;
    EXPECT_TRUE(checked("prCenter"));
    EXPECT_TRUE(checked("prJisyaCenter"));
    EXPECT_EQ(focused(kJisya), QStringLiteral("txtMeisyo1"));
    EXPECT_EQ(msg(), QStringLiteral("名称を全角で入力してください（３文字以内）"));
}

TEST_F(SetjisyaTest, StoredBlockAndSwitchesAreShown)
{
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QStringLiteral("山田鉄筋"), kZavuv);
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("MAIL2"), QStringLiteral("b@example.jp"), kZavuv);
    // A stored 2 selects left although the form itself saves 1 for left, and the text abc falls
    // back to centre. Damaged or unusual values thus still give a usable choice.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("自社名登録"), QStringLiteral("住所２印刷"), QStringLiteral("2"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("自社名登録"), QStringLiteral("自社名印刷"), QStringLiteral("abc"));
    nav.show(kJisya);
    EXPECT_EQ(msg(), QStringLiteral("登録済みです"));
    QApplication::processEvents();
    EXPECT_EQ(text(kJisya, QStringLiteral("txtJisyaNa")), QStringLiteral("山田鉄筋"));
    EXPECT_EQ(text(kJisya, QStringLiteral("txtMail2")), QStringLiteral("b@example.jp"));
    EXPECT_TRUE(checked("prLeft"));
    EXPECT_TRUE(checked("prJisyaCenter"));
}

TEST_F(SetjisyaTest, InputModesFollowTheWidthRule)
{
    open();
    for (int i = 0; i < 15; ++i) {
        // These six positions are the two names, the company name and the three addresses, which
        // take full-width text. Postcodes, telephone, fax and mail boxes open with the input
        // method off.
        const bool full = i == 0 || i == 2 || i == 3 || i == 4 || i == 9 || i == 11;
        EXPECT_EQ(imeMode(form(kJisya)->control(u(kBoxNames[i]))), full ? ImeMode::Hiragana : ImeMode::Off) << kBoxNames[i];
    }
}

TEST_F(SetjisyaTest, EnterAndUpWalkTheBoxes)
{
    open();
    // All boxes are empty here, and an empty box lets the focus go without a message, so fifteen
    // Enters reach the register button.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(focused(kJisya), u(kBoxNames[i]));
        key(kJisya, VbKey::Return);
    }
    EXPECT_EQ(focused(kJisya), QStringLiteral("btnRejist"));
    EXPECT_EQ(msg(), QStringLiteral("よろしいですか？　登録するなら Enter 又は クリック"));
    // Up is not the exact reverse of Enter: from txtMeisyo2 at position 9 it goes to txtFax1 at 7,
    // passing over txtMail1 at 8.
    focus(kJisya, QStringLiteral("txtMeisyo2"));
    key(kJisya, VbKey::Up);
    EXPECT_EQ(focused(kJisya), QStringLiteral("txtFax1"));
    focus(kJisya, QStringLiteral("txtZipCd1"));
    key(kJisya, VbKey::Up);
    EXPECT_EQ(focused(kJisya), QStringLiteral("txtMeisyo1"));
    // On the first box there is nowhere further to go, so Up leaves the focus where it is.
    key(kJisya, VbKey::Up);
    EXPECT_EQ(focused(kJisya), QStringLiteral("txtMeisyo1"));
}

// Each row types a text, leaves the box with Enter and states the outcome. Length limits are tried
// at the edge: 03-1234-56789 has 13 characters and passes, one digit more is held. The voiced
// half-width ｶﾞ is two characters but becomes the single ガ, so ｶﾞ1 shrinks from three characters
// to two. A character without a half-width form, such as 山, stays as it is. Conversion does not
// settle the focus: a converted telephone number keeps it, a converted mail address lets it move
// on.
TEST_F(SetjisyaTest, LeaveChecks)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* box_message;  // the conversion box, null when none shows
        const char* after;        // the box's text afterwards
        const char* focus;        // where the focus ends
        const char* line;         // the message line afterwards
    } cases[] = {
        {"txtMeisyo1", "ab", "名称を全角に変換します！", "ａｂ", "txtZipCd1", "名称は、全て全角で入力してください（３文字以内）"},
        {"txtMeisyo1", "ｱｲｳｴ", nullptr, "ｱｲｳｴ", "txtMeisyo1", "名称は、全て全角で入力してください（３文字以内）"},
        {"txtMeisyo2", "ｶﾞ1", "名称を全角に変換します！", "ガ１", "txtMeisyo2", "名称は、全て全角で入力してください（３文字以内）"},
        {"txtMeisyo1", "本社工場", nullptr, "本社工場", "txtMeisyo1", "名称は、全て全角で入力してください（３文字以内）"},
        // The box takes no more than the check allows.
        {"txtJisyaNa", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", nullptr,
         "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹ", "txtAddress1", "住所１を全角で入力してください（２５文字以内）"},
        {"txtJisyaNa", "Yamada 鉄筋", "会社名を全角に変換します！", "Ｙａｍａｄａ　鉄筋", "txtJisyaNa", "会社名を全角に変換しました"},
        {"txtAddress1", "1-2", "住所１を全角に変換します！", "１－２", "txtAddress2", "住所１は、全て全角で入力してください（２５文字以内）"},
        {"txtZipCd1", "１２３", "郵便番号を半角にします", "123", "txtZipCd1", "郵便番号を半角で入力してください（８文字以内）"},
        {"txtTel1", "０３－１２", "ＴＥＬを半角にします", "03-12", "txtTel1", "ＴＥＬを半角にしました"},
        {"txtTel3", "０３", "ＴＥＬを半角にします", "03", "txtTel3", "ＴＥＬを半角にしました"},
        {"txtTel2", "03-1234-56789", nullptr, "03-1234-56789", "txtFax1", "ＦＡＸを半角で入力してください（１３文字以内）"},
        {"txtTel2", "03-1234-567890", nullptr, "03-1234-567890", "txtTel2", "ＴＥＬを半角で入力してください（１３文字以内）"},
        {"txtFax1", "03-1234-567890", nullptr, "03-1234-567890", "txtFax1", "ＦＡＸは、全て半角で入力してください（１３文字以内）"},
        {"txtFax2", "０３", "ＦＡＸを半角にします", "03", "txtFax2", "ＦＡＸを半角にしました"},
        {"txtTel1", "03山", "ＴＥＬを半角にします", "03山", "txtTel1", "ＴＥＬを半角にしました"},
        {"txtMail1", "山@ｅｘ", "アドレスを半角にします", "山@ex", "txtMeisyo2", "名称を全角で入力してください（３文字以内）"},
        {"txtZipCd2", "123-45678", nullptr, "123-45678", "txtZipCd2", "郵便番号を半角で入力してください（８文字以内）"},
        {"txtMail2", "ａｂ", "アドレスを半角にします", "ab", "btnRejist", "よろしいですか？　登録するなら Enter 又は クリック"},
        {"txtAddress2", "", nullptr, "", "txtTel1", "ＴＥＬを半角で入力してください（１３文字以内）"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // Starts each row with an empty record, so the count of texts below belongs to this row
        // alone.
        msgs.clear();
        // Rows without a conversion box queue nothing, and the count of 0 below catches a box that
        // appears unasked.
        if (c.box_message)
            msgs.answer(Mb::OK, u(c.box_message));
        enterText(kJisya, u(c.box), u(c.typed));
        key(kJisya, VbKey::Return);
        // Lets pending focus changes finish before the focus and the message line are read.
        QApplication::processEvents();
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(msgs.texts().size(), c.box_message ? 1 : 0);
        EXPECT_EQ(text(kJisya, u(c.box)), u(c.after));
        EXPECT_EQ(focused(kJisya), u(c.focus));
        EXPECT_EQ(msg(), u(c.line));
        // Empties the box so that a text still refused cannot hold the focus or raise its message
        // again when the next row moves elsewhere.
        setText(kJisya, u(c.box), QString());
    }
}

TEST_F(SetjisyaTest, F1RegistersTrimmedTextsAndTheSwitches)
{
    open();
    // The ordinary spaces at both ends are gone when the value is read back, but the full-width
    // space after the name is kept, as the check on 会社名 shows.
    setText(kJisya, QStringLiteral("txtJisyaNa"), QStringLiteral(" 山田鉄筋　 "));
    setText(kJisya, QStringLiteral("txtAddress2"), QStringLiteral(" 新宿ビル "));
    setText(kJisya, QStringLiteral("txtMeisyo1"), QStringLiteral("ab"));  // still in its box: stored as it is
    setText(kJisya, QStringLiteral("txtMail1"), QStringLiteral("a@example.jp"));
    form(kJisya)->control<QRadioButton>(QStringLiteral("prLeft"))->setChecked(true);
    key(kJisya, VbKey::F1);
    EXPECT_EQ(msg(), QStringLiteral("登録されました。"));
    EXPECT_EQ(stored("会社名"), QStringLiteral("山田鉄筋　"));
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("自社名"), QStringLiteral("住所2"), QString(), kZavuv),
              QStringLiteral("新宿ビル"));  // the file trims; the text went in as typed
    EXPECT_EQ(stored("名称1"), QStringLiteral("ab"));
    EXPECT_EQ(stored("MAIL1"), QStringLiteral("a@example.jp"));
    EXPECT_EQ(stored("FAX2"), QString());
    // Left is saved as 1. The company name switch was not touched and is saved as 0, its centred
    // default.
    EXPECT_EQ(setting("住所２印刷"), QStringLiteral("1"));
    EXPECT_EQ(setting("自社名印刷"), QStringLiteral("0"));
    EXPECT_EQ(qmv::test::iniKeys(QStringLiteral("自社名"), kZavuv).size(), 15);
}

TEST_F(SetjisyaTest, F5EmptiesAllButTheMailAddresses)
{
    open();
    // setText fills the boxes without leaving them one by one, so the half-width x reaches the
    // file unconverted even for full-width boxes.
    for (const char* name : kBoxNames)
        setText(kJisya, u(name), QStringLiteral("x"));
    form(kJisya)->control<QRadioButton>(QStringLiteral("prJisyaLeft"))->setChecked(true);
    key(kJisya, VbKey::F1);
    key(kJisya, VbKey::F5);
    // F5 clears the file as well as the boxes, apart from the two mail addresses, and leaves the
    // saved print switch at 1.
    EXPECT_EQ(msg(), QStringLiteral("登録されていません"));
    EXPECT_EQ(stored("会社名"), QString());
    EXPECT_EQ(stored("FAX2"), QString());
    EXPECT_EQ(stored("MAIL1"), QStringLiteral("x"));
    EXPECT_EQ(text(kJisya, QStringLiteral("txtMail2")), QStringLiteral("x"));
    EXPECT_EQ(text(kJisya, QStringLiteral("txtTel3")), QString());
    EXPECT_EQ(setting("自社名印刷"), QStringLiteral("1"));
    key(kJisya, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kJisya));
    EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
    // Opened afresh to show that the cleared state came from the file: the mail address is back in
    // its box, yet on its own it does not count as a registration.
    nav.show(kJisya);
    EXPECT_EQ(msg(), QStringLiteral("社名が未登録です"));
    QApplication::processEvents();
    EXPECT_EQ(text(kJisya, QStringLiteral("txtMail1")), QStringLiteral("x"));
    EXPECT_TRUE(checked("prJisyaLeft"));
}

TEST_F(SetjisyaTest, AFailedWriteSaysSoAndKeepsTheBoxes)
{
    open();
    setText(kJisya, QStringLiteral("txtJisyaNa"), QStringLiteral("山田鉄筋"));
    setText(kJisya, QStringLiteral("txtTel1"), QStringLiteral("03"));
    blockZavuv();
    // Two answers because F1 and F5 each try to write and each report the failure. F5 must not
    // empty the boxes when the file could not be changed.
    msgs.answer(Mb::OK, QStringLiteral("登録は変更されていません。")).answer(Mb::OK, QStringLiteral("登録は変更されていません。"));
    key(kJisya, VbKey::F1);
    key(kJisya, VbKey::F5);
    unblockZavuv();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_NE(msg(), QStringLiteral("登録されました。"));
    EXPECT_NE(msg(), QStringLiteral("登録されていません"));
    EXPECT_EQ(text(kJisya, QStringLiteral("txtJisyaNa")), QStringLiteral("山田鉄筋"));
    EXPECT_EQ(text(kJisya, QStringLiteral("txtTel1")), QStringLiteral("03"));
    EXPECT_EQ(setting("住所２印刷"), QStringLiteral("<none>"));
}

} // namespace qmv::zoriri::test
