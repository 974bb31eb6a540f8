// Leaving pellun's entry over a registered name at every step of a line,
// from every control the keyboard can be in there, by every way out, in a
// new line and in editing the name's stored lines: a line typed whole stays
// as the name's line 26; a half line goes, and the day's deletion log says
// so; the list holds every line as it was or as Enter stores the value typed.

#include "PellunEntryTesting.h"

#include "support/EntryLeaving.h"

namespace qmv::pellun::test {
namespace {

class PellunEntryLeavingTest : public PellunEntryTest,
                               public ::testing::WithParamInterface<qmv::test::ProcessingListCase> {
protected:
    void SetUp() override
    {
        PellunEntryTest::SetUp();
        // The program's own shape window, as the clerk types into it.
        shapeAnswer = {};
    }
    QStringList newLogLines() const
    {
        return qmv::test::linesGivenUp(deletionLog().mid(m_logMark));
    }
    // Name 1's entry; its line 25 a D22 bar.
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            // The lines as the data folder holds them, whatever a walk before
            // stored (a diameter typed chooses its line's stock bars again).
            auto genba = DatabaseRegistry::open(kGenba);
            genba->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            ListRepository repo(*genba);
            for (int i = 1; i <= kLines; ++i) {
                ListLine l = nameLine(i);
                if (i == kLines)
                    l.futosa = 22;
                repo.insert(l);
            }
            m_logMark = deletionLog().size();
            open(0);
        };
        e.form = [this]() -> Form* { return dador(); };
        e.list = [this] { return dador()->grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("TOUROKUKAKOU"); };
        e.answerTheClick = [this] {
            if (dador()->AddUpdateSW == shared::kAdd)
                msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので"));
        };
        e.left = [this] {
            EXPECT_EQ(msgs.pending(), 0);
            return qmv::test::LeftEntry{qmv::test::tableText(*DatabaseRegistry::open(kGenba)), newLogLines()};
        };
        e.expectAsItWas = [](const qmv::test::EntryStep& step, const qmv::test::LeftEntry& left) {
            qmv::test::expectProcessingListAsItWas(
                step, left, kLines, QStringLiteral("\"26 は、新規の行何も入力なし。\""), [] {
                    const auto l = ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(kLines + 1);
                    if (l) {
                        EXPECT_EQ(l->tourokuMei.value_or(-1), 1);
                    }
                    return l;
                });
        };
        e.settle = [this] { settle(); };
        return e;
    }

    qsizetype m_logMark = 0;
};

TEST_P(PellunEntryLeavingTest, TheLineIsAsItWasOrAsEnterStoresIt)
{
    qmv::test::leaveProcessingListStep(entryToLeave(), GetParam(), {kLines - 3, kLines, false});
}

INSTANTIATE_TEST_SUITE_P(Ways, PellunEntryLeavingTest, ::testing::ValuesIn(qmv::test::everyProcessingListCase()),
                         qmv::test::processingListCaseName);

} // namespace
} // namespace qmv::pellun::test
