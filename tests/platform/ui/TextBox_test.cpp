#include "platform/core/MessageService.h"
#include "platform/ui/ImeMode.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>

namespace qmv {
namespace {

void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode(),
                    Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &e);
    }
}

void pasteByKey(QWidget* w, const QString& clip)
{
    QApplication::clipboard()->setText(clip);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The ways text comes in from the user, each bringing `text`.
using Insertion = std::function<void(TextBox&, const QString&)>;

void pasteByShiftInsert(TextBox& box, const QString& clip)
{
    QApplication::clipboard()->setText(clip);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&box, &e);
}

// Opens the box's context menu and chooses its Paste, as a mouse user does.
void pasteByContextMenu(TextBox& box, const QString& clip)
{
    QApplication::clipboard()->setText(clip);
    bool chosen = false;
    QTimer::singleShot(0, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The menu's Paste, in whatever language the menu speaks.
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(pasteText) && a->isEnabled())
                paste = a;
        if (!paste) {
            menu->close();
            return;
        }
        menu->setActiveAction(paste);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
        chosen = true;
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&box, &e);
    EXPECT_TRUE(chosen);
}

void dropText(TextBox& box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(box.width() - 1, 2);
    // The drop goes to the widget that took the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drop);
}

void commitByInputMethod(TextBox& box, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(&box, &e);
}

struct Way {
    const char* name;
    Insertion insert;
    bool pastes;  // a paste or drop, judged whole by a digits box
};

const Way kWays[] = {
    {"Ctrl+V", [](TextBox& b, const QString& t) { pasteByKey(&b, t); }, true},
    {"Shift+Insert", pasteByShiftInsert, true},
    {"context menu", pasteByContextMenu, true},
    {"drop", dropText, true},
    {"input method", commitByInputMethod, false},
};

TEST(TextBox, EveryWayInPassesTheSameFilter)
{
    struct Case {
        bool digits;
        const char* brought;
        const char* kept;
        int beeps;
        // What a paste or drop leaves where it differs from typing.
        const char* keptPasted = nullptr;
        int beepsPasted = 0;
    };
    const Case cases[] = {
        {true, "1a2-3", "123", 0, "", 1},                // a digits box keeps typed digits, refuses such a paste
        {true, " 123\r\n", "123", 0, "123", 0},          // a pasted figure is taken without its blanks and line end
        {false, "工事A\r\n二行目", "工事A", 0},           // one line: the first line only
        {false, "本社\n", "本社", 0},
        {false, "鉄🙂筋𠮷한", "鉄筋", 1},                 // outside CP932: refused with a beep
        {false, "～①髙?", "～①髙?", 0},                  // CP932's own characters pass
        {false, "鉄筋コンクリート工事", "鉄筋コンクリ", 0},  // and the byte limit holds
    };
    for (const Way& way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.brought);
            ScriptedMessages messages;
            QWidget window;
            auto* box = new TextBox(&window);
            box->setMaxLengthB(12);
            box->setDigitsOnly(c.digits);
            window.show();
            box->setFocus();
            way.insert(*box, QString::fromUtf8(c.brought));
            const bool pasted = way.pastes && c.keptPasted;
            EXPECT_EQ(box->text(), QString::fromUtf8(pasted ? c.keptPasted : c.kept));
            EXPECT_EQ(messages.beeps(), pasted ? c.beepsPasted : c.beeps);
        }
    }
}

// A box that refuses what does not fit takes an insertion whole or not at
// all, however it comes in, and tells its form each time; text set in code
// is still cut to the limit.
TEST(TextBox, ABoxRefusingOverLimitTakesAnInsertionWholeOrNotAtAll)
{
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        QWidget window;
        auto* box = new TextBox(&window);
        box->setMaxLengthB(10);
        box->setOverLimitRefused(true);
        int told = 0;
        QObject::connect(box, &TextBox::overLimit, [&told] { ++told; });
        window.show();
        box->setFocus();
        way.insert(*box, QStringLiteral("スターラップ"));  // 12 bytes
        EXPECT_EQ(box->text(), QString());
        EXPECT_EQ(told, 1);
        way.insert(*box, QStringLiteral("スターラ"));
        EXPECT_EQ(box->text(), QStringLiteral("スターラ"));
        way.insert(*box, QStringLiteral("ab"));
        EXPECT_EQ(box->text(), QStringLiteral("スターラab"));
        way.insert(*box, QStringLiteral("c"));  // full
        EXPECT_EQ(box->text(), QStringLiteral("スターラab"));
        EXPECT_EQ(told, 2);
    }
    TextBox box;
    box.setMaxLengthB(10);
    box.setOverLimitRefused(true);
    int told = 0;
    QObject::connect(&box, &TextBox::overLimit, [&told] { ++told; });
    type(&box, QStringLiteral("スターラップ"));  // typed one by one: the key that does not fit
    EXPECT_EQ(box.text(), QStringLiteral("スターラッ"));
    EXPECT_EQ(told, 1);
    box.setText(QStringLiteral("スターラップ"));
    EXPECT_EQ(box.text(), QStringLiteral("スターラッ"));
    EXPECT_EQ(told, 1);
}

TEST(TextBox, ABoxWithoutALimitFiltersAsWell)
{
    // A memo or name box without a byte limit still takes one line of
    // what CP932 holds, however the text comes in.
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ScriptedMessages messages;
        QWidget window;
        auto* box = new TextBox(&window);
        window.show();
        box->setFocus();
        way.insert(*box, QStringLiteral("café 柱😀\r\n二行目"));
        EXPECT_EQ(box->text(), QStringLiteral("caf 柱"));
        EXPECT_EQ(messages.beeps(), 1);
        // Text set by the program is taken as it stands.
        box->setText(QStringLiteral("café"));
        EXPECT_EQ(box->text(), QStringLiteral("café"));
    }
}

// No key types a NUL, a tab or an escape into a line; a clipboard or a drop
// may bring them all the same, and they would be stored inside the name.
TEST(TextBox, ControlCharactersAreRefusedHoweverTheyComeIn)
{
    const QString brought = QStringLiteral("柱") + QChar(0) + QStringLiteral("梁\t筋") + QChar(0x1B) + QChar(0x7F)
                            + QStringLiteral("A") + QChar(0x9B);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ScriptedMessages messages;
        QWidget window;
        auto* box = new TextBox(&window);
        box->setMaxLengthB(20);
        window.show();
        box->setFocus();
        way.insert(*box, brought);
        EXPECT_EQ(box->text(), QStringLiteral("柱梁筋A"));
        EXPECT_EQ(messages.beeps(), 1);
    }
}

// A box's own refused characters are refused whole with the box telling its
// form, however they come in; a text without one is taken as usual.
TEST(TextBox, ARefusedCharacterRefusesTheWholeInsertionAndTellsTheForm)
{
    struct Case {
        const char* brought;
        const char* kept;
        bool told;
    };
    const Case cases[] = {
        {"A棟/B棟", "", true},
        {"本社¥支店", "", true},
        {"A棟 B棟", "A棟 B棟", false},
        {"A棟\r\n/B棟", "A棟", false},  // only the first line is brought in
    };
    for (const Way& way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.brought);
            QWidget window;
            auto* box = new TextBox(&window);
            box->setRefusedCharacters(QStringLiteral("/\u00A5"));
            int told = 0;
            QObject::connect(box, &TextBox::refusedCharacter, [&told] { ++told; });
            window.show();
            box->setFocus();
            way.insert(*box, QString::fromUtf8(c.brought));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
            EXPECT_EQ(told, c.told ? 1 : 0);
        }
    }
    TextBox box;
    box.setRefusedCharacters(QStringLiteral("/"));
    int told = 0;
    QObject::connect(&box, &TextBox::refusedCharacter, [&told] { ++told; });
    type(&box, QStringLiteral("A/B"));
    EXPECT_EQ(box.text(), QStringLiteral("AB"));
    EXPECT_EQ(told, 1);
    box.setText(QStringLiteral("A/B"));  // set in code: taken as it is
    EXPECT_EQ(box.text(), QStringLiteral("A/B"));
}

// A character limit counts full- and half-width characters alike, beside
// the byte limit: however the text comes in, what does not fit is cut to
// the limit, or refused whole by a box that refuses; text set in code is
// cut either way.
TEST(TextBox, ACharacterLimitCountsEveryCharacterOnceWhateverItsWidth)
{
    struct Case {
        int chars;
        int bytes;
        bool refuses;
        const char* brought;
        const char* kept;
    };
    const Case cases[] = {
        {5, 0, false, "ABCDEFG", "ABCDE"},   // half width: 5 characters, not 5 bytes' worth more
        {5, 0, false, "鉄筋コンクリ", "鉄筋コンク"},  // full width: 5 characters (10 bytes)
        {5, 0, true, "ABCDEF", ""},          // one too many: refused whole
        {5, 0, true, "鉄筋コンク", "鉄筋コンク"},
        {5, 8, false, "鉄筋コンク", "鉄筋コン"},  // the byte limit holds as well
        {5, 8, true, "鉄筋コンク", ""},
    };
    for (const Way& way : kWays) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.brought + (c.refuses ? " (refusing)" : ""));
            QWidget window;
            auto* box = new TextBox(&window);
            box->setMaxLengthChars(c.chars);
            box->setMaxLengthB(c.bytes);
            box->setOverLimitRefused(c.refuses);
            int told = 0;
            QObject::connect(box, &TextBox::overLimit, [&told] { ++told; });
            window.show();
            box->setFocus();
            way.insert(*box, QString::fromUtf8(c.brought));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
            EXPECT_EQ(told, c.refuses && *c.kept == '\0' ? 1 : 0);
        }
    }
    TextBox box;
    box.setMaxLengthChars(3);
    box.setOverLimitRefused(true);
    box.setText(QStringLiteral("鉄筋コンクリート"));
    EXPECT_EQ(box.text(), QStringLiteral("鉄筋コ"));
    type(&box, QStringLiteral("x"));  // full: the key is refused
    EXPECT_EQ(box.text(), QStringLiteral("鉄筋コ"));
    box.setMaxLengthChars(2);  // a lowered limit cuts what the box holds
    EXPECT_EQ(box.text(), QStringLiteral("鉄筋"));
}

TEST(TextBox, TypedTextStopsAtTheByteLimit)
{
    struct Case { int limit; const char* typed; const char* kept; };
    const Case cases[] = {
        {6, "ab鉄筋c", "ab鉄筋"},       // 2 + 4 bytes, then full
        {5, "ab鉄筋", "ab鉄"},          // the second 鉄筋 character would need 2 of 1 byte left
        {3, "ｱｲｳｴ", "ｱｲｳ"},             // half-width katakana count one byte
        {0, "鉄筋コンクリート", "鉄筋コンクリート"},  // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TextBox box;
        box.setMaxLengthB(c.limit);
        type(&box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.kept));
    }
}

TEST(TextBox, PastedTextIsCutToWhatFits)
{
    TextBox box;
    box.setMaxLengthB(6);
    box.setText(QStringLiteral("ABCD"));
    box.setCursorPosition(2);
    pasteByKey(&box, QStringLiteral("鉄筋"));
    EXPECT_EQ(box.text(), QStringLiteral("AB鉄CD"));  // the pasted part is cut, the rest kept
    EXPECT_EQ(box.cursorPosition(), 3);

    pasteByKey(&box, QStringLiteral("X"));  // full: nothing changes
    EXPECT_EQ(box.text(), QStringLiteral("AB鉄CD"));

    box.selectAll();
    pasteByKey(&box, QStringLiteral("工事名テスト"));  // replacing a selection
    EXPECT_EQ(box.text(), QStringLiteral("工事名"));

    box.setText(QStringLiteral("鉄筋鉄筋"));  // text set in code is held to the limit too
    EXPECT_EQ(box.text(), QStringLiteral("鉄筋鉄"));
    box.setText(QStringLiteral("鉄筋鉄筋"));  // also where all it adds to the text shown is cut
    EXPECT_EQ(box.text(), QStringLiteral("鉄筋鉄"));
    box.setMaxLengthB(3);
    EXPECT_EQ(box.text(), QStringLiteral("鉄"));
}

TEST(TextBox, DigitsOnlyDropsOtherTypedCharactersAndRefusesSuchAPasteWhole)
{
    ScriptedMessages messages;
    TextBox box;
    box.setDigitsOnly(true);
    box.setMaxLengthB(4);
    type(&box, QStringLiteral("1a2"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(messages.beeps(), 0);
    pasteByKey(&box, QStringLiteral("3-4x5"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(messages.beeps(), 1);
    pasteByKey(&box, QStringLiteral("345"));  // a figure is cut to what fits
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    box.setText(QStringLiteral("1,20"));  // set in code: taken as it is
    EXPECT_EQ(box.text(), QStringLiteral("1,20"));
    EXPECT_EQ(imeMode(&box), ImeMode::Digits);
    EXPECT_TRUE(box.inputMethodHints().testFlag(Qt::ImhDigitsOnly));
}

// A paste into a digits box is one figure: taken when it holds nothing but
// digits (blanks around it and a final line end aside), else refused whole
// with a beep, the box keeping what it had, its selection included.
TEST(TextBox, APastedFigureIsTakenWholeOrNotAtAll)
{
    struct Case {
        const char* held;  // the box's text, all selected when `selected`
        bool selected;
        const char* pasted;
        const char* kept;
        int beeps;
    };
    const Case cases[] = {
        {"12", false, "34", "1234", 0},
        {"12", true, "3\r\n", "3", 0},               // a cell copied from a sheet
        {"123", true, "12 ", "12", 0},                // the figure replaces the selection
        {"", false, "\t 7\u3000", "7", 0},            // blanks of either width around it
        {"12", true, "1.3", "12", 1},                 // a fraction never becomes 13
        {"12", false, "3.5", "12", 1},
        {"12", false, "3\n4", "12", 1},               // two lines are no figure
        {"12", false, "-4", "12", 1},
        {"12", false, "\uff11\uff13", "12", 1},       // full-width digits
        {"12", true, "  ", "12", 0},                  // nothing to take
    };
    for (const Way& way : kWays) {
        if (!way.pastes)
            continue;
        for (const Case& c : cases) {
            if (c.selected && QByteArray(way.name) == "drop")
                continue;  // a drop lands where it is dropped, not on the selection
            SCOPED_TRACE(std::string(way.name) + ": " + c.pasted);
            ScriptedMessages messages;
            QWidget window;
            auto* box = new TextBox(&window);
            box->setDigitsOnly(true);
            box->setMaxLengthB(7);
            window.show();
            box->setFocus();
            box->setText(QString::fromUtf8(c.held));
            if (c.selected)
                box->selectAll();
            way.insert(*box, QString::fromUtf8(c.pasted));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
            EXPECT_EQ(messages.beeps(), c.beeps);
        }
    }
}

TEST(TextBox, FocusGivesTheHint)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* second = new TextBox(QStringLiteral("txtSecond"), &window);
    layout->addWidget(second);
    second->setHintText(QStringLiteral("太さを入力して下さい。"));
    window.show();

    QStringList hints;
    QObject::connect(second, &TextBox::gotFocus, [&](const QString& h) { hints.append(h); });
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(second, &focusIn);
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_EQ(hints.last(), QStringLiteral("太さを入力して下さい。"));
}

TEST(ImeMode, MapsToInputMethodHints)
{
    QLineEdit edit;
    setImeMode(&edit, ImeMode::Off);
    EXPECT_TRUE(edit.inputMethodHints().testFlag(Qt::ImhPreferLatin));
    EXPECT_TRUE(edit.testAttribute(Qt::WA_InputMethodEnabled));
    setImeMode(&edit, ImeMode::Hiragana);
    EXPECT_FALSE(edit.inputMethodHints().testFlag(Qt::ImhPreferLatin));
    EXPECT_EQ(imeMode(&edit), ImeMode::Hiragana);
    setImeMode(&edit, ImeMode::Disable);
    EXPECT_FALSE(edit.testAttribute(Qt::WA_InputMethodEnabled));
    setImeMode(&edit, ImeMode::On);
    EXPECT_TRUE(edit.testAttribute(Qt::WA_InputMethodEnabled));
}

} // namespace
} // namespace qmv
