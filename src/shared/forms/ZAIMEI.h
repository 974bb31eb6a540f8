#pragma once
// The material table "材料明細表": the last tally's bar order of the project
// (bars per diameter and standard length, welds, weight and cuts), which the
// user raises by a percentage diameter by diameter, corrects count by count,
// reverts, and prints on A4 landscape or portrait from the print panel that
// takes the main panel's place. It works on its own copy of the tally result
// the program hands it; the print panel hands that copy to the program's
// material-table printers. Every program that shows it fills a ZaimeiContext.

#include "platform/ui/Form.h"
#include "shared/forms/PrintDateBoxes.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/MaterialEdit.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qmv {
class DataGrid;
class TextBox;
struct Session;
}

namespace qmv::shared {

// One print of the table, as the print panel asks for it.
struct ZaimeiPrint {
    bool landscape = true;
    // 重量集計明細 = 1: the layouts with the weight columns.
    bool weights = true;
    const tally::TallyResult* result = nullptr;
    reports::HeaderTexts texts;
    // 明細書メモ印刷位置: "1" memo lines at the top, "0" under the table.
    QString memoPosition;
    // What was typed into the coupler, anchor-plate and cut rows.
    tally::TypedMarkers typed;
    // 日付印字位置: 0 top centre, 1 top right (programs with the options).
    int16_t datePlace = 0;
};

// A tally loaded back from the program's saved tallies, with its memo lines.
struct ZaimeiLoad {
    tally::TallyResult result;
    std::array<QString, 3> memos{};
};

// What the material table takes from the program that shows it.
struct ZaimeiContext {
    Session* session = nullptr;
    // The tally the table opens on; null opens on zeros.
    std::function<std::shared_ptr<const tally::TallyResult>()> tally;
    // The rules of the arithmetic (taken when the form opens, so a switch
    // set since counts).
    std::function<tally::MaterialPolicy()> policy = [] { return tally::defaultMaterialPolicy(); };
    // The date style the year box proposes (1 western, else the era year).
    int16_t* Hizuke_Hyouki = nullptr;
    // What the print panel's fields say on its message line as they take
    // the cursor.
    struct Hints {
        // The year's hint names the date style ("（和暦）" under era years)
        // and is written only when the box was empty; false: always
        // "（西暦）".
        bool yearFollowsDateStyle = false;
        QString memoPosition =
            QStringLiteral("メモ印刷位置の指定（Ａ４ヨコのみ）　0:下（３０文字以内）　1:上　を入力して下さい");
        QString firstMemo =
            QStringLiteral("メモを入力（省略可）Ａ４タテは３０文字以内　F1～F5 を押すかボタンをクリックして下さい");
    } hints;
    // The era rules of the date boxes under era years (an era year above 31,
    // a month its era year does not have, each emptying its box).
    bool eraChecks = false;
    // The landscape print's installed-weight switch (ToriJyuP), kept by the
    // program between openings.
    int32_t* ToriJyuuryo_Insatu = nullptr;
    // The cut count last typed into the 切断 row, kept by the program for
    // its floor and member prints (0 after the table opens, loads or 値戻し).
    int32_t* typedCuts = nullptr;
    // Prints; throws PrintError when the device fails.
    std::function<void(const ZaimeiPrint&)> print;
    // Leaves the table (it is unloaded first).
    std::function<void(Navigator&)> exit = [](Navigator& nav) { nav.show(QStringLiteral("JSMENU")); };
    // The print panel's 設定 (F5) opens this form; empty: no such button.
    QString printOptions = QStringLiteral("SETJS");
    // Programs that keep saved tallies: 保存 (F5) hands the table as it
    // stands to `save`; 読込 (F6) asks `load`, which calls back with the
    // tally loaded, or none. Without them the buttons are not there.
    std::function<void(Navigator&, const tally::TallyResult&)> save;
    std::function<void(Navigator&, std::function<void(std::optional<ZaimeiLoad>)>)> load;
    // Whether 保存 and 読込 are available for the tally in hand.
    std::function<bool()> saveLoadAvailable = [] { return true; };
    // Programs whose landscape sheets place the date: the options 中上
    // (Option1) and 右上 (Option2), kept at once under Dador/重量集計/
    // 日付印字位置.
    bool datePlaceOptions = false;
    // The text 値戻し shows when the tally in hand cannot go back (none: it
    // can).
    std::function<std::optional<QString>()> revertRefused;
    // 明細画面重量表示 = 1: the 25-column grid, a weight column headed by
    // the grade name beside each diameter's counts, the caption column
    // frozen at the left (read when the form opens).
    std::function<bool()> weightColumns = [] { return false; };
    // 値戻し answered No still forgets the typed coupler, plate and cut values:
    // their rows go back to the tally's figures, the other edits stay.
    bool revertNoForgetsTyped = false;
    // Esc that ends ％乗せ or 値修正 opens the print row (the main
    // program's table); false: it goes back to the main row.
    bool entryEndOpensPrintPanel = true;
    // The customer is the program's own (CurTorihikiNa, read once at its
    // start), shown and printed for the project's row; false: looked up by
    // the row's 取引先コード in the open customer database.
    bool customerFromSession = false;
    // Alternate rows (1, 3, 5 …) on this colour number; none: no row colour.
    std::optional<int32_t> alternateRowColour;
    // The rows the tally left out, named under the grid (lblUnplaced).
    bool listUnplaced = false;
    // Left in the browse state scrolls this many columns towards D51; Right
    // always scrolls one back.
    int leftScrollColumns = 1;
    // Right in the browse state first lets the caption column scroll with
    // the others (the frozen caption pane goes), then scrolls.
    bool rightReleasesCaption = false;
};

class ZAIMEI : public Form {
    Q_OBJECT
public:
    ZAIMEI(Navigator& nav, ZaimeiContext context);
    ~ZAIMEI() override;

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Column colours of the diameters, as the entry modes set them.
    enum class Shade { White, Cyan, Grey };
    Shade shade(int d) const { return m_shade[size_t(d)]; }
    bool Nyuryoku_Chu() const { return m_entry != Entry::None; }
    // The diameter the add-on raises next (12 once D51 is done in the
    // weight layout).
    int Uwanose_Retu() const { return m_uwanose; }
    const shared::tally::TallyResult& result() const { return m_edit->result(); }
    QString memoPosition() const { return m_memoPos; }
    bool printPanelShown() const;

    static QColor shadeColour(Shade s);

private:
    int rowCount() const { return m_edit ? m_edit->rows().count() : tally::MaterialRows{}.count(); }
    int16_t hizuke() const { return m_context.Hizuke_Hyouki ? *m_context.Hizuke_Hyouki : 1; }
    enum class Entry { None, AddOn, Count };
    void buildTop();
    void buildMainPanel();
    void buildPrintPanel();
    QPushButton* button(QWidget* parent, const char* name, const QString& caption, void (ZAIMEI::*action)());
    TextBox* field(QWidget* parent, const char* name, int maxBytes, bool digits);
    void guarded(void (ZAIMEI::*action)());

    void Set_dbgZaimei();
    void Set_ZaimeiData();
    // The typed cut count handed to the program (ZaimeiContext::typedCuts).
    void keepTypedCuts();
    void showUnplaced();
    tally::MaterialPolicy materialPolicy() const;
    // The grid's key rules of the weight layout; true when the key is done.
    bool weightLayoutKey(int key);
    void setShadeAll(Shade s);

    // Main panel.
    void cmdPercent_Click();
    void cmdHonsuu_Click();
    void cmdTeisei_Click();
    void cmdMeisaiPrint_Click();
    void cmdExit_Click();
    void cmdSave_Click();
    void cmdLoad_Click();
    void addOnStep();
    void endEntry();
    void setMainButtons(bool enabled, QPushButton* keep);

    // Print panel (ZAIMEI_print.cpp).
    void openPrintPanel();
    void closePrintPanel();
    bool printKey(int vbKey);
    bool fieldKey(QWidget* focus, int vbKey);
    void fieldFocused(TextBox* box);
    // The date completed as the walk would; false (said, the cursor in the
    // box) when the three boxes make no date.
    bool dateReady();
    PrintDateBoxes dates() const;
    PrintDateRules printDateRules() const;
    void askDateAgain(TextBox* b);
    void takeSwitches(bool save);
    void btnA4Y_Click();
    void btnA4T_Click();
    void printTable(bool landscape);
    void btnSettei_Click();
    void btnReturn_Click();

    ZaimeiContext m_context;
    std::optional<shared::tally::MaterialEdit> m_edit;
    DataGrid* m_grid = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_print = nullptr;
    QWidget* m_percentPanel = nullptr;   // picPercent
    TextBox* m_percent = nullptr;
    QLabel* m_syuryo = nullptr;
    QLabel* m_msg = nullptr;             // MSGB1
    QLabel* m_printMsg = nullptr;        // MSGB
    QLabel* m_unplaced = nullptr;        // lblUnplaced
    QPushButton* m_cmdPercent = nullptr;
    QPushButton* m_cmdHonsuu = nullptr;
    QPushButton* m_cmdTeisei = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdLoad = nullptr;
    bool m_saveLoad = false;  // 保存 and 読込 available for this tally
    bool m_loaded = false;    // a saved tally is in hand: 値戻し has nothing to go back to
    QPushButton* m_btnA4Y = nullptr;
    QPushButton* m_btnA4T = nullptr;
    std::array<TextBox*, 3> m_memo{};
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    TextBox* m_tori = nullptr;
    TextBox* m_memoI = nullptr;
    QRadioButton* m_dateCentre = nullptr;  // Option1
    QRadioButton* m_dateRight = nullptr;   // Option2
    int16_t m_datePlace = 0;
    std::array<Shade, 12> m_shade{};
    Entry m_entry = Entry::None;
    int m_uwanose = 0;
    int16_t m_jyuuryoMeisai = 1;
    QString m_memoPos = QStringLiteral("0");
    QString m_customer;
    QMetaObject::Connection m_focusWatch;
};

} // namespace qmv::shared
