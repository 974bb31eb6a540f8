// A failure that would leave an event handler is reported and the program
// goes on: the key preview, the window's close and each activation run
// under the reporter, and the application delivers every other event (a
// timer, a posted call) under it too. The programs' first form that cannot load
// ends the program having said why.

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace qmv {
namespace {

QStringList g_reported;

void record(const QString& screen, const std::exception& e)
{
    g_reported << screen + QStringLiteral(": ") + QString::fromUtf8(e.what());
}

// A form whose every handler fails when told to.
class FailingForm : public Form {
public:
    FailingForm(Navigator& nav, const QString& name) : Form(nav, name)
    {
        setKeyPreview(true);
    }
    void Form_Load() override
    {
        if (failLoad)
            throw std::runtime_error("load");
    }
    void Form_Activate() override
    {
        ++activations;
        if (failActivate)
            throw std::runtime_error("activate");
    }
    bool Form_KeyDown(int key, int) override
    {
        keys << key;
        if (key == VbKey::F1)
            throw std::runtime_error("F1");
        return false;
    }
    void Form_KeyPress(int* key) override
    {
        if (*key == 'x')
            throw std::runtime_error("x");
    }
    QList<int> keys;
    int activations = 0;
    static inline bool failLoad = false;
    static inline bool failActivate = false;
};

class FailureGuardTest : public ::testing::Test {
protected:
    FailureGuardTest()
    {
        g_reported.clear();
        setFailureReporter(&record);
        nav.registerForm(QStringLiteral("MAIN"), [](Navigator& n) { return new FailingForm(n, QStringLiteral("MAIN")); });
        nav.setOnAllClosed([this] { ended = true; });
    }
    ~FailureGuardTest() override
    {
        setFailureReporter(nullptr);
        FailingForm::failLoad = false;
        FailingForm::failActivate = false;
    }
    FailingForm* main() { return static_cast<FailingForm*>(nav.form(QStringLiteral("MAIN"))); }

    Navigator nav;
    bool ended = false;
};

TEST_F(FailureGuardTest, AKeyThatFailsIsReportedAndGoesNoFurther)
{
    nav.show(QStringLiteral("MAIN"));
    main()->sendKey(VbKey::F1);
    main()->sendKey(VbKey::A);  // typed as 'a': passes
    main()->sendKey((VbKey::A + 23));
    EXPECT_EQ(g_reported, (QStringList{QStringLiteral("MAIN: F1"), QStringLiteral("MAIN: x")}));
    EXPECT_EQ(main()->keys, (QList<int>{VbKey::F1, VbKey::A, (VbKey::A + 23)}));
    EXPECT_EQ(nav.current(), main());
}

TEST_F(FailureGuardTest, AnActivationThatFailsIsReportedAndTheFormStaysShown)
{
    FailingForm::failActivate = true;
    Form* f = nav.show(QStringLiteral("MAIN"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(g_reported, QStringList{QStringLiteral("MAIN: activate")});
    nav.activate(QStringLiteral("MAIN"));
    EXPECT_EQ(g_reported.size(), 2);
}

TEST_F(FailureGuardTest, ATimerThatFailsIsReportedByTheApplication)
{
    ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr);
    nav.show(QStringLiteral("MAIN"));
    QTimer::singleShot(0, main(), [] { throw std::runtime_error("timer"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(g_reported, QStringList{QStringLiteral("MAIN: timer")});
    EXPECT_EQ(nav.current(), main());
}

TEST_F(FailureGuardTest, AFirstFormThatCannotLoadIsReportedAndTheProgramEnds)
{
    FailingForm::failLoad = true;
    nav.start(QStringLiteral("MAIN"));
    EXPECT_EQ(g_reported, QStringList{QStringLiteral("MAIN: load")});
    EXPECT_TRUE(ended);
    EXPECT_TRUE(nav.ended());
    EXPECT_EQ(nav.form(QStringLiteral("MAIN")), nullptr);
}

} // namespace
} // namespace qmv
