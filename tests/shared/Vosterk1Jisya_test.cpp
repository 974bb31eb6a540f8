// vosterk1's own-company block: the tally programs' block without the name
// switch, its postal codes as stored, the numbers keeping the name's weight,
// mail addresses cut to 40 bytes and one-character texts at the left. Its
// move by the line count is checked with dorvan's (JisyaBlock_test.cpp).

#include "shared/JisyaBlock.h"

#include "SharedFixture.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class Vosterk1ReportJisya : public test::SharedTest {
protected:
    PrintContext p{std::make_unique<RecordingBackend>()};
    RecordingBackend& rec() { return static_cast<RecordingBackend&>(p.backend()); }

    void set(const char* key, const QString& value)
    {
        Ini::WritePrivateProfileString(QStringLiteral("自社名"), QString::fromUtf8(key), value, kZavuv);
    }
    void set(const char* key, const char* value) { set(key, QString::fromUtf8(value)); }
    int16_t print(float y = 1000, float gap = 0)
    {
        return Print_Jisya(s, p, JisyaVariant::forVosterk1(), 6000, y, kGothic, kGothic, kGothic, QVariant(2), 0,
                           gap);
    }
    QList<PrintOp> at(double y)
    {
        QList<PrintOp> out;
        for (const PrintOp& op : rec().texts())
            if (qAbs(op.y1 - y) < 0.01)
                out << op;
        return out;
    }
    QString textAt(double y)
    {
        QString t;
        for (const PrintOp& op : at(y))
            t += op.text;
        return t;
    }
};

TEST_F(Vosterk1ReportJisya, NameAloneStandsSevenHundredLowerSpreadFromNineSixty)
{
    set("会社名", "鉄筋工業");
    EXPECT_EQ(print(), 0);
    const auto ops = at(1700);
    ASSERT_EQ(ops.size(), 4);
    EXPECT_NEAR(ops[0].x1, 6000 + 960, 0.01);
    EXPECT_TRUE(ops[0].font.bold);
    EXPECT_EQ(ops[0].font.size, 14);
    // The last character ends at x + 4320.
    EXPECT_NEAR(ops[3].x1 + 14 * 20, 6000 + 4320, 1);
}

TEST_F(Vosterk1ReportJisya, TheNameSwitchIsNotVosterk1s)
{
    set("会社名", "鉄筋工業");
    Settings::SaveSetting("Dador", "自社名登録", "自社名印刷", "1");
    print();
    EXPECT_EQ(at(1700).size(), 4);  // spread, character by character
}

TEST_F(Vosterk1ReportJisya, FirstPostalCodeOnlyOnAnUnlabelledFirstAddressLine)
{
    set("会社名", "鉄筋工業");
    set("郵便番号1", "100-0001");
    set("住所1", "東京都千代田区");
    set("TEL1", "03-1234-5678");
    print();
    // Three lines: 500 lower; the code as stored at x, normal weight, in
    // the address line's size.
    const double y1 = 1500 + 14 * 20;
    const auto line = at(y1);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(line.last().text, "100-0001");
    EXPECT_NEAR(line.last().x1, 6000, 0.01);
    EXPECT_FALSE(line.last().font.bold);
    EXPECT_EQ(line.last().font.size, 12);
    EXPECT_EQ(textAt(y1 + 12 * 18), "TEL03-1234-5678");

    // With a label the code is printed nowhere (dorvan's goes on the TEL1 line).
    rec().clearOps();
    set("名称1", "本社");
    print();
    EXPECT_TRUE(rec().findTexts(QStringLiteral("100-0001")).isEmpty());
    EXPECT_TRUE(rec().findTexts(QStringLiteral("〒100-0001")).isEmpty());
}

TEST_F(Vosterk1ReportJisya, SecondPostalCodeByLabelAndTelephone)
{
    set("会社名", "鉄筋工業");
    set("名称2", "工場");
    set("郵便番号2", "332-0001");
    set("住所3", "埼玉県川口市");
    set("TEL3", "048-123-4567");
    print();
    // Three lines; the office line 40 lower for the missing TEL1, TEL2, FAX1,
    // an address line's advance under the name, clear of its glyphs.
    const double office = 1500 + 14 * 20 + 40;
    EXPECT_EQ(textAt(office), "工場埼玉県川口市");
    const double tel3 = office + 12 * 18;
    const auto line = at(tel3);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(line.last().text, "332-0001");
    EXPECT_NEAR(line.last().x1, 6000, 0.01);

    // Without TEL3 the office line has its label where the code would go:
    // the code takes a line of its own under it.
    rec().clearOps();
    set("TEL3", "");
    print();
    const double office2 = 1600 + 14 * 20 + 40;
    EXPECT_EQ(textAt(office2), "工場埼玉県川口市");
    const double own = office2 + 12 * 18;
    ASSERT_FALSE(at(own).isEmpty());
    EXPECT_EQ(at(own).last().text, "332-0001");
    EXPECT_NEAR(at(own).last().x1, 6000, 0.01);

    // No office 2 at all: on the current line, the first office's last.
    rec().clearOps();
    set("名称2", "");
    set("住所3", "");
    set("TEL1", "03-1234-5678");
    print();
    const double tel1 = 1600 + 14 * 18;
    EXPECT_EQ(at(tel1).last().text, "332-0001");
}

TEST_F(Vosterk1ReportJisya, NumbersKeepTheNamesWeightWithoutAnAddressLine)
{
    set("会社名", "鉄筋工業");
    set("TEL1", "03-1234-5678");
    print();
    const auto tel = at(1600 + 14 * 18);
    ASSERT_FALSE(tel.isEmpty());
    EXPECT_TRUE(tel[0].font.bold);
    EXPECT_NEAR(tel[0].x1, 6000 + 1210, 0.01);
    EXPECT_NEAR(tel[1].x1, 6000 + 1710, 0.01);
    EXPECT_EQ(tel[1].font.size, 10);

    // After an address line they are of normal weight.
    rec().clearOps();
    set("住所1", "東京都千代田区");
    print();
    const auto after = at(1500 + 14 * 20 + 12 * 18);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_FALSE(after[0].font.bold);
}

TEST_F(Vosterk1ReportJisya, SecondFaxOnItsAdvanceAndSecondMailTenLower)
{
    set("会社名", "鉄筋工業");
    set("FAX2", "048-123-4560");
    set("MAIL2", "koujou@example.jp");
    print(1000, 10);
    // Three lines; no address line, so the spacing is the name's 14, and
    // the fax line keeps a telephone line's advance under the name.
    const double fax2 = 1500 + 14 * 18 + 10;
    EXPECT_EQ(textAt(fax2), "FAX048-123-4560");
    const double mail2 = fax2 + 14 * 14 + 10 + 10;
    const auto mail = at(mail2);
    ASSERT_EQ(mail.size(), 2);
    EXPECT_EQ(mail[0].text, "E-mail: ");
    EXPECT_NEAR(mail[0].x1, 6000 + 1210, 0.01);
    EXPECT_NEAR(mail[1].x1, 6000 + 1860, 0.01);
    EXPECT_EQ(mail[1].font.size, 8);
}

TEST_F(Vosterk1ReportJisya, MailIsCutToTheLongestStartWithinFortyBytes)
{
    const struct {
        QString stored, kept;
    } cases[] = {
        {QString(45, u'a'), QString(40, u'a')},
        {QString(40, u'a'), QString(40, u'a')},
        // 39 bytes of ASCII and a full-width character: the character stays out.
        {QString(39, u'a') + QStringLiteral("＠b"), QString(39, u'a')},
        {QStringLiteral("info@example.jp"), QStringLiteral("info@example.jp")},
    };
    for (const auto& c : cases) {
        set("会社名", "鉄筋工業");
        set("MAIL1", c.stored);
        print();
        EXPECT_EQ(s.JisyaMail1, c.kept) << c.stored.toStdString();
    }
}

TEST_F(Vosterk1ReportJisya, OneCharacterTextsStandAtTheLeftWithoutAMessage)
{
    // An unscripted message box would fail the test.
    set("会社名", "鉄");
    set("住所1", "東");
    set("名称2", "工場");
    set("住所3", "埼");
    print();
    const auto name = rec().findTexts(QStringLiteral("鉄"));
    ASSERT_EQ(name.size(), 1);
    EXPECT_NEAR(name[0].x1, 6000, 0.01);  // a label is set: the span starts at x
    const auto address = rec().findTexts(QStringLiteral("東"));
    ASSERT_EQ(address.size(), 1);
    EXPECT_NEAR(address[0].x1, 6000 + 960, 0.01);
    const auto office = rec().findTexts(QStringLiteral("埼"));
    ASSERT_EQ(office.size(), 1);
    EXPECT_NEAR(office[0].x1, 6000 + 960, 0.01);
}

TEST_F(Vosterk1ReportJisya, OfficeLabelsKeepHalfTheirBytesInCharacters)
{
    const struct {
        const char *stored, *kept;
    } cases[] = {
        {"本社", "本社"},         // 4 bytes: 2 characters, the whole label
        {"abcd", "ab"},          // 4 bytes: 2
        {"本社a", "本社"},        // 5 bytes: 2.5 goes to 2
        {"本社工場a", "本社工場"}, // 9 bytes: 4.5 goes to 4
        {"本社工a", "本社工a"},    // 7 bytes: 3.5 goes to 4
    };
    for (const auto& c : cases) {
        set("会社名", "鉄筋工業");
        set("名称1", c.stored);
        set("住所1", "東京都千代田区");
        rec().clearOps();
        print();
        // Two lines: 600 lower; the label at x on the address line.
        const auto line = at(1600 + 14 * 20);
        ASSERT_FALSE(line.isEmpty()) << c.stored;
        EXPECT_EQ(line[0].text, u(c.kept)) << c.stored;
        EXPECT_NEAR(line[0].x1, 6000, 0.01);
    }
}

TEST_F(Vosterk1ReportJisya, LeftAlignedSecondAddressWithoutAFirstTakesItsOwnSize)
{
    set("会社名", "鉄筋工業");
    set("住所2", QString(17, QChar(0x4E38)));  // 9 points by its length
    set("TEL1", "03-1234-5678");
    Settings::SaveSetting("Dador", "自社名登録", "住所２印刷", "1");
    print();
    const double y2 = 1000 + 100 * 5 + 14 * 20;
    const auto ops = at(y2);
    ASSERT_EQ(ops.size(), 2);
    EXPECT_NEAR(ops[1].x1, 6000 + 960, 0.01);
    EXPECT_EQ(ops[1].font.size, 9);
    // The spacing after it is 10.
    EXPECT_EQ(textAt(y2 + 10 * 18), "TEL03-1234-5678");
}

} // namespace
