/*
 * Turns finished tallies into the lines of CSV files and writes such lines to disk. There is one
 * function for each layout; the tally layouts open with a shared project line, and the memo lines
 * close each layout when given. Nearly all figures and totals are taken from the tally as they
 * stand, not added up from the cells written. Text goes through csvText, numbers go out unquoted,
 * and writeCsvFile relies on that quoting when it has to name a text it cannot encode. Building
 * the lines touches no file, so a caller can build them first and write afterwards.
 */
#include "dorvan/engine/TallyCsv.h"

#include "platform/core/Cp932Text.h"

#include "platform/core/Vb.h"
#include "shared/tally/MemberTallyRun.h"
#include "shared/tally/TallyResult.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <functional>

namespace qmv::dorvan {

using shared::tally::TallyResult;
using vb::Currency;

namespace {

// The order is the index order of the size dimension in the tally arrays. Moving an entry would
// put figures under the wrong heading without any error.
const char* const kSizes[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"};

QString number(int64_t v)
{
    return QString::number(v);
}

QString wholeKg(Currency v)
{
    // The rounding is left to the tally's own helper; the division just takes the Currency scale
    // off the rounded value.
    return number(shared::tally::wholeKg(v).raw() / Currency::Scale);
}

// Currency as plain decimals, as many as needed (at most four).
QString amount(Currency v)
{
    // Whole values must leave here, because the loop below strips zeros without looking for the
    // decimal point: 120 would become "120.0000" and end as "120." with a bare point. For 12.5 the
    // text "12.5000" is cut to "12.5", and the loop stops at the last decimal that is not zero.
    if (v.raw() % Currency::Scale == 0)
        return number(v.raw() / Currency::Scale);
    QString t = QString::number(v.toDouble(), 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

// The figure line of a total row: the label, then for each size an empty
// field and the value.
QString totalLine(const QString& label, const std::function<QString(int)>& value)
{
    QStringList f{csvText(label)};
    // The empty field falls under the 本数 column and the value under 重量. With the label that makes
    // 25 fields, as many as the title line of the list layout has.
    for (int d = 0; d < 12; ++d)
        f << QString() << value(d);
    return f.join(u',');
}

void appendMemos(QStringList& lines, const std::optional<std::array<QString, 3>>& memos);

// A member's heading as the tally screens head its column: members 1 to 10
// by their names, the eleventh, where every other member is counted, その他.
QString memberHeading(const CsvMemberNames& members, int m)
{
    // The eleventh is tested first, so `members` is not indexed with 11. Callers count from 1, so
    // entry 0 is not used.
    return csvText(m == 11 ? QStringLiteral("その他") : members[size_t(m)]);
}

// The project line that opens every tally layout, and its blank line.
void appendProjectLine(QStringList& lines, const CsvProject& project, const QString& total);

} // namespace

// Quotes inside the text are doubled before the outer pair is added; the other way round the outer
// pair would be doubled too. The text 5"A becomes "5""A". Commas need no treatment, since they
// stand inside the quotes.
QString csvText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QStringList listTallyCsvLines(const CsvProject& project, const TallyResult& r, bool teijyaku13,
                              const std::optional<std::array<QString, 3>>& memos)
{
    QStringList lines;
    appendProjectLine(lines, project, wholeKg(r.Syu_TeiJyuuryoSou));
    // Each size takes two columns: its name stands over the counts and its ＳＤ name over the
    // weights. The first field of the line is empty because the lengths run down that column.
    QStringList sizes{QString()}, titles{csvText(QStringLiteral("m"))};
    for (int d = 0; d < 12; ++d) {
        sizes << csvText(QString::fromLatin1(kSizes[d])) << csvText(r.Syu_SDMei[size_t(d)]);
        titles << csvText(QStringLiteral("本数")) << csvText(QStringLiteral("重量"));
    }
    lines << sizes.join(u',') << titles.join(u',');
    const int lengths = teijyaku13 ? 19 : 18;
    for (int t = 0; t < lengths; ++t) {
        // Lengths are held in tenths of a metre to stay in whole numbers. Index 0 gives 35,
        // written 3.5 m, and index 17 gives 120, written 12.0 m. Index 18 is set by hand to 130,
        // as the half-metre step would give 12.5 m.
        const int tenths = t < 18 ? 35 + 5 * t : 130;
        QStringList f{csvText(QStringLiteral("%1.%2 m").arg(tenths / 10).arg(tenths % 10))};
        for (int d = 0; d < 12; ++d)
            f << number(r.Syu_TeiHonsu[size_t(d)][size_t(t)]) << wholeKg(r.Syu_TeiJyuuryo[size_t(d)][size_t(t)]);
        lines << f.join(u',');
    }
    // These totals keep their decimals while the cells above are rounded to whole kilograms, so a
    // column added up by hand can differ a little from its total. The 13 m switch has no effect on
    // them: it decides whether the row is written.
    lines << totalLine(QStringLiteral("重量"), [&r](int d) { return amount(r.Syu_TeiJyuuryoKei[size_t(d)]); });
    const struct {
        int64_t total;
        const char* label;
        std::function<int64_t(size_t)> value;
    } extras[] = {{r.Syu_AssetuSou, "圧接", [&r](size_t d) { return r.Syu_Assetu[d]; }},
                  {r.Syu_NejisuSou, "ｶﾌﾟﾗ", [&r](size_t d) { return r.Syu_Nejisu[d]; }},
                  {r.Syu_TeityakubanSou, "ＤＢ", [&r](size_t d) { return r.Syu_Teityakuban[d]; }},
                  {r.Syu_SetudanSou, "切断", [&r](size_t d) { return r.Syu_Setudan[d]; }}};
    // A kind of work with a total of 0 gets no line, so the number of lines varies between files.
    // totalLine calls the function before it returns, so the captured reference to `e` does not
    // outlive the loop step.
    for (const auto& e : extras)
        if (e.total > 0)
            lines << totalLine(QString::fromUtf8(e.label), [&e](int d) { return number(e.value(size_t(d))); });
    appendMemos(lines, memos);
    return lines;
}

// Gives one of two layouts. With `totalTable` there is one line for each indexed floor of
// `gridFloors`, even with no weight. Otherwise there is a block of members by sizes for each floor
// with weight, then a block for the whole tally.
QStringList floorTallyCsvLines(const CsvProject& project, const shared::tally::FloorTally& k,
                               const std::vector<int>& gridFloors, bool totalTable, const CsvMemberNames& members,
                               const std::optional<std::array<QString, 3>>& memos)
{
    using shared::tally::FloorTally;
    QStringList lines;
    appendProjectLine(lines, project, number(k.BuiJyuuryoSou));
    const auto label = [](int floor) {
        return shared::tally::floorGridLabel(floor, true, shared::tally::FloorLabelStyle::Storey);
    };
    if (totalTable) {
        QStringList titles{csvText(QStringLiteral("階"))};
        for (int m = 1; m <= 11; ++m)
            titles << memberHeading(members, m);
        lines << (titles << csvText(QStringLiteral("合計"))).join(u',');
        const auto line = [&lines](const QString& text, const std::function<int64_t(int)>& member, int64_t total) {
            QStringList f{csvText(text)};
            for (int m = 1; m <= 11; ++m)
                f << number(member(m));
            lines << (f << number(total)).join(u',');
        };
        for (const int floor : gridFloors) {
            // Entries of `gridFloors` without a place in the tally arrays are skipped; this test
            // has to come before fi, whose result is used as an index.
            if (!FloorTally::floorIndexed(floor))
                continue;
            const size_t f = FloorTally::fi(floor);
            line(label(floor), [&k, f](int m) { return k.Jyuuryo_BuiKai[size_t(m)][f]; }, k.Jyuuryo_Kai[f]);
        }
        line(QStringLiteral("合　計"), [&k](int m) { return k.Jyuuryo_Bui[size_t(m)]; }, k.BuiJyuuryoSou);
        appendMemos(lines, memos);
        return lines;
    }
    // A block: its heading line, members 1..10, その他, and its total line.
    const auto block = [&](const QString& heading, const std::function<int64_t(int s, int m)>& cell,
                           const std::function<int64_t(int m)>& memberTotal, const std::function<int64_t(int s)>& sizeTotal,
                           int64_t total) {
        QStringList head{csvText(heading), csvText(QStringLiteral("部位"))};
        for (const char* size : kSizes)
            head << csvText(QString::fromLatin1(size));
        lines << (head << csvText(QStringLiteral("合計"))).join(u',');
        for (int m = 1; m <= 11; ++m) {
            // The heading stands in the first column of the heading line alone, so the lines below
            // it start with an empty field. Lines of a block have 15 fields: two leading ones,
            // twelve sizes and the total.
            QStringList f{QString(), memberHeading(members, m)};
            for (int s = 0; s < 12; ++s)
                f << number(cell(s, m));
            lines << (f << number(memberTotal(m))).join(u',');
        }
        QStringList f{QString(), csvText(QStringLiteral("合計"))};
        for (int s = 0; s < 12; ++s)
            f << number(sizeTotal(s));
        lines << (f << number(total)).join(u',');
    };
    const auto floorBlock = [&](int floor, const QString& heading) {
        const size_t f = FloorTally::fi(floor);
        block(
            heading, [&k, f](int s, int m) { return k.Jyuuryo_DiaBuiKai[size_t(s)][size_t(m)][f]; },
            [&k, f](int m) { return k.Jyuuryo_BuiKai[size_t(m)][f]; },
            [&k, f](int s) { return k.BuiJyuuryo_DiaKai[size_t(s)][f]; }, k.Jyuuryo_Kai[f]);
        // Separates this block from the next one. The closing block of the whole tally gets no
        // such line, as appendMemos brings its own.
        lines << QString();
    };
    // The roof and floors numbered above it are held back here and come from the list below, in
    // fixed order and with fixed headings. That list does not consult `gridFloors`, so special
    // floors with weight are written even when the grid does not name them.
    for (const int floor : gridFloors)
        if (FloorTally::floorIndexed(floor) && floor < shared::tally::kKaiRoof && k.Jyuuryo_Kai[FloorTally::fi(floor)] > 0)
            floorBlock(floor, label(floor));
    const std::pair<int, const char*> specials[] = {
        {shared::tally::kKaiRoof, "Ｒ階"}, {shared::tally::kKaiPenthouse, "ＰＨ階"}, {shared::tally::kKaiNoFloor, "階なし"}};
    for (const auto& [floor, heading] : specials)
        if (k.Jyuuryo_Kai[FloorTally::fi(floor)] > 0)
            floorBlock(floor, QString::fromUtf8(heading));
    // Written even when no floor had weight, so the file then still holds one block of zeros. The
    // size totals are added up here over members 1 to 11, the other totals come from the tally.
    block(
        QStringLiteral("合計"), [&k](int s, int m) { return k.Jyuuryo_DiaBui[size_t(s)][size_t(m)]; },
        [&k](int m) { return k.Jyuuryo_Bui[size_t(m)]; },
        [&k](int s) {
            int64_t sum = 0;
            for (int m = 1; m <= 11; ++m)
                sum += k.Jyuuryo_DiaBui[size_t(s)][size_t(m)];
            return sum;
        },
        k.BuiJyuuryoSou);
    appendMemos(lines, memos);
    return lines;
}

QStringList memberTallyCsvLines(const CsvProject& project, const shared::tally::FloorTally& k,
                                const CsvMemberNames& members, const std::optional<std::array<QString, 3>>& memos)
{
    QStringList lines;
    appendProjectLine(lines, project, number(k.bui.JyuuryoSou));
    QStringList titles{csvText(QStringLiteral("太さ"))};
    for (int m = 1; m <= 11; ++m)
        titles << memberHeading(members, m);
    lines << (titles << csvText(QStringLiteral("合計"))).join(u',');
    // The grid as the member screen shows it: the U sizes for a ウルボン tally.
    const bool urubon = k.filter.steelClasses == std::vector<int>{2};
    // The cells are indexed by column and then row, so the loops below turn them round to write
    // row by row. Column 0 holds the row's label. The U sizes are chosen when class 2 is the sole
    // steel class of the filter; a filter of 2 and 3 gives the ordinary ones.
    const auto cells = shared::tally::memberGridCells(k.bui, urubon);
    for (int r = 0; r < shared::tally::kMemberGridRows; ++r) {
        QStringList f{csvText(cells[0][size_t(r)].toString())};
        // A cell without a number is written as 0. The title line above has 13 fields, and
        // kMemberGridCols has to agree with it for the figures to stand under their members.
        for (int c = 1; c < shared::tally::kMemberGridCols; ++c)
            f << number(cells[size_t(c)][size_t(r)].toLongLong());
        lines << f.join(u',');
    }
    appendMemos(lines, memos);
    return lines;
}

QStringList registeredNamesCsvLines(const std::vector<shared::registered::RegisteredName>& names,
                                    const std::optional<std::array<QString, 3>>& memos)
{
    // Without names there are no lines at all, neither titles nor memos, so the caller can tell
    // from the empty list that there is nothing to write.
    if (names.empty())
        return {};
    QStringList lines{QStringList{csvText(QStringLiteral("No")), csvText(QStringLiteral("登録名")),
                                  csvText(QStringLiteral("定尺重量")), csvText(QStringLiteral("取付重量"))}
                          .join(u',')};
    // A name without a number gets the bare word #NULL#, unquoted like the numbers in that column,
    // so it cannot be confused with a number 0.
    for (const auto& n : names)
        lines << QStringList{n.hasNumber ? number(n.number) : QStringLiteral("#NULL#"), csvText(n.name),
                             amount(n.standardTotal), amount(n.fittedTotal)}
                     .join(u',');
    appendMemos(lines, memos);
    return lines;
}

namespace {

void appendProjectLine(QStringList& lines, const CsvProject& project, const QString& total)
{
    // Characters six to eight of the database name as a number: 012 gives 12, and characters that
    // are no number give 0. The empty fields below keep the labels in fixed columns, 14 fields in
    // all. The total arrives as text because the list tally has to round it first.
    const int projectNo = project.sentakuDbMei.mid(5, 3).toInt();
    lines << QStringList{csvText(QStringLiteral("工事No")), number(projectNo), QString(), csvText(QStringLiteral("工事名")),
                         csvText(project.projectName), QString(), QString(), QString(), csvText(QStringLiteral("取引先")),
                         csvText(project.customer), QString(), QString(), csvText(QStringLiteral("総重量")), total}
                 .join(u',');
    lines << QString();
}

// A blank line and the three memo lines, when the memo box is ticked.
void appendMemos(QStringList& lines, const std::optional<std::array<QString, 3>>& memos)
{
    if (!memos)
        return;
    lines << QString();
    // All three lines are written once memos are given, empty ones included. The text stands in
    // the third field.
    for (int i = 0; i < 3; ++i)
        lines << QStringList{csvText(QStringLiteral("メモ%1").arg(i + 1)), QString(), csvText((*memos)[size_t(i)])}
                     .join(u',');
}

} // namespace

std::optional<QString> writeCsvFile(const QString& nativePath, const QStringList& lines)
{
    // The whole text is encoded in memory before the file is opened, so a character that CP932
    // cannot hold is refused while an existing file of that name is still untouched.
    QByteArray bytes;
    for (const QString& line : lines) {
        const QByteArray encoded = vb::ToCp932(line);
        if (!cp932::holdsAll(line, encoded)) {
            // Name the text that holds the character, not the whole line.
            static const QRegularExpression field(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
            QStringList texts;
            for (auto it = field.globalMatch(line); it.hasNext();)
                texts << it.next().captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            // The whole line comes last, as a fallback for a character that stands outside the
            // quoted fields.
            texts << line;
            return cp932::refusal(QStringLiteral("CSVファイル"), texts);
        }
        bytes += encoded;
        bytes += "\r\n";
    }
    QSaveFile out(nativePath);
    // QSaveFile writes to a temporary file and puts it in place of the target at commit. When the
    // opening, the write or the commit fails, the earlier file stays as it was. An empty list of
    // lines gives an empty file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QStringLiteral("CSVファイルを書き込めませんでした：") + nativePath;
    return std::nullopt;
}

} // namespace qmv::dorvan
