#pragma once
// Dates as the forms type and print them: two-digit western years or years of
// the Japanese eras (Meiji 1868-01-01, Taisho 1912-07-30, Showa 1926-12-25,
// Heisei 1989-01-08, Reiwa 2019-05-01). The first year of an era is printed
// "1年", never 元年.

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// Typed year, month and day as "yy/mm/dd". The year is a two-digit western
// year while NyuryokuReki is on (≤ 90 → 20yy), else a year of the era in
// NengouMoji ("H" or "R", counted from KaisiNen). A combination that is no
// date comes back unformatted ("2019/2/30") for the caller's own check.
QString Make_DateText(const Session& s, int16_t year, int16_t month, int16_t day);
// The western year Make_DateText takes a typed year for.
int westernYearOfTyped(const Session& s, int16_t year);

// "#y/m/d#" for the given texts, the day lowered until the date exists
// (31 April → 30); "" when no day of the month is found.
QString Make_DateLiteral(const QString& year, const QString& month, const QString& day);

// Local time "hh:mm:ss.zzz".
QString nowtime();

// The platform's Japanese date formatting: nullopt when it cannot format.
using JapaneseDateFormatter = std::function<std::optional<QString>(const QDate&, const QString&)>;
JapaneseDateFormatter platformJapaneseFormatter();

// A date with era tokens (ggg, gg, g, ee, e, rr, r, yyyy, yy, mm, m, dd, d,
// aaa). Reiwa comes out right also with a formatter that does not know it.
// The text, or the integer 0 when formatting fails.
QVariant Format_NewEra(const QDate& date, const QString& format, int16_t style,
                       const JapaneseDateFormatter& formatter = {});
// The first-year form of the date's era written as "1年".
QString Fix_GannenText(int16_t style, const QDate& date, const QString& text);
QString Conv_GannenTo1Nen(const QString& text, const QString& eraName, const QString& eraAbbrev,
                          const QString& eraLetter);

} // namespace qmv::shared
