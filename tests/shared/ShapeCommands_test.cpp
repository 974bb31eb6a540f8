/*
 * A line of shape data is split into a command and numbered parameters, and a parameter is read as
 * a number. splitKeijouParams fills slots from 1 and returns how many it found, Set_KeijouParam
 * puts the parameters into the session, and keijouNumber converts a single text. Malformed lines
 * and texts that are no finite number raise ShapeError.
 */
#include "shared/ShapeCommands.h"

#include "shared/Session.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace qmv::shared;

TEST(ShapeCommands, SplitsParametersAtCommasFromCharacterEight)
{
    KeijouParams p;
    // " LINE  " takes seven characters, so the parameters start at the eighth. Five commas make
    // six parameters, the last two empty.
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
    // The comma inside the quotes does not split, and the quotes stay part of the parameter.
    EXPECT_EQ(splitKeijouParams(" FNTN  \"ＭＳ ゴシック,太\"", p), 1);
    EXPECT_EQ(p[1], "\"ＭＳ ゴシック,太\"");
}

TEST(ShapeCommands, ShortLinesAndParameterCount)
{
    KeijouParams p;
    // An old value in a slot beyond the new count shows that the split clears what an earlier line
    // left.
    p[3] = "old";
    // Seven characters with nothing after them still give one empty parameter; the six-character
    // line below is too short and throws.
    EXPECT_EQ(splitKeijouParams(" CHAR  ", p), 1);
    EXPECT_EQ(p[1], "");
    EXPECT_EQ(p[3], "");
    EXPECT_THROW(splitKeijouParams(" CHAR ", p), ShapeError);

    QString twenty = " LINE  1";
    for (int i = 2; i <= 20; ++i)
        twenty += "," + QString::number(i);
    EXPECT_EQ(splitKeijouParams(twenty, p), 20);
    EXPECT_EQ(p[20], "20");
    // Slot 20 is the last, so a twenty-first parameter is refused and not dropped.
    EXPECT_THROW(splitKeijouParams(twenty + ",21", p), ShapeError);
}

TEST(ShapeCommands, SlotTwentyOnlyChangesWithTwentyParameters)
{
    qmv::Session s;
    // With one parameter on the line, slot 19 is emptied but slot 20 keeps its text, so a reader
    // of slot 20 may see a value from an earlier line.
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
    // Qt itself reads "inf" as a number, so refusing it takes a check of its own.
    EXPECT_THROW(keijouNumber("inf"), ShapeError);
}

// Every parameter reads as Qt's number reader reads it, to the last bit:
// the plain decimals of the shape data and whatever else a line may hold.
TEST(ShapeCommands, NumbersReadAsTheNumberReaderReadsThem)
{
    // Some texts go past fifteen significant digits, where building the value from its digits and
    // a power of ten may round differently from a full conversion.
    const char* const cases[] = {
        "0", "7", "1500", "-30", " 4000 ", "\t12\t", "3.14", "-3.14", "0.1", "0.3", "0.7", "1.1", "2.675", "123.456", "0.5", "-0.25", "4.71", "1.50",
        "999999999999999", "-999999999999999", "123456789012345", "1234567890123456", "12345678901234567890",
        "0.123456789012345", "9.99999999999999", "1.0000000000000001", "0.30000000000000004", "-0", "-0.0",
        "0.0", "007", "00.5", "+5", "1e3", "2E-2", "1.", ".5", "-.5", "1,000", "１２", "0x10", "--1", "-", ".",
        "1..2", "1.2.3", "nan", "-inf", "1e400", "4 000"};
    for (const char* c : cases) {
        const QString text = QString::fromUtf8(c);
        bool ok = false;
        // The expected value comes from Qt at run time, so a new case needs only its text in the
        // list.
        const double want = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(want)) {
            EXPECT_THROW(keijouNumber(text), ShapeError) << c;
            continue;
        }
        const double got = keijouNumber(text);
        // Bits are compared because == takes -0.0 and 0.0 as equal, and the sign of "-0" would be
        // lost unnoticed.
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want)) << c << ": " << got << " for " << want;
    }
}
