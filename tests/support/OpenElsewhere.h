#pragma once
// A list in another program's hands (support/Children.h: HeldElsewhere, a
// child doing a job of this header's):
// what an entry's opening holds (the list's locks, shared, and one of its
// own), or what a restore or a clearing holds (the list's lock alone), for
// as long as this lives.

#include "platform/core/MessageService.h"
#include "shared/OpeningLocks.h"
#include "support/Children.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unistd.h>

namespace qmv::test {

namespace elsewhere {

// What an entry's opening holds on the list of the project folder args[0],
// its file args[1].
inline std::shared_ptr<void> takeTheEntrysOpening(const QStringList& args)
{
    QString why;
    std::shared_ptr<shared::OpeningHold> hold = shared::OpeningHold::take(args.value(0), args.value(1), &why);
    return hold && hold->takeOwn(&why) ? hold : nullptr;
}
inline const bool kEntryOpen = registerHoldJob("entry-open", &takeTheEntrysOpening);

// What a restore or a clearing holds on the list of the project folder args[0].
inline std::shared_ptr<void> takeTheListToReplace(const QStringList& args)
{
    std::shared_ptr<shared::ReplacingHold> hold = shared::ReplacingHold::forList(args.value(0).section(u'\\', -1));
    return hold && hold->held() ? hold : nullptr;
}
inline const bool kListReplaced = registerHoldJob("list-replaced", &takeTheListToReplace);

// An entry's opening tried on the list of the project folder args[0], its
// file args[1], and let go at once: 0 when it could open it.
inline const bool kEntryOpens = registerChildJob("entry-opens", [](const ChildJobCall& c) {
    QString why;
    return shared::OpeningHold::take(c.args.value(0), c.args.value(1), &why) ? 0 : 1;
});

} // namespace elsewhere

// Another program's entry with the list of `projectFolder` (a Windows path,
// "\QMV\DATA\GENBA004") open; `database` its file's name.
inline HeldElsewhere listOpenElsewhere(const QString& projectFolder, const QString& database)
{
    return HeldElsewhere("entry-open", {projectFolder, database}, "the program whose entry has the list open");
}

// Another program's restore or clearing with the list of `projectFolder`
// (a Windows path, "\QMV\DATA\GENBA004") in its hands.
inline HeldElsewhere listReplacedElsewhere(const QString& projectFolder)
{
    return HeldElsewhere("list-replaced", {projectFolder}, "the program that restores the list");
}

// `step` (a key, a click) taken while another program's entry has the list
// of `projectFolder` open: the one box it shows says `refusal`, and it
// shows no other, before or after.
inline void refusedAsItsOneBox(ScriptedMessages& msgs, const QString& projectFolder, const QString& database,
                               const QString& refusal, const std::function<void()>& step)
{
    const qsizetype before = msgs.texts().size();
    const HeldElsewhere entry = listOpenElsewhere(projectFolder, database);
    msgs.answer(Mb::OK, refusal);
    step();
    EXPECT_EQ(msgs.texts().mid(before), QStringList{refusal});
    EXPECT_EQ(msgs.pending(), 0);
}

// Whether another program's entry could open the list now: a child tries
// the opening's locks and lets go at once.
inline bool entryElsewhereOpens(const QString& projectFolder, const QString& database)
{
    const pid_t child = spawnChildJob("entry-opens", {projectFolder, database});
    return waitForChild(child, "another program's entry").exited(0);
}

} // namespace qmv::test
