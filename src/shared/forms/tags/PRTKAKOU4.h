#pragma once
// The read-sheet list print form ("読み取り（ルクソン）zev印字"): hands the
// current project's processing list, all pages or one page/row range, to
// the outside read-sheet print program (shared/tags/ReadSheetHandOff.h) and
// waits for it. It prints nothing itself and holds no SQL.

#include "platform/ui/Form.h"
#include "shared/forms/tags/TagFormParts.h"

#include <array>

class QPushButton;
class QWidget;

namespace qmv {
class TextBox;
struct Session;
}

namespace qmv::shared::forms {

struct ReadSheetFormContext {
    explicit ReadSheetFormContext(Session& s) : session(s) {}
    Session& session;
    int16_t jidouKikaiUmu = 0;
    int16_t* jidoukiFilter = nullptr;  // program-wide; a local one when null
    int16_t readerLayout = 5;          // 7 chooses the second print program
    // The reader ran since the program started; the page and row its last
    // reading began at (read from the reader's settings at load, kept here).
    int16_t readerRunFlg = 0;
    int16_t* readerLastPage = nullptr;
    int16_t* readerLastGyo = nullptr;
    QString returnForm = QStringLiteral("SUBMENU");
    ListPreviewFactory preview;  // none: no preview
};

class PRTKAKOU4 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTKAKOU4";
    PRTKAKOU4(Navigator& nav, ReadSheetFormContext context);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

private:
    void build();
    void showFilterButtons(bool filters);
    void chooseFilter(int16_t filter);
    void rangeEntry();
    void backToButtons();
    void allPages();
    void pageRange();
    bool handOff(bool range);
    bool boxKey(int vbKey, int shift);
    void leave();

    ReadSheetFormContext m_ctx;
    int16_t m_localFilter = 0;
    QWidget* m_rangePanel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    std::array<TextBox*, 4> m_boxes{};
    QPushButton* m_run = nullptr;
    QPushButton* m_endInput = nullptr;
    std::unique_ptr<ListPreview> m_preview;
    bool m_leaving = false;
};

// Registers PRTKAKOU4; each opening gets a fresh context from `context`.
void registerReadSheetForm(Navigator& nav, std::function<ReadSheetFormContext()> context);

} // namespace qmv::shared::forms
