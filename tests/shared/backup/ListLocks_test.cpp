// No list is replaced under an entry that has it open: the opening and the
// restore each take one kernel lock of the list, and whichever comes first
// keeps the other out, with no moment between a look and an act. Each side
// runs in a process of its own, as two programs of the office do.

#include "BackupFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "shared/FileProblems.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/RunLock.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/StampingSteps.h"
#include "shared/StartRecovery.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/RestoreUnit.h"
#include "shared/entry/BegunLines.h"
#include "shared/entry/EntryLoad.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "support/Children.h"
#include "support/KilledLocks.h"
#include "support/Leftovers.h"
#include "support/OpenElsewhere.h"
#include "support/OtherPidNamespace.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qmv;
using namespace qmv::shared::backup;
using qmv::shared::entry::BegunLines;
using qmv::shared::entry::EntryLoadResult;

namespace {

using test::ChildWork;
using test::Pipe;

const QString kTarget = QStringLiteral("\\QMV\\DATA\\GENBA005.MDB");
const QString kTargetFolder = QStringLiteral("\\QMV\\DATA\\GENBA005");

// Whether an entry has slot 5's list open now, as a restore finds it.
bool listInEntry()
{
    return !shared::ReplacingHold::forList(QStringLiteral("GENBA005"))->inEntry().isEmpty();
}

// Said by a child over its pipe.
constexpr char kOpened = 'o';
constexpr char kRefused = 'r';
constexpr char kHeld = 'h';

// How a child ended.
constexpr int kLineStands = 0; // the entry's line is in the list under the name
constexpr int kLineLost = 1;   // it is not: the list was replaced under the opening
constexpr int kNotOpened = 2;  // the entry refused to open
constexpr int kRestored = 0;
constexpr int kNotRestored = 3;

void tell(int fd, char c)
{
    if (fd >= 0 && ::write(fd, &c, 1) != 1)
        _exit(9);
}

void waitForRelease(int fd)
{
    char c;
    while (fd >= 0 && ::read(fd, &c, 1) > 0) {
    }
}

// Every box answered as a clerk going on answers it; at the first prompt
// for a part (the restore has looked, and holds what it holds) the parent
// is told, and the run waits until it is let go.
class PausingBoxes : public ScriptedMessages {
public:
    PausingBoxes(int said, int release) : m_said(said), m_release(release) {}
    int msgBox(const QString& text, int style, const QString&) override
    {
        if (!m_paused && m_said >= 0 && text.contains(QStringLiteral("1番目を入れてください"))) {
            m_paused = true;
            tell(m_said, kHeld);
            waitForRelease(m_release);
        }
        if (text.contains(QStringLiteral("いま入力中")) || text.contains(QStringLiteral("できません")))
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return (style & 0xf) == Mb::YesNo ? Mb::Yes : Mb::OK;
    }

private:
    int m_said;
    int m_release;
    bool m_paused = false;
};

class ListLocksTest : public test::BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        backUpSlot12OfTwo();
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA005.MDB"), QString::fromUtf8(schema::kZavuvIni));
    }

    // In a child: the split restore of set 12 into slot 5, as the screen
    // runs it; with `said`, it tells the parent once it is at its first
    // prompt and waits there for `release`.
    int restoreInChild(int said = -1, int release = -1)
    {
        DatabaseRegistry::closeAll();
        PausingBoxes boxes(said, release);
        auto master = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        SlotBackup engine(*master, drives);
        return engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                  QStringLiteral("d:"), 12, 5, [] { return true; })
                       == Outcome::Done
                   ? kRestored
                   : kNotRestored;
    }

    // The entry's load of slot 5's list, as Dador's form runs it (in `mode`,
    // its questions answered by `ask`).
    static EntryLoadResult loadEntry(Session& s, int16_t mode = 0, shared::entry::AskFn ask = {})
    {
        s.ShukkabiMode = mode;
        shared::entry::EntryLoadInput in;
        in.profile = &shared::entry::dadorProfile();
        in.session = &s;
        in.today = SystemInfo::now().date();
        in.ask = ask ? std::move(ask)
                     : [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
        return shared::entry::runEntryLoad(in);
    }

    // In a child: the entry's opening of slot 5's list as its load takes it
    // (the locks, the list, the record of begun lines); `said` hears whether
    // it opened. Then, once `release` has closed (at once without one), the
    // line typed next is stored as the grid stores it, and the list under
    // the name is read afresh: the line must be there.
    static int typeInChild(int said, int release, int gyoNo)
    {
        DatabaseRegistry::closeAll();
        Session s;
        const EntryLoadResult r = loadEntry(s);
        if (r.outcome != EntryLoadResult::Outcome::Opened) {
            std::fprintf(stderr, "%s\n", r.message.toLocal8Bit().constData());
            tell(said, kRefused);
            return kNotOpened;
        }
        BegunLines begun(shared::entry::EndTest::ProcessingList, shared::entry::kProcessingListScreen);
        begun.open(s, shared::entry::projectFolder(s.SentakuDBMei), r.opening);
        tell(said, kOpened);
        waitForRelease(release);
        try {
            Transaction tx(*s.dbGenba);
            shared::list::ListLine line;
            line.gyoNo = gyoNo;
            line.kirisun = 2000;
            line.honsu = 4;
            line.kasho = 2;
            line.goukei = 8;
            line.teijyakuHon = QStringLiteral("2/4.0");
            const int64_t id = shared::list::ListRepository(*s.dbGenba).insert(line);
            begun.record(*s.dbGenba, id);
            tx.commit();
            begun.stored(id);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the line was not stored: %s\n", e.what());
            return kLineLost;
        }
        Database now(DataRoot::resolve(kTarget), QStringLiteral("look-%1").arg(::getpid()));
        const bool there =
            now.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 行No = ?"), {gyoNo}).toInt() == 1;
        begun.settled(*s.dbGenba, {}, true);
        return there ? kLineStands : kLineLost;
    }

    pid_t fork(const std::function<int()>& child)
    {
        const pid_t pid = test::forkQuietly(ChildWork::FilesOnly);
        if (pid == 0)
            _exit(child());
        return pid;
    }

    // A kind of lock file a step takes, with the step and the way its
    // program holds it.
    struct LockKind {
        const char* what;
        QString path;                                // native
        std::function<bool()> step;                  // whether it went through
        bool removed;                                // a holder's lock, gone once the step is over
        bool namesHolder;                            // else a standing lock, only ever locked
        std::function<std::shared_ptr<void>()> hold; // as its program holds it; null when it cannot
    };

    // Every kind: a restore's hold of the list, a transfer and a tag print
    // (an opening's own lock, the list's lock, their kinds' locks), a backup
    // or restore (BACKUP.lock), a settings write (ZAVUV.INI.lock), a run of
    // Mirvel (its run lock).
    std::vector<LockKind> everyLockKind() const
    {
        using shared::StampingStep;
        const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
        const QString opening =
            env.native(kTargetFolder) + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock");
        const QString mirvel = data + QStringLiteral("/Mirvel.lock");
        const QString ini = env.native(QString::fromUtf8(schema::kZavuvIni));
        const auto restoreHolds = [] { return shared::ReplacingHold::forList(QStringLiteral("GENBA005"))->held(); };
        const auto stamping = [](StampingStep step) {
            return [step] {
                return shared::StampingHold(step, QStringLiteral("GENBA005.MDB"), QStringLiteral("先")).held();
            };
        };
        const auto held = [](auto lock, bool taken) { return taken ? std::shared_ptr<void>(lock) : nullptr; };
        const auto runLock = [held](const QString& path) {
            return [held, path] {
                auto lock = std::make_shared<shared::RunLock>(path);
                return held(lock, lock->tryLock());
            };
        };
        const auto standing = [held](const QString& path) {
            return [held, path] {
                auto lock = std::make_shared<LockFiles::StandingLock>(path, LockFiles::StandingLock::Mode::Alone);
                return held(lock, lock->held());
            };
        };
        const QString listLock = shared::listLockPath(kTargetFolder);
        const QString transferLock = shared::stampingLockPath(kTargetFolder, StampingStep::Transfer);
        const QString tagsLock = shared::stampingLockPath(kTargetFolder, StampingStep::TagPrint);
        return {
            {"an opening's own lock, for a restore", opening, restoreHolds, true, true, runLock(opening)},
            {"an opening's own lock, for a transfer", opening, stamping(StampingStep::Transfer), false, true,
             runLock(opening)},
            {"an opening's own lock, for a tag print", opening, stamping(StampingStep::TagPrint), false, true,
             runLock(opening)},
            {"the list's lock", listLock, restoreHolds, false, false, standing(listLock)},
            {"the backup's lock", data + QStringLiteral("/BACKUP.lock"), [] { return BackupLock().held(); }, true, true,
             [held] {
                 auto lock = std::make_shared<BackupLock>();
                 return held(lock, lock->held());
             }},
            {"a settings file's lock", ini + QStringLiteral(".lock"),
             // A value the file does not hold yet: a write of what it holds
             // takes no lock.
             [] {
                 return Ini::WritePrivateProfileString(QStringLiteral("線"), QStringLiteral("書いた値"),
                                                       QUuid::createUuid().toString(),
                                                       QString::fromUtf8(schema::kZavuvIni));
             },
             true, true,
             [held, ini] {
                 auto lock = std::make_shared<LockFiles::HolderLock>(ini + QStringLiteral(".lock"),
                                                                     LockFiles::kUnnamedGraceSecs,
                                                                     LockFiles::HolderLock::TakeOver::BesideQLockFile);
                 return held(lock, lock->tryLock());
             }},
            {"a run lock", mirvel, [mirvel] { return shared::RunLock(mirvel).tryLock(); }, true, true, runLock(mirvel)},
            {"a transfer's lock", transferLock, stamping(StampingStep::Transfer), false, false, standing(transferLock)},
            {"a tag print's lock", tagsLock, stamping(StampingStep::TagPrint), false, false, standing(tagsLock)},
        };
    }

    // Every kind's lock, held as its program holds it; null, saying which,
    // when one cannot be taken.
    static std::shared_ptr<void> takeEveryLock(const std::vector<LockKind>& kinds)
    {
        auto held = std::make_shared<std::vector<std::shared_ptr<void>>>();
        QSet<QString> taken;
        for (const LockKind& k : kinds) {
            if (taken.contains(k.path))
                continue;
            taken.insert(k.path);
            std::shared_ptr<void> one = k.hold();
            if (!one) {
                std::fprintf(stderr, "not taken: %s\n", k.what);
                return nullptr;
            }
            held->push_back(std::move(one));
        }
        return held;
    }

    // A lock file left a minute ago, holding `bytes`: not a lock its holder
    // is only now making.
    static void leaveLock(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
};

// Another program that looks at slot 5's list in a loop until this goes,
// as a menu's pass, an entry's opening or a refused step's question of who
// holds it looks: `look` a few dozen times between looks at the test's
// word, from before the constructor returns.
class LooksElsewhere {
public:
    explicit LooksElsewhere(const std::function<void()>& look)
    {
        const pid_t child = test::forkQuietly(ChildWork::FilesOnly);
        if (child == 0) {
            m_said.closeRead();
            m_release.closeWrite();
            look();
            tell(m_said.write, kHeld);
            for (pollfd p{m_release.read, POLLIN, 0}; ::poll(&p, 1, 0) == 0; p.revents = 0)
                for (int i = 0; i < 32; ++i)
                    look();
            _exit(0);
        }
        m_said.closeWrite();
        m_release.closeRead();
        m_child = std::make_unique<test::HeldChild>(child, m_release, "the program that looks");
        char c = 0;
        if (child < 0 || !test::readFromChild(m_said.read, c, "the program that looks") || c != kHeld)
            ADD_FAILURE() << "the program that looks did not begin";
    }
    LooksElsewhere(const LooksElsewhere&) = delete;
    LooksElsewhere& operator=(const LooksElsewhere&) = delete;

private:
    Pipe m_said, m_release;
    std::unique_ptr<test::HeldChild> m_child; // goes first: lets the child end
};

// The race of two programs, as a loop: an entry opens slot 5's list and
// holds it while a restore of the slot runs from its start to its end; a
// restore holds the slot at its first prompt while an entry tries to open
// it; and the two started together. Whichever takes the list first keeps
// the other out, every time: no entry's next line ever goes to a list that
// was replaced under it.
TEST_F(ListLocksTest, NoListIsReplacedUnderAnOpenEntryWhicheverComesFirst)
{
    // Each way a few dozen times: enough to meet the moments between the two
    // sides' steps, and over well within the test's limit on a loaded
    // machine (each round starts two programs that open the list).
    constexpr int kRounds = 72;
    int entryFirst = 0, restoreFirst = 0, together = 0, restoredTogether = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int gyoNo = 9000 + round;
        switch (round % 3) {
        case 0: {
            // The entry first; the restore runs whole while it is open.
            Pipe said, release;
            const pid_t entry = fork([&] {
                said.closeRead();
                release.closeWrite();
                return typeInChild(said.write, release.read, gyoNo);
            });
            said.closeWrite();
            release.closeRead();
            char c = 0;
            ASSERT_TRUE(test::readFromChild(said.read, c, "the entry"));
            ASSERT_EQ(c, kOpened);
            const pid_t restore = fork([&] { return restoreInChild(); });
            EXPECT_TRUE(test::waitForChild(restore, "the restore").exited(kNotRestored));
            release.closeWrite();
            EXPECT_TRUE(test::waitForChild(entry, "the entry").exited(kLineStands));
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
            ++entryFirst;
            break;
        }
        case 1: {
            // The restore first, holding the slot at its first prompt while
            // an entry tries to open it; once it has ended the entry opens
            // the list it left.
            Pipe said, release;
            const pid_t restore = fork([&] {
                said.closeRead();
                release.closeWrite();
                return restoreInChild(said.write, release.read);
            });
            said.closeWrite();
            release.closeRead();
            char c = 0;
            ASSERT_TRUE(test::readFromChild(said.read, c, "the restore"));
            ASSERT_EQ(c, kHeld);
            {
                Pipe heard;
                const pid_t entry = fork([&] {
                    heard.closeRead();
                    return typeInChild(heard.write, -1, gyoNo);
                });
                heard.closeWrite();
                EXPECT_TRUE(test::waitForChild(entry, "the entry").exited(kNotOpened));
            }
            release.closeWrite();
            EXPECT_TRUE(test::waitForChild(restore, "the restore").exited(kRestored));
            const pid_t after = fork([&] { return typeInChild(-1, -1, gyoNo); });
            EXPECT_TRUE(test::waitForChild(after, "the entry after the restore").exited(kLineStands));
            ++restoreFirst;
            break;
        }
        default: {
            // Both at once, in either order of the start.
            const auto entryChild = [&] { return typeInChild(-1, -1, gyoNo); };
            const auto restoreChild = [&] { return restoreInChild(); };
            const bool entryStarts = (round / 3) % 2 == 0;
            const pid_t a = fork(entryStarts ? std::function<int()>(entryChild) : std::function<int()>(restoreChild));
            const pid_t b = fork(entryStarts ? std::function<int()>(restoreChild) : std::function<int()>(entryChild));
            const test::ChildEnd endA = test::waitForChild(a, "the first program");
            const test::ChildEnd endB = test::waitForChild(b, "the second program");
            const test::ChildEnd& entry = entryStarts ? endA : endB;
            const test::ChildEnd& restore = entryStarts ? endB : endA;
            EXPECT_TRUE(entry.exited(kLineStands) || entry.exited(kNotOpened)) << entry.code();
            EXPECT_TRUE(restore.exited(kRestored) || restore.exited(kNotRestored)) << restore.code();
            restoredTogether += restore.exited(kRestored) ? 1 : 0;
            ++together;
            break;
        }
        }
        if (HasFailure())
            break;
        // What a stopped run would leave is settled by the next start.
        EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
    }
    EXPECT_GT(entryFirst, 0);
    EXPECT_GT(restoreFirst, 0);
    EXPECT_GT(together, 0);
    std::printf("%d rounds: %d entry first, %d restore first, %d together (%d restored)\n", kRounds, entryFirst,
                restoreFirst, together, restoredTogether);
}

// As an ordinary user: an entry has slot 5's list open when its project
// folder is made read-only, and the list's own lock file too. The restore
// sees the entry's lock all the same: it replaces nothing and leaves
// nothing behind, and the entry's next line is stored. An entry opened in
// that folder cannot make its own lock: it says why, and does not open.
TEST_F(ListLocksTest, AHeldLockIsSeenWhateverTheLookerMayWriteAndAnEntryWithoutItsLockDoesNotOpen)
{
    QMV_RUN_UNPRIVILEGED();
    const QByteArray before = siteBytes(5);
    Pipe said, release;
    const pid_t entry = fork([&] {
        said.closeRead();
        release.closeWrite();
        return typeInChild(said.write, release.read, 7001);
    });
    said.closeWrite();
    release.closeRead();
    char c = 0;
    ASSERT_TRUE(test::readFromChild(said.read, c, "the entry"));
    ASSERT_EQ(c, kOpened);
    const QString folder = env.native(kTargetFolder);
    const QString listLock = shared::listLockPath(kTargetFolder);
    ASSERT_TRUE(QFileInfo::exists(listLock));
    test::setReadOnly(folder, true);
    test::setReadOnly(listLock, true);
    const auto writable = qScopeGuard([&] {
        test::setReadOnly(folder, false);
        test::setReadOnly(listLock, false);
    });
    ASSERT_FALSE(QFileInfo(folder).isWritable());

    const pid_t restore = fork([&] { return restoreInChild(); });
    EXPECT_TRUE(test::waitForChild(restore, "the restore").exited(kNotRestored));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    EXPECT_EQ(registerRow(5).value(QStringLiteral("工事名")).toString(), QStringLiteral("先"));
    // In this program too, without a child.
    EXPECT_TRUE(listInEntry());
    release.closeWrite();
    EXPECT_TRUE(test::waitForChild(entry, "the entry").exited(kLineStands));

    // Opened in the read-only folder, an entry could keep no record of its
    // lines: it is not opened for typing.
    Session s;
    const EntryLoadResult r = loadEntry(s);
    EXPECT_EQ(r.outcome, EntryLoadResult::Outcome::Refused);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("NewLines"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("を作れないので、入力画面を開けません。")))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("読み取り専用"))) << r.message.toStdString();
    EXPECT_FALSE(r.opening);
    // Nothing holds the list after the refusal.
    EXPECT_FALSE(listInEntry());
}

// What stands under a list lock's or the backup lock's name when it is no
// lock file (a folder, a pipe, a link to a missing name): nothing waits on
// it or follows it, the entry does not open and the restore and the backup
// do not run, each saying what stands there, never that the disk or the
// connection failed; nothing is made at the link's target.
TEST_F(ListLocksTest, WhatStandsUnderALockNameInsteadOfALockFileIsSaid)
{
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    const QString target = data + QStringLiteral("/made-through-a-link");
    const struct {
        const char* what;
        const char* said;
        std::function<bool(const QString&)> put;
    } kinds[] = {
        {"a folder", "ファイルではなくフォルダーになっています", [](const QString& at) { return QDir().mkdir(at); }},
        {"a pipe", "名前付きパイプ",
         [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0666) == 0; }},
        {"a link to a missing name", "リンクになっています",
         [&](const QString& at) { return QFile::link(target, at); }},
    };
    const QString every = shared::everyListLockPath();
    const QString list = shared::listLockPath(kTargetFolder);
    const QString backup = data + QStringLiteral("/BACKUP.lock");
    for (const auto& k : kinds) {
        for (const QString& at : {every, list, backup}) {
            SCOPED_TRACE(std::string(k.what) + " at " + QFileInfo(at).fileName().toStdString());
            QFile::remove(at);
            ASSERT_TRUE(k.put(at));
            const QString said = QString::fromUtf8(k.said);
            if (at != backup) {
                Session s;
                const EntryLoadResult r = loadEntry(s);
                EXPECT_EQ(r.outcome, EntryLoadResult::Outcome::Refused);
                EXPECT_TRUE(r.message.contains(said)) << r.message.toStdString();
                EXPECT_TRUE(r.message.contains(QFileInfo(at).fileName())) << r.message.toStdString();
                const auto hold = at == every ? shared::ReplacingHold::everyList()
                                              : shared::ReplacingHold::forList(QStringLiteral("GENBA005"));
                ASSERT_TRUE(hold);
                EXPECT_FALSE(hold->held());
                const QString refusal = hold->refusal(QStringList(), QStringLiteral("リストア"));
                EXPECT_TRUE(refusal.contains(said)) << refusal.toStdString();
                EXPECT_FALSE(refusal.contains(QStringLiteral("接続"))) << refusal.toStdString();
            } else {
                const BackupLock lock;
                EXPECT_FALSE(lock.held());
                EXPECT_TRUE(lock.whyNotHeld().contains(said)) << lock.whyNotHeld().toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(target)) << "made at the link's target";
            if (QFileInfo(at).isDir() && !QFileInfo(at).isSymLink())
                QDir().rmdir(at);
            else
                QFile::remove(at);
        }
    }
}

// As an ordinary user: the list's lock file closed to this user (its mode
// taken away, as another user's strict umask leaves it) while another
// program holds it: the entry does not open, and says that this user may
// not open the file, naming its owner, never that it is read-only.
TEST_F(ListLocksTest, AListLockThisUserMayNotOpenIsSaidWithItsOwner)
{
    QMV_RUN_UNPRIVILEGED();
    const QString list = shared::listLockPath(kTargetFolder);
    Pipe said, release;
    const pid_t entry = fork([&] {
        said.closeRead();
        release.closeWrite();
        return typeInChild(said.write, release.read, 7002);
    });
    said.closeWrite();
    release.closeRead();
    char c = 0;
    ASSERT_TRUE(test::readFromChild(said.read, c, "the entry"));
    ASSERT_EQ(c, kOpened);
    ASSERT_TRUE(QFile::setPermissions(list, QFile::Permissions()));
    const auto back = qScopeGuard([&] { QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner); });
    Session s;
    const EntryLoadResult r = loadEntry(s);
    EXPECT_EQ(r.outcome, EntryLoadResult::Outcome::Refused);
    EXPECT_TRUE(r.message.contains(QStringLiteral("このユーザーには開く権限がありません"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(LockFiles::ownerOf(list))) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains(QStringLiteral("読み取り専用"))) << r.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(list));
    release.closeWrite();
    EXPECT_TRUE(test::waitForChild(entry, "the entry").exited(kLineStands));
}

// A lock left by a killed entry (or backup) whose number belongs to a
// running process now: one of another user's, whose program this user may
// not read; process 1, which not even root may read in a container; this
// very program, the lock cut after the number; another running copy of the
// very program the lock names, and a thread of it; the first process of a
// container on this machine with a host name and a machine id of its own,
// or none, whose lines name this start of the kernel. Nobody holds its kernel lock,
// so nothing waits for it: the restore goes through and takes it away, and
// so does the backup its lock file.
TEST_F(ListLocksTest, ALockNamingARunningProcessThatHoldsNoKernelLockBlocksNothing)
{
    QMV_RUN_UNPRIVILEGED();
    const QByteArray here = '\n' + QByteArrayLiteral("dador") + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
                            + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    // As in another container on the data folder whose program is process 1
    // there too.
    const test::RunningCopy copy;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QByteArray copyLines = test::holderLinesNaming(copy.pid(), program);
    const struct {
        const char* what;
        QByteArray lines;
        bool unreadable;
    } cases[] = {
        {"another user's running program (this test's, run as root)", QByteArray::number(qint64(::getppid())) + here,
         false},
        {"process 1", QByteArray::number(1) + here, false},
        {"this program, no program line", QByteArray::number(qint64(::getpid())) + '\n', false},
        {"process 1, the files unreadable (another user's, a strict umask)", QByteArray::number(1) + here, true},
        {"another running copy of the program it names, started before it", copyLines, false},
        {"a thread of that copy", test::holderLinesNaming(copy.thread(), program), false},
        {"process 1 of a container on this machine, its own machine id and host",
         test::containerHolderLines(1, QStringLiteral("dador"), *test::ProgramInAContainer::ownHostAndMachineId().machineId), false},
        {"process 1 of a container on this machine without a machine id",
         test::containerHolderLines(1, QStringLiteral("dador"), {}), false},
    };
    const QString entryLock = kTargetFolder + QStringLiteral("\\NewLines0123456789abcdef0123456789abcdef.lock");
    const QString backupLock = QStringLiteral("\\QMV\\DATA\\BACKUP.lock");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        env.writeFile(entryLock, c.lines);
        env.writeFile(backupLock, c.lines);
        if (c.unreadable) {
            for (const QString& lock : {entryLock, backupLock}) {
                const QString native = DataRoot::resolve(lock);
                // Left a minute ago: not a lock its holder is only now making.
                std::filesystem::last_write_time(QFile::encodeName(native).toStdString(),
                                                 std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
                ASSERT_TRUE(QFile::setPermissions(native, QFile::Permissions()));
            }
        }
        EXPECT_FALSE(listInEntry());
        msgs->answer(Mb::OK, QStringLiteral("1番目を入れてください"))
            .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
            .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
        {
            SlotBackup engine(*torvel, drives);
            EXPECT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                         QStringLiteral("d:"), 12, 5, [] { return true; }),
                      Outcome::Done);
        }
        EXPECT_EQ(msgs->pending(), 0);
        EXPECT_TRUE(msgs->unexpected().isEmpty()) << msgs->unexpected().join(u'\n').toStdString();
        msgs->clear();
        EXPECT_FALSE(DataRoot::exists(entryLock));
        EXPECT_FALSE(DataRoot::exists(backupLock));
    }
}

// Every lock file a killed program could leave, its lines (naming another
// running copy of this program) cut short anywhere, as no program leaves
// them, for each program writes its lines whole, and older than a few
// seconds: no step waits for it. Each kind with the step that takes it
// (everyLockKind). Once another program holds the cut file's kernel lock,
// the step is refused.
TEST_F(ListLocksTest, ALockCutShortAnywhereInItsLinesKeepsNoStepOut)
{
    const test::RunningCopy copy;
    const QByteArray lines =
        test::holderLinesNaming(copy.pid(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const std::vector<std::pair<std::string, QByteArray>> cuts = test::cutsOf(lines);
    for (const LockKind& k : everyLockKind()) {
        SCOPED_TRACE(k.what);
        for (const auto& [where, cut] : cuts) {
            SCOPED_TRACE(where);
            leaveLock(k.path, cut);
            EXPECT_TRUE(k.step());
            EXPECT_EQ(QFileInfo::exists(k.path), !k.removed);
        }
        // Cut inside the host's line, its kernel lock held by another program.
        const auto inHost =
            std::find_if(cuts.begin(), cuts.end(), [](const auto& c) { return c.first.find("inside line 3") == 0; });
        ASSERT_NE(inHost, cuts.end());
        leaveLock(k.path, inHost->second);
        {
            const test::KernelLockHeldElsewhere holder(k.path);
            EXPECT_FALSE(k.step());
            EXPECT_TRUE(QFileInfo::exists(k.path));
        }
        QFile::remove(k.path);
    }
}

// Every lock file as a program in a container on this machine leaves it on
// the shared data folder: its lines name this start of the kernel, but a
// host name of the container's own and a machine id of its own, or none.
// Nobody holds its kernel lock, so every step goes through (the restore's
// hold of the list, a transfer, a tag print, a backup, a settings write, a
// run); while another program holds it, every step is refused. Lines of
// this machine go as they always went; those of another machine (another
// start of a kernel) are never judged from here, and keep out every step
// that judges a holder's lines.
TEST_F(ListLocksTest, ALockAProgramInAContainerLeftKeepsNoStepOut)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const struct {
        const char* what;
        QByteArray lines;
        bool anotherMachine;
    } cases[] = {
        {"a container's, its own machine id",
         test::containerHolderLines(1, program, *test::ProgramInAContainer::ownHostAndMachineId().machineId), false},
        {"a container's, no machine id", test::containerHolderLines(1, program, {}), false},
        {"this machine's", test::holderLinesNaming(test::endedProcessId(), program), false},
        {"another machine's", "1\nzoriri\nanother-host\nanother-machine\nanother-boot\n", true},
    };
    for (const LockKind& k : everyLockKind()) {
        SCOPED_TRACE(k.what);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            leaveLock(k.path, c.lines);
            // Only a holder's lines are ever read: the standing locks' are
            // not.
            const bool goesThrough = !(c.anotherMachine && k.namesHolder);
            EXPECT_EQ(k.step(), goesThrough);
            EXPECT_EQ(QFileInfo::exists(k.path), !(goesThrough && k.removed));
            QFile::remove(k.path);
        }
        leaveLock(k.path, cases[0].lines);
        {
            const test::KernelLockHeldElsewhere holder(k.path);
            EXPECT_FALSE(k.step());
            EXPECT_TRUE(QFileInfo::exists(k.path));
        }
        QFile::remove(k.path);
    }
}

// The same with a program of the suite's own in a real container on this
// machine (a pid namespace, a host name and a machine id of its own, or no
// machine id): while it holds every lock, each as its program takes it,
// every step here is refused; once it has ended without letting go, as a
// killed program does, its lock files stand naming it, and every step goes
// through. And the other way round: the locks a program here holds keep
// every step in the container out, and once it has ended the same way,
// none. The machine must let root make such a container.
TEST_F(ListLocksTest, AProgramKilledInAContainerKeepsNoStepOutEitherWay)
{
    const std::vector<LockKind> kinds = everyLockKind();
    // Every step as `refused` says, as gtest's failures in the program that
    // runs them.
    const auto steps = [&kinds](bool refused) {
        for (const LockKind& k : kinds) {
            SCOPED_TRACE(k.what);
            EXPECT_EQ(k.step(), !refused);
        }
    };
    const auto stepsInContainer = [&](const test::ProgramInAContainer::Looks& looks, bool refused) {
        test::ProgramInAContainer there(looks, [&] {
            DatabaseRegistry::closeAll();
            EXPECT_EQ(QSysInfo::machineHostName().toStdString(), *looks.hostName);
            EXPECT_EQ(QSysInfo::machineUniqueId(), *looks.machineId);
            steps(refused);
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        if (!there.made())
            return std::optional<std::string>(there.why());
        EXPECT_TRUE(there.end().exited(0)) << there.end().code();
        return std::optional<std::string>();
    };
    test::ProgramInAContainer::Looks noMachineId = test::ProgramInAContainer::ownHostAndMachineId();
    noMachineId.machineId = QByteArray();
    for (const auto& looks : {test::ProgramInAContainer::ownHostAndMachineId(), noMachineId}) {
        SCOPED_TRACE("the container's machine id: "
                     + (looks.machineId->isEmpty() ? "none" : looks.machineId->toStdString()));
        {
            SCOPED_TRACE("the locks the container's program took");
            Pipe said, release;
            test::ProgramInAContainer holder(looks, [&] {
                said.closeRead();
                release.closeWrite();
                DatabaseRegistry::closeAll();
                const std::shared_ptr<void> held = takeEveryLock(kinds);
                tell(said.write, held ? kHeld : kRefused);
                waitForRelease(release.read);
                // Ends without letting go, as a killed program does.
                _exit(0);
                return 0;
            });
            // However the test leaves, the program is let go of before it
            // is waited for.
            const auto letGo = qScopeGuard([&] { release.closeWrite(); });
            said.closeWrite();
            release.closeRead();
            if (!holder.made())
                GTEST_SKIP() << holder.why();
            char c = 0;
            ASSERT_TRUE(test::readFromChild(said.read, c, "the container's program"));
            ASSERT_EQ(c, kHeld);
            steps(true);
            release.closeWrite();
            EXPECT_TRUE(holder.end().exited(0));
            for (const LockKind& k : kinds) {
                if (!k.namesHolder)
                    continue;
                QFile left(k.path);
                ASSERT_TRUE(left.open(QIODevice::ReadOnly)) << k.what;
                const auto named = LockFiles::holderOf(left.readAll());
                ASSERT_TRUE(named.has_value()) << k.what;
                EXPECT_EQ(named->host.toStdString(), *looks.hostName) << k.what;
                EXPECT_EQ(named->machine, *looks.machineId) << k.what;
                EXPECT_EQ(named->boot, QSysInfo::bootUniqueId()) << k.what;
            }
            steps(false);
        }
        {
            SCOPED_TRACE("the locks a program here took");
            {
                const test::HeldElsewhere here([&] { return takeEveryLock(kinds); }, "the program here");
                if (const auto notMade = stepsInContainer(looks, true))
                    GTEST_SKIP() << *notMade;
            }
            const pid_t killed = fork([&] {
                DatabaseRegistry::closeAll();
                const std::shared_ptr<void> held = takeEveryLock(kinds);
                // Ends without letting go, as a killed program does.
                _exit(held ? 0 : 1);
                return 0;
            });
            ASSERT_TRUE(test::waitForChild(killed, "the program here").exited(0));
            stepsInContainer(looks, false);
        }
    }
}

// An entry left while its project folder is read-only cannot take its own
// lock file away: it stands, naming the entry's program, which goes on at
// its menu holding nothing. No restore is kept out by it.
TEST_F(ListLocksTest, AnEntryLeftWhileItsFolderIsReadOnlyKeepsNoRestoreOut)
{
    QMV_RUN_UNPRIVILEGED();
    const QString folder = env.native(kTargetFolder);
    Pipe said, leave, release;
    const pid_t entry = fork([&] {
        said.closeRead();
        leave.closeWrite();
        release.closeWrite();
        {
            DatabaseRegistry::closeAll();
            Session s;
            const EntryLoadResult r = loadEntry(s);
            if (r.outcome != EntryLoadResult::Outcome::Opened)
                return kNotOpened;
            BegunLines begun(shared::entry::EndTest::ProcessingList, shared::entry::kProcessingListScreen);
            begun.open(s, shared::entry::projectFolder(s.SentakuDBMei), r.opening);
            tell(said.write, kOpened);
            waitForRelease(leave.read);
        }
        DatabaseRegistry::closeAll();
        tell(said.write, kHeld);
        waitForRelease(release.read);
        return 0;
    });
    said.closeWrite();
    leave.closeRead();
    release.closeRead();
    // What the entry says next: open, then at its menu.
    const auto next = [&](const char* what) {
        char c = 0;
        return test::readFromChild(said.read, c, what) ? c : '\0';
    };
    ASSERT_EQ(next("the entry"), kOpened);
    test::setReadOnly(folder, true);
    const auto writable = qScopeGuard([&] { test::setReadOnly(folder, false); });
    EXPECT_TRUE(listInEntry());
    leave.closeWrite();
    ASSERT_EQ(next("the entry's program at its menu"), kHeld);
    const QStringList left = QDir(folder).entryList({QStringLiteral("NewLines*.lock")}, QDir::Files);
    EXPECT_EQ(left.size(), 1) << "the entry's lock was taken away in a read-only folder";
    EXPECT_FALSE(listInEntry());
    EXPECT_TRUE(shared::ReplacingHold::forList(QStringLiteral("GENBA005"))->held());
    release.closeWrite();
    EXPECT_TRUE(test::waitForChild(entry, "the entry's program").exited(0));
}

// An entry's program killed anywhere in its opening (at the load's question
// once its locks are taken, once open, with a half line stored): the kernel
// drops its locks as the program ends, so the restore goes through at once
// and the next entry opens the list.
TEST_F(ListLocksTest, AnEntryKilledAnywhereInItsOpeningKeepsNoRestoreOrEntryOut)
{
    enum class Point { AtTheQuestion, Open, HalfLineStored };
    const struct {
        const char* what;
        Point point;
    } points[] = {{"at the load's question", Point::AtTheQuestion},
                  {"once open", Point::Open},
                  {"with a half line stored", Point::HalfLineStored}};
    constexpr int kKilled = 77;
    for (const auto& p : points) {
        SCOPED_TRACE(p.what);
        const pid_t killed = fork([&] {
            DatabaseRegistry::closeAll();
            Session s;
            const EntryLoadResult r = loadEntry(
                s, p.point == Point::AtTheQuestion ? 1 : 0,
                [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
                    if (!listInEntry())
                        _exit(1);  // asked with its locks not held
                    _exit(kKilled);
                });
            if (r.outcome != EntryLoadResult::Outcome::Opened)
                return 2;
            BegunLines begun(shared::entry::EndTest::ProcessingList, shared::entry::kProcessingListScreen);
            begun.open(s, shared::entry::projectFolder(s.SentakuDBMei), r.opening);
            if (p.point == Point::HalfLineStored) {
                Transaction tx(*s.dbGenba);
                shared::list::ListLine half;
                half.gyoNo = 8001;
                half.kirisun = 1500;
                const int64_t id = shared::list::ListRepository(*s.dbGenba).insert(half);
                begun.record(*s.dbGenba, id);
                tx.commit();
            }
            _exit(kKilled);
        });
        ASSERT_TRUE(test::waitForChild(killed, "the entry that is killed").exited(kKilled));
        EXPECT_FALSE(listInEntry());
        msgs->answer(Mb::OK).answer(Mb::OK).answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
        {
            SlotBackup engine(*torvel, drives);
            EXPECT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                         QStringLiteral("d:"), 12, 5, [] { return true; }),
                      Outcome::Done);
        }
        EXPECT_EQ(msgs->pending(), 0);
        msgs->clear();
        const pid_t next = fork([&] { return typeInChild(-1, -1, 8100); });
        EXPECT_TRUE(test::waitForChild(next, "the next entry").exited(kLineStands));
    }
}

// A restore stopped part-way (its program killed once its journal was
// written, its lock dropped with it) leaves the list half replaced: no entry
// opens it, saying why, until a start has settled the restore. That start
// leaves it for later while an opening of an older version (which takes no
// list lock) has the list, saying why; once that has ended the next start
// finishes it, and the entry opens the restored list.
TEST_F(ListLocksTest, ARestoreStoppedPartWayIsSettledBeforeAnyEntryOpensTheList)
{
    const struct {
        const char* step;
        bool folderInPlace; // an older opening's lock can be in it
    } steps[] = {{"journal written", true}, {"database swapped", true}, {"folder set aside", false}};
    for (const auto& [step, folderInPlace] : steps) {
        SCOPED_TRACE(step);
        fillSlot(5, QStringLiteral("先"), 3, 1, 10);
        msgs->answer(Mb::OK).answer(Mb::OK).answer(Mb::OK);
        ASSERT_TRUE(test::runStoppedAt(step, [&] {
            SlotBackup engine(*torvel, drives);
            engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                               QStringLiteral("d:"), 12, 5, [] { return true; });
        }));
        msgs->clear();
        ASSERT_TRUE(restorePending());
        Session s;
        const EntryLoadResult refused = loadEntry(s);
        EXPECT_EQ(refused.outcome, EntryLoadResult::Outcome::Refused);
        EXPECT_EQ(
            refused.message,
            QStringLiteral(
                "前回の GENBA005.MDB のリストアが途中で止まっているので、入力画面を開けません。\r"
                "プログラムを終了して起動し直すと、リストアを最後まで済ませるか元に戻します。それから開いて下さい。"));
        if (folderInPlace) {
            const test::LockHeldElsewhere older(
                env.native(kTargetFolder + QStringLiteral("\\NewLines0123456789abcdef0123456789abcdef.lock")));
            const QStringList later = shared::recoverLeftovers();
            ASSERT_EQ(later.size(), 1);
            EXPECT_EQ(later.front(),
                      QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっています。GENBA005.MDB "
                                     "はいま入力中なので、入力を終了してから、次に起動したときに続けます。"));
            EXPECT_TRUE(restorePending());
        }
        const QStringList finished = shared::recoverLeftovers();
        ASSERT_EQ(finished.size(), 1);
        EXPECT_TRUE(finished.front().contains(QStringLiteral("最後まで済ませました")))
            << finished.front().toStdString();
        EXPECT_FALSE(restorePending());
        EXPECT_EQ(registerRow(5).value(QStringLiteral("工事名")).toString(), QStringLiteral("元"));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
        const pid_t entry = fork([&] { return typeInChild(-1, -1, 7100); });
        EXPECT_TRUE(test::waitForChild(entry, "the entry").exited(kLineStands));
    }
}

// A look at the list takes nothing a step could take for an entry: while
// another program looks at slot 5's list in a loop (as a menu's pass, an
// entry's opening, a refused restore's and a refused entry's questions of
// who holds it look), every take of every step that stamps, replaces or
// opens the list goes through, many times over; and while an entry really
// has the list open, every step is refused, naming the project being typed,
// looks beside it or not.
TEST_F(ListLocksTest, ALookAtTheListNeverRefusesAStep)
{
    using shared::StampingStep;
    const QString database = QStringLiteral("GENBA005.MDB");
    const QString listLock = shared::listLockPath(kTargetFolder);
    const struct {
        const char* what;
        std::function<void()> look;
    } looks[] = {
        {"a menu's pass", [] { shared::listInHandNow(kTargetFolder); }},
        {"an entry's opening", [database] { shared::OpeningHold::refusalNow(kTargetFolder, database); }},
        {"a refused restore's question", [listLock] { LockFiles::StandingLock::holdersOf(listLock); }},
        {"a refused entry's question", [] { shared::stampingStepOnList(kTargetFolder); }},
    };
    // Each step, taken and let go: why it was refused, empty when it went
    // through.
    const struct {
        const char* what;
        std::function<QString()> take;
        bool opening;
    } steps[] = {
        {"a transfer",
         [database] { return shared::StampingHold(StampingStep::Transfer, database, QStringLiteral("先")).refusal(); },
         false},
        {"a tag print",
         [database] { return shared::StampingHold(StampingStep::TagPrint, database, QStringLiteral("先")).refusal(); },
         false},
        {"a restore",
         [] {
             return shared::ReplacingHold::forList(QStringLiteral("GENBA005"))
                 ->refusal(QStringList{QStringLiteral("工事[ 先 ]（GENBA005.MDB）")}, QStringLiteral("リストア"));
         },
         false},
        {"a clear-all",
         [] { return shared::ReplacingHold::everyList()->refusal(QStringList(), QStringLiteral("ごわさん")); }, false},
        {"an entry's opening",
         [database] {
             QString why;
             return shared::OpeningHold::take(kTargetFolder, database, &why) ? QString() : why;
         },
         true},
    };
    // Enough takes to meet the other program's looks many times over on
    // any machine: a look that took the lock for a moment refused some
    // dozens of them.
    constexpr int kTakes = 1500;
    for (const auto& l : looks) {
        SCOPED_TRACE(l.what);
        const LooksElsewhere other(l.look);
        for (const auto& st : steps) {
            SCOPED_TRACE(st.what);
            int refused = 0;
            QString first;
            for (int i = 0; i < kTakes; ++i)
                if (const QString why = st.take(); !why.isEmpty() && refused++ == 0)
                    first = why;
            EXPECT_EQ(refused, 0) << "of " << kTakes << ", the first: " << first.toStdString();
        }
    }
    // An entry that has the list open keeps every other step out, a look
    // beside it or not.
    const test::HeldElsewhere entry = test::listOpenElsewhere(kTargetFolder, database);
    for (const bool looking : {false, true}) {
        SCOPED_TRACE(looking ? "beside a look" : "alone");
        std::optional<LooksElsewhere> other;
        if (looking)
            other.emplace(looks[0].look);
        for (const auto& st : steps) {
            SCOPED_TRACE(st.what);
            for (int i = 0; i < 50; ++i) {
                const QString why = st.take();
                if (st.opening) {
                    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
                    continue;
                }
                ASSERT_TRUE(why.contains(QStringLiteral("いま入力中")) || why.contains(QStringLiteral("入力中の工事")))
                    << why.toStdString();
            }
        }
    }
}

// A lock whose lines name a computer never judged from here (a program of
// the suite in a container of this machine before the machine was started
// again, or a program on another machine) keeps its step out, and the
// refusal says so: the computer its lines name, since when its file stands,
// that the work there must end first, and which file to remove once that
// computer no longer runs the suite. Once that file is removed, the step
// goes through. For a restore's, a transfer's and a tag print's hold of the
// list (an opening's own lock), a backup or restore (BACKUP.lock) and a
// settings write (ZAVUV.INI.lock), which says it at once.
TEST_F(ListLocksTest, ALockOfAComputerNeverJudgedFromHereIsSaidWithThatComputer)
{
    using shared::StampingStep;
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    const QString folder = env.native(kTargetFolder);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString opening = folder + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock");
    const QString backupLock = data + QStringLiteral("/BACKUP.lock");
    const QString iniLock = env.native(QString::fromUtf8(schema::kZavuvIni)) + QStringLiteral(".lock");
    const QString label = QStringLiteral("工事[ 先 ]（GENBA005.MDB）");
    using Words = std::function<QString(const QByteArray&, const QDateTime&)>;
    const auto listWords = [&](const QString& step) -> Words {
        return [&, step](const QByteArray& lines, const QDateTime& since) {
            return test::listTypedElsewhereWords(label, lines, since, opening, step);
        };
    };
    const auto stamping = [](StampingStep step) {
        return [step] {
            return shared::StampingHold(step, QStringLiteral("GENBA005.MDB"), QStringLiteral("先")).refusal();
        };
    };
    const struct {
        const char* what;
        QString lock;
        std::function<QString()> step; // why it was refused; empty when it went through
        Words words;
    } steps[] = {
        {"a restore", opening,
         [label] {
             return shared::ReplacingHold::forList(QStringLiteral("GENBA005"))
                 ->refusal(QStringList{label}, QStringLiteral("リストア"));
         },
         listWords(QStringLiteral("リストア"))},
        {"a clear-all", opening,
         [label] {
             return shared::ReplacingHold::everyList()->refusal(QStringList{label}, QStringLiteral("ごわさん"));
         },
         listWords(QStringLiteral("ごわさん"))},
        {"a transfer", opening, stamping(StampingStep::Transfer), listWords(QStringLiteral("在庫転送"))},
        {"a tag print", opening, stamping(StampingStep::TagPrint), listWords(QStringLiteral("エフ印刷"))},
        {"a backup or restore", backupLock,
         [] {
             const BackupLock lock;
             return lock.held() ? QString() : lock.whyNotHeld();
         },
         [&](const QByteArray& lines, const QDateTime& since) {
             return test::backupHeldElsewhereWords(lines, since, backupLock);
         }},
        // A value the file does not hold yet: a write of what it holds takes
        // no lock.
        {"a settings write", iniLock,
         [] {
             return Ini::WritePrivateProfileString(QStringLiteral("線"), QStringLiteral("書いた値"),
                                                   QUuid::createUuid().toString(), QString::fromUtf8(schema::kZavuvIni))
                        ? QString()
                        : shared::iniWriteFailureText(QString());
         },
         [&](const QByteArray& lines, const QDateTime& since) {
             return test::settingsHeldElsewhereWords(QStringLiteral("ZAVUV.INI"), lines, since, iniLock);
         }},
    };
    for (const auto& [linesWhat, lines] : test::linesOfHoldersElsewhere(QStringLiteral("zoriri"))) {
        SCOPED_TRACE(linesWhat);
        for (const auto& st : steps) {
            SCOPED_TRACE(st.what);
            const QDateTime since = test::leaveLockOfAHolderElsewhere(st.lock, lines);
            const quint64 waitsBefore = Ini::lockWaits();
            EXPECT_EQ(st.step(), st.words(lines, since));
            // Said at once: a settings write that waited for the lock
            // paused for its holder until its wait for a write of this
            // machine ran out.
            EXPECT_EQ(Ini::lockWaits(), waitsBefore);
            EXPECT_TRUE(QFileInfo::exists(st.lock));
            ASSERT_TRUE(QFile::remove(st.lock));
            EXPECT_EQ(st.step(), QString());
        }
    }
    // Two lists a clear-all would empty, each open only so on a computer of
    // its own: each project named with its computer, and each file to
    // remove.
    const auto cases = test::linesOfHoldersElsewhere(QStringLiteral("zoriri"));
    const QString other = env.native(QStringLiteral("\\QMV\\DATA\\GENBA012"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString otherOpening = other + QStringLiteral("/NewLines00000000000000000000000000000012.lock");
    const QDateTime since = test::leaveLockOfAHolderElsewhere(opening, cases.front().second);
    const QDateTime otherSince =
        test::leaveLockOfAHolderElsewhere(otherOpening, cases.back().second, SystemInfo::now().addDays(-2));
    const QString again = QStringLiteral("もう一度ごわさんして下さい。");
    EXPECT_EQ(shared::ReplacingHold::everyList()->refusal(
                  QStringList{label, QStringLiteral("工事[ 駅前 ]（GENBA012.MDB）")}, QStringLiteral("ごわさん")),
              QStringLiteral("次の工事は、いま入力中です。\r")
                  + QStringLiteral("%1（%2で %3 から）\r")
                        .arg(label, test::computerOfHolderElsewhere(cases.front().second), test::sinceAsSaid(since))
                  + QStringLiteral("工事[ 駅前 ]（GENBA012.MDB）（%1で %2 から）\r")
                        .arg(test::computerOfHolderElsewhere(cases.back().second), test::sinceAsSaid(otherSince))
                  + QStringLiteral("入力を終了してから、") + again + u'\r'
                  + test::wayOutOfALockHeldElsewhere(opening, again) + u'\r'
                  + test::wayOutOfALockHeldElsewhere(otherOpening, again));
    ASSERT_TRUE(QFile::remove(opening));
    ASSERT_TRUE(QFile::remove(otherOpening));
    EXPECT_TRUE(shared::ReplacingHold::everyList()->held());
}

// The restore's hold of a list stands apart from the backup's lock: a
// backup of a list an entry has open goes through, and the entry types on;
// an entry opens a list while another program's backup runs.
TEST_F(ListLocksTest, AnEntryStaysOpenDuringABackupOfItsList)
{
    Pipe said, release;
    const pid_t entry = fork([&] {
        said.closeRead();
        release.closeWrite();
        return typeInChild(said.write, release.read, 7200);
    });
    said.closeWrite();
    release.closeRead();
    char c = 0;
    ASSERT_TRUE(test::readFromChild(said.read, c, "the entry"));
    ASSERT_EQ(c, kOpened);
    msgs->answer(Mb::OK).answer(Mb::OK).answer(Mb::OK);
    {
        SlotBackup engine(*torvel, drives);
        const auto row = readRegisterRow(*torvel, 5);
        ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
        EXPECT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), Outcome::Done);
        EXPECT_EQ(engine.backupFolder(QStringLiteral("d:"), *row), Outcome::Done);
    }
    EXPECT_EQ(msgs->pending(), 0);
    release.closeWrite();
    EXPECT_TRUE(test::waitForChild(entry, "the entry").exited(kLineStands));
    {
        const test::HeldElsewhere backup(
            [] {
                auto lock = std::make_shared<BackupLock>();
                return lock->held() ? std::static_pointer_cast<void>(lock) : nullptr;
            },
            "another program's backup");
        EXPECT_TRUE(test::entryElsewhereOpens(kTargetFolder, QStringLiteral("GENBA005.MDB")));
    }
}

} // namespace
