#pragma once
// The free-layout choice ("エフ印刷レイアウト選択"): the last step before tags
// go to the suite's tag printer program. The user picks one of five papers
// (F1, F3, F5, F7, F9 or a click on its sheet) and the position on the
// first sheet at which printing starts; the screen also keeps the tag
// printer's layout number of each paper and kind, the tag printer and the
// current project's band colours. Every setting is saved the moment it is
// accepted; the choice goes back to the caller when the screen closes.
//
// Dador and pellun show the same screen; a program profile says which paper
// codes its layout boxes accept and which of a paper's two numbers it hands
// to the tag printer.

#include "platform/ui/Form.h"
#include "shared/forms/tags/PRTEFU.h"
#include "shared/tags/ProjectBandColors.h"
#include "shared/tags/TagKeys.h"

#include <QList>

#include <array>
#include <memory>
#include <optional>

class QPushButton;
class QLabel;

namespace qmv {
class TextBox;
struct Session;
}

namespace qmv::shared::forms {

class TagPrinterChoice;

struct FreeLayoutProfile {
    // Paper codes (EFU.mdb 基本設定 用紙) each paper's boxes accept, in the
    // order continuous form, A5, A4 8, A4 10 tack seal, A4 10.
    std::array<QList<int32_t>, 5> accepted;
    // The number of the chosen paper handed on: the page-row tags' (T) or
    // the shape-wise tags' (K).
    tags::FreeKind handed = tags::FreeKind::T;
    static FreeLayoutProfile dador();   // continuous form 1 or 10, A5 0 or 6; hands T
    static FreeLayoutProfile pellun();  // continuous form 1, A5 0; hands K
};

// What the screen leaves: the paper key ("0" after Esc or the close box,
// else "1", "3", "5", "7", "9"), the ten layout numbers (paper × 2 + kind)
// and the start position 1..10.
struct FreeLayoutState {
    QString key = QStringLiteral("0");
    std::array<int32_t, 10> layoutNo{};
    int32_t startPos = 1;
    // The caller's choice: the handed number of the chosen paper and the
    // start position; nullopt after Esc.
    std::optional<FreeLayoutChoice> choice(const FreeLayoutProfile& profile) const;
    // Both numbers of the chosen paper (page-row T, shape-wise K) and the
    // start position, for the shape-tag form; nullopt after Esc.
    struct BothNumbers {
        int32_t rowLayoutNo = 1;
        int32_t shapeLayoutNo = 7;
        int32_t startPosition = 1;
    };
    std::optional<BothNumbers> bothNumbers() const;
};

class PRTEFULfr : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTEFULfr";
    PRTEFULfr(Navigator& nav, Session& session, FreeLayoutProfile profile, std::shared_ptr<FreeLayoutState> state);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The message line's normal text.
    static QString normalMessage();

private:
    void build();
    void choose(int fKey);
    void layoutEnter(int box);
    void startChanged();
    void chooseColour(tags::BandSide side);
    void showColours();
    int boxIndex(QWidget* w) const;

    Session& m_s;
    FreeLayoutProfile m_profile;
    std::shared_ptr<FreeLayoutState> m_state;
    std::array<TextBox*, 10> m_boxes{};
    TextBox* m_start = nullptr;
    TagPrinterChoice* m_printer = nullptr;
    QPushButton* m_end = nullptr;
    QPushButton* m_right = nullptr;
    QPushButton* m_left = nullptr;
    QLabel* m_message = nullptr;
    int32_t m_rightColour = 0xFFFFFF;
    int32_t m_leftColour = 0xFFFFFF;
    bool m_closing = false;
};

} // namespace qmv::shared::forms
