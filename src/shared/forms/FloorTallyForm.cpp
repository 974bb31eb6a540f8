/*
 * Drives the shared part of the floor tally screens: a project band, a panel asking for the floor
 * range, a command row and a print row around a grid. loadList opens the project and reads its
 * registered floors; runRange then checks the typed range, asks about the special floors, tallies
 * and shows the result, and the filter and shape switches tally m_range again. What differs
 * between screens comes in through FloorTallyContext, where an empty callback or null pointer
 * mostly switches a feature off. Controls are found by object name, so the build methods have to
 * run before the methods that show, enable or read them. Keys reach the same actions as the
 * buttons through m_panelKeys and m_actions.
 */
#include "shared/forms/FloorTallyForm.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/reports/FloorReports.h"
#include "shared/reports/ReportKit.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qmv::shared {

using tally::FloorRange;

namespace {

// The add-on box's leading number as a fraction. A number too large to read
// is kept as an endless rate, which the add-on check refuses.
double typedAddOnRate(const QString& text)
{
    // The box holds a percentage and the tally takes a fraction, so a typed 12.5 becomes 0.125.
    try {
        return vb::Val(text) / 100;
    } catch (const vb::OverflowError&) {
        // Only the sign of the unreadable number survives. The caller runs inside a textChanged
        // handler, so the overflow is turned into a value here instead of leaving as an exception.
        const double endless = std::numeric_limits<double>::infinity();
        return text.trimmed().startsWith(QLatin1Char('-')) ? -endless : endless;
    }
}

} // namespace

// Puts one request together. configure runs last, on a request that already carries range, rate
// and policy, and the filter is then its business. Without configure the filter comes from the two
// Kubun values, whose pointers are dereferenced and must therefore be set.
tally::FloorTallyRequest floorTallyRequest(const FloorTallyContext& context, const FloorRange& range, double rate,
                                           const tally::FloorTallyPolicy& policy)
{
    tally::FloorTallyRequest rq;
    rq.range = range;
    rq.addOnRate = rate;
    rq.policy = policy;
    if (context.configure)
        context.configure(rq);
    else
        rq.filter = tally::filterOf(*context.Zaisitu_Kubun, *context.Zairyou_Kubun);
    return rq;
}

FloorTallyForm::FloorTallyForm(Navigator& nav, FloorTallyContext context, const QString& formName)
    : ControlForm(nav, formName), m_ctx(std::move(context)), m_formName(formName)
{
}

// Adds the form's current add-on rate to the given range and policy. Where the context shares no
// Zaisitu_Kubun, m_ownSteel is derived from the filter just built: exactly the list {2} gives 1,
// while {2, 3} or an empty list gives 0. loadedShown applies the same rule to a loaded tally, so
// the two must change together.
tally::FloorTallyRequest FloorTallyForm::request(const FloorRange& range, const tally::FloorTallyPolicy& policy)
{
    const tally::FloorTallyRequest rq = floorTallyRequest(m_ctx, range, m_rate, policy);
    if (!m_ctx.Zaisitu_Kubun)
        m_ownSteel = rq.filter.steelClasses == std::vector<int>{2} ? 1 : 0;
    return rq;
}

// The map goes from control name to caption. A name without a control, or one whose control is
// neither a button nor a label, is passed over, because both casts then give null.
void FloorTallyForm::applyCaptions()
{
    for (auto it = m_ctx.captions.constBegin(); it != m_ctx.captions.constEnd(); ++it) {
        QWidget* w = control(it.key());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(it.value());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(it.value());
    }
}

// Registers the action under the button's name as well as on the button, which is how Form_KeyDown
// finds it. The map has to take its copy before the action is moved into makeButton.
QPushButton* FloorTallyForm::addButton(const char* name, const char* caption, QWidget* parent,
                                       std::function<void()> action)
{
    const QString key = QString::fromLatin1(name);
    m_actions.insert(key, action);
    return makeButton(key, QString::fromUtf8(caption), parent, std::move(action));
}

// All buttons of a row share top and height; only x and width come from the spec, in twips.
void FloorTallyForm::addButtonRow(QWidget* panel, const std::vector<ButtonSpec>& buttons)
{
    for (const ButtonSpec& b : buttons) {
        QPushButton* w = addButton(b.name, b.caption, panel, b.action);
        w->setGeometry(twips(b.x), twips(300), twips(b.width), twips(510));
        w->setEnabled(b.enabled);
    }
}

// ---- the width of the screen ------------------------------------------------

namespace {
// Where a control stands in the layout, kept the first time the screen is
// laid out across its width.
const char* const kDesignX = "qmvDesignX";

// Gives the x a control had before any stretching. Without the kept value each resize would scale
// the result of the last one: at a factor of 1.5 a control at 100 goes to 150, and the next pass
// must start from 100 again, not from 150. The first call therefore has to come while the control
// still stands at its designed place.
int designX(QWidget* w)
{
    const QVariant kept = w->property(kDesignX);
    if (kept.isValid())
        return kept.toInt();
    w->setProperty(kDesignX, w->x());
    return w->x();
}
} // namespace

void FloorTallyForm::resizeEvent(QResizeEvent* event)
{
    ControlForm::resizeEvent(event);
    layOutAcross();
}

void FloorTallyForm::layOutAcross()
{
    // Resize events can arrive before a design width is set; there is nothing to scale by until
    // then.
    if (m_designWidth <= 0)
        return;
    const int design = twips(m_designWidth);
    // The factor never drops below 1, so a form narrower than the design keeps the designed
    // positions. With a design of 1000 pixels, a form of 1300 gives 1.3 and moves a control from
    // 200 to 260; a form of 800 gives 1.0 and leaves it at 200.
    const double across = std::max(1.0, double(width()) / design);
    // Only x is scaled; the control keeps its y and its size.
    const auto place = [across](QWidget* w) { w->move(qRound(designX(w) * across), w->y()); };
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A dialog parented to the form is a direct child too, but its position is one on the
        // screen, not in the form.
        if (w->isWindow())
            continue;
        // The bands of the layout (the project band, the grid, the command
        // and print rows) span the form; what floats over them keeps its
        // size.
        if (designX(w) == 0 && w->width() >= design * 95 / 100) {
            // A band is a child designed at x 0 that takes at least 95 percent of the design
            // width, such as 950 of 1000 pixels. It is stretched, and the controls inside a plain
            // frame are spread by the same factor. The grid is left out of that step because its
            // children are its own parts, not controls of this layout.
            w->setGeometry(0, w->y(), width(), w->height());
            if (qobject_cast<QFrame*>(w) && !qobject_cast<DataGrid*>(w))
                for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    place(c);
        } else {
            place(w);
        }
    }
    // Moving the controls changes the gap between each choice text and its neighbour, so the fit
    // is worked out after the moves.
    fitChoiceLabels();
}

// Column 0 is left alone; the columns from 1 on are sized by the figures that cell returns for
// rows 0 to rows - 1.
void FloorTallyForm::fitFigureColumns(DataGrid* grid, int rows, const std::function<QVariant(int row, int col)>& cell)
{
    // The widest figure of each column in the cells' type, bold as a
    // highlighted row shows it, with the room a cell keeps beside its text.
    // Figures are as wide as they are long (the digits of a font stand
    // equally wide), so only the longest of a column is measured.
    QFont font = grid->view()->font();
    font.setBold(true);
    const QFontMetrics fm(font);
    const int pad = 10;
    // The least width of a figure column. It also decides the width when there are no rows or only
    // empty cells.
    const int floorWidth = fm.horizontalAdvance(QStringLiteral("999,999"));
    for (int c = 1; c < grid->columnCount(); ++c) {
        QString longest;
        for (int r = 0; r < rows; ++r) {
            const QString text = cell(r, c).toString();
            // Length is compared in characters, and on a tie the earlier text stays. Cells whose
            // digits are not equally wide, or that hold words, would need measuring one by one.
            if (text.size() > longest.size())
                longest = text;
        }
        const int widest = std::max(floorWidth, fm.horizontalAdvance(longest));
        GridColumn& col = grid->Columns(c);
        // A column is only ever widened. Calling this again with shorter figures keeps the width
        // reached before.
        col.setWidth(std::max(col.Width(), grid->twipsFromPixels(widest + pad)));
    }
    grid->setColumnsFill(true);
}

void FloorTallyForm::buildCommandPanel(const CommandPanel& layout)
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel2"), this);
    panel->setGeometry(0, twips(layout.y), twips(layout.width), twips(1005));
    // With the saved-tally buttons the row is narrower, so that the add-on
    // input keeps its place on the right.
    const bool saved = bool(m_ctx.save);
    // Four buttons of 2700 with a step of 2900 end at 11700, just before the add-on box at 11880.
    // With 2200 and 2300 the fourth ends at 9400, which leaves room for the two saved-tally
    // buttons at 9500 and 10750.
    const int w = saved ? 2200 : 2700;
    const int step = saved ? 2300 : 2900;
    // The buttons that need a tally start disabled. showResult or loadedShown enables them once
    // there is one on the screen.
    std::vector<ButtonSpec> buttons = {
        {"cmdMeisaiSakusei", layout.detailCaption, 300, w, layout.detail, false},
        {"cmdKaiHenkou", "階   変   更 （F3）", 300 + step, w, layout.change, false},
        {"cmdJShuusei", "重 量 修 正 （F5）", 300 + 2 * step, w, layout.correct, false},
        {"cmdExit", "終      了 （Esc）", 300 + 3 * step, w, [this] { cmdExit_Click(); }},
    };
    if (saved) {
        // The enabled state is tested inside the action as well, because Form_KeyDown can run an
        // action whose button is disabled when its panel has actsOnDisabled. name is kept as a
        // bare pointer, so it must be a string literal.
        const auto whileEnabled = [this](const char* name, std::function<void(Navigator&)> act) {
            return [this, name, act = std::move(act)] {
                if (button(name)->isEnabled())
                    act(navigator());
            };
        };
        buttons.push_back({"cmdSave", "保存(F6)", 300 + 4 * step, 1150, whileEnabled("cmdSave", m_ctx.save), false});
        buttons.push_back({"cmdLoad", "読込(F7)", 300 + 4 * step + 1250, 1150, whileEnabled("cmdLoad", m_ctx.load), false});
    }
    addButtonRow(panel, buttons);
    if (saved)
        button("cmdSave")->setToolTip(QStringLiteral("すべての階を選択しているときだけ保存できます"));
    buildAddOnInput(panel, layout.run);
}

// The row starts hidden; openPrintPanel and closePrintPanel swap it with the command row.
void FloorTallyForm::buildPrintPanel(int y, int width, const std::vector<ButtonSpec>& buttons)
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel3"), this);
    panel->setGeometry(0, twips(y), twips(width), twips(1005));
    addButtonRow(panel, buttons);
    panel->hide();
}

// Collects the heading of a printout from the session and the date boxes. The date parts are taken
// as typed, apart from outer blanks; whether they form a date is settled by printDateReady, not
// here.
reports::HeaderTexts FloorTallyForm::headerTexts() const
{
    const Session& s = session();
    reports::HeaderTexts texts;
    texts.customer = s.CurTorihikiNa;
    texts.longName = s.CurKojLongNa;
    texts.shortName = s.CurKojNa;
    texts.year = box("txtYear")->text().trimmed();
    texts.month = box("txtMonth")->text().trimmed();
    texts.day = box("txtDay")->text().trimmed();
    return texts;
}

// Hizuke_Hyouki is dereferenced without a test here and in the date methods, so each context has
// to supply it.
reports::ReportSettings FloorTallyForm::reportSettings() const
{
    reports::ReportSettings settings;
    settings.Hizuke_Hyouki = *m_ctx.Hizuke_Hyouki;
    return settings;
}

// Swaps the command row for the print row and starts the date entry. The date boxes are enabled
// first because a disabled widget cannot take the focus. The print buttons stay off for now;
// dateKey hands armPrints to the date handling as the step that follows the entry.
void FloorTallyForm::openPrintPanel(const std::vector<const char*>& printButtons)
{
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        box(d)->setEnabled(true);
    showPanel("SSPanel3", true);
    showPanel("SSPanel2", false);
    for (const char* b : printButtons)
        button(b)->setEnabled(false);
    focusDate(box("txtYear"));
}

// Reverses openPrintPanel. Clearing the boxes keeps a date typed for one printout from being
// carried into the next.
void FloorTallyForm::closePrintPanel(const std::vector<const char*>& printButtons)
{
    for (const char* b : printButtons)
        button(b)->setEnabled(false);
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        box(d)->clear();
    showPanel("SSPanel2", true);
    showPanel("SSPanel3", false);
}

// Extends the given key lists by what the context offers. The added keys go to the end, and
// Form_KeyDown takes the first match, so a key the panel already defines wins over the same key in
// rangeKeys. F6 and F7 are added only with save, since their buttons exist only then.
void FloorTallyForm::setPanelKeys(std::vector<PanelKeys> panels)
{
    for (PanelKeys& p : panels) {
        if (p.panel == std::string_view("pnlInputKai"))
            p.keys.insert(p.keys.end(), m_ctx.rangeKeys.begin(), m_ctx.rangeKeys.end());
        if (p.panel == std::string_view("SSPanel2") && m_ctx.save) {
            p.keys.emplace_back(VbKey::F6, "cmdSave");
            p.keys.emplace_back(VbKey::F7, "cmdLoad");
        }
    }
    m_panelKeys = std::move(panels);
}

// The first shown panel in m_panelKeys decides about the key alone: if it does not list the key,
// later panels are not asked. The order of the list is thus a rule. With pnlInputKai ahead of
// SSPanel2, F3 does nothing to the command row while the range is being asked, unless pnlInputKai
// lists F3 itself. A listed key counts as handled even when its button is disabled and nothing
// runs.
bool FloorTallyForm::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (ending())
        return false;
    for (const PanelKeys& p : m_panelKeys) {
        if (!shows(p.panel))
            continue;
        for (const auto& [key, name] : p.keys) {
            if (key != vbKey)
                continue;
            const QString action = QString::fromLatin1(name);
            // This name stands for a choice rather than a button, so it is dealt with before the
            // button lookup. Escape leaves a running correction first and only otherwise leaves
            // the screen.
            if (action == QLatin1String(kEscapeCorrection)) {
                runReported(m_formName, [this] {
                    if (correcting())
                        endCorrection();
                    else
                        cmdExit_Click();
                });
                return true;
            }
            QPushButton* b = button(name);
            // Escape acts whatever the button's state. An entry with no button behind it has no
            // enabled state to go by, so it runs only for Escape or on a panel with
            // actsOnDisabled.
            if (vbKey == VbKey::Escape || p.actsOnDisabled || (b && b->isEnabled())) {
                // The stored function is tested too, because calling an empty std::function
                // throws.
                if (const auto it = m_actions.constFind(action); it != m_actions.constEnd() && *it)
                    runReported(m_formName, *it);
            }
            return true;
        }
        return false;
    }
    return false;
}

QFont FloorTallyForm::pGothic(double points, bool bold)
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(screenPoints(points));
    f.setBold(bold);
    return f;
}

QFont FloorTallyForm::gothic(double points, bool bold)
{
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPointSizeF(screenPoints(points));
    f.setBold(bold);
    return f;
}

// Tells a typed 0 from a text without a number. Val gives 0 for both, and 0 is a floor of its own,
// so boxNumber alone would take an empty box for that floor. Texts like "-3", " 12" and ".5" pass;
// "", "." and "階3" do not.
bool FloorTallyForm::hasNumber(const QString& text)
{
    // The leading number Val reads: a sign, then a digit or a decimal point
    // and a digit.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d|\\.\\d)"));
    return number.match(text).hasMatch();
}

// Reads a floor box as an integer within 16 bits. Larger numbers are held at the limit, so 99999
// gives 32767 and -99999 gives -32768, which lets callers compare without an overflow. Halves go
// to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Callers pair this with hasNumber.
int FloorTallyForm::boxNumber(const QString& text)
{
    const double v = vb::Val(text);
    if (!std::isfinite(v) || v > 32767 || v < -32768)
        return v > 0 ? 32767 : -32768;
    return static_cast<int>(vb::RoundHalfEven(v));
}

QString FloorTallyForm::noDataMessage()
{
    return QStringLiteral("集計データがありません");
}

// Names the special floors taken into the range: roof and no-floor together give "Ｒ階、階なしを含む。".
// With none taken the result is empty, which labelRange reads as the sign to show start and end
// instead.
QString FloorTallyForm::inclusionText(const FloorRange& r)
{
    QStringList parts;
    if (r.roof)
        parts << QStringLiteral("Ｒ階");
    if (r.penthouse)
        parts << QStringLiteral("Ｐ階");
    if (r.noFloor)
        parts << QStringLiteral("階なし");
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("、")) + QStringLiteral("を含む。");
}

// ---- building ----------------------------------------------------------------

void FloorTallyForm::buildProjectBlock(QFrame* top)
{
    struct L {
        const char* name;
        const char* text;
        int x, y, w, h;
        bool boxed;
    };
    // x, y, w and h are twips. Width and height are used only for the boxed labels; the others
    // carry 0 and keep their own size.
    const L labels[] = {
        {"Label1", "取引先名", 315, 210, 0, 0, false}, {"lblKykCd", "", 1600, 152, 650, 400, true},
        {"lblKykNa", "", 2300, 150, 6195, 405, true},  {"Label2", "工事名", 315, 658, 0, 0, false},
        {"lblKojNo", "", 1600, 600, 650, 400, true},   {"lblKojNa", "", 2300, 600, 6200, 400, true},
        {"lblKai", "【＊＊階～＊＊階】", 1575, 1080, 0, 0, false},
    };
    for (const L& l : labels) {
        QLabel* label = makeLabel(QString::fromLatin1(l.name), QString::fromUtf8(l.text), top);
        label->move(twips(l.x), twips(l.y));
        if (l.boxed) {
            label->setFrameShape(QFrame::Box);
            label->setAutoFillBackground(true);
            label->setStyleSheet(QStringLiteral("background: white;"));
            label->setFixedSize(twips(l.w), twips(l.h));
        }
        if (l.name == std::string_view("lblKykCd") || l.name == std::string_view("lblKojNo"))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Kept as a member because labelRange rewrites it for each range. The minimum width makes room
    // for texts longer than the one it starts with.
    m_lblKai = top->findChild<QLabel*>(QStringLiteral("lblKai"));
    m_lblKai->setStyleSheet(QStringLiteral("color: #000080;"));
    m_lblKai->setMinimumWidth(twips(4200));
}

// Places the steel and material switches with their texts, and the optional parts beside them. The
// switches stay hidden until showResult or loadedShown has a tally for them to act on.
void FloorTallyForm::buildFilterSwitches(QFrame* top, int steelX, int steelLabelX, int classX, int classLabelX,
                                         const char* plateLabel)
{
    // Set before buildShapeOptions is called below, which uses it as the object name of the plate
    // label.
    m_plateLabel = QString::fromLatin1(plateLabel);
    makeLabel(QStringLiteral("ZaishituTXT"), QStringLiteral("異形(NXW含まず)"), top)->move(twips(steelLabelX), twips(1125));
    makeLabel(QStringLiteral("ZairyouTXT"), QStringLiteral("すべて"), top)->move(twips(classLabelX), twips(1125));
    auto* steel = makeButton(QStringLiteral("ZaishituR"), QStringLiteral("材質変更"), top, [this] { ZaishituR_Click(); });
    steel->setGeometry(twips(steelX), twips(1080), twips(1095), twips(375));
    auto* cls = makeButton(QStringLiteral("ZairyouR"), QStringLiteral("材料変更"), top, [this] { ZairyouR_Click(); });
    cls->setGeometry(twips(classX), twips(1080), twips(1095), twips(375));
    for (const char* hidden : {"ZaishituR", "ZaishituTXT", "ZairyouR", "ZairyouTXT"})
        top->findChild<QWidget*>(QString::fromLatin1(hidden))->hide();
    if (m_ctx.weightKind) {
        QLabel* kind = makeLabel(QStringLiteral("lblJsyu"), QString(), top);
        kind->setMinimumWidth(twips(1500));
        kind->move(twips(8730), twips(200));
    }
    buildShapeOptions(top, 11800);
    // The label's parent is the form, not the band: rerunWaiting raises it over the panels, and it
    // must not be disabled along with them.
    if (ownChoices()) {
        // The wait label of the re-runs under a new choice.
        QLabel* wait = makeLabel(QStringLiteral("Label10"), QStringLiteral("計算中！！"), this);
        wait->setFont(pGothic(14.25, true));
        wait->setAlignment(Qt::AlignCenter);
        wait->setStyleSheet(QStringLiteral("background: yellow;"));
        wait->setGeometry(twips(12600), twips(1620), twips(2400), twips(480));
        wait->hide();
    }
}

// Tallies m_range again with the wait label up and the panels locked. Screens built without the
// label tally directly. The return value is that of tallyAndShow.
bool FloorTallyForm::rerunWaiting()
{
    auto* wait = findChild<QLabel*>(QStringLiteral("Label10"));
    if (!wait)
        return tallyAndShow(m_range);
    // The panels go off as a whole, so each button comes back as the run
    // leaves it (保存 by its rule after the run).
    std::vector<QWidget*> panels;
    // Only panels enabled at this moment are collected, so one that was already off is not
    // switched on at the end.
    for (const char* name : {"SSPanel1", "SSPanel2"})
        if (auto* panel = findChild<QWidget*>(QString::fromLatin1(name)); panel && panel->isEnabled()) {
            panel->setEnabled(false);
            panels.push_back(panel);
        }
    wait->show();
    wait->raise();
    // repaint draws at once. The tally runs before control returns to the event loop, so a normal
    // update would show the label only when the work is over.
    wait->repaint();
    const bool ok = tallyAndShow(m_range);
    wait->hide();
    for (QWidget* panel : panels)
        panel->setEnabled(true);
    return ok;
}

void FloorTallyForm::buildDateBoxes(QFrame* top)
{
    struct D {
        const char* box;
        int bytes, x, w;
        const char* label;
        const char* unit;
        int unitX;
    };
    const D dates[] = {{"txtYear", 4, 8730, 780, "Label18", "年", 9585},
                       {"txtMonth", 2, 9945, 420, "Label17", "月", 10440},
                       {"txtDay", 2, 10755, 420, "Label13", "日", 11250}};
    for (const D& d : dates) {
        TextBox* b = makeTextBox(QString::fromLatin1(d.box), top, d.bytes, ImeMode::Off, true);
        b->setAlignment(Qt::AlignRight);
        b->setFont(gothic(12, true));
        b->setGeometry(twips(d.x), twips(620), twips(d.w), twips(360));
        // Closes the menu's way of pasting; controlKeyDown turns away the paste keys.
        noPasteMenu(b);
        QLabel* unit = makeLabel(QString::fromLatin1(d.label), QString::fromUtf8(d.unit), top);
        unit->setFont(gothic(12, true));
        unit->move(twips(d.unitX), twips(680));
    }
}

// Builds the panel that asks for the floors. run is called by the run button and by a key listed
// under its name; the other buttons of the panel only fill the boxes.
void FloorTallyForm::buildRangePanel(const RangePanelLayout& layout, std::function<void()> run)
{
    m_questionTitle = QString::fromUtf8(layout.questionTitle);
    m_runName = QString::fromLatin1(layout.runName);
    QFrame* panel = makePanel(QStringLiteral("pnlInputKai"), this);
    // With the weight kind beside the floors the panel is wider.
    panel->setGeometry(twips(layout.x), twips(2340), twips(m_ctx.weightKind ? 7080 : 6600), twips(3180));
    panel->setAutoFillBackground(true);
    // The floor range is asked in a panel over the list.
    panel->setProperty("qmvOverlay", true);
    QLabel* hint = makeLabel(QStringLiteral("lblHanni"), QStringLiteral("階の範囲を入力してください"), panel);
    hint->setStyleSheet(QStringLiteral("color: #800000;"));
    hint->setGeometry(twips(270), twips(225), twips(6200), twips(400));
    // Reads m_registered when pressed, since loadList sets it only after the panel is built. The
    // filled pair is remembered in m_allFilled, and runRange and armSave compare against it to
    // know that all floors were asked for. Typing the same two numbers by hand does not set it.
    const auto allFloors = [this] {
        const auto [start, end] = m_registered;
        box("txtStartKai")->setText(QString::number(start));
        box("txtEndKai")->setText(QString::number(end));
        m_allFilled = std::pair{start, end};
    };
    auto* all = addButton("ALLKAIB", "登録されている全ての階", panel, allFloors);
    // The key's version also moves the focus to the run button, so the range can be started from
    // the keyboard straight away.
    m_actions.insert(QString::fromLatin1(kAllFloorsKey), [this, allFloors] {
        allFloors();
        control<QPushButton>(m_runName)->setFocus();
    });
    all->setGeometry(twips(1800), twips(720), twips(3375), twips(495));
    QLabel* l7 = makeLabel(QStringLiteral("Label7"), QStringLiteral("階指定"), panel);
    l7->setStyleSheet(QStringLiteral("color: #800000;"));
    l7->move(twips(960), twips(1440));
    makeLabel(QStringLiteral("Label3"), QStringLiteral("階　～"), panel)->move(twips(3270), twips(1440));
    makeLabel(QStringLiteral("Label4"), QStringLiteral("階"), panel)->move(twips(5250), twips(1440));
    QLabel* l6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Ｒ階=76、ﾍﾟﾝﾄﾊｳｽ階=77、階なし=78"), panel);
    l6->setFont(pGothic(9.75, false));
    l6->move(twips(layout.noteX), twips(1920));
    for (const auto& [name, x] : {std::pair{"txtStartKai", 2235}, std::pair{"txtEndKai", 4260}}) {
        TextBox* b = makeTextBox(QString::fromLatin1(name), panel, 3, ImeMode::Off);
        b->setAlignment(Qt::AlignCenter);
        b->setGeometry(twips(x), twips(1372), twips(915), twips(420));
        noPasteMenu(b);
    }
    const struct {
        const char* name;
        const char* caption;
        const char* floor;
        int x;
    } singles[] = {{"RkaiB", "R階のみ", "76", 120}, {"PHkaiB", "ＰＨ階のみ", "77", 1260}, {"NOkaiB", "階無のみ", "78", 2400}};
    // Each of these puts one special floor into both boxes. They are made with makeButton, so no
    // key finds them in m_actions.
    for (const auto& s : singles) {
        const QString floor = QString::fromLatin1(s.floor);
        auto* b = makeButton(QString::fromLatin1(s.name), QString::fromUtf8(s.caption), panel, [this, floor] {
            box("txtStartKai")->setText(floor);
            box("txtEndKai")->setText(floor);
        });
        // The screens' ordinary type.
        b->setFont(pGothic(kDesignPointSize, false));
        b->setGeometry(twips(s.x), twips(2280), twips(975), twips(510));
    }
    auto* go = addButton(layout.runName, layout.runCaption, panel, std::move(run));
    go->setGeometry(twips(3720), twips(2280), twips(2700), twips(510));
    buildWeightKind(panel);
}

QPushButton* FloorTallyForm::button(const char* name) const
{
    return control<QPushButton>(QString::fromLatin1(name));
}

TextBox* FloorTallyForm::box(const char* name) const
{
    return control<TextBox>(QString::fromLatin1(name));
}

// isHidden tells whether the panel itself was hidden. isVisible would also be false while the form
// as a whole is not on the screen yet.
bool FloorTallyForm::shows(const char* panel) const
{
    QWidget* w = control(QString::fromLatin1(panel));
    return w && !w->isHidden();
}

// A shown panel is raised as well, because the range panel lies over the list and must not end up
// behind it.
void FloorTallyForm::showPanel(const char* panel, bool shown)
{
    QWidget* w = control(QString::fromLatin1(panel));
    w->setVisible(shown);
    if (shown)
        w->raise();
}

// ---- loading and leaving ------------------------------------------------------

bool FloorTallyForm::loadList()
{
    // Runs ahead of everything else, so what it sets up is in place when the project is opened and
    // the floors are read.
    if (m_ctx.onLoad)
        m_ctx.onLoad();
    Session& s = session();
    std::optional<std::pair<int, int>> floors;
    try {
        m_ctx.openProject();
        // The repair comes before the floors are read, so that the registered range and the
        // foundation flag describe the repaired rows.
        if (m_ctx.repairAtLoad)
            tally::repairFloorsAndMembers(*s.dbGenba);
        floors = tally::registeredFloors(*s.dbGenba);
        // Floor 0 is the foundation. runRange uses the flag to decide whether an all-floors run
        // has to start there.
        m_foundation = tally::floorHasRows(*s.dbGenba, 0);
    } catch (const std::exception& e) {
        sayFailure(e);
        // The form is unloaded by this call, so the method leaves at once and reports false
        // instead of filling in controls.
        cmdExit_Click();
        return false;
    }
    // An empty list and a list without a row on the floors -5 to 78 have
    // nothing to tally: the menu comes back, as the end button shows it.
    if (!floors) {
        MsgBox(noDataMessage(), Mb::OKOnly, m_ctx.noDataTitle);
        cmdExit_Click();
        return false;
    }
    m_registered = *floors;
    // A customer code of 0 counts as none, and its box stays empty.
    if (s.CurTorihikiCd != 0)
        control<QLabel>(QStringLiteral("lblKykCd"))->setText(QString::number(s.CurTorihikiCd));
    control<QLabel>(QStringLiteral("lblKykNa"))->setText(s.CurTorihikiNa);
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    QLabel* hint = control<QLabel>(QStringLiteral("lblHanni"));
    // The context's own wording goes first. Otherwise the lowest registered floor decides: if even
    // that one is above the ordinary floors, only special floors hold data and no span is named.
    if (m_ctx.registeredText)
        hint->setText(m_ctx.registeredText(m_registered.first, m_registered.second, m_foundation));
    else if (m_registered.first <= tally::kKaiLastOrdinary)
        hint->setText(QStringLiteral("データは%1～%2まで登録されています。")
                          .arg(reports::plainFloorText(m_registered.first), reports::plainFloorText(m_registered.second)));
    else
        hint->setText(QStringLiteral("データは R階 ﾍﾟﾝﾄﾊｳｽ 階なし のみです。"));
    // The date belongs to printing; openPrintPanel enables these boxes.
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        box(d)->setEnabled(false);
    showPanel("pnlInputKai", true);
    showWeightKind();
    box("txtStartKai")->setFocus();
    return true;
}

// Returns from a shown result to the question for the floors. The numbers in the two floor boxes
// are left standing.
void FloorTallyForm::backToRange()
{
    if (m_ctx.onRangeChange) {
        m_ctx.onRangeChange();
        showShapeCaptions();
        // cmdHoop, cmdTei and their labels exist only on screens with a hoop choice, hence the
        // null test.
        for (const QString& w : {QStringLiteral("cmdHoop"), QStringLiteral("Label8"), QStringLiteral("Label9"),
                                 QStringLiteral("cmdTei"), m_plateLabel, QStringLiteral("ZaishituTXT")})
            if (QWidget* c = control(w))
                c->hide();
        showChoiceTexts();
        applyCaptions();
    }
    // The remembered pair goes although the boxes still show it, so the all-floors button has to
    // be used again before the next tally can be saved.
    m_allFilled.reset();
    if (m_ctx.save)
        for (const char* b : {"cmdSave", "cmdLoad"})
            button(b)->setEnabled(false);
    if (m_ctx.correctionLimits) {
        // A new range takes a new add-on.
        TextBox* rate = box("Text1");
        // Undoes the lock that Command2 sets after a run. Enabling the box matters beyond typing,
        // because askCorrectionOrAddOn reads a disabled box as an add-on already used.
        rate->clear();
        rate->setEnabled(true);
        for (const char* w : {"Text1", "Command2", "Label5"})
            control(QString::fromLatin1(w))->hide();
        // clear() reports through textChanged only if there was text, so the rate is reset here in
        // any case.
        m_rate = 0;
    }
    showPanel("pnlInputKai", true);
    box("txtStartKai")->setFocus();
}

void FloorTallyForm::showWeightKind()
{
    if (!m_ctx.weightKind)
        return;
    // Values other than 1 select option 0. setChecked does not raise clicked, so showing the
    // stored kind does not store it again.
    const int kind = m_ctx.weightKind() == 1 ? 1 : 0;
    control<QRadioButton>(QStringLiteral("Opt1(%1)").arg(kind))->setChecked(true);
}

// Leaves for the menu. The guard on ending() keeps a second Escape or click from unloading the
// form twice, and the two filters go back to 0 for whatever uses them next.
void FloorTallyForm::cmdExit_Click()
{
    if (ending())
        return;
    Zaisitu_Kubun() = 0;
    Zairyou_Kubun() = 0;
    if (m_ctx.onExit)
        m_ctx.onExit();
    // The navigator and the menu name are taken into locals first, since m_ctx may be gone with
    // the form once unload returns.
    Navigator& nav = navigator();
    const QString menu = m_ctx.menu;
    nav.unload(m_formName);
    nav.show(menu);
}

// ---- control events -------------------------------------------------------------

bool FloorTallyForm::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    // Text1, the add-on box, is left to ordinary editing, pasting included. The remaining text
    // boxes are floor or date boxes.
    auto* b = qobject_cast<TextBox*>(control);
    if (!b || b->objectName() == QLatin1String("Text1"))
        return false;
    // Returning true marks the key as used up, so the paste does not reach the box.
    if (isPasteKey(vbKey, shift))
        return true;
    if (b == box("txtStartKai") || b == box("txtEndKai"))
        return floorBoxKey(b, vbKey);
    return dateKey(b, vbKey);
}

void FloorTallyForm::controlKeyPress(QWidget* control, int* ascii)
{
    auto* b = qobject_cast<TextBox*>(control);
    if (!b || b->objectName() == QLatin1String("Text1"))
        return;
    // The floor boxes take more than digits, because basements need a minus sign; wrong text is
    // refused later by floorBoxKey or checkedRange. The date boxes are limited to digits as they
    // are typed.
    if (b == box("txtStartKai") || b == box("txtEndKai")) {
        if (*ascii == 22)
            *ascii = 0;
        return;
    }
    digitsOnly(ascii);
}

void FloorTallyForm::controlGotFocus(QWidget* control)
{
    auto* b = qobject_cast<TextBox*>(control);
    if (!b || b->objectName() == QLatin1String("Text1"))
        return;
    // The proposal goes in before the text is selected, so the first key typed replaces it.
    if (b != box("txtStartKai") && b != box("txtEndKai"))
        proposeDate(b);
    b->selectAll();
}

// ---- the floor range ---------------------------------------------------------------

bool FloorTallyForm::floorBoxKey(TextBox* b, int vbKey)
{
    // Up and Enter move between the boxes; other keys go back to the box. Enter only checks and
    // moves the focus on, and checkedRange checks again when the run starts, because the run
    // button can be reached without Enter.
    TextBox* start = box("txtStartKai");
    TextBox* end = box("txtEndKai");
    if (vbKey == VbKey::Up) {
        if (b == end)
            start->setFocus();
        return true;
    }
    if (vbKey != VbKey::Return)
        return false;
    QPushButton* run = control<QPushButton>(m_runName);
    const int n = boxNumber(b->text());
    // A text that is no number is refused like a wrong floor.
    if (!hasNumber(b->text())) {
        refuseBox(b);
        return true;
    }
    // With floors 1 to 12 registered, 5 leads to the end box, 20 is refused, and 76 is copied into
    // the end box with the focus going to the run button. Every number above the ordinary floors
    // takes that last way, even one such as 999 that checkedRange refuses afterwards.
    if (b == start) {
        if (n >= m_registered.first && n <= m_registered.second) {
            end->setFocus();
        } else if (n <= tally::kKaiLastOrdinary) {
            refuseBox(b);
        } else {
            end->setText(b->text());
            run->setFocus();
        }
        return true;
    }
    // The end may not pass the top registered floor nor lie below the start. With 12 as the top
    // and 3 as the start, 12 is accepted while 15 and 2 are refused.
    if (n <= m_registered.second && boxNumber(start->text()) <= n)
        run->setFocus();
    else
        refuseBox(b);
    return true;
}

void FloorTallyForm::refuseBox(TextBox* b)
{
    Beep();
    b->setFocus();
    b->selectAll();
}

// Turns the two boxes into a range, or puts the focus on the box at fault and returns nothing. The
// special-floor flags are not set here; askSpecialFloors does that next.
std::optional<FloorRange> FloorTallyForm::checkedRange()
{
    TextBox* start = box("txtStartKai");
    TextBox* end = box("txtEndKai");
    // Tests against the limits for floors in general, not against the registered ones as
    // floorBoxKey does. hasNumber is needed because an empty box would otherwise count as floor 0.
    const auto inRange = [](const TextBox* b) {
        const int n = boxNumber(b->text());
        return hasNumber(b->text()) && n >= tally::kKaiLowest && n <= tally::kKaiHighest;
    };
    if (m_ctx.sayEmptyBoxes) {
        // The boxes are said empty by name; the end only where it is read.
        if (start->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("開始階が設定されていません"), Mb::OKOnly);
            return std::nullopt;
        }
        if (end->text().trimmed().isEmpty() && boxNumber(start->text()) <= tally::kKaiLastOrdinary) {
            MsgBox(QStringLiteral("終了階が設定されていません"), Mb::OKOnly);
            return std::nullopt;
        }
    }
    if (!inRange(start)) {
        refuseBox(start);
        return std::nullopt;
    }
    FloorRange r;
    r.start = static_cast<int16_t>(boxNumber(start->text()));
    if (r.specialAlone()) {
        // A range of special floors up to the no-floor rows where the
        // program takes one; else (and without an end) the floor alone.
        if (m_ctx.specialRanges && r.start < tally::kKaiNoFloor && !end->text().trimmed().isEmpty()) {
            // With special ranges allowed, 76 to 78 is taken as typed and 77 to 76 is refused. A
            // start of 78 does not come here, as no special floor follows it.
            if (!inRange(end) || boxNumber(end->text()) < r.start) {
                refuseBox(end);
                return std::nullopt;
            }
            r.end = static_cast<int16_t>(boxNumber(end->text()));
            return r;
        }
        // Written back to the box so that the screen shows the range that is really run. Whatever
        // end was typed is replaced.
        end->setText(QString::number(r.start));
        r.end = r.start;
        return r;
    }
    if (!inRange(end) || boxNumber(end->text()) < r.start) {
        refuseBox(end);
        return std::nullopt;
    }
    r.end = static_cast<int16_t>(boxNumber(end->text()));
    return r;
}

// Asks for each special floor whether it joins a range of ordinary floors. There is a question
// only if the range ends below the roof and the floor has rows; otherwise the flag is false. For 1
// to 12 with rows on the roof alone, one question appears.
void FloorTallyForm::askSpecialFloors(FloorRange& range)
{
    Database& db = *session().dbGenba;
    const struct {
        bool FloorRange::*flag;
        int floor;
        const char* question;
    } specials[] = {{&FloorRange::roof, tally::kKaiRoof, "Ｒ階を含めますか？"},
                    {&FloorRange::penthouse, tally::kKaiPenthouse, "Ｐ階を含めますか？"},
                    {&FloorRange::noFloor, tally::kKaiNoFloor, "階なしを含めますか？"}};
    for (size_t i = 0; i < std::size(specials); ++i) {
        const auto& sp = specials[i];
        // specialTitles is read by position, so its entries must follow the order of this table:
        // roof, penthouse, no floor.
        const QString title = m_ctx.specialTitles[i].isEmpty() ? m_questionTitle : m_ctx.specialTitles[i];
        range.*sp.flag = false;
        const bool sized = m_ctx.noFloorNeedsSize && sp.floor == tally::kKaiNoFloor;
        if (range.end < tally::kKaiRoof && tally::floorHasRows(db, sp.floor, sized))
            range.*sp.flag = MsgBox(QString::fromUtf8(sp.question), Mb::YesNo + Mb::Question, title) == Mb::Yes;
    }
}

void FloorTallyForm::labelRange(const FloorRange& range)
{
    // When special floors were included, the label names those and not the span: 1 to 12 with the
    // roof shows "Ｒ階を含む。".
    const QString inclusion = inclusionText(range);
    m_lblKai->setText(inclusion.isEmpty() ? QStringLiteral("【") + reports::plainFloorText(range.start) + QStringLiteral("～")
                                                + reports::plainFloorText(range.end) + QStringLiteral("】")
                                          : inclusion);
    // Where floors are named as storeys, a special floor alone is named.
    if (m_ctx.floorLabels == tally::FloorLabelStyle::Storey && range.specialAlone() && range.lastSpecial() == range.start) {
        // The index relies on the three special floors being consecutive numbers: 76 gives 0, 77
        // gives 1 and 78 gives 2. The condition above has already limited start to them.
        const char* const names[] = {"Ｒ階", "ＰＨ階", "階なし"};
        m_lblKai->setText(QString::fromUtf8(names[range.start - tally::kKaiRoof]));
    }
}

// The controls that tally the shown range again.
static const char* const kRerunControls[] = {"ZaishituR", "ZairyouR", "cmdHoop", "cmdTei"};

// Brings the screen into its state after a successful range run: the range panel goes, and the
// switches and commands become usable.
void FloorTallyForm::showResult(const FloorRange& range)
{
    labelRange(range);
    for (const char* w : {"ZaishituR", "ZaishituTXT", "ZairyouR", "ZairyouTXT"})
        control(QString::fromLatin1(w))->show();
    // loadedShown may have switched these off, so a fresh tally switches them on again. Not every
    // screen has the shape buttons.
    for (const char* w : kRerunControls)
        if (QWidget* c = control(QString::fromLatin1(w)))
            c->setEnabled(true);
    showPanel("pnlInputKai", false);
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdJShuusei"})
        button(b)->setEnabled(true);
    showChoiceTexts();
    showShapeOptions();
    armSave(range);
    showWeightKind();
    if (m_ctx.weightKind)
        control<QLabel>(QStringLiteral("lblJsyu"))
            ->setText(m_ctx.weightKind() == 1 ? QStringLiteral("取付重量") : QStringLiteral("定尺重量"));
}

// Brings the screen into its state for a tally that was loaded instead of run. The range and
// filter come from the loaded tally, and the switches that would tally again are disabled, unlike
// after showResult.
void FloorTallyForm::loadedShown(const tally::FloorTally& loaded)
{
    m_range = loaded.range;
    if (!m_ctx.Zaisitu_Kubun)
        m_ownSteel = loaded.filter.steelClasses == std::vector<int>{2} ? 1 : 0;
    // A tally with totals alone counts as corrected by hand, and its weights cannot be corrected
    // further here, so the correction button stays off below.
    m_handCorrected = loaded.totalsOnly;
    if (m_ctx.loadedFlag)
        *m_ctx.loadedFlag = 1;
    labelRange(loaded.range);
    showPanel("pnlInputKai", false);
    for (const char* w : {"ZaishituR", "ZaishituTXT", "ZairyouR", "ZairyouTXT"})
        control(QString::fromLatin1(w))->show();
    showShapeOptions();
    for (const char* w : kRerunControls)
        if (QWidget* c = control(QString::fromLatin1(w)))
            c->setEnabled(false);
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou"})
        button(b)->setEnabled(true);
    button("cmdJShuusei")->setEnabled(!loaded.totalsOnly);
    showChoiceTexts();
    showShapeCaptions();
    if (m_ctx.save) {
        button("cmdSave")->setEnabled(false);
        button("cmdLoad")->setEnabled(true);
    }
}

// Decides whether the shown tally may be saved; loading is offered in any case. Saving needs the
// boxes as the all-floors button filled them, every special floor that has rows included, and no
// hand correction. If the roof has rows and its question was answered with No, saving stays off.
void FloorTallyForm::armSave(const FloorRange& range)
{
    if (!m_ctx.save)
        return;
    button("cmdLoad")->setEnabled(true);
    Database& db = *session().dbGenba;
    const std::pair<bool, int> specials[] = {
        {range.roof, tally::kKaiRoof}, {range.penthouse, tally::kKaiPenthouse}, {range.noFloor, tally::kKaiNoFloor}};
    bool everySpecial = true;
    // The database is asked only about floors that were left out, and no longer once one of them
    // has rows.
    for (const auto& [taken, floor] : specials)
        everySpecial = everySpecial
                       && (taken || !tally::floorHasRows(db, floor, m_ctx.noFloorNeedsSize && floor == tally::kKaiNoFloor));
    const bool whole = m_allFilled && boxNumber(box("txtStartKai")->text()) == m_allFilled->first
                       && boxNumber(box("txtEndKai")->text()) == m_allFilled->second;
    button("cmdSave")->setEnabled(whole && everySpecial && !m_handCorrected);
}

void FloorTallyForm::showChoiceTexts()
{
    // Without own choices the texts are written by stepFilter as it steps, and nothing may
    // overwrite them here.
    if (!ownChoices())
        return;
    control<QLabel>(QStringLiteral("ZairyouTXT"))->setText(m_ctx.material.text());
    control<QLabel>(QStringLiteral("ZaishituTXT"))->setText(m_ctx.steel.text());
    fitChoiceLabels();
}

// Fits each choice text into its row again; called whenever a text, a neighbour's visibility or
// the form's width has changed.
void FloorTallyForm::fitChoiceLabels()
{
    // A long choice ("異形･ネジ･高強度･スリット") keeps to the room before the
    // next control of its row, in smaller type where it needs to.
    static const char* const kOriginalFont = "qmvChoiceFont";
    for (const char* name : {"ZaishituTXT", "ZairyouTXT"}) {
        auto* label = control<QLabel>(QString::fromLatin1(name));
        if (!label)
            continue;
        QWidget* band = label->parentWidget();
        // Starts with the rest of the band and is cut down to the nearest visible control on the
        // right that overlaps the label in height. A label at 500 in a band of 900 has 400; a
        // neighbour at 650 leaves 150, and the margin makes it 148.
        int room = band->width() - label->x();
        for (QWidget* other : band->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != label && !other->isHidden() && other->x() > label->x()
                && other->y() < label->y() + label->height() && label->y() < other->y() + other->height())
                room = std::min(room, other->x() - label->x());
        room -= 2;
        // Nor below the band it stands on.
        const int high = band->height() - label->y();
        // The first font is kept on the label, because each call has to start from it. Starting
        // from the current one would shrink the text a little more at every resize and never let
        // it grow back.
        if (!label->property(kOriginalFont).isValid())
            label->setProperty(kOriginalFont, label->font());
        QFont f = label->property(kOriginalFont).value<QFont>();
        const double start = f.pointSizeF();
        // Tries full size, then 0.9, 0.81 and so on down to about 0.53 of it, and stops at the
        // first that fits. If none fits, the smallest stays and the resize below cuts the text
        // off.
        for (double share = 1.0; share > 0.5; share *= 0.9) {
            f.setPointSizeF(start * share);
            const QFontMetrics fm(f);
            if (fm.horizontalAdvance(label->text()) + 2 <= room && fm.height() <= high)
                break;
        }
        label->setFont(f);
        const QFontMetrics fm(f);
        // The upper limits keep the label off its neighbour and inside the band. The lower limit
        // of 1 covers a room or height that has come out at zero or less.
        label->resize(std::max(1, std::min(fm.horizontalAdvance(label->text()) + 2, room)),
                      std::max(1, std::min(std::max(label->height(), fm.height()), high)));
    }
}

// A null hoopChoice means the screen has no shape options, and the other shape methods test the
// same pointer. plateChoice must be set along with it, since both are dereferenced later.
void FloorTallyForm::buildShapeOptions(QFrame* top, int x)
{
    if (!m_ctx.hoopChoice)
        return;
    const struct {
        const char* name;
        const char* text;
        int x, y;
    } labels[] = {{"Label9", "溶接閉鎖型フープ", 0, 120}, {"Label8", "(形状No87)を", 0, 400}, {nullptr, "定着板", 1300, 1130}};
    for (const auto& l : labels) {
        QLabel* label = makeLabel(l.name ? QString::fromLatin1(l.name) : m_plateLabel, QString::fromUtf8(l.text), top);
        label->setFont(pGothic(9.75, false));
        label->move(twips(x + l.x), twips(l.y));
        label->hide();
    }
    const struct {
        const char* name;
        int32_t* choice;
        int dx, y;
    } options[] = {{"cmdHoop", m_ctx.hoopChoice, 1650, 200}, {"cmdTei", m_ctx.plateChoice, 2200, 1080}};
    for (const auto& o : options) {
        // The button works directly on the context's value through this pointer, so that value has
        // to outlive the form.
        int32_t* choice = o.choice;
        const char* name = o.name;
        QPushButton* b = addButton(name, "含む", top, [this, choice] { stepShapeOption(choice); });
        b->setFont(pGothic(9.75, true));
        b->setGeometry(twips(x + o.dx), twips(o.y), twips(800), twips(360));
        b->hide();
    }
}

// Offers a shape option only if the last tally found such shapes and the context does not rule the
// group out; without shapeGroups both are allowed. It reads lastTally, so it belongs after a run.
// With no tally yet both stay hidden.
void FloorTallyForm::showShapeOptions()
{
    if (!m_ctx.hoopChoice)
        return;
    const tally::FloorTally* t = lastTally();
    const auto [hoopOffered, plateOffered] = m_ctx.shapeGroups ? m_ctx.shapeGroups() : std::pair{true, true};
    const bool hoops = t && t->hoopsPresent && hoopOffered;
    const bool plates = t && t->platesPresent && plateOffered;
    for (const char* w : {"cmdHoop", "Label8", "Label9"})
        control(QString::fromLatin1(w))->setVisible(hoops);
    for (const QString& w : {QStringLiteral("cmdTei"), m_plateLabel})
        control(w)->setVisible(plates);
    // Showing or hiding these controls changes the room the choice texts have.
    fitChoiceLabels();
}

QString FloorTallyForm::shapeOptionText(int32_t choice)
{
    switch (choice) {
    case 1:
        return QStringLiteral("含まず");
    case 2:
        return QStringLiteral("のみ");
    // 0 and any unexpected value read as included.
    default:
        return QStringLiteral("含む");
    }
}

void FloorTallyForm::showShapeCaptions()
{
    if (!m_ctx.hoopChoice)
        return;
    button("cmdHoop")->setText(shapeOptionText(*m_ctx.hoopChoice));
    button("cmdTei")->setText(shapeOptionText(*m_ctx.plateChoice));
    // The label reads on into the button: "(形状No87)を" goes with 含む and 含まず, but not with のみ, so
    // the particle is dropped for 2.
    control<QLabel>(QStringLiteral("Label8"))
        ->setText(*m_ctx.hoopChoice == 2 ? QStringLiteral("(形状No87)") : QStringLiteral("(形状No87)を"));
}

// Carries one range from the boxes to the shown result. If the check refuses or the tally fails,
// it stops early and the range panel stays open for another try.
void FloorTallyForm::runRange()
{
    auto range = checkedRange();
    if (!range)
        return;
    // The hook may change the shape choices, so their captions are written again before the tally
    // uses them.
    if (m_ctx.beforeRangeRun) {
        m_ctx.beforeRangeRun();
        showShapeCaptions();
    }
    askSpecialFloors(*range);
    // 全ての階 shows the lowest basement to the top storey; where a range
    // from below ground leaves the foundation out, every floor is the range
    // from the foundation, which takes the basements too. The screen names
    // the range as typed.
    const FloorRange typed = *range;
    const bool allFilled = m_allFilled && range->start == m_allFilled->first && range->end == m_allFilled->second;
    // With floors -2 to 12 registered and rows on the foundation, the all-floors run goes to the
    // tally as 0 to 12.
    if (allFilled && m_ctx.allFloorsFromFoundation && m_foundation && range->start < 0 && range->end > 0)
        range->start = 0;
    if (!tallyAndShow(*range))
        return;
    showResult(*range);
    // showResult has labelled the range as tallied, so the typed one is put back last. Saving is
    // not affected by the changed start, because armSave compares the boxes.
    labelRange(typed);
}

// Steps the choice through 0, 1, 2 and back to 0, which reads 含む, 含まず, のみ, 含む, and tallies again.
// showShapeOptions comes last because it depends on the tally just made.
void FloorTallyForm::stepShapeOption(int32_t* choice)
{
    *choice = (*choice + 1) % 3;
    showShapeCaptions();
    rerunWaiting();
    showShapeOptions();
}

void FloorTallyForm::buildWeightKind(QFrame* panel)
{
    if (!m_ctx.weightKind)
        return;
    // A frame of their own makes the two radio buttons exclude each other and nothing else. Their
    // names, Opt1(0) and Opt1(1), are the ones showWeightKind builds.
    auto* frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    // Right of the floor boxes, clear of the note under them.
    frame->setGeometry(twips(5700), twips(1000), twips(1200), twips(880));
    const char* const captions[] = {"定尺", "取付"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        option->setObjectName(QStringLiteral("Opt1(%1)").arg(i));
        option->setFont(pGothic(9.75, true));
        option->setGeometry(twips(100), twips(60 + 400 * i), twips(1050), twips(360));
        watchControl(option);
        // clicked answers only to the user, not to setChecked. The choice is just stored here; no
        // tally is started.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            runReported(m_formName, [this, i] { m_ctx.storeWeightKind(i); });
        });
    }
}

// Moves a filter to its next value, going from the last back to 0: with five names, 4 is followed
// by 0. A value outside the list is left as it is along with its text, and the tally runs all the
// same.
void FloorTallyForm::stepFilter(int16_t& filter, const std::vector<const char*>& names, const char* label)
{
    const int count = static_cast<int>(names.size());
    if (filter >= 0 && filter < count) {
        filter = static_cast<int16_t>((filter + 1) % count);
        control<QLabel>(QString::fromLatin1(label))->setText(QString::fromUtf8(names[size_t(filter)]));
        fitChoiceLabels();
    }
    tallyAndShow(m_range);
}

void FloorTallyForm::ZairyouR_Click()
{
    if (ownChoices()) {
        chooseAndRerun(m_ctx.material, "ZairyouTXT");
        return;
    }
    // The position in this list is the filter value itself, so the order must not change.
    stepFilter(Zairyou_Kubun(), {"すべて", "生材", "生材加工", "切断", "切断加工"}, "ZairyouTXT");
}

// Lets the user choose elsewhere and tallies again once the choice is made. The callback may come
// after this form has closed, so it holds a QPointer and does nothing if the form is gone.
void FloorTallyForm::chooseAndRerun(const FloorTallyContext::Choice& choice, const char* label)
{
    QPointer<FloorTallyForm> self(this);
    const auto after = choice.textAfterChoice;
    choice.choose(navigator(), [self, after, label] {
        if (!self)
            return;
        self->rerunWaiting();
        self->showChoiceTexts();
        // Comes after showChoiceTexts on purpose, as it replaces the text that call has just
        // written to the label.
        if (after)
            self->control<QLabel>(QString::fromLatin1(label))->setText(after());
        self->showShapeOptions();
    });
}

void FloorTallyForm::ZaishituR_Click()
{
    if (ownChoices()) {
        chooseAndRerun(m_ctx.steel, "ZaishituTXT");
        return;
    }
    stepFilter(Zaisitu_Kubun(), {"異形(NXW含まず)", "ウルボン", "ＮＸＷ"}, "ZaishituTXT");
}

// ---- correction and add-on ----------------------------------------------------------

void FloorTallyForm::buildAddOnInput(QFrame* panel, std::function<void()> run)
{
    TextBox* rate = makeTextBox(QStringLiteral("Text1"), panel, 0, ImeMode::Off);
    rate->setAlignment(Qt::AlignRight);
    rate->setFont(pGothic(12, false));
    rate->setGeometry(twips(11880), twips(360), twips(615), twips(375));
    // m_rate follows every change of the text, not only the run button: typing 5 makes it 0.05 at
    // once, and any request built from then on carries it.
    connect(rate, &QLineEdit::textChanged, this, [this](const QString& t) { m_rate = typedAddOnRate(t); });
    QLabel* l5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("％入力"), panel);
    l5->setFont(pGothic(12, false));
    l5->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    l5->setGeometry(twips(12600), twips(480), twips(2175), twips(375));
    auto* go = makeButton(QStringLiteral("Command2"), QStringLiteral("実行"), panel, [this, run = std::move(run)] {
        // The rate is checked against the tally it raises before anything runs.
        if (const tally::FloorTally* last = lastTally()) {
            if (const auto why = tally::addOnRefusal(m_rate * 100, last->unraised)) {
                Beep();
                MsgBox(*why, Mb::OKOnly | Mb::Exclamation, tally::kAddOnRefusalTitle);
                return;
            }
        }
        run();
        // One add-on per range: the box keeps the rate it ran with.
        if (m_ctx.correctionLimits) {
            // The disabled box is also the mark that the add-on has been used;
            // askCorrectionOrAddOn looks at it and backToRange lifts it.
            control(QStringLiteral("Text1"))->setEnabled(false);
            control(QStringLiteral("Command2"))->hide();
        }
    });
    go->setGeometry(twips(13560), twips(360), twips(855), twips(375));
    for (QWidget* w : {static_cast<QWidget*>(rate), static_cast<QWidget*>(l5), static_cast<QWidget*>(go)})
        w->hide();
}

// Drops the marks that belong to the tally before: the hand correction set by beginCorrection or
// loadedShown, and the context's two flags. It has to happen before armSave, which would otherwise
// keep saving off.
void FloorTallyForm::tallyReplaced()
{
    m_handCorrected = false;
    if (m_ctx.totalsChanged)
        *m_ctx.totalsChanged = 0;
    if (m_ctx.loadedFlag)
        *m_ctx.loadedFlag = 0;
}

void FloorTallyForm::askCorrectionOrAddOn()
{
    // A disabled add-on box means a rate has already run for this range, so a second one is not
    // offered and only the correction is left.
    if (m_ctx.correctionLimits && !control(QStringLiteral("Text1"))->isEnabled()) {
        if (MsgBox(QStringLiteral("再度の％増しは出来ません。一度終了するか重量修正をしてください\r\n\r\nはい＝終了、いいえ＝重量修正"),
                   Mb::YesNo, QStringLiteral("操作選択"))
            == Mb::Yes)
            return;
        beginCorrection();
        return;
    }
    if (MsgBox(QStringLiteral("％入力しますか＝はい、重量修正＝いいえ"), Mb::YesNo) == Mb::Yes) {
        for (const char* w : {"Text1", "Command2", "Label5"})
            control(QString::fromLatin1(w))->show();
        control(QStringLiteral("Text1"))->setFocus();
        return;
    }
    beginCorrection();
}

// There is no flag for a running correction; it is read from two buttons that beginCorrection
// disables and endCorrection enables. Both are also off before the first result, so the answer is
// meaningful only once a tally is shown. Disabling both for another reason would make Escape end a
// correction.
bool FloorTallyForm::correcting() const
{
    return !button("cmdMeisaiSakusei")->isEnabled() && !button("cmdKaiHenkou")->isEnabled();
}

void FloorTallyForm::beginCorrection()
{
    // Marked before the first edit, so saving stays off even if the correction is broken off
    // without a change, until tallyReplaced clears it.
    m_handCorrected = true;
    if (m_ctx.totalsChanged)
        *m_ctx.totalsChanged = 1;
    if (m_ctx.save)
        button("cmdSave")->setEnabled(false);
    MsgBox(QStringLiteral("重量修正作業を中断する場合は、ESCキーを押して下さい"), Mb::OKOnly + Mb::Information);
    // The exit button goes off too; Escape still works through kEscapeCorrection and ends the
    // correction first.
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdExit"})
        button(b)->setEnabled(false);
    m_grid->setAllowUpdate(true);
    m_grid->setMarqueeStyle(MarqueeStyle::SolidCellBorder);
    m_grid->setFocus();
    m_grid->setBookmark(QStringLiteral(" 0"));
    m_grid->setCol(1);
    m_grid->Repaint();
}

// Gives the commands back and locks the grid. The hand-corrected mark stays, so saving is not
// enabled here.
void FloorTallyForm::endCorrection()
{
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdExit"})
        button(b)->setEnabled(true);
    m_grid->setAllowUpdate(false);
    m_grid->setMarqueeStyle(MarqueeStyle::NoMarquee);
    m_grid->setFocus();
    m_grid->Repaint();
}

// Accepts an empty text or plain digits up to 2147483647. A sign, a decimal point, a blank or a
// full-width digit is refused, and so is 2147483648. For a number too long even for 64 bits
// toLongLong returns 0, so ok has to be tested after the call.
bool FloorTallyForm::weightRefused(const QString& text)
{
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return true;
    bool ok = true;
    return !text.isEmpty() && (text.toLongLong(&ok) > std::numeric_limits<int32_t>::max() || !ok);
}

// Turns a failure while printing into a message, so the form stays open and usable.
void FloorTallyForm::printGuarded(const std::function<void()>& print)
{
    try {
        print();
    } catch (const std::exception& e) {
        sayFailure(e);
    }
}

// ---- the print date ------------------------------------------------------------------

void FloorTallyForm::focusDate(TextBox* b)
{
    // The box's own focus event proposes too; a move made here does not
    // wait for it.
    b->setFocus();
    proposeDate(b);
    // Selected after the proposal, because putting new text into the box would drop the selection.
    b->selectAll();
}

void FloorTallyForm::proposeDate(TextBox* b)
{
    dates().propose(b, session(), *m_ctx.Hizuke_Hyouki, SystemInfo::now().date());
}

// Passes the key to the date handling with two callbacks: moves go through focusDate, so each box
// reached gets its proposal, and armPrints follows the entry.
bool FloorTallyForm::dateKey(TextBox* b, int vbKey)
{
    // Up from the year stays there.
    return dates().key(
        b, vbKey, printDateRules(), nullptr, [this](TextBox* to) { focusDate(to); }, [this] { armPrints(); });
}

PrintDateBoxes FloorTallyForm::dates() const
{
    return {box("txtYear"), box("txtMonth"), box("txtDay")};
}

// Built anew for each use, so a changed setting or a new day counts at the next key.
PrintDateRules FloorTallyForm::printDateRules() const
{
    return {*m_ctx.Hizuke_Hyouki == 2, m_ctx.eraChecks, SystemInfo::now().date()};
}

bool FloorTallyForm::printDateReady()
{
    // A print key may act before every box was confirmed: a box left empty
    // takes today's part, as its focus would propose it.
    const PrintDateBoxes boxes = dates();
    // All three boxes are filled before the check, since it judges the date as a whole. On a
    // refusal the focus returns to the box concerned, and the caller should print only on true.
    for (const DateBox part : {DateBox::Year, DateBox::Month, DateBox::Day})
        proposeDate(boxes.box(part));
    return boxes.ready(printDateRules(), [this](TextBox* again) { focusDate(again); });
}

} // namespace qmv::shared
