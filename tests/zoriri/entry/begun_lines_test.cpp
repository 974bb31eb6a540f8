// The new lines an entry form's opening began: stored unfinished unless the
// user finished the line in hand first, and taken off once finished.

#include "zoriri/engine/entry/BegunLines.h"

#include <gtest/gtest.h>

namespace qmv::zoriri::entry {
namespace {

TEST(BegunLines, ALineStoredBeforeItWasFinishedIsNotedOnce)
{
    BegunLines b;
    b.newLineStarted();
    b.stored(7);
    b.stored(7);  // stored again (its edit written by a later move)
    EXPECT_EQ(b.unfinished(), QList<int64_t>{7});
    EXPECT_TRUE(b.isUnfinished(7));
    b.finished(7);
    EXPECT_TRUE(b.unfinished().isEmpty());
}

TEST(BegunLines, TheFinishedLineInHandIsStoredFinishedAndTheNextStartsUnfinished)
{
    BegunLines b;
    b.newLineStarted();
    EXPECT_FALSE(b.lineInHandFinished());
    b.finishLineInHand();
    EXPECT_TRUE(b.lineInHandFinished());
    b.stored(3);
    EXPECT_FALSE(b.lineInHandFinished());
    EXPECT_TRUE(b.unfinished().isEmpty());
    // A write refused keeps the flag until the line is stored or begun anew.
    b.finishLineInHand();
    b.newLineStarted();
    b.stored(4);
    EXPECT_EQ(b.unfinished(), QList<int64_t>{4});
    b.stored(5);
    EXPECT_EQ(b.unfinished(), (QList<int64_t>{4, 5}));
    b.clearUnfinished();
    EXPECT_TRUE(b.unfinished().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::entry
