/*
 * Programs are started through ShellWait and ShellWaitLoop, and the tests check how the caller
 * waits, what the user is told and what happens to pending events. No real process runs: a
 * RecordingProcessRunner notes each start. It is never passed to the calls, so it must be
 * constructed before them, and the same goes for ScriptedMessages.
 */
#include "shared/RunWait.h"

#include "SharedFixture.h"
#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

TEST(RunWait, BlocksOnTheProgramUnlessTheDotPrinterSwitchIsExactlyOne)
{
    RecordingProcessRunner runner;
    runner.setInstalled("\\QMV\\dorvan1.exe");
    Session s;
    // The switch is a number, not a yes or no: 2 must act like 0, and 1 alone turns waiting into
    // polling.
    for (int16_t dot : {0, 2}) {
        s.DotUmu = dot;
        // Dropping the earlier starts makes starts()[0] the one from this round.
        runner.clear();
        ShellWait(s, "\\QMV\\dorvan1.exe", 1);
        ASSERT_EQ(runner.starts().size(), 1);
        EXPECT_EQ(runner.starts()[0].mode, WaitMode::Wait);
        EXPECT_EQ(runner.starts()[0].windowStyle, 1);
    }
    s.DotUmu = 1;
    runner.clear();
    ShellWait(s, "\\QMV\\dorvan1.exe 2", 6);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts()[0].mode, WaitMode::Poll);
    EXPECT_EQ(runner.starts()[0].windowStyle, 6);
    // The text after the program's path is split off as its argument.
    EXPECT_EQ(runner.starts()[0].parsed.args, QStringList{"2"});
}

TEST(RunWait, WhatWaitedDuringTheRunIsHandledBeforeTheCallReturns)
{
    RecordingProcessRunner runner;
    runner.setInstalled("\\QMV\\dorvan1.exe");
    bool handled = false;
    // Stands for a click the user made while the program ran.
    runner.onRun("\\QMV\\dorvan1.exe", [&](const ProcessStart&) {
        // A queued call runs only when events are processed; a direct one would set the flag at
        // once and prove nothing. The flag is therefore true only if ShellWait processes events
        // before it returns.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
    });
    Session s;
    ShellWait(s, "\\QMV\\dorvan1.exe", 1);
    EXPECT_TRUE(handled);
}

TEST(RunWait, ProgramNotInstalledIsReportedAndTheCallerGoesOn)
{
    RecordingProcessRunner runner;
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, ProcessRunner::notInstalledMessage("\\QMV\\KEIJO\\Pratlen.exe"));
    Session s;
    ShellWait(s, "\\QMV\\KEIJO\\Pratlen.exe", 1);
    EXPECT_EQ(msgs.shown().size(), 1);
    // The answer was scripted for one exact text, so a differently worded message would turn up
    // here.
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST(RunWait, PollingRunPassesOverAMissingProgramSilently)
{
    RecordingProcessRunner runner;
    ScriptedMessages msgs;
    // The program was not registered as installed, yet the start is still recorded and no message
    // appears, unlike with ShellWait above.
    ShellWaitLoop("\\qmv\\DadorTM\\Osbrin1.exe 4", 1);
    EXPECT_TRUE(msgs.shown().isEmpty());
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts()[0].mode, WaitMode::Poll);
}

} // namespace
