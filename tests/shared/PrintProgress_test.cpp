/*
 * The progress window of a print is followed from the first page to its end. Making a
 * PrintProgress or asking for its callback shows nothing; the first call with a page number opens
 * the PRINTDLG, and later calls update the number. The window goes when the object is destroyed,
 * on a normal exit or through an exception, or earlier by close(). The tests find it from outside
 * with openDialog().
 */
#include "shared/forms/PrintProgress.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace qmv::shared;

namespace {

// Qt lists hidden top-level widgets too, so nullptr means that the dialog is destroyed and not
// merely out of sight. Tests must leave none behind, or the next one could find the wrong window.
PRINTDLG* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<PRINTDLG*>(w))
            return d;
    return nullptr;
}

TEST(PrintProgress, ShowsFromTheFirstPageAndGoesOnEveryWayOut)
{
    {
        PrintProgress none;
        none.callback();  // a print with nothing to print shows no window
        EXPECT_EQ(openDialog(), nullptr);
    }
    {
        PrintProgress progress;
        auto page = progress.callback();
        page(1);
        PRINTDLG* d = openDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("印刷"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("ただいま印刷中..."));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("ページ："));
        page(2);
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblPage"))->text(), QStringLiteral("2"));
        EXPECT_EQ(progress.pages(), 2);
    }
    // No event loop runs between the end of the block and this check, so a deletion left to
    // deleteLater would still show the dialog here.
    EXPECT_EQ(openDialog(), nullptr);

    // A print that fails half-way takes the window with it.
    try {
        PrintProgress progress;
        progress.callback()(1);
        ASSERT_NE(openDialog(), nullptr);
        // Unwinding destroys `progress` before the handler is entered, and that alone has to close
        // the window.
        throw std::runtime_error("printer gone");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(openDialog(), nullptr);
}

TEST(PrintProgress, WithoutItsPageAndClosedBeforeTheCallerSpeaks)
{
    PrintProgress progress(nullptr, PrintProgress::PageShown::No);
    // The page call still opens the window; just the caption and the number are hidden.
    progress.callback()(1);
    PRINTDLG* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());
    EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
    EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("lblPage"))->isVisible());
    progress.close();
    EXPECT_EQ(openDialog(), nullptr);
    // The object outlives its window here, so its pointer must be cleared and not left dangling.
    EXPECT_EQ(progress.dialog(), nullptr);
}

TEST(PrintProgress, CounterCaptionOfTheTagSheets)
{
    PrintProgress progress;
    // No window exists yet, so the caption has to be kept until the first page call creates one.
    progress.setCounterCaption(QStringLiteral("件　数："));
    progress.callback()(7);
    PRINTDLG* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label2"))->text(), "件　数：");
    // The label shows the number passed in, not how often the callback ran: one call with 7 shows
    // 7.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblPage"))->text(), "7");
}

} // namespace
