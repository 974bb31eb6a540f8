#pragma once
// The stepping rules of the page/row pop-up PgGyoCntFrm, without widgets.
// Up and Down move the processing list one row, slowed down while a key
// repeats; the command keys are handed back to the entry form.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace qmv::shared::entry {

// Shortest time between two steps of a held arrow key, in milliseconds.
inline constexpr qint64 kPgGyoStepIntervalMs = 100;

// Program-wide state of the arrow-key throttle (PgGyoKeyCount, also named
// PgGyoUpCnt, and the time of the last step). It lives as long as the
// program; the entry form's load calls reset().
struct PgGyoThrottle {
    int32_t PgGyoKeyCount = 5;
    std::optional<qint64> lastStepMs;  // monotonic clock; none before the first step

    // So that the first press after the entry form opened always steps.
    void reset() { PgGyoKeyCount = 5; }
    // One Up or Down press at `nowMs` (a monotonic clock in milliseconds).
    // True when it steps: 100 ms or more after the last step, or the fifth
    // press since it.
    bool press(qint64 nowMs);
};

enum class PgGyoMove { None, Previous, Next };

// Where an arrow that steps moves the list, bounded by the current row's
// position (0 = first row; rowCount = the add-new row below the last):
// Up while not on the first row, Down while above the last row.
PgGyoMove pgGyoMove(int vbKey, int position, int rowCount);

// The keys the pop-up hands back to the entry form after hiding itself:
// Enter, Esc, Insert, Delete, F3 to F12.
bool pgGyoHandsBack(int vbKey);

// Caption of PgGyoLbl: page, CR, "/", CR, row.
QString pgGyoCaption(const QVariant& page, const QVariant& row);

} // namespace qmv::shared::entry
