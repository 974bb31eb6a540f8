// The number filters of the text box: a decimal number with a leading minus,
// and a whole number of up to six digits shown with its thousands comma.

#include "platform/ui/InputFilters.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace qmv {
namespace {

// Each character as a key typed at the caret.
void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &e);
    }
}

TEST(InputFilters, NumericText)
{
    for (const char* ok : {"", "-", "12", "12.", ".5", "-3.25"})
        EXPECT_TRUE(isNumericInput(QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"1-2", "1.2.3", "a", "--1", "1 "})
        EXPECT_FALSE(isNumericInput(QString::fromLatin1(bad))) << bad;
}

TEST(InputFilters, NumericBoxTakesOnlyWhatKeepsANumber)
{
    TextBox box;
    box.setInputFilter(TextBox::InputFilter::Numeric);
    typeKeys(&box, QStringLiteral("-1x2.3.4-"));
    EXPECT_EQ(box.text(), QStringLiteral("-12.34"));
    // Nothing goes in front of the minus sign.
    box.setCursorPosition(0);
    typeKeys(&box, QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("-12.34"));
}

TEST(InputFilters, CommaBoxRebuildsAsTheUserTypes)
{
    TextBox box;
    box.setInputFilter(TextBox::InputFilter::Comma);
    const QStringList steps = {QStringLiteral("1"),      QStringLiteral("12"),     QStringLiteral("123"),
                               QStringLiteral("1,234"),  QStringLiteral("12,345"), QStringLiteral("123,456"),
                               QStringLiteral("123,456")};
    for (int i = 0; i < steps.size(); ++i) {
        typeKeys(&box, QString::number(i + 1));
        EXPECT_EQ(box.text(), steps[i]) << i;
    }
    box.clear();
    typeKeys(&box, QStringLiteral("9a"));
    EXPECT_EQ(box.text(), QStringLiteral("9"));
}

TEST(InputFilters, PastedTextPassesTheSameFilter)
{
    TextBox box;
    box.setInputFilter(TextBox::InputFilter::Comma);
    const auto pasteByKey = [&box](const QString& clip) {
        QApplication::clipboard()->setText(clip);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(&box, &e);
    };
    pasteByKey(QStringLiteral("4567"));
    EXPECT_EQ(box.text(), QStringLiteral("4,567"));
    pasteByKey(QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("4,567"));
}

} // namespace
} // namespace qmv
