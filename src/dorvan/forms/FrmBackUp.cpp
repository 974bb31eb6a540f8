/*
 * Exports the current tally, or the registered names, as a CSV file to a folder the user picks.
 * Browsing goes through openFolder, which sets both the folder shown in the list and the
 * destination; the three save buttons end in exportTo, which settles the destination again for the
 * button pressed. exportTo then finds the data for SyukeiKubun, asks for confirmation, builds the
 * lines and writes them. The folder is remembered and the dialog hidden after a successful write,
 * so a refusal or a failure leaves the dialog open for another try.
 */
#include "dorvan/forms/FrmBackUp.h"

#include "dorvan/engine/StartUp.h"
#include "dorvan/engine/TallyCsv.h"
#include "dorvan/forms/SavedTallyDialogs.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "shared/MasterNames.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

const QString kName = QStringLiteral("FrmBackUp");

// The position in the table is the value of SyukeiKubun, so the order must not change. A kind
// outside 0 to 6 gives an empty string instead of reading past the table, and the file name then
// holds just the project and the time.
QString kindLabel(int32_t kind)
{
    static const char* const labels[] = {"一括集計", "形状別", "頁行別", "形状別頁行別", "階別集計", "部位別集計",
                                         "登録名集計"};
    return kind >= 0 && kind <= 6 ? QString::fromUtf8(labels[kind]) : QString();
}

// The folder the last export wrote to, kept per user so that the next
// export opens there.
QString lastFolder()
{
    return Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("CSV保存"), QStringLiteral("フォルダ"));
}

// Stored absolute and cleaned, so that the next run finds the folder whatever its working
// directory is.
void rememberFolder(const QString& folder)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("CSV保存"), QStringLiteral("フォルダ"),
                          QDir::cleanPath(QDir(folder).absolutePath()));
}

// Where the folder list opens: the last folder used while it is there, else
// the user's documents folder (the home folder where there is none).
QString startFolder()
{
    const QString last = lastFolder();
    // isDir is also false for a folder deleted since or on a volume no longer mounted, and the
    // search then goes on to the documents folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

QString csvFileName(const QString& projectName, int32_t kind, const QDateTime& at)
{
    // Project "A/B:1" with kind 4 gives "AB1階別集計", fourteen digits of time and ".csv". The time
    // goes down to the second, which keeps repeated exports of one project apart.
    QString name = projectName + kindLabel(kind) + at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".csv");
    // The characters a file name cannot hold, the half-width colon and
    // control characters included.
    static const QString refused = QStringLiteral("\\/：*?\"<>|:");
    QString out;
    // The filter runs over the finished name, so the separators in a project name cannot lead out
    // of the chosen folder: "..\x" is left as "..x". Characters outside the basic plane pass
    // intact, since both of their halves lie above 0x20 and are not in the list.
    for (const QChar c : name)
        if (!refused.contains(c) && c.unicode() >= 0x20)
            out += c;
    return out;
}

FrmBackUp::FrmBackUp(Navigator& nav, DorvanApp& app) : Form(nav, kName), m_app(app)
{
    setObjectName(kName);
    // Titles that say what the dialog does: a CSV file written to a folder
    // (the floppy backup has screens of its own).
    setWindowTitle(QStringLiteral("CSVファイルの保存"));
    // Asks for a title bar without a close button; the dialog is left through キャンセル or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto* l1 = new QLabel(QStringLiteral("保存先のドライブ"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(l1);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    v->addWidget(m_drives);
    auto* l2 = new QLabel(QStringLiteral("保存先のフォルダ"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    v->addWidget(l2);
    m_open = new QLabel(this);
    m_open->setObjectName(QStringLiteral("lblOpenFolder"));
    v->addWidget(m_open);
    m_dirs = new QListWidget(this);
    m_dirs->setObjectName(QStringLiteral("Dir1"));
    v->addWidget(m_dirs);
    const struct {
        const char* name;
        const char* caption;
        Place place;
    } buttons[] = {{"saveDeskTop", "デスクトップに保存", Place::Desktop},
                   {"saveMyDoc", "マイドキュメントに保存", Place::Documents},
                   {"btnSave", "保存", Place::Folder}};
    for (const auto& b : buttons) {
        auto* w = new QPushButton(QString::fromUtf8(b.caption), this);
        w->setObjectName(QString::fromLatin1(b.name));
        // The lambda outlives the local button table, so it needs a copy of the place and not a
        // reference to the entry.
        const Place place = b.place;
        connect(w, &QPushButton::clicked, this, [this, place] { exportTo(place); });
        v->addWidget(w);
    }
    auto* esc = new QPushButton(QStringLiteral("キャンセル"), this);
    esc->setObjectName(QStringLiteral("btnEsc"));
    // Cancelling unloads the form, while a finished export just hides it.
    connect(esc, &QPushButton::clicked, this, [this] { navigator().unload(kName); });
    v->addWidget(esc);
    setKeyPreview(true);
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        m_drives->addItem(s.rootPath());
    // activated fires when the user picks an entry, but not for the setCurrentIndex in openFolder.
    // With a signal that fires for both, opening a folder on another volume would jump straight to
    // the root of that volume.
    connect(m_drives, &QComboBox::activated, this, [this] { driveChanged(); });
    connect(m_dirs, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        openFolder(item->text() == QLatin1String("..") ? QDir(m_current).absoluteFilePath(QStringLiteral(".."))
                                                        : QDir(m_current).filePath(item->text()));
    });
}

// Esc presses the button instead of unloading the form itself, so both ways out stay the same.
// Other keys are reported as not handled.
bool FrmBackUp::Form_KeyDown(int vbKey, int)
{
    if (vbKey != VbKey::Escape)
        return false;
    control<QPushButton>(QStringLiteral("btnEsc"))->click();
    return true;
}

void FrmBackUp::Form_Load()
{
    CenterForm(this);
    openFolder(startFolder());
    // openFolder has just made the start folder the destination. Clearing it keeps folder() empty
    // until the user opens a folder or presses a save button.
    m_folder.clear();
}

void FrmBackUp::openFolder(const QString& path)
{
    // The parent entry arrives as "/a/b/.." and is reduced to "/a" here, so the path does not grow
    // with each step up.
    m_current = QDir::cleanPath(path);
    m_folder = m_current;
    // The drive list names the volume the folder lies on.
    if (const QStorageInfo volume(m_current); volume.isValid())
        if (const int i = m_drives->findText(volume.rootPath()); i >= 0)
            m_drives->setCurrentIndex(i);
    fillFolders();
}

// The parent entry is added by hand, which is why the listing leaves out the dot entries; the
// double-click handler recognises it by its text.
void FrmBackUp::fillFolders()
{
    m_open->setText(QDir::toNativeSeparators(m_current));
    m_dirs->clear();
    m_dirs->addItem(QStringLiteral(".."));
    for (const QString& d : QDir(m_current).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        m_dirs->addItem(d);
}

void FrmBackUp::driveChanged()
{
    const QString root = m_drives->currentText();
    const QStorageInfo volume(root);
    // A drive without a medium is refused before openFolder, so the list and the destination stay
    // on the folder open so far.
    if (!volume.isValid() || !volume.isReady()) {
        MsgBox(QStringLiteral("ドライブの準備が出来ていません。"), Mb::OKOnly, QStringLiteral("ドライブエラー"));
        return;
    }
    openFolder(root);
}

void FrmBackUp::exportTo(Place place)
{
    // A press that arrives while the lines are being built and written is dropped.
    if (m_writing)
        return;
    if (place == Place::Folder) {
        m_folder = m_current;
    } else {
        const QString found = QStandardPaths::writableLocation(
            place == Place::Desktop ? QStandardPaths::DesktopLocation : QStandardPaths::DocumentsLocation);
        if (found.isEmpty() || !QDir(found).exists()) {
            // A machine without that folder: the user's home folder instead,
            // when the user takes it; the file then goes there as to any
            // folder chosen in the list.
            const QString home = QDir::homePath();
            if (MsgBox((place == Place::Desktop ? QStringLiteral("デスクトップ") : QStringLiteral("マイドキュメント"))
                           + QStringLiteral("のフォルダが見つかりません。") + QStringLiteral("\r\n")
                           + QStringLiteral("ホームフォルダ [ ") + QDir::toNativeSeparators(home)
                           + QStringLiteral(" ] に保存しますか？"),
                       Mb::YesNo | Mb::Question, QStringLiteral("保存先の確認"))
                != Mb::Yes)
                return;
            // From here on this is an ordinary folder export, so the closing message names the
            // home path and does not claim that the file is on the desktop.
            place = Place::Folder;
            m_folder = home;
        } else {
            m_folder = found;
        }
    }
    const int32_t kind = m_app.SyukeiKubun;
    if (kind < 0 || kind > 6)
        return;
    std::vector<int> gridFloors;
    const shared::tally::FloorTally* floorTally = shownFloorTally(navigator(), kind, &gridFloors);
    std::vector<shared::registered::RegisteredName> names;
    if (kind == 6) {
        // The names are read afresh from the project database. If it does not open, the list stays
        // empty and the export ends with the no-data message below.
        if (const auto takeOff = openTakeOffDatabase(m_app.session.SentakuDBMei))
            names = shared::registered::listNames(*takeOff);
    }
    // Nothing to write: no file and no success message.
    const bool nothing = kind == 6 ? names.empty() : kind >= 4 ? !floorTally : !m_app.lastTally;
    // This test also covers the dereferences further down: floorTally is set for kinds 4 and 5,
    // and lastTally for kinds 0 to 3.
    if (nothing) {
        MsgBox(QStringLiteral("データがありません"), Mb::OKOnly, QStringLiteral("データなし"));
        return;
    }
    // The name is fixed once, before the question, so the file written carries the very name the
    // user confirmed even if the answer takes a minute.
    const QString file = csvFileName(m_app.session.CurKojNa, kind, SystemInfo::now());
    if (MsgBox(QStringLiteral("CSVファイルを保存しますか？") + QStringLiteral("\r\n\r\n") + QStringLiteral("ファイル名：") + file,
               Mb::OKCancel | Mb::Information, QStringLiteral("実行の確認"))
        != Mb::OK)
        return;
    // The memo lines of the save dialog when it is there and they are ticked.
    std::optional<std::array<QString, 3>> memos;
    // The cast gives null when the save dialog is not loaded, and memos then stays without a
    // value.
    if (auto* save = qobject_cast<SaveFiles*>(navigator().form(QStringLiteral("SaveFiles"))))
        memos = save->tickedMemos();
    const CsvProject project{m_app.session.SentakuDBMei, m_app.session.CurKojNa, m_app.session.CurTorihikiNa};
    // A floor tally asks for its layout, unless it was corrected by hand:
    // then its floor total table.
    bool totalTable = true;
    // kind == 4 has to be tested first, because floorTally may be null for the list tallies and
    // the registered names. With totalsOnly set or TotalsChanged at 1 no question appears and
    // totalTable stays true.
    if (kind == 4 && !floorTally->totalsOnly && m_app.TotalsChanged != 1)
        totalTable = MsgBox(QStringLiteral("Yes=階合計表   No=階部位径") + QStringLiteral("\r\n\r\n")
                                + QStringLiteral("データ名：") + file,
                            Mb::YesNo | Mb::Information, QStringLiteral("集計方法の確認"))
                     == Mb::Yes;
    // Indexed by member number, 1 to 10, so element 0 is not filled here. Other kinds do not use
    // the names.
    CsvMemberNames members;
    if (kind == 4 || kind == 5)
        for (int m = 1; m <= 10; ++m)
            members[size_t(m)] = shared::Get_BuiMei(m_app.session, m);
    m_writing = true;
    QStringList lines;
    if (kind == 6)
        lines = registeredNamesCsvLines(names, memos);
    else if (kind == 4)
        lines = floorTallyCsvLines(project, *floorTally, gridFloors, totalTable, members, memos);
    else if (kind == 5)
        lines = memberTallyCsvLines(project, *floorTally, members, memos);
    else
        lines = listTallyCsvLines(project, *m_app.lastTally, m_app.Teijyaku13 == 1, memos);
    // The result holds the error text on failure and is empty on success. The flag is cleared
    // before any message, so that the buttons work again for another attempt.
    const auto failed = writeCsvFile(QDir(m_folder).filePath(file), lines);
    m_writing = false;
    if (failed) {
        // The dialog stays for another choice.
        MsgBox(*failed, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // Reached after a successful write, so a folder that could not be written to does not become
    // the next start folder. Desktop and documents exports are remembered too.
    rememberFolder(m_folder);
    navigator().hide(kName);
    const QString where = place == Place::Desktop   ? QStringLiteral("デスクトップに書き出しました。")
                          : place == Place::Documents ? QStringLiteral("マイドキュメントに書き出しました。")
                                                      : QStringLiteral("[ ") + QDir::toNativeSeparators(m_folder)
                                                            + QStringLiteral(" ] に書き出しました");
    MsgBox(QStringLiteral("ファイル名 [ ") + file + QStringLiteral(" ]  を　") + where, Mb::OKOnly | Mb::Information,
           QStringLiteral("終了の確認"));
}

} // namespace qmv::dorvan
