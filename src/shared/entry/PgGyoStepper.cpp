#include "shared/entry/PgGyoStepper.h"

namespace qmv::shared::entry {

namespace {
// Key codes as the key handlers number them.
constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kInsert = 45, kDelete = 46, kF3 = 114, kF12 = 123;
} // namespace

bool PgGyoThrottle::press(qint64 nowMs)
{
    ++PgGyoKeyCount;
    // Elapsed time, not the tenths digit of a clock text: two presses ten
    // seconds apart are far apart, two presses either side of a tenth are not.
    const bool step = !lastStepMs || nowMs - *lastStepMs >= kPgGyoStepIntervalMs || PgGyoKeyCount > 4;
    if (step) {
        lastStepMs = nowMs;
        PgGyoKeyCount = 0;
    }
    return step;
}

PgGyoMove pgGyoMove(int vbKey, int position, int rowCount)
{
    // Positions, not 行No: a list whose numbers have gaps or doubles until the
    // next renumbering must still stop at its first and last rows.
    if (vbKey == kUp)
        return position > 0 ? PgGyoMove::Previous : PgGyoMove::None;
    if (vbKey == kDown)
        return position < rowCount - 1 ? PgGyoMove::Next : PgGyoMove::None;
    return PgGyoMove::None;
}

bool pgGyoHandsBack(int vbKey)
{
    return vbKey == kEnter || vbKey == kEscape || vbKey == kInsert || vbKey == kDelete
           || (vbKey >= kF3 && vbKey <= kF12);
}

QString pgGyoCaption(const QVariant& page, const QVariant& row)
{
    const QString cr = QStringLiteral("\r");
    return page.toString() + cr + QStringLiteral("/") + cr + row.toString();
}

} // namespace qmv::shared::entry
