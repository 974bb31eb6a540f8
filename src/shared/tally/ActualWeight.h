#pragma once
// The actual-weight reports by foreman (Syokucho_Jyuuryo_Syukei) and by
// processing date (Kakoubi_Jyuuryo_Syukei): the rows processed up to the end
// of a period, one line per processing date × member × floor with the weight
// per diameter, ten lines to a page, the weight processed before the period
// carried over onto the first page. The walk builds the page records the
// page printer (Print_JituJyuuryo) prints; it writes nothing to the list and
// leaves every tally untouched.
//
// Dates are the list's own text (予備7, "yy/mm/dd") and compare as text.

#include "shared/tally/TallyResult.h"

#include <QString>

#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::tally {

inline constexpr int kActualWeightLines = 10;

struct ActualWeightPage {
    int32_t foreman = 0;         // 0 in the processing-date report
    int32_t pageNo = 1;          // from 1 per foreman (through the date report)
    // The last page of a foreman (of the date report): the period totals and
    // the grand totals print on it.
    bool lastPage = false;
    // Line slots; an empty slot has key " ", member 0 and floor 0.
    Arr<QString, kActualWeightLines> Jitu_GyoKey{};
    Arr<int32_t, kActualWeightLines> Jitu_GyoBui{};
    Arr<int32_t, kActualWeightLines> Jitu_GyoKai{};
    // Syu_ToriJyuuryo(diameter, slot).
    Arr<Arr<Currency, kActualWeightLines>, 12> weights{};
    // Carried-over weight per diameter (printed on page 1).
    Arr<Currency, 12> Jitu_DiaJyuuryo{};
    // Period totals per diameter so far: each line's weight in whole kg.
    Arr<Currency, 12> Syu_ToriJyuuryoKei{};
    int linesUsed = 0;
};

struct ActualWeightReport {
    QString periodStart;
    QString periodEnd;
    std::vector<ActualWeightPage> pages;
};

// foreman 999 reports every foreman in turn.
ActualWeightReport Syokucho_Jyuuryo_Syukei(Database& db, const QString& periodStart, const QString& periodEnd,
                                           int32_t foreman);
ActualWeightReport Kakoubi_Jyuuryo_Syukei(Database& db, const QString& periodStart, const QString& periodEnd);

} // namespace qmv::shared::tally
