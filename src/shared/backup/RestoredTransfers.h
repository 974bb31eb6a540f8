#pragma once
// A restore puts a list back as its set was taken, the transfer stamps of
// that moment with it, while the stock keeps every posting made since: a
// line transferred after the set was taken comes back untransferred, and
// the next transfer posts its bars a second time; a line typed and
// transferred after the set was taken is gone from the list, its bars still
// in the stock, and typed again and transferred it is posted twice. What is
// restored stays as it is; the clerk is told. The lines transferred now are
// read before the list is replaced and compared, by the row id a line keeps
// through renumbering, inserts and deletes, with their copies in what the
// restore puts in place.
//
// What a restore found is kept beside the list ("\QMV\DATA\GENBA001.restored",
// the mark) until the clerk has dealt with it: written with the restore's
// other parts (RestoreUnit.h), so whichever program finishes a restore leaves
// it, with the box the restore owes until one program has said it. The
// transfer screens of the list say it while a line that came back
// untransferred is still untransferred; a committed transfer after which
// none is ends it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::backup {

// What became of the transferred lines of a list in a restored copy of it.
struct RestoredTransfers {
    int untransferred = 0; // transferred now, untransferred in the copy
    int takenAway = 0;     // transferred now, not in the copy at all
    int changed = 0;       // transferred in both, with another date or other figures posted
    // The row ids of the lines that came back untransferred, in order (a
    // box the restore owes carries the counts alone).
    std::vector<int64_t> untransferredRows;
    bool any() const { return untransferred > 0 || takenAway > 0 || changed > 0; }
};

// The lines of a list whose 転日付 is a date, each with a digest of what its
// transfer stamped and posted (its transfer dates and the values of
// tally::postedColumns()).
class TransferredLines {
public:
    // Read from the list database at `nativePath` on a connection of its
    // own. A file that holds no list, or cannot be read, gives none: a
    // restore is never kept from going on by what it would only be told.
    static TransferredLines read(const QString& nativePath);

    bool empty() const { return m_lines.empty(); }
    // These lines in the list database at `restoredNativePath`: those that
    // came back untransferred, those the copy does not hold, those that came
    // back with other stamps or figures. A copy that cannot be read tells
    // nothing.
    RestoredTransfers comparedWith(const QString& restoredNativePath) const;

private:
    struct Line {
        int64_t rowId = 0;
        uint64_t digest = 0;
    };
    std::vector<Line> m_lines; // by row id
};

// The transferred lines of every list the register names, read before a
// program that may restore any of them runs; `progress` is told of each
// list (done, total).
struct ListBeforeRestore {
    QString folder;     // the project folder's name, "GENBA001"
    QString project;    // as the restore's messages name it: 工事[ 北棟 ]（GENBA001.MDB）
    QString nativePath; // the list database
    TransferredLines lines;
};
std::vector<ListBeforeRestore> transferredLinesOfEveryList(Database& torvel,
                                                           const std::function<void(int, int)>& progress = {});

// One list's lines after its restore.
struct RestoredList {
    QString folder;
    QString project;
    RestoredTransfers found;
};
// Each list of `before` whose file now holds its transferred lines
// otherwise (untransferred, gone, changed).
std::vector<RestoredList> restoredTransfersOf(const std::vector<ListBeforeRestore>& before);

// What the clerk is told of the lists, in one box: which project, how many
// lines came back untransferred, how many transferred lines the restore
// took away, and what to do so that nothing is posted twice. "" when no
// list has anything to tell.
QString restoredTransfersWarning(const std::vector<RestoredList>& lists);

// ------------------------------------------------------------ the mark

// What the restores of a list left to be told, kept beside it until dealt
// with.
struct RestoredMark {
    QString project;
    // Lines that came back untransferred while the stock has their bars.
    std::vector<int64_t> untransferredRows; // in order
    // Transferred lines the restores took away.
    int takenAway = 0;
    // The box the last restore owes the clerk (its counts), until said.
    std::optional<RestoredTransfers> owed;

    QByteArray encode() const;
    static std::optional<RestoredMark> decode(const QByteArray& bytes);
};

// "\QMV\DATA\GENBA001.restored" (native) of the project folder "GENBA001".
QString restoredMarkPath(const QString& folder);
// The mark of a list; nullopt when it has none (or it cannot be read: a
// mark that cannot be read tells nothing).
std::optional<RestoredMark> readRestoredMark(const QString& folder);
bool writeRestoredMark(const QString& folder, const RestoredMark& mark);
bool writeRestoredMark(const QString& folder, const QByteArray& encoded);
void removeRestoredMark(const QString& folder);

// What a restore of the list of `folder` leaves as its mark, given what it
// found (`sameList`: the set is this slot's own; a set of another slot is
// another list, and the mark of the old one goes): the mark there now with
// this restore's lines added and its box owed; nullopt when the mark is to
// go; the mark there now (or none) when this restore found nothing.
struct MarkAfterRestore {
    enum class Step { Keep, Write, Remove };
    Step step = Step::Keep;
    RestoredMark mark; // for Write
};
MarkAfterRestore markAfterRestore(const QString& folder, const QString& project, const RestoredTransfers& found,
                                  bool sameList);


// The box a restore of the list of `folder` owes, taken: the mark keeps no
// box afterwards (and goes when it has nothing left for the transfer
// screens). The caller holds the backup lock (RestoreUnit.h), so no other
// program takes it meanwhile. nullopt when none is owed.
std::optional<QString> takeOwedWord(const QString& folder);
// Every box a restore owes (its run stopped once the restore was in place,
// before it was said), taken, in the order of the lists' names, each with
// its list's folder; the caller holds the backup lock.
struct OwedWord {
    QString folder;
    QString text;
};
std::vector<OwedWord> takeOwedWords();

// What a transfer screen of the list of `folder` says of it, from the list
// as it stands (`list`, the project database) and the rows of the plan on
// screen; nullopt when there is nothing to say.
struct RestoredNote {
    int untransferred = 0; // lines that came back untransferred and are so still
    int inPlan = 0;        // of them, in the plan on screen
    int takenAway = 0;
};
std::optional<RestoredNote> restoredNoteOf(Database& list, const QString& folder, const std::vector<int64_t>& planRows);
QString restoredNoteText(const RestoredNote& note);
// After a committed transfer of the list, its hold still held: the mark goes
// once no line that came back untransferred is untransferred any more.
void settleRestoredMark(Database& list, const QString& folder);

} // namespace qmv::shared::backup
