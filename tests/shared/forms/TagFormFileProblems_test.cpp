// The tag print forms on a project database another program holds or that
// cannot be written: one box saying what did not happen, naming the file,
// whether it is in use or read-only and what to do; the driver's own words go
// to the day log.

#include "shared/forms/tags/TagForms.h"

#include "platform/core/DataRoot.h"
#include "shared/FileProblems.h"
#include "shared/forms/TagFormTestSupport.h"
#include "shared/tags/TagDataFile.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kForm = QStringLiteral("PRTEFU");

class TagFormFileProblems : public test::TagFormTest {
protected:
    TagFormFileProblems() : TagFormTest(kForm) {}

    std::optional<FreeLayoutChoice> freeChoice;
    std::optional<shared::FailureLogSession> logSession;

    void SetUp() override
    {
        ReportTest::SetUp();
        auto db = makeProject(1);
        for (int i = 1; i <= 4; ++i)
            test::insertRow(*db, "加工テーブル",
                            {{"行No", i}, {"頁", 1}, {"行", i}, {"形状No", 0}, {"太さ", 13}, {"伸切寸", 1000 + i}, {"合計", 2}});
        db.reset();
        wireContext();
        tag.chooseFreeLayout = [this](const TagFormContext::FreeLayoutAnswer& answer) { answer(freeChoice); };
        logSession.emplace(s);
        msgs.setOnUnexpected([](const QString&) {});
    }
    void TearDown() override
    {
        logSession.reset();
        // Each test reads the boxes it expects itself.
        msgs.clear();
        TagFormTest::TearDown();
    }
    void open()
    {
        registerTagForms(nav, [this] { return tag; });
        nav.show(kForm);
    }
    // F7 and a range: the rows to print marked.
    void markRange()
    {
        form()->sendKey(VbKey::F7);
        fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"1", "1", "1", "2"});
    }
    // F5 and a range in the free layout: the rows handed to the tag printer,
    // which marks them printed.
    void handOff()
    {
        useTheTagPrinter();
        freeChoice = FreeLayoutChoice{12, 3};
        open();
        form()->sendKey(VbKey::F5);
        fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    }
    void expectOneBox(const QString& lead, const QString& kind, const QString& driverWords)
    {
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        const QString box = msgs.texts().front();
        EXPECT_TRUE(box.startsWith(lead)) << box.toStdString();
        EXPECT_TRUE(test::isFileProblemBox(box, QStringLiteral("GENBA001.MDB"), kind));
        const QString log = test::failureDayLog();
        EXPECT_TRUE(log.contains(driverWords)) << log.toStdString();
    }
};

struct HeldCase {
    const char* name;
    const char* lead;
    std::function<void(TagFormFileProblems&)> run;
};

class TagFormHeldFile : public TagFormFileProblems, public ::testing::WithParamInterface<HeldCase> {
public:
    void markRangeNow() { open(); markRange(); }
    void handOffNow() { handOff(); }
};

TEST_P(TagFormHeldFile, SaysTheFileIsInUseOnceAndMarksNothing)
{
    {
        test::HeldDatabase held(*DatabaseRegistry::open(genbaPath()));
        GetParam().run(*this);
    }
    expectOneBox(QString::fromUtf8(GetParam().lead), test::kHeldWords, QStringLiteral("database is locked"));
    EXPECT_TRUE(markedGyo().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    TagForms, TagFormHeldFile,
    ::testing::Values(
        HeldCase{"MarkRange", "印刷する行に印を付けられませんでした。",
                 [](TagFormFileProblems& t) { static_cast<TagFormHeldFile&>(t).markRangeNow(); }},
        HeldCase{"FreeLayoutHandOff", "印刷済みの印を付けられませんでした。",
                 [](TagFormFileProblems& t) { static_cast<TagFormHeldFile&>(t).handOffNow(); }}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST_F(TagFormFileProblems, MarkingRowsOfAProjectDatabaseThatCannotBeWrittenSaysItIsReadOnly)
{
    QMV_RUN_UNPRIVILEGED();
    DatabaseRegistry::closeAll();
    test::setReadOnly(DataRoot::resolve(genbaPath()), true);
    open();
    markRange();
    test::setReadOnly(DataRoot::resolve(genbaPath()), false);
    expectOneBox(QStringLiteral("印刷する行に印を付けられませんでした。"), test::kReadOnlyWords, QStringLiteral("readonly"));
}

} // namespace
