#pragma once
// The tag layout choice ("エフ印刷レイアウト選択"): the layout kind of the next
// tag print (F3 B5 landscape, F5 A4, F7 continuous form, F9 A5/B6, Esc
// none), the tag format and shape-number boxes, the band colours and the
// paper variants of the continuous form and the three-tier sheet. Every
// setting is written the moment it is accepted.

#include "platform/ui/Form.h"

#include <QHash>

#include <memory>

class QLabel;
class QPushButton;

namespace qmv {
class TextBox;
struct Session;
}

namespace qmv::shared::forms {

class TagPrinterChoice;

class PRTEFULAY : public Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRTEFULAY";
    // `kind` receives the choice; it holds 0 from the opening on.
    PRTEFULAY(Navigator& nav, Session& session, std::shared_ptr<int32_t> kind);

    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    // A click on a choice's key label or texts chooses it, as its key does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int32_t kind);
    void toggleThreeTier();
    void toggleContinuous();
    void formatChanged();
    void numbersChanged();
    void chooseColour(bool right);
    void showSettings();
    void chooseA4Sheet();

    Session& m_s;
    std::shared_ptr<int32_t> m_kind;
    TextBox* m_format = nullptr;
    TextBox* m_numbers = nullptr;
    QLabel* m_threeTier = nullptr;
    QLabel* m_continuous = nullptr;
    QLabel* m_a4Label = nullptr;
    QLabel* m_a4Direction = nullptr;
    QPushButton* m_right = nullptr;
    QPushButton* m_left = nullptr;
    TagPrinterChoice* m_printer = nullptr;
    QString m_lastFormat = QStringLiteral(" ");
    QString m_lastNumbers = QStringLiteral(" ");
    int32_t m_rightColour = 0xFFFFFF;
    int32_t m_leftColour = 0xFFFFFF;
    bool m_closing = false;
    QHash<QObject*, int32_t> m_clickKinds;
};

// The box rules: " " or a text between "0" and `bound` in code order.
bool acceptsTagBoxText(const QString& text, const QString& bound);

} // namespace qmv::shared::forms
