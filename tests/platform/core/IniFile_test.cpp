#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"
#include "support/IniTesting.h"
#include "support/KilledLocks.h"
#include "support/Children.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QStringEncoder>

#include <atomic>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qmv;
using qmv::test::RootTest;

namespace {

const QString kIni = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");

QByteArray cp932(const char* utf8)
{
    return vb::ToCp932(QString::fromUtf8(utf8));
}

enum class Enc { Cp932, Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8BomOverCp932 };

// A file's bytes as an editor of that encoding would save the text.
QByteArray encoded(Enc e, const QString& text)
{
    switch (e) {
    case Enc::Cp932:
        return vb::ToCp932(text);
    case Enc::Utf8Bom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Enc::Utf16LeBom:
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text));
    case Enc::Utf16BeBom:
        return "\xFE\xFF" + QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(text));
    case Enc::Utf8BomOverCp932:
        return "\xEF\xBB\xBF" + vb::ToCp932(text);
    }
    return {};
}

} // namespace

TEST_F(RootTest, IniReadsCaseInsensitivelyTrimsAndUnquotes)
{
    env.writeFile(kIni, cp932("; comment\r\n[データ]\r\n選択ＤＢ名 =  GENBA001.MDB  \r\nPath=\"  quoted  \"\r\n"
                              "Ab=1\r\n[Other]\r\nab=2\r\n"));
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "選択ＤＢ名", "", kIni), "GENBA001.MDB");
    EXPECT_EQ(Ini::GetPrivateProfileString(" データ ", "選択ＤＢ名", "", "\\qmv\\data\\zavuv.ini"), "GENBA001.MDB");
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "path", "", kIni), "  quoted  ");
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "AB", "", kIni), "1");
    EXPECT_EQ(Ini::GetPrivateProfileString("OTHER", "aB", "", kIni), "2");
    EXPECT_EQ(qmv::test::iniKeys("データ", kIni), (QStringList{"選択ＤＢ名", "Path", "Ab"}));
}

TEST_F(RootTest, IniMissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "x", "def", kIni), "def");
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    EXPECT_EQ(Ini::GetPrivateProfileString("B", "k", "def", kIni), "def");
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "other", "def", kIni), "def");
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "def", kIni), "v");
    EXPECT_TRUE(qmv::test::iniKeys("B", kIni).isEmpty());
}

TEST_F(RootTest, IniBufferCutsOnCp932CharacterBoundaries)
{
    // "ｱ" is one byte, "鉄" two: the byte count decides where the value ends.
    env.writeFile(kIni, cp932("[S]\r\nascii=ABCDEFGHIJKL\r\nkanji=鉄筋鉄筋鉄筋\r\nmixed=ｱ鉄筋鉄筋鉄\r\n"));
    struct Case { const char* key; int buffer; const char* want; } cases[] = {
        {"ascii", 10, "ABCDEFGHI"}, {"ascii", 80, "ABCDEFGHIJKL"}, {"ascii", 1, ""}, {"ascii", 0, ""},
        {"kanji", 10, "鉄筋鉄筋"},  // 8 bytes: a 9th would split the fifth character
        {"kanji", 11, "鉄筋鉄筋鉄"}, {"mixed", 10, "ｱ鉄筋鉄筋"}, {"mixed", 3, "ｱ"},
    };
    for (const Case& c : cases) {
        const QString got = Ini::GetPrivateProfileString("S", c.key, "", kIni, c.buffer);
        EXPECT_EQ(got, QString::fromUtf8(c.want)) << c.key << " " << c.buffer;
        EXPECT_LE(vb::LenB(got), std::max(c.buffer - 1, 0));
    }
    EXPECT_EQ(Ini::GetPrivateProfileString("S", "none", "ABCDEFGHIJ", kIni, 5), "ABCD");
}

TEST_F(RootTest, IniRoundTripIsCp932WithCrLf)
{
    ASSERT_TRUE(Ini::WritePrivateProfileString("自社名", "会社名", "株式会社 鉄筋ｺｳｷﾞｮｳ", kIni));
    EXPECT_EQ(env.readFile(kIni), cp932("[自社名]\r\n会社名=株式会社 鉄筋ｺｳｷﾞｮｳ\r\n"));
    EXPECT_EQ(Ini::GetPrivateProfileString("自社名", "会社名", "", kIni, 255), "株式会社 鉄筋ｺｳｷﾞｮｳ");
    // "表" and "ソ" end in 0x5C, the byte of "\": still read back whole.
    ASSERT_TRUE(Ini::WritePrivateProfileString("自社名", "表示", "ソ表=]", kIni));
    EXPECT_EQ(Ini::GetPrivateProfileString("自社名", "表示", "", kIni), "ソ表=]");
}

TEST_F(RootTest, IniWriteReplacesInPlaceAndKeepsEveryOtherLine)
{
    const QByteArray before = cp932("; 設定ファイル\r\n[データ]\r\n選択ＤＢ名=GENBA001.MDB\r\n加工日=2024/01/01\r\n\r\n"
                                     "[自社名]\r\n会社名=テスト\r\n");
    env.writeFile(kIni, before);
    ASSERT_TRUE(Ini::WritePrivateProfileString("データ", "選択ｄｂ名", "GENBA002.MDB", kIni));
    EXPECT_EQ(env.readFile(kIni), cp932("; 設定ファイル\r\n[データ]\r\n選択ＤＢ名=GENBA002.MDB\r\n加工日=2024/01/01\r\n\r\n"
                                        "[自社名]\r\n会社名=テスト\r\n"));
    ASSERT_TRUE(Ini::WritePrivateProfileString("データ", "職長No", "3", kIni));
    ASSERT_TRUE(Ini::WritePrivateProfileString("新", "k", "v", kIni));
    EXPECT_EQ(env.readFile(kIni), cp932("; 設定ファイル\r\n[データ]\r\n選択ＤＢ名=GENBA002.MDB\r\n加工日=2024/01/01\r\n"
                                        "職長No=3\r\n\r\n[自社名]\r\n会社名=テスト\r\n[新]\r\nk=v\r\n"));
}

TEST_F(RootTest, IniWriteLeavesNoTemporaryFileAndCreatesTheFolder)
{
    ASSERT_TRUE(Ini::WritePrivateProfileString("データ", "選択ＤＢ名", "GENBA001.MDB", "\\Qmv\\New\\ZIVARIR.INI"));
    ASSERT_TRUE(Ini::WritePrivateProfileString("データ", "PrgNo", "1", "\\QMV\\NEW\\zivarir.ini"));
    EXPECT_EQ(QDir(env.root() + "/Qmv/New").entryList(QDir::Files | QDir::Hidden), QStringList{"ZIVARIR.INI"});
}

TEST_F(RootTest, IniRefusesTextThatWouldBreakTheFile)
{
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "x\r\n[B]", kIni));
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "a=b", "x", kIni));
    EXPECT_FALSE(Ini::WritePrivateProfileString("A]", "k", "x", kIni));
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", " ", "x", kIni));
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=v\r\n");
}

TEST_F(RootTest, IniRefusesTextACp932FileCannotHold)
{
    // It would read back as "?": refused whole, the file as it was. A file
    // with a byte-order mark holds any text.
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "café", kIni));
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "印字😀", "x", kIni));
    EXPECT_FALSE(Ini::WritePrivateProfileStrings({{"A", "k", "w"}, {"A", "m", "北町€"}}, kIni));
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=v\r\n");
    // What CP932 writes in a form of its own (～ for 〜) is written.
    EXPECT_TRUE(Ini::WritePrivateProfileString("A", "k", QStringLiteral("〜"), kIni));
    env.writeFile(kIni, encoded(Enc::Utf8Bom, "[A]\r\nk=v\r\n"));
    EXPECT_TRUE(Ini::WritePrivateProfileString("A", "k", "café", kIni));
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "café");
}

TEST_F(RootTest, IniReadsLfOnlyFilesAndBytesItCannotDecode)
{
    env.writeFile(kIni, QByteArray("[A]\nk = v \n[B]\nbad=\x81\x20x\n"));
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "v");
    ASSERT_TRUE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    // The line we did not touch keeps its bytes, even when they are not CP932,
    // and the file keeps its own line ends.
    EXPECT_EQ(env.readFile(kIni), QByteArray("[A]\nk=w\n[B]\nbad=\x81\x20x\n"));
}

TEST_F(RootTest, IniPathsFromDataStayInsideTheRoot)
{
    EXPECT_THROW(Ini::GetPrivateProfileString("A", "k", "", "\\..\\..\\x.ini"), PathError);
}

TEST_F(RootTest, IniUnreadableFileIsNotReplaced)
{
    QMV_RUN_UNPRIVILEGED();
    env.writeFile(kIni, "[A]\r\nk=v\r\nother=1\r\n");
    QFile::setPermissions(env.native(kIni), QFileDevice::Permissions());
    if (QFile(env.native(kIni)).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    QFile::setPermissions(env.native(kIni), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=v\r\nother=1\r\n");
}

TEST_F(RootTest, IniReadsEveryEncodingAndLineEndAndWritesThemBack)
{
    struct Case { const char* what; Enc enc; QString eol; } cases[] = {
        {"UTF-8 BOM, CRLF", Enc::Utf8Bom, "\r\n"},
        {"UTF-16 LE BOM, CRLF", Enc::Utf16LeBom, "\r\n"},
        {"UTF-16 BE BOM, LF", Enc::Utf16BeBom, "\n"},
        {"UTF-16 LE BOM, CR", Enc::Utf16LeBom, "\r"},
        {"CP932, CR only", Enc::Cp932, "\r"},
        {"CP932, LF", Enc::Cp932, "\n"},
        {"UTF-8 BOM before CP932 text", Enc::Utf8BomOverCp932, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = [&](QStringList lines) { return lines.join(c.eol) + c.eol; };
        env.writeFile(kIni, encoded(c.enc, text({"[データ]", "選択ＤＢ名=GENBA001.MDB", "", "[自社名]", "会社名=鉄筋工業"})));

        EXPECT_EQ(Ini::GetPrivateProfileString("データ", "選択ＤＢ名", "", kIni), "GENBA001.MDB");
        EXPECT_EQ(Ini::GetPrivateProfileString("自社名", "会社名", "", kIni), "鉄筋工業");
        EXPECT_EQ(qmv::test::iniKeys("データ", kIni), QStringList{"選択ＤＢ名"});

        ASSERT_TRUE(Ini::WritePrivateProfileString("データ", "選択ＤＢ名", "GENBA002.MDB", kIni));
        ASSERT_TRUE(Ini::WritePrivateProfileString("データ", "加工日", "2024/05/01", kIni));
        ASSERT_TRUE(Ini::WritePrivateProfileString("新規", "k", "v", kIni));
        // In place, in the file's own encoding and line ends, no second [データ].
        EXPECT_EQ(env.readFile(kIni),
                  encoded(c.enc, text({"[データ]", "選択ＤＢ名=GENBA002.MDB", "加工日=2024/05/01", "", "[自社名]",
                                       "会社名=鉄筋工業", "[新規]", "k=v"})));
    }
}

TEST_F(RootTest, IniUnchangedValuesLeaveTheFileUntouched)
{
    env.writeFile(kIni, cp932("[データ]\r\n選択ＤＢ名 = \"GENBA001.MDB\"\r\nx=1\r\n"));
    const QByteArray before = env.readFile(kIni);
    const QDateTime mtime = QFileInfo(env.native(kIni)).lastModified();
    const quint64 writes = Ini::filesWritten();

    EXPECT_TRUE(Ini::WritePrivateProfileString("データ", "x", "1", kIni));
    EXPECT_TRUE(Ini::WritePrivateProfileString("データ", "x", " 1 ", kIni));  // reads back the same
    EXPECT_TRUE(Ini::WritePrivateProfileStrings({{"データ", "x", "1"}, {"データ", "選択ＤＢ名", "\"GENBA001.MDB\""}}, kIni));
    EXPECT_EQ(Ini::filesWritten(), writes);
    EXPECT_EQ(env.readFile(kIni), before);
    EXPECT_EQ(QFileInfo(env.native(kIni)).lastModified(), mtime);
    EXPECT_FALSE(QFileInfo::exists(env.native(kIni) + ".lock"));
}

TEST_F(RootTest, IniBatchWritesAllKeysAtOnceOrNone)
{
    env.writeFile(kIni, cp932("[zev]\r\nD10最小値=3500\r\n"));
    const quint64 writes = Ini::filesWritten();
    ASSERT_TRUE(Ini::WritePrivateProfileStrings(
        {{"zev", "D10最小値", "3000"}, {"zev", "D13最小値", "3100"}, {"データ", "選択ＤＢ名", "GENBA003.MDB"}}, kIni));
    EXPECT_EQ(Ini::filesWritten() - writes, 1u);
    EXPECT_EQ(env.readFile(kIni), cp932("[zev]\r\nD10最小値=3000\r\nD13最小値=3100\r\n[データ]\r\n選択ＤＢ名=GENBA003.MDB\r\n"));

    // One entry that would break the file refuses them all.
    const QByteArray before = env.readFile(kIni);
    EXPECT_FALSE(Ini::WritePrivateProfileStrings({{"zev", "D10最小値", "1"}, {"zev", "bad", "x\r\n[y]"}}, kIni));
    EXPECT_EQ(env.readFile(kIni), before);
    EXPECT_EQ(Ini::filesWritten() - writes, 1u);
}

// A write takes away what killed writes of its file left: their temporary
// files, and the temporary names of its lock that a writer stopped before
// it linked its lines into place left; not a temporary name of a writer
// taking the lock this moment, nor anything of another file.
TEST_F(RootTest, IniWriteRemovesTemporaryFilesAKilledWriteLeft)
{
    const QByteArray stopped = test::holderLinesNaming(test::endedProcessId(), QStringLiteral("zoriri"));
    // The taker's file is made this moment by a clock that stands still.
    SystemInfo::setFixedNow(QDateTime::currentDateTime());
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    const QString taking = QStringLiteral("ZAVUV.INI.lock.~tmp-%1-00000001").arg(::getpid());
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    env.writeFile("\\QMV\\DATA\\ZAVUV.INI.~tmp-4242-0badf00d", "[A]\r\nk=half");
    env.writeFile("\\QMV\\DATA\\ZAVUV.INI.lock.~tmp-4242-00c0ffee", stopped);
    env.writeFile("\\QMV\\DATA\\" + taking, "");
    env.writeFile("\\QMV\\DATA\\ZAVUV.INI.bak", "kept");
    env.writeFile("\\QMV\\DATA\\ZIVARIR.INI.~tmp-4242-0badf00d", "another file's");
    env.writeFile("\\QMV\\DATA\\ZIVARIR.INI.lock.~tmp-4242-00c0ffee", stopped);
    ASSERT_TRUE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    EXPECT_EQ(QDir(env.native("\\QMV\\DATA")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"ZAVUV.INI", "ZAVUV.INI.bak", taking, "ZIVARIR.INI.lock.~tmp-4242-00c0ffee",
                           "ZIVARIR.INI.~tmp-4242-0badf00d"}));
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=w\r\n");
    // The start's clean-up takes away those of another file too.
    EXPECT_TRUE(Ini::removeLeftoversIn(env.native("\\QMV\\DATA")).contains("ZIVARIR.INI.lock.~tmp-4242-00c0ffee"));
    EXPECT_FALSE(QFileInfo::exists(env.native("\\QMV\\DATA\\ZIVARIR.INI.lock.~tmp-4242-00c0ffee")));
}

TEST_F(RootTest, IniLockLeftByAKilledWriterDoesNotBlockTheFile)
{
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    const QString lockPath = env.native(kIni) + ".lock";
    const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        _exit(lock.tryLock(1000) ? 0 : 1);  // ends holding it, as a killed writer would
    }
    ASSERT_TRUE(test::waitForChild(child, "the killed writer").exited(0));
    ASSERT_TRUE(QFileInfo::exists(lockPath));
    EXPECT_TRUE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "w");
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

TEST_F(RootTest, IniGuardsAKilledStartLeftAreTakenOverAtOnce)
{
    const QString lockPath = env.native(kIni) + ".lock";
    const QString takeOver = lockPath + ".rmlock";
    const struct {
        const char* what;
        bool killedHolder;  // a lock whose holder ended holding it
        bool emptyLock;     // a lock left empty
        bool emptyTakeOver; // the take-over guard left empty
    } cases[] = {
        {"killed while taking over a gone holder's lock", true, false, true},
        {"killed as it made the lock", false, true, false},
        {"both left empty", false, true, true},
        {"the take-over guard alone", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto leave = [&] {
            if (c.killedHolder)
                test::leaveLockOfAKilledProgram(lockPath);
            if (c.emptyLock)
                test::leaveEmptyLock(lockPath, 10);
            if (c.emptyTakeOver)
                test::leaveEmptyLock(takeOver, 10);
        };
        env.writeFile(kIni, "[A]\r\nk=v\r\n");
        leave();
        // The next write takes the lock over instead of waiting and failing.
        EXPECT_TRUE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
        EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "w");
        EXPECT_FALSE(QFileInfo::exists(lockPath));
        // The start's clean-up removes them too.
        leave();
        Ini::removeLeftoversIn(env.native("\\QMV\\DATA"));
        EXPECT_FALSE(QFileInfo::exists(lockPath));
        EXPECT_FALSE(QFileInfo::exists(takeOver));
    }
    // A guard that another program holds, or that was made this moment and
    // may be being written, is left alone.
    QLockFile other(takeOver);
    ASSERT_TRUE(other.tryLock(0));
    test::leaveLockOfAKilledProgram(lockPath);
    Ini::removeLeftoversIn(env.native("\\QMV\\DATA"));
    EXPECT_TRUE(QFileInfo::exists(takeOver));
    EXPECT_TRUE(QFileInfo::exists(lockPath));
    other.unlock();
    QFile(lockPath).remove();
    // Made this moment by a clock that stands still, however long the run takes.
    SystemInfo::setFixedNow(QDateTime::currentDateTime());
    const auto unpin = qScopeGuard([] { SystemInfo::setFixedNow(QDateTime()); });
    test::leaveEmptyLock(lockPath, 0);
    Ini::removeLeftoversIn(env.native("\\QMV\\DATA"));
    EXPECT_TRUE(QFileInfo::exists(lockPath));
}

TEST_F(RootTest, IniLeftoversOfKilledWritersGoAndAWriteInProgressKeepsItsFiles)
{
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    const QString data = env.native("\\QMV\\DATA");
    // Killed writers: a lock with its temporary file, a temporary file alone.
    const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(data + "/ZAVUV.INI.lock");
        _exit(lock.tryLock(1000) ? 0 : 1);
    }
    ASSERT_TRUE(test::waitForChild(child, "the killed writer").exited(0));
    env.writeFile("\\QMV\\DATA\\ZAVUV.INI.~tmp-4242-0badf00d", "[A]\r\nk=half");
    env.writeFile("\\QMV\\DATA\\ZIVARIR.INI.~tmp-4243-00c0ffee", "[");
    // A write in progress, however long it takes, and locks of other kinds.
    QLockFile writing(data + "/KEIJO_UPDATE.INI.lock");
    ASSERT_TRUE(writing.tryLock(0));
    env.writeFile("\\QMV\\DATA\\KEIJO_UPDATE.INI.~tmp-4244-00000001", "[");
    {
        // An hour old: the age of a lock says nothing of its holder.
        QFile old(data + "/KEIJO_UPDATE.INI.lock");
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    env.writeFile("\\QMV\\DATA\\Mirvel.lock", "1\nmirvel\n");

    QStringList removed = Ini::removeLeftoversIn(data);
    removed.sort();
    EXPECT_EQ(removed, (QStringList{"ZAVUV.INI.lock", "ZAVUV.INI.~tmp-4242-0badf00d", "ZIVARIR.INI.~tmp-4243-00c0ffee"}));
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"KEIJO_UPDATE.INI.lock", "KEIJO_UPDATE.INI.~tmp-4244-00000001", "Mirvel.lock", "ZAVUV.INI"}));
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=v\r\n");

    // Once that write is over, what it left follows at the next clean-up.
    writing.unlock();
    EXPECT_EQ(Ini::removeLeftoversIn(data), QStringList{"KEIJO_UPDATE.INI.~tmp-4244-00000001"});
}

TEST_F(RootTest, IniTwoProgramsWritingAtOnceLoseNoKey)
{
    constexpr int kWriters = 2;
    constexpr int kKeys = 300;
    QDir().mkpath(QFileInfo(env.native(kIni)).absolutePath());
    test::Pipe start;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = test::forkQuietly(test::ChildWork::FilesOnly);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Both begin together: each waits for the parent to close the pipe.
            start.closeWrite();
            char c;
            while (read(start.read, &c, 1) > 0) {
            }
            bool ok = true;
            for (int i = 0; i < kKeys; ++i) {
                if (Ini::WritePrivateProfileString("データ", QStringLiteral("w%1_%2").arg(w).arg(i),
                                                   QString::number(i * 7 + w), kIni))
                    continue;
                ok = false;
                // Why, for the failure's message.
                const Ini::WriteFailure why = Ini::lastWriteFailure();
                std::fprintf(stderr, "write %d of writer %d failed: reason %d, %s\n", i, w, int(why.reason),
                             qPrintable(why.file));
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    start.closeRead();
    start.closeWrite();
    for (const pid_t pid : children)
        EXPECT_TRUE(test::waitForChild(pid, "a writer").exited(0)) << "a writer reported a failed write";
    const QStringList keys = qmv::test::iniKeys("データ", kIni);
    EXPECT_EQ(keys.size(), kWriters * kKeys);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(Ini::GetPrivateProfileString("データ", QStringLiteral("w%1_%2").arg(w).arg(i), "", kIni),
                      QString::number(i * 7 + w))
                << w << " " << i;
    EXPECT_EQ(qmv::test::iniSections(env.readFile(kIni)), QStringList{"データ"});
}

// A folder, a pipe or a link where the lock file of a settings file goes:
// the write waits on nothing and follows nothing, fails naming the lock
// file as no file, and leaves the file and what stands there as they were.
// In a child, so a wait on the pipe fails the test instead of hanging it.
TEST_F(RootTest, IniWriteTakesNothingButAFileForItsLock)
{
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    const QString lock = env.native(kIni) + QStringLiteral(".lock");
    const QString target = env.native(QStringLiteral("\\QMV\\DATA\\made-through-a-link"));
    const struct {
        const char* what;
        std::function<bool()> put;
    } cases[] = {
        {"a folder", [&] { return QDir().mkdir(lock); }},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0; }},
        {"a link to a missing name", [&] { return QFile::link(target, lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.put());
        const pid_t child = test::forkQuietly(test::ChildWork::FilesOnly);
        if (child == 0) {
            EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
            EXPECT_EQ(Ini::lastWriteFailure().reason, Ini::WriteFailure::Reason::NotAFile);
            EXPECT_EQ(Ini::lastWriteFailure().file, QDir::cleanPath(lock));
            EXPECT_TRUE(Ini::removeLeftoversIn(env.native("\\QMV\\DATA")).isEmpty());
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        EXPECT_TRUE(test::waitForChild(child, "the write").exited(0));
        EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "v");
        EXPECT_FALSE(QFileInfo::exists(target)) << "made at the link's target";
        EXPECT_TRUE(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock));
        if (QFileInfo(lock).isDir() && !QFileInfo(lock).isSymLink())
            QDir().rmdir(lock);
        else
            QFile::remove(lock);
    }
    EXPECT_TRUE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
}

TEST_F(RootTest, IniThreadsWritingAtOnceLoseNoKey)
{
    constexpr int kThreads = 4;
    constexpr int kKeys = 40;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kKeys; ++i)
                if (!Ini::WritePrivateProfileString("S", QStringLiteral("t%1_%2").arg(t).arg(i), "x", kIni))
                    ++failures;
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(qmv::test::iniKeys("S", kIni).size(), kThreads * kKeys);
}

void setOld(const QString& nativePath)
{
    QFile f(nativePath);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

TEST_F(RootTest, IniLargeFileIsParsedOnceUntilItChanges)
{
    // A stray line of 10 MB among the settings, last changed an hour ago.
    const QByteArray huge(10 * 1024 * 1024, 'x');
    env.writeFile(kIni, "[zev]\r\nD10=3500\r\nhuge=" + huge + "\r\nD13=3600\r\n");
    setOld(env.native(kIni));
    const quint64 parsed = Ini::filesParsed();
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Ini::GetPrivateProfileString("zev", i % 2 ? "D10" : "D13", "", kIni), i % 2 ? "3500" : "3600");
        ASSERT_EQ(Ini::GetPrivateProfileString("zev", "huge", "", kIni, 80), QString(79, u'x'));
    }
    EXPECT_EQ(Ini::filesParsed() - parsed, 1u);

    // Another program rewrites it in place, same size: seen at once.
    env.writeFile(kIni, "[zev]\r\nD10=3700\r\nhuge=" + huge + "\r\nD13=3600\r\n");
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "D10", "", kIni), "3700");
    const quint64 reparsed = Ini::filesParsed();
    EXPECT_EQ(reparsed - parsed, 2u);

    // Our own write is not parsed again.
    ASSERT_TRUE(Ini::WritePrivateProfileString("zev", "D13", "3800", kIni));
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "D13", "", kIni), "3800");
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "huge", "", kIni, 11), "xxxxxxxxxx");
    EXPECT_EQ(Ini::filesParsed(), reparsed);
}

TEST_F(RootTest, IniSeesEveryRewriteOfAFileItHasRead)
{
    // Rewritten in place with the same size, faster than the file system's
    // clock ticks: the time stamp and size alone cannot tell.
    for (int round = 0; round < 20; ++round) {
        env.writeFile(kIni, QStringLiteral("[A]\r\nk=%1\r\n").arg(round % 10).toLatin1());
        ASSERT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), QString::number(round % 10)) << round;
    }
    // Removed, then made again.
    QFile::remove(env.native(kIni));
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "gone", kIni), "gone");
    env.writeFile(kIni, "[A]\r\nk=back\r\n");
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "back");
}

namespace {

using Reason = Ini::WriteFailure::Reason;

// The failure the last write of this thread left, against the reason and
// the file it should name.
::testing::AssertionResult failedFor(Reason reason, const QString& nativeFile, const QString& character = {})
{
    const Ini::WriteFailure f = Ini::lastWriteFailure();
    if (f.reason != reason)
        return ::testing::AssertionFailure() << "reason " << int(f.reason) << ", not " << int(reason);
    if (QFileInfo(f.file).fileName() != QFileInfo(nativeFile).fileName()
        || QFileInfo(QFileInfo(f.file).absolutePath()).canonicalFilePath()
               != QFileInfo(QFileInfo(nativeFile).absolutePath()).canonicalFilePath())
        return ::testing::AssertionFailure() << "names " << f.file.toStdString() << ", not " << nativeFile.toStdString();
    if (f.character != character)
        return ::testing::AssertionFailure() << "character " << f.character.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(RootTest, IniWriteSaysWhyItFailed)
{
    QMV_RUN_UNPRIVILEGED();
    const QString data = env.native("\\QMV\\DATA");
    const QString ini = env.native(kIni);
    const QString sub = env.native("\\QMV\\DATA\\SUB");
    const QString inNewFolder = "\\QMV\\DATA\\SUB\\NEW\\X.INI";
    const QByteArray before = "[A]\r\nk=v\r\n";
    const struct {
        const char* what;
        std::function<void()> make;  // the fault, on a file holding `before`
        std::function<void()> undo;
        QString windowsPath;
        QString value;
        Reason reason;
        QString character;
    } cases[] = {
        {"a read-only data folder", [&] { test::setReadOnly(data, true); }, [&] { test::setReadOnly(data, false); },
         kIni, "w", Reason::ReadOnly, {}},
        {"a folder to be made in a read-only one", [&] { QDir().mkpath(sub); test::setReadOnly(sub, true); },
         [&] { test::setReadOnly(sub, false); }, inNewFolder, "w", Reason::ReadOnly, {}},
        // The folder would let a new file be renamed over it: the file's own
        // word stands.
        {"a file made read-only, in a folder this user may write",
         [&] { QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther); },
         [&] {
             EXPECT_EQ(QFileInfo(ini).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
             QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         kIni, "w", Reason::ReadOnly, {}},
        {"a file this user may not read", [&] { QFile::setPermissions(ini, QFileDevice::Permissions()); },
         [&] { QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }, kIni, "w",
         Reason::Denied, {}},
        {"a folder of the file's name", [&] { QFile::remove(ini); QDir().mkpath(ini); },
         [&] { QDir(ini).removeRecursively(); }, kIni, "w", Reason::NotAFile, {}},
        {"a character CP932 lacks", [] {}, [] {}, kIni, "北町€", Reason::Unheld, "€"},
        {"a line break", [] {}, [] {}, kIni, "a\nb", Reason::Unheld, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        env.writeFile(kIni, before);
        c.make();
        EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", c.value, c.windowsPath));
        EXPECT_TRUE(failedFor(c.reason, env.native(c.windowsPath), c.character));
        // Said once more by the batch write, then the next write that goes
        // through leaves no reason behind.
        EXPECT_FALSE(Ini::WritePrivateProfileStrings({{"A", "m", "1"}, {"A", "k", c.value}}, c.windowsPath));
        EXPECT_TRUE(failedFor(c.reason, env.native(c.windowsPath), c.character));
        c.undo();
        if (c.reason != Reason::NotAFile) {
            EXPECT_EQ(env.readFile(kIni), before);
        }
        EXPECT_TRUE(Ini::WritePrivateProfileString("A", "k", "fine", kIni));
        EXPECT_EQ(Ini::lastWriteFailure().reason, Reason::None);
    }
}

TEST_F(RootTest, IniWriteOnAFullDiskSaysTheDiskIsFullAndKeepsTheFile)
{
    QMV_RUN_ON_A_SMALL_DISK();
    const QString ini = env.native(kIni);
    // A file larger than the room left once its lock is written.
    const QByteArray big = "[A]\r\nk=v\r\nbig=" + QByteArray(200 * 1024, 'x') + "\r\n";
    env.writeFile(kIni, big);
    {
        // Not a byte left: the lock itself cannot be written.
        test::DiskFilled full;
        EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
        EXPECT_TRUE(failedFor(Reason::Full, ini));
    }
    {
        // Room for the lock, not for the new copy of the file.
        const QString filler = QFileInfo(ini).absolutePath() + "/filler";
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const qint64 leave = 16 * 1024;
        const QByteArray block(64 * 1024, '\0');
        while (QStorageInfo(QFileInfo(ini).absolutePath()).bytesAvailable() > leave + block.size()) {
            ASSERT_EQ(f.write(block), block.size());
            ASSERT_TRUE(f.flush());
        }
        f.close();
        EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
        EXPECT_TRUE(failedFor(Reason::Full, ini));
        QFile::remove(filler);
    }
    EXPECT_EQ(env.readFile(kIni), big);
    EXPECT_EQ(QDir(QFileInfo(ini).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZAVUV.INI"});
}

TEST_F(RootTest, IniWriteOfAFileAnotherProgramKeepsLockedSaysItIsInUse)
{
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    QLockFile held(env.native(kIni) + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    EXPECT_TRUE(failedFor(Reason::Locked, env.native(kIni)));
    held.unlock();
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=v\r\n");
}
