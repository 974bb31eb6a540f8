// The own-company block on the tally sheets of the main program, dorvan1 and
// vosterk1, on the recording printer, filled as a shop fills it: nothing of
// the block stands over another text of the page or is crossed by a line.

#include "shared/reports/DorvanReports.h"
#include "shared/reports/Vosterk1Reports.h"
#include "shared/reports/WeightTables.h"

#include "platform/core/IniFile.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"
#include "support/PrintAsserts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace qmv;
using namespace qmv::shared::reports;

namespace {

const char* const kKeys[] = {"会社名", "名称1", "郵便番号1", "住所1", "住所2", "TEL1", "TEL2", "FAX1",
                             "MAIL1", "名称2", "郵便番号2", "住所3", "TEL3", "FAX2", "MAIL2"};

class CompanyBlock : public test::ReportTest {
protected:
    shared::tally::TallyResult r = test::sampleTally();
    HeaderTexts texts = test::sampleTexts(QStringLiteral("生材加工"));
    ReportSettings settings;
    DorvanReportSettings d;
    Vosterk1ReportSettings v;

    void fill(const std::map<QString, QString>& block)
    {
        for (const char* key : kKeys) {
            const auto it = block.find(QString::fromUtf8(key));
            Ini::WritePrivateProfileString(QStringLiteral("自社名"), QString::fromUtf8(key),
                                           it == block.end() ? QString() : it->second,
                                           QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
        }
    }
    QStringList overlaps(const std::function<void()>& print)
    {
        rec.clearOps();
        print();
        return test::overlapsOnPage(rec, 1);
    }
};

TEST_F(CompanyBlock, NothingOfTheBlockStandsOverAnotherText)
{
    const QString name = QStringLiteral("北町鉄筋工業株式会社");
    const QString zip1 = QStringLiteral("123-4567"), zip2 = QStringLiteral("765-4321");
    const QString label1 = QStringLiteral("本社"), label2 = QStringLiteral("工場");
    const QString address1 = QStringLiteral("東京都北区北町一丁目二番三号"), address3 = QStringLiteral("埼玉県川口市南町");
    const QString tel = QStringLiteral("03-1234-5678"), mail = QStringLiteral("info@kitamachi.example.jp");
    const std::vector<std::map<QString, QString>> blocks = {
        {{"会社名", name}, {"郵便番号1", zip1}},
        {{"会社名", name}, {"名称1", label1}, {"郵便番号1", zip1}},
        {{"会社名", name}, {"名称1", label1}, {"郵便番号1", zip1}, {"住所1", address1}},
        {{"会社名", name}, {"郵便番号1", zip1}, {"郵便番号2", zip2}},
        {{"会社名", name}, {"名称1", label1}, {"住所1", address1}, {"郵便番号2", zip2}},
        {{"会社名", name}, {"名称2", label2}, {"郵便番号2", zip2}},
        {{"会社名", name}, {"名称2", label2}},
        {{"会社名", name}, {"TEL2", tel}, {"FAX1", tel}},
        {{"会社名", name}, {"MAIL1", mail}},
        {{"会社名", name}, {"住所1", address1}, {"MAIL1", mail}},
        {{"会社名", name}, {"住所1", address1}, {"住所3", address3}},
        {{"会社名", name}, {"名称1", label1}, {"郵便番号1", zip1}, {"住所1", address1}, {"TEL1", tel},
         {"FAX1", tel}, {"MAIL1", mail}, {"名称2", label2}, {"郵便番号2", zip2}, {"住所3", address3},
         {"TEL3", tel}, {"FAX2", tel}},
    };
    const std::vector<int> used{0, 1, 3, 6, 7, 8, 11};
    const struct {
        const char* program;
        std::function<void()> print;
    } sheets[] = {
        {"main program", [&] { Print_TaihiHyo_A4Y_A(s, r, texts, settings); }},
        {"dorvan1", [&] { dorvan::Print_TaihiHyo_A4Y_A(s, r, texts, d); }},
        {"vosterk1", [&] { vosterk1::Print_ZaimeiHyo_A4Y(s, r, texts, v); }},
    };
    for (const auto& sheet : sheets) {
        fill({});
        const QStringList without = overlaps(sheet.print);
        for (const auto& block : blocks) {
            QStringList keys;
            for (const auto& [key, value] : block)
                keys << key;
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(QString::fromUtf8(sheet.program), keys.join(u' ')).toStdString());
            fill(block);
            const QStringList added = test::addedFindings(overlaps(sheet.print), without);
            EXPECT_TRUE(added.isEmpty()) << added.join(u'\n').toStdString();
            EXPECT_FALSE(rec.textsContaining(name.left(1)).isEmpty());
        }
    }
}

TEST_F(CompanyBlock, APostalCodeStaysOnItsLineWhereItHasRoom)
{
    // dorvan1's block with the name and a postal code only: the code stands
    // left of the name, on its line, as the block puts it.
    fill({{"会社名", QStringLiteral("北町鉄筋工業")}, {"郵便番号1", QStringLiteral("123-4567")}});
    dorvan::Print_TaihiHyo_A4Y_A(s, r, texts, d);
    const auto code = rec.findText(QStringLiteral("〒123-4567"));
    const auto first = rec.findText(QStringLiteral("北"));
    ASSERT_TRUE(code && first);
    EXPECT_DOUBLE_EQ(code->y1, first->y1);
    EXPECT_DOUBLE_EQ(code->x1, first->x1 - 960 - 100);

    // With an office label the name starts where the code would stand: the
    // code takes a line of its own, a telephone line's advance under it
    // (and the sheet's line gap of 10).
    rec.clearOps();
    fill({{"会社名", QStringLiteral("北町鉄筋工業")}, {"名称1", QStringLiteral("本社")},
          {"郵便番号1", QStringLiteral("123-4567")}});
    dorvan::Print_TaihiHyo_A4Y_A(s, r, texts, d);
    const auto moved = rec.findText(QStringLiteral("〒123-4567"));
    const auto name = rec.findText(QStringLiteral("北"));
    ASSERT_TRUE(moved && name);
    EXPECT_DOUBLE_EQ(moved->x1, name->x1 - 100);
    EXPECT_DOUBLE_EQ(moved->y1, name->y1 + name->font.size * 18 + 10);
}

} // namespace
