#pragma once
// The stock-length combination form (定尺取り合わせ): the shortest and
// longest stock length per diameter for the current project and for new
// projects. It is loaded once, hidden at its end and re-read from the take-off
// databases at every activation.

#include "zoriri/forms/ProjectForm.h"

#include <array>

namespace qmv::zoriri {

class SETTEIJK : public ProjectForm {
    Q_OBJECT
public:
    SETTEIJK(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // 登録 (F1): checks all 48 boxes, then stores them.
    void registerLimits();
    // 終了 (Esc): hides the form and shows the option menu.
    void exitForm();

    // Box name of half 0 (this project) or 1 (initial values), diameter
    // index 0 .. 11, minimum or maximum: "txtSS10", "MtxtLS51".
    static QString boxName(int half, size_t diameter, bool maximum);

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void buildScreen();
    void showProject();
    void Show_KakouchoIni();
    void Show_SyokiKihonchi();
    // Where a box stands: half and place in its Enter chain (0 .. 23); false
    // for any other control.
    bool chainPlace(QWidget* control, int* half, int* place) const;
    TextBox* box(int half, int place) const { return m_chain[size_t(half)][size_t(place)]; }
    void setMessage(const QString& text);

    std::array<std::array<TextBox*, 24>, 2> m_chain{};
    QLabel* m_message = nullptr;
};

} // namespace qmv::zoriri
