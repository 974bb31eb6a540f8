// The tag runs handed a hold that is not the tag print's hold of their list
// (let go, another list's, a transfer's): each refuses before it sets up the
// printer, draws a tag, ends a document, writes the tag data file or a tag
// number, so nothing goes to the printer or the tag printer that no mark
// stands behind. Handed the print's own hold, each leaves its tags and marks.

#include "shared/tags/RowTags.h"
#include "shared/tags/ShapeTags.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagPrint.h"
#include "shared/tags/TagRows.h"

#include "platform/process/ProcessRunner.h"
#include "shared/ForeignHolds.h"
#include "shared/ReportPrinter.h"
#include "shared/StampingHold.h"
#include "shared/reports/NameLines.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::shared::StampingHold;

namespace {

const QString kDatabase = QStringLiteral("GENBA001.MDB");
constexpr int kRows = 3;
constexpr int kEarlierNumber = 7;

// Every layout id the dispatch knows, None to the last.
std::vector<TagLayoutId> everyLayoutId()
{
    std::vector<TagLayoutId> out;
    for (int i = int(TagLayoutId::None); i <= int(TagLayoutId::Efua5t); ++i)
        out.push_back(TagLayoutId(i));
    return out;
}

class TagRunHoldsTest : public test::ReportTest {
protected:
    RecordingProcessRunner runner;
    int setUps = 0;
    RowTagRun rowRun;
    ShapeTagRun shapeRun;
    std::vector<shared::reports::DetailGroup> groups;
    std::vector<GroupStandard> standards;

    void SetUp() override
    {
        ReportTest::SetUp();
        s.SentakuDBMei = kDatabase;
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
        test::makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables()).reset();
        DatabaseRegistry::release(schema::kEfuKakouTemplate);
        runner.setInstalled(kTagPrinterProgram);
        for (int i = 1; i <= kRows; ++i)
            test::insertRow(*s.dbGenba, "加工テーブル",
                            {{"行No", i},
                             {"追加No", 0},
                             {"頁", 1},
                             {"行", i},
                             {"形状No", 5},
                             {"太さ", 13},
                             {"伸切寸", 2500 + i},
                             {"合計", 4},
                             {"伸定尺", 5.0},
                             {"伸本定", 2},
                             {"表示ﾌﾗｸﾞ", 1},
                             {"登録名", 1},
                             {"エフNo", kEarlierNumber}});
        const auto noPicture = [](PrintContext&, double, double, const ListLine&) {};
        rowRun.sentakuDbMei = kDatabase;
        rowRun.gradeOf = [](const ListLine&) { return QStringLiteral("SD295A"); };
        rowRun.drawShape = rowRun.drawReducedShape = noPicture;
        shapeRun.gradeOf = rowRun.gradeOf;
        shapeRun.drawShape = shapeRun.drawReducedShape = noPicture;
        for (const ListLine& l : rows()) {
            shared::reports::DetailGroup g;
            g.futosa = 13;
            g.keijouNo = 5;
            g.kirisun = l.kirisun;
            g.goukeiHonsu = 4;
            g.rowIds = {l.rowId};
            groups.push_back(g);
            GroupStandard k;
            k.known = true;
            k.tei.Tei_Torisu = 2;
            k.tei.Tei_Honsu = 2;
            k.tei.Tei_Nagasa = vb::Currency::fromDouble(5.0);
            standards.push_back(k);
        }
    }

    std::vector<ListLine> rows() const
    {
        return shared::list::readLines(*s.dbGenba, "SELECT _rowid, * FROM 加工テーブル ORDER BY 行No", {},
                                       shared::list::OtherColumns::all());
    }
    std::function<void()> setUp()
    {
        return [this] {
            ++setUps;
            shared::Set_EfuSheetPrinter(s, "EPSON VP-4200", 1, 2);
        };
    }
    static QDateTime now() { return QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7)); }

    // What a run has left: the printer set up, a drawing, a document ended or
    // thrown away, the tag data file, the tag printer started, a print mark,
    // a tag number written.
    QStringList left() const
    {
        QStringList out;
        if (setUps > 0)
            out << "printer set up";
        if (rec.ops().size() > rec.ofKind(PrintOp::EndDoc).size())
            out << "drawn";
        if (endDocs() > 0)
            out << "document sent";
        if (killedDocs() > 0)
            out << "document thrown away";
        if (QFile::exists(env.native(schema::kEfuKakou)))
            out << "tag data file";
        if (!runner.starts().isEmpty())
            out << "tag printer started";
        if (s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F IS NOT NULL").toInt() > 0)
            out << "print marks";
        if (s.dbGenba->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフNo <> ?", {kEarlierNumber}).toInt() > 0)
            out << "エフNo";
        return out;
    }
    // Back to the list as SetUp left it.
    void clean()
    {
        setUps = 0;
        rec.clearOps();
        killed = 0;
        QFile::remove(env.native(schema::kEfuKakou));
        runner.clear();
        s.dbGenba->exec("UPDATE 加工テーブル SET エフ印刷指示F = NULL, エフ印刷指示日時 = NULL, エフNo = ?",
                        {kEarlierNumber});
    }
};

struct TagRun {
    QString name;
    std::function<void(const StampingHold&)> run;
    QStringList leaves; // what it leaves under the print's own hold
};

const QStringList kPrinted = {"printer set up", "drawn", "document sent", "print marks"};

TEST_F(TagRunHoldsTest, AHoldNotOfTheListPrintsAndWritesNothing)
{
    std::vector<TagRun> runs;
    for (const TagLayoutId id : everyLayoutId()) {
        const QString layout = QString::number(int(id));
        if (const RowTagLayout* l = rowTagLayout(id))
            runs.push_back(
                {"row tags, layout " + layout,
                 [this, l](const StampingHold& hold) { runRowTags(hold, s, setUp(), *l, rowRun, rows(), {}, now()); },
                 kPrinted});
        if (const TagSheetPrinter printer = tagSheetPrinter(id))
            runs.push_back({"tag print, layout " + layout,
                            [this, printer](const StampingHold& hold) {
                                runTagPrint(hold, s, setUp(), printer, rowRun, rows(), {}, now());
                            },
                            kPrinted});
        if (const ShapeTagLayout* l = shapeTagLayout(id))
            runs.push_back({"shape tags, layout " + layout,
                            [this, l](const StampingHold& hold) {
                                runShapeTags(hold, s, setUp(), *l, shapeRun, groups, standards,
                                             walkShapeGroups(groups, standards, {}), {}, now());
                            },
                            kPrinted});
    }
    runs.push_back({"hand-off to the tag printer",
                    [this](const StampingHold& hold) { handOffToTagPrinter(hold, s, rows(), false, 12, 3, now()); },
                    {"tag data file", "tag printer started", "print marks"}});
    runs.push_back({"tag numbers of the name lines",
                    [this](const StampingHold& hold) {
                        shared::reports::numberNameLineRows(
                            hold, *s.dbGenba,
                            shared::reports::mergeNameLines(shared::reports::readMarkedRows(*s.dbGenba), false));
                    },
                    {"エフNo"}});

    for (const TagRun& r : runs) {
        SCOPED_TRACE(r.name.toStdString());
        for (const test::ForeignHold& h :
             test::foreignHolds(shared::StampingStep::TagPrint, kDatabase, QStringLiteral("GENBA002.MDB"))) {
            SCOPED_TRACE(h.name);
            const auto hold = h.make();
            EXPECT_ANY_THROW(r.run(*hold));
            EXPECT_EQ(left(), QStringList());
            EXPECT_EQ(Printers::current(), "Canon LBP");
            clean();
        }
        // The print's own hold: the same run leaves its tags and marks, so
        // the refusals above are the hold's.
        r.run(*shared::holdCurrentList(s, shared::StampingStep::TagPrint));
        EXPECT_EQ(left(), r.leaves);
        clean();
    }
}

} // namespace
