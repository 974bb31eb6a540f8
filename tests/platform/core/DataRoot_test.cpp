/*
 * Checks how Windows-style paths are mapped onto a folder tree under a root, and the file
 * operations built on that mapping. Most tests create files through env under one spelling, reach
 * them through DataRoot under another, and then look at the real directory to see which names
 * exist. Paths that climb out of the root must throw PathError, while a missing file or folder
 * gives an ordinary result such as false, -1 or an empty list. The root is state of the whole
 * process, so the test that changes it puts it back.
 */
#include "platform/core/DataRoot.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

using namespace qmv;
using qmv::test::RootTest;

namespace {

QStringList entries(const QString& nativeDir)
{
    // Reads the directory directly rather than through DataRoot, so the names come back as stored
    // on disk. Sorting by name lets the callers compare whole lists.
    return QDir(nativeDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST_F(RootTest, DriveLettersAndSeparatorsAllNameTheSamePlace)
{
    const QString want = env.root() + "/QMV/DATA/ZAVUV.INI";
    // The drive letter is dropped whichever it is, a path without a leading separator still starts
    // at the root, and doubled separators, "." and "X\.." fold away.
    for (const char* p : {"\\QMV\\DATA\\ZAVUV.INI", "C:\\QMV\\DATA\\ZAVUV.INI", "d:/QMV/DATA/ZAVUV.INI",
                          "QMV\\DATA\\ZAVUV.INI", "\\QMV\\.\\DATA\\\\ZAVUV.INI", "\\QMV\\X\\..\\DATA\\ZAVUV.INI"})
        EXPECT_EQ(DataRoot::resolve(p), want) << p;
    EXPECT_EQ(DataRoot::resolve(""), env.root());
}

TEST_F(RootTest, ExistingComponentsKeepTheirStoredSpelling)
{
    env.writeFile("\\Qmv\\Data\\GENBA001.MDB", "x");
    EXPECT_EQ(DataRoot::resolve("\\QMV\\DATA\\genba001.mdb"), env.root() + "/Qmv/Data/GENBA001.MDB");
    EXPECT_EQ(DataRoot::resolve("C:\\qmv\\data\\Genba001.Mdb"), env.root() + "/Qmv/Data/GENBA001.MDB");
    // A missing last component keeps the spelling given, below the stored folders.
    EXPECT_EQ(DataRoot::resolve("\\QMV\\DATA\\genbaORG.mdb"), env.root() + "/Qmv/Data/genbaORG.mdb");
    // From the first missing folder on, the rest of the path is kept as given.
    EXPECT_EQ(DataRoot::resolve("\\QMV\\DATA\\New\\A.txt"), env.root() + "/Qmv/Data/New/A.txt");
    EXPECT_TRUE(DataRoot::isFile("\\qmv\\DATA\\GENBA001.mdb"));
    EXPECT_TRUE(DataRoot::isDir("\\QMV\\data"));
    EXPECT_EQ(DataRoot::fileSize("\\QMV\\DATA\\genba001.MDB"), 1);
    // Missing is -1, since 0 is the size of an empty file.
    EXPECT_EQ(DataRoot::fileSize("\\QMV\\DATA\\GENBA002.MDB"), -1);
}

TEST_F(RootTest, WritingUnderAnotherSpellingNeverMakesASecondFile)
{
    env.writeFile("\\QMV\\DATA\\GENBA001.MDB", "old");
    // Must land in the file written above. Were the spelling taken literally on a case-sensitive
    // disk, the listings below would show a second entry at some level.
    env.writeFile("\\Qmv\\Data\\genba001.mdb", "new");
    DataRoot::makePath("\\qmv\\data\\");
    EXPECT_EQ(entries(env.root()), QStringList{"QMV"});
    EXPECT_EQ(entries(env.root() + "/QMV"), QStringList{"DATA"});
    EXPECT_EQ(entries(env.root() + "/QMV/DATA"), QStringList{"GENBA001.MDB"});
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA001.MDB"), "new");
}

TEST_F(RootTest, ClimbingAboveTheRootIsRefused)
{
    // Climbing is judged step by step: "\QMV\..\.." is one level up too many, and "C:\..\QMV" is
    // refused although it comes back down afterwards.
    for (const char* p : {"..\\x", "\\QMV\\..\\..\\etc\\passwd", "C:\\..\\QMV", "/../../tmp"})
        EXPECT_THROW(DataRoot::resolve(p), PathError) << p;
    EXPECT_THROW(DataRoot::exists("\\..\\x"), PathError);
    try {
        DataRoot::resolve("\\..\\secret");
    } catch (const PathError& e) {
        // The message carries the path as the caller gave it.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("\\..\\secret"));
    }
}

TEST_F(RootTest, GlobMatchesCaseInsensitively)
{
    for (const char* f : {"GENBA001.MDB", "genba002.mdb", "Genba010.Mdb", "genbaORG.mdb", "TORVEL.MDB", "ZAVUV.INI"})
        env.writeFile(QString("\\QMV\\DATA\\") + f, "x");
    // The order ignores case as well: by plain character codes "Genba010.Mdb" would come before
    // "genba002.mdb".
    EXPECT_EQ(DataRoot::glob("\\qmv\\data", "genba*"),
              (QStringList{"GENBA001.MDB", "genba002.mdb", "Genba010.Mdb", "genbaORG.mdb"}));
    EXPECT_EQ(DataRoot::glob("\\QMV\\DATA\\", "*.mdb").size(), 5);
    // "?" stands for exactly one character, so 010 fits 0?0 while 001 and 002 do not.
    EXPECT_EQ(DataRoot::glob("\\QMV\\DATA\\", "GENBA0?0.MDB"), QStringList{"Genba010.Mdb"});
    EXPECT_TRUE(DataRoot::glob("\\QMV\\NONE\\", "*").isEmpty());
    EXPECT_TRUE(DataRoot::matchesWildcard("abc", "*"));
    EXPECT_TRUE(DataRoot::matchesWildcard("", "*"));
    EXPECT_FALSE(DataRoot::matchesWildcard("abc", "?"));
    // "*" has to run past the first dot and take "a.b", leaving ".c" for ".?".
    EXPECT_TRUE(DataRoot::matchesWildcard("a.b.c", "*.?"));
}

TEST_F(RootTest, CopyKeepsTheTargetSpellingAndHonoursOverwrite)
{
    env.writeFile("\\QMV\\DATA\\genbaORG.mdb", "template");
    env.writeFile("\\QMV\\DATA\\GENBA001.mdb", "existing");
    // The target exists under another spelling of its extension, and that counts as existing.
    EXPECT_FALSE(DataRoot::copyFile("\\QMV\\DATA\\GENBAORG.MDB", "\\QMV\\DATA\\GENBA001.MDB", false));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA001.mdb"), "existing");
    EXPECT_TRUE(DataRoot::copyFile("\\QMV\\DATA\\GENBAORG.MDB", "\\QMV\\DATA\\GENBA001.MDB", true));
    EXPECT_EQ(entries(env.root() + "/QMV/DATA"), (QStringList{"GENBA001.mdb", "genbaORG.mdb"}));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA001.mdb"), "template");

    EXPECT_TRUE(DataRoot::copyFile("\\QMV\\DATA\\genbaORG.mdb", "\\QMV\\DATA\\GENBA002.MDB", false));
    EXPECT_TRUE(QFileInfo(env.root() + "/QMV/DATA/GENBA002.MDB").isFile());
    // A missing source fails even with overwriting allowed, and leaves no empty target behind.
    EXPECT_FALSE(DataRoot::copyFile("\\QMV\\DATA\\missing.mdb", "\\QMV\\DATA\\GENBA003.MDB", true));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\GENBA003.MDB"));
}

TEST(DataRootNames, PlainFileNames)
{
    // Dots inside a name are fine; only "." and ".." as the whole name are refused.
    for (const char* ok : {"GENBA001.MDB", "鉄筋.ini", "a b.txt", "x..y"})
        EXPECT_TRUE(DataRoot::isPlainFileName(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "C:x", "..\\x", "a*", "a?", "a\tb", "a|b"})
        EXPECT_FALSE(DataRoot::isPlainFileName(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(DataRoot::dataFile("GENBA001.MDB"), QString("\\QMV\\DATA\\GENBA001.MDB"));
    EXPECT_THROW(DataRoot::dataFile("..\\..\\etc\\passwd"), PathError);
    EXPECT_THROW(DataRoot::dataFile(""), PathError);
}

TEST(DataRootDefault, RootComesFromTheEnvironment)
{
    // Both the root and the variable are saved first, because this test does not use the RootTest
    // fixture.
    const QString previous = DataRoot::root();
    const QByteArray oldEnv = qgetenv("QMV_ROOT");
    qputenv("QMV_ROOT", "/tmp/qmv-root-from-env");
    // Setting a null root makes the next root() work it out again, from QMV_ROOT if set and
    // otherwise as a folder named qmv.
    DataRoot::setRoot(QString());
    EXPECT_EQ(DataRoot::root(), QString("/tmp/qmv-root-from-env"));
    qunsetenv("QMV_ROOT");
    DataRoot::setRoot(QString());
    EXPECT_TRUE(DataRoot::root().endsWith("/qmv"));
    if (!oldEnv.isEmpty())
        qputenv("QMV_ROOT", oldEnv);
    DataRoot::setRoot(previous);
}
