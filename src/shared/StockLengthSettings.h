#pragma once
// Registration of the stock-length limits: the project's take-off database,
// the template Hiroikhn.mdb (the limits of new projects) and the 24 limit
// keys of ZAVUV.INI [zev]. The texts are stored as typed; they are checked
// here first, so nothing is written when one would not be a usable limit.

#include <QString>

#include <array>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// True exactly for 3500, 4000 .. 12000 mm.
bool Is_TeijyakuMm(double mm);

// The length a box's text stands for: its leading number (blanks ignored,
// "4000mm" reads 4000, "4,000" reads 4, letters read 0); nullopt when the
// number lies beyond a double.
std::optional<double> limitLength(const QString& text);
// Whether the text reads as a valid stock length.
bool isLimitText(const QString& text);

QString teijyakuRangeMessage();              // "定尺は 3500 ～ 12000 mmです。"
QString minAboveMaxMessage(size_t diameter); // "D19の最小寸法が最大寸法を超えています。"
QString diameterName(size_t diameter);       // "D10" .. "D51"

// Minimum and maximum texts per diameter, D10 .. D51.
struct LimitTexts {
    std::array<QString, 12> mins;
    std::array<QString, 12> maxs;
};

// The box a check stopped at: which half (0 this project, 1 initial values),
// which diameter, minimum or maximum, and the message to show.
struct LimitProblem {
    int half = 0;
    size_t diameter = 0;
    bool maximum = false;
    QString message;
};

// The first problem: every text in Enter order (this project's chain, then
// the initial values', minimum before maximum per diameter) must read as a
// valid length; then no minimum may lie above its maximum, in the same order.
std::optional<LimitProblem> checkLimits(const LimitTexts& project, const LimitTexts& initial);

enum class LimitSave { Saved, NothingSaved, SettingsNotSaved };
struct LimitSaveOutcome {
    LimitSave result = LimitSave::Saved;
    QString message;  // the message box text when not Saved
};

// Stores the project's limits in DataFolder + HiroiDBMei and the initial
// limits in the template, in one transaction over both files, then writes the
// project's limits to ZAVUV.INI [zev] in one rewrite. A database that is
// missing, cannot be opened or written, or lacks 鉄筋基本値 or one of its
// fields leaves everything as it was. The first row of each table changes
// (its 24 limit fields); an empty table gets one row with all 51 fields.
LimitSaveOutcome saveLimits(const Session& s, const LimitTexts& project, const LimitTexts& initial);

} // namespace qmv::shared
