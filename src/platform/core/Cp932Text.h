#pragma once
// Text bound for one of the suite's CP932 files (the read-sheet list, the
// CSV files, INI values): a character CP932 cannot hold would be written as
// "?" and read back as another text, so such text is refused before anything
// is written, naming the character. The text boxes refuse the same
// characters as they are typed (TextBox).

#include <QString>
#include <QStringList>

namespace qmv::cp932 {

// Whether `encoded`, the CP932 form of `text` (vb::ToCp932), holds all of
// it: for a writer that encodes anyway, the check costs nothing more.
bool holdsAll(const QString& text, const QByteArray& encoded);

// The first character of `text` that CP932 cannot hold (a surrogate pair as
// one character); empty when CP932 holds all of it.
QString firstUnheld(const QString& text);

// What the user is told when `text` cannot be written into `file` (a name
// the user knows, such as "PRTkakou.csv"): the file, the character and the
// text that holds it. Empty when CP932 holds the text.
QString refusal(const QString& file, const QString& text);

// The same for several texts bound for one file: the first that CP932
// cannot hold is named. Empty when CP932 holds them all.
QString refusal(const QString& file, const QStringList& texts);

} // namespace qmv::cp932
