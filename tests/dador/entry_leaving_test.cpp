// Leaving Dador's processing-list entry while a new line is in hand, from
// every control the keyboard can be in, by every way out: the line typed
// whole up to its 本/定 box stays as line 4; a line of its head and
// diameter goes, and the day log says so.

#include "DadorTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/list/ListRepository.h"
#include "support/AnsweringShapeWindow.h"
#include "support/EntryLeaving.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"

#include <QFile>

namespace qmv::dador::test {

using qmv::test::settle;

namespace {

using qmv::test::LeavingCase;

const QString kLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240131.txt");

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

class DadorEntryLeavingTest : public DadorTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        // The shape window answers shape 2 with a first dimension of 2000.
        qmv::test::answerShapeWindow(nav, app.shared.entryContext(), shapeAnswer);
        start();
    }
    shared::DADOR* entry() const { return qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))); }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const shared::list::ListLine& l : shared::list::ListRepository(*genba()).lines())
            out << l.gyoNo;
        return out;
    }
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            QFile::remove(env.native(kLog));
            shared::list::ListRepository repo(*genba());
            for (int n = 1; n <= 3; ++n)
                repo.insert(qmv::test::entryFixtureLine(n));
            ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
            key(VbKey::F1);
            settle();
            ASSERT_NE(entry(), nullptr);
        };
        e.typeLine = [this](bool whole) {
            qmv::test::typeProcessingListLine(*entry(), whole, 13, [this] { settle(); });
        };
        e.form = [this]() -> Form* { return entry(); };
        e.list = [this] { return entry()->grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("SUBMENU"); };
        e.answerTheClick = [this] { msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので")); };
        e.expectTheLine = [this](bool whole) {
            EXPECT_EQ(msgs.pending(), 0);
            const QStringList logged = qmv::test::linesGivenUp(vb::FromCp932(env.readFile(kLog)));
            if (!whole) {
                EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
                EXPECT_EQ(logged, QStringList{QStringLiteral("\"4 は、新規の行何も入力なし。 10:00:00\"")});
                return;
            }
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'|').toStdString();
            ASSERT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
            const auto l = shared::list::ListRepository(*genba()).byNumber(4);
            ASSERT_TRUE(l.has_value());
            qmv::test::expectTypedProcessingListLine(*l, 13);
        };
        e.settle = [this] { settle(); };
        return e;
    }

    qmv::test::ShapeAnswer shapeAnswer = qmv::test::answerShape(2, 2000);
};

TEST_P(DadorEntryLeavingTest, AWholeLineStaysAndAHalfLineGoesWithItsLogLine)
{
    qmv::test::leaveFromEveryHolder(entryToLeave(), GetParam().whole, GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorEntryLeavingTest, ::testing::ValuesIn(qmv::test::everyLeavingCase()),
                         qmv::test::leavingCaseName);

} // namespace
} // namespace qmv::dador::test
