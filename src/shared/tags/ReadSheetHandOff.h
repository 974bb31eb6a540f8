#pragma once
// The hand-off of a read-sheet list to the outside read-sheet print program
// (Wexhal4.exe, or Wexhal7.exe for the seventh reader layout): a print
// request in PRTWXLkakouC.mdb, the display marks (表示ﾌﾗｸﾞ) of the rows the
// open requests cover, the list file PRTkakou.csv, then the program, waited
// for.
//
// Nothing is written unless the program and the request database (or its
// template) are there. The dimension lists are rewritten and the rows read
// first; the list file is written under a temporary name; then the request,
// the closing of every open request and the marks are committed in one
// transaction over both databases together with the swap of the list file.
// A failure anywhere leaves the request table, the marks and the previous
// list file as they were.

#include "shared/list/ListLine.h"
#include "shared/tally/RowRange.h"

#include "platform/core/Vb.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qmv {
struct Session;
}

namespace qmv::shared::tags {

// A hand-off that could not be made; what() is fit to show the user.
struct ReadSheetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "\qmv\Wexhal7.exe" for reader layout 7, else "\qmv\Wexhal4.exe".
QString readSheetProgram(int16_t readerLayout);

// How a list file writes its numbers as text. Dador's read-sheet list
// writes them plainly ("7", "-3", "6.5"); pellun's registered-name list puts
// a blank where a negative number's sign stands (" 7", "-3", " 6.5"). The
// bare diameter has no blank in either.
enum class ReadSheetNumbers { Plain, AfterBlank };

// What every line of one list file shares.
struct ReadSheetHeader {
    ReadSheetNumbers numbers = ReadSheetNumbers::Plain;
    int32_t projectNo = 0;
    QString projectName;      // the short name, which the print program reads
    QString memo;             // the memo of the request handled last
    QString sentakuDbMei;     // for the scanned pictures' folder
    // The grade name of the current project for a diameter ("" when none).
    std::function<QString(int32_t diameter)> gradeOf;
};

// The header of the current project (Session) with the given memo and
// number form; the grade names are looked up once per diameter. The session
// must outlive it.
ReadSheetHeader currentReadSheetHeader(Session& s, const QString& memo, ReadSheetNumbers numbers);

// The stock figures of a merged line (the registered-name list): values 13
// to 17 from the line's own standard-length choice and weights in place of
// the row's 伸定尺, 合計 and 伸総計 and the zero weights.
struct ReadSheetFigures {
    vb::Currency length;      // Tei_Nagasa, metres (0 without a choice)
    int64_t pieces = 0;       // Tei_Torisu
    int64_t bars = 0;         // Tei_Honsu
    int64_t fittedKg = 0;
    int64_t standardKg = 0;
};

// One line of the list file: 30 values, every one quoted (a quote inside
// doubled) but the diameter, CP932, ended by CRLF, the numbers in the
// header's form.
// Throws ReadSheetError naming the character when a text holds one CP932
// cannot hold.
QByteArray readSheetLine(const ReadSheetHeader& h, const list::ListLine& row,
                         const ReadSheetFigures* figures = nullptr);

// Writes the list file PRTkakou.csv from its lines under a temporary name
// and puts it in place when complete. Throws ReadSheetError, leaving the
// previous file as it was.
void writeReadSheetFile(const std::vector<QByteArray>& lines);

struct ReadSheetRun {
    std::optional<tally::GyoRange> rows;  // a resolved page/row range; none for all
    int16_t jidouKikaiUmu = 0;
    int16_t jidoukiFilter = 1;
    int16_t readerLayout = 5;
};

// The whole hand-off. Returns the number of lines handed over; 0 when no
// row qualifies, with nothing written or started. Throws ReadSheetError.
int handOffReadSheet(Session& s, const ReadSheetRun& run, const QDateTime& now);

} // namespace qmv::shared::tags
