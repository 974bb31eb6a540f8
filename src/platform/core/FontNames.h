#pragma once
// The Japanese fonts of the Windows machines that the suite's screens and
// sheets name, and the free families that take their place here: the same
// fixed-pitch and proportional designs, so a text is as wide as it was laid
// out to be.

#include <QString>
#include <QStringList>

namespace qmv {

// The free family for a Windows font name in any of its spellings
// ("ＭＳ Ｐゴシック", "MS PGothic", "ms pｺﾞｼｯｸ"); "" for a name that is none
// of them.
QString substituteFamily(const QString& windowsFontName);
// The spellings of those names that the suite's screens use.
QStringList windowsFontSpellings();

} // namespace qmv
