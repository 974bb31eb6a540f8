/*
 * Backs up a project slot to floppy or to a chosen drive and restores it, through four screens
 * built on one frame. SlotListForm supplies the slot list from 工事テーブル, the number box and the
 * keys, its Variant choosing texts and focus order, while each derived form supplies run(). BACKUP
 * and RESTORE leave the copying to Mirvel.exe and Ruvant.exe, handing over through ZAVUV.INI and
 * record files; BACKUP2 and RESTORE2 do it in this process through SlotBackup. A restore first
 * takes hold of the slot's list, provides for closing the session's database if it is the one
 * replaced, and afterwards reloads the list and the session.
 */
#include "zoriri/forms/BackupForms.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/FloppyArchive.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/backup/SlotBackup.h"
#include "shared/forms/PickList.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qmv::zoriri {

using namespace shared::backup;

namespace {

const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
// Rows that PageUp and PageDown move, in the slot list and in the source list alike.
constexpr int kPage = 15;
// Fixed row count of the source table; showSets fills no rows beyond it, and the searches over the
// table run to this limit.
constexpr int kSourceRows = 500;

// What differs between the variants in texts and layout. The pointers refer to string literals, so
// a Look can be copied and returned freely.
struct Look {
    const char* caption;
    const char* title;
    const char* nameCaption;
    int nameWidth;
    // True sorts the slot list by 番号; false gives the data control no sort field.
    bool byNumber;
    const char* hint;
};

Look lookOf(SlotListForm::Variant v)
{
    switch (v) {
    case SlotListForm::Variant::Restore:
        return {"データリストア", "工事別・データリストア", "工事名", 10000, false,
                "工事名を選択して、F1キーを押して下さい。　[PageUp・PageDown・↑↓] =  選択"};
    case SlotListForm::Variant::Backup:
        return {"データバックアップ", "工事別・データバックアップ", "工事名", 13250, true,
                "工事名を選択して、F1キーを押して下さい。　[PageUp・PageDown・↑↓] =  選択"};
    case SlotListForm::Variant::Backup2:
        return {"データバックアップ", "工事別・データバックアップ", "工事名", 13250, true,
                "ﾊﾞｯｸｱｯﾌﾟ先と工事名を選択して、F1キーを押して下さい。　[PageUp・PageDown・↑↓] =  選択"};
    // Leaves the switch for the return below, so a value comes back on every path.
    case SlotListForm::Variant::Restore2:
        break;
    }
    // A restore is titled as one: the clerk reads the title bar to know
    // whether the screen writes to the drive or takes from it.
    return {"データリストア", "工事別・データリストア", "ｺﾝﾋﾟｭｰﾀの中の工事名", 5600, true,
            "リストア元と工事名を選択して、F1キーを押して下さい。　[PageUp・PageDown・↑↓] =  選択"};
}

// Object name of the run button. It is used to create the button and again to find it for F1 and
// for the focus, so both must come from here. RESTORE's button is called cmdBackUp too; only
// Restore2 has cmdRestore.
QString runButtonOf(SlotListForm::Variant v)
{
    return v == SlotListForm::Variant::Restore2 ? QStringLiteral("cmdRestore") : QStringLiteral("cmdBackUp");
}

// The leading digits of a box as a number; 0 when there are none.
int leadingNumber(const QString& text)
{
    // "12a" gives 12, while "-3" and "40000" give 0. The upper bound keeps the result within the
    // int16_t that boxSlot casts to.
    const double v = vb::Val(text);
    return v > 0 && v < 32768 ? int(v) : 0;
}

// Names the project for Mirvel and Ruvant, neither of which is started with it as an argument. It
// must therefore be written before the program starts, and both callers stop when it returns
// false.
bool writeHandOverKey(const QString& folder)
{
    return Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"), folder, kZavuv);
}

bool sayNoProjectDatabase(const QString& dataPath)
{
    MsgBox(QStringLiteral("[ %1 ]は現場データベースの名前ではありません。").arg(dataPath), Mb::OKOnly | Mb::Exclamation);
    return false;
}

} // namespace

void registerBackupForms(Navigator& nav, ZoririApp& app)
{
    // The factories run long after this function has returned, so they keep a pointer to the
    // application object, which must outlive them.
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("BACKUP"), [a](Navigator& n) -> Form* { return new BACKUP(n, *a); });
    nav.registerForm(QStringLiteral("RESTORE"), [a](Navigator& n) -> Form* { return new RESTORE(n, *a); });
    nav.registerForm(QStringLiteral("BACKUP2"), [a](Navigator& n) -> Form* { return new BACKUP2(n, *a); });
    nav.registerForm(QStringLiteral("RESTORE2"), [a](Navigator& n) -> Form* { return new RESTORE2(n, *a); });
}

// ------------------------------------------------------------------ frame

SlotListForm::SlotListForm(Navigator& nav, ZoririApp& app, const QString& formName, Variant variant)
    : PickListForm(nav, app, formName), m_variant(variant)
{
    const Look look = lookOf(variant);
    setWindowTitle(QString::fromUtf8(look.caption));
    fillScreen();
    buildFrame(QString::fromUtf8(look.title), QString::fromUtf8(look.hint));
    setKeyPreview(true);
}

// Builds the parts common to all four screens: header, slot list, hint and number row. The object
// names given here matter, because derived forms and the focus calls find the parts by them.
void SlotListForm::buildFrame(const QString& title, const QString& hint)
{
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblTitle"), title));

    auto* lists = new QHBoxLayout;
    // RESTORE2 looks this layout up by name to put its source table in front of the slot list.
    lists->setObjectName(QStringLiteral("lists"));
    makeList(QStringLiteral("datKoj"), QStringLiteral("dbgKoj"), this);
    lists->addWidget(m_grid, 1);
    root->addLayout(lists, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    m_bottom = bottom;
    auto* b = new QVBoxLayout(bottom);
    b->addWidget(makeLabel(QStringLiteral("lblHint"), hint, bottom));
    auto* row = new QHBoxLayout;
    // Also looked up by RESTORE2, which inserts its source box at the front.
    row->setObjectName(QStringLiteral("numberRow"));
    const bool restore2 = m_variant == Variant::Restore2;
    row->addWidget(makeLabel(QStringLiteral("Label4"),
                             restore2 ? QStringLiteral("ﾘｽﾄｱ先工事ＮＯ＝") : QStringLiteral("工事ＮＯ＝"), bottom));
    // In Restore2 the box has its own name, since that screen has a second number box, txtKojNof,
    // for the source.
    TextBox* box = makeNumberBox(restore2 ? QStringLiteral("txtKojNot") : QStringLiteral("txtKojNo"), bottom, 3);
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    box->setFont(f);
    fitWidth(box, 3, true);
    row->addWidget(box);
    row->addStretch(1);
    // run() is reached through the click, after construction, so the derived form's version is the
    // one called.
    row->addWidget(makeButton(runButtonOf(m_variant), QStringLiteral("実行(F1)"), bottom, [this] { run(); }));
    row->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("終了（ESC）"), bottom, [this] { exitForm(); }));
    b->addLayout(row);
    root->addWidget(bottom);

    // Left and Right are cancelled by setting the key to 0. In the Restore variant neither a grid
    // key nor a double click writes the number box.
    m_grid->KeyDown = [this](int& key, int) {
        if (key == VbKey::Left || key == VbKey::Right)
            key = 0;
        if (m_variant != Variant::Restore && m_data->RecordCount() > 0)
            m_number->setText(m_data->field(QStringLiteral("番号")).toString());
    };
    m_grid->RowColChange = [this](const QVariant& lastRow, int) {
        const QVariant bm = m_grid->Bookmark();
        // A bookmark equal to lastRow means that only the column changed. The contains test keeps
        // a row from being marked twice.
        if (!bm.isNull() && bm != lastRow && !m_grid->SelBookmarks().contains(bm))
            m_grid->SelBookmarks().Add(bm);
    };
    if (m_variant != Variant::Restore)
        m_grid->DblClick = [this] {
            m_number->setText(m_data->field(QStringLiteral("番号")).toString());
            m_number->setFocus();
        };
}

// Adds the drive list to the bottom panel. The derived constructors call it, because it needs the
// panel and its layout from buildFrame.
void SlotListForm::addDriveList(const QString& label, const QStringList& hints)
{
    auto* panel = new QHBoxLayout;
    panel->addWidget(makeLabel(QStringLiteral("lblDrive"), label, m_bottom));
    m_drives = new QComboBox(m_bottom);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    const DriveMap map = driveMap();
    for (const DriveMap::Drive& d : map.drives())
        m_drives->addItem(d.letter + QStringLiteral(" [") + d.folder + u']', d.letter);
    // The list starts on the current drive.
    m_drives->setCurrentIndex(qMax(0, m_drives->findData(QStringLiteral("c:"))));
    watchControl(m_drives);
    panel->addWidget(m_drives);
    auto* hintBox = new QVBoxLayout;
    int i = 0;
    for (const QString& h : hints)
        hintBox->addWidget(makeLabel(QStringLiteral("lblDriveHint%1").arg(++i), h, m_bottom));
    panel->addLayout(hintBox, 1);
    // Index 1 puts the drives between the hint at 0 and the number row.
    static_cast<QVBoxLayout*>(m_bottom->layout())->insertLayout(1, panel);
}

void SlotListForm::Form_Load()
{
    CenterForm(this);
    m_data->setDatabase(session().dbTorvel);
    // Record source and sort are set before the grid is attached and Refresh reads the rows; the
    // columns are laid out once the data is there.
    m_data->setRecordSource(QStringLiteral("工事テーブル"),
                            lookOf(m_variant).byNumber ? QStringList{QStringLiteral("番号")} : QStringList{});
    m_grid->setDataSource(m_data);
    m_data->Refresh();
    Set_dbgKoj();
    // An empty table has no first row to move to.
    if (m_data->RecordCount() > 0)
        m_data->MoveFirst();
    m_grid->flush();
    m_number->setFocus();
}

void SlotListForm::Set_dbgKoj()
{
    const Look look = lookOf(m_variant);
    const QByteArray caption = look.nameCaption;
    // The data path column starts at width 0 and gets its real width from fitColumnTo below.
    setColumns(m_grid, {{"No", "番号", 1500}, {caption.constData(), "工事名", look.nameWidth}, {"", "データパス", 0}});
    m_grid->Columns(0).setLocked(true);
    m_grid->Columns(1).setLocked(true);
    setListFont(m_grid, 16);
    // Headings a size larger than the cells.
    QFont head(QStringLiteral("MS ゴシック"), 18);
    head.setBold(true);
    m_grid->setHeadFont(head);
    // A slot's data path shows whole.
    shared::picklist::fitColumnTo(m_grid, 2, QStringLiteral("GENBA000.MDB"));
    m_grid->ReBind();
}

// Reads the register again after a restore and returns to the row the clerk was on. The slot
// number is taken before Refresh and looked up afterwards, so the place is found by number and not
// by position.
void SlotListForm::reloadList()
{
    const int slot = m_data->field(QStringLiteral("番号")).toInt();
    m_data->Refresh();
    Set_dbgKoj();
    findRecord(m_data, m_grid, QStringLiteral("番号"), slot, true);
}

bool SlotListForm::Form_KeyDown(int vbKey, int)
{
    // The keys click the buttons instead of calling run() or exitForm() directly, so a disabled
    // button also blocks its key.
    if (vbKey == VbKey::F1) {
        control<QPushButton>(runButtonOf(m_variant))->click();
        return true;
    }
    if (vbKey == VbKey::Escape) {
        control<QPushButton>(QStringLiteral("cmdExit"))->click();
        return true;
    }
    return false;
}

bool SlotListForm::controlKeyDown(QWidget* c, int vbKey, int shift)
{
    // m_drives is null on the screens without a drive list, and the second test keeps a null
    // control from matching it.
    if (c == m_drives && m_drives && vbKey == VbKey::Return) {
        focusControl(m_variant == Variant::Restore2 ? QStringLiteral("txtKojNof") : m_number->objectName());
        return true;
    }
    return PickListForm::controlKeyDown(c, vbKey, shift);
}

// Takes the typed number to the list: old marks go, then the row with that 番号 is sought. A box
// without digits looks for 0. The text is selected afterwards so that the next digit typed
// replaces it.
void SlotListForm::enterNumber()
{
    m_grid->SelBookmarks().Clear();
    findRecord(m_data, m_grid, QStringLiteral("番号"), leadingNumber(m_number->text()));
    m_number->selectAll();
}

bool SlotListForm::numberKeyDown(int vbKey, int)
{
    // The two drive screens are filled in step by step: Return goes on to the run button and Left
    // steps back. On the other two, Return only finds the row and Left stays with the box.
    const bool split = m_variant == Variant::Backup2 || m_variant == Variant::Restore2;
    switch (vbKey) {
    case VbKey::Return:
        enterNumber();
        if (split)
            focusControl(runButtonOf(m_variant));
        return true;
    case VbKey::Left:
        if (!split)
            return false;
        enterNumber();
        // Back to the control filled in before this one: the drive list in Backup2, the source box
        // in Restore2.
        focusControl(m_variant == Variant::Backup2 ? QStringLiteral("Drive1") : QStringLiteral("txtKojNof"));
        return true;
    case VbKey::Down: moveAndMark(1); return true;
    case VbKey::Up: moveAndMark(-1); return true;
    case VbKey::PageDown: moveAndMark(kPage); return true;
    case VbKey::PageUp: moveAndMark(-kPage); return true;
    default: return false;
    }
}

void SlotListForm::moveAndMark(int delta)
{
    shared::picklist::stepAndMark(m_data, m_grid, m_number, QStringLiteral("番号"), delta);
}

// The number box as a slot number, 0 when it holds no digits. Each run() passes it to
// readRegisterRow and ends quietly when no row comes back.
int16_t SlotListForm::boxSlot() const
{
    return int16_t(leadingNumber(m_number->text()));
}

// Gives c: on a screen without a drive list; a drive list with no entries gives an empty string.
QString SlotListForm::selectedDrive() const
{
    return m_drives ? m_drives->currentData().toString() : QStringLiteral("c:");
}

DriveMap SlotListForm::driveMap() const
{
    return DriveMap::fromSettings();
}

void SlotListForm::exitForm()
{
    Navigator& nav = navigator();
    nav.show(QStringLiteral("OPTMENU"));
    // Last, with the menu already showing: nothing may use this form once it is unloaded.
    nav.unload(formName());
}

// Returns the action instead of doing it, so that restoreSlot can be handed it, while RESTORE::run
// calls it on the spot. It drops the session's database only when that is the one being replaced,
// since an open connection would stand in the way of its files. The names are compared trimmed and
// without regard to case: "genba005.mdb " matches "GENBA005.MDB". The path is captured by value
// because the action may outlive the caller's string.
std::function<void()> SlotListForm::releaseIfCurrent(const QString& dataPath)
{
    return [this, dataPath] {
        if (dataPath.trimmed().compare(session().SentakuDBMei.trimmed(), Qt::CaseInsensitive) == 0)
            session().dbGenba.reset();
    };
}

// Brings the session up to date after a restore into the current project's slot; for any other
// slot it does nothing. Names, split and customer are read again from the register, and the
// database is reopened if releaseIfCurrent closed it.
void SlotListForm::reloadCurrentProject(int slotNo)
{
    Session& s = session();
    if (slotNo != s.CurKojNo)
        return;
    const auto slot = project::ProjectRegister(*s.dbTorvel).find(slotNo);
    // A slot missing from the register leaves the session as it was.
    if (!slot)
        return;
    s.CurKojNa = slot->name.value_or(QString()).trimmed();
    s.CurKojLongNa = slot->longName.value_or(QString()).trimmed();
    s.CurKojKugiriSu = slot->splitOr50();
    s.CurTorihikiCd = slot->customerOr0();
    s.CurTorihikiNa = customerName(s.CurTorihikiCd);
    // A connection that was never released is kept; only a closed one with a known name is opened
    // again.
    if (!s.dbGenba && !s.SentakuDBMei.isEmpty()) {
        try {
            s.dbGenba = DatabaseRegistry::open(DataRoot::dataFile(s.SentakuDBMei.trimmed()));
        } catch (const std::exception&) {
            // The activation of the next menu opens it again and says why.
        }
    }
}

// ------------------------------------------------------------------ BACKUP

BACKUP::BACKUP(Navigator& nav, ZoririApp& app) : SlotListForm(nav, app, QStringLiteral("BACKUP"), Variant::Backup) {}

// Writes the record files, then the folder name, then starts Mirvel. The order matters, because
// Mirvel is started without arguments and has only what was left for it on disk.
void BACKUP::run()
{
    Database& torvel = *session().dbTorvel;
    const auto row = readRegisterRow(torvel, boxSlot());
    if (!row)
        return;
    SlotBackup engine(torvel, driveMap());
    // Done before the question, so the record files are written even if the clerk then answers
    // いいえ.
    if (engine.writeRecordFiles(*row) != Outcome::Done)
        return;
    const QString dataPath = row->record.dataPath.trimmed();
    // A slot without a data path has no database to copy; its record files are already written.
    if (dataPath.isEmpty())
        return;
    if (MsgBox(QStringLiteral("[ ") + dataPath + QStringLiteral(" ]をバックアップします、初期化したフロッピーを\rＡドライブにセットして下さい。"),
               Mb::YesNo | Mb::Information, QString())
        != Mb::Yes)
        return;
    const QString folder = shared::setFolderOf(dataPath);
    if (folder.isEmpty()) {
        sayNoProjectDatabase(dataPath);
        return;
    }
    if (!writeHandOverKey(folder)) {
        MsgBox(shared::iniWriteFailureText(QStringLiteral("ZAVUV.INI に書き込めません。")), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    if (mirvelRunning()) {
        MsgBox(QStringLiteral("Mirvel は実行中です。終わってからもう一度実行して下さい。"), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    try {
        // Not waited for: this screen reports only a failure to start, not how the backup ended.
        ProcessRunner::instance().startDetached(QStringLiteral("\\QMV\\DATA\\Mirvel.exe"), 1);
    } catch (const ProcessError& e) {
        shared::sayFailure(formName(), QString(), e);
    }
}

// ------------------------------------------------------------------ RESTORE

RESTORE::RESTORE(Navigator& nav, ZoririApp& app) : SlotListForm(nav, app, QStringLiteral("RESTORE"), Variant::Restore)
{
}

// Nothing when the record file cannot be opened, otherwise what decodeRecord makes of its bytes.
std::optional<ProjectRecord> RESTORE::recordFile() const
{
    QFile file(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\")) + u'/' + QLatin1String(kRecordFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeRecord(file.readAll());
}

// Writes the restored project's record into the slot's register row. Every failure comes back as
// false, exceptions included, so run() can simply call it a second time.
bool RESTORE::takeRecord(int16_t slotNo)
{
    const QString data = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\"));
    const auto record = recordFile();
    if (!record)
        return false;
    std::optional<ProjectIdentity> identity;
    // The identity file is optional: when it cannot be opened, the row is written with an empty
    // identity. One that opens but does not decode fails the whole step.
    QFile extra(data + u'/' + QLatin1String(kIdentityFile));
    if (extra.open(QIODevice::ReadOnly)) {
        // Half the old identity under the new name is no restore.
        identity = decodeIdentity(extra.readAll());
        if (!identity)
            return false;
    }
    try {
        Database& torvel = *session().dbTorvel;
        // A refused write or an exception leaves before commit, so the register keeps no
        // uncommitted part of the row.
        Transaction t(torvel);
        if (!writeRegisterRow(torvel, slotNo, *record, identity))
            return false;
        t.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Prepares everything Ruvant needs, runs it to its end and takes its result into the register. Up
// to the start of Ruvant each stop leaves the session's database open and the project files
// unreplaced by this run; after it, the outcome is read from the exit code and the record file
// together.
void RESTORE::run()
{
    const int16_t slotNo = boxSlot();
    const auto row = readRegisterRow(*session().dbTorvel, slotNo);
    if (!row)
        return;
    const QString dataPath = row->record.dataPath.trimmed();
    if (dataPath.isEmpty())
        return;
    const QString folder = shared::setFolderOf(dataPath);
    if (folder.isEmpty()) {
        sayNoProjectDatabase(dataPath);
        return;
    }
    // A list open in an entry is never replaced under it: said before the
    // floppy is asked for. The list is this screen's until Ruvant starts,
    // which holds it itself from its first look to its last rename.
    const QStringList project{shared::projectInEntryLabel(row->record.name, dataPath)};
    // Every return up to the reset below gives the list back, since the hold belongs to this
    // local.
    auto list = shared::ReplacingHold::forList(folder);
    if (!list->held()) {
        MsgBox(list->refusal(project, QStringLiteral("リストア")), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    if (MsgBox(
            QStringLiteral("[ ") + dataPath
                + QStringLiteral(" ] にリストアします、バックアップしたフロッピーを\rＡドライブにセットして下さい。"),
            Mb::YesNo | Mb::Information, QString())
        != Mb::Yes)
        return;
    // Settles a restore that was broken off earlier before this one puts new files in the same
    // folder.
    SlotBackup(*session().dbTorvel, driveMap()).recoverDataFolder();
    if (!writeHandOverKey(folder)) {
        MsgBox(shared::iniWriteFailureText(QStringLiteral("ZAVUV.INI に書き込めません。")), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // Only a record file Ruvant writes in this run names the restored project.
    const QString data = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\"));
    QFile::remove(data + u'/' + QLatin1String(kRecordFile));
    QFile::remove(data + u'/' + QLatin1String(kIdentityFile));

    QString floppy;
    try {
        // A drive that cannot be resolved leaves the path empty and is then reported like a
        // missing archive.
        floppy = driveMap().resolve(QString::fromLatin1(kFloppyArchive));
    } catch (const std::exception&) {
    }
    if (floppy.isEmpty() || !QFileInfo(floppy).isFile()) {
        MsgBox(QStringLiteral("a:\\genba.lzh がありません。"), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    const QString copy = DataRoot::resolve(QString::fromLatin1(kFloppyArchiveCopy));
    // The floppy is copied under a temporary name first, so a floppy that fails half-way leaves
    // the previous genba.lzh untouched.
    const QString temp = copy + QStringLiteral(".~tmp");
    // A leftover from an earlier run has to go, because QFile::copy does not overwrite.
    QFile::remove(temp);
    // The order counts: full copy, then removal of the old archive, then the rename, which would
    // fail if the target still existed. Each step runs only if the one before it succeeded.
    if (!QFile::copy(floppy, temp) || (QFile::exists(copy) && !QFile::remove(copy)) || !QFile::rename(temp, copy)) {
        QFile::remove(temp);
        MsgBox(QStringLiteral("genba.lzh を写せません。"), Mb::OKOnly | Mb::Exclamation);
        return;
    }

    const QString ruvant = QStringLiteral("\\qmv\\DATA\\Ruvant.exe");
    ProcessRunner& runner = ProcessRunner::instance();
    // Checked before the database is closed and the list given up, so this stop needs nothing
    // undone.
    if (!runner.isInstalled(ruvant)) {
        MsgBox(ProcessRunner::notInstalledMessage(ruvant), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // The connection closes first, while the list is still held. The hold must then go before
    // Ruvant starts, because Ruvant takes the same hold itself and would find it occupied by this
    // screen.
    releaseIfCurrent(dataPath)();
    list.reset();
    int code = 0;
    try {
        code = runner.runWait(ruvant, 2);
    } catch (const ProcessError& e) {
        shared::sayFailure(formName(), QString(), e);
        return;
    }
    if (code == kRuvantListTaken) {
        // An entry opened the list (or another program began to restore or
        // clear it) after the look above: Ruvant replaced nothing.
        MsgBox(QStringLiteral(
                   "%1 は、ほかのプログラムで入力中か、リストアかごわさんの途中なので、リストアしませんでした。")
                       .arg(project.front())
                   + QLatin1Char('\r') + QStringLiteral("終わってから、もう一度リストアして下さい。"),
               Mb::OKOnly | Mb::Exclamation);
        // Nothing was replaced, but the connection was closed before the start and has to be
        // opened again.
        reloadCurrentProject(slotNo);
        return;
    }
    // Success needs both signs. Exit code 0 without a record file ends up here too, because the
    // old files were deleted before the start.
    if (code != 0 || !QFile::exists(data + u'/' + QLatin1String(kRecordFile))) {
        // A Ruvant that stopped part-way left its restore to be settled: now,
        // rather than at the next start. Finished, the slot is restored whole.
        const bool finished = SlotBackup(*session().dbTorvel, driveMap()).recoverDataFolder();
        if (!finished)
            MsgBox(QStringLiteral("リストアできませんでした。工事テーブルはそのままです。"), Mb::OKOnly | Mb::Exclamation);
        // Reloaded in both cases: a restore finished by the recovery may have changed what the
        // list shows.
        reloadList();
        reloadCurrentProject(slotNo);
        return;
    }
    // One more try of the register write, then a message.
    if (!takeRecord(slotNo) && !takeRecord(slotNo))
        MsgBox(QStringLiteral("工事テーブルに書き込めませんでした。"), Mb::OKOnly | Mb::Exclamation);
    reloadList();
    reloadCurrentProject(slotNo);
    // What the floppy brought back of the lines transferred since it was
    // written, as Ruvant left it with the list: this screen's to say, or the
    // next start's when the screen is gone before it could.
    std::optional<QString> word;
    {
        // The word is taken only under the backup lock; if the lock is not to be had, nothing is
        // taken or shown here. The inner block releases the lock before the message box waits for
        // the clerk.
        const BackupLock lock;
        if (lock.held())
            word = takeOwedWord(folder);
    }
    if (word)
        MsgBox(*word, Mb::OKOnly | Mb::Exclamation);
}

// ------------------------------------------------------------------ BACKUP2

BACKUP2::BACKUP2(Navigator& nav, ZoririApp& app) : SlotListForm(nav, app, QStringLiteral("BACKUP2"), Variant::Backup2)
{
    addDriveList(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先＝"),
                 {QStringLiteral("（ﾊﾞｯｸｱｯﾌﾟ先の変更は C: を左ｸﾘｯｸすると存在するドライブが表示されるので、そこでﾊﾞｯｸｱｯﾌﾟする先のドライブをｸﾘｯｸしします）"),
                  QStringLiteral("（ﾄﾞﾗｲﾌﾞ名の前に絵が出るので参考にしてください）")});
}

// Backs up in two steps on the same drive, the database and then the handwritten data, each after
// its own question. Answering いいえ to the second leaves the database backup standing.
void BACKUP2::run()
{
    Database& torvel = *session().dbTorvel;
    const auto row = readRegisterRow(torvel, boxSlot());
    if (!row)
        return;
    SlotBackup engine(torvel, driveMap());
    // Settles an interrupted restore first, so the backup does not start from a half-replaced
    // folder.
    engine.recoverDataFolder();
    if (engine.writeRecordFiles(*row) != Outcome::Done)
        return;
    const QString dataPath = row->record.dataPath.trimmed();
    if (dataPath.isEmpty())
        return;
    // Read once, so both questions and both copies name the same drive.
    const QString drive = selectedDrive();
    const QString media = QStringLiteral("保存するメディアを ") + drive + QStringLiteral(" ドライブにセットして下さい。");
    if (MsgBox(QStringLiteral("[ ") + dataPath + QStringLiteral(" ]をバックアップします。\r") + media,
               Mb::YesNo | Mb::Information, QString())
        != Mb::Yes)
        return;
    engine.backupDatabase(drive, *row);
    if (MsgBox(QStringLiteral("手書きzevデータ [ ") + dataPath + QStringLiteral(" ]をバックアップします。\r") + media,
               Mb::YesNo | Mb::Information, QString())
        != Mb::Yes)
        return;
    // A project folder without files is passed over without a message.
    if (engine.projectFolderHasFiles(dataPath))
        engine.backupFolder(drive, *row);
}

// ------------------------------------------------------------------ RESTORE2

RESTORE2::RESTORE2(Navigator& nav, ZoririApp& app)
    : SlotListForm(nav, app, QStringLiteral("RESTORE2"), Variant::Restore2)
{
    // All rows exist from the start; unused ones have no items, and sourceCell reads them as
    // empty.
    m_sources = new QTableWidget(kSourceRows, 2, this);
    m_sources->setObjectName(QStringLiteral("dbgKojf"));
    m_sources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sources->setSelectionMode(QAbstractItemView::MultiSelection);
    m_sources->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* lists = findChild<QHBoxLayout*>(QStringLiteral("lists"));
    lists->insertWidget(0, m_sources, 1);
    // A double click only fills the source box; the target is still to be entered.
    connect(m_sources, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_source->setText(sourceCell(row, 0));
        m_source->setFocus();
        m_source->selectAll();
    });

    auto* numberRow = findChild<QHBoxLayout*>(QStringLiteral("numberRow"));
    numberRow->insertWidget(0, makeLabel(QStringLiteral("Label5"), QStringLiteral("ﾘｽﾄｱ元工事ＮＯ＝"), bottomPanel()));
    m_source = makeTextBox(QStringLiteral("txtKojNof"), bottomPanel(), 3, ImeMode::Off, true);
    m_source->setAlignment(Qt::AlignRight);
    fitWidth(m_source, 3, true);
    numberRow->insertWidget(1, m_source);
    addDriveList(QStringLiteral("リストア元＝"),
                 {QStringLiteral("（ﾘｽﾄｱ元の変更は C: を左ｸﾘｯｸすると存在するﾄﾞﾗｲﾌﾞが表示されるので、そこでﾊﾞｯｸｱｯﾌﾟしたﾃﾞｰﾀの入っているのﾄﾞﾗｲﾌﾞをｸﾘｯｸしします）"),
                  QStringLiteral("（ﾄﾞﾗｲﾌﾞ名の前に絵が出るので参考にしてください）")});
    // Tab and Shift+Tab walk the bottom panel in the order it is filled in:
    // drive, source, target, run, end.
    QWidget* chain[] = {control(QStringLiteral("Drive1")), m_source, control(QStringLiteral("txtKojNot")),
                        control(QStringLiteral("cmdRestore")), control(QStringLiteral("cmdExit"))};
    // Five controls make four links; a control that is not found drops only the links it belongs
    // to.
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        if (chain[i] && chain[i + 1])
            setTabOrder(chain[i], chain[i + 1]);
}

void RESTORE2::Form_Load()
{
    // The base goes first: it fills the slot list and puts the focus on the target box, which the
    // last call here then moves.
    SlotListForm::Form_Load();
    Set_dbgKojf();
    // The list shows the sets of the drive shown from the start; entering
    // the source box asks for a medium only when another drive is chosen
    // (or none was found here).
    const QString drive = selectedDrive();
    try {
        if (showSets(SlotBackup(*session().dbTorvel, driveMap()).findSets(drive)))
            m_backupDrive = drive;
    } catch (const std::exception&) {
        // A drive without its medium: the source box asks for it.
    }
    // The keyboard starts where the screen is filled in from: the source
    // box when the drive shown holds sets, else the drive list, where the
    // clerk chooses the drive that does.
    focusControl(m_backupDrive.isEmpty() ? QStringLiteral("Drive1") : QStringLiteral("txtKojNof"));
}

// Fills the source table from row 0 and tells whether there was anything to show. Old texts and
// marks go first, so a shorter list leaves no rows of the previous drive behind.
bool RESTORE2::showSets(const std::vector<SlotBackup::FoundSet>& sets)
{
    m_sources->clearContents();
    m_sources->clearSelection();
    for (int i = 0; i < int(sets.size()) && i < kSourceRows; ++i) {
        m_sources->setItem(i, 0, new QTableWidgetItem(QString::number(sets[size_t(i)].number)));
        m_sources->setItem(i, 1, new QTableWidgetItem(sets[size_t(i)].name));
    }
    m_sources->setCurrentCell(0, 0);
    // An index, not a count: three sets give 2. No sets and one set both give 0, so the return
    // value has to tell them apart.
    m_lastSet = sets.empty() ? 0 : int(sets.size()) - 1;
    return !sets.empty();
}

void RESTORE2::Set_dbgKojf()
{
    m_sources->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("コピーしてある工事名")});
    m_sources->setColumnWidth(0, twips(1500));
    m_sources->setColumnWidth(1, twips(5600));
    QFont cells(QStringLiteral("MS ゴシック"), 16);
    m_sources->setFont(cells);
    cells.setBold(true);
    m_sources->horizontalHeader()->setFont(cells);
    m_sources->clearContents();
    m_lastSet = 0;
    m_sources->setCurrentCell(0, 0);
}

// Rows that were never filled have no item and read as empty text.
QString RESTORE2::sourceCell(int row, int column) const
{
    const QTableWidgetItem* item = m_sources->item(row, column);
    return item ? item->text() : QString();
}

QWidget* RESTORE2::waitDialog()
{
    // Built at the first search and used again for later ones; as a child of the form it is
    // deleted with it.
    if (m_wait)
        return m_wait;
    // Shown while a drive is searched; it has no code of its own and takes
    // neither the focus nor any key.
    m_wait = new QWidget(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_wait->setObjectName(QStringLiteral("WAITDLG"));
    m_wait->setWindowTitle(QStringLiteral("お待ち下さい"));
    m_wait->setAttribute(Qt::WA_ShowWithoutActivating);
    m_wait->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(m_wait);
    for (const QString& line : {QStringLiteral("バックアップデータ検索中"), QStringLiteral("しばらくお待ち下さい")}) {
        auto* label = new QLabel(line, m_wait);
        label->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(label);
    }
    return m_wait;
}

// Searches m_backupDrive, which the caller must set first, and shows the result. A search that
// throws counts as one that found nothing: the clerk gets the same message and is sent back to the
// drive list.
void RESTORE2::Find_BackupSets()
{
    QWidget* wait = waitDialog();
    wait->show();
    // Lets the wait window paint before the search blocks this thread. User input is held back, so
    // no click or key can start something else from inside the search.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::vector<SlotBackup::FoundSet> sets;
    try {
        sets = SlotBackup(*session().dbTorvel, driveMap()).findSets(m_backupDrive);
    } catch (const std::exception&) {
        sets.clear();
    }
    const bool found = showSets(sets);
    wait->hide();
    if (!found) {
        MsgBox(QStringLiteral("[ ") + m_backupDrive + QStringLiteral(" ]にはバックアップ\rデータが入っていません "),
               Mb::CancelTryContinue | Mb::Information, QString());
        focusControl(QStringLiteral("Drive1"));
    }
}

void RESTORE2::controlGotFocus(QWidget* c)
{
    if (c == m_source) {
        const QString drive = selectedDrive();
        if (drive != m_backupDrive) {
            // Noted before the question, because the message box takes the focus away and gives it
            // back: on return the drives are equal and the question is not asked again. An いいえ is
            // remembered in the same way until another drive is chosen.
            m_backupDrive = drive;
            if (MsgBox(QStringLiteral("[ ") + drive + QStringLiteral(" ]からリストアします。\rデータが入っているメディアを ") + drive
                           + QStringLiteral(" ドライブにセットして下さい。"),
                       Mb::YesNo | Mb::Information, QString())
                == Mb::Yes)
                Find_BackupSets();
        }
        m_source->selectAll();
        return;
    }
    SlotListForm::controlGotFocus(c);
}

void RESTORE2::putSource(int row)
{
    m_source->setText(sourceCell(row, 0));
    m_source->selectAll();
}

bool RESTORE2::controlKeyDown(QWidget* c, int vbKey, int shift)
{
    if (c != m_source)
        return SlotListForm::controlKeyDown(c, vbKey, shift);
    // Reporting the paste key as handled keeps the clipboard out of the box.
    if (isPasteKey(vbKey, shift))
        return true;
    switch (vbKey) {
    case VbKey::Return:
    case VbKey::Down:
    case VbKey::Up:
    case VbKey::PageDown:
    case VbKey::PageUp:
    case VbKey::Left:
        sourceKey(vbKey);
        return true;
    default:
        return false;
    }
}

// Return and Left settle the source number and move on or back; the other keys walk through the
// source list and copy its number into the box.
void RESTORE2::sourceKey(int vbKey)
{
    if (vbKey == VbKey::Return || vbKey == VbKey::Left) {
        m_sources->clearSelection();
        int row = 0;
        if (vbKey == VbKey::Return) {
            // Compared as text, so "07" does not find 7. With sets 3, 7 and 12, typing 7 gives row
            // 1; typing 9 finds none, row stays 0 and the box changes to 3.
            for (int i = 0; i < kSourceRows; ++i)
                if (!sourceCell(i, 0).isEmpty() && sourceCell(i, 0) == m_source->text().trimmed()) {
                    row = i;
                    break;
                }
            if (row > m_lastSet)
                row = 0;
        } else {
            row = qMin(leadingNumber(m_source->text()), m_lastSet);
        }
        putSource(row);
        focusControl(vbKey == VbKey::Return ? QStringLiteral("txtKojNot") : QStringLiteral("Drive1"));
        return;
    }
    const int delta = vbKey == VbKey::Down ? 1 : vbKey == VbKey::Up ? -1 : vbKey == VbKey::PageDown ? kPage : -kPage;
    // Held within the table: PageUp from row 3 gives -12 and so 0, PageDown from row 495 gives 510
    // and so 499.
    const int current = std::clamp(m_sources->currentRow() + delta, 0, kSourceRows - 1);
    const QList<QTableWidgetSelectionRange> ranges = m_sources->selectedRanges();
    if (!ranges.isEmpty())
        m_sources->setRangeSelected(ranges.first(), false);
    // NoUpdate moves the current cell without touching the selection, which is set separately
    // around this call.
    m_sources->setCurrentCell(current, 0, QItemSelectionModel::NoUpdate);
    if (vbKey != VbKey::PageUp)
        m_sources->setRangeSelected(QTableWidgetSelectionRange(current, 0, current, 1), true);
    // The cursor may pass the last set, but the number may not: with three sets, Down from row 2
    // moves to row 3 and the box keeps the number of row 2.
    putSource(qMin(current, m_lastSet));
}

void RESTORE2::run()
{
    // A box left empty is named, and the keyboard goes back to it.
    const QString sourceText = m_source->text().trimmed();
    const auto missing = [this](const QString& what, TextBox* box) {
        MsgBox(what + QStringLiteral("を入力して下さい。"), Mb::OKOnly | Mb::Exclamation);
        box->setFocus();
        box->selectAll();
    };
    // The empty box must be stopped here: in the search below, empty text would match the first
    // unused row.
    if (sourceText.isEmpty()) {
        missing(QStringLiteral("リストア元工事ＮＯ"), m_source);
        return;
    }
    if (m_number->text().trimmed().isEmpty()) {
        missing(QStringLiteral("リストア先工事ＮＯ"), m_number);
        return;
    }
    // The set is looked up again because the number may have been typed without Return; the row
    // also supplies the project name for the questions.
    int row = -1;
    for (int i = 0; i < kSourceRows; ++i)
        if (sourceCell(i, 0) == sourceText) {
            row = i;
            break;
        }
    if (row < 0) {
        // A number the source list does not hold.
        Beep();
        m_source->setFocus();
        m_source->selectAll();
        return;
    }
    focusControl(QStringLiteral("cmdExit"));
    // The text equals a cell that showSets wrote with QString::number, so it converts whole.
    const int sourceNo = sourceText.toInt();
    const QString sourceName = sourceCell(row, 1);
    Database& torvel = *session().dbTorvel;
    const int16_t targetSlot = boxSlot();
    const auto target = readRegisterRow(torvel, targetSlot);
    // An unknown slot or one without a data path ends quietly; there is no database name to
    // restore to.
    if (!target || target->record.dataPath.trimmed().isEmpty())
        return;
    const QString dataPath = target->record.dataPath.trimmed();
    const QString folder = shared::setFolderOf(dataPath);
    if (folder.isEmpty()) {
        sayNoProjectDatabase(dataPath);
        return;
    }
    // Another program's backup or restore, and a list open in an entry, are
    // said before the medium is asked for; the list is this restore's from
    // here to its last rename.
    SlotBackup engine(torvel, driveMap());
    if (engine.sayIfLockNotHeld())
        return;
    const auto list = shared::ReplacingHold::forList(folder);
    if (!list->held()) {
        MsgBox(list->refusal({shared::projectInEntryLabel(target->record.name, dataPath)}, QStringLiteral("リストア")),
               Mb::OKOnly | Mb::Exclamation);
        return;
    }
    const QString drive = selectedDrive();
    // Also keeps controlGotFocus from asking for the same medium once more when the source box
    // next gets the focus.
    m_backupDrive = drive;
    const QString media =
        QStringLiteral(" ]にリストアします。\rバックアップしたメディアを ") + drive + QStringLiteral(" ドライブにセットして下さい。");
    if (MsgBox(sourceName + QStringLiteral("を [ ") + dataPath + media, Mb::YesNo | Mb::Information, QString()) != Mb::Yes)
        return;
    // Only after the clerk's はい: an earlier broken restore is settled before new files come in.
    engine.recoverDataFolder();
    // Both sets are joined before anything is replaced: the database, the
    // folder and the register row go in as one.
    engine.restoreSlot(
        *list, drive, sourceNo, targetSlot,
        [&] {
            // The question about the handwritten shape data is passed in as a function, so
            // restoreSlot decides when to put it and gets はい back as true.
            return MsgBox(sourceName + QStringLiteral("手書きzev形状データを [ ") + dataPath + media,
                          Mb::YesNo | Mb::Information, QString())
                   == Mb::Yes;
        },
        releaseIfCurrent(dataPath));
    // Done whatever came of the restore: the list shows the register as it now stands, and a
    // database closed for the restore is opened again.
    reloadList();
    reloadCurrentProject(targetSlot);
    focusControl(QStringLiteral("cmdExit"));
}

} // namespace qmv::zoriri
