// The weight-tally programs' side of the tally screens: the steel-class and
// processing-class choices through the program's dialogs, the two inclusion
// options, and the whole-list screen's own commands: the ウルボン view with
// its surcharge and 値戻し, 異形印字 and the cumulative add 集計加算.

#include "shared/forms/TallyScreen.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace qmv::shared {

using namespace tally;

namespace {
// Label8 starts from this text both when the row is built and whenever loadChoices runs; slit-free
// modes pass it through Cut_SlitMei first.
const QString kAllClasses = QStringLiteral("異形･高強度･ネジ･スリット");
} // namespace

// The returned names are lookup keys for lbl and setShown, so buildChoices must create the labels
// from this same set. The KEIJOJS and PKEIJOJS sets stay clear of Label3, Label4, Label5 and
// Label15, which buildShapeBoxes uses for its own labels.
TallyScreen::OptionLabels TallyScreen::optionLabels() const
{
    // Each screen names the labels of its two options its own way.
    const QString name = objectName();
    if (name == QLatin1String("PGJS"))
        return {"Label15", "Label12", "Label11"};
    if (name == QLatin1String("KEIJOJS"))
        return {"Label6", "Label7", "Label11"};
    if (name == QLatin1String("PKEIJOJS"))
        return {"Label9", "Label10", "Label11"};
    // Fallback for any other object name, so a new screen lands here unless it gets a branch
    // above.
    return {"Label5", "Label3", "Label4"};
}

void TallyScreen::buildChoices(QWidget* head, QHBoxLayout* line)
{
    // The surcharge box and its ％ sign start hidden; cmdurubon_Click brings them up and
    // CmdVReturn_Click puts them away again.
    if (ownCommands()) {
        TextBox* pct = box("txtPercent", head, 2, true);
        pct->setAlignment(Qt::AlignCenter);
        line->addWidget(pct);
        QLabel* uper = label("lblUper", QStringLiteral("％"), head);
        uper->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        line->addWidget(uper);
        pct->hide();
        uper->hide();
    }
    // The button is named Command3 but runs Command3_Steel, because Command3_Click is the foreman
    // report of the actual weights.
    line->addWidget(button("Command3", QStringLiteral("材質変更"), head, &TallyScreen::Command3_Steel));
    line->addWidget(label("Label8", kAllClasses, head));
    // Shape screens get neither Command2 nor the material Label9. Shared code therefore tests
    // lbl("Label9") for null or goes through setShown and setEnabled, which skip missing controls.
    if (!m_variant.shape) {
        line->addWidget(button("Command2", QStringLiteral("材料変更"), head, &TallyScreen::Command2_Material));
        line->addWidget(label("Label9", QStringLiteral("すべて"), head));
    }
    // 計算用: never shown, the second half of the other commands.
    button("Command1", QStringLiteral("計算用"), head, &TallyScreen::Command1_Recount)->hide();
    const OptionLabels o = optionLabels();
    line->addWidget(label(o.tei, QStringLiteral("定着板"), head));
    line->addWidget(button("cmdTei", QStringLiteral("含む"), head, &TallyScreen::cmdTei_Click));
    line->addWidget(label(o.hoop, QStringLiteral("溶接閉鎖型フープ"), head));
    line->addWidget(label(o.hoopShape, QStringLiteral("(形状No87)を"), head));
    line->addWidget(button("cmdHoop", QStringLiteral("含む"), head, &TallyScreen::cmdHoop_Click));
    // The options start hidden; Show_HoopTeiOption decides from the current choices which of them
    // appear.
    setShown({"cmdTei", "cmdHoop", o.tei, o.hoop, o.hoopShape}, false);
}

void TallyScreen::buildOwnCommands(QWidget* bar, QHBoxLayout* row)
{
    row->addWidget(button("cmdPrint", QStringLiteral("合計表印字(F1)"), bar, &TallyScreen::cmdPrint_Click));
    row->addWidget(button("cmdUSum", QStringLiteral("ｳﾙﾎﾞﾝ集計(F2)"), bar, &TallyScreen::cmdUSum_Click));
    row->addWidget(button("cmdurubon", QStringLiteral("ｳﾙﾎﾞﾝ%増し(F3)"), bar, &TallyScreen::cmdurubon_Click));
    row->addWidget(button("cmdPrint2", QStringLiteral("異形印字(F3)"), bar, &TallyScreen::cmdPrint2_Click));
    row->addWidget(button("cmdMeisai", QStringLiteral("明細表示(F5)"), bar, &TallyScreen::cmdMeisai_Click));
    row->addWidget(button("Command6", QStringLiteral("集計加算（F6)"), bar, &TallyScreen::Command6_Click));
    row->addWidget(button("cmdExit", QStringLiteral("終了（Esc）"), bar, &TallyScreen::cmdExit_Click));
    row->addWidget(button("CmdVReturn", QStringLiteral("値戻し(F4)"), bar, &TallyScreen::CmdVReturn_Click));
    QLabel* held = label("hozon", QStringLiteral("集計累積保存中解除はＦ６を押す"), bar);
    held->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
    row->addWidget(held);
    // cmdUSum_Click reveals the two surcharge commands, while loadChoices shows the held notice if
    // the profile reports a cumulative sum in progress.
    for (const char* n : {"cmdurubon", "CmdVReturn", "hozon"})
        control<QWidget>(QString::fromLatin1(n))->hide();
}

// A name without a control is skipped, so one list can serve screens with different buttons.
// Enabling does not reveal: a hidden button stays hidden until setShown is called for it.
void TallyScreen::setEnabled(std::initializer_list<const char*> names, bool on)
{
    for (const char* n : names)
        if (auto* w = control<QWidget>(QString::fromLatin1(n)))
            w->setEnabled(on);
}

void TallyScreen::setShown(std::initializer_list<const char*> names, bool on)
{
    for (const char* n : names)
        if (auto* w = control<QWidget>(QString::fromLatin1(n)))
            w->setVisible(on);
}

int32_t TallyScreen::percent() const
{
    TextBox* b = ownCommands() ? tbox("txtPercent") : nullptr;
    return b ? static_cast<int32_t>(vb::Val(b->text())) : 0;
}

// Decides whether the steel caption loses its slit wording. Classes 8 to 14 depend on slitFreeMode
// alone; class 15 is cut in modes 1 and 3, and in mode 4 only with withAll. So for mode 4 and
// class 15, Command1_Recount leaves the caption whole on its first call and cuts it on the second,
// after the tally.
void TallyScreen::cutSlitWords(bool withAll)
{
    const TallyChoices& c = m_ctx.profile.choices;
    const int32_t mode = *c.SyukeiMode;
    const int32_t sel = *c.ZaishituSel;
    const bool cut = (slitFreeMode(mode) && sel >= 8 && sel <= 14)
                     || (sel == 15 && (mode == 1 || mode == 3 || (withAll && mode == 4)));
    if (cut)
        lbl("Label8")->setText(Cut_SlitMei(lbl("Label8")->text()));
}

// When steelClassLabel has no text for the selection, the caption already on the screen stays.
void TallyScreen::setSteelLabel(bool afterMaterial)
{
    if (const auto text = steelClassLabel(*m_ctx.profile.choices.ZaishituSel, afterMaterial))
        lbl("Label8")->setText(*text);
}

void TallyScreen::loadChoices()
{
    const TallyChoices& c = m_ctx.profile.choices;
    QLabel* steel = lbl("Label8");
    steel->setText(slitFreeMode(*c.SyukeiMode) ? Cut_SlitMei(kAllClasses) : kAllClasses);
    if (QLabel* material = lbl("Label9"))
        material->setText(QStringLiteral("すべて"));
    // The captions come from the stored selections, so an option value that outlives the screen is
    // shown again when it reopens.
    for (QPushButton* b : {btn("cmdTei"), btn("cmdHoop")})
        b->setText(optionCaption(b == btn("cmdTei") ? *c.TeiSel : *c.HoopSel));
    if (m_combined) {
        // Figures of several projects: nothing narrows them any more.
        const OptionLabels o = optionLabels();
        setShown({"Command2", "Command1", "Command3", "cmdHoop", "Label8", "Label9", o.hoopShape, o.hoop, "cmdTei",
                  o.tei},
                 false);
    } else if (!m_variant.ranged) {
        // A ranged screen skips this here; Form_Activate does it once m_range is set.
        Show_HoopTeiOption();
    }
    if (ownCommands()) {
        setShown({"cmdPrint2", "Command6"}, true);
        lbl("hozon")->setVisible(m_ctx.profile.cumulativeHeld && m_ctx.profile.cumulativeHeld());
    }
    // The flag is cleared before the timer is queued, so a further loadChoices cannot queue a
    // second pick.
    if (m_pickAgain) {
        m_pickAgain = false;
        // The pick comes back once this opening has finished.
        QPointer<TallyScreen> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self)
                return;
            // Both names are copied out before unload, so nothing is read from the screen once it
            // may be gone.
            Navigator& nav = self->navigator();
            const QString name = self->formName();
            const QString pick = self->m_ctx.profile.cumulativePick;
            nav.unload(name);
            nav.show(pick);
        });
    }
}

void TallyScreen::Form_Activate()
{
    if (m_ctx.profile.onActivate)
        m_ctx.profile.onActivate();
    // Combined figures offer no options, and a ranged screen waits for its range; in both cases
    // the controls stay as loadChoices left them.
    if (choices() && !m_combined && (!m_variant.ranged || m_range))
        Show_HoopTeiOption();
}

// Sets the visibility of the option buttons and labels from the choices, the ウルボン view and the
// kasan flag together. It overrides earlier setShown calls for those controls, so callers run it
// after their own showing and hiding.
void TallyScreen::Show_HoopTeiOption()
{
    const OptionLabels o = optionLabels();
    const OptionVisibility v = optionVisibility(m_ctx.profile.choices, m_urubonView, m_memory.kasan);
    setShown({o.tei}, v.teiLabel);
    setShown({"cmdTei"}, v.teiButton);
    setShown({o.hoop, o.hoopShape}, v.hoopLabels);
    setShown({"cmdHoop"}, v.hoopButton);
}

void TallyScreen::showCumulative()
{
    if (!ownCommands())
        return;
    // In the ウルボン view the add stays hidden even if the choices would allow it.
    btn("Command6")->setVisible(cumulativeOffered(m_ctx.profile.choices) && !m_urubonView);
}

// Retallies after a changed choice: locks the commands, brings options and captions in line,
// tallies, then unlocks. It does not re-enable Command1, Command2, Command3, cmdTei or cmdHoop; a
// caller that disabled those, as option does, must enable them itself.
void TallyScreen::Command1_Recount()
{
    const TallyChoices& c = m_ctx.profile.choices;
    setShown({"Command1", "Command2", "cmdHoop", "cmdTei", "Command3"}, false);
    if (QLabel* wait = lbl("WaitMsgL"))
        wait->show();
    setEnabled({"cmdPrint", "cmdurubon", "cmdMeisai", "cmdExit", "Command6", "cmdPrint2", "cmdUSum"}, false);
    // Lets the wait label and the greyed buttons be painted before the tally starts.
    QCoreApplication::processEvents();
    // A steel class different from the one last tallied resets the options, and the buttons must
    // then be recaptioned from the new values. ZaishituSelPrev is brought level further down, so a
    // second recount with the same class leaves the options alone.
    if (*c.ZaishituSel != *c.ZaishituSelPrev) {
        resetOnlyOptions(c);
        btn("cmdTei")->setText(optionCaption(*c.TeiSel));
        btn("cmdHoop")->setText(optionCaption(*c.HoopSel));
    }
    setSteelLabel(false);
    cutSlitWords(false);
    tallyNow(true);
    if (QLabel* wait = lbl("WaitMsgL"))
        wait->hide();
    // While a cumulative collection runs (kasan), the two choice buttons stay hidden and these
    // commands stay disabled; the add and the exit come back either way.
    if (!m_memory.kasan) {
        setShown({"Command2", "Command3"}, true);
        setEnabled({"cmdPrint", "cmdurubon", "cmdMeisai"}, true);
    }
    setEnabled({"Command6", "cmdExit"}, true);
    Show_HoopTeiOption();
    *c.ZaishituSelPrev = *c.ZaishituSel;
    // Second pass, now with withAll, which also covers class 15 in mode 4.
    cutSlitWords(true);
    // Material selection 15 stands for no narrowing, so the caption returns to すべて.
    if (*c.ZairyouSel == 15)
        if (QLabel* material = lbl("Label9"))
            material->setText(QStringLiteral("すべて"));
    setEnabled({"cmdPrint2", "cmdUSum"}, true);
}

void TallyScreen::Command2_Material()
{
    setShown({"Command2", "Command3", "cmdHoop"}, false);
    if (QLabel* wait = lbl("WaitMsgL"))
        wait->show();
    // The rest runs after the dialog and gets the screen as its argument; it captures nothing, so
    // no pointer to the screen is held in the lambda.
    afterDialog(m_ctx.profile.materialDialog, [](TallyScreen& t) {
        const TallyChoices& c = t.m_ctx.profile.choices;
        // A selection without a label text keeps the caption as it was.
        if (const auto text = materialClassLabel(*c.ZairyouSel))
            t.lbl("Label9")->setText(*text);
        t.setSteelLabel(true);
        // ZaishituType is replaced only when the steel class implies a weld type, and before
        // tallyNow, so the tally runs with both selections settled.
        if (const auto type = weldTypeFor(*c.ZaishituSel))
            *c.ZaishituType = *type;
        if (*c.SyukeiMode == 1 || *c.SyukeiMode == 3)
            if (*c.ZaishituSel >= 8 && *c.ZaishituSel <= 15)
                t.lbl("Label8")->setText(Cut_SlitMei(t.lbl("Label8")->text()));
        t.tallyNow(true);
        t.setShown({"Command3", "cmdHoop", "Command2"}, true);
        if (QLabel* wait = t.lbl("WaitMsgL"))
            wait->hide();
        t.showCumulative();
        *c.ZaishituSelPrev = *c.ZaishituSel;
        // Has the last word on cmdHoop, which was shown unconditionally a few steps above.
        t.Show_HoopTeiOption();
        if (slitFreeMode(*c.SyukeiMode))
            t.lbl("Label8")->setText(Cut_SlitMei(t.lbl("Label8")->text()));
    });
}

void TallyScreen::Command3_Steel()
{
    afterDialog(m_ctx.profile.steelDialog, [](TallyScreen& t) {
        const TallyChoices& c = t.m_ctx.profile.choices;
        // The recount compares the new steel class with ZaishituSelPrev: a changed class resets
        // the options, an unchanged one is just tallied again.
        t.Command1_Recount();
        t.showCumulative();
        if (*c.SyukeiMode == 1 || *c.SyukeiMode == 3)
            t.lbl("Label8")->setText(Cut_SlitMei(t.lbl("Label8")->text()));
        // Decided after the recount, which enables cmdUSum but does not touch its visibility.
        t.setShown({"cmdUSum"}, *c.UrubonUmu != 0);
    });
}

void TallyScreen::cmdTei_Click()
{
    option(false);
}

void TallyScreen::cmdHoop_Click()
{
    option(true);
}

// Steps one inclusion option to its next value and retallies. The two buttons share this path;
// hoop selects which value, button and follow-up apply.
void TallyScreen::option(bool hoop)
{
    const TallyChoices& c = m_ctx.profile.choices;
    // A reference into the shared choices: the assignment below is what the recount sees, and the
    // caption code further down reads the value as the recount left it.
    int32_t& value = hoop ? *c.HoopSel : *c.TeiSel;
    value = nextOption(value);
    setEnabled({"cmdPrint", "cmdurubon", "cmdMeisai", "Command6", "cmdExit", "Command1", "Command2", "Command3",
                "cmdTei", "cmdHoop", "cmdPrint2", "cmdUSum"},
               false);
    if (hoop)
        setEnabled({"CmdVReturn"}, false);
    // Because earlier actions leave ZaishituSelPrev equal to the selection, this recount normally
    // skips its option reset and the value just stepped survives.
    Command1_Recount();
    setEnabled({"cmdPrint", "cmdurubon", "cmdMeisai", "Command6", "cmdExit", "Command1", hoop ? "cmdHoop" : "cmdTei"},
               true);
    if (!hoop) {
        setEnabled({"Command2", "Command3", "cmdHoop"}, true);
    } else if (!m_urubonView) {
        setEnabled({"Command2", "Command3", "cmdTei"}, true);
    } else {
        // The recount may have shown these again; the ウルボン view offers none of them.
        setShown({"Command2", "Command3", "cmdTei"}, false);
    }
    showCumulative();
    *c.ZaishituSelPrev = *c.ZaishituSel;
    const int32_t mode = *c.SyukeiMode;
    if (mode == -1 || slitFreeMode(mode)) {
        btn(hoop ? "cmdHoop" : "cmdTei")->setText(optionCaption(value));
        // With value 2 the label drops its closing を; other values restore the text buildChoices
        // starts with.
        if (hoop)
            lbl(optionLabels().hoopShape)->setText(value == 2 ? QStringLiteral("(形状No87)") : QStringLiteral("(形状No87)を"));
    }
    setEnabled({"cmdPrint2", "cmdUSum"}, true);
    if (hoop)
        setEnabled({"CmdVReturn"}, true);
}

// ---- the shape screen's shape-number range

void TallyScreen::buildShapeBoxes(QWidget* bar, QHBoxLayout* row)
{
    QLabel* hint = label("Label15", QStringLiteral("【形状番号：入力後 Enterキー】"), bar);
    hint->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    row->addWidget(hint);
    QLabel* ring = label("Label5", QStringLiteral("【ＦＢリングは８７】"), bar);
    ring->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    row->addWidget(ring);
    row->addWidget(label("Label3", QStringLiteral("形状番号"), bar));
    row->addWidget(box("txtStartKeijouNo", bar, 5, true));
    row->addWidget(label("Label4", QStringLiteral("～"), bar));
    row->addWidget(box("txtEndKeijouNo", bar, 3, true));
}

void TallyScreen::proposeShapeSpan()
{
    // The profile's span serves three ends: the proposed text, the limits passed to
    // checkShapeRange, and the range tallied until the user enters another. It must be set before
    // the boxes are checked.
    m_shapeSpan = m_ctx.profile.shapeSpan();
    tbox("txtStartKeijouNo")->setText(QString::number(m_shapeSpan.first));
    tbox("txtEndKeijouNo")->setText(QString::number(m_shapeSpan.second));
    m_shapes = m_shapeSpan;
    lbl("Label5")->setVisible(!slitFreeMode(*m_ctx.profile.choices.SyukeiMode));
}

void TallyScreen::checkShapeBoxes()
{
    TextBox* start = tbox("txtStartKeijouNo");
    TextBox* end = tbox("txtEndKeijouNo");
    // The check returns texts to put back as well as messages, so the boxes may change here. Focus
    // moves only on failure, to the box the check names.
    const ShapeRangeCheck check = checkShapeRange(start->text(), end->text(), m_shapeSpan.first, m_shapeSpan.second);
    for (const QString& m : check.messages)
        MsgBox(m, Mb::CancelTryContinue, QStringLiteral("入力エラー"));
    start->setText(check.start);
    end->setText(check.end);
    if (!check.ok())
        (check.focusEnd ? end : start)->setFocus();
}

// Checks twice on purpose of order: the first pass reports errors and writes corrected texts into
// the boxes, the second reads those texts and yields the range for m_shapes.
void TallyScreen::takeShapeBoxes()
{
    checkShapeBoxes();
    m_shapes = checkShapeRange(tbox("txtStartKeijouNo")->text(), tbox("txtEndKeijouNo")->text(), m_shapeSpan.first,
                               m_shapeSpan.second)
                   .range();
    // On profiles with this hook, the recount button is visible just for ranges the hook accepts.
    if (m_ctx.profile.highStrengthShapes)
        setShown({"Command1"}, m_ctx.profile.highStrengthShapes(m_shapes->first, m_shapes->second));
}

// Returns true when the key is used up here, false when the box should handle it itself. Enter or
// → in the first box moves on; in the second box → merely checks, while Enter checks, takes the
// range and tallies.
bool TallyScreen::shapeKey(TextBox* b, int vbKey)
{
    if (!shapeBoxes())
        return false;
    TextBox* start = tbox("txtStartKeijouNo");
    TextBox* end = tbox("txtEndKeijouNo");
    if (b == start) {
        if (vbKey == VbKey::Left) {
            // The print panel beside the bottom row, whose keys still act;
            // the date boxes stay as they are.
            control<QFrame>(QStringLiteral("SSPanel3"))->show();
            return true;
        }
        if (vbKey != VbKey::Return && vbKey != VbKey::Right)
            return false;
        end->setFocus();
        end->selectAll();
        return true;
    }
    if (b != end)
        return false;
    if (vbKey == VbKey::Left) {
        start->setFocus();
        start->selectAll();
        return true;
    }
    if (vbKey == VbKey::Right) {
        checkShapeBoxes();
        return true;
    }
    // The retally reads the box before the character is removed: with 87 in the box, 87 is what
    // gets checked, and 8 is left afterwards.
    if (vbKey == VbKey::Back && m_ctx.profile.shapeBackspaceRetallies) {
        takeShapeBoxes();
        tallyNow(true);
        lbl("Label8")->show();
        // Not consumed: the box still loses its character.
        return false;
    }
    if (vbKey != VbKey::Return)
        return false;
    // The typed range, once checked, is the range tallied; a new range
    // starts from every steel class with both options included.
    takeShapeBoxes();
    const TallyChoices& c = m_ctx.profile.choices;
    *c.ZaishituSel = 15;
    *c.TeiSel = 0;
    *c.HoopSel = 0;
    btn("cmdTei")->setText(optionCaption(0));
    btn("cmdHoop")->setText(optionCaption(0));
    lbl(optionLabels().hoopShape)->setText(QStringLiteral("(形状No87)を"));
    // Written with full-width ・ where kAllClasses has half-width ･, so the two captions do not
    // compare equal as text.
    const QString all = QStringLiteral("異形・高強度・ネジ・スリット");
    lbl("Label8")->setText(slitFreeMode(*c.SyukeiMode) ? Cut_SlitMei(all) : all);
    tallyNow(true);
    Show_HoopTeiOption();
    return true;
}

// ---- the whole-list screen's own commands

bool TallyScreen::ownKeys(int vbKey, bool print)
{
    Q_UNUSED(print);
    // The keys act whether or not their buttons show or are enabled.
    void (TallyScreen::*action)() = nullptr;
    switch (vbKey) {
    case VbKey::F1: action = &TallyScreen::cmdPrint_Click; break;
    case VbKey::F2: action = &TallyScreen::cmdUSum_Click; break;
    case VbKey::F3: action = &TallyScreen::cmdurubon_Click; break;
    case VbKey::F5: action = &TallyScreen::cmdMeisai_Click; break;
    case VbKey::F6: action = &TallyScreen::Command6_Click; break;
    case VbKey::Escape: action = &TallyScreen::cmdExit_Click; break;
    default: return false;
    }
    // The action is captured by value, so it stays valid even if run calls it after this function
    // has returned.
    run([this, action] { (this->*action)(); });
    return true;
}

void TallyScreen::cmdUSum_Click()
{
    // The view shows this screen's own figures (after a cumulative add, the
    // combined ones), never a fresh tally of the current project alone.
    m_urubonView = true;
    refill();
    setShown({"cmdUSum", "Command6", "cmdMeisai", "cmdTei", "Command2", "Command3", optionLabels().tei, "Label8", "Label9",
              "cmdPrint2"},
             false);
    // The button keeps its handler; openPrintPanel and printPaper look at m_urubonView to print
    // the ウルボン table instead.
    btn("cmdPrint")->setText(QStringLiteral("ｳﾙﾎﾞﾝ印字(F1)"));
    setShown({"cmdurubon", "CmdVReturn"}, true);
}

// Opens the surcharge box for typing. It must be enabled again here because percentKey disables it
// after Enter. Cmdurubon_Click, differing only in its capital C, is another method: it prints the
// ウルボン table.
void TallyScreen::cmdurubon_Click()
{
    TextBox* b = tbox("txtPercent");
    b->show();
    b->setEnabled(true);
    lbl("lblUper")->show();
    b->setFocus();
    b->selectAll();
}

// Enter in the surcharge box refills the grid and locks the box. The text stays in it, so
// printPaper later passes the same percentage to the print.
bool TallyScreen::percentKey(TextBox* b, int vbKey)
{
    if (!ownCommands() || b != tbox("txtPercent") || vbKey != VbKey::Return)
        return false;
    refill();
    b->setEnabled(false);
    return true;
}

void TallyScreen::CmdVReturn_Click()
{
    TextBox* b = tbox("txtPercent");
    // Cleared before refill, so percent() already gives 0 when the grid is filled again.
    b->clear();
    b->hide();
    refill();
    lbl("lblUper")->hide();
}

void TallyScreen::cmdPrint2_Click()
{
    openPrintPanel(false);
}

void TallyScreen::openPrintPanel(bool wholeTable)
{
    control<QFrame>(QStringLiteral("SSPanel3"))->show();
    control<QFrame>(QStringLiteral("SSPanel2"))->hide();
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        tbox(d)->setEnabled(true);
    lbl("lblSubKojNa")->show();
    tbox("txtSubKojNa")->show();
    // The ウルボン table goes out on A4 landscape alone: the other two paper buttons are hidden here,
    // and armPrints leaves them disabled too.
    const bool urubonOnly = wholeTable && m_urubonView;
    // The paper buttons stay disabled until armPrints runs on an accepted day.
    setEnabled({"btnA4Y", "btnA4T", "btnB5Y"}, false);
    setShown({"btnA4T", "btnB5Y"}, !urubonOnly);
    // btnReturn_Click enables these again when the panel closes, with a shorter list in the ウルボン
    // view.
    if (wholeTable)
        setEnabled({"cmdPrint", "cmdurubon", "CmdVReturn", "cmdHoop", "Command6", "cmdMeisai", "cmdUSum", "cmdPrint2",
                    "Command2", "Command3", "cmdTei"},
                   false);
    else
        setEnabled({"Command3", "Command2", "cmdTei", "cmdHoop"}, false);
    // printPaper reads this flag back to tell the profile's print whether the whole table (1) or
    // the 異形 print (0) was asked for.
    if (m_ctx.profile.GoukeiFlag)
        *m_ctx.profile.GoukeiFlag = wholeTable ? 1 : 0;
    // Until a new day is accepted, Enter in the memo box leads back to the year instead of to a
    // paper button.
    m_dayAccepted = false;
    focusBox(tbox("txtYear"));
}

void TallyScreen::Command6_Click()
{
    if (!m_ctx.profile.toggleCumulative)
        return;
    // A failed toggle returns before the kasan flag is set or the screen unloaded, so the user
    // stays on the figures shown. Without a result, printed() hands over the empty tally.
    if (const auto failure = m_ctx.profile.toggleCumulative(printed())) {
        MsgBox(*failure, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // KasanFlag: the screen comes back from the pick without its options.
    m_memory.kasan = true;
    (*m_ctx.memory)[objectName()] = m_memory;
    // The memory was stored under the object name beforehand, since the screen is unloaded next.
    // The names are copied for the same reason.
    Navigator& nav = navigator();
    const QString self = formName();
    const QString pick = m_ctx.profile.cumulativePick;
    nav.unload(self);
    nav.show(pick);
}

} // namespace qmv::shared
