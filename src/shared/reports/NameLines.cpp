#include "shared/reports/NameLines.h"

#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/StampingHold.h"
#include "shared/list/LineWeights.h"

namespace qmv::shared::reports {

namespace {

using vb::Currency;

bool sameOrEmpty(const QString& row, const QString& key)
{
    return row.isEmpty() || row == key;
}

QString timeOf(const list::ListLine& row)
{
    return row.other.value(QStringLiteral("加工時間")).toString();
}

int64_t assetuOf(const list::ListLine& row)
{
    return row.assetu.value_or(0);
}

bool sameBar(const NameLine& line, const list::ListLine& row, bool byStoredLength)
{
    const list::ListLine& k = line.first;
    return row.keijoNo.value_or(0) != 0 && row.tourokuMei.value_or(0) == k.tourokuMei.value_or(0)
           && sameOrEmpty(row.yobi7, k.yobi7) && sameOrEmpty(timeOf(row), line.kakouJikan)
           && row.bui.value_or(0) == k.bui.value_or(0) && row.kai.value_or(78) == k.kai.value_or(78)
           && row.yobi2.value_or(0) == k.yobi2.value_or(0) && row.futosa.value_or(0) == k.futosa.value_or(0)
           && row.keijoNo == k.keijoNo && row.kirisun.value_or(0) == k.kirisun.value_or(0) && row.yobi5 == k.yobi5
           && (!byStoredLength || row.teijyaku.value_or(Currency()) == k.teijyaku.value_or(Currency()));
}

// A new page before `next`: another registered name, or a processing date,
// time, member or floor other than the line's (an empty value of the row
// counts as the same; the date and time, and the member and floor, are
// passed over when both of the pair are empty).
bool pageBreaks(const NameLine& line, const list::ListLine& next)
{
    const list::ListLine& k = line.first;
    const QString time = timeOf(next);
    if (!(next.yobi7.isEmpty() && time.isEmpty())
        && (!sameOrEmpty(next.yobi7, k.yobi7) || !sameOrEmpty(time, line.kakouJikan)))
        return true;
    if (next.bui || next.kai) {
        if ((next.bui && *next.bui != k.bui.value_or(0)) || (next.kai && *next.kai != k.kai.value_or(78)))
            return true;
    }
    return next.tourokuMei.value_or(0) != k.tourokuMei.value_or(0);
}

// Half up to whole kilograms of a weight in ten-thousandths of a kilogram.
int64_t wholeKg(int64_t raw)
{
    return (raw + 5000) / 10000;
}

void weigh(NameLine& line)
{
    line.weighed = false;
    line.fittedKg = line.standardKg = 0;
    const int32_t d = line.futosa();
    const int16_t size = sizeIndexOfDiameter(d);
    // A line without a standard length carries no weight at all.
    if (line.first.honTei.value_or(0) <= 0 || size < 0 || !line.choice.chosen)
        return;
    line.weighed = true;
    const int64_t gramsPerMetre = unitMassGramsPerMetre(size);
    // mm × g/m is milligrams; a tenth of a gram is the raw unit.
    line.fittedKg = wholeKg(int64_t{line.first.kirisun.value_or(0)} * line.count * gramsPerMetre / 100);
    const int16_t deformed = Get_FutosaIndex(static_cast<int16_t>(d));
    if (deformed >= 0) {
        line.standardKg = wholeKg(barWeightOfLength(deformed, line.choice.lengthMm).raw() * line.choice.Tei_Honsu);
    } else {
        // ウルボン: the bars × the line's stored length × the unit mass.
        const int64_t metresRaw = line.first.teijyaku.value_or(Currency()).raw();
        line.standardKg = wholeKg(line.choice.Tei_Honsu * metresRaw * gramsPerMetre / 1000);
    }
}

} // namespace

std::vector<list::ListLine> readMarkedRows(Database& genba)
{
    // Every column: the name's tags copy the lines into the tag data file.
    return list::readLines(genba,
                           QStringLiteral("SELECT _rowid, * FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ = 1 ORDER BY 登録名, 予備7, "
                                          "加工時間, 部位, 階, 予備2, 太さ, 形状No, 伸切寸, 予備5, 伸定尺, 行No, _rowid"),
                           {}, list::OtherColumns::all());
}

std::vector<NameLine> mergeNameLines(const std::vector<list::ListLine>& rows, bool byStoredLength)
{
    std::vector<NameLine> lines;
    int32_t page = 1;
    int32_t onPage = 0;
    bool breakNext = false;
    for (size_t i = 0; i < rows.size();) {
        NameLine line;
        line.first = rows[i];
        line.kakouJikan = timeOf(rows[i]);
        if (breakNext || onPage == kNameLinesPerPage) {
            ++page;
            onPage = 0;
        }
        line.number = static_cast<int32_t>(lines.size()) + 1;
        line.page = page;
        line.lineOnPage = ++onPage;
        const bool alone = rows[i].keijoNo.value_or(0) == 0;
        do {
            line.count += rows[i].goukei.value_or(0);
            line.assetu += assetuOf(rows[i]);
            line.rowIds.push_back(rows[i].rowId);
            ++i;
        } while (!alone && i < rows.size() && sameBar(line, rows[i], byStoredLength));
        breakNext = i < rows.size() && pageBreaks(line, rows[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}

void chooseNameLines(std::vector<NameLine>& lines, int16_t teijyakuCheck, const list::StandardLengthRules& rules)
{
    for (NameLine& line : lines) {
        const int32_t cut = line.first.kirisun.value_or(0);
        const Currency count = Currency::fromLong(line.count);
        line.choice = teijyakuCheck != 0
                          ? tally::Teijyaku_Honsu_Keisan(cut, count, line.first.teijyaku, rules.allowance)
                          : tally::Teijyaku_Keisan(cut, count, line.futosa(), rules);
        weigh(line);
    }
}

std::array<int32_t, 10> nameLineDimensions(const NameLine& line)
{
    std::array<int32_t, 10> dims{};
    if (line.shape() == 0)
        return dims;
    const QString list = line.first.yobi5 + QLatin1Char(' ');
    for (int16_t n = 0; n < 10; ++n)
        dims[size_t(n)] = list::Get_CommaValue(list, n);
    return dims;
}

void numberNameLineRows(const StampingHold& hold, Database& genba, const std::vector<NameLine>& lines)
{
    // A number an entry elsewhere could write over is never written, as no
    // print mark is (shared/tags/TagMarks.h).
    if (const QString why = hold.whyNotHolding(StampingStep::TagPrint, listDatabaseOf(genba)); !why.isEmpty())
        throw DbError(("tag numbers without the list's lock: " + why).toStdString(), genba.path(),
                      DbError::Kind::Fault);
    std::vector<QVariantList> rows;
    for (const NameLine& line : lines)
        for (int64_t id : line.rowIds)
            rows.push_back({line.number, QVariant::fromValue<qlonglong>(id)});
    Transaction tx(genba);
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET エフNo = 0"));
    genba.execBatch(QStringLiteral("UPDATE 加工テーブル SET エフNo = ? WHERE _rowid = ?"), rows);
    tx.commit();
}

} // namespace qmv::shared::reports
