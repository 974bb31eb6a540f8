// What dorvan1's tally engine hands over prints where the material sheets
// and the summaries put it: a whole-list tally of a small list, drawn into a
// recording.

#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/ListTallies.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/reports/DorvanReports.h"
#include "shared/reports/ReportKit.h"

#include <gtest/gtest.h>

namespace qmv::dorvan::test {
namespace {

using namespace qmv::shared::reports;
namespace layouts = qmv::shared::reports::dorvan;

class TallyReports : public DorvanDataTest {
protected:
    Session s;
    DorvanApp app;
    HeaderTexts texts{QStringLiteral("丸山建設"), QString(), QStringLiteral("北町"), {}, {}, {}, QStringLiteral("2025"),
                      QStringLiteral("6"), QStringLiteral("1")};

    // One landscape sheet of the tally into a recording.
    std::unique_ptr<PrintContext> sheet(MaterialLayout layout, const shared::tally::TallyResult& r,
                                        const DorvanReportSettings& d)
    {
        auto p = std::make_unique<PrintContext>(std::make_unique<RecordingBackend>());
        drawZaimeiHyo(s, *p, layout, r, texts, d.shared(), layouts::sheetSizes(r, d), layouts::materialVariant(r, d));
        p->EndDoc();
        return p;
    }
    static const RecordingBackend& recording(const PrintContext& p)
    {
        return static_cast<const RecordingBackend&>(const_cast<PrintContext&>(p).backend());
    }
    static QString textAt(const RecordingBackend& rec, double x, double y)
    {
        for (const PrintOp& op : rec.onPage(1))
            if (op.kind == PrintOp::Text && qAbs(op.x1 - x) < 0.01 && qAbs(op.y1 - y) < 0.01)
                return op.text;
        return {};
    }
};

TEST_F(TallyReports, WholeListTallyPrintsInTheLandscapeCells)
{
    app.Teijyaku13 = 1;
    addBars(1, 13, 6.0, 12, 3);
    addBars(2, 13, 13.0, 4);
    addBars(3, 22, 8.0, 7);
    const auto r = wholeListTally(app, *genba).result;
    ASSERT_EQ(r.Syu_TeiHonsu[1][5], 12);
    ASSERT_EQ(r.Syu_TeiHonsu[1][18], 4);

    DorvanReportSettings d;
    d.Teijyaku13Umu = app.Teijyaku13;
    d.Insatu_ToriJyuuryo = 1;
    const auto p = sheet(MaterialLayout::LandscapeCountWeight, r, d);
    const RecordingBackend& rec = recording(*p);
    // P 275 with the 13.0 m row; rows counted from 700.
    auto Y = [](int k) { return 700.0 + k * 275; };
    // D13 and D22 in blocks 0 and 1 (the sheet's diameters follow the tally).
    EXPECT_EQ(textAt(rec, 1000, Y(8) + 30), "D 13");
    EXPECT_EQ(textAt(rec, 2190 + 1000, Y(8) + 30), "D 22");
    EXPECT_EQ(textAt(rec, 970, Y(15) + 50), field(int64_t{12}, 7));
    EXPECT_EQ(textAt(rec, 1720, Y(15) + 50), field(r.Syu_TeiJyuuryo[1][5], 9));
    EXPECT_EQ(textAt(rec, 970, Y(28) + 50), field(int64_t{4}, 7));
    EXPECT_EQ(textAt(rec, 2190 + 970, Y(19) + 50), field(int64_t{7}, 7));
    EXPECT_EQ(textAt(rec, 1505, Y(29) + 40), field(r.Syu_TeiJyuuryoKei[1], 11));
    EXPECT_EQ(textAt(rec, 1905, Y(30) + 40), field(r.Syu_Assetu[1], 7));
    EXPECT_EQ(textAt(rec, 1500, Y(31) + 40), field(r.Syu_ToriJyuuryoKei[1], 11));
    // The heading's total is the tally's own.
    EXPECT_TRUE(rec.findText(QStringLiteral("総重量  ") + rightField(weightTextOnSum(r.Syu_TeiJyuuryoSou), 14)));
    EXPECT_NE(r.Syu_TeiJyuuryoKei[1], vb::Currency());
}

TEST_F(TallyReports, SummaryPrintsTheTallysTotalsWithoutAnotherScreensFigures)
{
    addBars(1, 13, 6.0, 12);
    addBars(2, 16, 7.0, 5);
    const auto r = wholeListTally(app, *genba).result;
    DorvanReportSettings d;
    d.Insatu_GoukeiFlag = 1;
    PrintContext p(std::make_unique<RecordingBackend>());
    drawTaihiHyo(s, p, WeightPaper::A4Y, WeightKind::Tei, r, texts, d.shared(), layouts::summaryVariant(d));
    p.EndDoc();
    const RecordingBackend& rec = recording(p);
    // The whole-list tally has no spiral: no spiral row, the total is the
    // standard-length total.
    EXPECT_FALSE(rec.findText(QStringLiteral("スパイラル合計")));
    EXPECT_EQ(rec.textsContaining(QStringLiteral("総重量")).size(), 1);
    EXPECT_TRUE(rec.textsContaining(weightTextOnSum(r.Syu_TeiJyuuryoSou)).size() >= 1);
    EXPECT_TRUE(rec.findText(rightField(hashesZero(r.Syu_TeiJyuuryoKei[1]), 11) + QStringLiteral(" Kg")));
}

} // namespace
} // namespace qmv::dorvan::test
