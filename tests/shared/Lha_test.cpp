/*
 * Drives the archive code mostly through Do_Unlha command strings and checks the files that appear
 * under the test data root. The first tests pack real files and unpack them again; the later ones
 * feed in archives built byte by byte with storedEntry(), to get folder names and damage that
 * packing would not give. A command answers only true or false, so the tests also look at which
 * files were or were not written.
 */
#include "shared/Lha.h"

#include "SharedFixture.h"
#include "platform/core/DataRoot.h"
#include "shared/RunWait.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

class Lha : public test::SharedTest {};

TEST(LhaCrc, KnownValue)
{
    // CRC-16/ARC of "123456789".
    EXPECT_EQ(lha::crc16("123456789", 9), 0xBB3D);
}

TEST_F(Lha, BackupArchiveRoundTripsThroughTheRestoreCommand)
{
    // The four files cover different content: long runs of one byte, a Japanese name and text, no
    // data at all, and more than 65535 bytes.
    env.writeFile("\\QMV\\DATA\\GENBA001\\plan.bmp", QByteArray(300, 'x'));
    env.writeFile("\\QMV\\DATA\\GENBA001\\図面.txt", QByteArray("鉄筋"));
    env.writeFile("\\QMV\\DATA\\GENBA001\\empty.dat", QByteArray());
    QByteArray big;
    for (int i = 0; i < 70000; ++i)
        big.append(char(i * 7));
    env.writeFile("\\QMV\\DATA\\GENBA001\\big.bin", big);

    ASSERT_TRUE(Do_Unlha(0, " a \\qmv\\data\\genbabmp.lzh \\qmv\\data\\GENBA001\\*.*"));
    ASSERT_TRUE(DataRoot::isFile("\\QMV\\DATA\\genbabmp.lzh"));

    const auto listed = lha::runCommand("l genbabmp.lzh", "\\QMV\\DATA\\");
    ASSERT_TRUE(listed.ok) << listed.error.toStdString();
    EXPECT_EQ(listed.entries.size(), 4);

    // Restore: into the project folder of another slot, " e ..\genbabmp.lzh".
    DataRoot::makePath("\\QMV\\DATA\\GENBA002\\");
    // The third argument is the folder that relative names start from and files are unpacked into.
    // From GENBA002, ..\genbabmp.lzh is the archive one level up in DATA.
    ASSERT_TRUE(Do_Unlha(0, " e ..\\genbabmp.lzh", "\\QMV\\DATA\\GENBA002\\"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA002\\plan.bmp"), QByteArray(300, 'x'));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA002\\図面.txt"), QByteArray("鉄筋"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA002\\big.bin"), big);
    EXPECT_TRUE(DataRoot::isFile("\\QMV\\DATA\\GENBA002\\empty.dat"));
}

TEST_F(Lha, FailuresAnswerFalse)
{
    // The first three fail for different reasons: no such archive, no command at all, and a
    // command letter that is not served.
    EXPECT_FALSE(Do_Unlha(0, " e ..\\missing.lzh", "\\QMV\\DATA\\GENBA002\\"));
    EXPECT_FALSE(Do_Unlha(0, ""));
    EXPECT_FALSE(Do_Unlha(0, " z archive.lzh"));
    // Nothing to pack.
    EXPECT_FALSE(Do_Unlha(0, " a \\qmv\\data\\x.lzh \\qmv\\data\\EMPTY\\*.*"));
    // Names that climb out of the data root.
    EXPECT_FALSE(Do_Unlha(0, " e ..\\..\\..\\..\\etc\\x.lzh"));
}

TEST_F(Lha, AFileNameTheArchiveCannotHoldIsRefusedByName)
{
    env.writeFile("\\QMV\\DATA\\GENBA001\\a.txt", QByteArray("a"));
    env.writeFile("\\QMV\\DATA\\GENBA001\\café.jpg", QByteArray("b"));
    const lha::Result r = lha::create(env.native("\\QMV\\DATA\\genbabmp.lzh"),
                                      {env.native("\\QMV\\DATA\\GENBA001\\a.txt"),
                                       env.native("\\QMV\\DATA\\GENBA001\\café.jpg")});
    // One bad name fails the whole call. The error quotes the character, and no archive with just
    // a.txt is left behind.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("「é」"))) << r.error.toStdString();
    EXPECT_FALSE(DataRoot::isFile("\\QMV\\DATA\\genbabmp.lzh"));
}

// Packing onto an existing archive fails, so a caller has to remove the old file first.
TEST_F(Lha, ExistingArchiveIsNotAddedTo)
{
    env.writeFile("\\QMV\\DATA\\GENBA001\\a.txt", QByteArray("a"));
    ASSERT_TRUE(Do_Unlha(0, " a \\qmv\\data\\genbabmp.lzh \\qmv\\data\\GENBA001\\*.*"));
    EXPECT_FALSE(Do_Unlha(0, " a \\qmv\\data\\genbabmp.lzh \\qmv\\data\\GENBA001\\*.*"));
}

TEST_F(Lha, ExtractWithFoldersAndPatterns)
{
    env.writeFile("\\QMV\\DATA\\SRC\\one.bmp", QByteArray("1"));
    env.writeFile("\\QMV\\DATA\\SRC\\two.txt", QByteArray("2"));
    ASSERT_TRUE(Do_Unlha(0, " a \\qmv\\data\\p.lzh \\qmv\\data\\SRC\\*.*"));
    // The pattern matches one.bmp despite the different letter case. OUT is not created
    // beforehand; extraction makes it.
    ASSERT_TRUE(Do_Unlha(0, " e \\qmv\\data\\p.lzh \\qmv\\data\\OUT\\ *.BMP"));
    EXPECT_TRUE(DataRoot::isFile("\\QMV\\DATA\\OUT\\one.bmp"));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\OUT\\two.txt"));
}

// A stored entry with a level-2 header, with a folder extension when given
// (the folder separator of that extension is 0xFF).
QByteArray storedEntry(const QByteArray& folder, const QByteArray& name, const QByteArray& data)
{
    QByteArray ext;
    auto putU16 = [](QByteArray& b, int v) {
        b.append(char(v & 0xff));
        b.append(char((v >> 8) & 0xff));
    };
    // The first byte of an extension gives its type: 1 for the file name, 2 for the folder.
    QByteArray nameExt(1, 0x01);
    nameExt += name;
    QByteArray dirExt;
    if (!folder.isEmpty()) {
        dirExt = QByteArray(1, 0x02);
        dirExt += folder;
    }
    QByteArray h;
    h.append(QByteArray(2, 0));  // header size, below
    h.append("-lh0-");
    // Writes the packed and then the original size, low byte first. They are equal because the
    // data is stored as it is.
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            h.append(char((data.size() >> (8 * b)) & 0xff));
    h.append(QByteArray(4, 0));  // time
    h.append(char(0x20));
    h.append(char(2));
    putU16(h, lha::crc16(data.constData(), data.size()));
    h.append('M');
    // An extension's size includes its type byte and the two-byte size of the next one: here 1 + 2
    // for the checksum + 2 = 5. A next size of 0 ends the chain.
    putU16(h, 5);                        // common extension
    h.append(char(0));
    const int crcAt = h.size();
    putU16(h, 0);
    putU16(h, int(nameExt.size()) + 2);  // then the name
    h += nameExt;
    putU16(h, dirExt.isEmpty() ? 0 : int(dirExt.size()) + 2);
    if (!dirExt.isEmpty()) {
        h += dirExt;
        putU16(h, 0);
    }
    h[0] = char(h.size() & 0xff);
    h[1] = char(h.size() >> 8);
    // The checksum covers the whole header with its own field still zero, so the size bytes must
    // be in place before this and the field is filled only afterwards.
    const quint16 crc = lha::crc16(h.constData(), h.size());
    h[crcAt] = char(crc & 0xff);
    h[crcAt + 1] = char(crc >> 8);
    return h + data;
}

TEST_F(Lha, NamesInsideTheArchiveNeverLeaveTheTargetFolder)
{
    QByteArray archive = storedEntry(QByteArray("..\xff"), "evil.txt", "bad");
    archive += storedEntry(QByteArray("c:\xff"), "drive.txt", "d");
    archive += storedEntry(QByteArray("sub\xff"), "good.txt", "ok");
    // A zero byte where the next header would start ends the archive.
    archive += QByteArray(1, 0);
    env.writeFile("\\QMV\\DATA\\evil.lzh", archive);
    const auto listed = lha::runCommand("l evil.lzh", "\\QMV\\DATA\\");
    ASSERT_EQ(listed.entries.size(), 3);
    EXPECT_EQ(listed.entries[1].name, "c:/drive.txt");

    // Without folder names only the file names are used.
    DataRoot::makePath("\\QMV\\DATA\\OUT\\");
    ASSERT_TRUE(Do_Unlha(0, " e \\qmv\\data\\evil.lzh", "\\QMV\\DATA\\OUT\\"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\OUT\\evil.txt"), QByteArray("bad"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\OUT\\drive.txt"), QByteArray("d"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\OUT\\good.txt"), QByteArray("ok"));
    // With folder names an entry naming a drive is refused; ".." never climbs.
    EXPECT_FALSE(Do_Unlha(0, " x \\qmv\\data\\evil.lzh", "\\QMV\\DATA\\OUT2\\"));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\evil.txt"));
    EXPECT_TRUE(DataRoot::isFile("\\QMV\\DATA\\OUT2\\evil.txt"));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\OUT2\\c:"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\OUT2\\sub\\good.txt"), QByteArray("ok"));
}

TEST_F(Lha, DamagedArchiveIsAFailure)
{
    env.writeFile("\\QMV\\DATA\\bad.lzh", QByteArray("not an archive at all"));
    EXPECT_FALSE(Do_Unlha(0, " e bad.lzh"));
    QByteArray archive = storedEntry({}, "a.txt", "abc");
    archive[archive.size() - 1] = 'x';  // data no longer matches its CRC
    env.writeFile("\\QMV\\DATA\\crc.lzh", archive + QByteArray(1, 0));
    EXPECT_FALSE(Do_Unlha(0, " e crc.lzh \\qmv\\data\\OUT3\\"));
    // The file that failed its checksum is not left in the target folder.
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\OUT3\\a.txt"));
    // An empty archive is no failure.
    env.writeFile("\\QMV\\DATA\\empty.lzh", QByteArray(1, 0));
    // No folder is passed, and the bare name is found in \QMV\DATA.
    EXPECT_TRUE(Do_Unlha(0, " e empty.lzh"));
}

} // namespace
