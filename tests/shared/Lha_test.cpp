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
    ASSERT_TRUE(Do_Unlha(0, " e ..\\genbabmp.lzh", "\\QMV\\DATA\\GENBA002\\"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA002\\plan.bmp"), QByteArray(300, 'x'));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA002\\図面.txt"), QByteArray("鉄筋"));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA002\\big.bin"), big);
    EXPECT_TRUE(DataRoot::isFile("\\QMV\\DATA\\GENBA002\\empty.dat"));
}

TEST_F(Lha, FailuresAnswerFalse)
{
    EXPECT_FALSE(Do_Unlha(0, " e ..\\missing.lzh", "\\QMV\\DATA\\GENBA002\\"));
    EXPECT_FALSE(Do_Unlha(0, ""));
    EXPECT_FALSE(Do_Unlha(0, " z archive.lzh"));
    // Nothing to pack.
    EXPECT_FALSE(Do_Unlha(0, " a \\qmv\\data\\x.lzh \\qmv\\data\\EMPTY\\*.*"));
    // Names that climb out of the data root.
    EXPECT_FALSE(Do_Unlha(0, " e ..\\..\\..\\..\\etc\\x.lzh"));
    // Not an archive.
    env.writeFile("\\QMV\\DATA\\bad.lzh", QByteArray("not an archive at all"));
    const auto r = lha::runCommand("e bad.lzh", "\\QMV\\DATA\\");
    EXPECT_TRUE(r.entries.isEmpty());
}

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
    ASSERT_TRUE(Do_Unlha(0, " e \\qmv\\data\\p.lzh \\qmv\\data\\OUT\\ *.BMP"));
    EXPECT_TRUE(DataRoot::isFile("\\QMV\\DATA\\OUT\\one.bmp"));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\OUT\\two.txt"));
}

} // namespace
