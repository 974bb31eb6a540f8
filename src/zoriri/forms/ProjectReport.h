#pragma once
// The report screens of one project: 日報作成 (NIPPO, the days of a monthly
// period) and 月報作成 (GEPPO, the monthly periods of the business year), on
// the report frame with the project pick list over the stock database's
// project table.

#include "shared/tally/ProductionTables.h"
#include "zoriri/forms/ReportFrame.h"

namespace qmv::zoriri {

class ProjectReport : public ReportFrame {
    Q_OBJECT
public:
    enum class Kind { Daily, Monthly };
    ProjectReport(Navigator& nav, ZoririApp& app, Kind kind);

    void Form_Load() override;
    void Form_Activate() override;

protected:
    void inputF1() override;
    bool consumesF5() const override { return m_kind == Kind::Daily; }
    void print(const shared::reports::PageProgress& progress) override;
    bool boxKeyDown(TextBox* box, int vbKey, int shift) override;
    void boxGotFocus(TextBox* box) override;

private:
    void walk(int delta);
    void lookUp();
    void produce();
    bool yearOk();
    void showReport(const shared::tally::ReportTable& t);

    Kind m_kind;
    TextBox* m_project = nullptr;
    QLabel* m_name = nullptr;
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    QLabel* m_period = nullptr;
    shared::tally::ReportTable m_report;
};

} // namespace qmv::zoriri
