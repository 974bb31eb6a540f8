/*
 * Builds the transfer menu and the re-transfer menu from one table and settles at load what the
 * current project may use. The constructor takes each caption and target form from the table by
 * menu kind, and gives each transfer key a condition that reads the menu's state when it is asked.
 * Form_Load sets that state: the threaded-bar flag, the stock-management flag and the lock for
 * missing grades or maker. It then opens the project database just long enough to count the rows
 * not yet transferred. The flags belong to the application and are set anew at each load, whereas
 * the lock belongs to this menu object.
 */
#include "zoriri/forms/TNSOMENU.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/tally/TransferInput.h"
#include "zoriri/engine/MenuQueries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("TNSOMENU");
const QString kStockManagement = QStringLiteral("\\QMV\\DATA\\ZOREZ_KANRI.mdb");
// The buttons a locked menu disables. Command1 exists on the transfer menu alone; cmdExit is left
// out so that the way back stays open.
const QStringList kTransferButtons = {QStringLiteral("cmdNonTenso"), QStringLiteral("cmdPgTenso"),
                                      QStringLiteral("cmdKeijoTenso"), QStringLiteral("cmdKeijoPgTenso"),
                                      QStringLiteral("Command1")};
// Form_Load hides these two when ShukkabiMode is 1 and also when stock management is in use.
const QStringList kShapeButtons = {QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("cmdKeijoTenso")};
} // namespace

QString TNSOMENU::gradesMissingMessage()
{
    return QStringLiteral("工事名登録で") + QStringLiteral("\r\r") + QStringLiteral("異形鉄筋のＳＤ及びメーカー名を")
           + QStringLiteral("\r\r") + QStringLiteral("登録してから転送して下さい！");
}

QString TNSOMENU::retransferWarning()
{
    return QStringLiteral("再転送を使うと在庫データがダブります！！！") + QStringLiteral("\r\r")
           + QStringLiteral("既に転送しているデータは、その本数を在庫管理メニューから、出庫登録でマイナスして下さい。")
           + QStringLiteral("\r\r")
           + QStringLiteral("マイナス出庫が終わっている場合は　はい　を　それ以外の場合は　いいえ　をクリックして下さい！");
}

// Built at the first call and shared by both menus. The constructor walks it twice, once for
// buttons and once for keys. For example, cmdPgTenso stands in row 1, column 0 and opens PGTNSO
// from the transfer menu ([0]) and SPGTNSO from the re-transfer menu ([1]). Captions are read as
// UTF-8, but button and form names as Latin-1, so those names must stay plain ASCII.
const std::vector<TNSOMENU::TransferEntry>& TNSOMENU::transferEntries()
{
    // clang-format off
    static const std::vector<TransferEntry> entries = {
        {"cmdNonTenso",     VbKey::F1, false, 0, 0, {"一  括   転  送 （F1）", "一  括  再  転  送 （F1）"}, {"TNSO", "STNSO"}},
        {"cmdPgTenso",      VbKey::F3, false, 1, 0, {"頁 行 別 転 送 （F3）", "頁 行 別 再 転 送 （F3）"}, {"PGTNSO", "SPGTNSO"}},
        {"cmdKeijoTenso",   VbKey::F5, true,  0, 1, {"形状別 一括転送 （F5）", "形状別一括再転送 （F5）"}, {"KEJOTNSO", "SKEJOTNSO"}},
        {"cmdKeijoPgTenso", VbKey::F7, true,  1, 1, {"形状別 頁行転送 （F7）", "形状別頁行再転送 （F7）"}, {"PGKJTNSO", "SPGKJTNSO"}},
    };
    // clang-format on
    return entries;
}

TNSOMENU::TNSOMENU(Navigator& nav, ZoririApp& app) : TNSOMENU(nav, app, Kind::Transfer) {}

TNSOMENU::TNSOMENU(Navigator& nav, ZoririApp& app, Kind kind)
    : MenuForm(nav, app, kind == Kind::Transfer ? kName : QStringLiteral("STNSOMENU"),
               kind == Kind::Transfer ? QStringLiteral("zev転送メニュー") : QStringLiteral("zev再転送メニュー"))
{
    // Also serves as the index into caption and form below: false picks [0], true picks [1].
    const bool again = kind == Kind::Retransfer;
    // Qt writes the :: of a namespace as -- in a style sheet selector. Naming the class keeps the
    // background colour from spreading to the child widgets, as a bare property would.
    setStyleSheet(again ? QStringLiteral("qmv--zoriri--STNSOMENU { background-color: #C0FFFF; }")
                        : QStringLiteral("qmv--zoriri--TNSOMENU { background-color: #FFC0C0; }"));
    addTitle(QStringLiteral("SSPanel1"),
             again ? QStringLiteral("zevデータの在庫への再転送 メニュー") : QStringLiteral("zevデータの在庫への転送 メニュー"));
    if (again) {
        auto* note = new QLabel(QStringLiteral("（加工日管理の場合は転送）"), this);
        note->setObjectName(QStringLiteral("Label4"));
        // A label fills its background with the palette's Window colour only when this is set.
        note->setAutoFillBackground(true);
        QPalette orange = note->palette();
        orange.setColor(QPalette::Window, QColor(255, 128, 0));
        orange.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
        note->setPalette(orange);
        m_body->addWidget(note, 0, Qt::AlignRight);
    }
    std::tie(m_lblKojNo, m_lblKojNa) = addProjectBoxes();

    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    // Makes a click action that owns its copy of the form name, because the strings passed in are
    // gone by the time a button is pressed.
    auto leave = [this](const QString& form) { return [this, form] { leaveFor(form, Leave::Unload); }; };
    for (const TransferEntry& e : transferEntries())
        addButton(grid, e.row, e.col, QString::fromLatin1(e.button), QString::fromUtf8(e.caption[again]),
                  leave(QString::fromLatin1(e.form[again])));
    // The re-transfer doubles the stock where the clerk has not booked the
    // bars back: it has no key, so its caption names none.
    if (!again)
        addButton(grid, 2, 0, QStringLiteral("Command1"), QStringLiteral("再 　　転 　　送"), [this] { retransfer(); });
    // Both menus go back to SUBMENU; the re-transfer menu does not return to the transfer menu it
    // was opened from.
    addButton(grid, 2, 1, QStringLiteral("cmdExit"), QStringLiteral("タ  イ  ト  ル （Esc）"),
              leave(QStringLiteral("SUBMENU")));

    auto* frame = new QGroupBox(QStringLiteral(" ネジ鉄筋 "), this);
    frame->setObjectName(again ? QStringLiteral("NejiTenFr") : QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame);
    m_neji = new QCheckBox(QStringLiteral("ネジ鉄筋も転送する"), frame);
    m_neji->setObjectName(QStringLiteral("NejiTenChk"));
    // Check box labels take the platform's smaller font unless told.
    m_neji->setFont(font());
    fl->addWidget(m_neji);
    // The clicked signal comes from the user's action and not from setChecked, which is why
    // Form_Load calls the handler itself.
    connect(m_neji, &QCheckBox::clicked, this, [this] { threadedBarsClicked(); });
    m_body->addWidget(frame);

    m_allTransferred = new QLabel(QStringLiteral("☆　全て在庫転送した可能性のある現場です　☆"), this);
    m_allTransferred->setObjectName(QStringLiteral("ALLTENMES"));
    m_allTransferred->setAutoFillBackground(true);
    QPalette yellow = m_allTransferred->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    m_allTransferred->setPalette(yellow);
    QFont bold = font();
    bold.setBold(true);
    m_allTransferred->setFont(bold);
    m_allTransferred->setAlignment(Qt::AlignCenter);
    m_allTransferred->setMargin(8);
    // Stays hidden until Form_Load has counted the rows still to be transferred.
    m_allTransferred->hide();
    m_body->addWidget(m_allTransferred);

    // The re-transfer has no key: it is reached by clicking its button. The
    // listed keys are consumed also while they do nothing.
    for (const TransferEntry& e : transferEntries())
        bindKey(e.key, QString::fromLatin1(e.button),
                [this, shape = e.byShape] { return !m_locked && (!shape || m_app.ZorezKanriFlg != 1); });
    // Bound without a condition, unlike the transfer keys, so Esc still leads back while the menu
    // is locked.
    bindKey(VbKey::Escape, QStringLiteral("cmdExit"));
}

void TNSOMENU::showProject()
{
    // The boxes name the project as the transfers store it.
    const Session& s = m_app.session;
    m_lblKojNo->setText(QString::number(s.CurKojNo));
    m_lblKojNa->setText(s.CurKojNa);
}

void TNSOMENU::Form_Load()
{
    Session& s = m_app.session;
    showProject();
    setKeyPreview(true);
    // On screen at once, behind any message of the checks below.
    setVisible(true);

    // A missing setting counts as 1, so threaded bars are included by default. Any other number
    // leaves the box unticked: a stored 0 gives flag 0, and the handler below is not called.
    m_app.NejiTensoFlg =
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"), 1);
    m_neji->setChecked(m_app.NejiTensoFlg == 1);
    // Ticking the box here changes it from its unticked design state, which
    // saves the setting as a click does.
    if (m_neji->isChecked())
        threadedBarsClicked();

    if (DataRoot::isFile(kStockManagement)) {
        // From here on the conditions of F5 and F7 refuse, while F1 and F3 still open their forms
        // unless the menu is locked.
        m_app.ZorezKanriFlg = 1;
        // Has three states: registered, not registered, and empty when the register is not open or
        // the query failed.
        std::optional<bool> registered;
        try {
            if (s.dbTorvel)
                registered = gradesAndMakerRegistered(*s.dbTorvel, s.CurKojNo);
        } catch (const DbError& e) {
            shared::logFailure(formName(), e);
            MsgBox(shared::failureText(e), Mb::OKOnly | Mb::Critical);
        }
        // An empty value does not compare equal to false, so an unanswered check does not lock the
        // menu; only a definite no does.
        if (registered == false) {
            MsgBox(gradesMissingMessage(), Mb::OKOnly);
            // Until the grades and maker are registered, no transfer can be
            // opened from here; only the way back works. The rest of the
            // load still shows what the menu shows.
            m_locked = true;
            setButtonsEnabled(kTransferButtons, false);
        }
    } else {
        m_app.ZorezKanriFlg = 0;
    }
    if (s.ShukkabiMode == 1)
        for (const QString& b : kShapeButtons)
            button(b)->hide();

    // Stays empty when the rows could not be counted, so that a failure is not mistaken for a
    // count of zero.
    std::optional<int64_t> pending;
    const QString project = shared::handoff::projectDatabasePath(s.SentakuDBMei);
    try {
        // An unusable project name is thrown so that it reaches the same message as a database
        // that cannot be opened or read.
        if (project.isEmpty())
            throw PathError(shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei).toStdString());
        s.dbGenba = DatabaseRegistry::open(project, false);
        pending = shared::tally::untransferredRowCount(*s.dbGenba);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("工事データベース %1 を読めませんでした。").arg(s.SentakuDBMei.trimmed()), e);
    }
    // Reached after a failure too. The session holds no project database from here on, so code
    // that needs one must open it again.
    s.dbGenba.reset();
    // A count of 0 shows the notice; a count of 1 or more hides it, and so does an empty count.
    m_allTransferred->setVisible(pending && *pending < 1);
    // Enabling the buttons of a locked menu here would undo the disabling done above.
    if (!m_locked)
        setButtonsEnabled({QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("cmdKeijoTenso"),
                           QStringLiteral("cmdNonTenso"), QStringLiteral("cmdPgTenso")},
                          true);
    if (m_app.ZorezKanriFlg == 1)
        for (const QString& b : kShapeButtons)
            button(b)->hide();
}

void TNSOMENU::retransfer()
{
    for (int i = 0; i < 3; ++i)
        Beep();
    // Any answer but Yes leaves the menu as it was. Yes only opens the re-transfer menu; nothing
    // is transferred here.
    if (MsgBox(retransferWarning(), Mb::YesNo) == Mb::Yes)
        leaveFor(QStringLiteral("STNSOMENU"), Leave::Unload);
}

void TNSOMENU::threadedBarsClicked()
{
    const bool on = m_neji->isChecked();
    // The setting carries the choice to the next load, the flag below carries it to the running
    // program, so both are written together. A ticked box stores the text 1, which Form_Load reads
    // back as a number.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"),
                          on ? QStringLiteral("1") : QStringLiteral("0"));
    m_app.NejiTensoFlg = on ? 1 : 0;
}

} // namespace qmv::zoriri
