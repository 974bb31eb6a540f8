#pragma once
// The tag data file EFUkakou.mdb of the outside free-layout tag printer
// (Davura.exe): one row per tag in its 加工テーブル, under the processing
// list's own field names. One writer for every tag form of the suite.
//
// The file is made from its template under a temporary name and takes the
// place of EFUkakou.mdb only when complete, so the tag printer never reads a
// half-written file; nothing waits for it afterwards.

#include "shared/list/ListLine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace qmv {
struct Session;
namespace shared {
class StampingHold;
}
} // namespace qmv

namespace qmv::shared::tags {

// A hand-off that could not be completed; what() is fit to show the user.
struct TagHandOffError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline const QString kTagPrinterProgram = QStringLiteral("\\qmv\\efu\\Davura.exe");

// The 予備6 of a tag row: the reader's picture reference re-pointed to the
// project's picture files ("\QMV\DATA\GENBA" + slot + the reference less its
// last character + "B"); Null when there is none to point to (shorter than
// 19 characters, or a reference that is no bare name).
QVariant tagPictureReference(const QString& sentakuDbMei, const QString& yobi6);

// Writes the tag data file from the rows, in their order. A row without
// 形状No, 太さ or 伸切寸 gets no tag row. With the short-standard switch a row
// whose 伸定尺 is below 3.6 gets 0 in 定尺, 伸本定 and 伸定尺. Returns the
// row ids of the rows written, for the caller to mark. Throws
// TagHandOffError (file untouched) on a missing template, a file the tag
// printer still holds, or a row that cannot be written.
// Columns of the tag table beyond the processing list's (メモ, 本数定 ...):
// written for every row, from `values` (a column it leaves out keeps the
// template's default, unless the list has a column of that name).
struct TagRowValues {
    QStringList columns;
    std::function<QVariantMap(const list::ListLine&)> values;
};
std::vector<int64_t> Write_EfuDadorMdb(Session& s, const std::vector<list::ListLine>& rows, bool teiPrtSwitch,
                                       const TagRowValues& more = {});

// The tag data file as its empty template: what a free-layout run leaves
// when the paper choice was cancelled, so the tag printer started by hand
// prints no tags of an earlier run. Throws TagHandOffError as above.
void resetTagDataFile(Session& s);

// The whole free-layout hand-off of a tag form: the tag printer must be
// installed; the file is written, the rows marked with one stamp in one
// transaction under `hold`, and the tag printer started from "\qmv\" with "layout,start"
// without waiting. Returns the number of tag rows. Throws TagHandOffError
// with nothing written or marked when the program is missing or `hold` is
// not the tag print's hold of the list.
int handOffToTagPrinter(const StampingHold& hold, Session& s, const std::vector<list::ListLine>& rows,
                        bool teiPrtSwitch, int32_t layoutNo, int32_t startPosition, const QDateTime& now);

} // namespace qmv::shared::tags
