/*
 * Tests the writing of the tag data file from a site's processing list, the print marks put back
 * on that list, and the hand-off that joins both and starts the tag printer. The fixture builds a
 * site database and an empty template; tests add list rows, read them back as ListLine values,
 * pass them to the writer or hand-off, then reopen the results. Failure tests check that an
 * earlier tag file, the marks and the printer stay untouched. Handles on the tag file must be
 * released between steps, because a held file makes the writer throw.
 */
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagMarks.h"

#include "platform/core/DataRoot.h"
#include "platform/process/ProcessRunner.h"
#include "shared/ForeignHolds.h"
#include "shared/SharedFixture.h"
#include "shared/StampingHold.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::shared::list::ListLine;

namespace {

class TagDataFileTest : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.SentakuDBMei = "GENBA012.MDB";
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA012.MDB", schema::genbaTables());
        // Only the template's file on disk is needed. The handle is dropped before the registry is
        // told to release the path, so nothing keeps the template open when the writer runs.
        auto t = test::makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables());
        t.reset();
        DatabaseRegistry::release(schema::kEfuKakouTemplate);
    }
    void add(int gyo, QVariantMap extra = {})
    {
        // The defaults describe a row the writer accepts, so a test states only what it changes.
        // The key "太さ " ends in a space; an override without it would add a second key and leave
        // 13 in place.
        QVariantMap row = {{"行No", gyo}, {"追加No", 0}, {"頁", 1}, {"行", gyo}, {"形状No", 5},
                           {"太さ", 13},  {"伸切寸", 2500}, {"合計", 4}, {"伸定尺", 3.5}, {"伸本定", 2}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row[it.key()] = it.value();
        test::insertRow(*s.dbGenba, "加工テーブル", row);
    }
    std::vector<ListLine> lines()
    {
        return shared::list::readLines(*s.dbGenba, "SELECT _rowid, * FROM 加工テーブル ORDER BY 行No, 追加No", {},
                                       shared::list::OtherColumns::all());
    }
    // Opens the tag file afresh on each call and releases it before returning, so a test can read
    // the result and then write again without blocking its own writer.
    std::vector<QVariantMap> tagRows()
    {
        auto db = DatabaseRegistry::open(schema::kEfuKakou);
        auto rows = db->rows("SELECT * FROM 加工テーブル ORDER BY 行No");
        db.reset();
        DatabaseRegistry::release(schema::kEfuKakou);
        return rows;
    }
    std::vector<QVariantMap> marks()
    {
        return s.dbGenba->rows("SELECT 行No, エフ印刷指示F, エフ印刷指示日時 FROM 加工テーブル ORDER BY 行No");
    }
};

TEST_F(TagDataFileTest, CopiesRowsByNameAndAppliesTheRowRules)
{
    // The first 18 characters of 予備6 are dropped; the remaining K0102A becomes K0102B and is
    // joined to the database path without its extension. 予備7 replaces 加工日.
    add(1, {{"予備6", "123456789012345678K0102A"}, {"予備7", "24/05/01"}, {"加工日", "2024/04/01"}, {"名称", "柱"}});
    // Without a 太さ the row is left out, so four rows give three ids and 行No 3 follows 行No 1.
    add(2, {{"太さ", QVariant()}});
    // The counterpart of the first row: 伸定尺 4.0 survives the switch that zeroes 3.5, and a 予備7
    // starting with a blank leaves 加工日 as it was.
    add(3, {{"形状No", 0}, {"伸定尺", 4.0}, {"予備6", "short"}, {"予備7", " x"}, {"加工日", "2024/04/02"}});
    // Long enough to pass the length check, but the part after 18 characters holds path
    // characters, so the result must be null.
    add(4, {{"予備6", "123456789012345678../x"}});
    const auto ids = Write_EfuDadorMdb(s, lines(), true);
    ASSERT_EQ(ids.size(), 3u);
    const auto rows = tagRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["名称"].toString(), "柱");
    EXPECT_EQ(rows[0]["予備6"].toString(), "\\QMV\\DATA\\GENBA012K0102B");
    EXPECT_EQ(rows[0]["加工日"].toString(), "24/05/01");
    EXPECT_EQ(rows[0]["伸定尺"].toDouble(), 0);  // short standard under the switch
    EXPECT_EQ(rows[0]["伸本定"].toInt(), 0);
    EXPECT_EQ(rows[0]["定尺"].toInt(), 0);
    EXPECT_TRUE(rows[0]["切寸法"].isNull());      // not in the processing list
    EXPECT_EQ(rows[1]["行No"].toInt(), 3);
    EXPECT_TRUE(rows[1]["予備6"].isNull());       // too short to name a picture
    EXPECT_EQ(rows[1]["加工日"].toString(), "2024/04/02");
    EXPECT_EQ(rows[1]["伸定尺"].toDouble(), 4.0);
    EXPECT_EQ(rows[1]["伸本定"].toInt(), 2);
    EXPECT_TRUE(rows[2]["予備6"].isNull());       // no bare name
    // A successful run leaves no .new file beside the finished one.
    EXPECT_FALSE(QFile::exists(env.native(QString(schema::kEfuKakou) + ".new")));
}

TEST_F(TagDataFileTest, EachRunReplacesTheFile)
{
    add(1);
    Write_EfuDadorMdb(s, lines(), false);
    Write_EfuDadorMdb(s, lines(), false);
    const auto rows = tagRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["伸定尺"].toDouble(), 3.5);
    // An empty list is still written: it replaces the old row with an empty table instead of
    // leaving stale tags.
    Write_EfuDadorMdb(s, {}, false);
    EXPECT_TRUE(tagRows().empty());
}

TEST_F(TagDataFileTest, MissingTemplateAndHeldFileLeaveEverythingAlone)
{
    add(1);
    Write_EfuDadorMdb(s, lines(), false);
    {
        auto other = DatabaseRegistry::open(schema::kEfuKakou);
        Transaction tx(*other);
        // The uncommitted delete keeps the file in use during the write. Rolling it back restores
        // the row, so the later count of 1 shows that the old content survived.
        other->exec("DELETE FROM 加工テーブル");
        try {
            Write_EfuDadorMdb(s, lines(), false);
            FAIL() << "a held file was replaced";
        } catch (const TagHandOffError& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains("EFUkakou.mdb"));
        }
        tx.rollback();
    }
    // Runs after the block has destroyed the transaction and its handle, in that order.
    DatabaseRegistry::release(schema::kEfuKakou);
    EXPECT_EQ(tagRows().size(), 1u);
    QFile::remove(env.native(schema::kEfuKakouTemplate));
    try {
        Write_EfuDadorMdb(s, lines(), false);
        FAIL() << "written without a template";
    } catch (const TagHandOffError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("EFUkakouORG.mdb"));
    }
    EXPECT_EQ(tagRows().size(), 1u);
}

// The print marks go on only under the tag print's hold of the list: with
// any other they throw and mark nothing.
TEST_F(TagDataFileTest, PrintMarksNeedThePrintsHoldOfTheList)
{
    add(1);
    add(2);
    const std::vector<int64_t> ids = {lines()[0].rowId, lines()[1].rowId};
    // Each case builds a hold that does not match this list and step, and both rows are checked so
    // that a partial mark is caught too.
    for (const test::ForeignHold& c : test::foreignHolds(shared::StampingStep::TagPrint, QStringLiteral("GENBA012.MDB"),
                                                         QStringLiteral("GENBA013.MDB"))) {
        SCOPED_TRACE(c.name);
        const auto hold = c.make();
        EXPECT_THROW(markPrinted(*hold, s, ids, runStamp(QDateTime(QDate(2024, 5, 1), QTime(9, 0)))), DbError);
        EXPECT_TRUE(marks()[0]["エフ印刷指示F"].isNull());
        EXPECT_TRUE(marks()[1]["エフ印刷指示F"].isNull());
    }
    // The temporary hold lives until the end of the full expression, so it covers the whole call.
    markPrinted(*shared::holdCurrentList(s, shared::StampingStep::TagPrint), s, ids,
                runStamp(QDateTime(QDate(2024, 5, 1), QTime(9, 0))));
    EXPECT_EQ(marks()[1]["エフ印刷指示F"].toString(), "済");
}

class TagHandOffTest : public TagDataFileTest {
protected:
    // Not passed to the hand-off, yet it records the starts; as a member it exists before any test
    // body runs.
    RecordingProcessRunner runner;
};

TEST_F(TagHandOffTest, WritesMarksWithOneStampAndStartsThePrinter)
{
    runner.setInstalled(kTagPrinterProgram);
    add(1);
    // A row without 伸切寸 gets no tag, so the hand-off returns 2 for three lines and this row must
    // stay unmarked.
    add(2, {{"伸切寸", QVariant()}});
    add(3);
    const QDateTime at(QDate(2024, 5, 1), QTime(10, 23, 45));
    EXPECT_EQ(
        handOffToTagPrinter(*shared::holdCurrentList(s, shared::StampingStep::TagPrint), s, lines(), false, 12, 3, at),
        2);
    const auto m = marks();
    EXPECT_EQ(m[0]["エフ印刷指示F"].toString(), "済");
    EXPECT_EQ(m[0]["エフ印刷指示日時"].toString(), "2024/05/01 10:23:45");
    EXPECT_TRUE(m[1]["エフ印刷指示F"].isNull());
    EXPECT_EQ(m[2]["エフ印刷指示日時"].toString(), "2024/05/01 10:23:45");
    ASSERT_EQ(runner.starts().size(), 1);
    const ProcessStart& st = runner.starts().front();
    // The last two numbers of the call, 12 and 3, reach the program as one argument joined by a
    // comma.
    EXPECT_EQ(st.commandLine, "\\qmv\\efu\\Davura.exe 12,3");
    EXPECT_EQ(st.mode, WaitMode::Detached);
    EXPECT_EQ(st.workingDirectory, DataRoot::resolve("\\qmv\\"));
    EXPECT_EQ(tagRows().size(), 2u);
}

TEST_F(TagHandOffTest, MissingPrinterProgramWritesAndMarksNothing)
{
    add(1);
    // No program was set as installed, so the call throws before the tag file is created; SetUp
    // made only the template.
    EXPECT_THROW(handOffToTagPrinter(*shared::holdCurrentList(s, shared::StampingStep::TagPrint), s, lines(), false, 1,
                                     1, QDateTime::currentDateTime()),
                 TagHandOffError);
    EXPECT_TRUE(marks()[0]["エフ印刷指示F"].isNull());
    EXPECT_FALSE(QFile::exists(env.native(schema::kEfuKakou)));
    EXPECT_TRUE(runner.starts().isEmpty());
}

TEST_F(TagHandOffTest, HeldFileMarksNothing)
{
    runner.setInstalled(kTagPrinterProgram);
    add(1);
    // Creates the tag file first, so there is one to hold open.
    Write_EfuDadorMdb(s, {}, false);
    auto other = DatabaseRegistry::open(schema::kEfuKakou);
    Transaction tx(*other);
    other->exec("DELETE FROM 加工テーブル");
    EXPECT_THROW(handOffToTagPrinter(*shared::holdCurrentList(s, shared::StampingStep::TagPrint), s, lines(), false, 1,
                                     1, QDateTime::currentDateTime()),
                 TagHandOffError);
    tx.rollback();
    EXPECT_TRUE(marks()[0]["エフ印刷指示F"].isNull());
    EXPECT_TRUE(runner.starts().isEmpty());
}

} // namespace
