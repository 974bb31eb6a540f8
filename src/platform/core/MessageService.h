#pragma once
// Every message box, input box and beep of the suite goes through here, so a
// test can script the answers and read back each text shown. The service
// that puts them on the screen belongs to the ui layer
// (platform/ui/ScreenMessages.h), which every program's application set-up
// installs; the engines that say something need no widget for it.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qmv {

// Button, icon and default values as the suite's code passes them, combined by +.
namespace Mb {
// The values in the groups the suite's code combines them in.
// clang-format off
enum : int {
    OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
    RetryCancel = 5, CancelTryContinue = 6,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512,
};
// Answers.
enum Result : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7,
                    TryAgain = 10, Continue = 11 };
// clang-format on
} // namespace Mb

struct MessageRecord {
    enum Kind { Box, Input, Beep, Color } kind = Box;
    QString text;
    QString title;
    int style = 0;
    QString defaultText; // input boxes
};

// The answers a box's button set offers, left to right.
QList<int> boxButtons(int style);
// The answer Esc and the window's close give: Cancel where the set has one,
// OK on a lone OK; none for the other sets, which a button has to answer.
std::optional<int> boxEscapeAnswer(const QList<int>& buttons);

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a box and returns the answer (Mb::Result).
    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // Shows an input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    virtual void beep() = 0;
    // Shows the colour dialog opened on `initial` (an RGB number, red +
    // 256 green + 65536 blue); the colour chosen, nullopt when cancelled.
    // Unless a service has its own, the on-screen service's dialog.
    virtual std::optional<int32_t> chooseColor(const QString& title, int32_t initial);
    // Shows the box on the screen and has `whileUp` work it once it is up,
    // as a user would (ScriptedMessages::answerOnScreen); a box it leaves up
    // is closed and *leftUp set. Only a service that puts boxes on the
    // screen shows one: the others answer nullopt.
    virtual std::optional<int> msgBoxWorkedBy(const QString& text, int style, const QString& title,
                                              const std::function<void(QWidget* box)>& whileUp, bool* leftUp);
    // The same for an input box and the colour dialog: true when this
    // service showed it, with *answer what the keys chose (nullopt: they
    // cancelled); false from a service that shows none.
    virtual bool inputBoxWorkedBy(const QString& prompt, const QString& title, const QString& defaultText,
                                  const std::function<void(QWidget* box)>& whileUp, bool* leftUp,
                                  std::optional<QString>* answer);
    virtual bool chooseColorWorkedBy(const QString& title, int32_t initial,
                                     const std::function<void(QWidget* dialog)>& whileUp, bool* leftUp,
                                     std::optional<int32_t>* answer);

    // The service installed (a test's), else the on-screen one, else one
    // that logs each box and answers it as Esc would (a program without a
    // screen).
    static MessageService& instance();
    // Installs a service (tests); nullptr restores the on-screen one.
    static void setInstance(MessageService* service);
    // The service that puts boxes on the screen (the ui layer's); nullptr
    // for none.
    static void setScreenService(MessageService* service);
    static MessageService* screenService();

    // The title boxes without a title show ("zoriri" in zoriri).
    static void setProgramTitle(const QString& title);
    static QString programTitle();
};

// The calls the suite's code makes.
int MsgBox(const QString& text, int style = Mb::OKOnly, const QString& title = QString());
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
void Beep();
std::optional<int32_t> ChooseColor(const QString& title, int32_t initial);

// A service for tests: answers come from a script in order; every shown text
// is kept. A box for which no answer was scripted fails the test (recorded in
// unexpected(), and the answer is Cancel / the first button).
class ScriptedMessages : public MessageService {
public:
    ScriptedMessages();           // installs itself
    ~ScriptedMessages() override; // restores the previous service

    // Next box answers `result`; `expectText` (when not empty) must be contained
    // in the box's text.
    ScriptedMessages& answer(int result, const QString& expectText = QString());
    // The next box is shown on the screen as the program's own boxes are (a
    // window of its own, with its buttons, default button and Esc as the user
    // meets them) and answered there: `whileUp` runs once the box is up and
    // works it as a user would (the desktop tests type keys through the
    // window system); the answer is the button those keys chose. A box they
    // leave up is closed and reported as unexpected, and so is one with no
    // on-screen service to show it. `expectText` as above.
    ScriptedMessages& answerOnScreen(std::function<void(QWidget* box)> whileUp, const QString& expectText = QString());
    ScriptedMessages& answerInput(std::optional<QString> text, const QString& expectPrompt = QString());
    // The next input box is shown on the screen as the program's own (its
    // text box with the proposal, OK and キャンセル, Esc and the window's
    // close cancelling) and answered there, as answerOnScreen does a box.
    ScriptedMessages& answerInputOnScreen(std::function<void(QWidget* box)> whileUp,
                                          const QString& expectPrompt = QString());

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void beep() override;
    // The next colour dialog answers `colour` (nullopt: Cancel).
    ScriptedMessages& answerColor(std::optional<int32_t> colour);
    // The next colour dialog is shown on the screen as the program's own and
    // answered there, as answerOnScreen does a box.
    ScriptedMessages& answerColorOnScreen(std::function<void(QWidget* dialog)> whileUp);
    std::optional<int32_t> chooseColor(const QString& title, int32_t initial) override;

    const QList<MessageRecord>& shown() const { return m_shown; }
    QStringList texts() const; // text of every box and input prompt shown, in order
    int beeps() const;
    QStringList unexpected() const { return m_unexpected; } // boxes no answer was scripted for
    int pending() const;                                    // scripted answers (colours too) not used yet
    void clear();

    // Called with a description each time a box was not expected (no answer
    // left, wrong kind, text not matching, or an answer that is not one of the
    // box's buttons). Tests set it to fail at once; by default a warning is
    // logged and the description kept in unexpected().
    void setOnUnexpected(std::function<void(const QString&)> f) { m_onUnexpected = std::move(f); }
    // The handler every new ScriptedMessages starts with (a test main can make
    // every unexpected box fail the running test).
    static void setDefaultOnUnexpected(std::function<void(const QString&)> f);

private:
    struct Scripted {
        bool input;
        int result;
        std::optional<QString> text;
        QString expect;
        std::function<void(QWidget*)> onScreen; // answered on the screen when set
    };
    struct ScriptedColor {
        std::optional<int32_t> colour;
        std::function<void(QWidget*)> onScreen;  // answered on the screen when set
    };
    QList<Scripted> m_script;
    QList<ScriptedColor> m_colors;
    QList<MessageRecord> m_shown;
    QStringList m_unexpected;
    MessageService* m_previous;
    std::function<void(const QString&)> m_onUnexpected;
    void reportUnexpected(const QString& what);
};

} // namespace qmv
