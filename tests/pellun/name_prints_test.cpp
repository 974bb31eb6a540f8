// pellun's print engine on real files: the print requests and their marks as
// one transaction, the read-sheet list file byte for byte, the tag data file
// with its pages and the stamps on the processing rows.

#include "PellunTestSupport.h"

#include "pellun/engine/NamePrints.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/StampingHold.h"
#include "shared/schema/Schema.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

// Takes the print engine through its steps on real files: requestAndMark writes requests and marks
// list rows, linesFor gathers the marked rows into merged lines, and writeNameReadSheet or
// writeNameTagData writes those out. The output tests enter at the second step by inserting rows
// with 表示ﾌﾗｸﾞ already 1. The steps share app.session, which names the current project and holds
// its database. Writing tag data also needs a hold on the list and stamps the source rows.
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
// A fixed time, so that the stamps can be compared as exact text.
const QDateTime kNow(QDate(2024, 5, 3), QTime(10, 0, 0));

using shared::tags::PrintRequest;

class NamePrintsTest : public PellunTest {
protected:
    // Last 行No given out by row(), which counts up before use, so the first row is 1.
    int n = 0;
    void SetUp() override
    {
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addName(2, QStringLiteral("２階 梁"));
        // The session is filled by hand because these tests call the engine directly and never
        // start the program.
        app.session.dbGenba = genba();
        app.session.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        app.session.CurKojNo = 1;
        app.session.CurKojNa = QStringLiteral("北棟");
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    }
    void TearDown() override { app.session.dbGenba.reset(); }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(kGenba); }
    std::shared_ptr<Database> requests() { return DatabaseRegistry::open(QString::fromUtf8(schema::kPrintRequests)); }
    // A row of name `name`: member 1, floor 2, D13 shape 11 with 寸法1 = cut.
    int64_t row(int name, int cut, int total, QVariantMap more = {})
    {
        ++n;
        // A complete row that can be printed once marked, so a test needs to name just what
        // differs. Row 21 falls on page 2, row 1.
        QVariantMap v{{"行No", n},   {"頁", (n - 1) / 20 + 1}, {"行", (n - 1) % 20 + 1}, {"登録名", name},
                      {"太さ", 13},  {"形状No", 11},          {"伸切寸", cut},          {"寸法1", cut},
                      {"合計", total}, {"本数", total},        {"部位", 1},              {"階", 2},
                      {"予備2", 1},  {"伸本定", 1},           {"伸定尺", 6.0},          {"圧接", 1}};
        // Inserting an existing key replaces its value, so the extras win over the defaults and
        // even over the name argument: {"登録名", 3} puts the row under name 3.
        for (auto it = more.begin(); it != more.end(); ++it)
            v.insert(it.key(), it.value());
        QStringList cols, marks;
        QVariantList values;
        // Columns, placeholders and values are filled in one pass over the map, which keeps them
        // in the same order.
        for (auto it = v.begin(); it != v.end(); ++it) {
            cols << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        genba()->exec(QStringLiteral("INSERT INTO 加工テーブル (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')),
                      values);
        // The id lets a test find this very row again by _rowid after its stamps are written.
        return genba()->lastInsertId();
    }
    int marked(const QString& where = QStringLiteral("1 = 1"))
    {
        // The condition is appended after AND, so the default 1 = 1 keeps the statement valid; a
        // condition with OR would need its own brackets.
        return genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ = 1 AND ") + where).toInt();
    }
    QVariant value(const QString& sql) { return genba()->scalar(sql); }
    std::vector<shared::reports::NameLine> linesFor(NameOutput out, int16_t check = 0)
    {
        // The marks are read anew at each call, so rows have to be inserted and marked before it.
        return nameLinesFor(app.session, markedRowsInPrintOrder(app.session), out, check);
    }
};

TEST_F(NamePrintsTest, RequestsOfThePickedNamesMarkTheirRowsWithTheOpenOnes)
{
    row(1, 1000, 2);
    row(1, 1100, 0);                                             // no count: never marked
    row(1, 1200, 2, {{"太さ", 0}});                               // no diameter: never marked
    row(2, 1300, 2, {{"予備7", QStringLiteral("24/05/01")}});
    row(2, 1400, 2, {{"予備7", QStringLiteral("24/05/02")}});
    row(2, 1500, 2, {{"表示ﾌﾗｸﾞ", 1}, {"登録名", 3}});             // left marked by an earlier print
    // An earlier run stopped after writing its request for name 2 on 24/05/01.
    shared::tags::openPrintRequests();
    // 完了F 1 is a request still open. The next run takes it up along with its own, and both must
    // read 0 afterwards.
    requests()->exec(QStringLiteral("INSERT INTO PRTWXLkakouCT (登録AN, 登録名, 日付, メモ, 完了F, 加工出荷F) "
                                     "VALUES (2, '２階 梁', '24/05/01', '前回', 1, 1)"));

    PrintRequest r;
    r.tourokuAn = 1;
    r.tourokuName = QStringLiteral("１階 柱");
    r.memo = QString();
    // The new request marks cut 1000 and the open one cut 1300. Cut 1400 has another date, and cut
    // 1500 loses its old mark because no request names 3. The empty memo comes back as one
    // full-width blank.
    const QString memo = requestAndMark(app.session, {r}, kNow);
    EXPECT_EQ(memo, QStringLiteral("　"));
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(marked(QStringLiteral("伸切寸 = 1000")), 1);
    EXPECT_EQ(marked(QStringLiteral("伸切寸 = 1300")), 1);
    const auto rows = requests()->rows(QStringLiteral("SELECT * FROM PRTWXLkakouCT ORDER BY 登録AN"));
    ASSERT_EQ(rows.size(), 2u);
    // A request given no date is stored with 9999999999 in 日付.
    EXPECT_EQ(rows[0].value("日付").toString(), QStringLiteral("9999999999"));
    EXPECT_EQ(rows[0].value("登録名").toString(), QStringLiteral("１階 柱"));
    EXPECT_EQ(rows[0].value("メモ").toString(), QStringLiteral("　"));
    EXPECT_EQ(rows[0].value("加工出荷F").toInt(), 1);
    EXPECT_EQ(rows[0].value("完了F").toInt(), 0);
    EXPECT_EQ(rows[1].value("完了F").toInt(), 0);

    // A dated request takes only the rows of that processing date.
    r.date = QStringLiteral("24/05/02");
    r.tourokuAn = 2;
    EXPECT_EQ(requestAndMark(app.session, {r}, kNow), QStringLiteral("　"));
    // The earlier requests are closed by now, so the marks of cuts 1000 and 1300 are dropped and
    // not set again.
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(marked(QStringLiteral("伸切寸 = 1400")), 1);
}

TEST_F(NamePrintsTest, AFailingMarkingLeavesRequestsAndMarksAsTheyWere)
{
    // This mark belongs to name 2, so a successful run for name 1 would take it away and mark cut
    // 1100 instead.
    row(1, 1000, 2, {{"表示ﾌﾗｸﾞ", 1}, {"登録名", 2}});
    row(1, 1100, 2);
    // Creates the request table, which must exist before a trigger can be put on it.
    shared::tags::openPrintRequests();
    // The closing of the requests fails, after the marks were changed.
    requests()->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON PRTWXLkakouCT "
                                    "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    PrintRequest r;
    r.tourokuAn = 1;
    EXPECT_THROW(requestAndMark(app.session, {r}, kNow), NamePrintError);
    // One marked row would also be the result of a success, so the next check asks which row it
    // is. The request written before the failure must be gone too, although it lies in another
    // file than the marks.
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(marked(QStringLiteral("伸切寸 = 1000")), 1);
    EXPECT_EQ(requests()->scalar(QStringLiteral("SELECT COUNT(*) FROM PRTWXLkakouCT")).toInt(), 0);
}

TEST_F(NamePrintsTest, TheListFileHasOneLineABarWithItsOwnStockFigures)
{
    // Both rows store 5 pieces a bar, which suits 12.0 m stock (5 * 2400 = 12000) but not 11.0 m,
    // where four take 9600 and a fifth would need 12000. The 4 expected below thus has to be
    // worked out anew. The counts 12 and 8 merge into 20.
    row(1, 2400, 12, {{"表示ﾌﾗｸﾞ", 1}, {"予備2", 2}, {"伸本定", 5}, {"伸定尺", 12.0}});
    row(1, 2400, 8, {{"表示ﾌﾗｸﾞ", 1}, {"予備2", 2}, {"伸本定", 5}, {"伸定尺", 11.0}});
    const auto lines = linesFor(NameOutput::ReadSheetList, 1);
    ASSERT_EQ(lines.size(), 1u);
    // The memo contains a quotation mark, which the file must hold doubled.
    writeNameReadSheet(app.session, lines, QStringLiteral("メモ\"1"));

    // 20 of 2400: the first row's 11.0 m (the print order puts the shorter
    // first) gives 4 a bar, 5 bars; 47.76 kg fitted; five D13 11.0 m bars.
    const int64_t standard = (shared::Get_TeijyakuZoriri(1, 15).raw() * 5 + 5000) / 10000;
    // Every number after its blank, as the read-sheet printer reads them by
    // position; the diameter bare.
    QString want = QStringLiteral("\" 1\",\"北棟\",\" 1\",\"メモ\"\"1\",\"        \",\" 999\",\" 1\",\" 2\",13,\" \","
                                  "\" 2400\",\" 20\",\" 11\",\" 4\",\" 5\",\" 48\",\" %1\",\" 11\",\" 2400\"")
                       .arg(standard);
    for (int i = 0; i < 9; ++i)
        want += QStringLiteral(",\" 0\"");
    want += QStringLiteral(",\" \",\" \"\r\n");
    QFile f(DataRoot::resolve(QString::fromUtf8(schema::kReadSheetList)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray got = f.readAll();
    // Compared as CP932 bytes from a file opened without text conversion, so the encoding, each
    // blank and the CR LF at the end all count.
    EXPECT_EQ(got, vb::ToCp932(want)) << vb::FromCp932(got).toStdString();
}

TEST_F(NamePrintsTest, TagRowsMergeEqualBarsNumberPagesOfTwentyAndStampTheirRows)
{
    const int64_t a = row(1, 2500, 10, {{"表示ﾌﾗｸﾞ", 1}});
    const int64_t b = row(1, 2500, 20, {{"表示ﾌﾗｸﾞ", 1}});
    // 9999 in 予備4 does not keep this row apart: it merges with the two rows that have none, giving
    // 10 + 20 + 5 = 35, and the tag's 予備4 is null.
    row(1, 2500, 5, {{"表示ﾌﾗｸﾞ", 1}, {"予備4", 9999}});
    // Twenty different cuts, 3000 to 3019, stay separate. With the merged line they make 21, one
    // more than a page of twenty holds.
    for (int i = 0; i < 20; ++i)
        row(1, 3000 + i, 1, {{"表示ﾌﾗｸﾞ", 1}, {"予備4", 4}});
    row(1, 4000, 1);   // not marked
    const auto lines = linesFor(NameOutput::TagData, 1);
    ASSERT_EQ(lines.size(), 21u);
    // The hold is a temporary that lives until the end of the whole expression, so the list stays
    // held for all of the writing. It is dereferenced at once and must therefore have been
    // granted.
    EXPECT_EQ(writeNameTagData(*shared::holdCurrentList(app.session, shared::StampingStep::TagPrint), app.session,
                               lines, QStringLiteral("一工区"), kNow),
              21);

    auto tags = DatabaseRegistry::open(QString::fromUtf8(schema::kEfuKakou));
    const auto t = tags->rows(QStringLiteral("SELECT * FROM 加工テーブル ORDER BY 行No"));
    ASSERT_EQ(t.size(), 21u);
    EXPECT_EQ(t[0].value("本数").toInt(), 35);
    EXPECT_EQ(t[0].value("合計").toInt(), 35);
    // 圧接 is added up over the merged rows, 1 + 1 + 1, just as the counts are.
    EXPECT_EQ(t[0].value("圧接").toInt(), 3);
    EXPECT_EQ(t[0].value("頁").toInt(), 1);
    EXPECT_EQ(t[0].value("行").toInt(), 1);
    // The stored 6.0 m: two of 2500 a bar, 18 bars.
    EXPECT_EQ(t[0].value("伸定尺").toDouble(), 6.0);
    EXPECT_EQ(t[0].value("定尺").toDouble(), 6.0);
    EXPECT_EQ(t[0].value("伸本定").toInt(), 2);
    EXPECT_EQ(t[0].value("本数定").toInt(), 2);
    // 35 pieces at two a bar are 17.5 bars, rounded up to 18.
    EXPECT_EQ(t[0].value("伸総計").toInt(), 18);
    EXPECT_EQ(t[0].value("総合計").toInt(), 18);
    EXPECT_EQ(t[0].value("定尺本").toString(), QStringLiteral("2/6"));
    EXPECT_EQ(t[0].value("寸法1").toInt(), 2500);
    EXPECT_EQ(t[0].value("メモ").toString(), QStringLiteral("一工区"));
    EXPECT_TRUE(t[0].value("加工日").isNull());
    EXPECT_TRUE(t[0].value("加工時間").isNull());
    EXPECT_TRUE(t[0].value("予備4").isNull());
    EXPECT_EQ(t[1].value("予備4").toInt(), 4);
    EXPECT_EQ(t[20].value("頁").toInt(), 2);
    EXPECT_EQ(t[20].value("行").toInt(), 1);
    EXPECT_EQ(t[20].value("行No").toInt(), 21);
    tags.reset();
    DatabaseRegistry::release(QString::fromUtf8(schema::kEfuKakou));

    // Rows a and b went into the same tag, so both must carry number 1: the stamp goes to each
    // source row, not just to the first of a merged group.
    for (int64_t id : {a, b}) {
        const auto r = genba()->rows(QStringLiteral("SELECT エフNo, エフ印刷指示F, エフ印刷指示日時 FROM 加工テーブル WHERE _rowid = ?"),
                                     {QVariant::fromValue<qlonglong>(id)});
        EXPECT_EQ(r[0].value("エフNo").toInt(), 1);
        EXPECT_EQ(r[0].value("エフ印刷指示F").toString(), QStringLiteral("済"));
        EXPECT_EQ(r[0].value("エフ印刷指示日時").toString(), QStringLiteral("2024/05/03 10:00:00"));
    }
    // The unmarked row was left out of the lines and so gets no stamp.
    EXPECT_TRUE(value(QStringLiteral("SELECT エフ印刷指示F FROM 加工テーブル WHERE 伸切寸 = 4000")).isNull());
}

TEST_F(NamePrintsTest, ADatedTagRowCarriesItsDateAndTimeOrFiveBlanks)
{
    row(1, 2500, 1, {{"表示ﾌﾗｸﾞ", 1}, {"予備7", QStringLiteral("24/05/01")}});
    EXPECT_EQ(writeNameTagData(*shared::holdCurrentList(app.session, shared::StampingStep::TagPrint), app.session,
                               linesFor(NameOutput::TagData), QStringLiteral("　"), kNow),
              1);
    auto tags = DatabaseRegistry::open(QString::fromUtf8(schema::kEfuKakou));
    const auto t = tags->rows(QStringLiteral("SELECT 加工日, 加工時間, 予備7 FROM 加工テーブル"));
    ASSERT_EQ(t.size(), 1u);
    // The row's 予備7 date moves to 加工日 and is not repeated in the tag's own 予備7. With a date but no
    // time, 加工時間 is five blanks, whereas an undated tag has null in both.
    EXPECT_EQ(t[0].value("加工日").toString(), QStringLiteral("24/05/01"));
    EXPECT_EQ(t[0].value("加工時間").toString(), QStringLiteral("     "));
    EXPECT_TRUE(t[0].value("予備7").isNull());
    tags.reset();
    DatabaseRegistry::release(QString::fromUtf8(schema::kEfuKakou));
}

} // namespace
} // namespace qmv::pellun::test
