// The entry boxes of the project screens: their byte limits in the Japanese
// code page, digit-only boxes, the Japanese input per box, and what pasting
// does to each.

#include "ProjectFixture.h"

#include "platform/core/Vb.h"
#include "platform/ui/ImeMode.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {

// Opens the project screens through the shared fixture and checks their entry boxes, partly from a
// table and partly by keyboard. Each row of kBoxes names one box with its expected byte limit,
// input mode and digit filter, and the first test compares the live boxes with it. The other tests
// type or paste with key events and read the text back. Every test starts with openAll, because
// the screens are looked up by name afterwards, and pasteKey relies on the target box having been
// focused before it.
struct BoxSpec {
    // Form and control names must stay within Latin-1, since the tests convert them with
    // fromLatin1.
    const char* form;
    const char* control;
    int bytes;  // 0 = no limit
    ImeMode ime;
    bool digits;
};

// The limits and input modes the screens give their boxes.
const BoxSpec kBoxes[] = {
    {"KOJSENTK", "txtKojNo", 0, ImeMode::Off, true},
    {"KOJTOURK", "Text1", 40, ImeMode::Off, false},
    {"KOJTOURK", "Text2", 40, ImeMode::Off, false},
    {"KOJTOURK", "txtKojLongNa", 100, ImeMode::Hiragana, false},
    {"KOJTOURK", "txtKojLongNa2", 50, ImeMode::Hiragana, false},
    {"KOJTOURK", "txtKojNa", 40, ImeMode::Hiragana, false},
    {"KOJTOURK", "txtKykCd", 3, ImeMode::Off, true},
    {"KOJTOURK", "KoukyouTxt", 3, ImeMode::Off, false},
    {"KOJTOURK", "txtMakNo", 3, ImeMode::Off, true},
    {"KOJTOURK", "txtMakNa", 20, ImeMode::Off, false},
    {"SETKYK", "txtKykCd", 0, ImeMode::Off, true},
    {"SETKYK", "txtKana", 42, ImeMode::Katakana, false},
    {"SETKYK", "txtKykNa", 40, ImeMode::Hiragana, false},
    {"SETKYK", "txtZipCode", 9, ImeMode::Off, false},
    {"SETKYK", "txtAddress1", 32, ImeMode::Hiragana, false},
    {"SETKYK", "txtAddress2", 32, ImeMode::Hiragana, false},
    {"SETKYK", "txtTel1", 14, ImeMode::Off, false},
    {"SETKYK", "txtTel2", 14, ImeMode::Off, false},
    {"SETKYK", "txtFax", 14, ImeMode::Off, false},
    {"GOWASAN", "txtNo", 3, ImeMode::Off, true},
    {"NIPO_GOWASAN", "txtNo", 4, ImeMode::Off, true},
};

} // namespace

class FieldsTest : public ProjectTest {
protected:
    // KOJTOURK is not among the screens shown directly: it comes up from KOJSENTK, by entering
    // project number 3 and pressing F5. Nothing is checked here, so a screen that did not open
    // shows only in the test that uses it.
    void openAll()
    {
        show(QStringLiteral("KOJSENTK"));
        enterText(QStringLiteral("KOJSENTK"), QStringLiteral("txtKojNo"), QStringLiteral("3"));
        key(QStringLiteral("KOJSENTK"), VbKey::F5);
        for (const char* name : {"SETKYK", "GOWASAN", "NIPO_GOWASAN"})
            show(QString::fromLatin1(name));
    }
    // Ctrl+V or Shift+Insert as the keyboard delivers them to the focused box.
    void pasteKey(const QString& formName, bool shiftInsert = false)
    {
        QWidget* target = form(formName)->focusWidget();
        // A fatal assertion inside a helper leaves only the helper; the calling test goes on with
        // its next line.
        ASSERT_NE(target, nullptr);
        // Character 22 is the control character a keyboard sends as the text of Ctrl+V, so a box
        // that looks at the event's text sees the same as in real use.
        QKeyEvent press = shiftInsert ? QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier)
                                      : QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
    }
};

TEST_F(FieldsTest, EachBoxHasItsLimitInputModeAndFilter)
{
    openAll();
    // A missing form or box ends the test, as its pointer is used right after. A wrong limit, mode
    // or filter is only recorded, so one run reports all the rows that differ, each labelled
    // form.control.
    for (const BoxSpec& b : kBoxes) {
        const QString where = QStringLiteral("%1.%2").arg(QString::fromLatin1(b.form), QString::fromLatin1(b.control));
        ProjectForm* f = form(QString::fromLatin1(b.form));
        ASSERT_NE(f, nullptr) << where.toStdString();
        auto* box = f->control<TextBox>(QString::fromLatin1(b.control));
        ASSERT_NE(box, nullptr) << where.toStdString();
        EXPECT_EQ(box->maxLengthB(), b.bytes) << where.toStdString();
        EXPECT_EQ(imeMode(box), b.ime) << where.toStdString();
        EXPECT_EQ(box->digitsOnly(), b.digits) << where.toStdString();
    }
    // The grade boxes and the supply form take digits with Japanese input off.
    auto* reg = form(QStringLiteral("KOJTOURK"));
    for (const char* name : {"cboSD10", "cboSD29", "cboSD51"})
        EXPECT_EQ(imeMode(reg->control<QComboBox>(QString::fromLatin1(name))), ImeMode::Off) << name;
    // Combo1 is expected in the Digits mode, which is distinct from the Off of the grade boxes
    // above.
    EXPECT_EQ(imeMode(reg->control<QComboBox>(QStringLiteral("Combo1"))), ImeMode::Digits);
}

TEST_F(FieldsTest, TypedAndPastedTextIsCutAtTheByteLimit)
{
    openAll();
    const QString kyk = QStringLiteral("SETKYK");
    enterText(kyk, QStringLiteral("txtKykCd"), QStringLiteral("1"));
    key(kyk, VbKey::Return);
    // 42 bytes take 21 full-width characters, typed or pasted.
    focus(kyk, QStringLiteral("txtKana"));
    setText(kyk, QStringLiteral("txtKana"), QString());
    type(kyk, QStringLiteral("ア").repeated(22));
    EXPECT_EQ(text(kyk, QStringLiteral("txtKana")), QStringLiteral("ア").repeated(21));
    // The box is full from the typing above. Without emptying it, a paste that did nothing at all
    // would leave the same 21 characters and pass.
    setText(kyk, QStringLiteral("txtKana"), QString());
    QApplication::clipboard()->setText(QStringLiteral("ア").repeated(25));
    pasteKey(kyk);
    EXPECT_EQ(text(kyk, QStringLiteral("txtKana")), QStringLiteral("ア").repeated(21));
    // A half-width character after 41 bytes fits; a full-width one does not.
    focus(kyk, QStringLiteral("txtKykNa"));
    // 19 full-width characters and one half-width one make 19 * 2 + 1 = 39 of the 40 bytes. 田
    // would bring it to 41 and is dropped, while the b after it still fits and makes 40.
    setText(kyk, QStringLiteral("txtKykNa"), QStringLiteral("山").repeated(19) + QStringLiteral("a"));
    type(kyk, QStringLiteral("田b"));
    EXPECT_EQ(text(kyk, QStringLiteral("txtKykNa")), QStringLiteral("山").repeated(19) + QStringLiteral("ab"));
    EXPECT_EQ(vb::LenB(text(kyk, QStringLiteral("txtKykNa"))), 40);

    // The display name of the registration pastes up to its 40 bytes.
    const QString reg = QStringLiteral("KOJTOURK");
    focus(reg, QStringLiteral("txtKojNa"));
    // 18 full-width characters take 36 bytes and leave 4, so of the 8 bytes pasted only ビル goes
    // in: the paste is cut at the limit, not refused as a whole.
    setText(reg, QStringLiteral("txtKojNa"), QStringLiteral("新宿").repeated(9));
    QApplication::clipboard()->setText(QStringLiteral("ビル工事"));
    pasteKey(reg);
    EXPECT_EQ(text(reg, QStringLiteral("txtKojNa")), QStringLiteral("新宿").repeated(9) + QStringLiteral("ビル"));
}

TEST_F(FieldsTest, NumberBoxesTakeNothingPasted)
{
    openAll();
    // The clipboard holds digits only, and few enough for the limits, so neither the digit filter
    // nor the byte limit would keep them out. A box that stays empty has refused the paste itself.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    // KoukyouTxt has no digit filter in kBoxes, yet it is expected to refuse pasting like the
    // others.
    const struct {
        const char* form;
        const char* control;
    } boxes[] = {{"KOJSENTK", "txtKojNo"}, {"KOJTOURK", "txtKykCd"}, {"KOJTOURK", "txtMakNo"}, {"KOJTOURK", "KoukyouTxt"},
                 {"SETKYK", "txtKykCd"},   {"GOWASAN", "txtNo"},     {"NIPO_GOWASAN", "txtNo"}};
    for (const auto& b : boxes) {
        const QString f = QString::fromLatin1(b.form);
        const QString c = QString::fromLatin1(b.control);
        for (bool shiftInsert : {false, true}) {
            focus(f, c);
            // Emptied before each shortcut, so that text left by the round before cannot be taken
            // for a paste.
            setText(f, c, QString());
            pasteKey(f, shiftInsert);
            EXPECT_EQ(text(f, c), QString()) << b.form << "." << b.control << (shiftInsert ? " Shift+Insert" : " Ctrl+V");
        }
        // Nor through a menu or by dropping text on it.
        auto* box = form(f)->control<QLineEdit>(c);
        // Either condition will do. KoukyouTxt is not digits-only, so for it the menu has to be
        // switched off. The cast relies on these controls being TextBox objects, as the first test
        // looks them up.
        EXPECT_TRUE(box->contextMenuPolicy() == Qt::NoContextMenu || static_cast<TextBox*>(box)->digitsOnly())
            << b.form << "." << b.control;
    }
    // Typed letters never reach a digit box.
    focus(QStringLiteral("GOWASAN"), QStringLiteral("txtNo"));
    setText(QStringLiteral("GOWASAN"), QStringLiteral("txtNo"), QString());
    // Only the x is lost: the filter drops the single character and the digits on both sides of it
    // stay.
    type(QStringLiteral("GOWASAN"), QStringLiteral("1x2"));
    EXPECT_EQ(text(QStringLiteral("GOWASAN"), QStringLiteral("txtNo")), QStringLiteral("12"));
    // The grade boxes' editors offer no menu either.
    auto* grade = form(QStringLiteral("KOJTOURK"))->control<QComboBox>(QStringLiteral("cboSD10"));
    // A combo box has a line edit only while it is editable, so this line also depends on cboSD10
    // staying editable.
    EXPECT_EQ(grade->lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);
}

} // namespace qmv::zoriri::test
