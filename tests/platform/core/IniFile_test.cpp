#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "support/TestEnv.h"

#include <QDir>

using namespace qmv;
using qmv::test::RootTest;

namespace {

const QString kIni = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");

QByteArray cp932(const char* utf8)
{
    return vb::ToCp932(QString::fromUtf8(utf8));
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
    EXPECT_EQ(Ini::sectionKeys("データ", kIni), (QStringList{"選択ＤＢ名", "Path", "Ab"}));
}

TEST_F(RootTest, IniMissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "x", "def", kIni), "def");
    env.writeFile(kIni, "[A]\r\nk=v\r\n");
    EXPECT_EQ(Ini::GetPrivateProfileString("B", "k", "def", kIni), "def");
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "other", "def", kIni), "def");
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "def", kIni), "v");
    EXPECT_TRUE(Ini::sectionKeys("B", kIni).isEmpty());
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
    ASSERT_TRUE(Ini::DeletePrivateProfileKey("データ", "加工日", kIni));
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "加工日", "none", kIni), "none");
    ASSERT_TRUE(Ini::DeletePrivateProfileSection("新", kIni));
    EXPECT_EQ(env.readFile(kIni), cp932("; 設定ファイル\r\n[データ]\r\n選択ＤＢ名=GENBA002.MDB\r\n"
                                        "職長No=3\r\n\r\n[自社名]\r\n会社名=テスト\r\n"));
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

TEST_F(RootTest, IniReadsLfOnlyFilesAndBytesItCannotDecode)
{
    env.writeFile(kIni, QByteArray("[A]\nk = v \n[B]\nbad=\x81\x20x\n"));
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "k", "", kIni), "v");
    ASSERT_TRUE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    // The line we did not touch keeps its bytes, even when they are not CP932.
    EXPECT_EQ(env.readFile(kIni), QByteArray("[A]\r\nk=w\r\n[B]\r\nbad=\x81\x20x\r\n"));
}

TEST_F(RootTest, IniPathsFromDataStayInsideTheRoot)
{
    EXPECT_THROW(Ini::GetPrivateProfileString("A", "k", "", "\\..\\..\\x.ini"), PathError);
}

TEST_F(RootTest, IniUnreadableFileIsNotReplaced)
{
    env.writeFile(kIni, "[A]\r\nk=v\r\nother=1\r\n");
    QFile::setPermissions(env.native(kIni), QFileDevice::Permissions());
    if (QFile(env.native(kIni)).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_FALSE(Ini::WritePrivateProfileString("A", "k", "w", kIni));
    QFile::setPermissions(env.native(kIni), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(env.readFile(kIni), "[A]\r\nk=v\r\nother=1\r\n");
}
