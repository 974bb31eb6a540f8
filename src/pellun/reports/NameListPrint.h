#pragma once
// The printed list of registered names: A4 portrait, thirty names a page,
// each with its number, text and the two weights, under the project name,
// the title, the page number and the date.

#include "shared/Session.h"
#include "shared/registered/RegisteredNames.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qmv {
class PrintContext;
}

namespace qmv::pellun::reports {

inline constexpr int kNamesPerPage = 30;

// The header date: "yy 年 MM 月 dd 日" with style 1, else the era name, a
// blank, the era year right-aligned in two, and the same.
QString listDate(const QDate& date, int16_t hizukeHyouki);

// Draws the pages of the names (all of them as given, in order).
void drawNameList(PrintContext& p, const QString& projectName, const std::vector<shared::registered::RegisteredName>& names,
                  const QString& dateText);

// Prints the picked names, or every name when none is picked, in number
// order whatever the order given, on the report printer, which is put back
// afterwards. Returns false (nothing printed) when there is no name. A print
// error discards the job and reaches the caller.
bool printNameList(Session& s, const std::vector<shared::registered::RegisteredName>& all, int16_t hizukeHyouki,
                   const QDate& today);

} // namespace qmv::pellun::reports
