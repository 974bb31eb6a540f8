#pragma once
// The all-project tally screens on the report frame: 日報集計 (NIPPOKEI, one
// typed day), 月報集計 (GEPPOKEI, the monthly period of a typed month) and
// 年報集計 (NENPPOKEI, the business year or everything up to the year-end
// before it). One screen, one table and one printout; the period, the boxes,
// the heading and the setting the toggle writes are the variant.

#include "shared/tally/ProductionTables.h"
#include "zoriri/forms/ReportFrame.h"

namespace qmv::zoriri {

class ProjectTallyScreen : public ReportFrame {
    Q_OBJECT
public:
    enum class Kind { Daily, Monthly, Annual };
    ProjectTallyScreen(Navigator& nav, ZoririApp& app, Kind kind);

    void Form_Load() override;
    void Form_Activate() override;
    // The period the shown table counts.
    const shared::tally::DatePeriod& period() const { return m_period; }

protected:
    void inputF1() override;
    void print(const shared::reports::PageProgress& progress) override;
    bool boxKeyDown(TextBox* box, int vbKey, int shift) override;
    void boxGotFocus(TextBox* box) override;
    bool digitsOnlyBox(TextBox* box) const override;

private:
    bool workOutPeriod();
    void produce();
    void switchMode();
    void showPeriodLabel();
    shared::tally::ProjectTally tally();
    bool grandZeroAsDigit() const { return m_kind == Kind::Monthly; }

    Kind m_kind;
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    QLabel* m_period1 = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_mode = nullptr;
    bool m_currentYear = true;
    std::optional<shared::tally::BusinessYear> m_year1;
    shared::tally::DatePeriod m_period;
    QString m_dayTexts[3];
};

} // namespace qmv::zoriri
