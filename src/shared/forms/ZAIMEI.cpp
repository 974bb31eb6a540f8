/*
 * Builds the material table's window and runs its browse state, its two entry modes and its saved
 * tallies. The grid is fed cell by cell from m_edit through callbacks set in the constructor;
 * Form_Load fills m_edit, and the grid set-up and the total read it from then on, so that step has
 * to come first. A change to the figures goes into m_edit, after which Set_ZaimeiData brings the
 * total and the grid up to date. m_entry tells browsing from entry: cmdPercent_Click and
 * cmdHonsuu_Click set it and endEntry clears it. Form_KeyDown sends a key to the print panel while
 * that is shown and otherwise treats it as a main panel key.
 */
#include "shared/forms/ZAIMEI.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/MasterNames.h"
#include "shared/ProjectLookups.h"
#include "shared/Session.h"
#include "shared/forms/GridRowColouring.h"
#include "shared/shape/ShapeCatalogue.h"
#include "shared/tally/AddOnRate.h"

#include <QApplication>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared {

using shared::tally::MaterialEdit;
using shared::tally::TallyResult;

namespace {

const QString kName = QStringLiteral("ZAIMEI");
// Placeholder of the customer, project and material labels; it stays on screen wherever
// Set_ZaimeiData finds nothing to put in its place.
const QString kStars = QStringLiteral("＊＊＊＊＊＊＊＊＊＊");

// A colour number (0x00BBGGRR) as a widget's back colour.
void setBackColour(QWidget* w, qint64 colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(vbColor(colour)));
    w->setPalette(pal);
    // Qt lets a plain child widget show its parent's background; without this the palette colour
    // set above would not be painted.
    w->setAutoFillBackground(true);
}

// A null name is for plain captions. A label that is filled later needs its name, because
// Set_ZaimeiData finds it through control<QLabel>.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

QColor ZAIMEI::shadeColour(Shade s)
{
    switch (s) {
    case Shade::Cyan:
        return QColor(192, 255, 255);
    case Shade::Grey:
        return QColor(224, 224, 224);
    case Shade::White:
        break;
    }
    return QColor(255, 255, 255);
}

ZAIMEI::ZAIMEI(Navigator& nav, ZaimeiContext context) : Form(nav, kName), m_context(std::move(context))
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("材料明細表"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    setBackColour(this, 0x00C0FFC0);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(12);
    setFont(f);
    // Has to be the form's layout before buildTop runs: buildTop adds its panel through layout(),
    // cast to QVBoxLayout. As it is called before the grid is added, its panel comes out on top.
    auto* layout = new QVBoxLayout(this);
    buildTop();
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgZaimei"));
    layout->addWidget(m_grid, 1);
    // Without listUnplaced the pointer stays null, which showUnplaced takes as its sign to do
    // nothing.
    if (m_context.listUnplaced) {
        m_unplaced = label(this, "lblUnplaced", QString());
        m_unplaced->setWordWrap(true);
        m_unplaced->setVisible(false);
        layout->addWidget(m_unplaced);
    }
    buildMainPanel();
    buildPrintPanel();
    layout->addWidget(m_print);
    layout->addWidget(m_main);
    m_shade.fill(Shade::White);
    // Leaving a switch by any other way than Enter still takes its value.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // focusChanged reports the focus moves of the whole application, so the handler picks out
        // those that leave one of the two switch boxes, and only while the print panel is up.
        if (printPanelShown() && (old == m_tori || old == m_memoI))
            takeSwitches(false);
    });

    // The grid walks the rows by bookmark. A null bookmark from Get_RelativeBookmark means there
    // is no row at that offset, and the approximate position is then given as -1.
    m_grid->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& nb, int& approx) {
        nb = shared::shape::Get_RelativeBookmark(start, offset, rowCount());
        approx = nb.isNull() ? -1 : shared::shape::Get_BookmarkIndex(nb, 0, rowCount());
    };
    // The grid exists before Form_Load has made m_edit, so a read without a table, like one for a
    // bookmark that names no row, yields an empty text instead of touching m_edit.
    m_grid->ClassicRead = [this](const QVariant& bm, int col, QVariant& v) {
        const int row = shared::shape::Get_BookmarkIndex(bm, 0, rowCount());
        v = (row == shared::shape::kNoRow || !m_edit) ? QString() : m_edit->cellText(row, col);
    };
    // An edited cell is checked before the grid takes it over and taken into
    // the table once it has; the row write that follows has nothing left to do.
    m_grid->ClassicWrite = [](const QVariant&, int, const QVariant&) { return true; };
    m_grid->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) {
        const QString text = m_grid->Columns(col).Text();
        const int row = m_grid->currentPosition();
        // To choose between a beep and silence the cell is asked a second time, with "0". If it
        // would take "0", it is a count cell and the refused digits were too large a number; if it
        // refuses "0" as well, the cell takes no count at all and nothing sounds. Only the
        // characters 0 to 9 pass the digit test, so full-width digits are refused silently.
        cancel = !m_edit->accepts(row, col, text);
        // Digits beyond what a count holds are refused audibly; anything else
        // a cell does not take is refused silently.
        if (cancel && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }) && m_edit->accepts(row, col, QStringLiteral("0")))
            Beep();
    };
    // Runs once the grid has accepted the text. The table takes the value first; then the typed
    // cut count is handed on and the total weight redrawn, both from the changed table.
    m_grid->AfterColUpdate = [this](int col) {
        m_edit->enterCell(m_grid->currentPosition(), col, m_grid->Columns(col).Text());
        keepTypedCuts();
        Set_ZaimeiData();
    };
    m_grid->FetchCellStyle = [this](int col, const QVariant&, CellStyle& style) {
        if (col == 0) {
            style.backColor = QColor(255, 255, 192);
            return;
        }
        // The add-on's colours lie on the count columns.
        const int d = m_edit ? m_edit->diameterOf(col) : col - 1;
        if (d < 0 || (m_edit && m_edit->isWeightColumn(col)))
            return;
        // The shades are kept per diameter, not per grid column, so the count layout and the
        // weight layout share the same twelve entries and diameterOf does the translation.
        const Shade sh = m_shade[size_t(d)];
        // With alternate row colours a plain column shows them.
        if (sh != Shade::White || !m_context.alternateRowColour)
            style.backColor = shadeColour(sh);
    };
    // The keyboard keeps the current cell on the rows a count is typed into.
    m_grid->KeyDown = [this](int& key, int) {
        // Setting key to 0 swallows it. The weight layout has key rules of its own; below, the
        // count layout only stops Up at row 1 and Down at the last row that can be typed into.
        if (m_edit && m_edit->weightColumns()) {
            if (weightLayoutKey(key))
                key = 0;
            return;
        }
        const int row = m_grid->currentPosition();
        const int last = m_edit ? m_edit->rows().lastTyped() : 19;
        if ((key == VbKey::Up && row <= 1) || (key == VbKey::Down && row >= last))
            key = 0;
    };
}

ZAIMEI::~ZAIMEI()
{
    // The focus moves while the controls go; this form is gone by then.
    disconnect(m_focusWatch);
}

void ZAIMEI::buildTop()
{
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("picTop"));
    auto* grid = new QGridLayout(top);
    grid->addWidget(label(top, nullptr, QStringLiteral("取引先名")), 0, 0);
    grid->addWidget(label(top, "lblCoName", kStars), 0, 1);
    grid->addWidget(label(top, nullptr, QStringLiteral("工 事 名")), 1, 0);
    grid->addWidget(label(top, "lblKojiName", kStars), 1, 1);
    grid->addWidget(label(top, "lblTotalWeight", QString()), 0, 2);
    grid->addWidget(label(top, "lblMaterial", kStars), 0, 3);
    grid->addWidget(label(top, nullptr, QStringLiteral("単位：本")), 1, 3);
    // Stays hidden until cmdPercent_Click opens the add-on; endEntry hides it again.
    m_percentPanel = new QWidget(top);
    m_percentPanel->setObjectName(QStringLiteral("picPercent"));
    setBackColour(m_percentPanel, 0x0000C000);
    auto* pl = new QHBoxLayout(m_percentPanel);
    m_percent = new TextBox(QStringLiteral("txtPercent"), m_percentPanel);
    pl->addWidget(m_percent);
    pl->addWidget(label(m_percentPanel, nullptr, QStringLiteral("％")));
    m_percentPanel->setVisible(false);
    grid->addWidget(m_percentPanel, 1, 4);

    auto* memoLabel = label(top, "lblSubKojNa", QStringLiteral("メ　モ"));
    grid->addWidget(memoLabel, 2, 0);
    const char* memoNames[] = {"txtSubKojNa", "txtSubKojNa2", "txtSubKojNa3"};
    // The memo boxes get 0 as byte limit, which field takes as none, and are limited to 30
    // characters instead, so full-width and half-width characters count alike.
    for (int i = 0; i < 3; ++i) {
        m_memo[size_t(i)] = field(top, memoNames[i], 0, false);
        m_memo[size_t(i)]->setMaxLength(30);
        grid->addWidget(m_memo[size_t(i)], 2 + i, 1);
    }
    auto* date = new QHBoxLayout;
    m_year = field(top, "txtYear", 4, true);
    m_month = field(top, "txtMonth", 2, true);
    m_day = field(top, "txtDay", 2, true);
    for (auto [box, unit] : {std::pair{m_year, "年"}, std::pair{m_month, "月"}, std::pair{m_day, "日"}}) {
        date->addWidget(box);
        date->addWidget(label(top, nullptr, QString::fromUtf8(unit)));
    }
    grid->addLayout(date, 2, 2, 1, 2);
    grid->addWidget(label(top, nullptr, QStringLiteral("取り付け重量印字")), 3, 2);
    m_tori = field(top, "ToriJyuP", 2, false);
    grid->addWidget(m_tori, 3, 3);
    grid->addWidget(label(top, nullptr, QStringLiteral("メモ印字位置（0:下　1:上）")), 4, 2);
    m_memoI = field(top, "txtMemoI", 2, false);
    grid->addWidget(m_memoI, 4, 3);
    // Without the option both radio buttons stay null; Form_Load tests m_dateRight before it
    // restores the stored choice.
    if (m_context.datePlaceOptions) {
        auto* frame = new QGroupBox(QStringLiteral("日付印字位置"), top);
        frame->setObjectName(QStringLiteral("fraDate"));
        auto* h = new QHBoxLayout(frame);
        m_dateCentre = new QRadioButton(QStringLiteral("中上"), frame);
        m_dateCentre->setObjectName(QStringLiteral("Option1"));
        m_dateRight = new QRadioButton(QStringLiteral("右上"), frame);
        m_dateRight->setObjectName(QStringLiteral("Option2"));
        h->addWidget(m_dateCentre);
        h->addWidget(m_dateRight);
        grid->addWidget(frame, 2, 4, 3, 1);
        // Each choice is kept at once.
        for (auto* b : {m_dateCentre, m_dateRight})
            connect(b, &QRadioButton::clicked, this, [this, b] {
                // clicked is emitted for a user's click and for click() called from code, but not
                // for setChecked. Form_Load relies on this: its click() sets m_datePlace and
                // writes the setting through this same handler.
                m_datePlace = b == m_dateRight ? 1 : 0;
                Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付印字位置"),
                                      QString::number(m_datePlace));
            });
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(top);
}

// Makes an input box of the top panel. maxBytes 0 leaves the length in bytes unlimited, and digits
// restricts typing to digits. Each box reports its focus to fieldFocused.
TextBox* ZAIMEI::field(QWidget* parent, const char* name, int maxBytes, bool digits)
{
    auto* b = new TextBox(QString::fromLatin1(name), parent);
    if (maxBytes > 0)
        b->setMaxLengthB(maxBytes);
    b->setDigitsOnly(digits);
    connect(b, &TextBox::gotFocus, this, [this, b] { fieldFocused(b); });
    return b;
}

// The parent must already have a layout, because the button is added to parent->layout(); both
// panel builders therefore set the row's QHBoxLayout before their first call. The action is kept
// as a member pointer and runs through guarded.
QPushButton* ZAIMEI::button(QWidget* parent, const char* name, const QString& caption, void (ZAIMEI::*action)())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this, action] { guarded(action); });
    parent->layout()->addWidget(b);
    return b;
}

void ZAIMEI::buildMainPanel()
{
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("picMain"));
    auto* v = new QVBoxLayout(m_main);
    auto* row = new QWidget(m_main);
    row->setLayout(new QHBoxLayout);
    m_cmdPercent = button(row, "cmdPercent", QStringLiteral("％上乗せ(F1)"), &ZAIMEI::cmdPercent_Click);
    m_cmdHonsuu = button(row, "cmdHonsuu", QStringLiteral("本・圧入力(F2)"), &ZAIMEI::cmdHonsuu_Click);
    m_cmdTeisei = button(row, "cmdTeisei", QStringLiteral("値戻し(F3)"), &ZAIMEI::cmdTeisei_Click);
    m_cmdPrint = button(row, "cmdMeisaiPrint", QStringLiteral("印字(F4)"), &ZAIMEI::cmdMeisaiPrint_Click);
    // Both callbacks are needed. With one of them missing neither button is made, and
    // setMainButtons and the F5/F6 handling test the pointers for null.
    if (m_context.save && m_context.load) {
        m_cmdSave = button(row, "cmdSave", QStringLiteral("保存(F5)"), &ZAIMEI::cmdSave_Click);
        m_cmdLoad = button(row, "cmdLoad", QStringLiteral("読込(F6)"), &ZAIMEI::cmdLoad_Click);
    }
    m_cmdExit = button(row, "cmdExit", QStringLiteral("終　了(ESC)"), &ZAIMEI::cmdExit_Click);
    v->addWidget(row);
    m_msg = label(m_main, "MSGB1", QString());
    v->addWidget(m_msg);
    m_syuryo = label(m_main, "syuryo", QStringLiteral("上乗終了はＥＳＣを押してください"));
    m_syuryo->setVisible(false);
    v->addWidget(m_syuryo);
}

void ZAIMEI::buildPrintPanel()
{
    m_print = new QWidget(this);
    m_print->setObjectName(QStringLiteral("picPrint"));
    auto* v = new QVBoxLayout(m_print);
    auto* row = new QWidget(m_print);
    row->setLayout(new QHBoxLayout);
    m_btnA4Y = button(row, "btnA4Y", QStringLiteral("A4ヨコ （F1）"), &ZAIMEI::btnA4Y_Click);
    m_btnA4T = button(row, "btnA4T", QStringLiteral("A4タテ （F3）"), &ZAIMEI::btnA4T_Click);
    if (!m_context.printOptions.isEmpty())
        button(row, "btnSettei", QStringLiteral("設定 （F5）"), &ZAIMEI::btnSettei_Click);
    button(row, "btnReturn", QStringLiteral("終　了(ESC)"), &ZAIMEI::btnReturn_Click);
    v->addWidget(row);
    m_printMsg = label(m_print, "MSGB", QString());
    v->addWidget(m_printMsg);
    // The main panel and the print panel take turns at the bottom of the form, and the table opens
    // with the main one.
    m_print->setVisible(false);
}

// Button clicks and the main panel's shortcut keys both come through here, so an action runs under
// runReported whichever way it was started.
void ZAIMEI::guarded(void (ZAIMEI::*action)())
{
    runReported(kName, [this, action] { (this->*action)(); });
}

void ZAIMEI::Form_Load()
{
    CenterForm(this);
    FillScreen(this);
    setKeyPreview(true);
    // Two cases open the table on zeros: the program set no tally function, or the function
    // returned null. Otherwise the result is copied by way of the dereference below, so edits do
    // not reach the program's own tally.
    const auto handed = m_context.tally ? m_context.tally() : nullptr;
    m_edit.emplace(handed ? *handed : TallyResult{}, materialPolicy());
    // Called right after m_edit is made, so a cut count left over from an earlier opening is
    // replaced.
    keepTypedCuts();
    m_jyuuryoMeisai = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("重量集計明細"), 1));
    m_memoPos = Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("明細書メモ印刷位置"),
                                     QStringLiteral("0"));
    m_memoI->setText(m_memoPos);
    if (m_dateRight) {
        // The stored choice is selected and written back (anything but 1 as 0).
        const int stored = Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"),
                                                   QStringLiteral("日付印字位置"), 0);
        (stored == 1 ? m_dateRight : m_dateCentre)->click();
    }
    Set_dbgZaimei();
    Set_ZaimeiData();
    showUnplaced();
    m_entry = Entry::None;
    m_loaded = false;
    // The context is asked only if the save button exists. The answer has to be there before
    // setMainButtons, which reads m_saveLoad and m_loaded to decide on the save, load and revert
    // buttons.
    m_saveLoad = m_cmdSave && m_context.saveLoadAvailable();
    setMainButtons(true, nullptr);
    m_main->setVisible(true);
    m_print->setVisible(false);
    // A disabled box cannot take the focus, so the cursor stays out of these fields while the main
    // panel is up.
    for (TextBox* b : {m_memo[0], m_memo[1], m_memo[2], m_year, m_month, m_day, m_tori, m_memoI})
        b->setEnabled(false);
    // The first memo line names the processing class the tally selected.
    const int16_t kubun = m_edit->result().provenance.Zairyou_Kubun;
    const char* classes[] = {"", "生材", "生材加工", "切断", "切断加工"};
    // Guards the array index as well as the wording: class 3 writes 切断, while 0 or 5 leaves the
    // memo line as it is.
    if (kubun >= 1 && kubun <= 4)
        m_memo[0]->setText(QString::fromUtf8(classes[kubun]));
    m_msg->setText(QStringLiteral("F1 ～ F4　キーで選択して下さい（マウスクリックでも可）　　　　ESC : 終了"));
}

// Builds the columns from scratch out of m_edit, which must exist. It runs again after a load or a
// revert, and it also puts the grid back to read-only without a cell marker, as browsing needs it.
void ZAIMEI::Set_dbgZaimei()
{
    DataGrid& g = *m_grid;
    g.setAllowAddNew(false);
    g.setAllowDelete(false);
    g.setAllowUpdate(false);
    g.clearColumns();
    const bool weights = m_edit->weightColumns();
    for (int c = 0; c < m_edit->columnCount(); ++c) {
        GridColumn& col = g.addColumn();
        // In the weight layout the odd columns are counts and the even ones from 2 on are weights:
        // column 1 comes out 1000 wide and column 2, its weight, 1250. In the count layout every
        // column is 1250 wide.
        col.setCaption(m_edit->columnHeading(c));
        // The count columns of the weight layout are narrower.
        col.setWidth(weights && c % 2 == 1 ? 1000 : 1250);
        col.setHeadAlignment(GridAlign::Center);
        col.setAlignment(c == 0 ? GridAlign::Center : GridAlign::Right);
        col.setLocked(c == 0);
        col.setVisible(true);
    }
    g.setApproxCount(rowCount());
    QFont f(QStringLiteral("MS ゴシック"));
    f.setPointSizeF(12);
    g.setCellFont(f);
    f.setBold(true);
    g.setHeadFont(f);
    g.setMarqueeStyle(MarqueeStyle::NoMarquee);
    // The captions stay in view while the weight layout's columns scroll.
    g.setFrozenColumns(weights ? 1 : 0);
    if (m_context.alternateRowColour)
        colourEveryOtherRow(g, GridRowColours{*m_context.alternateRowColour, std::nullopt});
    g.ReBind();
}

// Asks the program for its rules anew at each call, so a tally loaded later is worked with the
// switches as they stand then. The weight columns are decided by the context's own function,
// whatever the policy says; an empty function means no weight columns.
tally::MaterialPolicy ZAIMEI::materialPolicy() const
{
    tally::MaterialPolicy p = m_context.policy();
    p.weightColumns = m_context.weightColumns && m_context.weightColumns();
    return p;
}

void ZAIMEI::showUnplaced()
{
    if (!m_unplaced)
        return;
    const auto& rows = m_edit->result().unplaced;
    QStringList parts;
    // Names each row by page, row and reason: page 2, row 5 reads 2頁5行 with the reason in
    // brackets, and the entries are joined by 、.
    for (const auto& row : rows)
        parts << QStringLiteral("%1頁%2行（%3）").arg(row.page).arg(row.row).arg(tally::reasonText(row.reason));
    m_unplaced->setText(rows.empty() ? QString() : QStringLiteral("集計しなかった行: ") + parts.join(QStringLiteral("、")));
    m_unplaced->setVisible(!rows.empty());
}

// Returns true for a key that is finished, which the grid's KeyDown then swallows, and false for
// one the grid should carry out itself. Moves that would leave the typed rows count as finished,
// so the cell stays where it is.
bool ZAIMEI::weightLayoutKey(int key)
{
    const MaterialEdit& e = *m_edit;
    const tally::MaterialRows rs = e.rows();
    const int row = m_grid->currentPosition();
    const int col = m_grid->Col();
    // The length rows are consecutive: starting at row 1 with 10 lengths, the last one would be
    // row 1 + 10 - 1 = 10.
    const int lastLength = rs.firstLength() + rs.lengths - 1;
    // With 12 diameters the counts stand in columns 1, 3 and so on up to 23, each with its weight
    // to the right. The test for Up below compares with this 23, so in the last weight column, 24,
    // Up is left to the grid's own step.
    const int lastCount = e.countColumn(e.diameters() - 1);
    const auto go = [this](int r, int c) {
        m_grid->setBookmark(shared::shape::Make_Bookmark(r));
        m_grid->setCol(c);
    };
    switch (key) {
    case VbKey::Up:
        if (row <= rs.firstLength())
            return true;
        // From the welds of a weight column back to its 12.0 m count.
        if (row == rs.welds() && e.isWeightColumn(col) && col < lastCount) {
            go(lastLength, col - 1);
            return true;
        }
        return false;
    case VbKey::Down:
        if (row >= rs.lastTyped())
            return true;
        // Past the weight row to the welds, in the diameter's weight column.
        if (row == lastLength) {
            // The welds are entered in the weight column: from count column 5 the cell moves to 6,
            // from weight column 6 it stays in 6. Up from there leads back to column 5.
            go(rs.welds(), e.isWeightColumn(col) ? col : col + 1);
            return true;
        }
        return false;
    case VbKey::Left:
        if (col <= 1)
            return true;
        // Steps of two stay within counts or within weights: 5 goes to 3 and 4 to 2. From column 2
        // the step would land on the caption column, so max stops it at 1.
        m_grid->setCol(std::max(1, col - 2));
        return true;
    case VbKey::Right:
    case VbKey::Return:
        // Enter moves like Right. In 25 columns, 22 goes on to 24, but 23 would reach 25, which
        // does not exist, so the cell stays; the key is swallowed either way.
        if (col + 2 < e.columnCount())
            m_grid->setCol(col + 2);
        return true;
    default:
        return false;
    }
}

// Needs a session in the context, as it is dereferenced unchecked. Without an open project
// database, or without a row for the chosen project, the head labels keep what they show and only
// the total weight and the grid are renewed.
void ZAIMEI::Set_ZaimeiData()
{
    const Session& s = *m_context.session;
    if (s.dbTorvel) {
        // Stands outside the try block below: a failure here goes up to the caller, whereas a
        // DbError while reading the customer only leaves the table without a name.
        if (const auto row = shared::projectSupply(*s.dbTorvel, s.SentakuDBMei)) {
            control<QLabel>(QStringLiteral("lblMaterial"))
                ->setText(row->ownMaterial ? QStringLiteral("自給材") : QStringLiteral("支給材"));
            // Without a code or a readable customer master, or with a name of
            // blanks (no customer), the label keeps its asterisks and the
            // prints go without an addressee.
            try {
                if (m_context.customerFromSession)
                    m_customer = s.CurTorihikiNa;
                else if (row->customerCode)
                    m_customer = shared::Get_TorihikiMei(s, *row->customerCode);
                if (m_customer.trimmed().isEmpty())
                    m_customer.clear();
                else
                    control<QLabel>(QStringLiteral("lblCoName"))->setText(m_customer);
            } catch (const DbError&) {
                m_customer.clear();
            }
            control<QLabel>(QStringLiteral("lblKojiName"))->setText(s.CurKojNa);
        }
    }
    // The total is read from m_edit at every call, so it follows edits and add-ons; 12345 is shown
    // as 12,345 ㎏.
    control<QLabel>(QStringLiteral("lblTotalWeight"))
        ->setText(vb::Format(m_edit->result().Syu_TeiJyuuryoSou, QStringLiteral("#,##0")) + QStringLiteral(" ㎏"));
    m_grid->Refresh();
}

// Changes the stored shades only. The caller has to redraw the grid before they can be seen.
void ZAIMEI::setShadeAll(Shade s)
{
    m_shade.fill(s);
}

bool ZAIMEI::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    // Comes first because the print panel gives the same function keys other meanings, such as F1
    // for A4 landscape.
    if (printPanelShown())
        return printKey(vbKey);
    // Enter counts as an add-on step only while the percentage box has the focus; elsewhere it
    // falls through to the default and is passed on.
    if (focusWidget() == m_percent && vbKey == VbKey::Return) {
        guarded(&ZAIMEI::addOnStep);
        return true;
    }
    switch (vbKey) {
    case VbKey::F1:
        guarded(&ZAIMEI::cmdPercent_Click);
        return true;
    case VbKey::F2:
        guarded(&ZAIMEI::cmdHonsuu_Click);
        return true;
    case VbKey::F3:
        guarded(&ZAIMEI::cmdTeisei_Click);
        return true;
    case VbKey::F4:
        guarded(&ZAIMEI::cmdMeisaiPrint_Click);
        return true;
    // The keys act only while their buttons do.
    case VbKey::F5:
    case VbKey::F6: {
        QPushButton* b = vbKey == VbKey::F5 ? m_cmdSave : m_cmdLoad;
        if (b && b->isEnabled() && m_entry == Entry::None)
            guarded(vbKey == VbKey::F5 ? &ZAIMEI::cmdSave_Click : &ZAIMEI::cmdLoad_Click);
        // With the button present the key is used up even while the button is disabled. In
        // programs without saved tallies it is reported as not handled.
        return b != nullptr;
    }
    case VbKey::Left:
    case VbKey::Right:
        // In the percentage box the arrows belong to the text cursor, so they are passed on
        // instead of scrolling the grid.
        if (focusWidget() == m_percent)
            return false;
        if (vbKey == VbKey::Left) {
            m_grid->Scroll(m_context.leftScrollColumns, 0);
            return true;
        }
        if (m_context.rightReleasesCaption && m_grid->frozenColumns() > 0) {
            // The first visible column is noted before the frozen pane goes and set again
            // afterwards, so releasing the caption column does not itself move the view.
            const int left = m_grid->LeftCol();
            m_grid->setFrozenColumns(0);
            m_grid->setLeftCol(left);
        }
        m_grid->Scroll(-1, 0);
        return true;
    case VbKey::Escape:
        // Esc has two levels: during an entry it only ends the entry, and a further Esc from the
        // browse state leaves the table.
        if (m_entry != Entry::None)
            guarded(&ZAIMEI::endEntry);
        else
            guarded(&ZAIMEI::cmdExit_Click);
        return true;
    default:
        return false;
    }
}

// keep names the one button that stays on while the others go off: during the add-on that is
// m_cmdPercent, so even the exit button is off and Esc is the way out. Save and load have no such
// exception.
void ZAIMEI::setMainButtons(bool enabled, QPushButton* keep)
{
    for (QPushButton* b : {m_cmdPercent, m_cmdHonsuu, m_cmdTeisei, m_cmdPrint, m_cmdExit})
        b->setEnabled(enabled || b == keep);
    // Takes back what the loop granted: with a loaded tally the revert button stays off even when
    // all the others are enabled.
    m_cmdTeisei->setEnabled(m_cmdTeisei->isEnabled() && !m_loaded);
    for (QPushButton* b : {m_cmdSave, m_cmdLoad})
        if (b)
            b->setEnabled(enabled && m_saveLoad);
}

// Starts the add-on at diameter 0, marked cyan as the next to be raised. The focus is set on the
// percentage box because Form_KeyDown starts addOnStep from there.
void ZAIMEI::cmdPercent_Click()
{
    m_syuryo->setVisible(true);
    MsgBox(QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい"), Mb::OKOnly | Mb::Information);
    m_entry = Entry::AddOn;
    setMainButtons(false, m_cmdPercent);
    m_shade[0] = Shade::Cyan;
    m_grid->Repaint();
    m_percentPanel->setVisible(true);
    m_uwanose = 0;
    m_percent->setFocus();
}

void ZAIMEI::addOnStep()
{
    const bool weights = m_edit->weightColumns();
    const int last = m_edit->diameters() - 1;
    // The weight layout stops once D51 is raised; the count layout keeps
    // raising D51.
    if (weights && m_uwanose > last)
        return;
    const int k = m_uwanose;
    // The text is checked before any figure changes. A refusal says why and selects the text for
    // retyping; m_uwanose stays, so the same diameter is asked for again.
    if (const auto why = m_edit->percentRefusal(k, m_percent->text())) {
        Beep();
        MsgBox(*why, Mb::OKOnly | Mb::Exclamation, shared::tally::kAddOnRefusalTitle);
        m_percent->selectAll();
        return;
    }
    if (!m_edit->addPercent(k, shared::tally::leadingNumber(m_percent->text()))) {
        Beep();
        return;
    }
    // Grey goes over all diameters first and cyan over the next one after that; in the other order
    // the mark would be painted over.
    setShadeAll(Shade::Grey);
    Set_ZaimeiData();
    // With twelve diameters last is 11. After D51 the weight layout moves on to 12, which makes
    // the next call return at once; the count layout stays at 11, so another Enter raises D51
    // again.
    if (weights || k < last)
        m_uwanose = k + 1;
    // Also keeps the index within the twelve shades, since m_uwanose can be 12 here.
    if (m_uwanose <= last) {
        m_percent->clear();
        m_shade[size_t(m_uwanose)] = Shade::Cyan;
    }
    // D29's columns lie beyond the first screen of the weight layout.
    if (weights && m_uwanose == 6)
        m_grid->Scroll(12, 0);
    m_grid->Repaint();
}

// Opens the grid for typing and puts the cell on row 1, column 1, the first count. What is typed
// is then checked and stored by the grid's BeforeColUpdate and AfterColUpdate handlers.
void ZAIMEI::cmdHonsuu_Click()
{
    m_entry = Entry::Count;
    m_syuryo->setVisible(true);
    const QString stop = QStringLiteral("本数･圧接入力作業を中断する場合は、ESCキーを押して下さい");
    if (m_edit->weightColumns())
        MsgBox(QStringLiteral("重量は修正出来ません。本数のみ修正出来ます。") + QStringLiteral("\r\n\r\n") + stop,
               Mb::OKOnly | Mb::Information, QStringLiteral("注意"));
    else
        MsgBox(stop, Mb::OKOnly | Mb::Information);
    setMainButtons(false, m_cmdHonsuu);
    m_grid->setAllowUpdate(true);
    m_grid->setMarqueeStyle(MarqueeStyle::SolidCellBorder);
    m_grid->setFocus();
    m_grid->setBookmark(shared::shape::Make_Bookmark(1));
    m_grid->setCol(1);
}


// Ends either entry mode, so it undoes the settings of both; hiding the percentage panel after a
// count entry changes nothing. m_entry is cleared before the print panel opens, so that panel
// never comes up with an entry still marked as running.
void ZAIMEI::endEntry()
{
    m_syuryo->setVisible(false);
    setShadeAll(Shade::White);
    m_grid->setAllowUpdate(false);
    m_grid->setMarqueeStyle(MarqueeStyle::NoMarquee);
    m_grid->Repaint();
    m_percentPanel->setVisible(false);
    setMainButtons(true, nullptr);
    m_entry = Entry::None;
    if (m_context.entryEndOpensPrintPanel)
        openPrintPanel();
}

void ZAIMEI::cmdTeisei_Click()
{
    // A loaded tally has no state before the add-on to go back to.
    if (m_loaded)
        return;
    // Both an empty function and an empty answer mean the revert may go ahead; a text is shown as
    // the reason and nothing is changed.
    if (m_context.revertRefused)
        if (const auto why = m_context.revertRefused()) {
            MsgBox(*why, Mb::OKOnly, QStringLiteral("値戻し出来ません"));
            return;
        }
    const int answer = MsgBox(QStringLiteral("全てのデータを上乗せ前の値に戻します。"), Mb::YesNo | Mb::Question,
                              QStringLiteral("材料明細表"));
    if (answer == Mb::Yes) {
        // The cut count is passed on after the revert, not before, so the program gets the
        // reverted value. The grid is then rebuilt to let go of a row it may still hold.
        m_edit->revert();
        keepTypedCuts();
        Set_ZaimeiData();
        Set_dbgZaimei();
    } else if (m_context.revertNoForgetsTyped) {
        m_edit->forgetTypedRows();
        keepTypedCuts();
        // The grid drops the typed row it still holds, as after Yes.
        Set_ZaimeiData();
        Set_dbgZaimei();
    }
    m_grid->Repaint();
}

void ZAIMEI::cmdMeisaiPrint_Click()
{
    openPrintPanel();
}

void ZAIMEI::cmdSave_Click()
{
    // Hands over the table's own copy, with the add-ons and corrections made so far.
    m_context.save(navigator(), m_edit->result());
}

void ZAIMEI::cmdLoad_Click()
{
    // The callback may run after this form has been destroyed. The guarded pointer is then null
    // and the callback returns without touching the form; an empty answer leaves the table as it
    // was.
    QPointer<ZAIMEI> self(this);
    m_context.load(navigator(), [self](std::optional<ZaimeiLoad> loaded) {
        if (!self || !loaded)
            return;
        self->m_edit.emplace(loaded->result, self->materialPolicy());
        self->keepTypedCuts();
        for (int i = 0; i < 3; ++i)
            self->m_memo[size_t(i)]->setText(loaded->memos[size_t(i)]);
        // Set before setMainButtons, which reads it to turn the revert button off. The new m_edit
        // is likewise in place before the columns and the total are rebuilt from it.
        self->m_loaded = true;
        self->setMainButtons(true, nullptr);
        self->Set_dbgZaimei();
        self->Set_ZaimeiData();
    });
}

// A null typedCuts means the program does not follow the count. It has to be called after each
// step that can change the typed cut row: opening, typing, reverting and loading.
void ZAIMEI::keepTypedCuts()
{
    if (m_context.typedCuts && m_edit)
        *m_context.typedCuts = static_cast<int32_t>(m_edit->typedMarkers().cuts);
}

void ZAIMEI::cmdExit_Click()
{
    Navigator& nav = navigator();
    nav.unload(kName);
    m_context.exit(nav);
}

} // namespace qmv::shared
