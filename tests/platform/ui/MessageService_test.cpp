#include "platform/core/MessageService.h"
#include "support/WindowKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace qmv {
namespace {

TEST(ScriptedMessages, ABoxOutsideAnyScriptFailsTheTest)
{
    // The test program's own script, under every test's, has no answers.
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("誰も待っていない")), "unexpected message box");
    EXPECT_NONFATAL_FAILURE(InputBox(QStringLiteral("頁")), "unexpected message box");
}

TEST(ScriptedMessages, AnswersInOrderAndKeepsEveryText)
{
    MessageService::setProgramTitle(QStringLiteral("zoriri"));
    ScriptedMessages msgs;
    msgs.answer(Mb::Yes, QStringLiteral("削除")).answer(Mb::OK).answerInput(QStringLiteral("12"), QStringLiteral("頁"));

    EXPECT_EQ(MsgBox(QStringLiteral("削除しますか？"), Mb::YesNo + Mb::Question), Mb::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("終了しました。"), Mb::OKOnly, QStringLiteral("確認")), Mb::OK);
    EXPECT_EQ(InputBox(QStringLiteral("頁を入力して下さい。")), std::optional<QString>(QStringLiteral("12")));
    Beep();

    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("削除しますか？"), QStringLiteral("終了しました。"),
                                         QStringLiteral("頁を入力して下さい。")}));
    ASSERT_EQ(msgs.shown().size(), 4);
    EXPECT_EQ(msgs.shown().at(0).title, QStringLiteral("zoriri"));  // no title: the program's
    EXPECT_EQ(msgs.shown().at(0).style, Mb::YesNo + Mb::Question);
    EXPECT_EQ(msgs.shown().at(1).title, QStringLiteral("確認"));
    EXPECT_EQ(msgs.shown().at(2).kind, MessageRecord::Input);
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
}

TEST(ScriptedMessages, ABoxNobodyExpectedIsReported)
{
    ScriptedMessages msgs;
    QStringList reported;
    msgs.setOnUnexpected([&](const QString& what) { reported.append(what); });

    // Unanswered boxes give Cancel where there is one, else the first button.
    EXPECT_EQ(MsgBox(QStringLiteral("A"), Mb::OKCancel), Mb::Cancel);
    EXPECT_EQ(MsgBox(QStringLiteral("B"), Mb::YesNo), Mb::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("C"), Mb::CancelTryContinue), Mb::Cancel);
    EXPECT_EQ(InputBox(QStringLiteral("D")), std::nullopt);
    EXPECT_EQ(reported.size(), 4);
    EXPECT_EQ(msgs.unexpected(), reported);
    EXPECT_TRUE(reported.at(0).contains(QStringLiteral("\"A\"")));
    EXPECT_EQ(msgs.texts().size(), 4);
}

TEST(ScriptedMessages, WrongTextKindOrButtonIsReported)
{
    struct Case { const char* name; int answer; bool input; const char* expect; int style; };
    const Case cases[] = {
        {"text differs", Mb::OK, false, "別の文", Mb::OKOnly},
        {"not a button of the box", Mb::Yes, false, "", Mb::OKCancel},
        {"input scripted, box shown", 0, true, "", Mb::OKOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages msgs;
        msgs.setOnUnexpected([](const QString&) {});
        if (c.input)
            msgs.answerInput(QStringLiteral("x"));
        else
            msgs.answer(c.answer, QString::fromUtf8(c.expect));
        MsgBox(QStringLiteral("入力エラーです。"), c.style);
        EXPECT_EQ(msgs.unexpected().size(), 1);
    }
}

TEST(ScriptedMessages, RestoresThePreviousServiceWhenDone)
{
    ScriptedMessages outer;
    {
        ScriptedMessages inner;
        inner.answer(Mb::OK);
        EXPECT_EQ(&MessageService::instance(), &inner);
        MsgBox(QStringLiteral("inner"));
    }
    EXPECT_EQ(&MessageService::instance(), &outer);
    outer.answer(Mb::OK);
    MsgBox(QStringLiteral("outer"));
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("outer")});
}

// The on-screen box: Japanese button texts in the order of the set, the
// default button from the style, the answer of the button pressed.
TEST(ScreenMessages, ShowsTheButtonSetAndReturnsThePressedAnswer)
{
    QStringList texts;
    QString defaultText;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (QAbstractButton* b : box->buttons())
            texts.append(b->text());
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("続行(&C)"))
                b->click();
    });
    poll.start();
    // The on-screen service, not the test program's script.
    MessageService* const scripted = &MessageService::instance();
    MessageService::setInstance(nullptr);
    const int answer = MessageService::instance().msgBox(
        QStringLiteral("入力された頁もしくは行が不正です。"), Mb::CancelTryContinue + Mb::DefaultButton2,
        QStringLiteral("入力エラー"));
    MessageService::setInstance(scripted);
    EXPECT_EQ(answer, Mb::Continue);
    texts.sort();
    QStringList expected{QStringLiteral("キャンセル"), QStringLiteral("再実行(&T)"), QStringLiteral("続行(&C)")};
    expected.sort();
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(defaultText, QStringLiteral("再実行(&T)"));
}

// A box scripted to be answered on the screen is the program's own box, a
// window with the keyboard on its default button; the keys typed there
// choose the answer.
TEST(ScriptedMessages, ABoxAnsweredOnTheScreenTakesTheAnswerOfTheKeysTypedIntoIt)
{
    ScriptedMessages msgs;
    QString title;
    QStringList focused;
    msgs.answerOnScreen(
        [&](QWidget* box) {
            ASSERT_TRUE(test::waitActive(box));
            title = box->windowTitle();
            const auto button = [] {
                QWidget* w = QApplication::focusWidget();
                return w ? w->property("text").toString() : QStringLiteral("<none>");
            };
            focused << button();
            ASSERT_TRUE(test::keyToFocusWindow(VbKey::Right));
            focused << button();
            ASSERT_TRUE(test::keyToFocusWindow(VbKey::Return));
        },
        QStringLiteral("削除"));
    EXPECT_EQ(MsgBox(QStringLiteral("削除してもよろしいですか？"), Mb::YesNo | Mb::Question, QStringLiteral("建築・zev入力")),
              Mb::No);
    EXPECT_EQ(title, QStringLiteral("建築・zev入力"));
    EXPECT_EQ(focused, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("削除してもよろしいですか？")});
    EXPECT_TRUE(msgs.unexpected().isEmpty());
    EXPECT_EQ(msgs.pending(), 0);
}

// Keys that leave the box up do not hang the test: the box goes, with the
// answer its close gives, and the script says so.
TEST(ScriptedMessages, ABoxItsKeysLeaveUpIsClosedAndReported)
{
    ScriptedMessages msgs;
    msgs.setOnUnexpected([](const QString&) {});
    msgs.answerOnScreen([](QWidget*) {});
    EXPECT_EQ(MsgBox(QStringLiteral("転送しますか？"), Mb::YesNoCancel), Mb::Cancel);
    // Without an escape answer: the one that changes least.
    msgs.answerOnScreen([](QWidget*) {});
    EXPECT_EQ(MsgBox(QStringLiteral("削除してもよろしいですか？"), Mb::YesNo), Mb::No);
    ASSERT_EQ(msgs.unexpected().size(), 2);
    EXPECT_TRUE(msgs.unexpected().first().contains(QStringLiteral("still up"))) << msgs.unexpected().first().toStdString();
}

// The input box and the colour dialog scripted to be answered on the screen
// are the program's own dialogs, windows with the keyboard (the input box's
// in its text box, holding the proposal): Enter takes what stands there,
// Esc cancels, and a dialog its keys leave up is cancelled and reported.
TEST(ScriptedMessages, AnInputBoxAndTheColourDialogAnsweredOnTheScreenTakeTheirKeys)
{
    ScriptedMessages msgs;
    msgs.setOnUnexpected([](const QString&) {});
    const auto typing = [](QList<int> keys, QString* proposal) {
        return [keys, proposal](QWidget* dialog) {
            ASSERT_TRUE(test::waitActive(dialog));
            auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (proposal)
                *proposal = edit ? edit->text() : QStringLiteral("<no text box has the keyboard>");
            for (int key : keys)
                ASSERT_TRUE(test::keyToFocusWindow(key));
        };
    };
    QString proposal;
    msgs.answerInputOnScreen(typing({VbKey::End, VbKey::D0 + 7, VbKey::Return}, &proposal), QStringLiteral("開始"));
    EXPECT_EQ(InputBox(QStringLiteral("印字開始NOをいれてください"), QStringLiteral("印字開始NO"), QStringLiteral("1")),
              std::optional<QString>(QStringLiteral("17")));
    EXPECT_EQ(proposal, QStringLiteral("1"));
    msgs.answerInputOnScreen(typing({VbKey::D0 + 2, VbKey::Escape}, nullptr));
    EXPECT_EQ(InputBox(QStringLiteral("階をいれてください。"), QStringLiteral("階"), QStringLiteral("0")), std::nullopt);
    msgs.answerColorOnScreen(typing({VbKey::Return}, nullptr));
    EXPECT_EQ(ChooseColor(QStringLiteral("色選択"), 0x00FF8040), std::optional<int32_t>(0x00FF8040));
    msgs.answerColorOnScreen(typing({VbKey::Escape}, nullptr));
    EXPECT_EQ(ChooseColor(QStringLiteral("色選択"), 0x00FF8040), std::nullopt);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    // Left up: cancelled, and said.
    msgs.answerInputOnScreen([](QWidget*) {});
    EXPECT_EQ(InputBox(QStringLiteral("階をいれてください。"), QStringLiteral("階"), QStringLiteral("0")), std::nullopt);
    msgs.answerColorOnScreen([](QWidget*) {});
    EXPECT_EQ(ChooseColor(QStringLiteral("色選択"), 0), std::nullopt);
    ASSERT_EQ(msgs.unexpected().size(), 2);
    for (const QString& u : msgs.unexpected())
        EXPECT_TRUE(u.contains(QStringLiteral("still up"))) << u.toStdString();
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv
