#pragma once
// Another program whose steps (a transfer, a tag print) stand in the middle
// of their commit when the test says so: the step's locks on the list held
// alone (shared/StampingHold.h), and its transaction open on the list's
// file, holding it for writing or, as a commit whose stamps outgrew its
// memory, against reading too. The program is a child of the test started
// once (support/ChildJobs.h), and begins and ends its steps on the test's
// word.
//
// A step holds far longer than a program waits for a file, but lets go by
// itself after kStepHoldsAtMost: a test that lengthens its program's wait
// past that (waitLongerThanTheStep) and checks, by stillHolds, that the
// program went on while the step held, fails when the program waited for
// the step, instead of hanging. The limit is no measure of how long the
// program takes: one that does not wait is done long before it on any
// machine.

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/StampingHold.h"
#include "shared/StampingSteps.h"
#include "support/Children.h"

#include <QString>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <unistd.h>

namespace qmv::test {

inline constexpr std::chrono::seconds kStepHoldsAtMost{30};

// How the step's transaction holds the list's file.
enum class StepHolds {
    Writing,    // BEGIN IMMEDIATE: others still read it
    Everything, // BEGIN EXCLUSIVE: as a commit writing its pages, nobody reads it
};

class StepsElsewhere {
public:
    // The other program, its steps on the list of the project database
    // `database` ("GENBA001.MDB", in the data folder).
    explicit StepsElsewhere(const QString& database)
        : m_database(database), m_native(DataRoot::resolve(QString::fromLatin1(DataRoot::kDataFolder) + database))
    {
        const pid_t child = spawnChildJob("steps-elsewhere", {m_database, m_native}, {m_told.read, m_said.write});
        m_said.closeWrite();
        m_told.closeRead();
        if (child > 0)
            m_child = std::make_unique<HeldChild>(child, m_told, "the other program");
    }
    StepsElsewhere(const StepsElsewhere&) = delete;
    StepsElsewhere& operator=(const StepsElsewhere&) = delete;

    // Begins `step`, its commit holding the list's file `how`: false, the
    // test failed, when the other program could not take the list.
    bool begin(shared::StampingStep step, StepHolds how)
    {
        m_step = step;
        const char word[] = {'b', step == shared::StampingStep::Transfer ? 't' : 'g',
                             how == StepHolds::Writing ? 'w' : 'e'};
        char c = 0;
        return m_child && ::write(m_told.write, word, sizeof word) == ssize_t(sizeof word)
               && readFromChild(m_said.read, c, "the other program's step") && c == 'y';
    }
    // Ends the step: the list's locks and its file are let go when this
    // returns.
    void end()
    {
        const char e = 'e';
        char c = 0;
        EXPECT_TRUE(m_child && ::write(m_told.write, &e, 1) == 1
                    && readFromChild(m_said.read, c, "the other program's step ending"));
    }
    // Whether the step has the list still: its lock is held, and its
    // transaction holds the list's file.
    bool stillHolds() const
    {
        return shared::stampingStepOnList(QString::fromLatin1(DataRoot::kDataFolder) + m_database.left(8)) == m_step
               && databaseFileIsHeld(m_native);
    }

    // Lengthens the wait of `program`'s handle on the list's file past the
    // step's own limit: a statement there that waits for the step goes on
    // only once the step has let go.
    static void waitLongerThanTheStep(Database& program)
    {
        program.exec(QStringLiteral("PRAGMA busy_timeout = %1")
                         .arg(std::chrono::duration_cast<std::chrono::milliseconds>(4 * kStepHoldsAtMost).count()));
    }

    // The other program, on the list of the project database args[0] (its
    // file args[1]): steps begun and ended on the word read from its first
    // pipe end, each said done on its second and ended by itself at its
    // limit, until the test lets the program go.
    static int run(const ChildJobCall& c)
    {
        const int told = ChildJobCall::fd(0);
        const int said = ChildJobCall::fd(1);
        const QString database = c.args.value(0);
        const QString native = c.args.value(1);
        std::unique_ptr<shared::StampingHold> hold;
        std::unique_ptr<Database> file;
        std::chrono::steady_clock::time_point deadline;
        const auto endStep = [&] {
            file.reset();
            hold.reset();
        };
        for (;;) {
            if (hold && !children::readable(told, deadline)) {
                endStep();
                continue;
            }
            char word[3] = {};
            if (::read(told, word, 1) != 1)
                break;
            if (word[0] == 'e') {
                endStep();
                if (::write(said, "d", 1) != 1)
                    break;
                continue;
            }
            if (::read(told, word + 1, 2) != 2)
                break;
            bool ok = false;
            try {
                hold = std::make_unique<shared::StampingHold>(word[1] == 't' ? shared::StampingStep::Transfer
                                                                             : shared::StampingStep::TagPrint,
                                                              database, QStringLiteral("北棟"));
                if (hold->held()) {
                    file = std::make_unique<Database>(native, QStringLiteral("the-step-elsewhere"));
                    file->exec(word[2] == 'w' ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE"));
                    ok = true;
                }
            } catch (...) {
            }
            if (!ok)
                endStep();
            deadline = std::chrono::steady_clock::now() + kStepHoldsAtMost;
            if (::write(said, ok ? "y" : "n", 1) != 1)
                break;
        }
        endStep();
        return 0;
    }

private:
    QString m_database;
    QString m_native;
    shared::StampingStep m_step = shared::StampingStep::Transfer;
    Pipe m_said, m_told;
    std::unique_ptr<HeldChild> m_child; // goes first: lets the child end
};

inline const bool kStepsElsewhere = registerChildJob("steps-elsewhere", &StepsElsewhere::run);

// A menu whose entry another program's step keeps out, as its tests drive
// it.
struct MenuBesideAStep {
    QString menu;                     // the menu's form
    QString entry;                    // the entry's form its key opens
    std::function<void()> openEntry;  // the menu's entry key
    std::function<void()> leaveEntry; // the entry's end, back on the menu
    std::function<QString()> current; // the form in front
    ScriptedMessages* msgs = nullptr;
    std::function<std::shared_ptr<Database>()> list; // the program's handle on the list
    // Gives the list lines whose fields the menu's pass fills, and counts
    // them as they stand.
    std::function<void()> staleLines;
    std::function<int()> linesStale;
};

// For each step and each way its commit holds the list's file, the other
// program forked before any screen opens: the entry key is refused at once,
// naming the step; the menu, back in front, takes its next key (the entry
// key again, refused again) while the step still holds the list, its pass
// over the list left; once the step is over, the next return to the menu
// makes the pass.
inline void menuAnswersBesideEveryStep(StepsElsewhere& other, const MenuBesideAStep& m)
{
    const QString database = QStringLiteral("GENBA001.MDB");
    for (shared::StampingStep step : {shared::StampingStep::Transfer, shared::StampingStep::TagPrint}) {
        for (StepHolds how : {StepHolds::Writing, StepHolds::Everything}) {
            SCOPED_TRACE(shared::stampingStepName(step).toStdString()
                         + (how == StepHolds::Writing ? " writing" : " committing"));
            ASSERT_EQ(m.current(), m.menu);
            m.staleLines();
            const int stale = m.linesStale();
            ASSERT_GT(stale, 0);
            const QString refusal = shared::entryRefusalWhileStamping(database, step);
            ASSERT_TRUE(other.begin(step, how));
            StepsElsewhere::waitLongerThanTheStep(*m.list());
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                m.msgs->answer(Mb::OK, refusal);
                m.openEntry();
                EXPECT_EQ(m.msgs->pending(), 0);
                ASSERT_EQ(m.current(), m.menu);
                // The menu came back without waiting for the step: it
                // still holds.
                ASSERT_TRUE(other.stillHolds());
            }
            other.end();
            EXPECT_EQ(m.linesStale(), stale);
            m.openEntry();
            ASSERT_EQ(m.current(), m.entry);
            m.leaveEntry();
            ASSERT_EQ(m.current(), m.menu);
            EXPECT_EQ(m.linesStale(), 0);
            EXPECT_TRUE(m.msgs->unexpected().isEmpty()) << m.msgs->unexpected().join(u'\n').toStdString();
        }
    }
}

} // namespace qmv::test
