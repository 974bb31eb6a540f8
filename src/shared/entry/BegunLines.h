#pragma once
// The new lines one opening of an entry screen began, from the moment the
// grid stores one to the screen's leaving: what decides whether such a line
// stays is what it holds, never the key that led away from it. At leaving a
// begun line stays when it passes its entry's end test (below) and goes,
// logged, when it does not; a line the opening did not begin (stored before
// it opened, by the reader, another program or an older version) is never
// taken away, whatever it lacks.
//
// The lines are also kept with the list, in the table 入力中の新規行 of the
// project database, each written in the transaction that stores its line
// and named by the opening that began it. Each opening holds a lock file of
// its own in the project folder while it runs (with the list's own lock,
// OpeningLocks.h), and lets go of both as it ends; when the list is next opened
// by any entry, the begun lines of an opening whose program has gone (its
// lock is no longer held: the program was stopped, or the machine) are
// judged as that opening's leaving would have judged them. An opening still
// running in another program is left alone, and so is one on another
// machine, which cannot be judged from here.

#include "shared/OpeningLocks.h"
#include "shared/list/ListLine.h"
#include "shared/list/ListRepository.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace qmv {
class Database;
struct Session;
} // namespace qmv

namespace qmv::shared::entry {

// What a begun line must hold to stay when its entry is left.
enum class EndTest {
    // The processing-list entry (zoriri's, Dador's, pellun's): 伸切寸, 本数,
    // ヶ所 and 合計 above 0 and 定尺本 given.
    ProcessingList,
    // The weight entry JR: 本数 or 伸切寸 given.
    WeightEntry,
};

// A line passes when it holds what the test asks for, or when it was left
// blank on purpose (行ステータス "N").
bool passesEndTest(EndTest test, const shared::list::ListLine& line);

// The table and its screen names.
inline const QString kBegunLinesTable = QStringLiteral("入力中の新規行");
inline const QString kProcessingListScreen = QStringLiteral("DADOR");
inline const QString kWeightEntryScreen = QStringLiteral("JR");

// The log wording of a begun line of a stopped program that the next opening
// removed.
inline const QString kInterruptedLineLog = QStringLiteral(" は、中断された入力の新規の行何も入力なし。 ");

class BegunLines {
public:
    // `screen` names the entry in the record (kProcessingListScreen, kWeightEntryScreen).
    BegunLines(EndTest test, QString screen);
    ~BegunLines();
    BegunLines(const BegunLines&) = delete;
    BegunLines& operator=(const BegunLines&) = delete;

    EndTest test() const { return m_test; }
    // The line passes the end test with what its checks accepted: a figure
    // the line only took over from the line above, and whose check never
    // accepted it (a value typed over it was refused, say), is not given.
    bool passes(const shared::list::ListLine& line) const;

    // ---- The figures of a line ----
    // A figure (伸切寸, 本数 or ヶ所, by field name; the weight entry's 太さ
    // too) the line `rowId` (0: the new line in hand) took over from the line
    // above: not given until its check accepts it (accepted), whatever was
    // typed over it meanwhile.
    void prefilled(int64_t rowId, const QString& field);
    void accepted(int64_t rowId, const QString& field);
    // The figure of the line is one it took over and its check has not
    // accepted yet.
    bool takenOver(int64_t rowId, const QString& field) const { return m_unconfirmed.value(rowId).contains(field); }
    // The grid's new line is begun afresh: nothing taken over yet.
    void newLineInHand() { m_unconfirmed.remove(0); }

    // ---- The opening ----
    // Takes the record of the list in `s.dbGenba` in hand for this opening:
    // the table is made when the file lacks it, the opening's locks are
    // those the entry's load took (`hold`; without one they are taken here
    // in `projectFolder`, a Windows path), held until the opening ends, and
    // the begun lines of openings whose program has gone are judged: those
    // that fail their screen's test go (logged into the day log as
    // kInterruptedLineLog), and their record with them. Returns the lines
    // removed. A list whose record cannot be kept (no table) is worked on as
    // before, its begun lines known to this opening only; a failure to
    // clear is logged and the lines stay.
    std::vector<shared::list::RemovedRow> open(Session& s, const QString& projectFolder,
                                               std::shared_ptr<OpeningHold> hold = {});
    // True while the begun lines are written into the list's record.
    bool recording() const { return m_recording; }
    // Whether the line `rowId` is a begun line of another opening that was
    // still running when this one opened (in another program, or on another
    // machine): that opening's to finish, never this one's to reopen.
    bool begunElsewhere(int64_t rowId) const;

    // ---- A new line's life ----
    // Inside the transaction that stores a new line as row `rowId`: its
    // record (nothing while not recording). Throws DbError, so that the line
    // is not stored without it.
    void record(Database& db, int64_t rowId) const;
    // Once the line is stored: noted as begun (once).
    void stored(int64_t rowId);
    // The rows begun, in the order they were stored.
    const QList<int64_t>& rows() const { return m_rows; }

    // ---- Leaving ----
    // The begun lines, as the list holds them now, that fail the test; a
    // line no longer in the list is passed over.
    QList<int64_t> failing(Database& db) const;
    // Once the failing ones are gone: the lines are no longer begun and
    // their record goes (with `ending`, the whole record of this opening and
    // its lock; otherwise only the record of `removed`). A record that
    // cannot be cleared is left for the next opening, which clears it.
    void settled(Database& db, const QList<int64_t>& removed, bool ending);
    // The opening ends without settling (the list could not be changed): its
    // locks go and its record stays, for the next opening to judge.
    void letGo();

private:
    void release();
    void passOver(Database& db, const QString& opening);

    EndTest m_test;
    QString m_screen;
    QString m_opening;  // the opening's id in the record
    std::shared_ptr<OpeningHold> m_hold; // the list's locks and the opening's own
    bool m_recording = false;
    QList<int64_t> m_rows;
    QSet<int64_t> m_elsewhere;  // begun lines of openings running elsewhere
    std::shared_ptr<Database> m_db;  // the list whose record is kept
    // The figures taken over and not accepted yet, by row (0: the new line
    // in hand).
    QHash<int64_t, QSet<QString>> m_unconfirmed;
};

} // namespace qmv::shared::entry
