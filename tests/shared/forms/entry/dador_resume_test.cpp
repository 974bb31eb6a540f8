// The timer that carries the continuous shape correction on after its pause.

#include "DadorFormTestSupport.h"

#include "shared/forms/entry/KEIJO.h"

#include <QTimer>

namespace qmv::shared::test {
namespace {

class DadorResumeTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(3);
        shapeAnswer = [] { return std::optional<KeijoAnswer>(); };
        openDador();
        editMode();
        gotoLine(1);
        // Every Enter the grid receives, with the column it arrives in.
        auto handler = grid()->KeyDown;
        grid()->KeyDown = [this, handler](int& key, int shift) {
            if (key == VbKey::Return)
                enterColumns << grid()->Col();
            handler(key, shift);
        };
    }
    QTimer* timer() const { return dador()->findChild<QTimer*>(QStringLiteral("Timer1")); }
    void tick()
    {
        QMetaObject::invokeMethod(timer(), "timeout", Qt::DirectConnection);
        settle();
    }
    QList<int> enterColumns;
};

TEST_F(DadorResumeTest, TicksWhileThePauseWaitsChangeNothing)
{
    dador()->armCorrectionResume();
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 100);
    tick();
    tick();
    EXPECT_TRUE(enterColumns.isEmpty());
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(DadorResumeTest, OneResumeSendsEntersFromThePageRowColumnUntilTheShapeInputShowsAndStopsTheTimer)
{
    dador()->armCorrectionResume();
    dador()->resumeCorrection();
    EXPECT_EQ(dador()->posNo, 0);
    tick();
    // Across the line's head to the shape column, whose window opens: the
    // rest of the nine presses are not sent under it.
    EXPECT_EQ(enterColumns, (QList<int>{DADOR::PosPageRow, DADOR::PosLabel, DADOR::PosTori, DADOR::PosFutosa}));
    EXPECT_EQ(dador()->KeijoESCF, -1);  // the window showed, and was left with Esc
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(dador()->KEY_Enable_SW, 0);
    tick();
    EXPECT_EQ(enterColumns.size(), 4);  // one resume, one sequence
}

} // namespace
} // namespace qmv::shared::test
