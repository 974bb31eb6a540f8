#pragma once
// Registration of one project slot: formal and display names, customer,
// grades per diameter, supply form, maker, high-strength notation and, in the
// shipping-date mode, site and foreman numbers. Shown modally over project
// selection for the slot in CurKojNo.

#include "zoriri/forms/ProjectForm.h"
#include "zoriri/engine/project/Registration.h"

#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
}

namespace qmv::zoriri {

class KOJTOURK : public ProjectForm {
    Q_OBJECT
public:
    KOJTOURK(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Form-level state, readable by tests.
    int16_t gradeCode(int index) const { return m_sdCd[static_cast<size_t>(index)]; }
    int16_t supplyForm() const { return m_shikyuKeitai; }

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;
    void controlLostFocus(QWidget* control) override;

private:
    void buildScreen();
    void fillCombos();
    // The grade and supply-form boxes and their codes as `slot` stores them.
    void showStoredChoices(const std::optional<project::ProjectSlot>& slot);
    // Another program saved the slot after this form loaded it: says so and
    // shows the slot as now stored.
    void reloadChangedSlot();
    int gradeIndexOf(QWidget* w) const;

    // Field rules.
    int firstLineLimit() const;
    QString limitNumber() const;
    void nameLineChanged(TextBox* box);
    bool nameCharRefused(TextBox* box, int ascii);
    void firstLineEnter();
    void secondLineEnter();
    void optionOneLine();
    void optionTwoLines();
    void displayNameEnter();
    void copyName();
    void customerEnter();
    void gradeKey(int index, int digit);
    void supplyKey(int digit);
    // ← and → choose the entry before or after the shown one, as the hints say.
    void stepEntry(QComboBox* box, int step);
    void makerEnter();
    void setMessage(const QString& text);

    // Commands.
    void registerCommand();
    void customerAdd();
    void clearCommand();
    void exitCommand();
    void Check_HiroiDB();
    void closeToSelection();
    project::RegistrationEntries entries() const;

    DataGrid* m_dbgKyk = nullptr;
    DataControl* m_datKyk = nullptr;
    DataGrid* m_dbgMaker = nullptr;
    DataControl* m_datMaker = nullptr;
    DataGrid* m_dbgKeijyoN = nullptr;
    TextBox* m_txtKojLongNa = nullptr;
    TextBox* m_txtKojLongNa2 = nullptr;
    TextBox* m_txtKojNa = nullptr;
    TextBox* m_txtKykCd = nullptr;
    TextBox* m_text1 = nullptr;
    TextBox* m_text2 = nullptr;
    TextBox* m_koukyou = nullptr;
    TextBox* m_txtMakNo = nullptr;
    TextBox* m_txtMakNa = nullptr;
    TextBox* m_keijyoP = nullptr;
    QComboBox* m_combo1 = nullptr;
    std::array<QComboBox*, 12> m_cboSD{};
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option2 = nullptr;
    QLabel* m_lblErrMsg = nullptr;
    QLabel* m_lblMessage = nullptr;

    std::array<int16_t, 12> m_sdCd{};
    int16_t m_shikyuKeitai = 0;
    std::optional<project::ProjectSlot> m_loaded;  // the row as loaded or last saved
    QString m_kojLongNa1;
    QString m_kojLongNa2;
};

} // namespace qmv::zoriri
