#pragma once
// The own-company registration (自社名登録): the company name and two
// offices that the reports print as their sender, with the two print-style
// switches. Each box checks its width rule when it is left.

#include "zoriri/forms/ProjectForm.h"

#include <array>

class QRadioButton;

namespace qmv::zoriri {

class SETJISYA : public ProjectForm {
    Q_OBJECT
public:
    SETJISYA(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // 登録 (F1, Enter or a click on the button).
    void registerJisya();
    // 削除 (F5): empties every box but the two mail addresses, at once.
    void deleteJisya();
    // 終了 (Esc).
    void exitForm();

    // The leave check of box `index` (0 .. 14, the stored order) on its
    // current text; runs when the focus moves away from the box.
    void leaveCheck(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlGotFocus(QWidget* control) override;

private:
    int indexOf(const QWidget* control) const;
    void Read_JisyaIni();
    void setMessage(const QString& text);

    std::array<TextBox*, 15> m_boxes{};
    QRadioButton* m_prCenter = nullptr;
    QRadioButton* m_prLeft = nullptr;
    QRadioButton* m_prJisyaCenter = nullptr;
    QRadioButton* m_prJisyaLeft = nullptr;
    QLabel* m_message = nullptr;
    // A box the leave check sends the focus back to: entering it again keeps
    // the message the check left.
    TextBox* m_returning = nullptr;
    bool m_returnKeepsMessage = false;
    bool m_leaving = false;
};

} // namespace qmv::zoriri
