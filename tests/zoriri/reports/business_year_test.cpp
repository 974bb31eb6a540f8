// The main program left running past the closing day with no closing year
// stored: the monthly report and the annual tally count the day's entries in
// the business year that holds the day they are asked for, not in the one
// the start worked out.

#include "zoriri/ZoririTestSupport.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/ReportFrame.h"

#include <QLabel>

namespace qmv::zoriri::test {
namespace {

class BusinessYearTest : public ZoririTest {
protected:
    void entry(const char* day, qint64 kg)
    {
        DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
            ->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量) "
                                  "VALUES (7, 1, ?, 10, ?, 0)"),
                   {QString::fromLatin1(day), kg * 10000});
    }
    // The report menu has no opener in this program: it is shown as the
    // programs that carry it show it, over the main menu.
    void openReportMenu()
    {
        nav.hide(current());
        nav.show(QStringLiteral("NIPOMENU"));
        ASSERT_EQ(current(), QStringLiteral("NIPOMENU"));
    }
    void enterInto(const char* control, const char* text)
    {
        auto* box = nav.current()->control<TextBox>(QString::fromLatin1(control));
        ASSERT_NE(box, nullptr) << control;
        box->setFocus();
        box->setText(QString::fromUtf8(text));
        key(VbKey::Return);
    }
    ReportFrame* front() const { return qobject_cast<ReportFrame*>(nav.current()); }
    // The label and the D10 column of a row of the screen's table.
    static QStringList row(const ReportFrame* f, int r)
    {
        const QVariant k = ReportGridSupply::keyOf(r);
        return {f->supply().cell(k, 0), f->supply().cell(k, 1)};
    }
    // 月報作成 of project 7 on the day typed (F3 of the report menu).
    ReportFrame* monthlyReport(const char* day)
    {
        key(VbKey::F3);
        EXPECT_EQ(current(), QStringLiteral("GEPPO"));
        auto* box = nav.current()->control<TextBox>(QStringLiteral("txtKojNo"));
        box->setText(QStringLiteral("7"));
        nav.current()->control<TextBox>(QStringLiteral("txtYear"))->setText(QStringLiteral("2024"));
        nav.current()->control<TextBox>(QStringLiteral("txtMonth"))->setText(QStringLiteral("3"));
        enterInto("txtDay", day);
        return front();
    }
};

TEST_F(BusinessYearTest, LeftRunningPastTheClosingDayTheReportsCountTheNewYear)
{
    const SystemInfoPin pin(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
    makeDataFolder();
    Settings::SaveSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("締月"), QStringLiteral("3"));
    Settings::SaveSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("締日"), QStringLiteral("20"));
    entry("2024-03-10", 5);
    start();
    ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
    openReportMenu();

    ReportFrame* f = monthlyReport("20");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->state(), 1);
    EXPECT_EQ(row(f, 12), (QStringList{" 3 月", "5"}));
    EXPECT_EQ(row(f, 13), (QStringList{"本年度", "5"}));
    escape();
    ASSERT_EQ(current(), QStringLiteral("NIPOMENU"));

    // The next morning, the program still running.
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 3, 21), QTime(10, 0)));
    entry("2024-03-21", 357);

    f = monthlyReport("21");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->state(), 1);
    EXPECT_EQ(row(f, 0), (QStringList{"前 年", "5"}));
    EXPECT_EQ(row(f, 1), (QStringList{" 4 月", "357"}));
    EXPECT_EQ(row(f, 13), (QStringList{"本年度", "357"}));
    EXPECT_EQ(row(f, 14), (QStringList{"総合計", "362"}));
    escape();
    ASSERT_EQ(current(), QStringLiteral("NIPOMENU"));

    key(VbKey::F6);
    ASSERT_EQ(current(), QStringLiteral("NENPPOKEI"));
    enterInto("txtYear", "2024");
    f = front();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->state(), 1);
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("2024年3月21日 ～ 2025年3月20日"));
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("SoGoukeiLabel"))->text(), QStringLiteral("総重量 357 Kg"));
    ASSERT_FALSE(f->supply().rows().empty());
    EXPECT_EQ(f->supply().rows()[0][1].trimmed(), QStringLiteral("357"));
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv::zoriri::test
