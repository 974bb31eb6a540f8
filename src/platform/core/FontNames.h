#pragma once
// The Japanese fonts of the Windows machines that the suite's screens and
// sheets name, and the free families that stand in for them here: the same
// fixed-pitch and proportional designs, so a text is as wide as it was laid
// out to be.

#include <QString>
#include <QStringList>

namespace qmv {

// The stand-in family for a Windows font name in any of its spellings
// ("ＭＳ Ｐゴシック", "MS PGothic", "ms pｺﾞｼｯｸ"); "" for a name that is none
// of them.
QString standInFamily(const QString& windowsFontName);
// The spellings of those names that the suite's screens use.
QStringList windowsFontSpellings();

} // namespace qmv
