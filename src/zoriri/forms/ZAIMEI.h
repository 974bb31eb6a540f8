#pragma once
// The material table "材料明細表": the last tally's bar order of the project
// (bars per diameter and standard length, welds, weight and cuts), which the
// user raises by a percentage diameter by diameter, corrects count by count,
// reverts, and prints on A4 landscape or portrait from the print panel that
// takes the main panel's place. It works on its own copy of the tally result
// it was handed (ZoririApp::lastTally); the print panel hands that copy to the
// material-table printers. Leaving it shows JSMENU.

#include "platform/ui/Form.h"
#include "shared/tally/MaterialEdit.h"
#include "zoriri/ZoririApp.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qmv {
class DataGrid;
class TextBox;
}

namespace qmv::zoriri {

class ZAIMEI : public Form {
    Q_OBJECT
public:
    ZAIMEI(Navigator& nav, ZoririApp& app);
    ~ZAIMEI() override;

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Column colours of the diameters, as the entry modes set them.
    enum class Shade { White, Cyan, Grey };
    Shade shade(int d) const { return m_shade[size_t(d)]; }
    bool Nyuryoku_Chu() const { return m_entry != Entry::None; }
    int Uwanose_Retu() const { return m_uwanose; }
    const shared::tally::TallyResult& result() const { return m_edit->result(); }
    QString memoPosition() const { return m_memoPos; }
    bool printPanelShown() const;

    static QColor shadeColour(Shade s);

private:
    enum class Entry { None, AddOn, Count };
    void buildTop();
    void buildMainPanel();
    void buildPrintPanel();
    QPushButton* button(QWidget* parent, const char* name, const QString& caption, void (ZAIMEI::*action)());
    TextBox* field(QWidget* parent, const char* name, int maxBytes, bool digits);
    void guarded(void (ZAIMEI::*action)());

    void Set_dbgZaimei();
    void Set_ZaimeiData();
    void setShadeAll(Shade s);

    // Main panel.
    void cmdPercent_Click();
    void cmdHonsuu_Click();
    void cmdTeisei_Click();
    void cmdMeisaiPrint_Click();
    void cmdExit_Click();
    void addOnStep();
    void endEntry();
    void setMainButtons(bool enabled, QPushButton* keep);

    // Print panel (ZAIMEI_print.cpp).
    void openPrintPanel();
    void closePrintPanel();
    bool printKey(int vbKey);
    bool fieldKey(QWidget* focus, int vbKey);
    void fieldFocused(TextBox* box);
    // The date completed as the walk would; false (cursor in the box) when a
    // part is out of range.
    bool dateReady();
    void takeSwitches(bool save);
    void btnA4Y_Click();
    void btnA4T_Click();
    void printTable(bool landscape);
    void btnSettei_Click();
    void btnReturn_Click();

    ZoririApp& m_app;
    std::optional<shared::tally::MaterialEdit> m_edit;
    DataGrid* m_grid = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_print = nullptr;
    QWidget* m_percentPanel = nullptr;   // picPercent
    TextBox* m_percent = nullptr;
    QLabel* m_syuryo = nullptr;
    QLabel* m_msg = nullptr;             // MSGB1
    QLabel* m_printMsg = nullptr;        // MSGB
    QPushButton* m_cmdPercent = nullptr;
    QPushButton* m_cmdHonsuu = nullptr;
    QPushButton* m_cmdTeisei = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QPushButton* m_btnA4Y = nullptr;
    QPushButton* m_btnA4T = nullptr;
    std::array<TextBox*, 3> m_memo{};
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    TextBox* m_tori = nullptr;
    TextBox* m_memoI = nullptr;
    std::array<Shade, 12> m_shade{};
    Entry m_entry = Entry::None;
    int m_uwanose = 0;
    int16_t m_jyuuryoMeisai = 1;
    QString m_memoPos = QStringLiteral("0");
    QString m_customer;
    QMetaObject::Connection m_focusWatch;
};

} // namespace qmv::zoriri
