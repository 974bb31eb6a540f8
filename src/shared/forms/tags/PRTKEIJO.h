#pragma once
// The shape-tag print form ("エフ・形状別 印字"): one bar tag per group of
// equal bars, raw bars first or by shape number, for all pages, a page/row
// range or the marked rows, within a shape-number range; printed in the
// layout the layout choice hands back, or handed to the free-layout tag
// printer. Every run that passes its checks ends the form.
//
// The form holds no SQL and draws nothing: the groups, the numbering and the
// tags are the shape-tag engine's (shared/tags/ShapeTags.h), the rows and
// marks the tag kit's.

#include "shared/forms/tags/PRTEFU.h"
#include "shared/forms/tags/TagFormParts.h"
#include "shared/tags/ShapeTags.h"

#include <array>
#include <optional>

namespace qmv::shared::forms {

// The free-layout choice of a shape-tag run: the tag printer's layout for
// the shape tags and for the row tags of the chosen paper, and the start
// position on the first sheet; nullopt after Esc.
struct ShapeFreeLayoutChoice {
    int32_t shapeLayoutNo = 7;
    int32_t rowLayoutNo = 1;
    int32_t startPosition = 1;
};


struct ShapeTagFormContext {
    explicit ShapeTagFormContext(TagFormContext t) : tag(std::move(t)) {}
    TagFormContext tag;
    // Program-wide: raw bars first (-1) or by shape number (0); kept between
    // openings. A local one when null.
    int16_t* namazaiYuusenFlag = nullptr;
    // Program-wide start position of the free-layout tag printer: 1 after a run.
    int32_t* efuStartPos = nullptr;
    int16_t teijyakuCheck = 0;   // 1: the rows' own standard length groups too
    int16_t keijouSyousai = 2;
    using FreeAnswer = std::function<void(std::optional<ShapeFreeLayoutChoice>)>;
    std::function<void(FreeAnswer)> chooseFreeLayout;
    ListPreviewFactory preview;  // none: no preview
};

class PRTKEIJO : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTKEIJO";
    PRTKEIJO(Navigator& nav, ShapeTagFormContext context);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Form state the print run reads.
    const QString& memo() const { return m_memo; }
    bool markedOnly() const { return m_markedOnly; }

private:
    void build();
    void show(QWidget* panel);
    void chooseOrder(int16_t flag);
    void chooseFilter(int16_t filter);
    void showFilterButtons(bool filters);
    void cycleNameLine();
    void memoDone(bool keep);
    void allPages();
    void pageRange();
    void runPageRange();
    void selective();
    void markRange();
    void printMarked();
    void shapePanel();
    void backFromShapes();
    bool checkShapeRange();
    void print();
    void printBuiltIn(int32_t kind, const std::vector<shared::reports::DetailGroup>& groups);
    void printFree(const std::optional<ShapeFreeLayoutChoice>& choice,
                   const std::vector<shared::reports::DetailGroup>& groups);
    void printRowTags(const tags::TagDispatch& d);
    bool askQuestions(tags::ShapeWalkOptions& o);
    bool boxKey(int vbKey, int shift);
    bool shapeBoxKey(int vbKey);
    std::optional<shared::tally::GyoRange> rowRange() const;
    int16_t& filter();
    int16_t& order();
    void leave();
    // The list held alone from before the rows are read until the form ends
    // or finds nothing more to mark (StampingHold.h): the tags print and mark
    // what the list holds.
    bool holdList();
    void letGoOfList();
    // Whether a print may begin: said at once when an entry elsewhere has
    // the list, before anything is asked.
    bool mayBegin();
    std::unique_ptr<StampingHold> m_stamping;

    ShapeTagFormContext m_ctx;
    int16_t m_localFilter = 0;
    int16_t m_localOrder = 0;
    int32_t m_localStart = 1;
    tags::HeldTagSettings m_held;
    QString m_memo;
    bool m_markedOnly = false;
    int32_t m_min = 0, m_max = 0;
    int32_t m_shapeFrom = 0, m_shapeTo = 0;
    QPushButton* m_inji = nullptr;
    QWidget* m_first = nullptr;
    QWidget* m_memoPanel = nullptr;
    QWidget* m_pagePanel = nullptr;
    QLabel* m_pageHeading = nullptr;
    QWidget* m_rangePanel = nullptr;
    QWidget* m_selectPanel = nullptr;
    QWidget* m_shapePanel = nullptr;
    TextBox* m_memoBox = nullptr;
    std::array<TextBox*, 4> m_rangeBoxes{};
    std::array<TextBox*, 4> m_selectBoxes{};
    TextBox* m_startShape = nullptr;
    TextBox* m_endShape = nullptr;
    std::unique_ptr<ListPreview> m_preview;
    // This visit of the list: the marks count once they are its own (as
    // PRTEFU's).
    std::unique_ptr<tags::MarksVisit> m_visit;
    bool m_leaving = false;
};

// Registers PRTKEIJO; each opening gets a fresh context from `context`.
void registerShapeTagForm(Navigator& nav, std::function<ShapeTagFormContext()> context);

} // namespace qmv::shared::forms
