/*
 * Runs the list of registered names: names are picked in the grid, and the commands add, rename,
 * copy, delete, print or transfer them or start a helper program. m_names holds the rows as last
 * read from the name file dbHiroi; a pick is written to the file first and then shown. Commands
 * come by button or key, take further input in boxes below the grid, and end by refilling the rows
 * or by handing over to another form. Form_Load opens the databases the commands work on, and a
 * return through reshow loads the form anew.
 */
#include "pellun/forms/TOUROKUKAKOU.h"

#include "pellun/engine/FloorCopy.h"
#include "pellun/engine/NameDeletion.h"
#include "pellun/engine/RepairPass.h"
#include "pellun/engine/StartUp.h"
#include "pellun/engine/Upgrades.h"
#include "pellun/forms/PellunEntry.h"
#include "pellun/reports/NameListPrint.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/HandWrittenFlag.h"
#include "shared/ListPass.h"
#include "shared/ProjectLookups.h"
#include "shared/RunWait.h"
#include "shared/StartRecovery.h"
#include "shared/forms/BER.h"

#include <QApplication>
#include <algorithm>
#include <optional>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace qmv::pellun {

namespace registered = shared::registered;

namespace {

const QString kPickFirst = QStringLiteral("登録名を選択して下さい") + QLatin1Char('\r') + QStringLiteral("　　");
const QString kNameEmpty = QStringLiteral("登録名を入れて下さい");
const QString kNameTooLong = QStringLiteral("登録名は30文字以内で入力して下さい。");
const QString kOverTitle = QStringLiteral("文字数オーバー");

// One command button: name becomes its object name, by which the click hookup, enableCommands and
// the visibility tests find it, and caption is UTF-8 text.
struct ButtonDef {
    const char* name;
    const char* caption;
};
constexpr ButtonDef kButtons[] = {
    {"Command1", "登録名ソート（F1)"}, {"btnA4Y", "追加･修正 （F2）"},   {"sinki", "新　　規　 （F3）"},
    {"fukusya", "複　　写　 （F4）"},  {"sakujyo", "削　　除　 （F5）"},  {"Command3", "登録名印字 （F6）"},
    {"cmdD_HanchiB", "zevハンチ（F12）"}, {"henkou", "登録名変更 （F7）"}, {"Command2", "在庫転送　 （F8）"},
    {"Wexhal", "明細・エフ 印字 "},    {"TourokuZoriri", "登録名集計(F10)"}, {"cmdKeijoTenso", "出荷日修正 "},
    {"TyomiTC", "手書き読み取り（F9）"}, {"btnReturn", "終　　了　(ESC)"},
};

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    // The parent owns the label, so a caller may drop the pointer and find the label again by its
    // name.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The boxes that end their entry on Enter: the suite's text box, so a name
// refuses what the other name boxes refuse (a second line, a character
// CP932 cannot hold) however it is brought in.
class EnterBox : public TextBox {
public:
    EnterBox(const QString& name, QWidget* parent, std::function<void()> onEnter)
        : TextBox(name, parent), m_onEnter(std::move(onEnter))
    {
        // The limit holds for the floor boxes too. The two name boxes are also set, in
        // buildControls, to refuse a longer text whole.
        setMaxLengthChars(30);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Key_Return is the main key and Key_Enter the one on the keypad. The event ends here and
        // does not reach the text box; Form_KeyDown in turn lets Enter pass while an entry box is
        // shown, so that it does not flip a pick instead.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            m_onEnter();
            return;
        }
        TextBox::keyPressEvent(e);
    }

private:
    std::function<void()> m_onEnter;
};

// The confirmation before the reader runs for a name.
QString readerQuestion(const QString& name)
{
    return QStringLiteral("今から読み取るzevを ") + QLatin1Char('\r') + QLatin1Char('\r') + QStringLiteral("登録名 ： ")
           + QLatin1Char(' ') + name + QStringLiteral(" で登録します。 ") + QLatin1Char('\r') + QLatin1Char('\r')
           + QStringLiteral(" 準備はよろしいですか？");
}

// A pause during which the screen stays responsive.
void waitMs(int ms)
{
    // The nested loop also delivers clicks, keys and timers, so other handlers of the form can run
    // before this returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TOUROKUKAKOU::TOUROKUKAKOU(Navigator& nav, PellunApp& app) : Form(nav, QStringLiteral("TOUROKUKAKOU")), m_app(app)
{
    setWindowTitle(QStringLiteral("登録名zev"));
    buildControls();
}

// Creates the widgets once, from the constructor and so ahead of Form_Load. The object names set
// here are the keys by which control() finds the widgets later, so a changed name must be changed
// at its lookups as well. The entry boxes are created like the rest and hidden by the last step,
// which needs them all to exist.
void TOUROKUKAKOU::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("工事名"), this));
    top->addWidget(namedLabel(this, QStringLiteral("lblKojNo")));
    top->addWidget(namedLabel(this, QStringLiteral("lblKojNa")), 1);
    top->addWidget(new QLabel(QStringLiteral("取引先名"), this));
    top->addWidget(namedLabel(this, QStringLiteral("lblKykCd")));
    top->addWidget(namedLabel(this, QStringLiteral("lblKykNa")), 1);
    root->addLayout(top);
    root->addWidget(new QLabel(QStringLiteral("異形・ＮＸＷ・ウルボンを含む"), this));

    auto* middle = new QHBoxLayout;
    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("tourokumei"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("登録名"), QStringLiteral("選"),
                                       QStringLiteral("定尺重量"), QStringLiteral("取付重量")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Tab leaves the list for the number box (or the entry boxes shown in
    // its place) and back: the arrows move within the list.
    m_grid->setTabKeyNavigation(false);
    // A click on any cell of a row flips that row's pick, so a second click lets the name go
    // again.
    connect(m_grid, &QTableWidget::cellClicked, this,
            [this](int row, int) { runReported(formName(), [this, row] { flipPick(row); }); });
    middle->addWidget(m_grid, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("選択中の登録名"), this));
    m_picks = new QListWidget(this);
    m_picks->setObjectName(QStringLiteral("List1"));
    m_picks->setFocusPolicy(Qt::NoFocus);
    side->addWidget(m_picks, 1);
    middle->addLayout(side, 1);
    root->addLayout(middle, 1);

    auto* boxes = new QHBoxLayout;
    m_number = new TextBox(QStringLiteral("GTNo"), this);
    m_number->setAlignment(Qt::AlignRight);
    m_number->setDigitsOnly(true);
    QFont numberFont = m_number->font();
    numberFont.setPointSizeF(14.25);
    m_number->setFont(numberFont);
    boxes->addWidget(m_number);
    m_numberName = namedLabel(this, QStringLiteral("GTNamlbl"));
    boxes->addWidget(m_numberName, 1);
    auto* sinkilabel = namedLabel(this, QStringLiteral("sinkilabel"), QStringLiteral("新規登録名"));
    boxes->addWidget(sinkilabel);
    m_newName = new EnterBox(QStringLiteral("sinkimei"), this, [this] { newNameEntered(); });
    boxes->addWidget(m_newName, 1);
    auto* henkoulabel = namedLabel(this, QStringLiteral("henkoulabel"), QStringLiteral("変更登録名"));
    boxes->addWidget(henkoulabel);
    m_rename = new EnterBox(QStringLiteral("henkoumei"), this, [this] { renameEntered(); });
    boxes->addWidget(m_rename, 1);
    // A name longer than the 30 characters is refused whole and the limit
    // said, never stored cut short. The box tells from inside its edit, so
    // the message waits for the edit to end.
    for (TextBox* name : {m_newName, m_rename}) {
        name->setOverLimitRefused(true);
        connect(name, &TextBox::overLimit, this, [] { MsgBox(kNameTooLong, Mb::OKOnly | Mb::Exclamation, kOverTitle); },
                Qt::QueuedConnection);
    }
    boxes->addWidget(namedLabel(this, QStringLiteral("meilabel"), QStringLiteral("登録名を入れてＥＮＴＥＲ (30文字以内）")));
    m_startFloor = new EnterBox(QStringLiteral("startkai"), this, [this] { startFloorEntered(); });
    boxes->addWidget(m_startFloor);
    boxes->addWidget(namedLabel(this, QStringLiteral("skailabel"), QStringLiteral("階から")));
    m_endFloor = new EnterBox(QStringLiteral("endkai"), this, [this] { endFloorEntered(); });
    boxes->addWidget(m_endFloor);
    boxes->addWidget(namedLabel(this, QStringLiteral("ekailabel"), QStringLiteral("階までコピー")));
    m_rangeStart = new TextBox(QStringLiteral("DelSNo"), this);
    m_rangeStart->setDigitsOnly(true);
    boxes->addWidget(m_rangeStart);
    boxes->addWidget(namedLabel(this, QStringLiteral("DelSNoT"), QStringLiteral("から")));
    m_rangeEnd = new TextBox(QStringLiteral("DelENo"), this);
    m_rangeEnd->setDigitsOnly(true);
    boxes->addWidget(m_rangeEnd);
    boxes->addWidget(namedLabel(this, QStringLiteral("DelENoT"), QStringLiteral("まで削除！！")));
    m_all = new QCheckBox(QStringLiteral("全部"), this);
    m_all->setObjectName(QStringLiteral("Check1"));
    QFont allFont = m_all->font();
    allFont.setPointSize(14);
    m_all->setFont(allFont);
    m_all->setVisible(false);
    // toggled fires for setChecked as well as for the user's click. printList raises m_settingAll
    // while it resets the box, so that the reset does not run allToggled.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_settingAll)
            allToggled(on);
    });
    boxes->addWidget(m_all);
    root->addLayout(boxes);
    m_hint = namedLabel(this, QStringLiteral("msglbl"), kListHint);
    root->addWidget(m_hint);
    auto* printing = namedLabel(this, QStringLiteral("PrnMes"), QStringLiteral("印刷中です"));
    printing->setVisible(false);
    root->addWidget(printing);

    auto* buttons = new QGridLayout;
    int i = 0;
    for (const ButtonDef& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFocusPolicy(Qt::NoFocus);
        // Seven buttons to a row in the order of kButtons: index 6 gives row 0, column 6, and
        // index 7 gives row 1, column 0. Moving an entry in the table moves its button on the
        // screen.
        buttons->addWidget(button, i / 7, i % 7);
        ++i;
    }
    root->addLayout(buttons);
    // Finds the button by its object name, so it can be used only after the loop above has created
    // the buttons.
    const auto on = [this](const char* name, auto f) {
        connect(control<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, f] { runReported(formName(), f); });
    };
    on("sinki", [this] { startNewName(); });
    on("henkou", [this] { startRename(); });
    on("btnA4Y", [this] { openPicked(); });
    on("TourokuZoriri", [this] { tallyPicked(); });
    on("btnReturn", [this] { end(); });
    on("sakujyo", [this] { deletePicked(); });
    on("fukusya", [this] { copyPicked(); });
    on("Command1", [this] { sortNames(); });
    on("Command3", [this] { printList(); });
    on("Wexhal", [this] { detailAndTagPrint(); });
    on("Command2", [this] { stockTransfer(); });
    on("cmdKeijoTenso", [this] { shippingCorrection(); });
    on("TyomiTC", [this] { readHandWritten(); });
    on("cmdD_HanchiB", [this] { haunch(); });
    m_argPause = new QTimer(this);
    m_argPause->setObjectName(QStringLiteral("ArgPause"));
    m_argPause->setSingleShot(true);
    m_argPause->setInterval(2000);
    connect(m_argPause, &QTimer::timeout, this, [this] {
        // The number is taken and set to 0 in one step, and Form_Activate does the same, so
        // whichever comes first opens the name and the other finds nothing left to do.
        if (m_openNumber != 0)
            openNumber(std::exchange(m_openNumber, 0));
    });
    hideEntryBoxes();
}

// The focus is noted before anything is hidden, because Qt takes it away from a widget that is
// being hidden and the question could not be answered afterwards. The hint is shown whichever way
// the number box goes, so a caller that wants it hidden, such as copyPicked, does that after this
// call. The same holds for showing single entry boxes.
void TOUROKUKAKOU::hideEntryBoxes(NumberBox then)
{
    // The keyboard does not stay in a hidden box: an entry that ends hands
    // it to the number box shown in its place, or to the list.
    const QWidget* keyboard = focusWidget();
    bool inEntry = false;
    for (const char* n : {"sinkilabel", "sinkimei", "henkoulabel", "henkoumei", "meilabel", "startkai", "skailabel",
                          "endkai", "ekailabel", "DelSNo", "DelSNoT", "DelENo", "DelENoT"}) {
        QWidget* w = control(QString::fromLatin1(n));
        inEntry = inEntry || w == keyboard;
        w->setVisible(false);
    }
    m_hint->setVisible(true);
    // With the number box hidden as well, the list is the place left for the keyboard.
    // hideNumberBox does the same for a keyboard that was in the number box itself.
    if (then == NumberBox::Hidden) {
        if (inEntry)
            giveKeyboard(m_grid);
        hideNumberBox();
        return;
    }
    m_number->setVisible(true);
    m_numberName->setVisible(true);
    if (inEntry)
        giveKeyboard(m_number);
}

// Key preview decides whether the form sees a key before the focused control does. It goes off
// when the number box gets the keyboard and on again when the keyboard leaves that box; a move
// between two other controls leaves it as it is.
void TOUROKUKAKOU::giveKeyboard(QWidget* to)
{
    const QWidget* from = focusWidget();
    to->setFocus();
    // What the number box's own focus events do with the form's keys holds
    // at once, also while the window system has not told the boxes yet.
    if (to == m_number)
        setKeyPreview(false);
    else if (from == m_number)
        setKeyPreview(true);
}

void TOUROKUKAKOU::hideNumberBox()
{
    // Moved before the box is hidden, so that giveKeyboard still sees the number box as the place
    // the keyboard leaves and turns key preview on again.
    if (focusWidget() == m_number)
        giveKeyboard(m_grid);
    m_number->setVisible(false);
    m_numberName->setVisible(false);
}

// Says the message and ends the program. The callers return right after it, since the steps of the
// load that follow must not run any more.
void TOUROKUKAKOU::endOnStartError(const QString& message)
{
    MsgBox(message, Mb::OKOnly | Mb::Critical);
    m_app.endProgram();
}

// There are two outcomes. When a list has been shown before and a file is merely held,
// keepNamesOnHeldFile puts the old rows back, completes the load itself and the program goes on.
// Otherwise the failure is logged and said, with lead on a line of its own when it is not empty,
// and the program ends. In both cases Form_Load has to return at once.
void TOUROKUKAKOU::endOnStartFailure(const QString& lead, const std::exception& e)
{
    if (keepNamesOnHeldFile(e))
        return;
    shared::logFailure(formName(), e);
    endOnStartError((lead.isEmpty() ? QString() : lead + QLatin1Char('\r')) + shared::failureText(e, shared::Retry::Start));
}

// The steps build on one another: command line and settings, the databases, the project folder,
// the upgrade of the tables, the repair of the lines, the totals, and last the rows. A failure
// goes to endOnStartFailure and stops the load. When the list pass is left, the upgrade, the
// repair and the totals may be skipped, but the rows are still read and shown. The steps run again
// whenever the form is loaded anew, so each has to bear being repeated.
void TOUROKUKAKOU::Form_Load()
{
    shared::recoverLeftoversAndSay(m_app.session);
    navigator().show(QStringLiteral("WaitFrm"));
    const startup::CommandLineEffect effect = startup::applyCommandLine(m_app);
    // Only kept here. The name is opened after the load, by Form_Activate or by the timer, and 0
    // means that there is none to open.
    m_openNumber = effect.openNumber;
    // The opening waits two seconds with the screen responsive.
    if (effect.pause)
        m_argPause->start();
    GTNoChkF = 0;
    startup::readSettings(m_app);
    // The button's visibility also serves as the permission: F9 and the entry of a new name test
    // whether it is hidden and do not look for the reader again.
    control(QStringLiteral("TyomiTC"))->setVisible(ProcessRunner::instance().isInstalled(startup::kReader)
                                                   && m_app.ReaderLayout != 0);
    control(QStringLiteral("cmdD_HanchiB"))->setVisible(m_app.HanchiBtnF == 1);
    control(QStringLiteral("cmdKeijoTenso"))->setVisible(m_app.session.ShukkabiMode == 1);
    const bool hidePrint = m_app.CmdHidePrtF == 1;
    control(QStringLiteral("Wexhal"))->setVisible(!hidePrint);
    control(QStringLiteral("Command2"))->setVisible(!hidePrint);
    try {
        startup::openDatabases(m_app);
        // An empty text means no objection. Otherwise the text is said as it stands and the
        // program ends before the project folder is touched.
        if (const QString refusal = startup::unwritableDatabaseMessage(m_app); !refusal.isEmpty()) {
            endOnStartError(refusal);
            return;
        }
        startup::prepareProjectFolder(m_app, SystemInfo::now().date());
    } catch (const std::exception& e) {
        endOnStartFailure(QString(), e);
        return;
    }
    const Session& s = m_app.session;
    // A code of 0 leaves the label empty, as it was built, while the project number is written
    // whatever its value.
    if (s.CurTorihikiCd != 0)
        control<QLabel>(QStringLiteral("lblKykCd"))->setText(QString::number(s.CurTorihikiCd));
    control<QLabel>(QStringLiteral("lblKykNa"))->setText(s.CurTorihikiNa);
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);

    // The grade names: a code without its row says so and keeps the old name.
    for ([[maybe_unused]] int code : shared::loadGradeNames(m_app.session, *m_app.session.dbTorvel, 1, 10))
        MsgBox(QStringLiteral("ＳＤ名が登録されていません。"), Mb::OKOnly);
    // The list hides before the other program runs. Whether that program ran or its failure was
    // said, pellun then ends without filling the list.
    if (startup::successorTakesOver(m_app)) {
        hide();
        try {
            ProcessRunner::instance().runWait(startup::kSuccessor, 1);
        } catch (const ProcessError& e) {
            shared::sayFailure(formName(), QString(), e);
        }
        m_app.endProgram();
        return;
    }
    // The list loads afresh at every return: while another program's step
    // has the list, its passes over the lines are left for the next load,
    // and the names keep the weights they have.
    std::optional<shared::ListPass> pass(std::in_place, *m_app.session.dbGenba);
    // left is true from the start when the pass was not to be had. Later, gaveUp decides about an
    // exception: true means that the pass was lost and the load goes on without the remaining
    // passes, false that the step really failed and the load ends. The assignments inside the
    // conditions below record that answer and test it at once.
    bool left = pass->left();
    if (!left) {
        try {
            const upgrade::ProjectUpgrade up = upgrade::upgradeProject(pass->writes());
            // The waiting window goes before the messages below, which wait for the user.
            navigator().unload(QStringLiteral("WaitFrm"));
            // A date table that was just created ends the program after its message, and the pass
            // is let go first so that the list is not held meanwhile. The two errors that follow
            // are only warnings, after which the load goes on.
            if (up.dateTableCreated) {
                MsgBox(upgrade::kDateTableMessage, Mb::OKOnly);
                pass.reset();
                m_app.endProgram();
                return;
            }
            if (!up.dateTableError.isEmpty())
                MsgBox(QStringLiteral("zev日付テーブルを作成できませんでした。") + QLatin1Char('\r')
                           + up.dateTableError,
                       Mb::OKOnly | Mb::Exclamation);
            if (!up.tagTablesError.isEmpty())
                MsgBox(QStringLiteral("エフ管理テーブルとエフテーブルを作成できませんでした。") + QLatin1Char('\r')
                           + up.tagTablesError,
                       Mb::OKOnly | Mb::Exclamation);
        } catch (const std::exception& e) {
            if (!(left = pass->gaveUp(e))) {
                endOnStartFailure(QStringLiteral("zevの列を追加できませんでした。"), e);
                return;
            }
        }
    }
    if (left) {
        navigator().unload(QStringLiteral("WaitFrm"));
    } else {
        try {
            // The repair itself yields the hand-written flag, 1 or 0. Its reading is marked as no
            // longer owed only in the next step, so an exception from the repair skips that mark
            // and the flag stays owed.
            m_app.session.TegakiFlag = repair::repairList(pass->writes()) ? 1 : 0;
            shared::setPassOwed(*m_app.session.dbGenba, shared::kHandWrittenFlag, false);
        } catch (const std::exception& e) {
            if (!(left = pass->gaveUp(e))) {
                endOnStartFailure(QStringLiteral("zevの行を整えられませんでした。何も書き込んでいません。"), e);
                return;
            }
        }
    }
    // The flag of hand-written lines is a read, which a step's write does
    // not stop: taken whatever became of the repair, the pass over (nothing
    // more of it runs once it was left).
    if (left) {
        pass.reset();
        shared::takeHandWrittenFlag(m_app.session, *m_app.session.dbGenba);
    }
    try {
        bool computed = false;
        try {
            // computed stays false when the pass was left before or is lost during the totals, and
            // TourokuSumDone is then not set to 1 below.
            computed = !left && startup::computeTotals(m_app);
        } catch (const std::exception& e) {
            // A pass lost here costs only the totals, and the rows are still shown. Any other
            // failure is thrown on to the outer catch, which ends the load.
            if (!pass || !pass->gaveUp(e))
                throw;
        }
        // The picks outlive a load only when TourokuReShowF is 1, as reshow sets it. They are
        // cleared before fillList because that reads the pick flags from the file.
        if (m_app.TourokuReShowF != 1)
            registered::clearPicks(*m_app.dbHiroi);
        fillList();
        if (computed && !m_names.empty())
            m_app.TourokuSumDone = 1;
    } catch (const std::exception& e) {
        endOnStartFailure(QStringLiteral("登録名の重量を集計できませんでした。"), e);
        return;
    }
    if (m_app.TourokuReShowF == 1) {
        // The list stands on its last name; the number box shows the picked
        // name, or (after a floor copy, which lets every pick go) that last
        // name, the copy's newest.
        const registered::RegisteredName* shown = m_names.empty() ? nullptr : &m_names.back();
        // The loop does not stop at the first hit, so the last pick in the list's order wins: with
        // rows 2 and 5 picked, the box shows the name of row 5.
        for (const auto& n : m_names)
            if (n.picked)
                shown = &n;
        if (shown) {
            m_number->setText(QString::number(shown->number));
            m_numberName->setText(shown->name);
        }
        if (!m_names.empty())
            m_grid->selectRow(static_cast<int>(m_names.size()) - 1);
        // Used up here, so a later load that is not asked to keep the picks lets them go again.
        m_app.TourokuReShowF = 0;
    }
    finishLoad();
    // From here on a held file no longer ends the program, because keepNamesOnHeldFile has earlier
    // rows to fall back on.
    m_app.TourokuShown = true;
}

void TOUROKUKAKOU::finishLoad()
{
    fillPickBox();
    // Set on first, because giveKeyboard turns it off again for the number box. The other way
    // round the form would see the keys ahead of the box that has the keyboard.
    setKeyPreview(true);
    // The keyboard starts in the number box: a typed number and Enter pick
    // its name, the arrows and Enter pick in the list, Tab goes to the list.
    giveKeyboard(m_number);
    FillScreen(this);
}

// Returns true only when it has taken the failure over, which needs three things: a list shown
// earlier, an exception that is a DbError, and its kind Busy. It then completes the load in place
// of Form_Load. The rows come from m_app.shownNames, since this form may be a newly created one
// whose own m_names is still empty.
bool TOUROKUKAKOU::keepNamesOnHeldFile(const std::exception& e)
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (!m_app.TourokuShown || !db || db->kind != DbError::Kind::Busy)
        return false;
    // The steps left undone run at the next load: the totals are built then.
    shared::sayFailure(formName(), QStringLiteral("登録名の一覧を読み直せませんでした。一覧は前のままです。"), e);
    navigator().unload(QStringLiteral("WaitFrm"));
    m_names = m_app.shownNames;
    // A load that does not keep the picks lets them go (the file's picks go
    // at the load that gets through).
    if (m_app.TourokuReShowF != 1) {
        for (auto& n : m_names)
            n.picked = false;
        // The name file may be the very one that is held, so a failure here is only logged. The
        // rows already show no pick, and the picks in the file wait for a later load.
        try {
            if (m_app.dbHiroi)
                registered::clearPicks(*m_app.dbHiroi);
        } catch (const DbError& held) {
            shared::logFailure(formName(), held);
        }
    }
    // With both set to 0, the load to come starts as one without totals and without picks to keep.
    m_app.TourokuSumDone = 0;
    m_app.TourokuReShowF = 0;
    const Session& s = m_app.session;
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    showNames();
    if (!m_names.empty())
        m_grid->selectRow(static_cast<int>(m_names.size()) - 1);
    finishLoad();
    return true;
}

// Opens the name given at start on the first activation, unless the pause is still running, in
// which case the timer does it. The opening waits until the load is over because it leads to
// openPicked, which unloads this form.
void TOUROKUKAKOU::Form_Activate()
{
    if (m_openNumber == 0 || m_argPause->isActive())
        return;
    openNumber(std::exchange(m_openNumber, 0));
}

void TOUROKUKAKOU::openNumber(int32_t number)
{
    // Once, by direct calls: pick the name and open it.
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].number != number)
            continue;
        m_number->setText(QString::number(number));
        m_numberName->setText(m_names[i].name);
        // A name already picked is left alone, since a flip would let it go. openPicked then asks
        // singlePick, so a second pick elsewhere in the list would keep the name from being
        // opened.
        if (!m_names[i].picked)
            flipPick(static_cast<int>(i));
        openPicked();
        return;
    }
    MsgBox(QStringLiteral("該当する登録名がありません"), Mb::OKOnly, QStringLiteral("登録名なし"));
    m_number->clear();
}

// Reads rows and picks anew, in the order chosen by m_byText. Pointers into m_names, such as the
// one firstPickedOrTell returns, are no longer valid after this call.
void TOUROKUKAKOU::fillList()
{
    m_names = m_byText ? registered::listNamesByText(*m_app.dbHiroi) : registered::listNames(*m_app.dbHiroi);
    showNames();
}

void TOUROKUKAKOU::showNames()
{
    // This copy outlives the form and is what keepNamesOnHeldFile shows when a later load finds a
    // file held. Grid row r stands for m_names[r], which flipPick relies on, so the two are filled
    // together here. The table owns the cell items and deletes the old one when setItem replaces
    // it.
    m_app.shownNames = m_names;
    m_grid->setRowCount(static_cast<int>(m_names.size()));
    for (int r = 0; r < static_cast<int>(m_names.size()); ++r) {
        const auto& n = m_names[static_cast<size_t>(r)];
        const auto cell = [&](int c, const QString& text, Qt::Alignment a) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(a | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        };
        // The number cell keeps its last six characters, the weights their last seven.
        cell(0, QString::number(n.number).right(6), Qt::AlignRight);
        cell(1, n.name, Qt::AlignLeft);
        cell(2, n.picked ? QStringLiteral("1") : QStringLiteral("0"), Qt::AlignCenter);
        // For example, 123456 is shown as 123,456 and fills the seven characters exactly, while of
        // 1,234,567 the last seven, 234,567, are kept.
        cell(3, vb::Format(n.standardTotal, QStringLiteral("#,##0")).right(7), Qt::AlignRight);
        cell(4, vb::Format(n.fittedTotal, QStringLiteral("#,##0")).right(7), Qt::AlignRight);
        m_grid->item(r, 2)->setBackground(n.picked ? QColor(0, 255, 255) : QColor(255, 255, 255));
    }
}

void TOUROKUKAKOU::fillPickBox()
{
    m_picks->clear();
    // The picked names in number order, whichever order the list shows.
    std::vector<const registered::RegisteredName*> picked;
    // The pointers stay good because m_names is not refilled within this method.
    for (const auto& n : m_names)
        if (n.picked)
            picked.push_back(&n);
    std::stable_sort(picked.begin(), picked.end(), [](const auto* a, const auto* b) { return a->number < b->number; });
    // A picked name without text gets no line in the box but still counts in TourokuSelCount.
    for (const auto* n : picked)
        if (!n->name.isEmpty())
            m_picks->addItem(QString::number(n->number) + QLatin1Char('-') + n->name);
    m_app.TourokuSelCount = static_cast<int32_t>(picked.size());
}

void TOUROKUKAKOU::flipPick(int row)
{
    // The grid's currentRow is -1 when there is no current cell, and Enter hands it over
    // unchecked, so such a row is simply ignored.
    if (row < 0 || row >= static_cast<int>(m_names.size()))
        return;
    auto& n = m_names[static_cast<size_t>(row)];
    // Stored first: a pick the file does not take is not shown as made.
    registered::setPicked(*m_app.dbHiroi, n.number, !n.picked);
    n.picked = !n.picked;
    if (n.picked) {
        m_app.CurTourokuAN = n.number;
        m_number->setText(QString::number(n.number));
        m_numberName->setText(n.name);
    } else {
        // Set to 0 even while other names are still picked. The commands that need a current name
        // look it up again among the picks, through singlePick or firstPickedOrTell.
        m_app.CurTourokuAN = 0;
    }
    m_grid->item(row, 2)->setText(n.picked ? QStringLiteral("1") : QStringLiteral("0"));
    m_grid->item(row, 2)->setBackground(n.picked ? QColor(0, 255, 255) : QColor(255, 255, 255));
    m_grid->selectRow(row);
    fillPickBox();
}

void TOUROKUKAKOU::startNewName()
{
    // The name to be added is meant to be the only pick, so the earlier ones go first, in the file
    // and then on the screen by the refill.
    registered::clearPicks(*m_app.dbHiroi);
    fillList();
    fillPickBox();
    if (!m_names.empty())
        m_grid->selectRow(static_cast<int>(m_names.size()) - 1);
    // Comes before the three controls are shown, because it hides those as well.
    hideEntryBoxes(NumberBox::Hidden);
    for (const char* n : {"sinkilabel", "sinkimei", "meilabel"})
        control(QString::fromLatin1(n))->setVisible(true);
    m_newName->clear();
    m_newName->setFocus();
}

void TOUROKUKAKOU::newNameEntered()
{
    const QString name = m_newName->text();
    // The trim serves only this test: a name made of spaces alone, full-width ones included, is
    // refused, while any other is stored with its outer spaces as typed.
    if (name.trimmed().isEmpty()) {
        MsgBox(kNameEmpty, Mb::OKOnly | Mb::Exclamation);
        m_newName->setFocus();
        return;
    }
    int32_t number = 0;
    try {
        number = registered::addName(*m_app.dbHiroi, name);
        registered::setPicked(*m_app.dbHiroi, number, true);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("登録名を追加できませんでした。"), e);
        return;
    }
    m_app.CurTourokuAN = number;
    // Called without Hidden so that the number box can come back, and it is then filled with the
    // new number and name below.
    hideEntryBoxes();
    fillList();
    fillPickBox();
    m_number->setText(QString::number(number));
    m_numberName->setText(name);
    // Keyboard entry or, while the reader is offered, the choice of reading
    // the new name's sheets.
    m_app.OcrSelNo = 1;
    // With the reader button hidden nobody is asked, and the 1 set above leads newNameChosen to
    // the keyboard entry. The name is captured by value because the callback may run after this
    // method has returned.
    if (!control(QStringLiteral("TyomiTC"))->isHidden()) {
        navigator().showModal(QStringLiteral("DadorOcrSelFrm"), [this, name] { newNameChosen(name); });
        return;
    }
    newNameChosen(name);
}

// OcrSelNo chooses the way on: 1 opens the entry over the new name, 2 opens OcraddFrm once the
// question is answered Yes, and any other value shows the list afresh. A No to the question stays
// on the list with the new name still picked.
void TOUROKUKAKOU::newNameChosen(const QString& name)
{
    Navigator& nav = navigator();
    if (m_app.OcrSelNo == 1) {
        // The form's name is copied and the entry shown before the unload, so nothing of this form
        // is needed afterwards.
        const QString self = formName();
        openEntry(m_app, nav, m_app.CurTourokuAN);
        nav.unload(self);
        return;
    }
    if (m_app.OcrSelNo == 2) {
        if (MsgBox(readerQuestion(name), Mb::YesNo | Mb::Question, QStringLiteral("手書きzev読み取り")) != Mb::Yes)
            return;
        // The list's next load then keeps the new name's pick.
        m_app.TourokuReShowF = 1;
        m_app.TourokuSumDone = 0;
        nav.show(QStringLiteral("OcraddFrm"));
        return;
    }
    reshow();
}

// Returns a name only when exactly one is picked. No pick gives nothing; several are cut down to
// the first in the list's order, after a message, and also give nothing, so the command has to be
// started again. CurTourokuAN tells the two cases apart: it is 0 without a pick and holds the
// first name's number after a cut, which readHandWritten makes use of.
std::optional<registered::RegisteredName> TOUROKUKAKOU::singlePick()
{
    m_app.CurTourokuAN = 0;
    if (m_names.empty()) {
        MsgBox(kPickFirst, Mb::OKOnly);
        return std::nullopt;
    }
    std::vector<registered::RegisteredName> picked;
    for (const auto& n : m_names)
        if (n.picked)
            picked.push_back(n);
    if (picked.empty())
        return std::nullopt;
    m_app.CurTourokuAN = picked.front().number;
    m_number->setText(QString::number(picked.front().number));
    m_numberName->setText(picked.front().name);
    if (picked.size() > 1) {
        MsgBox(QStringLiteral("２つ以上の登録名は指定できません") + QLatin1Char('\r') + QStringLiteral("　　最初の１つにします"),
               Mb::OKOnly);
        registered::clearPicks(*m_app.dbHiroi);
        // With 3, 7 and 9 picked in that order of rows, only 3 stays picked. picked holds copies
        // of the rows, so its first entry stays good while fillList replaces m_names.
        registered::setPicked(*m_app.dbHiroi, picked.front().number, true);
        fillList();
        fillPickBox();
        return std::nullopt;
    }
    return picked.front();
}

void TOUROKUKAKOU::reshow()
{
    m_app.TourokuReShowF = 1;
    // This form goes first, so that the waiting window loads it anew.
    Navigator& nav = navigator();
    // The navigator was fetched above because the form must not be used once it is unloaded;
    // callers return straight after reshow for the same reason.
    nav.unload(formName());
    nav.show(QStringLiteral("DummyFrm"));
}

// The common opening of rename and copy. The second button, No, is the default, and No lets the
// pick go. After Yes the controls named in boxes take the place of the number box; they must be
// object names from buildControls, and they are shown last because hideEntryBoxes would hide them
// again.
std::optional<registered::RegisteredName> TOUROKUKAKOU::confirmSinglePick(const QString& question, int icon,
                                                                           const QString& title,
                                                                           std::initializer_list<const char*> boxes)
{
    auto picked = singlePick();
    if (!picked)
        return std::nullopt;
    if (MsgBox(question, Mb::YesNo | icon | Mb::DefaultButton2, title) != Mb::Yes) {
        registered::clearPicks(*m_app.dbHiroi);
        fillList();
        return std::nullopt;
    }
    hideEntryBoxes(NumberBox::Hidden);
    for (const char* n : boxes)
        control(QString::fromLatin1(n))->setVisible(true);
    return picked;
}

void TOUROKUKAKOU::startRename()
{
    const auto picked = confirmSinglePick(QStringLiteral("登録名を変更しますか。"), Mb::Critical,
                                          QStringLiteral("MsgBox Demonstration"),
                                          {"henkoulabel", "henkoumei", "meilabel"});
    if (!picked)
        return;
    // The present name is offered selected, so typing replaces it while a cursor key keeps it for
    // editing.
    m_rename->setText(picked->name);
    m_rename->selectAll();
    m_rename->setFocus();
}

// Only opens the floor boxes. The name to copy from is not passed on: singlePick has left its
// number in CurTourokuAN, where endFloorEntered reads it once both floors are in.
void TOUROKUKAKOU::copyPicked()
{
    if (!confirmSinglePick(QStringLiteral("複写しますか。"), Mb::Question, QStringLiteral("複写確認"),
                           {"startkai", "skailabel", "endkai", "ekailabel"}))
        return;
    // hideEntryBoxes has just shown the hint, so it can be hidden only now.
    m_hint->setVisible(false);
    m_startFloor->clear();
    m_endFloor->clear();
    m_startFloor->setFocus();
}

namespace {

// A floor box's floor; out of range, empty or not a number: the message and
// the box's text selected for retyping.
std::optional<int> checkedFloor(QLineEdit* box)
{
    if (const auto floor = floorcopy::floorOfText(box->text()))
        return floor;
    MsgBox(QStringLiteral("入力値が不正です"), Mb::OKOnly, QStringLiteral("値確認"));
    box->selectAll();
    box->setFocus();
    return std::nullopt;
}

} // namespace

void TOUROKUKAKOU::startFloorEntered()
{
    if (checkedFloor(m_startFloor))
        m_endFloor->setFocus();
}

// The first floor is checked again because the end box can also be reached by mouse or Tab,
// without Enter in the first one. When either check fails, the boxes stay up for retyping and
// nothing has been copied.
void TOUROKUKAKOU::endFloorEntered()
{
    const auto first = checkedFloor(m_startFloor);
    if (!first)
        return;
    const auto last = checkedFloor(m_endFloor);
    if (!last)
        return;
    hideEntryBoxes();
    const int32_t source = m_app.CurTourokuAN;
    try {
        floorcopy::copyToFloors(*m_app.session.dbGenba, *m_app.dbHiroi, *m_app.session.dbTorvel,
                                m_app.session.ShukkabiMode, source, *first, *last);
    } catch (const floorcopy::FloorCopyRefused& e) {
        // A refusal brings its own text to show, so it is caught apart from and ahead of the
        // general failure.
        MsgBox(e.message(), Mb::OKOnly | Mb::Exclamation);
        return;
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("複写できませんでした。何も書き込んでいません。"), e);
        return;
    }
    // reshow keeps the picks, so they are cleared by hand here. The load then finds none and puts
    // the last name of the list in the number box.
    registered::clearPicks(*m_app.dbHiroi);
    m_app.TourokuSumDone = 0;
    reshow();
}

void TOUROKUKAKOU::renameEntered()
{
    const QString name = m_rename->text();
    if (name.trimmed().isEmpty()) {
        MsgBox(kNameEmpty, Mb::OKOnly | Mb::Exclamation);
        m_rename->setFocus();
        return;
    }
    const auto* picked = firstPickedOrTell();
    if (!picked)
        return;
    // picked points into m_names, so its number is used before fillList replaces the rows.
    registered::renameName(*m_app.dbHiroi, picked->number, name);
    registered::clearPicks(*m_app.dbHiroi);
    hideEntryBoxes();
    fillList();
    fillPickBox();
}

// The pointer leads into m_names and is good only until the next fillList. Null means that nothing
// is picked and the user has been told.
const registered::RegisteredName* TOUROKUKAKOU::firstPickedOrTell()
{
    for (const auto& n : m_names)
        if (n.picked)
            return &n;
    MsgBox(kPickFirst, Mb::OKOnly);
    return nullptr;
}

void TOUROKUKAKOU::openPicked()
{
    const auto picked = singlePick();
    if (!picked)
        return;
    Navigator& nav = navigator();
    const QString self = formName();
    // The entry is shown before this form goes. The name's pick stays in the file meanwhile and is
    // cleared by leaveEntry when the entry ends.
    openEntry(m_app, nav, picked->number);
    nav.unload(self);
}

void TOUROKUKAKOU::tallyPicked()
{
    // Read anew so that the test for a pick goes by the file and not by the rows on the screen.
    fillList();
    if (m_names.empty())
        return;
    bool any = false;
    for (const auto& n : m_names)
        any = any || n.picked;
    if (!any) {
        MsgBox(kPickFirst, Mb::OKOnly);
        return;
    }
    // Hidden and not unloaded, unlike in haunch, so the form is there to be shown again below,
    // also after a failure to run the program.
    navigator().hide(formName());
    try {
        ProcessRunner::instance().runWait(startup::kDorvan1 + QStringLiteral(" 2"), 1);
    } catch (const ProcessError& e) {
        shared::sayFailure(formName(), QString(), e);
    }
    navigator().show(formName());
}

// Deletes the picked names, or turns to the range entry when none is picked. Hand-written data in
// the project stops the deletion altogether, so the flag for it is settled first, and when it
// cannot be read nothing is deleted either. The question has No as its default button.
void TOUROKUKAKOU::deletePicked()
{
    DelPriF = RangeMode::Delete;
    m_all->setVisible(false);
    m_app.CurTourokuAN = 0;
    // A flag the load could not read beside another program's commit is
    // read now, before it is asked.
    try {
        if (m_app.session.dbGenba)
            shared::settleHandWrittenFlag(m_app.session, *m_app.session.dbGenba);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("登録名を削除できませんでした。"), e);
        return;
    }
    if (m_app.session.TegakiFlag == 1) {
        MsgBox(QStringList{QStringLiteral("手書き読み取りのデータが有る現場です"),
                           QStringLiteral("　　　　　　登録名の削除は出来ません。"), QString(),
                           QStringLiteral("手入力zevを開いて、"),
                           QStringLiteral("　該当の登録名の先頭行からその「zevの最終行」まで削除して、"),
                           QStringLiteral("　再度読み取りをして下さい。")}
                   .join(QLatin1Char('\r')),
               Mb::OKOnly);
        return;
    }
    hideNumberBox();
    if (m_names.empty()) {
        MsgBox(kPickFirst, Mb::OKOnly);
        return;
    }
    std::vector<int32_t> numbers;
    for (const auto& n : m_names)
        if (n.picked)
            numbers.push_back(n.number);
    if (numbers.empty()) {
        startRangeEntry(RangeMode::Delete);
        return;
    }
    if (MsgBox(QStringLiteral("削除しますか。"), Mb::YesNo | Mb::Critical | Mb::DefaultButton2,
               QStringLiteral("登録名削除"))
        != Mb::Yes)
        return;
    // A step of the progress window for each name deleted.
    shared::ProgressWindow progress(navigator(), QStringLiteral("只今、削除中です。しばらくお待ち下さい。"));
    try {
        deletion::deleteNames(*m_app.session.dbGenba, *m_app.dbHiroi, numbers, [&](int done, int total) {
            // Whole per cent by integer division: with three names the window steps through 33, 66
            // and 100.
            progress.step(done * 100 / total);
            // The window paints; what the user types waits for the end.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const deletion::DeletionRefused& e) {
        // Closed before the message, which would otherwise wait for the user with the progress
        // window still up.
        progress.close();
        MsgBox(e.message(), Mb::OKOnly | Mb::Exclamation);
        return;
    } catch (const std::exception& e) {
        progress.close();
        shared::sayFailure(formName(), QStringLiteral("登録名を削除できませんでした。何も削除していません。"), e);
        return;
    }
    progress.close();
    m_hint->setText(kListHint);
    fillList();
    fillPickBox();
}

// Reached by F5 together with Shift, Ctrl or Alt. The picks play no part, and No is the default
// button, so a stray Enter deletes nothing.
void TOUROKUKAKOU::deleteAll()
{
    if (MsgBox(QStringLiteral("登録名をすべて削除しますか。"), Mb::YesNo | Mb::Critical | Mb::DefaultButton2,
               QStringLiteral("MsgBox Demonstration"))
        != Mb::Yes)
        return;
    try {
        deletion::deleteAllNames(*m_app.session.dbGenba, *m_app.dbHiroi);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("登録名を削除できませんでした。何も削除していません。"), e);
        return;
    }
    fillList();
}

void TOUROKUKAKOU::sortNames()
{
    // The order is turned over before the test for an empty list, so it also holds for the next
    // fill when there is nothing to sort yet.
    m_byText = !m_byText;
    if (registered::listNames(*m_app.dbHiroi).empty())
        return;
    registered::clearPicks(*m_app.dbHiroi);
    fillList();
    fillPickBox();
    if (!m_names.empty())
        m_grid->selectRow(0);
}

// The name itself is not needed here, because singlePick leaves its number in CurTourokuAN.
void TOUROKUKAKOU::stockTransfer()
{
    if (!singlePick())
        return;
    // Read afresh into the session, so a setting changed since the load counts from now on.
    // leaveEntry later goes by the same field when it chooses between the transfer menu and the
    // list.
    m_app.session.ShukkabiMode = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), 0));
    if (m_app.session.ShukkabiMode == 1) {
        const shared::ProjectDestinationNumbers numbers =
            shared::destinationNumbers(*m_app.session.dbTorvel, m_app.session.CurKojNo);
        // Zero and negative numbers both count as missing. Site and foreman are needed only in
        // mode 1, so the other modes go on to the menu without this check.
        if (numbers.site <= 0) {
            MsgBox(QStringLiteral("現場番号が入っていません工事名選択の工事名修正画面で現場番号を入れなおしてください"), Mb::OKOnly);
            return;
        }
        if (numbers.foreman <= 0) {
            MsgBox(QStringLiteral("職長番号が入っていません工事名選択の工事名修正画面で職長番号を入れなおしてください"), Mb::OKOnly);
            return;
        }
    }
    navigator().show(QStringLiteral("TNSOMENU"));
}

void TOUROKUKAKOU::shippingCorrection()
{
    Navigator& nav = navigator();
    // Unloaded first, so that the correction's return to TOUROKUKAKOU loads the list anew, with
    // TourokuSumDone set to 0 by its hook.
    nav.unload(formName());
    nav.show(QStringLiteral("NIPPOSYUSEI"));
}

void TOUROKUKAKOU::readHandWritten()
{
    const auto picked = singlePick();
    if (!picked) {
        // Several picks were cut down to the first: the list comes back with it.
        if (m_app.CurTourokuAN != 0)
            reshow();
        return;
    }
    // The list is shown afresh after either answer; after a Yes that load comes once the reader
    // has been run and half a second has passed.
    if (MsgBox(readerQuestion(picked->name), Mb::YesNo | Mb::Question, QStringLiteral("手書きzev読み取り"))
        == Mb::Yes) {
        shared::ShellWaitLoop(startup::readerCommandLine(picked->number), 1);
        waitMs(500);
    }
    reshow();
}

// Runs the haunch program and opens the name it made. The newest stamp is read before the program
// starts, so that waitForHaunchName can compare it with what is there afterwards. The app and the
// navigator are taken into locals because this form is unloaded before the run, after which its
// members must not be used.
void TOUROKUKAKOU::haunch()
{
    const QString gravelo = startup::haunchDatabasePath(m_app.session.SentakuDBMei);
    const QString before = startup::newestHaunchStamp(gravelo);
    PellunApp& app = m_app;
    Navigator& nav = navigator();
    nav.unload(formName());
    try {
        ProcessRunner::instance().runWait(startup::kHaunch, 1);
    } catch (const ProcessError& e) {
        shared::sayFailure(formName(), QString(), e);
    }
    // The list comes back; a name the haunch program made is picked and
    // opened once, by direct calls.
    const int32_t made = startup::waitForHaunchName(gravelo, before, app);
    app.ArgTourokuNo = 0;
    nav.show(QStringLiteral("TOUROKUKAKOU"));
    // 0 means that no new name turned up. Otherwise the list is looked up again by name, since the
    // form shown now is not the one that started the run.
    if (made != 0)
        if (auto* list = qobject_cast<TOUROKUKAKOU*>(nav.form(QStringLiteral("TOUROKUKAKOU"))))
            list->openNumber(made);
}

void TOUROKUKAKOU::printList()
{
    hideNumberBox();
    fillList();
    if (m_names.empty()) {
        MsgBox(kPickFirst, Mb::OKOnly);
        return;
    }
    // Without a pick the user is asked for a range of numbers in place of printing at once.
    if (std::none_of(m_names.begin(), m_names.end(), [](const auto& n) { return n.picked; })) {
        startRangeEntry(RangeMode::Print);
        return;
    }
    auto* notice = control(QStringLiteral("PrnMes"));
    notice->setVisible(true);
    bool printed = false;
    try {
        printed = reports::printNameList(m_app.session, m_names, m_app.HizukeHyouki, SystemInfo::now().date());
    } catch (const std::exception& e) {
        notice->setVisible(false);
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), e);
        return;
    }
    // The notice goes on the failed and on the completed way alike, each time before a message can
    // wait for the user.
    notice->setVisible(false);
    if (!printed) {
        MsgBox(kPickFirst, Mb::OKOnly);
        return;
    }
    // The picks go only after a completed print, so a failed run can be repeated with the same
    // names.
    registered::clearPicks(*m_app.dbHiroi);
    m_all->setVisible(false);
    // The number box stays hidden until the list is loaded again.
    hideEntryBoxes(NumberBox::Hidden);
    m_hint->setText(kListHint);
    m_settingAll = true;
    m_all->setChecked(false);
    m_settingAll = false;
    fillList();
    fillPickBox();
    if (!m_names.empty())
        m_grid->selectRow(0);
}

// Several picks are allowed here, and CurTourokuAN gets the first of them. The list stays loaded
// behind the print screen with its buttons disabled until the close of that screen enables them
// again.
void TOUROKUKAKOU::detailAndTagPrint()
{
    m_app.CurTourokuAN = 0;
    const auto* picked = firstPickedOrTell();
    if (!picked)
        return;
    m_app.CurTourokuAN = picked->number;
    enableCommands(false);
    navigator().show(QStringLiteral("PRTWexhal"));
}

// For use from outside, once another screen has changed the picks in the file. The number box is
// left as it is.
void TOUROKUKAKOU::reloadNames()
{
    fillList();
    fillPickBox();
}

void TOUROKUKAKOU::enableCommands(bool on)
{
    // Goes through kButtons, so a button added to the table is covered without a change here.
    for (const ButtonDef& b : kButtons)
        control(QString::fromLatin1(b.name))->setEnabled(on);
}

void TOUROKUKAKOU::end()
{
    m_app.endProgram();
}

// Returns whether the key was used. A key without a case gives false, so the caller can leave it
// to the focused control.
bool TOUROKUKAKOU::commandKey(int vbKey, int shift)
{
    switch (vbKey) {
    case VbKey::F1: sortNames(); return true;
    case VbKey::F2: openPicked(); return true;
    case VbKey::F3: startNewName(); return true;
    case VbKey::F5:
        // shift is a bit mask and one modifier is enough: Shift+F5 and Ctrl+Alt+F5 both lead to
        // deleteAll, plain F5 to deletePicked.
        if (shift & (VbKey::ShiftMask | VbKey::CtrlMask | VbKey::AltMask))
            deleteAll();
        else
            deletePicked();
        return true;
    case VbKey::F6: printList(); return true;
    case VbKey::F7: startRename(); return true;
    case VbKey::F8: stockTransfer(); return true;
    case VbKey::F12:
        // F12 counts as used even where the haunch button is not offered, and then does nothing.
        if (m_app.HanchiBtnF == 1)
            haunch();
        return true;
    case VbKey::Escape: end(); return true;
    default: return false;
    }
}

// Handles the keys that work on the picks or depend on the reader, and leaves the others to
// commandKey. The end-floor box needs no test for Enter of its own, since it is shown and hidden
// together with the start-floor box.
bool TOUROKUKAKOU::Form_KeyDown(int vbKey, int shift)
{
    // Enter ends the entry of a name box while one is shown.
    if (vbKey == VbKey::Return
        && (!m_newName->isHidden() || !m_rename->isHidden() || !m_startFloor->isHidden()))
        return false;
    switch (vbKey) {
    case VbKey::Return:
        flipPick(m_grid->currentRow());
        return true;
    case VbKey::F4: copyPicked(); return true;
    case VbKey::F9:
        // Only while the reader is installed and offered.
        if (!control(QStringLiteral("TyomiTC"))->isHidden())
            readHandWritten();
        return true;
    case VbKey::F10: tallyPicked(); return true;
    default:
        return commandKey(vbKey, shift);
    }
}

} // namespace qmv::pellun
