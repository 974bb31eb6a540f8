#pragma once
// A program killed in the middle of its writes, as the start-up tests need
// it: `runKilledAtWrite(k, run)` runs `run` in a child process whose SQLite
// file layer ends the process just before its k-th change to a file (a
// write, truncation, sync, creation or removal), so the files are left as a
// power cut or a kill there leaves them. The child lets go of the databases
// it inherited first, so everything it opens goes through that layer.
//
//   for (int k = 1;; ++k) {
//       const KilledRun r = runKilledAtWrite(k, [&] { the operation });
//       if (!r.killed) break;          // it finished before its k-th write
//       ... start the program and look at what is left ...
//   }

#include "platform/db/Database.h"
#include "support/Children.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <sqlite3.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qmv::test {

namespace killed_writes {

inline sqlite3_vfs* g_real = nullptr;
inline sqlite3_vfs g_layer;
inline long g_left = -1;  // changes to let through before the kill; -1 never

constexpr int kKilledExit = 77;

inline void beforeChange()
{
    if (g_left == 0)
        _exit(kKilledExit);
    if (g_left > 0)
        --g_left;
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->real;
}

inline const sqlite3_io_methods* methodsOf(sqlite3_file* f)
{
    return realOf(f)->pMethods;
}

inline int xClose(sqlite3_file* f)
{
    return methodsOf(f)->xClose(realOf(f));
}
inline int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at)
{
    return methodsOf(f)->xRead(realOf(f), buf, n, at);
}
inline int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at)
{
    beforeChange();
    return methodsOf(f)->xWrite(realOf(f), buf, n, at);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    beforeChange();
    return methodsOf(f)->xTruncate(realOf(f), size);
}
inline int xSync(sqlite3_file* f, int flags)
{
    beforeChange();
    return methodsOf(f)->xSync(realOf(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return methodsOf(f)->xFileSize(realOf(f), size);
}
inline int xLock(sqlite3_file* f, int level)
{
    return methodsOf(f)->xLock(realOf(f), level);
}
inline int xUnlock(sqlite3_file* f, int level)
{
    return methodsOf(f)->xUnlock(realOf(f), level);
}
inline int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return methodsOf(f)->xCheckReservedLock(realOf(f), out);
}
inline int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return methodsOf(f)->xFileControl(realOf(f), op, arg);
}
inline int xSectorSize(sqlite3_file* f)
{
    return methodsOf(f)->xSectorSize(realOf(f));
}
inline int xDeviceCharacteristics(sqlite3_file* f)
{
    return methodsOf(f)->xDeviceCharacteristics(realOf(f));
}
inline int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return methodsOf(f)->xShmMap(realOf(f), region, size, extend, out);
}
inline int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return methodsOf(f)->xShmLock(realOf(f), offset, n, flags);
}
inline void xShmBarrier(sqlite3_file* f)
{
    methodsOf(f)->xShmBarrier(realOf(f));
}
inline int xShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return methodsOf(f)->xShmUnmap(realOf(f), deleteFlag);
}
inline int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out)
{
    return methodsOf(f)->xFetch(realOf(f), at, n, out);
}
inline int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p)
{
    return methodsOf(f)->xUnfetch(realOf(f), at, p);
}

inline const sqlite3_io_methods kMethods = {
    3,         xClose,       xRead,      xWrite,       xTruncate,
    xSync,     xFileSize,    xLock,      xUnlock,      xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
    xShmBarrier, xShmUnmap,  xFetch,     xUnfetch,
};

inline int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* mine = reinterpret_cast<File*>(f);
    mine->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
    if (flags & SQLITE_OPEN_CREATE)
        beforeChange();
    const int rc = g_real->xOpen(g_real, name, mine->real, flags, outFlags);
    mine->base.pMethods = mine->real->pMethods ? &kMethods : nullptr;
    return rc;
}

inline int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    beforeChange();
    return g_real->xDelete(g_real, name, syncDir);
}

// Every connection opened from now on goes through the layer.
inline void install()
{
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_layer = *g_real;
    g_layer.zName = "qmv-killed-writes";
    g_layer.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_layer.xOpen = xOpen;
    g_layer.xDelete = xDelete;
    g_layer.pNext = nullptr;
    sqlite3_vfs_register(&g_layer, 1);
}

} // namespace killed_writes

struct KilledRun {
    bool killed = false;  // it was killed; otherwise it finished (`exitCode`)
    int exitCode = 0;
};

// A run that could not be forked, or that hung and was killed, fails the
// test and counts as finished, so that a loop over the kill points ends.
template <typename Run> KilledRun runKilledAtWrite(long k, Run&& run)
{
    const pid_t child = forkQuietly();
    if (child < 0)
        return {false, -1};
    if (child == 0) {
        DatabaseRegistry::closeAll();
        killed_writes::install();
        killed_writes::g_left = k - 1;
        try {
            run();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the run failed: %s\n", e.what());
            _exit(2);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    const ChildEnd end = waitForChild(child, "the run killed at a write");
    if (!end.ended)
        return {false, -1};
    return {end.exited(killed_writes::kKilledExit), end.code()};
}

// A program can be forked while it draws nowhere but in memory: a child on
// the window system would share the parent's connection to it.
#define QMV_SKIP_UNLESS_FORKABLE()                                                                           \
    do {                                                                                                     \
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))                                  \
            GTEST_SKIP() << "a killed program is played off the screen only";                                \
    } while (0)

// A program forked to go on in a child (Children.h).
inline pid_t forkProgram()
{
    return forkQuietly();
}

// A program killed once `run` has done its part (a line typed and stored,
// say), before it could end on its own: `run` goes in a child process,
// which is then killed as the user's kill or a power cut ends it, nothing of
// the program's own end run. True when the child was killed there.
template <typename Run> bool runThenKilled(Run&& run)
{
    const pid_t child = forkProgram();
    if (child < 0)
        return false;
    if (child == 0) {
        try {
            run();
        } catch (...) {
            _exit(2);
        }
        ::kill(::getpid(), SIGKILL);
        _exit(3);
    }
    return waitForChild(child, "the program to be killed").killedBy(SIGKILL);
}

} // namespace qmv::test
