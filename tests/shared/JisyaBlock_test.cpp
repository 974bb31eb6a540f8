/*
 * Prints the company's name and address block onto a recording backend and checks the text,
 * position and font of what was drawn. A test writes values to the INI section with set() and
 * switches with SaveSetting, runs Print_Jisya through print() or printTally(), then picks out the
 * operations by height with at() and textAt(). The expected heights are built line by line: the
 * previous height, plus a point size times a factor that depends on the line, plus the gap. The
 * second fixture runs the same checks on the tally variant, whose shift, sizes and postal codes
 * differ. Values and operations stay until they are overwritten or cleared, so tests that print
 * repeatedly reset them.
 */
#include "shared/JisyaBlock.h"

#include "SharedFixture.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

class Jisya : public test::SharedTest {
protected:
    PrintContext p{std::make_unique<RecordingBackend>()};
    // The cast holds because p is constructed with a RecordingBackend just above.
    RecordingBackend& rec() { return static_cast<RecordingBackend&>(p.backend()); }

    void set(const QString& key, const QString& value) { Ini::WritePrivateProfileString("自社名", key, value, kZavuv); }

    // Prints the main program's block with bold given as 2 and no rule. The defaults put the name
    // line at height 1000 unless the number of filled values shifts it.
    int16_t print(float x = 6000, float y = 1000, float gap = 0)
    {
        return Print_Jisya(s, p, x, y, kGothic, kGothic, kGothic, QVariant(2), 0, gap);
    }
    // The text operations printed at one height, in order.
    QList<PrintOp> at(double y) const
    {
        // Spread text is recorded as one operation per character and plain text as a single one,
        // so the size of this list tells the two apart.
        QList<PrintOp> out;
        for (const PrintOp& op : const_cast<Jisya*>(this)->rec().texts())
            if (qAbs(op.y1 - y) < 0.01)
                out << op;
        return out;
    }
    QString textAt(double y) const
    {
        QString t;
        for (const PrintOp& op : at(y))
            t += op.text;
        return t;
    }
};

// With no office label the name starts 960 in, where the addresses start too, and its last
// character ends exactly at 960 + 3360.
TEST_F(Jisya, CompanyNameAloneIsSpreadFromNineSixtyOverThreeThreeSixty)
{
    set("会社名", "鉄筋工業");
    ScriptedMessages msgs;
    EXPECT_EQ(print(), 0);
    const auto ops = at(1000);
    ASSERT_EQ(ops.size(), 4);
    // 14 points: each character 280 twips; gap (3360 - 1120) / 3.
    const double gap = (3360.0 - 1120.0) / 3.0;
    // The gap is about 746.67, so the last character starts at 6960 + 3 × 1026.67 = 10040 and ends
    // at 10320, which is 6960 + 3360.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ops[i].x1, 6000 + 960 + i * (280 + gap), 0.01);
        EXPECT_EQ(ops[i].font.size, 14);
        EXPECT_TRUE(ops[i].font.bold);
    }
    EXPECT_NEAR(ops[3].x2, 6000 + 960 + 3360, 0.01);
}

TEST_F(Jisya, WithAnOfficeLabelTheNameSpansFourThreeTwenty)
{
    set("会社名", "鉄筋工業");
    set("名称1", "本社");
    print();
    const auto ops = at(1000);
    ASSERT_EQ(ops.size(), 4);
    // With a label the name also takes the 960 of the label column, and 960 + 3360 gives the 4320.
    EXPECT_NEAR(ops[0].x1, 6000, 0.01);
    EXPECT_NEAR(ops[3].x2, 6000 + 4320, 0.01);
}

// At 10 points a character is 200 twips wide, so 22 of them need 4400 and exceed 4320. The size
// goes no lower; the characters move together instead, to a pitch of (4320 - 200) / 21, about 196.
// Only the second office has a label here, and that is enough to widen the span to 4320.
TEST_F(Jisya, TooWideNameIsPrintedAtTenPointsCloserThanNatural)
{
    set("会社名", QString(22, QChar(0x9244)));  // 22 × 鉄
    set("名称2", "工場");
    print();
    const auto ops = at(1000);
    ASSERT_EQ(ops.size(), 22);
    EXPECT_EQ(ops[0].font.size, 10);
    EXPECT_LT(ops[1].x1 - ops[0].x1, 200);
    EXPECT_NEAR(ops[21].x2, 6000 + 4320, 0.01);
}

TEST_F(Jisya, FullBlockLinesAndColumns)
{
    set("会社名", "鉄筋工業株式会社");
    set("名称1", "本社");
    set("住所1", "東京都千代田区");
    set("住所2", "丸の内一丁目");
    set("TEL1", "03-1234-5678");
    set("TEL2", "03-1234-5679");
    set("FAX1", "03-1234-5670");
    set("MAIL1", "info@example.jp");
    set("名称2", "工場");
    set("住所3", "埼玉県川口市");
    set("TEL3", "048-123-4567");
    // Ten counted values: the block starts 200 twips higher.
    ScriptedMessages msgs;
    print(6000, 1000, 10);
    // From here y follows the block down. Only the first step uses the name's 14 points; all later
    // ones use the address size 12, even below lines printed at 10 or 8 points. The factor is 20
    // down to an address line, 18 down to the first telephone line, then 16 or 14.
    double y = 800;
    EXPECT_EQ(textAt(y), "鉄筋工業株式会社");
    y += 14 * 20 + 10;
    EXPECT_EQ(textAt(y), "本社東京都千代田区");
    const auto addr = at(y);
    EXPECT_NEAR(addr[0].x1, 6000, 0.01);        // label
    EXPECT_NEAR(addr[1].x1, 6000 + 960, 0.01);  // address spread from 960
    EXPECT_EQ(addr[1].font.size, 12);
    EXPECT_FALSE(addr[1].font.bold);
    y += 12 * 20 + 10;
    // The second address has no label of its own, so four full-width blanks stand in the label
    // column.
    EXPECT_EQ(textAt(y), "　　　　丸の内一丁目");
    y += 12 * 18 + 10;
    const auto tel = at(y);
    EXPECT_EQ(textAt(y), "TEL03-1234-5678");
    // The label stands at 1210 and the number is spread from 1710 over 2260, so it ends at 3970.
    EXPECT_NEAR(tel[0].x1, 6000 + 1210, 0.01);
    EXPECT_NEAR(tel[1].x1, 6000 + 1710, 0.01);
    EXPECT_NEAR(tel.last().x2, 6000 + 1710 + 2260, 0.01);
    EXPECT_EQ(tel[1].font.size, 10);
    y += 12 * 16 + 10;
    EXPECT_EQ(textAt(y), "TEL03-1234-5679");
    y += 12 * 16 + 10;
    EXPECT_EQ(textAt(y), "FAX03-1234-5670");
    y += 12 * 14 + 10;
    const auto mail = at(y);
    ASSERT_EQ(mail.size(), 2);
    EXPECT_EQ(mail[0].text, "e-mail: ");
    EXPECT_NEAR(mail[0].x1, 6000 + 1210, 0.01);
    EXPECT_EQ(mail[1].text, "info@example.jp");
    EXPECT_NEAR(mail[1].x1, 6000 + 1860, 0.01);
    EXPECT_EQ(mail[1].font.size, 8);
    y += 12 * 14 + 10;
    EXPECT_EQ(textAt(y), "工場埼玉県川口市");
    y += 12 * 18 + 10;
    EXPECT_EQ(textAt(y), "TEL048-123-4567");
    // Printing also leaves the mail address in the shared state.
    EXPECT_EQ(s.JisyaMail1, "info@example.jp");
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// The company name is not counted: with it eight values are filled here and the block stays at
// 1000. FAX2 makes the eighth counted value and lifts it by 200.
TEST_F(Jisya, SevenCountedValuesDoNotMoveTheBlockEightDo)
{
    set("会社名", "鉄筋工業");
    for (const char* k : {"住所1", "住所2", "住所3", "TEL1", "TEL2", "TEL3", "FAX1"})
        set(k, "0123456789");
    print();
    EXPECT_EQ(at(1000).size(), 4);
    // A fresh context keeps the operations of the first print out of the count below.
    PrintContext q{std::make_unique<RecordingBackend>()};
    set("FAX2", "0123456789");
    Print_Jisya(s, q, 6000, 1000, kGothic, kGothic, kGothic, QVariant(2), 0, 0);
    int atShifted = 0;
    for (const PrintOp& op : static_cast<RecordingBackend&>(q.backend()).texts())
        atShifted += qAbs(op.y1 - 800) < 0.01;
    // The four are the characters of the company name, now at height 800.
    EXPECT_EQ(atShifted, 4);
}

// The first address normally sets the size for the lines after it. Without one the name's 14
// points stay in force, both for the second address and for the steps: 14 × 20, then 14 × 18.
TEST_F(Jisya, WithoutFirstAddressLaterLinesUseTheCompanySize)
{
    set("会社名", "鉄筋工業");
    set("住所2", "丸の内一丁目");
    set("TEL1", "03-1234-5678");
    print();
    const double y2 = 1000 + 14 * 20;
    const auto addr2 = at(y2);
    ASSERT_FALSE(addr2.isEmpty());
    EXPECT_EQ(addr2.last().font.size, 14);
    EXPECT_EQ(textAt(y2 + 14 * 18), "TEL03-1234-5678");
}

// No address line comes between the name and the telephone line here, so the bold set for the name
// is still on.
TEST_F(Jisya, TelephoneLinesKeepBoldFromTheCompanyLine)
{
    set("会社名", "鉄筋工業");
    set("TEL1", "03-1234-5678");
    print();
    const auto tel = at(1000 + 14 * 18);
    ASSERT_FALSE(tel.isEmpty());
    EXPECT_TRUE(tel[0].font.bold);
    EXPECT_EQ(p.FontSize(), 10);  // the telephone line leaves 10
}

TEST_F(Jisya, MailLineLeavesTheFontSizeAsFound)
{
    set("会社名", "鉄筋工業");
    set("住所1", "東京都千代田区");
    set("MAIL1", "a@b.jp");
    print();
    // The mail address is printed at 8 points, but afterwards the size is back at the address
    // line's 12.
    EXPECT_EQ(p.FontSize(), 12);
}

// The label is printed although the second office has no address to go with it.
TEST_F(Jisya, SecondOfficeLabelAloneIsDrawn)
{
    set("会社名", "鉄筋工業");
    set("名称2", "工場");
    print();
    // An address line's advance under the name, clear of its glyphs.
    EXPECT_EQ(textAt(1000 + 14 * 20), "工場");
}

TEST_F(Jisya, LeftAlignedSecondAddressKeepsThePrintSettings)
{
    set("会社名", "鉄筋工業");
    set("住所1", "東京都千代田区");
    set("住所2", "丸の内一丁目");
    // This switch prints the second address in one piece from the address column instead of
    // spreading it. The blank label is left out as well, hence a single operation.
    Settings::SaveSetting("Dador", "自社名登録", "住所２印刷", "1");
    print();
    const auto ops = at(1000 + 14 * 20 + 12 * 20);
    ASSERT_EQ(ops.size(), 1);
    EXPECT_EQ(ops[0].text, "丸の内一丁目");
    EXPECT_NEAR(ops[0].x1, 6000 + 960, 0.01);
    EXPECT_EQ(ops[0].font.size, 12);
}

// Spreading divides the spare width by the character count less one, which is zero for a single
// character. The user is told to enter at least two, and the character is still drawn.
TEST_F(Jisya, OneCharacterTextAsksForTwoAndIsDrawnWithoutGap)
{
    set("会社名", "鉄");
    ScriptedMessages msgs;
    // The answer is queued before printing, because the message comes up during the print call.
    msgs.answer(Mb::OK, QStringLiteral("会社名・住所など自社名情報を全角で２文字以上入れてください"));
    print();
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("会社名・住所など自社名情報を全角で２文字以上入れてください"));
    EXPECT_EQ(msgs.shown()[0].title, "入力エラー");
    ASSERT_EQ(at(1000).size(), 1);
}

// The bold argument is a QVariant, and text that is no number throws instead of counting as not
// bold.
TEST_F(Jisya, BoldTextMustBeANumber)
{
    set("会社名", "鉄筋工業");
    EXPECT_THROW(Print_Jisya(s, p, 0, 0, kGothic, kGothic, kGothic, QVariant("太字"), 0, 0), std::invalid_argument);
}

// The address has 3360 twips. 14 characters at 12 points take 14 × 240 = 3360 and just fit; 15
// would take 3600, so they drop to 11 points and 3300; 16 at 11 points take 3520 and drop to 10.
// 18 characters are too wide even at 10, but that is the smallest size.
TEST_F(Jisya, AddressSizeIsTheFirstThatFitsAndLaterAddressesKeepIt)
{
    // Full-width characters are 20 twips a point wide on the recording printer.
    const struct {
        int chars;
        int size;
    } cases[] = {{14, 12}, {15, 11}, {16, 10}, {18, 10}};
    for (const auto& c : cases) {
        set("会社名", "鉄筋工業");
        set("住所1", QString(c.chars, QChar(0x6771)));  // 東
        set("住所2", "丸の内");
        set("住所3", "川口");
        // The context is reused for each case. Without clearing, at() would also collect the lines
        // of earlier passes.
        p.CurrentY = 0;
        rec().clearOps();
        print();
        const double y1 = 1000 + 14 * 20;
        const double y2 = y1 + c.size * 20;
        // The second office follows an address line an address line's
        // advance below, clear of its glyphs.
        const double y3 = y2 + c.size * 20;
        ASSERT_EQ(at(y1).size(), c.chars) << c.chars;
        EXPECT_EQ(at(y1).last().font.size, c.size) << c.chars;
        ASSERT_FALSE(at(y2).isEmpty()) << c.chars;
        EXPECT_EQ(at(y2).last().font.size, c.size) << c.chars;
        ASSERT_FALSE(at(y3).isEmpty()) << c.chars;
        EXPECT_EQ(at(y3).last().font.size, c.size) << c.chars;
    }
}

// The limits count bytes, with two for a full-width character, and a character that would be split
// is dropped whole. The mail field holds 39 bytes: 39 letters fit, but only 19 full-width
// characters (38 bytes), as a twentieth would need 40.
TEST_F(Jisya, ValuesAreCutToTheirFieldWidthInBytes)
{
    set("会社名", "AB" + QString(39, QChar(0x9244)));  // 80 bytes: the last 鉄 goes
    set("名称1", QString(11, QChar(0x672C)));          // 22 bytes: 9 characters stay
    set("住所1", "東京");
    set("TEL1", QString(35, u'0'));
    set("MAIL1", QString(45, u'a'));
    set("MAIL2", QString(25, QChar(0x3042)));  // 50 bytes: 19 characters stay
    ScriptedMessages msgs;
    print();
    EXPECT_EQ(textAt(1000), "AB" + QString(38, QChar(0x9244)));
    const double yAddr = 1000 + 10 * 20;  // the name only fits at 10 points
    EXPECT_EQ(textAt(yAddr), QString(9, QChar(0x672C)) + "東京");
    EXPECT_EQ(textAt(yAddr + 12 * 18), "TEL" + QString(29, u'0'));
    EXPECT_EQ(s.JisyaMail1, QString(39, u'a'));
    EXPECT_EQ(s.JisyaMail2, QString(19, QChar(0x3042)));
}

} // namespace

// The tally programs' block: postal codes, the name switch, sizes by length,
// a labelled left-aligned second address and the line-count shift.
class TallyJisya : public Jisya {
protected:
    // Same position and fonts as print(), but with the tally variant and a rule width. With a rule
    // of 0, as by default, the width passed on is the same as in the main block's print().
    int16_t printTally(float y = 1000, float gap = 0, int16_t rule = 0)
    {
        return Print_Jisya(s, p, JisyaVariant::forTallies(), 6000, y, kGothic, kGothic, kGothic, QVariant(2), rule,
                           gap);
    }
};

// The ten counted values are the company name, three addresses, two telephone numbers, two fax
// numbers and two mail addresses. Office labels and postal codes do not count.
TEST_F(TallyJisya, FullBlockWithBothPostalCodesAndRule)
{
    set("会社名", "鉄筋工業株式会社");
    set("名称1", "本社");
    set("郵便番号1", "100-0001");
    set("住所1", "東京都千代田区");
    set("住所2", "丸の内一丁目");
    set("TEL1", "03-1234-5678");
    set("FAX1", "03-1234-5670");
    set("MAIL1", "info@example.jp");
    set("名称2", "工場");
    set("郵便番号2", "332-0001");
    set("住所3", "埼玉県川口市");
    set("TEL3", "048-123-4567");
    set("FAX2", "048-123-4560");
    set("MAIL2", "koujou@example.jp");
    // Ten counted values: 100 × (8 − 10) higher.
    printTally(1000, 10, 3);
    double y = 800;
    EXPECT_EQ(textAt(y), "鉄筋工業株式会社");
    EXPECT_TRUE(at(y)[0].font.bold);
    y += 14 * 20 + 10;
    EXPECT_EQ(textAt(y), "本社東京都千代田区");  // a labelled office: no code here
    EXPECT_EQ(at(y)[1].font.size, 12);
    y += 12 * 20 + 10;
    EXPECT_EQ(textAt(y), "　　　　丸の内一丁目");
    y += 12 * 18 + 10;
    const auto tel = at(y);
    // The code of a labelled office moves to its telephone line. It is printed after the number,
    // so it comes last in the joined text although it stands furthest left.
    EXPECT_EQ(textAt(y), "TEL03-1234-5678〒100-0001");
    EXPECT_NEAR(tel[0].x1, 6000 + 1210, 0.01);
    EXPECT_FALSE(tel[0].font.bold);
    EXPECT_NEAR(tel.last().x1, 6000 - 100, 0.01);
    EXPECT_EQ(tel.last().font.size, 10);
    EXPECT_FALSE(tel.last().font.bold);
    y += 12 * 16 + 10;
    EXPECT_EQ(textAt(y), "FAX03-1234-5670");
    y += 12 * 14 + 10;
    // The mail line is drawn 20 below its regular height, but the next step is taken from the
    // regular height, so y itself is not changed.
    const auto mail = at(y + 20);
    ASSERT_EQ(mail.size(), 2);
    EXPECT_EQ(mail[0].text, "E-mail: ");
    EXPECT_NEAR(mail[0].x1, 6000 + 1210, 0.01);
    EXPECT_NEAR(mail[1].x1, 6000 + 1860, 0.01);
    y += 12 * 14 + 10 + 40;  // TEL2 is empty: office 2 stands 40 lower
    EXPECT_EQ(textAt(y), "工場埼玉県川口市");
    y += 12 * 18 + 10;
    EXPECT_EQ(textAt(y), "TEL048-123-4567〒332-0001");
    y += 12 * 16 + 10;
    // The fax line is likewise drawn 30 lower without moving y; the mail line after it stands 50
    // below the regular step.
    EXPECT_EQ(textAt(y + 30), "FAX048-123-4560");
    y += 12 * 14 + 10 + 50;
    EXPECT_EQ(textAt(y), "E-mail: koujou@example.jp");
    y += 12 * 16 + 10;
    const auto rules = rec().ofKind(PrintOp::Line);
    ASSERT_EQ(rules.size(), 1);
    EXPECT_NEAR(rules[0].y1, y, 0.01);
    EXPECT_NEAR(rules[0].x1, 6000, 0.01);
    EXPECT_NEAR(rules[0].x2, 6000 + 4320, 0.01);
    // The rule argument becomes the line's draw width, and its length matches the 4320 of the
    // block.
    EXPECT_EQ(rules[0].drawWidth, 3);
}

// A label of one full-width blank counts as no label when the postal code is placed, yet the blank
// itself is still printed.
TEST_F(TallyJisya, UnlabelledOfficesPutTheirCodesOnTheAddressLines)
{
    set("会社名", "鉄筋工業");
    set("郵便番号1", "100-0001");
    set("住所1", "東京都千代田区");
    set("郵便番号2", "332-0001");
    set("名称2", "　");
    set("住所3", "埼玉県川口市");
    // Three counted lines: 500 lower.
    printTally(1000, 0, 2);
    const double y1 = 1500 + 14 * 20;
    EXPECT_EQ(textAt(y1), "東京都千代田区〒100-0001");
    // The second office an address line's advance under the first.
    const double y2 = y1 + 12 * 20 + 40;
    EXPECT_EQ(textAt(y2), "　埼玉県川口市〒332-0001");
    // One hit each shows that the code is not repeated on a telephone line.
    EXPECT_EQ(rec().findTexts("〒100-0001").size(), 1);
    EXPECT_EQ(rec().findTexts("〒332-0001").size(), 1);
    // No first label and no second line: the rule starts under the address.
    const auto rules = rec().ofKind(PrintOp::Line);
    ASSERT_EQ(rules.size(), 1);
    EXPECT_NEAR(rules[0].x1, 6000 + 960, 0.01);
}

// The shift is 100 × (8 - lines), and here the company name is a line too. No other values give 1
// line and 1000 + 700; seven give 8 lines and no shift; ten give 11 lines and 1000 - 300.
TEST_F(TallyJisya, LineCountMovesTheBlock)
{
    const struct {
        int values;
        double nameY;
    } cases[] = {{0, 1700}, {7, 1000}, {10, 700}};
    const char* keys[] = {"住所1", "住所2", "住所3", "TEL1", "TEL2", "TEL3", "FAX1", "FAX2", "MAIL1", "MAIL2"};
    // dorvan's block and vosterk1's move alike.
    for (const JisyaVariant& variant : {JisyaVariant::forTallies(), JisyaVariant::forVosterk1()}) {
        for (const auto& c : cases) {
            set("会社名", "鉄筋工業");
            // Keys beyond the wanted count are written empty, since values of the previous pass
            // would otherwise still be counted.
            for (int i = 0; i < 10; ++i)
                set(keys[i], i < c.values ? "0123456789" : "");
            rec().clearOps();
            Print_Jisya(s, p, variant, 6000, 1000, kGothic, kGothic, kGothic, QVariant(2), 0, 0);
            EXPECT_EQ(textAt(c.nameY), "鉄筋工業") << c.values;
        }
    }
}

TEST_F(TallyJisya, NameSwitchPrintsTheNamePlainlyOnlyHere)
{
    set("会社名", "鉄筋工業");
    // Both blocks see this setting, but only the tally block acts on it: the name becomes one
    // operation at 1700, the height for a single line.
    Settings::SaveSetting("Dador", "自社名登録", "自社名印刷", "1");
    printTally();
    const auto ops = at(1700);
    ASSERT_EQ(ops.size(), 1);
    EXPECT_EQ(ops[0].text, "鉄筋工業");
    EXPECT_NEAR(ops[0].x1, 6000 + 960, 0.01);
    EXPECT_EQ(ops[0].font.size, 14);
    // The main program's block keeps spreading the name.
    rec().clearOps();
    print();
    EXPECT_EQ(at(1000).size(), 4);
}

// The size comes from the character count, not from the measured width: 14 characters get 11
// points here, while the main block still fits them at 12. Line steps use at least 10 points, so
// an address of 17 characters prints at 9 but the telephone line follows 10 × 18 below.
TEST_F(TallyJisya, AddressSizeFollowsItsLengthAndSpacingStaysAtTenOrMore)
{
    const struct {
        int chars;
        int size;
    } cases[] = {{13, 12}, {14, 11}, {15, 11}, {16, 10}, {17, 9}, {18, 9}, {19, 8}, {39, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(addressSizeByLength(QString(c.chars, QChar(0x6771))), c.size) << c.chars;
        set("会社名", "鉄筋工業");
        set("住所1", QString(c.chars, QChar(0x6771)));
        set("TEL1", "03-1234-5678");
        rec().clearOps();
        printTally();
        const double y1 = 1000 + 100 * 5 + 14 * 20;  // three lines
        ASSERT_EQ(at(y1).size(), c.chars) << c.chars;
        EXPECT_EQ(at(y1).last().font.size, c.size) << c.chars;
        EXPECT_EQ(textAt(y1 + std::max(c.size, 10) * 18), "TEL03-1234-5678") << c.chars;
    }
}

TEST_F(TallyJisya, LeftAlignedSecondAddressKeepsItsLabelAndTheSmallerSize)
{
    set("会社名", "鉄筋工業");
    set("住所1", "東京都千代田区");                     // 12 points
    set("住所2", QString(17, QChar(0x4E38)));           // 9 points by its length
    set("TEL1", "03-1234-5678");
    Settings::SaveSetting("Dador", "自社名登録", "住所２印刷", "1");
    printTally();
    const double y2 = 1000 + 100 * 4 + 14 * 20 + 12 * 20;  // four lines
    const auto ops = at(y2);
    // Unlike the main block, the left-aligned form keeps the blank label as an operation of its
    // own.
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].text, "　　　　");
    EXPECT_NEAR(ops[0].x1, 6000, 0.01);
    EXPECT_EQ(ops[1].text, QString(17, QChar(0x4E38)));
    EXPECT_NEAR(ops[1].x1, 6000 + 960, 0.01);
    EXPECT_EQ(ops[1].font.size, 9);
    // The spacing stays the first line's 12.
    EXPECT_EQ(textAt(y2 + 12 * 18), "TEL03-1234-5678");
}

// The same stored value gives 40 characters here and 39 in the main block. Each print replaces
// JisyaMail1, so the value is checked after each call.
TEST_F(TallyJisya, MailIsReadToFortyCharacters)
{
    set("会社名", "鉄筋工業");
    set("MAIL1", QString(45, u'a'));
    printTally();
    EXPECT_EQ(s.JisyaMail1, QString(40, u'a'));
    print();
    EXPECT_EQ(s.JisyaMail1, QString(39, u'a'));
}
