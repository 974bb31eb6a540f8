#pragma once
// The miscellaneous settings (その他設定): one frame per switch with its own
// 登録 button, the ten steel-grade names, and an exit that ends the program
// so the switches loaded at start take effect at the next start.

#include "zoriri/forms/ProjectForm.h"

#include <QHash>

class QCheckBox;
class QGridLayout;
class QGroupBox;

namespace qmv::shared {
struct SwitchDef;
}
namespace qmv::shared::forms {
class PrinterNameBox;
}

namespace qmv::zoriri {

class SETOTHER : public ProjectForm {
    Q_OBJECT
public:
    SETOTHER(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    void exitForm();

    // The standard hint of the message line.
    static QString standardHint();
    static QString exclusionMessage();  // エフレイアウト作成版 and five lines a tag
    static QString notNumberMessage();  // "数字で入力して下さい。"

protected:
    void controlGotFocus(QWidget* control) override;

private:
    QGroupBox* frame(const char* name, const QString& caption, QGridLayout* row, int column);
    // A frame with one number box, caption lines and a 登録 button.
    TextBox* numberFrame(QGridLayout* row, int column, const char* frameName, const char* caption, const char* box,
                         const char* button, const char* member, std::initializer_list<const char*> captions);
    TextBox* box(const char* name) const;
    void setMessage(const QString& text);
    // A value stored without a word of its own: the standard hint again.
    void backToHint();
    void showFrame(const char* name, bool shown);

    // 登録 of a number switch: true when it was stored.
    bool registerNumber(TextBox* box, const shared::SwitchDef& def);
    void refuse(TextBox* box, const QString& shown);
    void registerText(TextBox* box, const char* member);
    void registerGrades();
    void registerReader();
    void showProcessingDate(bool shown);
    // The registered report and tag printers into their boxes.
    void showPrinters();
    // btnPrint: both printers registered, the report printer in use at once.
    void registerPrinters();
    void flipLength();

    QLabel* m_message = nullptr;
    QCheckBox* m_loss = nullptr;
    QCheckBox* m_nagasa = nullptr;
    QCheckBox* m_dot = nullptr;
    shared::forms::PrinterNameBox* m_reportPrinter = nullptr;  // txtPrintNa1
    shared::forms::PrinterNameBox* m_tagPrinter = nullptr;     // txtPrintNa2
    QList<QWidget*> m_processingDate;  // the 加工日 captions, box and button
};

} // namespace qmv::zoriri
