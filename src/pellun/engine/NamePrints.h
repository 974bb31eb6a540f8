#pragma once
// The prints of the registered-name print screen (PRTWexhal), without the
// screen: the print requests of the picked names and the row marks, the
// marked rows in print order, and the two hand-offs written from them: the
// tag data of the tag printer and the read-sheet list file. The detail sheet
// itself is the shared registered-name sheet.
//
// Each step is all or nothing: the requests, the marks and the closing of
// the open requests are one transaction over the project and request
// databases; the tag file and the list file take their places only when
// complete; the stamps on the processing rows (エフNo, エフ印刷指示F and its
// time) are one transaction after the tag file is in place. The steps that
// stamp the rows are handed the print's hold of the list
// (shared/StampingHold.h) and write nothing without it.

#include "shared/reports/NameLines.h"
#include "shared/tags/PrintRequests.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <vector>

namespace qmv {
struct Session;
namespace shared {
class StampingHold;
}
} // namespace qmv

namespace qmv::pellun {

// A step that could not be made; what() is fit to show the user, and
// nothing of the step was written.
struct NamePrintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The screen's load repair of the whole list, one statement in one
// transaction: 加工日 takes a set 予備7, a Null 予備7 becomes "", a steel
// class of 0, 1 or Null becomes 1. A ListPass of this name: beside another
// program's step it is left, owed, and the print makes it under its own
// hold of the list before it reads the lines (markedRowsInPrintOrder).
// Throws NamePrintError.
inline const QString kPrintFieldsPass = QStringLiteral("pellun's print fields");
void repairPrintFields(Session& s);

// One request per picked name (in the list's order), then the marking of
// every open request. Returns the memo of the last request handled
// (PrtMemo). Throws NamePrintError.
QString requestAndMark(Session& s, const std::vector<shared::tags::PrintRequest>& requests, const QDateTime& now);

// Yobi5_KeijouSunpou and the print order query: the marked rows. Throws
// NamePrintError("Yobi5_KeijouSunpou") or ("Error_Group_PrintData_Keijou").
std::vector<shared::list::ListLine> markedRowsInPrintOrder(Session& s);

// The lines of the marked rows with their standard lengths and weights
// under pellun's rules (TeijyakuCheck: the rows' own 伸定尺). The detail
// sheet and the tag data split by the stored length when TeijyakuCheck is
// set; the read-sheet list never does.
enum class NameOutput { DetailSheet, TagData, ReadSheetList };
std::vector<shared::reports::NameLine> nameLinesFor(Session& s, const std::vector<shared::list::ListLine>& rows,
                                                    NameOutput output, int16_t teijyakuCheck);

// Numbers the detail sheet's rows: エフNo 0 on every row, then each line's
// number on its rows, under `hold`. Throws NamePrintError.
void numberSheetRows(const shared::StampingHold& hold, Session& s, const std::vector<shared::reports::NameLine>& lines);

// The read-sheet list file PRTkakou.csv of the lines. Throws NamePrintError.
void writeNameReadSheet(Session& s, const std::vector<shared::reports::NameLine>& lines, const QString& memo);

// The tag data file EFUkakou.mdb of the lines (one tag row a line, its page
// and line, 行No the line's number), then the stamps on the rows under
// `hold`. Returns the number of tag rows. Throws NamePrintError.
int writeNameTagData(const shared::StampingHold& hold, Session& s, const std::vector<shared::reports::NameLine>& lines,
                     const QString& memo, const QDateTime& now);

// The tag row of one line, as written into the tag data file.
shared::list::ListLine nameTagRow(const shared::reports::NameLine& line);

} // namespace qmv::pellun
