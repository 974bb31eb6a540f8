#pragma once
// Facts about the machine and the user, in the one trimmed form the suite
// stores and compares.

#include <QDateTime>
#include <QString>

namespace qmv::SystemInfo {

QString computerName();
QString userName();
// Local time to the millisecond; tests may pin it.
QDateTime now();
void setFixedNow(const QDateTime& t);  // invalid QDateTime releases the pin
// Milliseconds for measuring intervals: a clock that never goes back, or
// under a pinned time that time's milliseconds since the epoch.
qint64 elapsedMs();
// Waits `ms` milliseconds with the screen kept responsive. A pinned clock
// stands still, so under it the pause is over at once.
void pause(int ms);

} // namespace qmv::SystemInfo
