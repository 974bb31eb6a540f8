#pragma once
// Dador's start form, its hub: the load starts the program up, every
// activation refreshes the current project database, and its keys and
// buttons open Dador's forms, the shared forms and the sibling programs.

#include "dador/DadorApp.h"
#include "zoriri/forms/MenuForm.h"

class QGroupBox;
class QLabel;

namespace qmv {
class TextBox;
}

namespace qmv::dador {

class SUBMENU : public zoriri::MenuForm {
    Q_OBJECT
public:
    SUBMENU(Navigator& nav, DadorApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(int vbKey, int shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The main command group (Set_MenuEnabled).
    void setMenuEnabled(bool enabled);
    QStringList mainCommandGroup() const;

    // Take_KakoubiSyokucho: false after a bad date or an unknown foreman,
    // with the message in the message line and the focus in the box at fault.
    bool takeKakoubiSyokucho();

    inline static const QString kHint =
        QStringLiteral("１･F1　～　F11　のキーで選択して下さい（マウスクリックでも可） ");
    inline static const QString kHintAfterReader =
        QStringLiteral("１･F1　～　F11　のキーで選択して下さい（マウスクリックでも可）  Shift+F10 ﾃﾞｰﾀﾍﾞｰｽ修復");

    // Compacts the side databases after asking (Shift, Ctrl or Alt + F10).
    void repairDatabases();
    // Timer2: the reader's last page and row, every half second while the
    // form is loaded (the reader writes them while it runs beside Dador).
    void readReaderPosition();

private:
    void buildBoxes();
    bool startUp();
    void prepareButtons();
    void appendDayLog(const QString& text);
    void closeProjectDatabase();
    // The current project's 現場番号 is above 0; says how to mend it when not.
    bool siteNumberPresent();
    std::optional<QString> askShippingDate();

    // Commands that open forms or end the program.
    void cmdKF();
    void cmdNippo();
    void cmdTenso();
    void printCommand(const QString& form);
    void cmdOption();
    void cmdKojiMenuSelect();
    void cmdMainMenu();
    void dadorTMB();
    void cmdJRB();
    // Commands that hand the work to another program.
    void cmdJShuukei();
    void cmdZorez();
    void ssCommand1();
    void brandolAD();
    void cmdTK();
    void printProgram(const QString& commandLine, int windowStyle, bool poll);
    void cmdToriKojisel();
    void cmdkeijo();

    // The boxes' own keys.
    bool boxKeyDown(QWidget* box, int vbKey, int shift);
    bool runBoxCommandKey(int vbKey, bool digitsToo);
    void enterInBox(QWidget* box);
    void leaveBox(QWidget* box);
    void askReaderLayout();
    void askShapeFallback();
    void showForemanGrid(bool on);

    DadorApp& m_dador;
    QLabel* m_msg = nullptr;
    QGroupBox* m_dateFrame = nullptr;
    QGroupBox* m_readerFrame = nullptr;
    QGroupBox* m_machineFrame = nullptr;
    TextBox* m_era = nullptr;
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    TextBox* m_foreman = nullptr;
    TextBox* m_reader = nullptr;
    TextBox* m_fallback = nullptr;
    QWidget* m_foremanGrid = nullptr;
    QWidget* m_lastBox = nullptr;
    QTimer* m_readerTimer = nullptr;
};

} // namespace qmv::dador
