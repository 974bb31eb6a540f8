/*
 * Sums one day's entries of a project and yard into twelve diameter slots, lets the two weights of
 * a slot be changed and hands the changed ones back as row writes. loadDay fills a LoadedDay with
 * two equal copies of the slots; editDay and takeEdits change `sizes` only, and writeDay compares
 * it with `stored` to find what to write. showDay has to fill the weight table before takeEdits
 * reads it back, or the table's earlier content lands in the day. The remaining functions check
 * typed text and answer with an empty string, or with the message for the first fault.
 */
#include "shared/tally/DayCorrection.h"

#include "platform/core/Vb.h"
#include "shared/CodeTables.h"

#include <QRegularExpression>

#include <algorithm>

namespace qmv::shared::tally {

bool validDayKey(const DayKey& key)
{
    return key.project >= 1 && key.project <= 500 && key.yard >= 1 && key.yard <= 6 && key.day.isValid();
}

// nullopt means the query gave no rows. A day whose rows all carry a diameter outside the code
// table still loads, with every slot at zero rows and so closed to editing.
std::optional<LoadedDay> loadDay(DailyEntries& entries, const DayKey& key)
{
    const std::vector<DayRow> rows = entries.dayRows(key.project, key.yard, key.day);
    if (rows.empty())
        return std::nullopt;
    LoadedDay day;
    day.key = key;
    for (const DayRow& r : rows) {
        const int i = Get_FutosaIndex(static_cast<int16_t>(r.futosa));
        if (i < 0)
            continue;
        DiameterDay& d = day.sizes[size_t(i)];
        d.weight += r.weight.value_or(Currency());
        d.fitted += r.fitted.value_or(Currency());
        ++d.rows;
        // Each row overwrites the id, so it identifies the slot's row only while `rows` stays 1,
        // which is the condition editable() tests.
        d.rowId = r.rowId;
    }
    // Copied after the last row is added; taken earlier, the later rows would look like edits to
    // writeDay.
    day.stored = day.sizes;
    return day;
}

void showDay(const LoadedDay& day, WeightTable& table)
{
    Arr<Currency, 12> standard{}, fitted{};
    for (size_t i = 0; i < day.sizes.size(); ++i) {
        standard[i] = day.sizes[i].weight;
        fitted[i] = day.sizes[i].fitted;
    }
    table.setWeights(standard, fitted, true);
}

void takeEdits(LoadedDay& day, const WeightTable& table)
{
    for (int i = 0; i < 12; ++i) {
        // The result can be ignored: editDay turns down a slot that is not editable, and that slot
        // keeps its loaded sum.
        editDay(day, i, 1, table.standardWeight(i));
        editDay(day, i, 2, table.installedWeight(i));
    }
}

std::optional<Currency> readWeightCell(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QStringLiteral("㎏")))
        t = t.left(t.size() - 1).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Commas have to split the digits in threes: "1,234.5" passes and is read as 1234.5, "12,34"
    // is refused.
    static const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    // The pattern sets no limit on the digits, so a value the conversion throws on is answered
    // like text that is no number.
    try {
        return Currency::fromVariant(QString(t).remove(u','));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString refusedDiameterMessage(const DiameterDay& d, const QString& label)
{
    if (d.rows == 0)
        return QStringLiteral("%1 はこの日のデータがないため、修正できません。").arg(label);
    return QStringLiteral("%1 はこの日のデータが %2 行あり、その合計を表示しています。")
               .arg(label)
               .arg(d.rows)
        + QLatin1Char('\r') + QStringLiteral("合計の重量は、ここでは修正できません。");
}

bool editDay(LoadedDay& day, int sizeIndex, int column, Currency value)
{
    if (sizeIndex < 0 || sizeIndex >= 12 || (column != 1 && column != 2))
        return false;
    DiameterDay& d = day.sizes[size_t(sizeIndex)];
    if (!d.editable())
        return false;
    (column == 1 ? d.weight : d.fitted) = value;
    return true;
}

int writeDay(DailyEntries& entries, const LoadedDay& day)
{
    std::vector<WeightWrite> writes;
    for (size_t i = 0; i < day.sizes.size(); ++i) {
        const DiameterDay& now = day.sizes[i];
        const DiameterDay& was = day.stored[i];
        // A change in either weight sends both, because one write carries the pair for its row.
        if (now.editable() && (now.weight != was.weight || now.fitted != was.fitted))
            writes.push_back({now.rowId, now.weight, now.fitted});
    }
    if (writes.empty())
        return 0;
    return entries.writeWeights(writes);
}

QString checkShippingRow(const QString& date, const QString& project, const QString& foreman,
                         const QString& floor, const QString& weight)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    if (!vb::ParseDate(date.trimmed()))
        return QStringLiteral("日付が正しくありません。");
    if (!whole.match(project.trimmed()).hasMatch())
        return QStringLiteral("工事Noは整数で入力して下さい。");
    if (!whole.match(foreman.trimmed()).hasMatch())
        return QStringLiteral("職長番号は整数で入力して下さい。");
    if (!whole.match(floor.trimmed()).hasMatch())
        return QStringLiteral("階は整数で入力して下さい。");
    if (!readWeightCell(weight))
        return QStringLiteral("重量は数値で入力して下さい。");
    return {};
}

namespace {

std::optional<int32_t> wholeNumber(const QString& text, bool minusAllowed)
{
    // Nine digits at most keep the value under 999,999,999, so the cast to 32 bits loses nothing.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    static const QRegularExpression signedDigits(QStringLiteral("^-?\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!(minusAllowed ? signedDigits : digits).match(t).hasMatch())
        return std::nullopt;
    return static_cast<int32_t>(t.toLongLong());
}

std::optional<int32_t> floorOf(const QString& text)
{
    const auto n = wholeNumber(text, true);
    if (!n || *n < -3 || *n > 78)
        return std::nullopt;
    return n;
}

QDate twoDigitDate(const QString& year, const QString& month, const QString& day)
{
    const auto y = wholeNumber(year, false);
    const auto m = wholeNumber(month, false);
    const auto d = wholeNumber(day, false);
    // The length test looks at the typed text: "25" gives 2025, while "025" is refused although
    // its value is in range.
    if (!y || !m || !d || year.trimmed().size() > 2 || *y < 2 || *y > 50)
        return {};
    return QDate(2000 + *y, *m, *d);  // invalid for a day the month lacks
}

} // namespace

QString readRedating(const RedatingBoxes& b, Redating& out)
{
    const auto registered = wholeNumber(b.registered, false);
    if (!registered)
        return QStringLiteral("登録番号は整数で入力して下さい。");
    const QDate from = twoDigitDate(b.fromYear, b.fromMonth, b.fromDay);
    if (!from.isValid())
        return QStringLiteral("修正する日付が正しくありません。");
    const auto first = floorOf(b.fromFloor);
    const auto second = floorOf(b.toFloor);
    if (!first || !second)
        return QStringLiteral("階は-3から78までで入力して下さい。");
    const QDate to = twoDigitDate(b.toYear, b.toMonth, b.toDay);
    if (!to.isValid())
        return QStringLiteral("新しい日付が正しくありません。");
    // "3 階から 4 階までを" and "4 階から 3 階までを" mean the same floors.
    const auto [low, high] = std::minmax(*first, *second);
    // `out` is assigned only here, after the last check, so a refused input leaves it as it was.
    // The higher floor goes in first: 3 and 4 typed either way give 4, then 3.
    out = Redating{*registered, high, low, from, to};
    return {};
}

QString checkRedatedRow(const QString& date, const QString& registered, const QString& floor)
{
    if (!vb::ParseDate(date.trimmed()))
        return QStringLiteral("日付が正しくありません。");
    // A minus is accepted here, unlike for the registered number in readRedating.
    if (!wholeNumber(registered, true))
        return QStringLiteral("登録Noは整数で入力して下さい。");
    if (!floorOf(floor))
        return QStringLiteral("階は-3から78までで入力して下さい。");
    return {};
}

} // namespace qmv::shared::tally
