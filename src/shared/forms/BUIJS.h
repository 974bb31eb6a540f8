#pragma once
// The member tally (部位別集計): a floor range and the roof, penthouse and
// no-floor rows are tallied by member, standard length and size
// (shared::tally's member tally), shown in the grid dbgBui as sizes by
// members, where the weights can be corrected or raised by a percentage,
// narrowed by processing and steel class, and printed as the member total
// table, the all-member total print and the per-member print. The floor
// panel, project block, date boxes and filters are the floor tally
// screen's (FloorTallyForm).

#include "shared/tally/MemberTallyRun.h"
#include "shared/forms/FloorTallyForm.h"

#include <array>
#include <memory>

namespace qmv::shared::reports {
struct MemberPrintInput;
}

namespace qmv::shared {

class BUIJS : public FloorTallyForm {
    Q_OBJECT
public:
    BUIJS(Navigator& nav, FloorTallyContext context);

    void Form_Load() override;

    void cmdBuiJS_Click();
    void cmdMeisaiSakusei_Click();
    void cmdKaiHenkou_Click();
    void cmdJShuusei_Click();
    void btnClose_Click();
    void Command1_Click();
    void btnAllBuiPrint_Click();
    void btnBuiPrint_Click();

    const tally::FloorTally* tally() const { return m_mem->tally.get(); }
    // Shows a member tally the program's load dialog rebuilt from a saved
    // one.
    void showLoadedTally(std::unique_ptr<tally::FloorTally> loaded);
    double addOnRate() const { return m_rate; }
    // Get_GridData: the cell of a grid row (0..12) and column (0..12); an
    // empty text outside the buffer.
    QVariant cell(int row, int column) const;
    // Get_GridIndex: the row a grid position stands for, offset by `offset`;
    // -9999 outside the buffer.
    int gridIndex(const QVariant& position, int offset) const;

private:
    void buildTop();
    void buildGrid();
    void buildCommandPanel();
    void buildPrintPanel();

    bool tallyAndShow(const tally::FloorRange& range) override;
    const tally::FloorTally* lastTally() const override { return m_mem->tally.get(); }
    void armPrints() override;
    bool urubon() const { return Zaisitu_Kubun() == 1; }

    // Grid.
    void Init_dbgBui();
    void gridBeforeColUpdate(int col, bool& cancel);
    void gridAfterColUpdate(int col);
    void gridKeyDown(int& key);

    // Prints.
    reports::MemberPrintInput printInput() const;

    std::shared_ptr<MemberTallyMemory> m_mem;
};

} // namespace qmv::shared
