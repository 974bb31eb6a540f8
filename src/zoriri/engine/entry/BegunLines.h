#pragma once
// The new lines one opening of an entry form began and has not finished:
// the only lines leaving the form takes away (and a range copy, which puts
// its copies behind the last line). A line counts as finished once the user
// confirmed its last box or cell after every check passed; a line that was
// stored before the form opened, or that the user finished, is never among
// them, whatever it lacks.

#include <QList>

#include <cstdint>

namespace qmv::zoriri::entry {

class BegunLines {
public:
    // The grid's new row is begun afresh: nothing of it is finished yet.
    void newLineStarted() { m_inHandFinished = false; }
    // The user finished the new line in hand; the grid is about to store it.
    void finishLineInHand() { m_inHandFinished = true; }
    bool lineInHandFinished() const { return m_inHandFinished; }
    // The grid stored its new line as row `rowId`: begun and unfinished
    // unless it was finished first.
    void stored(int64_t rowId);
    // A stored line finished afterwards (the user came back to it and went
    // through to its end, or kept it as a blank line).
    void finished(int64_t rowId) { m_unfinished.removeAll(rowId); }
    bool isUnfinished(int64_t rowId) const { return m_unfinished.contains(rowId); }
    // The rows begun and not finished, in the order they were stored.
    const QList<int64_t>& unfinished() const { return m_unfinished; }
    // Once they have been removed.
    void clearUnfinished() { m_unfinished.clear(); }

private:
    QList<int64_t> m_unfinished;
    bool m_inHandFinished = false;
};

} // namespace qmv::zoriri::entry
