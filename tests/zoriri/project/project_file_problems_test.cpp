// The clearing screens on a file another program holds or that cannot be
// written: one box saying what did not happen, naming the file, whether it is
// in use or read-only and what to do; the driver's own words go to the day
// log, and nothing is cleared.

#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"
#include "zoriri/forms/GOWASAN.h"
#include "zoriri/forms/NIPO_GOWASAN.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qmv::zoriri::test {

// Declared ahead because the functions in ClearingCase take the fixture by reference, and the
// fixture in turn has ClearingCase in its parameter type.
class ClearingFileProblems;

namespace {

const QString kGow = QStringLiteral("GOWASAN");
const QString kNipo = QStringLiteral("NIPO_GOWASAN");
const QString kSite = QStringLiteral("\\QMV\\DATA\\GENBA004.MDB");
const QString kMaster = QString::fromLatin1(schema::kTorvel);

enum class Problem { Held, ReadOnly };


// One clearing as data, so that a single test body serves every screen. The open step is kept
// apart from the clear step because the file has to be taken between them. Only slot 4 gets a site
// database in SetUp, which is why clearing all slots is expected to fail at number 4.
struct ClearingCase {
    const char* name;
    const char* lead;        // what the box says did not happen
    const char* file;        // the file the box names
    QString windowsPath;     // that file in the data folder
    std::function<void(ClearingFileProblems&)> open;
    std::function<void(ClearingFileProblems&)> clear;
    // Asks the database again after the failure, so the test does not rely on the words of the
    // box.
    std::function<bool(ClearingFileProblems&)> nothingCleared;
};

} // namespace

class ClearingFileProblems : public ProjectTest,
                             public ::testing::WithParamInterface<std::tuple<ClearingCase, Problem>> {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"));
        makeSite(4, 5);
        DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
            ->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '渋谷工事' WHERE 工事No = 12"));
        torvel().exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 太さ) VALUES (12, 10)"));
        // The base fixture fails a test on any box that was not announced. Here the problem box is
        // the thing under test, so it is let through and checked afterwards from the recorded
        // texts.
        msgs.setOnUnexpected([](const QString&) {});
    }

public:
    void openGowasan()
    {
        show(kGow);
        enterText(kGow, QStringLiteral("txtNo"), QStringLiteral("4"));
        key(kGow, VbKey::Return);
    }
    void clearOne()
    {
        // The answer has to be queued before the key, since the question comes up while the key is
        // being handled.
        msgs.answer(Mb::Yes, QStringLiteral("このデータを削除してもよいですか？"));
        key(kGow, VbKey::F1);
    }
    // Shows the screen itself, so its case has an empty open step. The two questions come one
    // after the other and both need a Yes before anything is cleared.
    void clearAll()
    {
        show(kGow);
        msgs.answer(Mb::Yes, QStringLiteral("全てのデーターを削除してもいいですか？"));
        msgs.answer(Mb::Yes, QStringLiteral("本当に削除してもいいですか？"));
        key(kGow, VbKey::F5);
    }
    // Five is the number of list rows that SetUp gives slot 4; a lower count would mean that part
    // of the list was deleted.
    bool siteKept() { return listRows(4) == 5; }
    void openNipo()
    {
        show(kNipo);
        enterText(kNipo, QStringLiteral("txtNo"), QStringLiteral("12"));
        key(kNipo, VbKey::Return);
    }
    void clearEntries()
    {
        msgs.answer(Mb::Yes, QStringLiteral("このデータを削除してもよいですか？"));
        key(kNipo, VbKey::F1);
    }
    bool entriesKept()
    {
        return torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 工事No = 12")).toInt() == 1;
    }
    // Every file let go and opened again from a file that cannot be written.
    void reopenReadOnly(const QString& windowsPath)
    {
        // The session's own references go before the registry is closed, so no connection with
        // write access outlives the change. The file is made read-only next, and only then are the
        // two databases opened again; a connection opened earlier could still write.
        app.session.dbTorvel.reset();
        app.session.dbKyaku.reset();
        DatabaseRegistry::closeAll();
        qmv::test::setReadOnly(DataRoot::resolve(windowsPath), true);
        app.session.dbTorvel = DatabaseRegistry::open(kMaster, false);
        app.session.dbKyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku), false);
    }
};

TEST_P(ClearingFileProblems, OneBoxNamesTheFileAndNothingIsCleared)
{
    const auto& [c, problem] = GetParam();
    // On POSIX systems the write permission does not bind the root user, so the read-only case
    // only means something when run without those rights.
    if (problem == Problem::ReadOnly)
        QMV_RUN_UNPRIVILEGED();
    if (problem == Problem::ReadOnly) {
        reopenReadOnly(c.windowsPath);
        c.open(*this);
        c.clear(*this);
        // Undone before the checks, because a failing ASSERT leaves the test at once and would
        // leave the file read-only behind it.
        qmv::test::setReadOnly(DataRoot::resolve(c.windowsPath), false);
    } else {
        c.open(*this);
        // Taken after the screen has opened, so only the clearing meets the lock. It ends with
        // this block, before nothingCleared reads the same tables.
        qmv::test::HeldDatabase held(*DatabaseRegistry::open(c.windowsPath, false));
        c.clear(*this);
    }
    const QStringList boxes = msgs.texts().filter(QString::fromUtf8(c.lead));
    // Exactly one box may carry the lead. This also guards the front() below, which needs a list
    // that is not empty.
    ASSERT_EQ(boxes.size(), 1) << msgs.texts().join(u'|').toStdString();
    ASSERT_EQ(msgs.pending(), 0);
    const QString box = boxes.front();
    EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.lead))) << box.toStdString();
    EXPECT_TRUE(qmv::test::isFileProblemBox(box, QString::fromUtf8(c.file),
                                            problem == Problem::Held ? qmv::test::kHeldWords : qmv::test::kReadOnlyWords));
    // Nothing said after it.
    EXPECT_EQ(msgs.texts().last(), box);
    // The log must hold SQLite's own words, which differ by case: "database is locked" for a held
    // file, "readonly" for one that cannot be written.
    const QString log = qmv::test::failureDayLog();
    EXPECT_TRUE(log.contains(problem == Problem::Held ? QStringLiteral("database is locked") : QStringLiteral("readonly")))
        << log.toStdString();
    EXPECT_TRUE(c.nothingCleared(*this));
}

// Three clearings times two problems give six tests. The naming function joins both parts, as in
// OneSlotHeld, because GoogleTest needs names that are unique and free of blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, ClearingFileProblems,
    ::testing::Combine(
        ::testing::Values(
            ClearingCase{"OneSlot", "ごわさんできませんでした。何も削除していません。", "GENBA004.MDB", kSite,
                         [](ClearingFileProblems& t) { t.openGowasan(); }, [](ClearingFileProblems& t) { t.clearOne(); },
                         [](ClearingFileProblems& t) { return t.siteKept(); }},
            ClearingCase{"AllSlots", "工事No 4 のごわさんに失敗しました。", "GENBA004.MDB", kSite,
                         [](ClearingFileProblems&) {}, [](ClearingFileProblems& t) { t.clearAll(); },
                         [](ClearingFileProblems& t) { return t.siteKept(); }},
            ClearingCase{"DailyEntries", "日報データを削除できませんでした。", "TORVEL.MDB", kMaster,
                         [](ClearingFileProblems& t) { t.openNipo(); }, [](ClearingFileProblems& t) { t.clearEntries(); },
                         [](ClearingFileProblems& t) { return t.entriesKept(); }}),
        ::testing::Values(Problem::Held, Problem::ReadOnly)),
    [](const ::testing::TestParamInfo<std::tuple<ClearingCase, Problem>>& info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == Problem::Held ? "Held" : "ReadOnly");
    });

} // namespace qmv::zoriri::test
