#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace qmv {
namespace {

// What the forms of a test did, in order.
struct Log {
    QStringList events;
    QList<int> keysDown;
    QList<int> keysPressed;
    bool refuseUnload = false;
    QList<int> consume;       // key codes Form_KeyDown consumes
    int swallowChar = 0;      // character Form_KeyPress swallows
    int replaceFrom = 0, replaceTo = 0;
};

class TestForm : public Form {
public:
    TestForm(Navigator& nav, const QString& name, Log& log) : Form(nav, name), m_log(log)
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtInput"));
        layout->addWidget(edit);
        end = new QPushButton(QStringLiteral("終了"), this);
        end->setObjectName(QStringLiteral("cmdEnd"));
        end->hide();
        layout->addWidget(end);
        setKeyPreview(true);
    }
    void Form_Load() override { m_log.events << "load " + formName(); }
    void Form_Activate() override { m_log.events << "activate " + formName(); }
    bool Form_QueryUnload() override { return !m_log.refuseUnload; }
    void Form_Unload() override { m_log.events << "unload " + formName(); }
    bool Form_KeyDown(int key, int) override
    {
        m_log.keysDown << key;
        return m_log.consume.contains(key);
    }
    void Form_KeyPress(int* key) override
    {
        m_log.keysPressed << *key;
        if (*key == m_log.swallowChar)
            *key = 0;
        else if (*key == m_log.replaceFrom)
            *key = m_log.replaceTo;
    }
    QLineEdit* edit = nullptr;
    QPushButton* end = nullptr;

private:
    Log& m_log;
};

// A close as the window system delivers it (title bar, Alt+F4).
void closeFromWindowSystem(QWidget* w)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // sendEvent would mark it as the program's own.
    QApplication::instance()->notify(w, &e);
    QCoreApplication::processEvents();
}

class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest()
    {
        for (const char* name : {"MAINMENU", "SUBMENU", "KOJTOROK"})
            nav.registerForm(QString::fromLatin1(name), [this, name](Navigator& n) {
                return new TestForm(n, QString::fromLatin1(name), log);
            });
        nav.setOnAllClosed([this] { ++allClosed; });
    }
    TestForm* testForm(const QString& name) { return static_cast<TestForm*>(nav.form(name)); }
    // The registered test forms that are loaded, in name order.
    QStringList loaded() const
    {
        QStringList out;
        for (const char* name : {"KOJTOROK", "MAINMENU", "SUBMENU"})
            if (nav.isLoaded(QString::fromLatin1(name)))
                out << QString::fromLatin1(name);
        return out;
    }

    Log log;
    int allClosed = 0;
    Navigator nav;
};

TEST_F(NavigatorTest, LoadsOnceAndActivatesOnEveryShow)
{
    nav.show(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("SUBMENU"));
    nav.hide(QStringLiteral("MAINMENU"));
    EXPECT_EQ(nav.current(), nav.form(QStringLiteral("SUBMENU")));
    nav.show(QStringLiteral("mainmenu"));  // names compare case-insensitively
    nav.hide(QStringLiteral("SUBMENU"));
    nav.show(QStringLiteral("MAINMENU"));  // already current: no second activation

    EXPECT_EQ(log.events, (QStringList{"load MAINMENU", "activate MAINMENU", "load SUBMENU", "activate SUBMENU",
                                       "activate MAINMENU"}));
    EXPECT_EQ(nav.current(), nav.form(QStringLiteral("MAINMENU")));
    EXPECT_EQ(loaded(), (QStringList{"MAINMENU", "SUBMENU"}));
    EXPECT_EQ(nav.form(QStringLiteral("MAINMENU"))->objectName(), QStringLiteral("MAINMENU"));

    nav.activate(QStringLiteral("MAINMENU"));  // a menu made current again by hand
    EXPECT_EQ(log.events.last(), QStringLiteral("activate MAINMENU"));
    EXPECT_EQ(log.events.count(QStringLiteral("activate MAINMENU")), 3);
}

TEST_F(NavigatorTest, AMenuIsActivatedAgainWhenTheFormOverItCloses)
{
    struct Case {
        const char* what;
        std::function<void(Navigator&)> close;  // what the handler on the dialog does
        QStringList activations;                // after the handler has returned
    };
    const Case cases[] = {
        {"unloaded", [](Navigator& n) { n.unload(QStringLiteral("KOJTOROK")); }, {"activate MAINMENU"}},
        {"hidden by the navigator", [](Navigator& n) { n.hide(QStringLiteral("KOJTOROK")); }, {"activate MAINMENU"}},
        {"hidden by itself", [](Navigator& n) { n.form(QStringLiteral("KOJTOROK"))->hide(); }, {"activate MAINMENU"}},
        {"another form shown next",
         [](Navigator& n) {
             n.unload(QStringLiteral("KOJTOROK"));
             n.show(QStringLiteral("SUBMENU"));
         },
         {"activate SUBMENU"}},
        {"the menu shown again by the handler",
         [](Navigator& n) {
             n.unload(QStringLiteral("KOJTOROK"));
             n.show(QStringLiteral("MAINMENU"));
         },
         {"activate MAINMENU"}},
        {"a form below hidden", [](Navigator& n) { n.hide(QStringLiteral("MAINMENU")); }, {}},
        {"program ended", [](Navigator& n) { n.endProgram(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Navigator n;
        Log l;
        for (const char* name : {"MAINMENU", "SUBMENU", "KOJTOROK"})
            n.registerForm(QString::fromLatin1(name), [&l, name](Navigator& nv) {
                return new TestForm(nv, QString::fromLatin1(name), l);
            });
        n.setOnAllClosed([] {});
        n.show(QStringLiteral("MAINMENU"));
        n.show(QStringLiteral("KOJTOROK"));
        l.events.clear();
        c.close(n);
        QCoreApplication::processEvents();
        EXPECT_EQ(l.events.filter(QStringLiteral("activate")), c.activations);
    }

    // A modal dialog's continuation decides what follows; without one the
    // menu is activated as after any other form.
    nav.show(QStringLiteral("MAINMENU"));
    nav.showModal(QStringLiteral("KOJTOROK"), [] {});
    log.events.clear();
    nav.unload(QStringLiteral("KOJTOROK"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.events.filter(QStringLiteral("activate")).isEmpty());
    nav.showModal(QStringLiteral("KOJTOROK"));
    log.events.clear();
    nav.unload(QStringLiteral("KOJTOROK"));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events.filter(QStringLiteral("activate")), QStringList{"activate MAINMENU"});
}

TEST_F(NavigatorTest, UnloadRunsTheUnloadEventsAndANewShowLoadsAgain)
{
    nav.show(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("SUBMENU"));
    log.refuseUnload = true;
    EXPECT_FALSE(nav.unload(QStringLiteral("SUBMENU")));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("SUBMENU")));
    log.refuseUnload = false;
    EXPECT_TRUE(nav.unload(QStringLiteral("SUBMENU")));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SUBMENU")));
    EXPECT_EQ(nav.form(QStringLiteral("SUBMENU")), nullptr);
    EXPECT_EQ(nav.current(), nav.form(QStringLiteral("MAINMENU")));
    EXPECT_EQ(allClosed, 0);

    nav.show(QStringLiteral("SUBMENU"));
    EXPECT_EQ(log.events.count(QStringLiteral("load SUBMENU")), 2);
    EXPECT_EQ(log.events.count(QStringLiteral("unload SUBMENU")), 1);

    // Unloading the last form and showing the next one in the same handler
    // does not end the program.
    nav.unload(QStringLiteral("SUBMENU"));
    nav.unload(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("SUBMENU"));
    QCoreApplication::processEvents();
    EXPECT_EQ(allClosed, 0);
    EXPECT_FALSE(nav.ended());

    nav.unload(QStringLiteral("SUBMENU"));
    QCoreApplication::processEvents();
    EXPECT_EQ(allClosed, 1);  // the last form gone ends the program
    EXPECT_TRUE(nav.ended());
}

TEST_F(NavigatorTest, TheTitleBarCloseGoesThroughQueryUnload)
{
    nav.show(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("SUBMENU"));
    log.refuseUnload = true;
    nav.form(QStringLiteral("SUBMENU"))->close();
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("SUBMENU")));
    EXPECT_TRUE(nav.form(QStringLiteral("SUBMENU"))->isVisible());
    log.refuseUnload = false;
    nav.form(QStringLiteral("SUBMENU"))->close();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("SUBMENU")));
    EXPECT_EQ(log.events.last(), QStringLiteral("unload SUBMENU"));
}

// The window's own close (title bar, Alt+F4) comes from the window system:
// it is the form's end key, never an unload that skips the end's steps.
TEST_F(NavigatorTest, TheWindowsCloseIsTheEndKey)
{
    nav.show(QStringLiteral("MAINMENU"));
    TestForm* f = testForm(QStringLiteral("MAINMENU"));
    QObject::connect(f->end, &QPushButton::clicked, [this] { log.events << QStringLiteral("end"); });
    struct Case {
        bool escEnds;
        bool preview;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.escEnds << c.preview);
        log.events.clear();
        log.keysDown.clear();
        log.consume = c.escEnds ? QList<int>{VbKey::Escape} : QList<int>{};
        f->setKeyPreview(c.preview);
        closeFromWindowSystem(f);
        // The form's key handler saw Esc (and would end the form) only with
        // its keys previewed; either way the window stays, unloaded by nothing.
        EXPECT_EQ(log.keysDown.size(), c.preview ? 1 : 0);
        EXPECT_EQ(log.keysDown.count(VbKey::Escape), c.preview ? 1 : 0);
        EXPECT_FALSE(log.events.contains(QStringLiteral("unload MAINMENU")));
        EXPECT_TRUE(nav.isLoaded(QStringLiteral("MAINMENU")));
        EXPECT_TRUE(f->isVisible());
    }
}

TEST_F(NavigatorTest, ModalContinuationRunsOnceWhenTheDialogCloses)
{
    nav.show(QStringLiteral("SUBMENU"));
    int done = 0;
    nav.showModal(QStringLiteral("KOJTOROK"), [&] { ++done; });
    EXPECT_EQ(done, 0);  // returns at once; nothing waits
    EXPECT_EQ(nav.form(QStringLiteral("KOJTOROK"))->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(nav.current(), nav.form(QStringLiteral("KOJTOROK")));
    nav.hide(QStringLiteral("KOJTOROK"));
    EXPECT_EQ(done, 1);
    nav.unload(QStringLiteral("KOJTOROK"));
    EXPECT_EQ(done, 1);

    // A dialog that unloads itself, or just hides itself, ends the modal show too.
    nav.showModal(QStringLiteral("KOJTOROK"), [&] { ++done; });
    nav.unload(QStringLiteral("KOJTOROK"));
    EXPECT_EQ(done, 2);
    nav.showModal(QStringLiteral("KOJTOROK"), [&] { done += 10; });
    nav.form(QStringLiteral("KOJTOROK"))->hide();
    EXPECT_EQ(done, 12);
    EXPECT_EQ(nav.form(QStringLiteral("KOJTOROK"))->windowModality(), Qt::NonModal);
}

// A search window opened from a full-screen modal form.
TEST_F(NavigatorTest, AWindowOpenedFromAModalFormComesAboveItAndTakesTheFocus)
{
    nav.registerForm(QStringLiteral("FINDER"), [this](Navigator& n) {
        auto* f = new TestForm(n, QStringLiteral("FINDER"), log);
        f->setWindowFlags(Qt::Tool);
        return f;
    });
    nav.show(QStringLiteral("MAINMENU"));
    nav.showModal(QStringLiteral("KOJTOROK"));
    TestForm* owner = testForm(QStringLiteral("KOJTOROK"));
    owner->edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), owner);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        nav.show(QStringLiteral("FINDER"));
        TestForm* finder = testForm(QStringLiteral("FINDER"));
        finder->edit->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), finder);
        // Keys typed through the window system reach it: the modal form
        // does not block it.
        finder->edit->clear();
        for (char c : {'a', 'b', 'c'})
            QTest::keyClick(finder->windowHandle(), c);
        EXPECT_EQ(finder->edit->text(), QStringLiteral("abc"));
        EXPECT_TRUE(owner->edit->text().isEmpty());
        EXPECT_EQ(finder->windowType(), Qt::Tool);

        // Closing it gives the keyboard back to where it was on the opener.
        nav.hide(QStringLiteral("FINDER"));
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), owner);
        EXPECT_EQ(QApplication::focusWidget(), owner->edit);
    }

    // A form under the modal one, shown again meanwhile, is not taken in.
    nav.show(QStringLiteral("MAINMENU"));
    EXPECT_EQ(nav.form(QStringLiteral("MAINMENU"))->parentWidget(), nullptr);

    // The modal form's end takes the window along instead of leaving it over
    // other screens; it stays loaded for the next time.
    nav.show(QStringLiteral("FINDER"));
    nav.unload(QStringLiteral("KOJTOROK"));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("FINDER")));
    EXPECT_FALSE(nav.form(QStringLiteral("FINDER"))->isVisible());
    EXPECT_EQ(nav.form(QStringLiteral("FINDER"))->parentWidget(), nullptr);
    nav.show(QStringLiteral("FINDER"));
    EXPECT_TRUE(nav.form(QStringLiteral("FINDER"))->isWindow());
}

TEST_F(NavigatorTest, EndProgramDiscardsEveryFormWithoutUnloadEvents)
{
    nav.show(QStringLiteral("MAINMENU"));
    int done = 0;
    nav.showModal(QStringLiteral("KOJTOROK"), [&] { ++done; });
    nav.endProgram();
    EXPECT_TRUE(loaded().isEmpty());
    EXPECT_EQ(nav.current(), nullptr);
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(nav.ended());
    EXPECT_FALSE(log.events.contains(QStringLiteral("unload MAINMENU")));
    EXPECT_EQ(nav.exec(), 0);  // an end before the event loop is not lost
}

// A form whose load fails the first time (a database held by another
// program, say).
class FailingLoadForm : public Form {
public:
    FailingLoadForm(Navigator& nav, int& loads) : Form(nav, QStringLiteral("FAILING")), m_loads(loads) {}
    void Form_Load() override
    {
        if (++m_loads == 1)
            throw std::runtime_error("database is locked");
    }

private:
    int& m_loads;
};

TEST_F(NavigatorTest, AFailedLoadLeavesNoHalfLoadedForm)
{
    int loads = 0;
    nav.registerForm(QStringLiteral("FAILING"), [&loads](Navigator& n) { return new FailingLoadForm(n, loads); });
    EXPECT_THROW(nav.show(QStringLiteral("FAILING")), std::runtime_error);
    EXPECT_EQ(nav.form(QStringLiteral("FAILING")), nullptr);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("FAILING")));

    // The next show builds the form again and runs its whole load.
    Form* f = nav.show(QStringLiteral("FAILING"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(nav.current(), f);
}

TEST_F(NavigatorTest, UnregisteredFormIsAProgrammingError)
{
    EXPECT_THROW(nav.show(QStringLiteral("NOSUCH")), std::logic_error);
}

// --- key preview -----------------------------------------------------------

void press(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent e(QEvent::KeyPress, qtKey, mods, text);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(NavigatorTest, KeyCodesAsTheHandlersTestThem)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    f->edit->setFocus();
    struct Case { int qtKey; Qt::KeyboardModifiers mods; const char* text; int vb; int digit; };
    const Case cases[] = {
        {Qt::Key_1, Qt::NoModifier, "1", 49, 1},
        {Qt::Key_1, Qt::KeypadModifier, "1", 97, 1},
        {Qt::Key_0, Qt::KeypadModifier, "0", 96, 0},
        {Qt::Key_9, Qt::NoModifier, "9", 57, 9},
        {Qt::Key_F1, Qt::NoModifier, "", 112, -1},
        {Qt::Key_F12, Qt::NoModifier, "", 123, -1},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, -1},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, -1},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, -1},
        {Qt::Key_Down, Qt::NoModifier, "", 40, -1},
        {Qt::Key_A, Qt::NoModifier, "a", 65, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vb);
        log.keysDown.clear();
        press(f->edit, c.qtKey, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(log.keysDown, QList<int>{c.vb});  // once, not again at each parent
        EXPECT_EQ(digitOfKey(c.vb), c.digit);
    }
}

// The keys a test or a step sends by their code arrive as the keyboard
// gives them: a handler of the Japanese keyboard's ":"/"*" or "/"/"?" key
// sees its code, and a box takes the character on the key cap.
TEST_F(NavigatorTest, APunctuationKeySentByItsCodeArrivesAsThatKey)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    f->edit->setFocus();
    struct Case { int vb; int shift; const char* typed; };
    const Case cases[] = {
        {186, 0, ":"}, {186, VbKey::ShiftMask, "*"}, {187, 0, ";"}, {187, VbKey::ShiftMask, "+"},
        {188, 0, ","}, {188, VbKey::ShiftMask, "<"}, {189, 0, "-"}, {189, VbKey::ShiftMask, "="},
        {190, 0, "."}, {190, VbKey::ShiftMask, ">"}, {191, 0, "/"}, {191, VbKey::ShiftMask, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        log.keysDown.clear();
        f->edit->clear();
        deliverKey(f->edit, c.vb, c.shift);
        EXPECT_EQ(log.keysDown, QList<int>{c.vb});
        EXPECT_EQ(f->edit->text(), QString::fromLatin1(c.typed));
    }
    // With Ctrl the key types nothing, as any letter key.
    log.keysDown.clear();
    f->edit->clear();
    deliverKey(f->edit, 191, VbKey::CtrlMask);
    EXPECT_EQ(log.keysDown, QList<int>{191});
    EXPECT_EQ(f->edit->text(), QString());
}

TEST_F(NavigatorTest, ConsumedKeysNeverReachTheFocusedControl)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    f->edit->setFocus();
    log.consume = {VbKey::D0 + 1, VbKey::Numpad0 + 1, VbKey::Escape};
    press(f->edit, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    press(f->edit, Qt::Key_1, Qt::KeypadModifier, QStringLiteral("1"));
    press(f->edit, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    press(f->edit, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    EXPECT_EQ(f->edit->text(), QStringLiteral("2"));
    EXPECT_EQ(log.keysDown, (QList<int>{49, 97, 27, 50}));
    EXPECT_EQ(log.keysPressed, QList<int>{'2'});  // consumed keys give no character either
}

TEST_F(NavigatorTest, KeyPressCanSwallowOrReplaceTheCharacter)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    f->edit->setFocus();
    log.swallowChar = '-';
    log.replaceFrom = 'a';
    log.replaceTo = 'A';
    f->sendKey(VbKey::A);
    f->sendKey(VbKey::Subtract);
    f->sendKey(VbKey::D0 + 7);
    EXPECT_EQ(f->edit->text(), QStringLiteral("A7"));
}

TEST_F(NavigatorTest, ControlsAddedLaterArePreviewedToo)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    auto* panel = new QWidget(f);
    auto* late = new QLineEdit(panel);  // a grandchild made after the form
    late->setObjectName(QStringLiteral("txtLate"));
    log.consume = {VbKey::F5};
    press(late, Qt::Key_F5);
    press(late, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(log.keysDown, (QList<int>{VbKey::F5, VbKey::A + 1}));
    EXPECT_EQ(late->text(), QStringLiteral("b"));
    EXPECT_EQ(f->control<QLineEdit>(QStringLiteral("txtLate")), late);
}

TEST_F(NavigatorTest, PreviewComesBeforeFiltersInstalledLater)
{
    // A cell editor whose delegate filters Esc itself, installed after the form's.
    struct EatsEscape : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
        }
    } delegate;
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    auto* editor = new QLineEdit(f);
    editor->installEventFilter(&delegate);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(editor, &focusIn);
    press(editor, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_EQ(log.keysDown, QList<int>{VbKey::Escape});
    delete editor;
}

TEST_F(NavigatorTest, WithoutKeyPreviewTheFormSeesNothing)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    f->setKeyPreview(false);
    f->edit->setFocus();
    f->sendKey(VbKey::D0 + 1);
    EXPECT_TRUE(log.keysDown.isEmpty());
    EXPECT_EQ(f->edit->text(), QStringLiteral("1"));
}

TEST_F(NavigatorTest, AKeyHandlerMayUnloadItsOwnForm)
{
    // Esc on a form whose handler unloads it: the form goes away safely
    // after the handler has returned.
    struct Closing : TestForm {
        using TestForm::TestForm;
        bool Form_KeyDown(int key, int shift) override
        {
            TestForm::Form_KeyDown(key, shift);
            if (key == VbKey::Escape)
                navigator().unload(formName());
            return key == VbKey::Escape;
        }
    };
    nav.registerForm(QStringLiteral("CLOSING"), [this](Navigator& n) {
        return new Closing(n, QStringLiteral("CLOSING"), log);
    });
    nav.show(QStringLiteral("MAINMENU"));
    auto* f = static_cast<TestForm*>(nav.show(QStringLiteral("CLOSING")));
    f->edit->setFocus();
    f->sendKey(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("CLOSING")));
    EXPECT_EQ(log.events.last(), QStringLiteral("unload CLOSING"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(NavigatorTest, AKeyDeliveredToTheFocusedControlGoesThroughThePreview)
{
    TestForm* f = static_cast<TestForm*>(nav.show(QStringLiteral("MAINMENU")));
    f->activateWindow();
    f->edit->setFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != f->edit)
        GTEST_SKIP() << "this platform gives no window the focus";
    log.consume = {VbKey::F3};
    deliverKey(QApplication::focusWidget(), VbKey::F3);
    deliverKey(QApplication::focusWidget(), VbKey::Numpad0 + 4);
    EXPECT_EQ(log.keysDown, (QList<int>{VbKey::F3, VbKey::Numpad0 + 4}));
    EXPECT_EQ(f->edit->text(), QStringLiteral("4"));
}

TEST(CenterForm, PutsTheWindowInTheMiddleOfItsScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    QWidget w;
    w.resize(200, 100);
    CenterForm(&w);
    EXPECT_EQ(w.frameGeometry().left(), area.left() + (area.width() - 200) / 2);
    EXPECT_EQ(w.frameGeometry().top(), area.top() + (area.height() - 100) / 2);

    w.resize(area.width() + 400, 100);  // larger than the screen: negative left
    CenterForm(&w);
    EXPECT_EQ(w.frameGeometry().left(), area.left() - 200);
}

// A window its form places at the top of its screen from its activation, as
// the shape window stands over a line at the foot of the list: once the
// window manager has framed it, its title bar stands on the screen too.
class PlacedForm : public Form {
public:
    PlacedForm(Navigator& nav, const QString& name) : Form(nav, name)
    {
        auto* layout = new QVBoxLayout(this);
        auto* body = new QWidget(this);
        body->setMinimumSize(300, availableArea().height() / 3);
        layout->addWidget(body);
    }
    void Form_Activate() override { move(availableArea(this).left() + 40, availableArea(this).top()); }
};

class WindowPlacementTest : public ::testing::Test {
protected:
    WindowPlacementTest()
    {
        nav.registerForm(QStringLiteral("KEIJO"),
                         [](Navigator& n) { return new PlacedForm(n, QStringLiteral("KEIJO")); });
    }
    ~WindowPlacementTest() override { nav.endProgram(); }
    static bool framed(const QWidget* w) { return w->frameGeometry() != w->geometry(); }
    static bool onItsScreen(const QWidget* w) { return availableArea(w).contains(w->frameGeometry()); }
    Navigator nav;
};

TEST_F(WindowPlacementTest, AWindowPlacedAtTheTopOfItsScreenShowsItsTitleBarThere)
{
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "after an unload");
        Form* f = nav.show(QStringLiteral("KEIJO"));
        ASSERT_NE(f, nullptr);
        // The window manager frames the window when it gets to it, the form
        // moves it to the top of the screen when it is activated, and places
        // it again once its frame is known: the title bar ends at the top.
        ASSERT_TRUE(test::waitUntil([&] { return framed(f); }))
            << "the window manager never framed the window: " << f->frameGeometry().y();
        EXPECT_TRUE(test::waitUntil([&] { return f->frameGeometry().top() == availableArea(f).top(); }))
            << f->frameGeometry().y() << " over " << availableArea(f).y();
        EXPECT_TRUE(onItsScreen(f)) << f->frameGeometry().y() << " over " << availableArea(f).y();
        nav.unload(QStringLiteral("KEIJO"));
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("KEIJO")));
    }
}

} // namespace
} // namespace qmv
