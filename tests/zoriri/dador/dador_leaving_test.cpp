// Leaving zoriri's processing-list entry while a new line is in hand, from
// every control the keyboard can be in, by every way out: the line typed
// whole up to its 本/定 box (member 3, floor 5, /, D13 of the answered
// shape, 2000, 本数 4, ヶ所 2: 定尺本 chosen) stays, and so does a D22
// line standing at its weld box; a line of its head and diameter goes, and
// the day log says so.

#include "DadorTestSupport.h"

#include "platform/core/Vb.h"
#include "support/EntryLeaving.h"

#include <QFile>

namespace qmv::zoriri::test {
namespace {

using qmv::test::LeavingCase;
using qmv::test::WayOut;

const QString kLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20260304.txt");

class DadorLeaving : public DadorTest {
protected:
    const QDateTime now{QDate(2026, 3, 4), QTime(9, 5, 3)};
    SystemInfoPin pin{now};

    void SetUp() override
    {
        DadorTest::SetUp();
        shapeAnswer = qmv::test::answerShape(2, 2000);
    }
    QStringList logLines() const
    {
        return qmv::test::linesGivenUp(vb::FromCp932(env.readFile(kLog)));
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const shared::list::ListLine& l : allLines())
            out << l.gyoNo;
        return out;
    }
    // The entry over lines 1 to 3; the whole line of D`diameter`.
    qmv::test::EntryToLeave entryToLeave(int diameter)
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            QFile::remove(env.native(kLog));
            addLines(3);
            openDador();
        };
        e.typeLine = [this, diameter](bool whole) {
            qmv::test::typeProcessingListLine(*dador(), whole, whole ? diameter : 13, [this] { settle(); });
        };
        e.form = [this]() -> Form* { return dador(); };
        e.list = [this] { return grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("SUBMENU"); };
        e.answerTheClick = [this] { msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので")); };
        e.expectTheLine = [this, diameter](bool whole) {
            EXPECT_EQ(msgs.pending(), 0);
            const QStringList logged = logLines();
            if (!whole) {
                EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
                EXPECT_EQ(logged, QStringList{QStringLiteral("\"4 は、新規の行何も入力なし。 9:05:03\"")});
                return;
            }
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'|').toStdString();
            ASSERT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
            qmv::test::expectTypedProcessingListLine(line(4), diameter);
        };
        e.settle = [this] { settle(); };
        return e;
    }
};

class DadorLeavingTest : public DadorLeaving, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(DadorLeavingTest, AWholeLineStaysAndAHalfLineGoesWithItsLogLine)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(13), GetParam().whole, GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorLeavingTest, ::testing::ValuesIn(qmv::test::everyLeavingCase()),
                         qmv::test::leavingCaseName);

// A D22 line typed whole stands at its weld box.
class DadorWeldBoxLeavingTest : public DadorLeaving, public ::testing::WithParamInterface<WayOut> {};

TEST_P(DadorWeldBoxLeavingTest, AWholeLineStays)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(22), true, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorWeldBoxLeavingTest, ::testing::ValuesIn(qmv::test::everyWayOut()),
                         [](const ::testing::TestParamInfo<WayOut>& i) { return std::string(qmv::test::wayOutName(i.param)); });

} // namespace
} // namespace qmv::zoriri::test
