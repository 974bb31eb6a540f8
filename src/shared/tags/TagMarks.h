#pragma once
// Print marks of the tag runs: the rows that got a tag (or a line of a range
// tag, or a row of the tag data file) get エフ印刷指示F "済" and one stamp of
// the run in エフ印刷指示日時, all in one transaction of the project database,
// once the run has ended without error, with the list in the run's hands
// (shared/StampingHold.h).

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace qmv {
struct Session;
namespace shared {
class StampingHold;
}
} // namespace qmv

namespace qmv::shared::tags {

inline const QString kPrintedMark = QStringLiteral("済");

// "yyyy/MM/dd HH:mm:ss": 19 characters, within the column's 20.
QString runStamp(const QDateTime& at);

// Marks the rows (by row id) of the list open in `s` with the stamp;
// nothing when there are none. With tag numbers (one per row) each row's
// エフNo takes its number in the same transaction. `hold` is the tag print's
// hold of that list. Throws DbError and marks nothing when the update fails
// or `hold` does not hold the list.
void markPrinted(const StampingHold& hold, Session& s, const std::vector<int64_t>& rowIds, const QString& stamp,
                 const std::vector<int32_t>& tagNumbers = {});

// Throws the DbError markPrinted throws when `hold` is not the tag print's
// hold of the list open in `s`. The runs ask it before they set up the
// printer, draw a tag or write the tag data file: a run that may not mark
// its rows prints nothing, for tags on paper with no mark behind them
// would be printed again by the next run.
void requirePrintHold(const StampingHold& hold, const Session& s);

} // namespace qmv::shared::tags
