#pragma once
// The save dialog SaveFiles and the list dialog LoadFiles of the list
// tallies (kinds 0 to 3): the material table hands its tally over in
// DorvanApp::lastTally and shows them modally. The figures and every rule of
// the database live in engine/SavedTallies.

#include "dorvan/DorvanApp.h"
#include "dorvan/engine/SavedTallies.h"
#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace qmv {
class TextBox;
}

namespace qmv::dorvan {

// The proposed name's suffix: the steel-class text of `zaishituSel`, for
// the page-range kinds followed by three spaces and the range "p/r～p/r";
// for the floor and member kinds "ウルボン" when `zaishituType` is 1, and
// "異ネジ高強度" for 7.
QString savedNameSuffix(int32_t kind, int32_t zaishituSel, const QString& range = QString(),
                        int32_t zaishituType = 0);

// The floor or member tally the floor screen (kind 4) or the member screen
// (kind 5) shows, with the floors of the floor grid's lines; null for
// another kind or when the screen is not open.
const shared::tally::FloorTally* shownFloorTally(const Navigator& nav, int32_t kind, std::vector<int>* gridFloors = nullptr);

// What both dialogs share: the dialog frame with its prompt over the list
// of saved tallies, and the project database reopened for every step.
class SavedTallyDialog : public Form {
    Q_OBJECT
protected:
    SavedTallyDialog(Navigator& nav, DorvanApp& app, const QString& name, const QString& title,
                     const QString& promptName, const QString& prompt);
    void Form_Load() override;
    // The project database's file for the step (never the copy of the
    // lines a tally screen beneath may be reading), kept by the dialog.
    Database* project();

    DorvanApp& m_app;
    std::shared_ptr<Database> m_project;
    QVBoxLayout* m_layout = nullptr;
    QListWidget* m_list = nullptr;
    QList<SavedTallyHeader> m_saved;
};

class SaveFiles : public SavedTallyDialog {
    Q_OBJECT
public:
    SaveFiles(Navigator& nav, DorvanApp& app);
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The memo lines when "メモを保存" is ticked (the CSV export adds them).
    std::optional<std::array<QString, 3>> tickedMemos() const;

private:
    void listAndPropose();
    void toCsv();
    void nameEdited();
    void memoToggled(bool on);
    void save();
    void close();
    std::array<QString, 3> memoTexts() const;

    TextBox* m_name = nullptr;
    QCheckBox* m_memoCheck = nullptr;
    std::array<TextBox*, 3> m_memo{};
    std::array<QLabel*, 3> m_memoLabel{};
    bool m_saving = false;
};

class LoadFiles : public SavedTallyDialog {
    Q_OBJECT
public:
    LoadFiles(Navigator& nav, DorvanApp& app);
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The number of tallies the last listing found (HozonDataSu).
    int savedCount() const { return static_cast<int>(m_saved.size()); }

private:
    bool list(bool sayNothing = true);
    void load();
    void loadFloorKind(Database& db, const SavedTallyHeader& h);
    void takeHeader(const SavedTallyHeader& h);
    static void sayNoRows();
    void remove();
    void rename();
    void close();
    void showRenameBox(bool on);
    const SavedTallyHeader* picked() const;

    TextBox* m_newName = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_rename = nullptr;
};

void registerSavedTallyDialogs(Navigator& nav, DorvanApp& app);

} // namespace qmv::dorvan
