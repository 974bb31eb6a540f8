#pragma once
// The four backup and restore screens of a project slot. They share one
// frame: the 500 slots of the register in a list, a three-digit slot box that
// searches and walks the list, F1 to run, Esc to end, and the return to the
// option menu. BACKUP and RESTORE hand the floppy work to Mirvel and Ruvant;
// BACKUP2 and RESTORE2 cut and join the sets themselves (shared/backup).

#include "shared/backup/BackupMedia.h"
#include "shared/backup/SlotBackup.h"
#include "zoriri/forms/ProjectForm.h"

class QComboBox;
class QTableWidget;

namespace qmv::zoriri {

void registerBackupForms(Navigator& nav, ZoririApp& app);

class SlotListForm : public PickListForm {
    Q_OBJECT
public:
    enum class Variant { Restore, Backup, Backup2, Restore2 };
    SlotListForm(Navigator& nav, ZoririApp& app, const QString& formName, Variant variant);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The list's columns and fonts; again after each restore.
    void Set_dbgKoj();

protected:
    bool numberKeyDown(int vbKey, int shift) override;
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;

    virtual void run() = 0;
    // The slot number in the box as a 16-bit number (0 when it holds none).
    int16_t boxSlot() const;
    // The drive list (BACKUP2, RESTORE2); its first two characters.
    QString selectedDrive() const;
    shared::backup::DriveMap driveMap() const;
    // Reloads the list and sets it up again, keeping the current slot.
    void reloadList();
    // After a restore into the program's current slot: its names again.
    void reloadCurrentProject(int slotNo);
    // Lets go of the program's handle on a site database about to be replaced.
    std::function<void()> releaseIfCurrent(const QString& dataPath);
    QWidget* bottomPanel() const { return m_bottom; }
    void addDriveList(const QString& label, const QStringList& hints);
    void exitForm();
    void moveAndMark(int delta);

    Variant m_variant;

private:
    void buildFrame(const QString& title, const QString& hint);
    void enterNumber();

    QWidget* m_bottom = nullptr;
    QComboBox* m_drives = nullptr;
};

class BACKUP : public SlotListForm {
    Q_OBJECT
public:
    BACKUP(Navigator& nav, ZoririApp& app);

protected:
    void run() override;
};

class RESTORE : public SlotListForm {
    Q_OBJECT
public:
    RESTORE(Navigator& nav, ZoririApp& app);

protected:
    void run() override;

private:
    // \QMV\DATA\KOJFILE.DAT as Ruvant left it.
    std::optional<shared::backup::ProjectRecord> recordFile() const;
    bool takeRecord(int16_t slotNo);
};

class BACKUP2 : public SlotListForm {
    Q_OBJECT
public:
    BACKUP2(Navigator& nav, ZoririApp& app);

protected:
    void run() override;
};

class RESTORE2 : public SlotListForm {
    Q_OBJECT
public:
    RESTORE2(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    // Scans the chosen drive for sets (the source list).
    void Find_BackupSets();

protected:
    void run() override;
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlGotFocus(QWidget* control) override;

private:
    void Set_dbgKojf();
    QString sourceCell(int row, int column) const;
    void putSource(int row);
    void sourceKey(int vbKey);
    QWidget* waitDialog();
    // Shows the sets found; false when there were none.
    bool showSets(const std::vector<shared::backup::SlotBackup::FoundSet>& sets);

    QTableWidget* m_sources = nullptr;
    TextBox* m_source = nullptr;
    QWidget* m_wait = nullptr;
    QString m_backupDrive;
    int m_lastSet = 0;  // index of the last set found; 0 when none
};

} // namespace qmv::zoriri
