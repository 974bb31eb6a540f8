#include "shared/ShapeCommands.h"

#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv::shared;

TEST(ShapeCommands, SplitsParametersAtCommasFromCharacterEight)
{
    KeijouParams p;
    EXPECT_EQ(splitKeijouParams(" LINE  100,200, 300,400,,", p), 6);
    EXPECT_EQ(p[1], "100");
    EXPECT_EQ(p[2], "200");
    EXPECT_EQ(p[3], " 300");  // taken as it stands
    EXPECT_EQ(p[4], "400");
    EXPECT_EQ(p[5], "");
    EXPECT_EQ(p[6], "");
    EXPECT_EQ(keijouCommand(" LINE  100"), "LINE");
}

TEST(ShapeCommands, QuotedFirstParameterTakesTheRestOfTheLine)
{
    KeijouParams p;
    EXPECT_EQ(splitKeijouParams(" FNTN  \"ＭＳ ゴシック,太\"", p), 1);
    EXPECT_EQ(p[1], "\"ＭＳ ゴシック,太\"");
}

TEST(ShapeCommands, ShortLinesAndParameterCount)
{
    KeijouParams p;
    p[3] = "old";
    EXPECT_EQ(splitKeijouParams(" CHAR  ", p), 1);
    EXPECT_EQ(p[1], "");
    EXPECT_EQ(p[3], "");
    EXPECT_THROW(splitKeijouParams(" CHAR ", p), ShapeError);

    QString twenty = " LINE  1";
    for (int i = 2; i <= 20; ++i)
        twenty += "," + QString::number(i);
    EXPECT_EQ(splitKeijouParams(twenty, p), 20);
    EXPECT_EQ(p[20], "20");
    EXPECT_THROW(splitKeijouParams(twenty + ",21", p), ShapeError);
}

TEST(ShapeCommands, SlotTwentyOnlyChangesWithTwentyParameters)
{
    qmv::Session s;
    s.KeijouParamText[20] = "kept";
    s.KeijouParamText[19] = "cleared";
    Set_KeijouParam(s, " COLR  255");
    EXPECT_EQ(s.KeijouParamText[1], "255");
    EXPECT_EQ(s.KeijouParamText[19], "");
    EXPECT_EQ(s.KeijouParamText[20], "kept");
}

TEST(ShapeCommands, NumbersMustBeNumbers)
{
    EXPECT_EQ(keijouNumber(" 12.5 "), 12.5);
    EXPECT_THROW(keijouNumber(""), ShapeError);
    EXPECT_THROW(keijouNumber("1a"), ShapeError);
    EXPECT_THROW(keijouNumber("inf"), ShapeError);
}
