// The bar tags with the shapes a new data folder starts with, on the
// recording printer: the shape's dimension figures stand clear of the
// shape's lines, of each other and of the tag's own texts, on every tag
// layout and at every setting of the tags' shape detail.

#include "shared/tags/TagPictures.h"

#include "qb/BasicShapes.h"
#include "shared/ReportPrinter.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagPrint.h"
#include "shared/tags/TagRows.h"
#include "shared/tags/TagTestSupport.h"
#include "support/PrintAsserts.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;
using qmv::shared::list::ListLine;

namespace {

class TagFigures : public test::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        for (const qb::ShapeRow& r : qb::basicShapes())
            test::insertRow(*s.dbTorvel, "形状テーブル",
                            {{"形状コード", r.code}, {"内部コード", r.inner}, {"形状データ", r.command},
                             {"計算式", r.formula}});
    }

    // One line of each basic shape with dimensions of one to four digits.
    static std::vector<ListLine> lines()
    {
        const std::array<int32_t, 10> dims[] = {
            {1500}, {1500, 250}, {250, 1500, 250}, {1200, 450, 1200}, {1500, 300, 100}, {3000, 120},
        };
        std::vector<ListLine> out;
        for (int code = 1; code <= 6; ++code) {
            ListLine l = test::sampleTagLine(code);
            l.keijoNo = code;
            const auto& d = dims[code - 1];
            for (size_t i = 0; i < d.size(); ++i)
                l.sunpo[i] = d[i] ? std::optional<int32_t>(d[i]) : std::nullopt;
            out.push_back(l);
        }
        return out;
    }

    // What stands over what on every page of one run of the layout, with the
    // tag pictures drawn or left out.
    QStringList printed(TagLayoutId id, int16_t detail, bool pictures)
    {
        rec.clearOps();
        RowTagRun run;
        run.settings.projectName = QStringLiteral("中央ビル新築工事");
        run.settings.customerName = QStringLiteral("山田建設");
        run.gradeOf = [](const ListLine&) { return QStringLiteral("SD295A"); };
        shared::reports::ShapeDrawings shapes(s);
        TagPictureSettings t;
        t.keijouSyousai = detail;
        if (pictures)
            useTagPictures(run, shapes, tagPictureOf(id), t);
        else
            run.drawShape = run.drawReducedShape = [](PrintContext&, double, double, const ListLine&) {};
        const TagSheetPrinter print = tagSheetPrinter(id);
        shared::reports::runPrint(
            s, [&] { shared::Set_EfuSheetPrinter(s, QStringLiteral("EPSON VP-4200"), 1, 2); }, {},
            [&](PrintContext& p, const shared::reports::PageProgress& pp) { print(p, run, lines(), pp); });
        QStringList found;
        for (int page = 1; page <= rec.pages(); ++page)
            for (const QString& f : test::overlapsOnPage(rec, page))
                found << QStringLiteral("page %1: %2").arg(page).arg(f);
        return found;
    }
};

TEST_F(TagFigures, TheFiguresOfEveryShapeStandClearOnEveryTag)
{
    const TagLayoutId layouts[] = {TagLayoutId::Efu10,   TagLayoutId::Efutl,   TagLayoutId::Efu,
                                   TagLayoutId::Efub5y,  TagLayoutId::Efua4n,  TagLayoutId::Efua412,
                                   TagLayoutId::EfuA4YF, TagLayoutId::Efua4NEW, TagLayoutId::Efua4,
                                   TagLayoutId::Efub6t,  TagLayoutId::Efua5t};
    for (const TagLayoutId id : layouts) {
        ASSERT_TRUE(tagSheetPrinter(id)) << int(id);
        for (const int16_t detail : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "layout " << int(id) << ", detail " << detail);
            // The tags without their pictures are the measure: the pictures
            // add nothing that stands over anything.
            const QStringList without = printed(id, detail, false);
            const QStringList added = test::addedFindings(printed(id, detail, true), without);
            EXPECT_TRUE(added.isEmpty()) << added.join(u'\n').toStdString();
        }
    }
}

} // namespace
