// The detail print (PRTMESAI) on the desktop: its shape-wise print opens the
// shape-number picker (KEIJOIN) modally with the keyboard in its first box;
// each way out of the picker (Enter in the last box, Enter on its button,
// ← in the first box, its close through the window manager) gives the
// keyboard back to the print form, every key typed through the X server.

#include "DesktopTest.h"

#include "../zoriri/print/DetailPrintTest.h"

#include "platform/ui/TextBox.h"

namespace qmv::zoriri::test {
namespace {

using namespace qmv::test;

class DesktopDetailPrintTest : public OnTheDesktop<DetailPrintTest> {
protected:
    void setUpOnTheDesktop() override
    {
        line(1, 10, 11, 1000, 4);
        line(2, 13, 21, 2000, 2);
        line(3, 13, 5, 3000, 1);
        nav.hide(current());
        nav.show(QStringLiteral("PRTMESAI"));
        ASSERT_TRUE(waitActive(print())) << keyboardName().toStdString();
    }
    Form* print() const { return nav.form(QStringLiteral("PRTMESAI")); }
    Form* picker() const { return nav.form(QStringLiteral("KEIJOIN")); }
    QString box(const Form* f, const char* name) const
    {
        const auto* b = f ? f->control<TextBox>(QString::fromLatin1(name)) : nullptr;
        return b ? b->text() : QStringLiteral("<no box>");
    }
    // F1: the shape panel and the picker over it, preset to the list's
    // lowest and highest shape numbers, with the keyboard in its first box.
    void openPicker()
    {
        DESKTOP_TYPE(VbKey::F1);
        ASSERT_NE(picker(), nullptr);
        ASSERT_TRUE(waitActive(picker())) << keyboardName().toStdString();
        ASSERT_EQ(keyboardControl(picker()), QStringLiteral("txtStartKeijouNo")) << keyboardName().toStdString();
        EXPECT_EQ(box(picker(), "txtStartKeijouNo"), QStringLiteral("5"));
        EXPECT_EQ(box(picker(), "txtEndKeijouNo"), QStringLiteral("21"));
    }
    // The picker is gone and the print form has the keyboard on its
    // shape-wise print button.
    void expectBackOnThePrintButton()
    {
        EXPECT_FALSE(picker() && picker()->isVisible());
        ASSERT_TRUE(waitActive(print())) << keyboardName().toStdString();
        EXPECT_EQ(keyboardControl(print()), QStringLiteral("cmDoKeijouBetu")) << keyboardName().toStdString();
    }
};

// The range typed into the picker, each box ended by Enter: the print form
// takes it.
TEST_F(DesktopDetailPrintTest, TheRangeTypedIntoThePickerComesBackToThePrintForm)
{
    openPicker();
    if (HasFatalFailure())
        return;
    DESKTOP_TEXT("11");
    DESKTOP_TYPE(VbKey::Return);
    ASSERT_EQ(keyboardControl(picker()), QStringLiteral("txtEndKeijouNo")) << keyboardName().toStdString();
    DESKTOP_TEXT("13");
    DESKTOP_TYPE(VbKey::Return);
    expectBackOnThePrintButton();
    EXPECT_EQ(box(print(), "txtStartKeijouNo"), QStringLiteral("11"));
    EXPECT_EQ(box(print(), "txtEndKeijouNo"), QStringLiteral("13"));
}

// The other ways out: → to the button and Enter on it, ← in the first box,
// and the window manager's close, which unloads the picker.
TEST_F(DesktopDetailPrintTest, EveryWayOutOfThePickerGivesTheKeyboardBack)
{
    const struct {
        const char* what;
        QList<std::pair<int, int>> keys;
    } ways[] = {
        {"Enter on the button", {{VbKey::Return, 0}, {VbKey::Right, 0}, {VbKey::Return, 0}}},
        {"← in the first box", {{VbKey::Left, 0}}},
        {"Alt+F4", {{VbKey::F4, VbKey::AltMask}}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        openPicker();
        if (HasFatalFailure())
            return;
        for (const auto& [key, shift] : way.keys)
            DESKTOP_TYPE(key, shift);
        expectBackOnThePrintButton();
        // The frame's close unloads the picker: the form reads a new one's
        // empty boxes, which its check judges when the print runs.
        if (way.keys.first().second == VbKey::AltMask) {
            EXPECT_EQ(box(print(), "txtStartKeijouNo"), QString());
        }
        // The shape panel's Esc goes back to the main buttons for the next way.
        DESKTOP_TYPE(VbKey::Escape);
        ASSERT_TRUE(waitActive(print())) << keyboardName().toStdString();
    }
}

} // namespace
} // namespace qmv::zoriri::test
