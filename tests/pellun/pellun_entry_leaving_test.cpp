// Leaving pellun's entry over a registered name while a new line is in
// hand, from every control the keyboard can be in, by every way out: the
// line typed whole up to its 本/定 box stays as the name's line 26; a line
// of its head and diameter goes, and the day's deletion log says so.

#include "PellunEntryTesting.h"

#include "support/EntryLeaving.h"

namespace qmv::pellun::test {
namespace {

using qmv::test::LeavingCase;

class PellunEntryLeavingTest : public PellunEntryTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    QStringList newLogLines() const
    {
        return qmv::test::linesGivenUp(deletionLog().mid(m_logMark));
    }
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            DatabaseRegistry::open(kGenba)->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > ?"), {kLines});
            m_logMark = deletionLog().size();
            open(0);
        };
        e.typeLine = [this](bool whole) {
            qmv::test::typeProcessingListLine(*dador(), whole, 13, [this] { settle(); });
        };
        e.form = [this]() -> Form* { return dador(); };
        e.list = [this] { return dador()->grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("TOUROKUKAKOU"); };
        e.answerTheClick = [this] { msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので")); };
        e.expectTheLine = [this](bool whole) {
            EXPECT_EQ(msgs.pending(), 0);
            const QStringList logged = newLogLines();
            const auto stored = ListRepository(*DatabaseRegistry::open(kGenba)).byNumber(kLines + 1);
            if (!whole) {
                EXPECT_FALSE(stored.has_value());
                ASSERT_EQ(logged.size(), 1) << logged.join(u'|').toStdString();
                EXPECT_TRUE(logged[0].startsWith(QStringLiteral("\"26 は、新規の行何も入力なし。 "))) << logged[0].toStdString();
                return;
            }
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'|').toStdString();
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(stored->tourokuMei.value_or(-1), 1);
            qmv::test::expectTypedProcessingListLine(*stored, 13);
        };
        e.settle = [this] { settle(); };
        return e;
    }

    qsizetype m_logMark = 0;
};

TEST_P(PellunEntryLeavingTest, AWholeLineStaysAndAHalfLineGoesWithItsLogLine)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(), GetParam().whole, GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, PellunEntryLeavingTest, ::testing::ValuesIn(qmv::test::everyLeavingCase()),
                         qmv::test::leavingCaseName);

} // namespace
} // namespace qmv::pellun::test
