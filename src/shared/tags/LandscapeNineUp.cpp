/*
 * Prints tags as framed cards, nine to a sheet. printLandscapeNineUp filters the rows, takes a
 * slot for each one that gives a tag and writes its figures there, while header, hooked into the
 * page handling, supplies the titles, rules and captions. Both sides place their parts from
 * nineUpSlot and the same slot constants, so a change to a rule's offset must be matched by the
 * text that sits between the rules.
 */
#include "shared/tags/LandscapeNineUp.h"

#include "platform/core/Vb.h"
#include "platform/print/PrintContext.h"
#include "shared/list/ListPictures.h"

namespace qmv::shared::tags {

namespace {

// Three slots across make 16200 and three down make 10500, so the frame runs from 798 to 11298,
// with the sheet header above it.
constexpr double kSlotW = 5400, kSlotH = 3500, kTop = 798;
constexpr double kPictureW = 4000;  // the picture area: the left of a slot

void text(PrintContext& p, double x, double y, double size, const QString& t, bool bold = false)
{
    if (t.isEmpty())
        return;
    // Set on every call, since a picture or shape drawn before may have left another pen colour.
    p.ForeColor = qRgb(0, 0, 0);
    reports::cell(p, x, y, t, size, bold);
}

// A rule in its own width and style, whatever a picture left.
void rule(PrintContext& p, double x1, double y1, double x2, double y2)
{
    p.DrawWidth = 2;
    p.DrawStyle = 0;
    p.Line(x1, y1, x2, y2, qRgb(0, 0, 0));
}

void header(PrintContext& p, const RowTagRun& run, const NineUpProfile& profile, int32_t sheet)
{
    text(p, 0, 100, 10, QStringLiteral("提　出　日　　　　年　　　月　　　日"));
    if (profile.form == TagForm::ShapeTag) {
        p.ForeColor = qRgb(0, 0, 0);
        reports::setFont(p, 15, true);
        // The memo has no position of its own: it is printed where the title ends, in a smaller
        // font, and the blanks closing the title keep the two apart.
        reports::textAtKeep(p, 6000, 80, QStringLiteral("鉄 筋 加 工 票   "));
        if (!profile.memo.isEmpty()) {
            reports::setFont(p, 10, false);
            p.Print(QStringLiteral("(") + profile.memo + QStringLiteral(")"));
        }
    } else {
        text(p, 6000, 80, 15, QStringLiteral("鉄 筋 加 工 票"), true);
    }
    text(p, 15000, 200, 9, QStringLiteral("PAGE : ") + reports::rightField(vb::Format(sheet, QStringLiteral("####")), 4));
    text(p, 0, 500, 10, QStringLiteral("組立予定日　　　　年　　　月　　　日"));
    text(p, 4200, 500, 10, QStringLiteral("現場名 : ") + run.settings.projectName);
    text(p, 9300, 500, 10, QStringLiteral("班長名＿＿＿＿＿＿＿＿＿"));
    text(p, 11700, 500, 9, QStringLiteral("（提出用）") + run.settings.ownCompanyName);

    const double bottom = kTop + 3 * kSlotH;
    // Runs to 3 inclusive: three columns need four upright rules, and the three rows likewise four
    // level ones.
    for (int c = 0; c <= 3; ++c)
        rule(p, c * kSlotW, kTop, c * kSlotW, bottom);
    for (int r = 0; r <= 3; ++r)
        rule(p, 0, kTop + r * kSlotH, 3 * kSlotW, kTop + r * kSlotH);
    // Closes the 400 high strip at the top of every card, which holds the tag number, the project
    // name and the diameter caption.
    for (int r = 0; r < 3; ++r)
        rule(p, 0, kTop + r * kSlotH + 400, 3 * kSlotW, kTop + r * kSlotH + 400);
    for (int c = 0; c < 3; ++c)
        rule(p, c * kSlotW + kPictureW, kTop, c * kSlotW + kPictureW, bottom);
    for (int k = 0; k < 9; ++k) {
        const QPointF o = nineUpSlot(k);
        const double x0 = o.x(), y0 = o.y();
        rule(p, x0 + 750, y0, x0 + 750, y0 + 400);
        // These make two caption strips 400 high, for cut length and count. The large figures go
        // in the spaces between: diameter from 400, cut length from 1566, count from 2732.
        for (double dy : {1166.0, 1566.0, 2332.0, 2732.0})
            rule(p, x0 + kPictureW, y0 + dy, x0 + kSlotW, y0 + dy);
        // Leaves the lowest 400 of the 3500 high card, left of the figures, for the
        // standard-length line.
        rule(p, x0, y0 + 3100, x0 + kPictureW, y0 + 3100);
        text(p, x0 + 4600, y0 + 130, 10, QStringLiteral("経"));
        text(p, x0 + 4150, y0 + 1286, 10, QStringLiteral("切 り 寸 法"));
        text(p, x0 + 4300, y0 + 2452, 10, QStringLiteral("本　　数"));
        text(p, x0 + 50, y0 + 3230, 10, QStringLiteral("定尺 : "));
    }
}

// Null gives an empty string, which text() then skips, while a real zero prints as "0" with the
// pattern "#0".
QString patternOf(OptInt v, const char* pattern, int width)
{
    return v ? figureField(vb::Format(double(*v), QString::fromLatin1(pattern)), width) : QString();
}

// "4.5 m /  2    1,234 本": each figure in its field; a Null figure leaves
// its field blank.
QString standardLine(const ListLine& l)
{
    const QString metres = l.teijyaku ? figureField(vb::Format(*l.teijyaku, QStringLiteral("##.0")), 4) : QString(4, QLatin1Char(' '));
    const auto blankIfEmpty = [](const QString& s, int w) { return s.isEmpty() ? QString(w, QLatin1Char(' ')) : s; };
    return metres + QStringLiteral(" m / ")
           + blankIfEmpty(patternOf(l.honTei, "#0", 2), 2)
           + QStringLiteral("   ")
           + blankIfEmpty(patternOf(l.souKei, "#,##0", 6), 6)
           + QStringLiteral(" 本");
}

} // namespace

// Slot 5 is column 1, row 2: x = 5400, y = 3500 × 2 + 798 = 7798.
QPointF nineUpSlot(int k)
{
    return {kSlotW * (k / 3), kSlotH * (k % 3) + kTop};
}

std::vector<int64_t> printLandscapeNineUp(PrintContext& p, const RowTagRun& run, const std::vector<ListLine>& rows,
                                          const reports::PageProgress& progress, const NineUpProfile& profile)
{
    reports::SlotPages::Hooks hooks;
    // Holds run and profile by reference, which is sound because pages lives and finishes within
    // this call.
    hooks.header = [&](PrintContext& pc, int32_t sheet) { header(pc, run, profile, sheet); };
    reports::SlotPages pages(p, 9, {}, hooks);
    std::vector<int64_t> marked;
    int32_t n = 0;
    for (const ListLine& l : rows) {
        if (!givesTag(l, profile.form))
            continue;
        // A slot is taken only after the filter, so a row that gives no tag leaves no empty card
        // and uses no number.
        const QPointF o = nineUpSlot(pages.next());
        const double x0 = o.x(), y0 = o.y();
        // Runs on from sheet to sheet, so it counts all tags of the run.
        ++n;
        if (progress)
            progress(n);
        text(p, x0 + 10, y0 + 150, 8, QStringLiteral("No ") + reports::rightField(vb::Format(n, QStringLiteral("#####")), 5));
        text(p, x0 + 800, y0 + 150, 7.5, run.settings.projectName);
        // A Null shape number counts as 0. Such a line shows its scanned picture if one is found;
        // other lines go through the drawShape callback when one is set. Otherwise the picture
        // area stays blank.
        if (l.keijoNo.value_or(0) != 0) {
            if (run.drawShape)
                run.drawShape(p, x0 + 10, y0 + 800, l);
        } else if (const auto files = list::scannedPictureFiles(run.sentakuDbMei, l.yobi6, QStringLiteral(".bmp"))) {
            // From 110, a width of 3800 ends at 3910, inside the 4000 wide picture area, and 800 +
            // 1800 = 2600 stays above the foot rule at 3100.
            reports::paintPictureFile(p, files->shape, x0 + 10 + 100, y0 + 800, 3800, 1800);
        }
        text(p, x0 + 4100, y0 + 450, 10, isUlbon(l) ? QStringLiteral("Ｕ") : QStringLiteral("Ｄ"));
        text(p, x0 + 4450, y0 + 600, 25, patternOf(l.futosa, "#0", 2));
        text(p, x0 + 4100, y0 + 1750, 20, cutLengthText(l.kirisun));
        text(p, x0 + 4150, y0 + 2900, 20, countText(l.goukei, 5));
        const bool shortOff =
            profile.form == TagForm::TagPrint && shortStandardApplies(run.settings.shortStandardOff, l.teijyaku);
        // Only the figures are left out; the caption "定尺 : " is already on the card from the
        // header.
        if (!shortOff)
            text(p, x0 + 1050, y0 + 3230, 10, standardLine(l));
        marked.push_back(l.rowId);
    }
    pages.finish();
    return marked;
}

} // namespace qmv::shared::tags
