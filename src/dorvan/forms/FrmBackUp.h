#pragma once
// The CSV export dialog "CSVファイルの保存": a folder chosen from the
// mounted volumes (the list opens where the user's last export went, else in
// the documents folder), the desktop or the documents folder (the home folder
// where the machine has none); the file name from
// the project, the tally kind and the time; the file from engine/TallyCsv.

#include "dorvan/DorvanApp.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace qmv::dorvan {

// The file name: project name, the kind's label and yyyyMMddHHmmss, with
// every character a file name cannot hold removed (the name is never a
// path).
QString csvFileName(const QString& projectName, int32_t kind, const QDateTime& at);

class FrmBackUp : public Form {
    Q_OBJECT
public:
    FrmBackUp(Navigator& nav, DorvanApp& app);
    void Form_Load() override;
    // Esc is キャンセル, as the dialog's end key (the window's close presses it too).
    bool Form_KeyDown(int vbKey, int shift) override;

    QString folder() const { return m_folder; }
    // Opens a folder in the folder list (the list's double click).
    void openFolder(const QString& path);

private:
    enum class Place { Folder, Desktop, Documents };
    void driveChanged();
    void fillFolders();
    void exportTo(Place place);

    DorvanApp& m_app;
    QComboBox* m_drives = nullptr;
    QListWidget* m_dirs = nullptr;
    QLabel* m_open = nullptr;
    QString m_current;  // the folder open in the list
    QString m_folder;   // the destination
    bool m_writing = false;
};

} // namespace qmv::dorvan
