#include "shared/tags/ReadSheetHandOff.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/process/ProcessRunner.h"
#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::shared::list::ListLine;

namespace {

// Adds the outer quotes only. A quote inside the value is not doubled here, so an expected value
// that contains one must be passed in already doubled.
QString q(const QString& v)
{
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// Expected lines are compared as CP932 bytes with CR LF at the end, so a wrong encoding or line
// end fails as well as a wrong value.
QByteArray line(const QStringList& values)
{
    return vb::ToCp932(values.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
}

// A number as a list file of the given form writes it.
QString n(ReadSheetNumbers form, const QString& v)
{
    // The blank goes inside the quotes and only before a number without a sign: 12 becomes " 12"
    // in the AfterBlank form, while -2 stays "-2" in both forms.
    return q(form == ReadSheetNumbers::AfterBlank && !v.startsWith(u'-') ? QLatin1Char(' ') + v : v);
}

QStringList zeros(ReadSheetNumbers form, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << n(form, "0");
    return out;
}

// Both forms of the list file: Dador's plain numbers, pellun's after their
// blank; the diameter is bare in both.
TEST(ReadSheetLine, ValuesNullsPicturesAndQuotes)
{
    for (const ReadSheetNumbers form : {ReadSheetNumbers::Plain, ReadSheetNumbers::AfterBlank}) {
        SCOPED_TRACE(int(form));
        const auto N = [form](const QString& v) { return n(form, v); };
        ReadSheetHeader h;
        h.numbers = form;
        h.projectNo = 12;
        h.projectName = "中央\"ビル\"";
        h.memo = "　";
        h.sentakuDbMei = "GENBA007.MDB";
        // Knows a grade for diameter 13 alone. The first row below has steel class 2 and still
        // expects a blank grade; the second has no class and expects SD295A, so the class decides
        // whether this function's answer is used.
        h.gradeOf = [](int32_t d) { return d == 13 ? QStringLiteral("SD295A") : QString(); };

        // The worked row: steel class 2, shape 1 with one dimension.
        ListLine r;
        r.tourokuMei = 0;
        r.yobi2 = 2;
        r.bui = 3;
        r.kai = 5;
        r.futosa = 13;
        r.kirisun = 1500;
        r.goukei = 24;
        r.teijyaku = vb::Currency::fromLong(6);
        r.souKei = 6;
        r.keijoNo = 1;
        r.yobi5 = "1500,,,,,,,,,,";
        // The total 24 stands twice, before and after the standard length 6. The ten dimensions
        // follow the shape number: 1500 and nine zeros for the ones left empty.
        QStringList expected = {N("12"), q("中央\"\"ビル\"\""), N("0"),  q("　"),  q("        "), N("999"), N("3"),
                                N("5"),  "13",                 q(" "),  N("1500"), N("24"),     N("6"),   N("24"),
                                N("6"),  N("0"),               N("0"),  N("1"),    N("1500")};
        expected << zeros(form, 9) << q(" ") << q(" ");
        EXPECT_EQ(readSheetLine(h, r), line(expected));

        // Empty fields and the project's grade; a fraction of a standard
        // length; a negative count keeps its sign in place of the blank.
        ListLine e;
        e.futosa = 13;
        e.goukei = -2;
        e.teijyaku = vb::Currency::fromDouble(6.5);
        e.keijoNo = 5;
        e.yobi5 = "100,40000,,,,,,,,,";  // a dimension beyond 32767: all ten 0
        e.yobi7 = "24/05/01";
        // The defaults differ by field: an empty member gives 0, but an empty floor gives 78. The
        // date from 予備7 replaces the eight blanks of the first row.
        expected = {N("12"),      q("中央\"\"ビル\"\""), N("0"),  q("　"),  q("24/05/01"), N("999"), N("0"), N("78"), "13",
                    q("SD295A"), N("0"),                N("-2"), N("6.5"), N("-2"),       N("0"),   N("0"), N("0"),  N("5")};
        expected << zeros(form, 10) << q(" ") << q(" ");
        EXPECT_EQ(readSheetLine(h, e), line(expected));

        // A read row without shape: its pictures named in the current project's folder.
        ListLine p = e;
        p.keijoNo = 0;
        // The stored path names project 003, the header project 007. Only the tail 0012 is kept:
        // it gives 0070012.bmp, and with its last character replaced by A, 007001A.bmp.
        p.yobi6 = "\\QMV\\DATA\\GENBA0030012";
        const QByteArray pictures = readSheetLine(h, p);
        EXPECT_TRUE(pictures.endsWith(vb::ToCp932(N("0") + "," + q("\\QMV\\DATA\\GENBA007001A.bmp") + "," +
                                                  q("\\QMV\\DATA\\GENBA0070012.bmp") + "\r\n")))
            << pictures.toStdString();
        // 29 commas make 30 values, the same number as in a row with a shape, so the picture names
        // take the places of the two closing blanks and add no columns.
        EXPECT_EQ(QString::fromLatin1(pictures).count(','), 29);
        p.yobi6 = "        ";
        EXPECT_TRUE(readSheetLine(h, p).endsWith(vb::ToCp932(q("      ") + "," + q("      ") + "\r\n")));
    }
}

TEST(ReadSheetLine, ProgramByReaderLayout)
{
    EXPECT_EQ(readSheetProgram(7), "\\qmv\\Wexhal7.exe");
    EXPECT_EQ(readSheetProgram(5), "\\qmv\\Wexhal4.exe");
    EXPECT_EQ(readSheetProgram(0), "\\qmv\\Wexhal4.exe");
}

class ReadSheetHandOffTest : public test::SharedTest {
protected:
    RecordingProcessRunner runner;
    // The list file as the program found it at its latest start, not as it is after the hand-off
    // returns.
    QByteArray listSeen;
    void SetUp() override
    {
        s.SentakuDBMei = "GENBA012.MDB";
        s.CurKojNo = 12;
        s.CurKojNa = "中央ビル";
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA012.MDB", schema::genbaTables());
        auto t = test::makeDb(schema::kPrintRequestsTemplate, schema::printRequestTables());
        // Both the local handle and the registry's are given up, so that the template is a closed
        // file by the time a test copies or removes it.
        t.reset();
        DatabaseRegistry::release(schema::kPrintRequestsTemplate);
        runner.setInstalled("\\qmv\\Wexhal4.exe");
        runner.setInstalled("\\qmv\\Wexhal7.exe");
        const auto seeList = [this](const ProcessStart&) {
            QFile f(DataRoot::resolve(schema::kReadSheetList));
            f.open(QIODevice::ReadOnly);
            listSeen = f.readAll();
        };
        runner.onRun("\\qmv\\Wexhal4.exe", seeList);
        runner.onRun("\\qmv\\Wexhal7.exe", seeList);
        // Page 1 rows 1..4 and page 2 rows 1..2; row 3 has nothing to bundle.
        int gyo = 1;
        // The cut length is 1000 plus the row number, so a list line can be traced to its row:
        // 1004 is row 4. Row 4 alone has a registered name, row 5 alone a processing date, and the
        // odd rows a machine.
        for (auto [page, row] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}}) {
            test::insertRow(*s.dbGenba, "加工テーブル",
                            {{"行No", gyo}, {"追加No", 0}, {"頁", page}, {"行", row}, {"太さ", 13}, {"伸切寸", 1000 + gyo},
                             {"合計", page == 1 && row == 3 ? 0 : 2}, {"形状No", 1}, {"寸法1", 1000 + gyo},
                             {"登録名", gyo == 4 ? QVariant(3) : QVariant()}, {"予備7", gyo == 5 ? "24/05/01" : ""},
                             {"加工機ID", gyo % 2 ? QVariant("A") : QVariant()}});
            ++gyo;
        }
    }
    std::shared_ptr<Database> requests() { return DatabaseRegistry::open(schema::kPrintRequests); }
    QList<int> displayed()
    {
        QList<int> out;
        for (const auto& r : s.dbGenba->rows("SELECT 行No FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ ORDER BY 行No"))
            out << r.value("行No").toInt();
        return out;
    }
    // Cutting the raw bytes at commas is sound because the second byte of a CP932 character is
    // never as low as a comma or a line feed. The values keep their quotes, which is why the tests
    // compare them with q().
    QStringList lineStarts(const QByteArray& file)
    {
        // Each line's 11th value (the cut length).
        QStringList out;
        for (const QByteArray& l : file.split('\n'))
            if (!l.isEmpty())
                out << QString::fromLatin1(l.split(',').value(10));
        return out;
    }
};

TEST_F(ReadSheetHandOffTest, HandsTheRangeOverAndClosesEveryOpenRequest)
{
    ASSERT_FALSE(QFile::exists(DataRoot::resolve(schema::kPrintRequests)));
    // Made from the template at the first run; an earlier request of
    // registered name 3 still open, one of a processing date too.
    const QDateTime at(QDate(2024, 5, 1), QTime(9, 5, 7));
    // The default run takes all the rows but row 3, whose total is 0: five of six.
    EXPECT_EQ(handOffReadSheet(s, {}, at), 5);
    {
        auto r = requests();
        // 完了F = 1 means still open here; the hand-off must bring it to 0 for these two foreign
        // requests as well as for its own.
        r->exec("INSERT INTO PRTWXLkakouCT (登録AN, 日付, メモ, 完了F, 加工出荷F) VALUES (3, '9999999999', 'x', 1, 1)");
        r->exec("INSERT INTO PRTWXLkakouCT (登録AN, 日付, メモ, 完了F, 加工出荷F) VALUES (NULL, '24/05/01', 'y', 1, 1)");
    }
    ReadSheetRun run;
    run.rows = shared::tally::GyoRange{2, 5};
    run.readerLayout = 7;
    EXPECT_EQ(handOffReadSheet(s, run, at), 3);
    ASSERT_EQ(runner.starts().size(), 2);
    EXPECT_EQ(runner.starts()[0].commandLine, "\\qmv\\Wexhal4.exe ");
    EXPECT_EQ(runner.starts()[1].commandLine, "\\qmv\\Wexhal7.exe ");
    EXPECT_EQ(runner.starts()[1].windowStyle, 1);
    // Rows 2, 4 and 5 (row 3 has no count), page then row.
    EXPECT_EQ(lineStarts(listSeen), QStringList({q("1002"), q("1004"), q("1005")}));
    EXPECT_TRUE(listSeen.startsWith(vb::ToCp932(q("12") + "," + q("中央ビル") + ",")));
    // Marks: the rows without a registered name (Dador's request), row 4
    // (name 3) and row 5 (the date) again; every request closed.
    EXPECT_EQ(displayed(), QList<int>({1, 2, 4, 5, 6}));
    auto r = requests();
    // Two requests from the two runs and the two inserted above: they are closed by their flag,
    // not deleted.
    EXPECT_EQ(r->scalar("SELECT COUNT(*) FROM PRTWXLkakouCT").toInt(), 4);
    EXPECT_EQ(r->scalar("SELECT COUNT(*) FROM PRTWXLkakouCT WHERE 完了F = 1").toInt(), 0);
    const auto own = r->rows("SELECT * FROM PRTWXLkakouCT WHERE 登録AN IS NULL AND 日付 = '9999999999'");
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].value("メモ").toString(), "　");
    EXPECT_EQ(own[0].value("加工出荷F").toInt(), 1);
    EXPECT_EQ(own[0].value("要求日時").toString(), "2024-05-01T09:05:07");
    // The dimension lists were rewritten first.
    EXPECT_EQ(s.dbGenba->scalar("SELECT 予備5 FROM 加工テーブル WHERE 行No = 2").toString(), "1002,,,,,,,,,,");
}

TEST_F(ReadSheetHandOffTest, MachineFilterLimitsTheRows)
{
    ReadSheetRun run;
    run.jidouKikaiUmu = 1;
    run.jidoukiFilter = 2;
    // Filter 2 keeps the rows with a machine, 1, 3 and 5, and row 3 then drops out for its total
    // of 0.
    EXPECT_EQ(handOffReadSheet(s, run, QDateTime::currentDateTime()), 2);  // rows 1 and 5
    EXPECT_EQ(lineStarts(listSeen), QStringList({q("1001"), q("1005")}));
}

TEST_F(ReadSheetHandOffTest, NothingWrittenWithoutProgramTemplateOrRows)
{
    QFile old(DataRoot::resolve(schema::kReadSheetList));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous");
    old.close();
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The cases share one fixture and run in this order. The second one installs the program
    // again, so that the missing template is its only reason to fail.
    const Case cases[] = {
        {"noProgram", [this] { runner.setInstalled("\\qmv\\Wexhal4.exe", false); }},
        {"noTemplate",
         [this] {
             runner.setInstalled("\\qmv\\Wexhal4.exe", true);
             QFile::remove(DataRoot::resolve(schema::kPrintRequestsTemplate));
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_THROW(handOffReadSheet(s, {}, QDateTime::currentDateTime()), ReadSheetError) << c.name;
        EXPECT_FALSE(QFile::exists(DataRoot::resolve(schema::kPrintRequests))) << c.name;
    }
    EXPECT_TRUE(displayed().isEmpty());
    EXPECT_TRUE(runner.starts().isEmpty());
    QFile f(DataRoot::resolve(schema::kReadSheetList));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "previous");
}

TEST_F(ReadSheetHandOffTest, AFailingMarkLeavesRequestsMarksAndListFileAsTheyWere)
{
    EXPECT_EQ(handOffReadSheet(s, {}, QDateTime::currentDateTime()), 5);
    const QByteArray before = listSeen;
    // A run does not mark row 3 itself, since its total is 0. This mark set by hand therefore
    // shows whether a failed run puts the old marks back or merely leaves fewer of them.
    s.dbGenba->exec("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = 1 WHERE 行No = 3");
    s.dbGenba->exec("CREATE TRIGGER refuse BEFORE UPDATE OF 表示ﾌﾗｸﾞ ON 加工テーブル WHEN NEW.表示ﾌﾗｸﾞ = 1 "
                    "AND OLD.行No = 6 BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Gives each row a new cut length, so a list file written again by the failing run could not
    // equal the earlier bytes.
    s.dbGenba->exec("UPDATE 加工テーブル SET 伸切寸 = 9999");
    EXPECT_THROW(handOffReadSheet(s, {}, QDateTime::currentDateTime()), ReadSheetError);
    EXPECT_EQ(requests()->scalar("SELECT COUNT(*) FROM PRTWXLkakouCT").toInt(), 1);
    // Row 4 is missing because it has a registered name and no request for that name was open in
    // this test.
    EXPECT_EQ(displayed(), QList<int>({1, 2, 3, 5, 6}));
    QFile f(DataRoot::resolve(schema::kReadSheetList));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFile::exists(DataRoot::resolve(schema::kReadSheetList) + ".new"));
    EXPECT_EQ(runner.starts().size(), 1);
    // No rows at all: nothing handed over, nothing started.
    s.dbGenba->exec("DROP TRIGGER refuse");
    // With every total at 0 the hand-off returns 0 without an error, and the counts below stay at
    // those of the first run.
    s.dbGenba->exec("UPDATE 加工テーブル SET 合計 = 0");
    EXPECT_EQ(handOffReadSheet(s, {}, QDateTime::currentDateTime()), 0);
    EXPECT_EQ(requests()->scalar("SELECT COUNT(*) FROM PRTWXLkakouCT").toInt(), 1);
    EXPECT_EQ(runner.starts().size(), 1);
}

} // namespace
