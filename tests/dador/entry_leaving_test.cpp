// Leaving Dador's processing-list entry at every step of a line, from
// every control the keyboard can be in there, by every way out, in a new
// line and in editing a stored one's cells: a line typed whole stays as
// line 4; a half line goes, and the day log says so; the list holds every
// line as it was or as Enter stores the value typed.

#include "DadorTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/list/ListRepository.h"
#include "support/AnsweringShapeWindow.h"
#include "support/EntryLeaving.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"
#include "support/ListLines.h"

#include <QFile>

namespace qmv::dador::test {

using qmv::test::settle;

namespace {

const QString kLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240131.txt");

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

class DadorEntryLeavingTest : public DadorTest, public ::testing::WithParamInterface<qmv::test::ProcessingListCase> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        // The program's own shape window, as the clerk types into it.
        qmv::test::answerShapeWindow(nav, app.shared.entryContext(), shapeAnswer);
        start();
    }
    shared::DADOR* entry() const { return qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))); }
    // The entry over lines 1 to 3 (line 3 a D22 bar), from the start form's F1.
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            QFile::remove(env.native(kLog));
            shared::list::ListRepository repo(*genba());
            for (int n = 1; n <= 3; ++n)
                repo.insert(qmv::test::entryFixtureLine(n));
            qmv::test::updateLine(*genba(), 3, QStringLiteral("太さ"), 22);
            ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
            key(VbKey::F1);
            settle();
            ASSERT_NE(entry(), nullptr);
        };
        e.form = [this]() -> Form* { return entry(); };
        e.list = [this] { return entry()->grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("SUBMENU"); };
        e.answerTheClick = [this] {
            if (entry()->AddUpdateSW == shared::kAdd)
                msgs.answer(Mb::OK, QStringLiteral("新規行の入力中ですので"));
        };
        e.left = [this] {
            EXPECT_EQ(msgs.pending(), 0);
            return qmv::test::LeftEntry{qmv::test::tableText(*genba()),
                                        qmv::test::linesGivenUp(vb::FromCp932(env.readFile(kLog)))};
        };
        e.expectAsItWas = [](const qmv::test::EntryStep& step, const qmv::test::LeftEntry& left) {
            qmv::test::expectProcessingListAsItWas(step, left, 3, QStringLiteral("\"4 は、新規の行何も入力なし。\""),
                                                   [] { return shared::list::ListRepository(*genba()).byNumber(4); });
        };
        e.settle = [this] { settle(); };
        return e;
    }

    qmv::test::ShapeAnswer shapeAnswer;
};

TEST_P(DadorEntryLeavingTest, TheLineIsAsItWasOrAsEnterStoresIt)
{
    qmv::test::leaveProcessingListStep(entryToLeave(), GetParam(), {2, 3});
}

INSTANTIATE_TEST_SUITE_P(Ways, DadorEntryLeavingTest, ::testing::ValuesIn(qmv::test::everyProcessingListCase()),
                         qmv::test::processingListCaseName);

} // namespace
} // namespace qmv::dador::test
