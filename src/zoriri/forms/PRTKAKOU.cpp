/*
 * Prints the processing sheets of the current project, whole or between two page and row
 * positions, and passes the same choice to an outside delivery note program. Form_Load opens the
 * project database into the session, where the preview and the print find it, and leave releases
 * it again. A main panel and a range panel take turns at the foot of the form; the layout picked
 * on the first is kept in okuriflg until the second prints. A range must pass checkRange before
 * print, which takes the row numbers from the session. Buttons and Form_KeyDown lead to the same
 * methods, so these check their own conditions.
 */
#include "zoriri/forms/PRTKAKOU.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/HandOff.h"
#include "shared/PageRangeCheck.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/RunWait.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/forms/PrintProgress.h"
#include "shared/forms/entry/ShapeFormLook.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

using shared::reports::SheetDocument;
using shared::reports::SheetOutcome;

namespace {

const QString kName = QStringLiteral("PRTKAKOU");
constexpr qint64 kHeaderColour = 0x00808000;
constexpr qint64 kPanelColour = 0x00C0FFFF;

QFont buttonFont(bool fixedPitch)
{
    QFont f(mapFontName(fixedPitch ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSizeF(12);
    f.setBold(true);
    return f;
}

// The size is fitted to the font the label has at this point. Setting another font later does not
// refit it, which is why build adjusts the heading and the range captions again.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, qint64 colour = 0)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(shared::twipsPx(left), shared::twipsPx(top));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(vbColor(colour)));
    l->setPalette(p);
    l->adjustSize();
    return l;
}

QWidget* panel(QWidget* parent, const char* name, int heightTwips, qint64 colour)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFixedHeight(shared::twipsPx(heightTwips));
    shared::setBackColour(w, colour);
    return w;
}

// An empty box gives 0, because Val finds no digits. The boxes take at most five digits, so the
// largest value is 99999, well inside a 32-bit number.
int32_t boxValue(const TextBox* box)
{
    try {
        return vb::CLng(vb::Val(box->text()));
    } catch (const std::exception&) {
        return 0;  // cannot happen with five digits; an unreadable box names no line
    }
}

} // namespace

// Printing goes through the m_printSheet member, set here to the processing sheet printer. The
// controls are built at once, since Form_Load and Form_Activate look them up by name.
PRTKAKOU::PRTKAKOU(Navigator& nav, ZoririApp& app)
    : Form(nav, kName), m_app(app), m_printSheet(&shared::reports::printProcessingSheet)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("建築・zev印字"));
    build();
    setKeyPreview(true);
}

QPushButton* PRTKAKOU::button(QWidget* parent, const char* name, const QString& caption, int left, int width,
                              bool fixedPitch, const std::function<void()>& action)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(buttonFont(fixedPitch));
    b->setGeometry(shared::twipsPx(left), shared::twipsPx(480), shared::twipsPx(width), shared::twipsPx(450));
    // The action is captured by value: the parameter is a reference to a temporary that is gone
    // when build moves on, long before the first click.
    connect(b, &QPushButton::clicked, this, [action] { runReported(kName, action); });
    return b;
}

// Object names set here are more than labels: Form_Load, Form_Activate, showPrintButtons and
// Form_KeyDown find controls by them, so a renamed control has to be renamed there too.
void PRTKAKOU::build()
{
    QFont base(mapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    base.setPointSizeF(12);
    setFont(base);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: the current project.
    m_header = panel(this, "SSPanel1", 945, kHeaderColour);
    QLabel* caption = label(m_header, "Label1", QStringLiteral("現在選択中の工事名"), 300, 135, 0x00FFFFFF);
    QFont capFont = base;
    capFont.setPointSizeF(13.5);
    capFont.setBold(true);
    caption->setFont(capFont);
    caption->adjustSize();
    QFont projectFont(mapFontName(QStringLiteral("ＭＳ ゴシック")));
    projectFont.setPointSizeF(15.75);
    projectFont.setBold(true);
    for (const auto& [name, left, width] : {std::tuple{"lblKojNo", 300, 870}, std::tuple{"lblKojNa", 1305, 7000}}) {
        auto* l = new QLabel(m_header);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(projectFont);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: white"));
        l->setGeometry(shared::twipsPx(left), shared::twipsPx(480), shared::twipsPx(width), shared::twipsPx(375));
        // Compared as string_view so that the text decides; comparing the two char pointers would
        // not.
        l->setAlignment(std::string_view(name) == "lblKojNo" ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_longName = new QCheckBox(QStringLiteral("正式工事名で印字する"), m_header);
    m_longName->setObjectName(QStringLiteral("chkLongName"));
    m_longName->setGeometry(shared::twipsPx(8500), shared::twipsPx(480), shared::twipsPx(2800), shared::twipsPx(375));
    m_longName->setStyleSheet(QStringLiteral("color: white"));
    layout->addWidget(m_header);

    // Middle: the preview, in the list's own order.
    m_preview = new ListPreviewGrid(this, m_app.session, {QStringLiteral("行No"), QStringLiteral("追加No")}, kName);
    // Runs when the preview reports itself prepared. The grid takes the focus only if no control
    // of the form has it yet, so a focus already set is kept.
    m_preview->prepared = [this] {
        show();
        raise();
        if (!focusWidget())
            m_preview->grid()->setFocus();
    };
    layout->addWidget(m_preview->grid(), 1);

    // Main panel.
    m_main = panel(this, "SSPanel3", 1155, kPanelColour);
    label(m_main, "Label9", QStringLiteral("【zev印字】"), 300, 180, 0x000000C0)->setFont(buttonFont(false));
    button(m_main, "cmdDadorIkatuPrint", QStringLiteral("zev・一括印字（F1）"), 120, 3360, false,
           [this] { printWholeList(); });
    button(m_main, "cmdDadorPagePrint", QStringLiteral("zev・頁別印字（F5）"), 3720, 3480, false,
           [this] { openRangePanel(0); });
    button(m_main, "Command1", QStringLiteral("送り状・頁別印字（F7）"), 7440, 3360, false,
           [this] { openRangePanel(1); });
    // The three filter buttons lie over the three print buttons (both rows begin at 120 and 3720),
    // so only one set may show at a time; showPrintButtons sees to that.
    button(m_main, "EfuKKipan", QStringLiteral("自動機・通常加工混在 (F2)"), 120, 3495, true,
           [this] { chooseFilter(1); })->hide();
    button(m_main, "EfuKKta", QStringLiteral("通常加工分のみ　　　 (F4)"), 3720, 3495, true,
           [this] { chooseFilter(3); })->hide();
    button(m_main, "EfuKKjidou", QStringLiteral("自動機加工分のみ    (F3)"), 7320, 3495, true,
           [this] { chooseFilter(2); })->hide();
    button(m_main, "KNNJUPrt", QStringLiteral("納品書など (F9)"), 10920, 2175, true, [this] { handOffAll(); })->hide();
    button(m_main, "cmdExit", QStringLiteral("終了（ESC）"), 13200, 1800, false, [this] { leave(); });
    // The reader's notice: where its last reading began.
    label(m_main, "Label10", QStringLiteral("今回ルクソンで読み取った頁行は"), 3240, 0)->hide();
    // Display only: read-only and outside the focus order, so neither Tab nor a click lands in
    // them.
    for (const auto& [name, left] : {std::pair{"Text1", 6840}, std::pair{"Text2", 8160}}) {
        auto* t = new TextBox(QString::fromLatin1(name), m_main);
        t->setGeometry(shared::twipsPx(left), 0, shared::twipsPx(495), shared::twipsPx(495));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->hide();
    }
    label(m_main, "Label3", QStringLiteral("頁"), 7560, 0)->hide();
    label(m_main, "Label4", QStringLiteral("行からです"), 8760, 0)->hide();
    layout->addWidget(m_main);

    // Range panel.
    m_range = panel(this, "SSPanel2", 1200, kPanelColour);
    QFont rangeFont = buttonFont(false);
    label(m_range, "Label11", QStringLiteral("【頁入力：入力後 Enterキー、←キーで移動】"), 360, 195, 0x00008000)
        ->setFont(rangeFont);
    struct Caption {
        const char* name;
        const char* text;
        int left;
    };
    for (const Caption& c : {Caption{"Label5", "開始", 360}, Caption{"Label6", "頁", 1740}, Caption{"Label7", "行 ～", 2820},
                             Caption{"Label8", "終了", 3510}, Caption{"Label2", "頁", 4860}, Caption{"Label12", "行", 5850}}) {
        QLabel* l = label(m_range, c.name, QString::fromUtf8(c.text), c.left, 585);
        l->setFont(rangeFont);
        l->adjustSize();
    }
    // Makes one range box. Digits only and a length limit bound what boxValue reads: pages up to
    // 99999, rows up to 99. Selecting the text on focus lets the first digit typed replace the old
    // number.
    auto box = [this, &rangeFont](const char* name, int left, int width, int maxLength) {
        auto* t = new TextBox(QString::fromLatin1(name), m_range);
        t->setGeometry(shared::twipsPx(left), shared::twipsPx(540), shared::twipsPx(width), shared::twipsPx(360));
        t->setFont(rangeFont);
        t->setMaxLengthB(maxLength);
        t->setDigitsOnly(true);
        t->setAttribute(Qt::WA_InputMethodEnabled, false);
        connect(t, &TextBox::gotFocus, t, [t] { t->selectAll(); });
        return t;
    };
    m_startPage = box("txtStartPage", 915, 800, 5);
    m_startGyo = box("txtStartGyo", 2115, 660, 2);
    m_endPage = box("txtEndPage", 4080, 800, 5);
    m_endGyo = box("txtEndGyo", 5235, 600, 2);
    m_doPage = button(m_range, "cmDoPage", QStringLiteral("実　行 (F1)"), 6120, 1920, false, [this] { printRange(false); });
    m_doPgPage = button(m_range, "cmDoPGPage", QStringLiteral("実行(頁行あり） (F2)"), 8160, 2640, false,
                        [this] { printRange(true); });
    button(m_range, "KNNJUPrtPg", QStringLiteral("納品書など (F9)"), 10920, 2175, true, [this] { handOffRange(); })
        ->hide();
    m_endInput = button(m_range, "cmdEndInput", QStringLiteral("終了（ESC）"), 13200, 1800, false,
                        [this] { backToMainPanel(); });
    // Starts hidden. From here on hiding and showing this panel is the form's only record of which
    // panel is in use.
    m_range->hide();
    layout->addWidget(m_range);
}

// A database that will not open does not stop the form: the failure is said, dbGenba is left
// empty, and the header is still filled, but the preview stays unopened.
void PRTKAKOU::Form_Load()
{
    Session& s = m_app.session;
    if (m_app.ReaderRunFlg > 0) {
        const QString app = QStringLiteral("dador"), section = QStringLiteral("ルクソン");
        m_app.ReaderLastPage = int16_t(Settings::GetSettingInt(app, section, QStringLiteral("読取最終頁"), 0));
        m_app.ReaderLastGyo = int16_t(Settings::GetSettingInt(app, section, QStringLiteral("読取最終行"), 0));
        // A last row of 0, also the default when nothing is stored, means there is no position to
        // show, so the notice stays hidden.
        if (m_app.ReaderLastGyo > 0) {
            control<TextBox>(QStringLiteral("Text1"))->setText(QString::number(m_app.ReaderLastPage));
            control<TextBox>(QStringLiteral("Text2"))->setText(QString::number(m_app.ReaderLastGyo));
            for (const char* name : {"Label10", "Text1", "Label3", "Text2", "Label4"})
                control<QWidget>(QString::fromLatin1(name))->show();
        }
    }
    try {
        // An empty path means the stored name is unusable. Throwing here sends that case through
        // the same handler as a failed open.
        const QString path = shared::projectDatabasePath(s.SentakuDBMei);
        if (path.isEmpty())
            throw PathError(shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei).toStdString());
        s.dbGenba = DatabaseRegistry::open(path, false);
    } catch (const std::exception& e) {
        s.dbGenba.reset();
        shared::sayFailure(formName(), QStringLiteral("工事データベースを開けませんでした。"), e);
    }
    if (s.dbGenba)
        m_preview->open();
    // Pads to three digits by cutting from the right: 7 becomes 0007 and then 007, 42 becomes
    // 00042 and then 042. A longer number would show its last three digits only.
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QStringLiteral("000%1").arg(s.CurKojNo).right(3));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    m_longName->setChecked(true);
    FillScreen(this);
}

// With AutoDadorUmu at 1 the print buttons stay away until a filter is chosen, and each activation
// asks for that choice again. The delivery note buttons are only ever shown here, never hidden
// again.
void PRTKAKOU::Form_Activate()
{
    showPrintButtons(m_app.AutoDadorUmu != 1);
    if (m_app.NouhinUchiwakeUmu == 1) {
        control<QWidget>(QStringLiteral("KNNJUPrt"))->show();
        control<QWidget>(QStringLiteral("KNNJUPrtPg"))->show();
    }
}

void PRTKAKOU::showPrintButtons(bool printButtons)
{
    for (const char* name : {"cmdDadorIkatuPrint", "cmdDadorPagePrint", "Command1"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(printButtons);
    for (const char* name : {"EfuKKipan", "EfuKKjidou", "EfuKKta"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(!printButtons);
}

// The mode is 1 for mixed, 2 for automatic machine work and 3 for normal work. It is kept in the
// application object, and print passes it on as the machine filter; nothing in this form sets it
// back.
void PRTKAKOU::chooseFilter(int16_t mode)
{
    m_app.EfuKKMode = mode;
    showPrintButtons(true);
}

// Asks for the explicit hidden state. isVisible would also be false whenever the form itself is
// not on screen, whichever panel is in use.
bool PRTKAKOU::rangePanelShown() const
{
    return !m_range->isHidden();
}

// Decides what F1 means in Form_KeyDown: all four boxes empty prints the whole list, a single
// digit in one of them makes it a range.
bool PRTKAKOU::boxesEmpty() const
{
    for (const TextBox* b : {m_startPage, m_startGyo, m_endPage, m_endGyo})
        if (!b->text().isEmpty())
            return false;
    return true;
}

// No is the default button, so a stray Enter prints nothing. After a Yes the form closes whatever
// the outcome, since print says its own failures and returns normally.
void PRTKAKOU::printWholeList()
{
    const int answer = MsgBox(QStringLiteral("zevの全ページを印刷します。\r\n本当に良いですか?"),
                              Mb::YesNo | Mb::DefaultButton2, QStringLiteral("印刷の確認"));
    if (answer != Mb::Yes)
        return;
    m_app.session.PageRangeMode = 0;
    okuriflg = 0;
    print(SheetDocument::WholeList);
    leave();
}

// The layout is 0 for the plain sheet and 1 for the slip; printRange reads it later from okuriflg.
void PRTKAKOU::openRangePanel(int16_t layout)
{
    m_app.session.PageRangeMode = -1;
    okuriflg = layout;
    m_main->hide();
    m_range->show();
    m_startPage->setFocus();
    m_startPage->selectAll();
}

// Passes each end as a pair of page and row. print then takes the first and last row numbers from
// the session, so a range print must come after a check that returned true.
bool PRTKAKOU::checkRange()
{
    // The range prints always name a range, whichever way they were reached.
    m_app.session.PageRangeMode = -1;
    return shared::checkPrintRange(m_app.session, {boxValue(m_startPage), boxValue(m_startGyo)},
                                   {boxValue(m_endPage), boxValue(m_endGyo)});
}

// Clears all four boxes, not just the wrong one. The range panel may not be up, because F1 on the
// main panel prints a range when digits are left in the boxes; it is then opened so that the focus
// has somewhere to go.
void PRTKAKOU::refuseRange()
{
    for (TextBox* b : {m_startPage, m_startGyo, m_endPage, m_endGyo})
        b->clear();
    if (!rangePanelShown()) {
        m_main->hide();
        m_range->show();
    }
    m_startPage->setFocus();
}

// Two choices give four documents: withPageRow comes from the button pressed, the slip from
// okuriflg. With okuriflg at 1 and the second button, the result is PageRowRangeSlip.
void PRTKAKOU::printRange(bool withPageRow)
{
    if (!checkRange()) {
        refuseRange();
        return;
    }
    const bool slip = okuriflg == 1;
    if (withPageRow)
        print(slip ? SheetDocument::PageRowRangeSlip : SheetDocument::PageRowRange);
    else
        print(slip ? SheetDocument::PageRangeSlip : SheetDocument::PageRange);
    // A hidden button cannot take the focus, hence the test. From this button Enter leads back to
    // the main panel instead of printing again.
    if (rangePanelShown())
        m_endInput->setFocus();
}

void PRTKAKOU::print(SheetDocument document)
{
    Session& s = m_app.session;
    shared::reports::SheetChoice choice;
    choice.document = document;
    // The whole list leaves the row numbers at their defaults, so a range still in the session
    // from an earlier print is not passed on.
    if (document != SheetDocument::WholeList) {
        choice.firstGyoNo = s.PageRangeFirstGyoNo;
        choice.lastGyoNo = s.PageRangeLastGyoNo;
    }
    choice.machineFilter = m_app.EfuKKMode;
    choice.longName = m_longName->isChecked();
    shared::reports::SheetSettings settings;
    settings.weights = m_app.KakouchoJyuuryo;
    settings.autoMachine = m_app.AutoDadorUmu;
    settings.tooriKai = m_app.TooriKaiInji;

    // This starting value is never reported after an exception, because the failure branch returns
    // first.
    SheetOutcome outcome = SheetOutcome::NoData;
    std::exception_ptr failure;
    {
        shared::PrintProgress progress(this);
        try {
            outcome = m_printSheet(s, choice, settings, progress.callback());
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }  // the progress window goes before anything is said
    if (failure) {
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), failure, QStringLiteral("印刷エラー"));
        return;
    }
    // Any other outcome returns without a message.
    if (outcome == SheetOutcome::NoData)
        MsgBox(QStringLiteral("印字データはありません"), Mb::OKOnly);
}

// Disabling the form takes the focus from its controls, so the focused one is remembered first and
// gets it back after the program has ended.
void PRTKAKOU::runHalvex(const QString& arguments)
{
    QWidget* focus = focusWidget();
    // The form takes no input while the program runs.
    setEnabled(false);
    shared::ShellWait(m_app.session, ProcessRunner::instance(),
                      QString::fromLatin1(kDeliveryNoteProgram) + QLatin1Char(' ') + arguments, 1);
    setEnabled(true);
    if (focus)
        focus->setFocus();
}

// Tests the setting itself, although its button is hidden without it: F9 comes here whether or not
// the button shows.
void PRTKAKOU::handOffAll()
{
    if (m_app.NouhinUchiwakeUmu == 1)
        runHalvex(QStringLiteral("1,1,99"));
}

// The range is checked before the setting, so a bad range is refused even where no delivery notes
// are made.
void PRTKAKOU::handOffRange()
{
    if (!checkRange()) {
        refuseRange();
        return;
    }
    if (m_app.NouhinUchiwakeUmu != 1)
        return;
    // Page 3 row 1 to page 5 row 20 gives 1,1,99,3,1,5,20: the arguments of the whole hand-off
    // followed by the range.
    runHalvex(QStringLiteral("1,1,99,%1,%2,%3,%4")
                  .arg(boxValue(m_startPage))
                  .arg(boxValue(m_startGyo))
                  .arg(boxValue(m_endPage))
                  .arg(boxValue(m_endGyo)));
}

// The boxes keep their digits and okuriflg its layout, so F1 on the main panel afterwards still
// prints that range.
void PRTKAKOU::backToMainPanel()
{
    m_range->hide();
    m_main->show();
}

// Both the Escape key and the end of a whole print come here. The flag goes up before the unload,
// so a second call during it does nothing, and Form_KeyDown swallows further keys.
void PRTKAKOU::leave()
{
    if (m_leaving || m_app.ending)
        return;
    m_leaving = true;
    m_app.session.dbGenba.reset();
    okuriflg = 0;
    // Fetched before the unload, and no member is used after it, so the last step does not depend
    // on the form still being there.
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(QStringLiteral("SUBMENU"));
}

// Keys while the focus is on the run button. Escape here only goes back to the main panel, while
// the general keys would leave the form, and F1 prints the range without asking whether the boxes
// are empty.
bool PRTKAKOU::runButtonKey(int vbKey)
{
    switch (vbKey) {
    case VbKey::F1:
        printRange(false);
        return true;
    case VbKey::F2:
        printRange(true);
        return true;
    case VbKey::F9:
        handOffRange();
        return true;
    case VbKey::Escape:
        backToMainPanel();
        return true;
    default:
        return false;  // Enter and Space press the button
    }
}

// Moves through the four boxes in order: start page, start row, end page, end row. Returns true
// when the key is used up; false lets the focused control have it, as digits must.
bool PRTKAKOU::rangeKey(int vbKey, int shift)
{
    QWidget* focus = focusWidget();
    const std::array<TextBox*, 4> boxes{m_startPage, m_startGyo, m_endPage, m_endGyo};
    const auto at = std::find(boxes.begin(), boxes.end(), focus);
    if (at == boxes.end())
        return false;
    const auto index = at - boxes.begin();
    const bool pageBox = focus == m_startPage || focus == m_endPage;
    if (vbKey == 'V' && (shift & VbKey::CtrlMask))
        return true;  // nothing is pasted into the boxes
    if (vbKey == VbKey::Insert && (shift & VbKey::ShiftMask))
        return pageBox;
    auto focusBox = [&](qsizetype i) {
        boxes[size_t(i)]->setFocus();
        boxes[size_t(i)]->selectAll();
    };
    switch (vbKey) {
    // From the last box Enter goes on to the run button, so a second Enter prints.
    case VbKey::Return:
        if (index == 3)
            m_doPage->setFocus();
        else
            focusBox(index + 1);
        return true;
    // In the last box Right is left to the box itself, as there is no next one.
    case VbKey::Right:
        if (index == 3)
            return false;
        focusBox(index + 1);
        return true;
    // Left in the first box closes the range panel; the digits typed so far remain.
    case VbKey::Left:
        if (index == 0)
            backToMainPanel();
        else
            focusBox(index - 1);
        return true;
    // Acts only in the last box, moving to the button that prints with page and row; in the other
    // three the key is taken without effect.
    case VbKey::F2:
        if (index == 3)
            m_doPgPage->setFocus();
        return true;
    default:
        return false;
    }
}

// The order of the tests settles keys with several meanings: Enter on a button, then the run
// button's own keys, then the general keys, then the filters, and the range boxes last.
bool PRTKAKOU::Form_KeyDown(int vbKey, int shift)
{
    if (m_leaving)
        return true;
    bool handled = false;
    runReported(kName, [&] {
        // Enter presses the focused button, as Space does.
        if (vbKey == VbKey::Return) {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
                handled = true;
                b->click();
                return;
            }
        }
        if (focusWidget() == m_doPage && rangePanelShown()) {
            handled = runButtonKey(vbKey);
            return;
        }
        // Set before the actions run, so each return below reports the key as used, even if its
        // action throws inside runReported. Only a key that falls through gets its answer from
        // rangeKey.
        handled = true;
        switch (vbKey) {
        case VbKey::F1:
            if (boxesEmpty())
                printWholeList();
            else
                printRange(false);
            return;
        case VbKey::F5:
            openRangePanel(0);
            return;
        case VbKey::F7:
            openRangePanel(1);
            return;
        case VbKey::F9:
            handOffAll();
            return;
        case VbKey::Escape:
            leave();
            return;
        // The vertical keys move the preview even while a range box has the focus, which is why
        // the boxes use only Left, Right and Enter to move.
        case VbKey::PageUp:
            m_preview->moveBy(-5);
            return;
        case VbKey::PageDown:
            m_preview->moveBy(5);
            return;
        case VbKey::Up:
            m_preview->moveBy(-1);
            return;
        case VbKey::Down:
            m_preview->moveBy(1);
            return;
        default:
            break;
        }
        // The filter buttons answer the keys in their captions while they show.
        if (!m_main->isHidden() && !control<QWidget>(QStringLiteral("EfuKKipan"))->isHidden()) {
            // F2, F3 and F4 give 1, 2 and 3; 0 means no filter key. While the range panel is open
            // the main panel is hidden, so F2 in a box passes this block and reaches rangeKey.
            const int16_t mode = vbKey == VbKey::F2 ? 1 : vbKey == VbKey::F3 ? 2 : vbKey == VbKey::F4 ? 3 : 0;
            if (mode != 0) {
                chooseFilter(mode);
                return;
            }
        }
        handled = rangeKey(vbKey, shift);
    });
    return handled;
}

} // namespace qmv::zoriri
