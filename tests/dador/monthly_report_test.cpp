// Dador's monthly report (工事別月報作成) at a shop's month end, reached from
// the start form through the report menu: the business year it counts over
// holds today when no closing year is stored, and is the stored one when
// there is one. The screen's table and the printed sheet say the same.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/ReportFrame.h"

#include <QLabel>

#include <algorithm>

namespace qmv::dador::test {
namespace {

const QString kGeppo = QStringLiteral("GEPPO");

class MonthlyReportTest : public DadorTest {
protected:
    MonthlyReportTest()
    {
        Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
        Printers::setBackendFactory([this](const QString&) -> std::unique_ptr<PrintBackend> {
            m_docs.push_back(std::make_unique<RecordingBackend>());
            return std::make_unique<qmv::test::ForwardingBackend>(*m_docs.back(), 0, m_killed);
        });
    }
    ~MonthlyReportTest() override { Printers::resetForTests(); }

    // A daily entry of stock project 7 as a transfer posts it: D10, the
    // weight in kilograms.
    void entry(const char* day, qint64 kg)
    {
        DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
            ->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量) "
                                  "VALUES (7, 1, ?, 10, ?, 0)"),
                   {QString::fromLatin1(day), kg * 10000});
    }
    // From the start form: the report menu (F3), the monthly report (F3),
    // project 7 and the print date typed, Enter.
    zoriri::ReportFrame* monthlyReportOn(const char* year, const char* month, const char* day)
    {
        key(VbKey::F3);
        EXPECT_EQ(current(), QStringLiteral("NIPOMENU"));
        key(VbKey::F3);
        EXPECT_EQ(current(), kGeppo);
        setText(QStringLiteral("txtKojNo"), QStringLiteral("7"));
        setText(QStringLiteral("txtYear"), QString::fromLatin1(year));
        setText(QStringLiteral("txtMonth"), QString::fromLatin1(month));
        setText(QStringLiteral("txtDay"), QString::fromLatin1(day));
        keyInto(QStringLiteral("txtDay"), VbKey::Return);
        return qobject_cast<zoriri::ReportFrame*>(nav.form(kGeppo));
    }
    // A row of the screen's table: its label, then the D10 column.
    static QStringList shownRow(const zoriri::ReportFrame* f, int row)
    {
        const QVariant key = zoriri::ReportGridSupply::keyOf(row);
        return {f->supply().cell(key, 0), f->supply().cell(key, 1)};
    }
    // The printed line a label stands on, as the clerk reads it: the label,
    // then the D10 column.
    QStringList printedRow(const QString& label) const
    {
        if (m_docs.empty())
            return {};
        const RecordingBackend& rec = *m_docs.back();
        const auto at = rec.findText(label);
        if (!at)
            return {};
        QList<PrintOp> line;
        for (const PrintOp& op : rec.ofKind(PrintOp::Text))
            if (op.page == at->page && op.y1 == at->y1)
                line << op;
        std::sort(line.begin(), line.end(), [](const PrintOp& a, const PrintOp& b) { return a.x1 < b.x1; });
        if (line.size() < 2)
            return {};
        return {line[0].text, line[1].text.trimmed()};
    }
    int documents() const { return int(m_docs.size()); }

private:
    std::vector<std::unique_ptr<RecordingBackend>> m_docs;
    int m_killed = 0;
};

TEST_F(MonthlyReportTest, ThisMonthsTransfersStandUnderThisMonthOfTheYearThatHoldsToday)
{
    struct Case {
        const char* what;
        const char* storedYear;  // nullptr: none stored
        QStringList lastYear, january, december, thisYear, total;
    };
    const Case cases[] = {
        {"no closing year stored", nullptr, {"前 年", "5"}, {" 1 月", "3"}, {"12 月", "18"}, {"本年度", "21"},
         {"総合計", "26"}},
        {"next year stored", "2025", {"前 年", "26"}, {" 1 月", "0"}, {"12 月", "0"}, {"本年度", "0"},
         {"総合計", "26"}},
        {"this year stored", "2024", {"前 年", "5"}, {" 1 月", "3"}, {"12 月", "18"}, {"本年度", "21"},
         {"総合計", "26"}},
    };
    // The shop's month end; no closing month or day stored either (Dador
    // closes on 31 December then).
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 12, 24), QTime(16, 0)));
    makeDataFolder();
    runner.setInstalled(kStockProgram);
    entry("2023-12-20", 5);
    entry("2024-01-10", 3);
    entry("2024-12-10", 7);
    entry("2024-12-24", 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.storedYear)
            Settings::SaveSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("締年"),
                                  QString::fromLatin1(c.storedYear));
        app.startedUp = false;
        start();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_EQ(app.shared.ShimeNen, QString::fromLatin1(c.storedYear ? c.storedYear : "2024"));
        zoriri::ReportFrame* f = monthlyReportOn("2024", "12", "24");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->state(), 1);
        EXPECT_EQ(shownRow(f, 0), c.lastYear);
        EXPECT_EQ(shownRow(f, 1), c.january);
        EXPECT_EQ(shownRow(f, 12), c.december);
        EXPECT_EQ(shownRow(f, 13), c.thisYear);
        EXPECT_EQ(shownRow(f, 14), c.total);

        const int before = documents();
        key(VbKey::F1);
        ASSERT_EQ(documents(), before + 1);
        EXPECT_EQ(printedRow(QStringLiteral("前 年")), c.lastYear);
        EXPECT_EQ(printedRow(QStringLiteral(" 1 月")), c.january);
        EXPECT_EQ(printedRow(QStringLiteral("12 月")), c.december);
        EXPECT_EQ(printedRow(QStringLiteral("本年度")), c.thisYear);
        EXPECT_EQ(printedRow(QStringLiteral("総合計")), c.total);
        EXPECT_EQ(current(), QStringLiteral("NIPOMENU"));
        key(VbKey::Escape);
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        nav.unload(QStringLiteral("SUBMENU"));
        DatabaseRegistry::closeAll();
    }
    EXPECT_EQ(msgs.pending(), 0);
}

// A Dador started on the closing day and left running: the next day's
// transfer belongs to the new business year, and the monthly report and the
// annual tally printed that day count it there, not under the year that
// ended. The closing year is worked out again from the day each report runs.
TEST_F(MonthlyReportTest, LeftRunningPastTheClosingDayTheReportsCountTheNewYear)
{
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
    makeDataFolder();
    Settings::SaveSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("締月"), QStringLiteral("3"));
    Settings::SaveSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("締日"), QStringLiteral("20"));
    runner.setInstalled(kStockProgram);
    entry("2024-03-10", 5);
    start();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));

    // On the closing day the year that ends today holds it.
    zoriri::ReportFrame* f = monthlyReportOn("2024", "3", "20");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->state(), 1);
    EXPECT_EQ(shownRow(f, 12), (QStringList{" 3 月", "5"}));
    EXPECT_EQ(shownRow(f, 13), (QStringList{"本年度", "5"}));
    key(VbKey::Escape);
    ASSERT_EQ(current(), QStringLiteral("NIPOMENU"));
    key(VbKey::Escape);
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));

    // The next morning, the program still running, the day's transfer.
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 3, 21), QTime(10, 0)));
    entry("2024-03-21", 357);

    f = monthlyReportOn("2024", "3", "21");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->state(), 1);
    EXPECT_EQ(shownRow(f, 0), (QStringList{"前 年", "5"}));
    EXPECT_EQ(shownRow(f, 1), (QStringList{" 4 月", "357"}));
    EXPECT_EQ(shownRow(f, 12), (QStringList{" 3 月", "0"}));
    EXPECT_EQ(shownRow(f, 13), (QStringList{"本年度", "357"}));
    EXPECT_EQ(shownRow(f, 14), (QStringList{"総合計", "362"}));
    key(VbKey::F1);
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(printedRow(QStringLiteral(" 4 月")), (QStringList{" 4 月", "357"}));
    EXPECT_EQ(printedRow(QStringLiteral("本年度")), (QStringList{"本年度", "357"}));
    EXPECT_EQ(printedRow(QStringLiteral("総合計")), (QStringList{"総合計", "362"}));
    ASSERT_EQ(current(), QStringLiteral("NIPOMENU"));

    // The annual tally of the same day: the year from 21 March.
    key(VbKey::F6);
    ASSERT_EQ(current(), QStringLiteral("NENPPOKEI"));
    setText(QStringLiteral("txtYear"), QStringLiteral("2024"));
    keyInto(QStringLiteral("txtYear"), VbKey::Return);
    auto* tally = qobject_cast<zoriri::ReportFrame*>(nav.form(QStringLiteral("NENPPOKEI")));
    ASSERT_NE(tally, nullptr);
    ASSERT_EQ(tally->state(), 1);
    const auto shown = [tally](const char* name) {
        auto* l = tally->control<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<no label>");
    };
    EXPECT_EQ(shown("Label1"), QStringLiteral("2024年3月21日 ～ 2025年3月20日"));
    EXPECT_EQ(shown("SoGoukeiLabel"), QStringLiteral("総重量 357 Kg"));
    ASSERT_FALSE(tally->supply().rows().empty());
    const QString project = tally->supply().rows()[0][0];
    EXPECT_EQ(tally->supply().rows()[0][1].trimmed(), QStringLiteral("357"));
    key(VbKey::F1);
    ASSERT_EQ(documents(), 2);
    EXPECT_EQ(printedRow(project), (QStringList{project, "357"}));
    EXPECT_EQ(current(), QStringLiteral("NIPOMENU"));
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv::dador::test
