#pragma once
// The detail-print form "zev 明細印字": prints the processing detail sheet of
// the current project raw bars first, by shape over a range picked in the
// shape catalogue (KEIJOIN), either of them within a page/row range, and hands
// the whole list or a range to the cut-length tally program. Exactly one of
// its three bottom panels shows at a time: the main panel, the page/row panel
// and the shape-number panel. Every print ends the form and shows SUBMENU.
//
// The list preview above the panels is the processing-list print form's
// preview grid, in 頁, 行 order and with this form's own row pictures; the
// paging and arrow keys move its current row whichever panel shows.

#include "platform/ui/Form.h"
#include "shared/reports/DetailGroups.h"
#include "zoriri/ZoririApp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qmv {
class TextBox;
}

namespace qmv::shared {
class ListPreviewGrid;
}

namespace qmv::zoriri {

using shared::ListPreviewGrid;

class PRTMESAI : public Form {
    Q_OBJECT
public:
    PRTMESAI(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Form state, for the screens and tests that look at it.
    int32_t KeijouNoMin() const { return m_min; }
    int32_t KeijouNoMax() const { return m_max; }
    int16_t kaipage() const { return m_kaipage; }
    bool KirisunSyukeiUmu() const { return m_tallyInstalled; }
    ListPreviewGrid& preview() const { return *m_preview; }
    // The kaipage value the last print ran with.
    int16_t lastPrintKaipage() const { return m_lastPrintKaipage; }

    // The program the cut-length tally hand-off starts, and its working folder.
    static QString tallyProgram();
    static QString tallyFolder();

private:
    enum class Panel { Main, Page, Shape };
    void buildTop();
    void buildMainPanel();
    void buildPagePanel();
    void buildShapePanel();
    QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height, void (PRTMESAI::*action)());
    TextBox* box(QWidget* parent, const char* name, int left, int top, int width, int maxBytes);
    void show(Panel p);
    Panel shownPanel() const;
    void guarded(void (PRTMESAI::*action)());

    // Buttons.
    void cmdKeijouAllPagePrint_Click();
    void cmdNamaAllPagePrint_Click();
    void cmdRibselPrint_Click();
    void cmdPartPagePrint_Click();
    void cmdExit_Click();
    void cmDoKeijouPage_Click();
    void cmDoNamaPage_Click();
    void cmDoCutPage_Click();
    void cmdEndPage_Click();
    void cmDoKeijouBetu_Click();
    void cmdEndKeijouNo_Click();

    // The page/row range of the four boxes into the program's bounds; on a
    // refusal its message, the boxes emptied and the cursor in the first.
    bool checkPageRange();
    void Set_KeijouNoRange();
    bool Check_KeijouNo();
    void openShapePicker();
    void Print_KeijouIkkatu(int32_t first, int32_t last);
    void Print_KeijouBetuPage(int32_t first, int32_t last);
    void printShapes(const std::optional<shared::tally::GyoRange>& rows, int32_t first, int32_t last);
    void printSheet(const std::vector<shared::reports::DetailGroup>& groups);
    // Runs a rewrite or grouping step; a database failure shows the step's
    // name and answers false.
    bool step(const QString& name, const std::function<void()>& work);
    void runCutLengthTally();
    // PgUp, PgDn, Up and Down move the preview's current row.
    void moveGridRow(int rows);

    ZoririApp& m_app;
    ListPreviewGrid* m_preview = nullptr;
    QWidget* m_main = nullptr;    // SSPanel3
    QWidget* m_page = nullptr;    // SSPanel2
    QWidget* m_shape = nullptr;   // SSPanel4
    QCheckBox* m_longName = nullptr;
    TextBox* m_startPage = nullptr;
    TextBox* m_startGyo = nullptr;
    TextBox* m_endPage = nullptr;
    TextBox* m_endGyo = nullptr;
    TextBox* m_startKei = nullptr;
    TextBox* m_endKei = nullptr;
    QPushButton* m_ribsel = nullptr;
    QPushButton* m_cutPage = nullptr;
    QPushButton* m_keijouBetu = nullptr;
    int32_t m_min = 0;
    int32_t m_max = 0;
    int16_t m_kaipage = 0;
    int16_t m_lastPrintKaipage = 0;
    bool m_tallyInstalled = false;
};

} // namespace qmv::zoriri
