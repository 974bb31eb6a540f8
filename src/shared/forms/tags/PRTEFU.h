#pragma once
// The bulk tag print form ("エフ・一括 印字"): bar tags for all pages, a
// page/row range or the rows marked for printing, narrowed by processing
// machine, in the layout the layout choice hands back, or handed to the
// free-layout tag printer. Every print path ends the form.
//
// The form holds no SQL and draws nothing: the rows come from the tag kit's
// query, the tags from its printer (shared/tags).

#include "platform/ui/Form.h"
#include "shared/StampingHold.h"
#include "shared/tags/RowTags.h"
#include "shared/tags/TagRows.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class QWidget;

namespace qmv {
class TextBox;
struct Session;
}

namespace qmv::shared {
class ListPreviewGrid;
}

namespace qmv::shared::forms {

// The free-layout choice (the position form's results): nullopt after Esc.
struct FreeLayoutChoice {
    int32_t layoutNo = 1;
    int32_t startPosition = 1;
};

// What a program lends the tag forms: its session and the settings it read
// at start, the machine filter it shares among its print forms, and the two
// choices the form asks for before printing.
struct TagFormContext {
    explicit TagFormContext(Session& s) : session(s) {}
    Session& session;
    int16_t jidouKikaiUmu = 0;
    int16_t efuHouhou = 0;       // 1: the free-layout tag printer
    int16_t* jidoukiFilter = nullptr;  // program-wide; a local one when null
    QString efuDriverName = QStringLiteral("EPSON VP-4200");
    int32_t pageFeedCorrection = 0;
    int16_t tooriKaiInji = 0;
    int16_t efuGyo = 0;
    int16_t readerLayout = 5;
    QString returnForm = QStringLiteral("SUBMENU");
    int16_t efuKeijouSyousai = 2;  // エフ形状詳細寸法: the tag pictures' lines and numbers
    // The two choices, asked for before a print: each hands its answer to
    // the continuation it is given, at once or when its dialog closes (the
    // layout kind, 0 cancelled; the free-layout choice, nullopt after Esc).
    // Unset, the answer is "cancelled".
    using LayoutAnswer = std::function<void(int32_t kind)>;
    using FreeLayoutAnswer = std::function<void(std::optional<FreeLayoutChoice>)>;
    std::function<void(LayoutAnswer)> chooseLayout;
    std::function<void(FreeLayoutAnswer)> chooseFreeLayout;
};

class PRTEFU : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTEFU";
    PRTEFU(Navigator& nav, TagFormContext context);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The list with its marks and pictures (TDBGridDador).
    ListPreviewGrid& preview() const { return *m_preview; }

private:
    void build();
    void chooseFilter(int16_t filter);
    void showPrintButtons(bool printButtons);
    void cycleNameLine();
    void allPages();
    void openPanel(QWidget* panel, TextBox* first);
    void pageRange();
    void backToMain();
    void runRange();
    void markRange();
    void printMarked();
    void printRows(tags::TagPath path, const tags::TagRowQuery& query);
    void printLayout(tags::TagPath path, int32_t kind, const std::vector<tags::ListLine>& rows);
    void handOff(const FreeLayoutChoice& choice, const std::vector<tags::ListLine>& rows);
    // The paper choice was cancelled: the tag data file goes back to its template.
    void clearTagData();
    bool boxKey(int vbKey, int shift);
    bool checkBoxes(const std::array<TextBox*, 4>& boxes);
    void leave();
    // The list held alone from the clerk's answer, before the rows are read,
    // until the form ends or finds nothing to mark (StampingHold.h): the
    // tags print and mark what the list holds.
    bool holdList();
    std::unique_ptr<StampingHold> m_stamping;
    int16_t filter() const;
    void toggleCurrentMark();
    void showMarks();
    // The clerk's first mark since an opening that found the clearing of
    // the marks owed has cleared them with it.
    void marksCleared();

    TagFormContext m_ctx;
    int16_t m_localFilter = 0;
    tags::HeldTagSettings m_held;
    QPushButton* m_inji = nullptr;
    QCheckBox* m_teiPrt = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_page = nullptr;
    QWidget* m_select = nullptr;
    std::array<TextBox*, 4> m_pageBoxes{};
    std::array<TextBox*, 4> m_selectBoxes{};
    ListPreviewGrid* m_preview = nullptr;
    bool m_leaving = false;
    bool m_activating = false;
    // This visit of the list; the marks it holds are its own unless its
    // opening's clearing was left: none of them counts then.
    std::unique_ptr<tags::MarksVisit> m_visit;
    bool m_marksOwed = false;
};

} // namespace qmv::shared::forms
