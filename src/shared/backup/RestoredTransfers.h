#pragma once
// A restore puts a list back as its set was taken, the transfer stamps of
// that moment with it, while the stock keeps every posting made since: a
// line transferred after the set was taken comes back untransferred, and
// the next transfer posts its bars a second time. What is restored stays
// as it is; the clerk is told. The lines transferred now are read before
// the list is replaced and compared, by the row id a line keeps through
// renumbering, inserts and deletes, with their copies in what the restore
// puts in place.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::backup {

// What became of the transferred lines of a list in a restored copy of it.
struct RestoredTransfers {
    int untransferred = 0; // transferred now, untransferred in the copy
    int changed = 0;       // transferred in both, with another date or other figures posted
    bool any() const { return untransferred > 0 || changed > 0; }
};

// The lines of a list whose 転日付 is a date, with what their transfer posted.
class TransferredLines {
public:
    // Read from the list database at `nativePath` on a connection of its
    // own. A file that holds no list, or cannot be read, gives none: a
    // restore is never kept from going on by what it would only be told.
    static TransferredLines read(const QString& nativePath);

    bool empty() const { return m_lines.empty(); }
    // These lines' copies in the list database at `restoredNativePath`. A
    // line the copy does not hold is no line of it: the copy brings back
    // nothing of it to post again.
    RestoredTransfers comparedWith(const QString& restoredNativePath) const;

private:
    // The transfer dates and the figures a transfer posts of a line, one
    // value after another.
    std::unordered_map<qint64, QByteArray> m_lines;
};

// The transferred lines of every list the register names, read before a
// program that may restore any of them runs.
struct ListBeforeRestore {
    QString project;    // as the restore's messages name it: 工事[ 北棟 ]（GENBA001.MDB）
    QString nativePath; // the list database
    TransferredLines lines;
};
std::vector<ListBeforeRestore> transferredLinesOfEveryList(Database& torvel);

// One list's lines after its restore; `project` empty for the one list a
// screen restored.
struct RestoredList {
    QString project;
    RestoredTransfers found;
};
// Each list of `before` whose file now holds copies of its transferred
// lines that would post again or differ.
std::vector<RestoredList> restoredTransfersOf(const std::vector<ListBeforeRestore>& before);

// What the clerk is told of the lists: "" when no line came back
// untransferred or changed.
QString restoredTransfersWarning(const std::vector<RestoredList>& lists);

} // namespace qmv::shared::backup
