/*
 * Saves the current tally under a name in the project database, and lists, loads, renames and
 * deletes saved ones. Both dialogs share a base that owns the list box and reopens the database
 * for each step. m_saved holds the headers in the order of the list rows, so a row number finds
 * its key. m_app.SyukeiKubun chooses the path: kinds 4 and 5 are exchanged with the open KAIJS and
 * BUIJS screens, the others through m_app.lastTally. A successful save or load leaves the tally's
 * date and time key in m_app.
 */
#include "dorvan/forms/SavedTallyDialogs.h"

#include "dorvan/engine/ListPasses.h"
#include "dorvan/engine/StartUp.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CodeTables.h"
#include "shared/CommandFailure.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/KAIJS.h"
#include "shared/tally/Tally.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

// Each name serves as the form's registered name, as the argument to hide or unload it, and as the
// source given in failure reports.
const QString kSave = QStringLiteral("SaveFiles");
const QString kLoad = QStringLiteral("LoadFiles");

// The array is indexed by kind, so its order is fixed: 4 gives 階別集計. Kinds outside 0 to 5 give an
// empty string.
QString kindCaption(int32_t kind)
{
    static const char* const captions[] = {"一括集計", "形状別一括集計", "頁行別集計", "形状別頁行別集計", "階別集計",
                                           "部位別集計"};
    return kind >= 0 && kind <= 5 ? QString::fromUtf8(captions[kind]) : QString();
}

// The object name is how other code finds the button: Form_KeyDown looks up "SaveButton" with it.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

void dialogFont(QWidget* w)
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(12);
    w->setFont(f);
}

// Used by both save() and rename() after their test against kSavedNameMax. The message spells the
// limit out, so the two must be changed together.
void sayNameTooLong()
{
    MsgBox(QStringLiteral("名前が長すぎます") + QLatin1Char('\r') + QStringLiteral("全角６０文字までとしてください"),
           Mb::OKOnly | Mb::Critical, QStringLiteral("名前が長すぎます"));
}

} // namespace

// Describes the steel selection for the proposed name. The order of the tests matters: for kinds 4
// and 5, type 1 wins over whatever is selected, and selection 7 gets a shorter wording than in the
// table. Kinds 2 and 3 append three blanks and the range even when the rest is empty, so their
// suffix is never empty.
QString savedNameSuffix(int32_t kind, int32_t zaishituSel, const QString& range, int32_t zaishituType)
{
    if ((kind == 4 || kind == 5) && zaishituType == 1)
        return QStringLiteral("ウルボン");
    if ((kind == 4 || kind == 5) && zaishituSel == 7)
        return QStringLiteral("異ネジ高強度");
    // The index adds up 1 for 異形, 2 for ネジ and 4 for 高強度: 5 is 1 + 4 and gives 異形高強度. Index 0 and
    // values out of range give no text.
    static const char* const classes[] = {"", "異形", "ネジ", "異形ネジ", "高強度", "異形高強度", "ネジ高強度",
                                          "異形ネジ高強度"};
    const QString steel = zaishituSel >= 1 && zaishituSel <= 7 ? QString::fromUtf8(classes[zaishituSel]) : QString();
    if (kind == 2 || kind == 3)
        return steel + QStringLiteral("   ") + range;
    return steel;
}

// ---- both dialogs -------------------------------------------------------------

SavedTallyDialog::SavedTallyDialog(Navigator& nav, DorvanApp& app, const QString& name, const QString& title,
                                   const QString& promptName, const QString& prompt)
    : Form(nav, name), m_app(app)
{
    setObjectName(name);
    setWindowTitle(title);
    // A title bar without a close button, so the user leaves by the dialog's own button or keys,
    // which run its close().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialogFont(this);
    // Kept as a member so that the derived constructors can add their controls below the list.
    m_layout = new QVBoxLayout(this);
    auto* label = new QLabel(prompt, this);
    label->setObjectName(promptName);
    m_layout->addWidget(label);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_layout->addWidget(m_list);
}

void SavedTallyDialog::Form_Load()
{
    CenterForm(this);
    setKeyPreview(true);
}

// Every step of the dialogs opens the project database afresh into the
// program's handle; a failure is said and gives none.
Database* SavedTallyDialog::project()
{
    // m_project keeps ownership of the handle. The next call replaces it, so a pointer from an
    // earlier call must not be used afterwards. The messages gathered in said are shown even when
    // the database did open; the caller has to test for null.
    QString why;
    QStringList said;
    m_project = listFileOf(m_app, openProjectDatabase(m_app.session.SentakuDBMei, &why), &said);
    if (!m_project)
        MsgBox(why, Mb::OKOnly | Mb::Exclamation);
    for (const QString& failure : said)
        MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
    return m_project.get();
}

// ---- SaveFiles ----------------------------------------------------------------

SaveFiles::SaveFiles(Navigator& nav, DorvanApp& app)
    : SavedTallyDialog(nav, app, kSave, QStringLiteral("保存"), QStringLiteral("NameLabel"),
                       QStringLiteral("名前を入力してください"))
{
    QVBoxLayout* v = m_layout;
    m_name = new TextBox(QStringLiteral("SaveNameText"), this);
    v->addWidget(m_name);
    auto* row = new QHBoxLayout;
    m_memoCheck = new QCheckBox(QStringLiteral("メモを保存"), this);
    m_memoCheck->setObjectName(QStringLiteral("SaveMemoChk"));
    row->addWidget(m_memoCheck);
    auto* save = addButton(this, row, "SaveButton", QStringLiteral("保存（F1）"));
    auto* csv = addButton(this, row, "csvSave", QStringLiteral("CSV保存（F2）"));
    auto* quit = addButton(this, row, "QuitButoon", QStringLiteral("終了（ESC）"));
    v->addLayout(row);
    for (int i = 0; i < 3; ++i) {
        auto* line = new QHBoxLayout;
        // 0xFF11 is the full-width digit one, so i from 0 to 2 gives メモ１ to メモ３.
        m_memoLabel[size_t(i)] = new QLabel(QStringLiteral("メモ%1").arg(QChar(0xFF11 + i)), this);
        m_memoLabel[size_t(i)]->setObjectName(QStringLiteral("LabelMemo(%1)").arg(i));
        m_memo[size_t(i)] = new TextBox(QStringLiteral("txtMemo(%1)").arg(i), this);
        line->addWidget(m_memoLabel[size_t(i)]);
        line->addWidget(m_memo[size_t(i)]);
        v->addLayout(line);
    }
    // The check box starts unticked and so emits no toggled signal; this call hides the memo lines
    // at the start. It needs m_name and the memo boxes to exist already.
    memoToggled(false);
    connect(m_memoCheck, &QCheckBox::toggled, this, [this](bool on) { memoToggled(on); });
    // The local button pointer named save hides the method inside this constructor, hence the
    // qualified call. runReported() wraps it here as it does for F1.
    connect(save, &QPushButton::clicked, this, [this] { runReported(kSave, [this] { SaveFiles::save(); }); });
    connect(csv, &QPushButton::clicked, this, [this] { toCsv(); });
    connect(quit, &QPushButton::clicked, this, [this] { close(); });
    // Typed or pasted, a refused character is taken out and named (the
    // proposed name's own colons stay).
    connect(m_name, &TextBox::textEdited, this, [this] { nameEdited(); });
    // Picking an existing name this way leads save() to its question about overwriting.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_name->setText(item->text()); });
}

// Each activation puts a new proposal over whatever name stood in the box.
void SaveFiles::Form_Activate()
{
    listAndPropose();
}

// Fills m_saved and the list together, then proposes a name from the clock and the steel
// selection. For kind 0 and selection 3 it has the form "yyyy/MM/dd  HH:mm:ss  ( 異形ネジ )". If the
// database does not open, the list stays empty and hidden, and a name is proposed all the same.
void SaveFiles::listAndPropose()
{
    m_list->clear();
    m_saved.clear();
    if (Database* db = project())
        m_saved = listSavedTallies(*db, m_app.SyukeiKubun);
    for (const SavedTallyHeader& h : m_saved)
        m_list->addItem(h.name);
    m_list->setVisible(!m_saved.isEmpty());
    m_list->clearSelection();
    const QDateTime now = SystemInfo::now();
    QString name = now.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("  ") + now.toString(QStringLiteral("HH:mm:ss"));
    const QString suffix = savedNameSuffix(m_app.SyukeiKubun, m_app.ZaishituSel, QString(), m_app.ZaishituType);
    if (!suffix.isEmpty())
        name += QStringLiteral("  ( ") + suffix + QStringLiteral(" )");
    m_name->setText(name);
    // Memos belong to the list tallies, kinds 0 to 3; save() drops them for kinds 4 and 5 as well.
    m_memoCheck->setVisible(m_app.SyukeiKubun <= 3);
    m_name->setFocus();
    m_name->selectAll();
    setWindowTitle(kindCaption(m_app.SyukeiKubun) + QStringLiteral("データの保存"));
}

// Takes out every occurrence of the character found and puts the text back before the message
// appears, so the box already shows the corrected name behind it.
void SaveFiles::nameEdited()
{
    const QString text = m_name->text();
    const auto refused = refusedNameCharacter(text);
    if (!refused)
        return;
    QString kept = text;
    kept.remove(*refused);
    m_name->setText(kept);
    MsgBox(refusedNameMessage(*refused), Mb::OKOnly | Mb::Exclamation, QStringLiteral("注意"));
}

void SaveFiles::memoToggled(bool on)
{
    for (int i = 0; i < 3; ++i) {
        m_memo[size_t(i)]->setVisible(on);
        m_memoLabel[size_t(i)]->setVisible(on);
    }
    if (on)
        m_memo[0]->setFocus();
    else
        m_name->setFocus();
}

bool SaveFiles::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Escape:
    case VbKey::F3:
        close();
        return true;
    case VbKey::F1:
        runReported(kSave, [this] { save(); });
        return true;
    case VbKey::F2:
        toCsv();
        return true;
    // Return in the name box only moves the focus to the save button; it takes a further key press
    // or a click to save.
    case VbKey::Return:
        if (focusWidget() == m_name) {
            control<QPushButton>(QStringLiteral("SaveButton"))->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Asks isHidden(), not isVisible(): toCsv() hides the whole dialog, and a child of a hidden window
// is not visible even when it was never hidden itself. isHidden() is true only if the check box
// was switched off for the kind, so ticked memos can still be read during the export.
std::optional<std::array<QString, 3>> SaveFiles::tickedMemos() const
{
    if (!m_memoCheck->isChecked() || m_memoCheck->isHidden())
        return std::nullopt;
    return memoTexts();
}

std::array<QString, 3> SaveFiles::memoTexts() const
{
    return {m_memo[0]->text(), m_memo[1]->text(), m_memo[2]->text()};
}

// The export goes from here with this dialog hidden, its memo lines kept.
void SaveFiles::toCsv()
{
    navigator().hide(kSave);
    navigator().showModal(QStringLiteral("FrmBackUp"));
}

// Gives the tally held by the open screen for kind 4 or 5, and null for other kinds or when that
// screen is not open. The screen keeps ownership. gridFloors may be null and is filled for kind 4
// only; for kind 5 it is left untouched.
const shared::tally::FloorTally* shownFloorTally(const Navigator& nav, int32_t kind, std::vector<int>* gridFloors)
{
    if (kind == 4) {
        auto* screen = qobject_cast<shared::KAIJS*>(nav.form(QStringLiteral("KAIJS")));
        if (!screen)
            return nullptr;
        if (gridFloors)
            *gridFloors = screen->gridFloors();
        return screen->tally();
    }
    if (kind == 5) {
        auto* screen = qobject_cast<shared::BUIJS*>(nav.form(QStringLiteral("BUIJS")));
        return screen ? screen->tally() : nullptr;
    }
    return nullptr;
}

// Checks the source and the name, asks about a tally of the same name, asks for confirmation, and
// only then opens the database and writes. An answer or an input error that ends the save earlier
// has changed nothing in the project.
void SaveFiles::save()
{
    // A save in hand ignores the keys and clicks that come meanwhile.
    if (m_saving)
        return;
    const int32_t kind = m_app.SyukeiKubun;
    const bool floorKind = kind == 4 || kind == 5;
    std::vector<int> gridFloors;
    const shared::tally::FloorTally* floorTally = shownFloorTally(navigator(), kind, &gridFloors);
    // Kinds 4 and 5 need the tally on their screen, the others m_app.lastTally; without it there
    // is nothing to save and the call ends silently.
    if (floorKind ? !floorTally : !m_app.lastTally)
        return;
    const QString typed = m_name->text();
    // The length is taken before trimming, so blanks at either end count towards the limit.
    if (typed.size() > kSavedNameMax) {
        sayNameTooLong();
        m_name->clear();
        m_name->setFocus();
        return;
    }
    if (typed.isEmpty()) {
        MsgBox(QStringLiteral("何も入力されていません") + QLatin1Char('\r') + QStringLiteral("名前を入力してください"),
               Mb::OKOnly, QStringLiteral("入力確認"));
        m_name->setFocus();
        return;
    }
    // From here on the trimmed name is used, both for the comparison with the saved names and for
    // storing.
    const QString name = typed.trimmed();
    std::optional<SavedTallyKey> replace;
    for (const SavedTallyHeader& h : m_saved) {
        if (h.name != name)
            continue;
        const int answer = MsgBox(QStringLiteral("同じ名前があります") + QLatin1Char('\r')
                                      + QStringLiteral("前のデータを削除して上書きしますか?"),
                                  Mb::YesNoCancel, QStringLiteral("同じデータがあります"));
        m_list->clearSelection();
        if (answer == Mb::Cancel) {
            m_name->clear();
            m_name->setFocus();
            return;
        }
        // The box is filled with a request for another name, selected so that typing replaces it.
        if (answer == Mb::No) {
            m_name->setText(QStringLiteral("違う名前を入力してください"));
            m_name->setFocus();
            m_name->selectAll();
            return;
        }
        // The earlier tally goes only with the new one, in its transaction.
        replace = h.key;
        break;
    }
    // Refusing here closes the dialog, unlike the cancel above, which goes back to the name box.
    if (MsgBox(QStringLiteral("[ ") + name + QStringLiteral(" ] を保存しますか？"), Mb::YesNo | Mb::Question,
               QStringLiteral("保存の確認"))
        != Mb::Yes) {
        m_name->clear();
        close();
        return;
    }
    Database* db = project();
    if (!db)
        return;
    ListTallySave what;
    what.name = name;
    what.kind = m_app.SyukeiKubun;
    what.hoopSel = m_app.HoopSel;
    what.totalsChanged = m_app.TotalsChanged;
    if (m_memoCheck->isVisible() && m_memoCheck->isChecked())
        what.memos = memoTexts();
    // Brings any non-zero value to 1, so a -1 is saved as 1.
    what.teijyaku13 = m_app.Teijyaku13 != 0 ? 1 : 0;
    what.makerNo = m_app.CurMakerNo;
    // Every row carries the grade the project orders its diameter in.
    what.sdCodes = shared::tally::projectGradeCodes(m_app.session).value_or(std::array<int32_t, 12>{});
    what.zaishituSel = m_app.ZaishituSel;
    what.zairyouSel = m_app.ZairyouSel;
    what.zaishituType = m_app.ZaishituType;
    if (floorKind)
        what.memos.reset();
    // Set before the write and cleared after the messages that follow it, because a message box
    // keeps handling events and a second F1 or click could otherwise start another save.
    m_saving = true;
    try {
        const QDateTime now = SystemInfo::now();
        // The kind picks the writer; only kind 4 passes the grid's floors. All three get replace,
        // which is empty unless the user agreed to overwrite.
        const SavedTallyKey key = kind == 4   ? saveFloorTally(*db, *floorTally, gridFloors, what, now, replace)
                                  : kind == 5 ? saveMemberTally(*db, *floorTally, what, now, replace)
                                              : saveListTally(*db, *m_app.lastTally, what, now, replace);
        // Reached only when the write did not throw, so after a failure m_app still has the
        // earlier key.
        m_app.CurSakuseiBi = key.date;
        m_app.CurSakuseiJikan = key.time;
        MsgBox(QStringLiteral(" 保存名　[ ") + name + QStringLiteral(" ] で登録しました"), Mb::OKOnly,
               QStringLiteral("保存終了"));
    } catch (const NothingToSave&) {
        MsgBox(QStringLiteral("データがありません"), Mb::OKOnly, QStringLiteral("データなし"));
    } catch (const DbError& e) {
        shared::sayFailure(kSave, QStringLiteral("書き込みに失敗しました。"), e);
    }
    m_saving = false;
    // The dialog also closes after either failure handled above, once its message has been
    // answered.
    close();
}

void SaveFiles::close()
{
    m_list->clear();
    navigator().unload(kSave);
}

// ---- LoadFiles ----------------------------------------------------------------

LoadFiles::LoadFiles(Navigator& nav, DorvanApp& app)
    : SavedTallyDialog(nav, app, kLoad, QStringLiteral("ファイルの読込"), QStringLiteral("Label1"),
                       QStringLiteral("操作したいデータをクリックして選択した後、下の操作ボタンをクリックしてください。"))
{
    QVBoxLayout* v = m_layout;
    auto* row = new QHBoxLayout;
    m_load = addButton(this, row, "LoadButton", QStringLiteral("読込(Ｆ１)"));
    m_delete = addButton(this, row, "DelButton", QStringLiteral("削除(F2)"));
    m_rename = addButton(this, row, "RenameButton", QStringLiteral("名前変更(F3)"));
    auto* exit = addButton(this, row, "ExitButton", QStringLiteral("終了(ESC)"));
    v->addLayout(row);
    m_newName = new TextBox(QStringLiteral("FileNameText"), this);
    // Whether this box is visible is the state of the rename: rename() reads it to tell its first
    // press from the second.
    m_newName->setVisible(false);
    v->addWidget(m_newName);
    connect(m_load, &QPushButton::clicked, this, [this] { runReported(kLoad, [this] { load(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { runReported(kLoad, [this] { remove(); }); });
    connect(m_rename, &QPushButton::clicked, this, [this] { runReported(kLoad, [this] { rename(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
}

void LoadFiles::Form_Load()
{
    SavedTallyDialog::Form_Load();
    list();
}

// Refreshes the list without the message for an empty one; the selection goes back to the first
// row.
void LoadFiles::Form_Activate()
{
    list(false);
}

// Every saved tally of the kind, newest first and selected. With nothing
// saved the user is told once per opening.
bool LoadFiles::list(bool sayNothing)
{
    Database* db = project();
    m_saved = db ? listSavedTallies(*db, m_app.SyukeiKubun) : QList<SavedTallyHeader>{};
    // A database that could not be opened counts as empty here, after project() has already given
    // its own message.
    if (m_saved.isEmpty()) {
        m_list->clear();
        if (sayNothing)
            MsgBox(QStringLiteral("過去のデータがありません"), Mb::OKOnly | Mb::Exclamation,
                   QStringLiteral("過去のデータがありません"));
        return false;
    }
    m_list->clear();
    for (const SavedTallyHeader& h : m_saved)
        m_list->addItem(h.name);
    m_list->setCurrentRow(0);
    // Also puts the title back after rename() has changed it.
    setWindowTitle(kindCaption(m_app.SyukeiKubun) + QStringLiteral("保存データの読込"));
    return true;
}

// Works because the list rows and m_saved have the same order. Gives null when no row is current
// (row -1). The pointer goes into m_saved and holds only until list() fills that anew.
const SavedTallyHeader* LoadFiles::picked() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_saved.size() ? &m_saved[row] : nullptr;
}

bool LoadFiles::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Escape:
        close();
        return true;
    case VbKey::F1:
        runReported(kLoad, [this] { load(); });
        return true;
    case VbKey::F2:
        runReported(kLoad, [this] { remove(); });
        return true;
    case VbKey::F3:
        runReported(kLoad, [this] { rename(); });
        return true;
    // Return follows the mode: it renames while the new-name box has the focus, and loads only
    // while the load button is shown. It counts as handled in either case.
    case VbKey::Return:
        if (focusWidget() == m_newName)
            runReported(kLoad, [this] { rename(); });
        else if (m_load->isVisible())
            runReported(kLoad, [this] { load(); });
        return true;
    default:
        return false;
    }
}

// Reads the picked tally and makes it the program's current one. m_app is changed only once the
// rows have been found, so a refusal, a failed open or a tally without rows leaves the current one
// alone.
void LoadFiles::load()
{
    const SavedTallyHeader* h = picked();
    if (!h)
        return;
    if (MsgBox(QStringLiteral(" [ ") + h->name + QStringLiteral(" ]  を読み込みます"), Mb::YesNo,
               QStringLiteral("読み込みの確認 "))
        != Mb::Yes)
        return;
    Database* db = project();
    if (!db)
        return;
    const int32_t kind = m_app.SyukeiKubun;
    if (kind == 4 || kind == 5) {
        loadFloorKind(*db, *h);
        return;
    }
    const auto loaded = loadListTally(*db, h->key);
    if (!loaded) {
        sayNoRows();
        return;
    }
    // The grade names of the codes the tally was saved with; the project's
    // own where a row has none.
    shared::tally::TallyResult result = loaded->result;
    // The project's names go in first for every position, then the saved codes overwrite theirs;
    // the other way round the project would win. With codes 0 and 5, the first position keeps the
    // project's name and the second gets the name of code 5.
    shared::tally::setGradeNames(m_app.session, result);
    for (size_t k = 0; k < loaded->sdCodes.size(); ++k)
        if (loaded->sdCodes[k] != 0)
            result.Syu_SDMei[k] = shared::Get_SDMei(m_app.session, static_cast<int16_t>(loaded->sdCodes[k]));
    // A new object replaces the old one as a whole, and nobody can change it through this pointer.
    m_app.lastTally = std::make_shared<const shared::tally::TallyResult>(std::move(result));
    takeHeader(loaded->header);
    m_app.ZaishituSel = static_cast<int16_t>(loaded->zaishituSel);
    m_app.ZairyouSel = static_cast<int16_t>(loaded->zairyouSel);
    m_app.SavedTallyLoaded = 1;
    close();
}

// A tally without its rows is not loaded; the screen keeps its own.
void LoadFiles::sayNoRows()
{
    MsgBox(QStringLiteral("データがありません"), Mb::OKOnly | Mb::Exclamation, QStringLiteral("データなし"));
}

// The part common to both load paths. Date and time form the key of the tally now loaded, in the
// same members that save() sets.
void LoadFiles::takeHeader(const SavedTallyHeader& h)
{
    m_app.LoadedMemos = h.memos;
    m_app.CurSakuseiBi = h.key.date;
    m_app.CurSakuseiJikan = h.key.time;
    m_app.HoopSel = h.hoopSel;
    m_app.TotalsChanged = h.totalsChanged;
}

// A floor or member tally: rebuilt from its rows and shown on the screen
// that opened the dialog, with the choices and floors it was made under.
void LoadFiles::loadFloorKind(Database& db, const SavedTallyHeader& h)
{
    const bool floor = m_app.SyukeiKubun == 4;
    // Both loaders give the same type, so the rest differs only in the screen that receives the
    // tally.
    auto loaded = floor ? loadFloorTally(db, h.key) : loadMemberTally(db, h.key);
    if (!loaded) {
        sayNoRows();
        return;
    }
    // The choices and floor flags go into m_app before the screen gets the tally, so what it reads
    // there already belongs to the loaded one.
    takeHeader(loaded->header);
    // The hoop option the tally was made under shows (switched off).
    loaded->tally->hoopsPresent = loaded->header.hoopSel != 0;
    m_app.ZaishituType = static_cast<int16_t>(loaded->zaishituType);
    m_app.ZaishituSel = static_cast<int16_t>(loaded->zaishituSel);
    m_app.ZairyouSel = static_cast<int16_t>(loaded->zairyouSel);
    m_app.SpecialFloorCode = loaded->specialFloors;
    // A reference into the tally: the three flags must be taken from it before the tally is moved
    // to the screen below. They are stored as -1 for yes and 0 for no.
    const shared::tally::FloorRange& r = loaded->tally->range;
    m_app.RFloorIncl = r.roof ? -1 : 0;
    m_app.PHFloorIncl = r.penthouse ? -1 : 0;
    m_app.NoFloorIncl = r.noFloor ? -1 : 0;
    if (floor) {
        if (auto* screen = qobject_cast<shared::KAIJS*>(navigator().form(QStringLiteral("KAIJS"))))
            screen->showLoadedTally(std::move(loaded->tally));
    } else if (auto* screen = qobject_cast<shared::BUIJS*>(navigator().form(QStringLiteral("BUIJS")))) {
        screen->showLoadedTally(std::move(loaded->tally));
    }
    m_app.SavedTallyLoaded = 1;
    close();
}

void LoadFiles::remove()
{
    const SavedTallyHeader* h = picked();
    if (!h) {
        MsgBox(QStringLiteral("データが選択されていません。"), Mb::OKOnly, QStringLiteral("未選択"));
        return;
    }
    // Copies, because the pointer from picked() does not outlast a refill of m_saved, and the name
    // is still needed for the closing message.
    const QString name = h->name;
    const SavedTallyKey key = h->key;
    if (MsgBox(QStringLiteral("[ ") + name + QStringLiteral(" ] のデータを削除しますか?"),
               Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("削除の確認"))
        != Mb::Yes)
        return;
    Database* db = project();
    if (!db)
        return;
    deleteSavedTally(*db, key);
    MsgBox(QStringLiteral("[ ") + name + QStringLiteral(" ] のデータを削除しました"), Mb::OKOnly,
           QStringLiteral("削除終了"));
    // With the last tally of the kind gone, the dialog closes without the message for an empty
    // list.
    if (!list(false))
        close();
}

// Works in two presses: the first shows the new-name box in place of the load and delete buttons,
// the second checks the text and renames the selected tally. Every refusal in the second leaves
// the box open for another try.
void LoadFiles::rename()
{
    setWindowTitle(QStringLiteral("データ名の変更"));
    const QString typed = m_newName->text().trimmed();
    // The selected tally's own name is among those compared, so an unchanged name is refused too.
    // Empty text is let through, since it is the normal state at the first press.
    for (const SavedTallyHeader& h : m_saved)
        if (!typed.isEmpty() && h.name == typed) {
            MsgBox(QStringLiteral("同じ名前があります") + QStringLiteral("\r\r") + QStringLiteral("違う名前を入力してください"),
                   Mb::OKOnly, QStringLiteral("名前の変更"));
            if (m_newName->isVisible()) {
                m_newName->setFocus();
                m_newName->selectAll();
            }
            return;
        }
    if (!m_newName->isVisible()) {
        showRenameBox(true);
        m_newName->setFocus();
        m_newName->selectAll();
        return;
    }
    if (m_newName->text().isEmpty()) {
        MsgBox(QStringLiteral("名前が入力されていません"), Mb::OKOnly | Mb::Exclamation, QStringLiteral("名前未入力"));
        m_newName->setFocus();
        return;
    }
    // The save's rules hold for a new name too.
    if (const auto refused = refusedNameCharacter(typed)) {
        MsgBox(refusedNameMessage(*refused), Mb::OKOnly | Mb::Exclamation, QStringLiteral("注意"));
        m_newName->setFocus();
        return;
    }
    if (typed.size() > kSavedNameMax) {
        sayNameTooLong();
        m_newName->setFocus();
        return;
    }
    // project() does not touch m_saved, so h still holds after the database has been opened.
    const SavedTallyHeader* h = picked();
    Database* db = project();
    if (!h || !db)
        return;
    renameSavedTally(*db, h->key, typed);
    MsgBox(QStringLiteral(" [ ") + m_newName->text() + QStringLiteral(" ] ") + QStringLiteral("に変更しました"), Mb::OKOnly,
           QStringLiteral("名前の変更"));
    showRenameBox(false);
    // The text must go: left in the box, it would match the renamed tally at the next first press
    // and be refused before the box was shown.
    if (list(true))
        m_newName->clear();
}

// The new-name box in place of the load and delete buttons, and back.
void LoadFiles::showRenameBox(bool on)
{
    // Hiding the load button also stops Return from loading, as Form_KeyDown tests its visibility.
    m_newName->setVisible(on);
    m_rename->setText(on ? QStringLiteral("更新(Ｆ３)") : QStringLiteral("名前変更(F3)"));
    m_load->setVisible(!on);
    m_delete->setVisible(!on);
}

void LoadFiles::close()
{
    navigator().unload(kLoad);
}

// Registers a factory for each dialog, to be called before either is opened by name. The factories
// keep a reference to app, so app must live as long as the navigator can create forms.
void registerSavedTallyDialogs(Navigator& nav, DorvanApp& app)
{
    nav.registerForm(kSave, [&app](Navigator& n) -> Form* { return new SaveFiles(n, app); });
    nav.registerForm(kLoad, [&app](Navigator& n) -> Form* { return new LoadFiles(n, app); });
}

} // namespace qmv::dorvan
