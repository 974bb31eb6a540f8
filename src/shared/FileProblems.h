#pragma once
// How a database file that failed is said, in every program and at every
// step: one box naming the file, whether another program holds it, it
// cannot be written, the disk is full, its permissions or something else
// under its name keep it from being opened, it is damaged or missing, or a
// slip of the program's own stopped the work, and what to do. The driver's
// own words (its text and the statement) never go into the box: they go to
// the day log of the run, where the shop's support reads them.

#include "platform/db/Database.h"

#include <QString>

#include <exception>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// What the user does again once the file is put right.
enum class Retry {
    Operation,  // the command ("もう一度操作して下さい")
    Start,      // the program ("もう一度起動して下さい")
};

// The box's words for a database failure: the file's name and what to do.
// A DbError that names no file is an engine's own message and is said as
// it stands.
QString fileProblemText(const DbError& e, Retry retry = Retry::Operation);

// What a full disk is said as, in every box that meets one: the folder of
// the file that could not be written, and what to do, up to the words of
// what to do again ("…空きを作ってから、"), which the caller ends.
QString diskFullText(const QString& nativeFile);

// What a box says of a settings file (INI) that could not be written: the
// box's own first sentence `lead`, then why the last write of this thread
// failed (Ini::lastWriteFailure) and what to do, in the words of the
// database boxes above. The caller adds the box's further lines.
QString iniWriteFailureText(const QString& lead, Retry retry = Retry::Operation);

// What a box says of a settings file (INI) that is there but cannot be
// read (this user may not read it, or a folder stands under its name): the
// file, why and what to do, in the words of the database boxes; empty when
// it reads or is not there. Such a file is never taken for an empty one.
QString unreadableSettingsText(const QString& windowsPath, Retry retry = Retry::Start);

// The same for a file the program could not make or write itself (a lock
// file, a record file): the box's own first sentence `lead`, then why, and
// what to do. Why is what stands under the file's name when that is no file
// to use (a folder, a link, a pipe or the like, another user's file closed
// to this user, with its owner, who may remove it), else the system's error
// of the call that failed (0 when none) or what the file's folder shows
// (the disk full, the file or folder read-only, the folder another user's).
QString notWrittenText(const QString& lead, const QString& nativeFile, int systemError = 0,
                       Retry retry = Retry::Operation);

// The same for any failure: a database failure as above, anything else its
// own text (which the suite's engines write for the user).
QString failureText(const std::exception& e, Retry retry = Retry::Operation);

// One failure, one box: a screen that has just said a file's problem notes
// it, and the screen it hands back to, meeting the same problem of the same
// file on its way in, says nothing more. Each look forgets the note.
void noteSaid(const DbError& e);
bool takeAlreadySaid(const DbError& e);

// A failure an engine hands on in an error of its own, fit to show: the
// failure's own words logged (as logFailure), and the text `lead` (what did
// not happen) followed by the file's problem (failureText).
QString handedOnText(const QString& where, const QString& lead, const std::exception& e,
                     Retry retry = Retry::Operation);

// Writes the failure's own words, with the screen or step it happened in,
// into the day log of the run (and the program's log).
void logFailure(const QString& where, const std::exception& e);

// The day log logFailure writes to now (Windows-style): the open day log of
// the program's session, else the current project's day log of today, else
// the data folder's; empty while no program state is there.
QString failureLogPath();

// Makes a program state's session the one whose day log takes the failures
// of the run, for as long as it lives (the newest one when several do).
class FailureLogSession {
public:
    explicit FailureLogSession(const Session& session);
    ~FailureLogSession();
    FailureLogSession(const FailureLogSession&) = delete;
    // A program state assigned afresh (tests start over that way) keeps its
    // own session: nothing to change.
    FailureLogSession& operator=(const FailureLogSession&) { return *this; }

private:
    const Session* m_session;
};

} // namespace qmv::shared
