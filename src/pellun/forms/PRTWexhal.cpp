/*
 * Prints the names picked in the list: from a typed date and memo it records print requests, marks
 * the matching rows, reads them back in print order and turns them into a detail sheet and tag
 * data, or into a list for the reading program. A run begins in startRun, which takes hold of the
 * list in m_stamping; the hold is let go before a message or an outside program can keep others
 * waiting. Once the rows are marked, a run ends in closeScreen, which clears the picks and returns
 * to the list. A run refused earlier leaves the screen open.
 */
#include "pellun/forms/PRTWexhal.h"

#include "pellun/engine/NamePrints.h"
#include "pellun/forms/TOUROKUKAKOU.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/DateEra.h"
#include "shared/HandOff.h"
#include "shared/MasterNames.h"
#include "shared/Session.h"
#include "shared/forms/PrintProgress.h"
#include "shared/forms/tags/TagForms.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/reports/NameDetailSheet.h"
#include "shared/schema/Schema.h"
#include "shared/tags/ReadSheetHandOff.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace qmv::pellun {

namespace {

const QString kForm = QStringLiteral("PRTWexhal");
const QString kList = QStringLiteral("TOUROKUKAKOU");
const QString kApp = QStringLiteral("Dador");
const QString kWeightSection = QStringLiteral("zev");
const QString kWeightKey = QStringLiteral("加工明細重量印字有無");

// Defaults to 1, so weights are printed until the user has unticked the box once.
int16_t weightSetting()
{
    return static_cast<int16_t>(Settings::GetSettingInt(kApp, kWeightSection, kWeightKey, 1));
}

// TeijyakuCheck (定尺チェック/定尺): not 0 keeps each row's stored length.
int16_t teijyakuCheckSetting()
{
    return Settings::GetSettingInt(kApp, QStringLiteral("定尺チェック"), QStringLiteral("定尺"), 0) != 0 ? 1 : 0;
}

// Both ends count. Blank text, letters, a fraction such as 1.5 or a number too large for int fail
// the conversion and so give false; blanks around a number are allowed.
bool isNumberIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= low && v <= high;
}

} // namespace

// Also serves as a marker: hint() compares the label with this text to see whether an error is
// showing.
QString PRTWexhal::dateErrorMessage()
{
    return QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！");
}

QString PRTWexhal::tagPrinterProgram()
{
    return QStringLiteral("\\qmv\\efu\\Davura.exe");
}

QString PRTWexhal::readSheetProgram()
{
    return QStringLiteral("\\qmv\\Wexhal.exe");
}

PRTWexhal::PRTWexhal(Navigator& nav, PellunApp& app) : ControlForm(nav, kForm), m_app(app)
{
    setWindowTitle(QStringLiteral("登録名加工明細・エフ印刷"));
    build();
    setKeyPreview(true);
}

// The object names are more than labels: Form_Load finds lblKojNo and lblKojNa by theirs, so a
// renamed control must be changed there too.
void PRTWexhal::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = makePanel(QStringLiteral("SSPanel1"), this);
    auto* topRow = new QHBoxLayout(top);
    topRow->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("現在選択中の工事名"), top));
    topRow->addWidget(makeLabel(QStringLiteral("lblKojNo"), QString(), top));
    topRow->addWidget(makeLabel(QStringLiteral("lblKojNa"), QString(), top), 1);
    root->addWidget(top);

    auto* dateFrame = new QGroupBox(QStringLiteral(" 日付 "), this);
    dateFrame->setObjectName(QStringLiteral("Frame1"));
    auto* dates = new QHBoxLayout(dateFrame);
    m_era = makeTextBox(QStringLiteral("SDadorG"), dateFrame, 1, ImeMode::Off);
    m_era->setText(QStringLiteral("D"));
    fitWidth(m_era, 2);
    dates->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("加工日"), dateFrame));
    dates->addWidget(m_era);
    // Pairs each member to fill with its object name. The same index picks the unit and the label
    // number: 0 gives SDadorY, 年 and Label3, and 2 gives SDadorD, 日 and Label5.
    const std::array<std::pair<TextBox**, const char*>, 3> boxes{
        {{&m_year, "SDadorY"}, {&m_month, "SDadorM"}, {&m_day, "SDadorD"}}};
    const std::array<const char*, 3> units{"年", "月", "日"};
    for (size_t i = 0; i < boxes.size(); ++i) {
        TextBox* b = makeTextBox(QString::fromLatin1(boxes[i].second), dateFrame, 2, ImeMode::Off);
        b->setAlignment(Qt::AlignRight);
        fitWidth(b, 2, true);
        *boxes[i].first = b;
        dates->addWidget(b);
        dates->addWidget(makeLabel(QStringLiteral("Label%1").arg(3 + i), QString::fromUtf8(units[i]), dateFrame));
    }
    dates->addWidget(makeLabel(QStringLiteral("lblHiukeMes"), QStringLiteral("指定した日付が入力されたzevが対象"), dateFrame), 1);
    m_byProcessing = new QCheckBox(dateFrame);
    m_byProcessing->setObjectName(QStringLiteral("DadorDTChk"));
    m_byProcessing->setChecked(true);
    m_byProcessing->setVisible(false);
    m_byShipping = new QCheckBox(dateFrame);
    m_byShipping->setObjectName(QStringLiteral("SyukkaDTChk"));
    m_byShipping->setVisible(false);
    // Exactly one of the two is ticked; nothing on the screen shows them.
    connect(m_byProcessing, &QCheckBox::clicked, this, [this](bool on) { m_byShipping->setChecked(!on); });
    // clicked is not emitted by setChecked, so the two handlers do not set each other off.
    connect(m_byShipping, &QCheckBox::clicked, this, [this](bool on) { m_byProcessing->setChecked(!on); });
    root->addWidget(dateFrame);

    auto* memoFrame = new QGroupBox(QStringLiteral(" メモ "), this);
    memoFrame->setObjectName(QStringLiteral("Frame2"));
    auto* memoRow = new QHBoxLayout(memoFrame);
    m_memo = makeTextBox(QStringLiteral("MemoTxt"), memoFrame, 0, ImeMode::Hiragana);
    m_memo->setMaxLength(20);
    memoRow->addWidget(m_memo);
    root->addWidget(memoFrame);

    auto* choices = new QHBoxLayout;
    m_sheet = new QCheckBox(QStringLiteral(" :加工明細"), this);
    m_sheet->setObjectName(QStringLiteral("DadorMchk"));
    m_sheet->setChecked(true);
    m_weights = new QCheckBox(QStringLiteral("重量を印字する"), this);
    m_weights->setObjectName(QStringLiteral("PrtJF"));
    // Stored at each click because printRun reads the setting, not the box. Form_Load ticks the
    // box with setChecked, which emits no click and so writes nothing back.
    connect(m_weights, &QCheckBox::clicked, this, [](bool on) {
        Settings::SaveSetting(kApp, kWeightSection, kWeightKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    m_tags = new QCheckBox(QStringLiteral(" :加工エフ"), this);
    m_tags->setObjectName(QStringLiteral("DadorEfchk"));
    m_tags->setChecked(true);
    for (QCheckBox* c : {m_sheet, m_weights, m_tags}) {
        watchControl(c);
        choices->addWidget(c);
    }
    root->addLayout(choices);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bottomRow = new QHBoxLayout(bottom);
    m_msg = makeLabel(QStringLiteral("lblMsg1"), QString(), bottom);
    bottomRow->addWidget(m_msg, 1);
    m_print = makeButton(QStringLiteral("cmdDadorIkatuPrint"), QStringLiteral("印刷開始　（F1）"), bottom,
                         [this] { printRun(); });
    bottomRow->addWidget(m_print);
    bottomRow->addWidget(makeButton(QStringLiteral("cmdDadorReadPrt"), QStringLiteral("読取り用印刷　（F3）"), bottom,
                                    [this] { readSheetRun(); }));
    bottomRow->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("終了（ESC）"), bottom,
                                    [this] { closeScreen(); }));
    root->addWidget(bottom);
}

// Trouble met here is told to the user, and the screen opens all the same. The print fields are
// repaired only when the project database could be opened.
void PRTWexhal::Form_Load()
{
    Session& s = m_app.session;
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    if (shared::handoff::openCurrentProjectDatabase(s)) {
        try {
            repairPrintFields(s);
        } catch (const NamePrintError& e) {
            shared::sayFailure(formName(), QString(), e);
        }
    }
    try {
        // Opened and released at once: a request database that cannot be opened is reported now,
        // not first in the middle of a run.
        shared::tags::openPrintRequests();
        DatabaseRegistry::release(QString::fromUtf8(schema::kPrintRequests));
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("印刷要求を読めませんでした。"), e);
    }
    m_weights->setChecked(weightSetting() == 1);
    m_era->setFocus();
}

// Takes keys only until the era box has had the focus. After that m_previewOff makes it pass
// everything on, and controlKeyDown answers F1 and Esc, so one key press does not start two runs.
bool PRTWexhal::Form_KeyDown(int vbKey, int)
{
    if (m_previewOff)
        return false;
    if (vbKey == VbKey::Escape) {
        closeScreen();
        return true;
    }
    if (vbKey == VbKey::F1) {
        printRun();
        return true;
    }
    return false;
}

// Leaves a date error standing. dateText shows the error and then moves the focus to the year box,
// whose own hint would otherwise wipe it out at once. The month and day boxes write to the label
// directly, so going on to them replaces the error.
void PRTWexhal::hint(const QString& text)
{
    if (m_msg->text() != dateErrorMessage())
        m_msg->setText(text);
}

void PRTWexhal::controlGotFocus(QWidget* control)
{
    if (control == m_era) {
        // From here on the boxes take F1 and Esc themselves.
        m_previewOff = true;
        hint(QStringLiteral("加工日は西暦ですか和暦ですか（D:西暦 H:平成 R:令和） ここで指定した日付を入力されている行が対象となります"));
    } else if (control == m_year) {
        hint(QStringLiteral("加工日の年を入力して下さい"));
    } else if (control == m_month) {
        m_msg->setText(QStringLiteral("加工日の月を入力して下さい"));
    } else if (control == m_day) {
        m_msg->setText(QStringLiteral("加工日の日を入力して下さい"));
    }
    // Selects the old value so that typing replaces it.
    if (auto* box = qobject_cast<TextBox*>(control))
        box->selectAll();
}

// Tidies a box as it is left. The era becomes upper case, and anything but R, H or D is emptied; a
// month of 13 or a day of 32 is cleared. The year is held to 1 to 99 whatever the era, as the
// narrower Heisei limit is tested in dateText.
void PRTWexhal::controlLostFocus(QWidget* control)
{
    if (control == m_era && !m_era->text().isEmpty()) {
        const QString era = m_era->text().toUpper();
        m_era->setText(era == QStringLiteral("R") || era == QStringLiteral("H") || era == QStringLiteral("D") ? era
                                                                                                            : QString());
        return;
    }
    const std::array<std::tuple<TextBox*, int, int>, 3> ranges{
        {{m_year, 1, 99}, {m_month, 1, 12}, {m_day, 1, 31}}};
    for (const auto& [box, low, high] : ranges)
        if (control == box && !box->text().isEmpty() && !isNumberIn(box->text(), low, high))
            box->clear();
}

// Only the year box filters typing; a letter in the month or day box stays until the box is left,
// when controlLostFocus clears it.
void PRTWexhal::controlKeyPress(QWidget* control, int* ascii)
{
    if (control == m_year)
        digitsOnly(ascii);
}

// Gives true when the key was used up here and false when it should go its normal way. Controls
// other than the date boxes and the memo are left alone.
bool PRTWexhal::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    const bool dateBox = control == m_era || control == m_year || control == m_month || control == m_day;
    if (!dateBox && control != m_memo)
        return false;
    // A paste would bring in text that the filter in controlKeyPress does not see, so the year box
    // swallows the keys for it.
    if (control == m_year && isPasteKey(vbKey, shift))
        return true;
    if (vbKey == VbKey::F1) {
        printRun();
        return true;
    }
    if (vbKey == VbKey::Escape && dateBox) {
        closeScreen();
        return true;
    }
    // Steps back one box: day to month, month to year, year to era. The era box is the first and
    // has nowhere to go.
    if (vbKey == VbKey::Up && dateBox && control != m_era) {
        (control == m_year ? m_era : control == m_month ? m_year : m_month)->setFocus();
        return true;
    }
    // From here on the key is Enter. The focus moves on only when the value fits; otherwise it
    // stays in the box, and the key still counts as handled.
    if (vbKey != VbKey::Return)
        return false;
    if (control == m_memo) {
        m_print->setFocus();
    } else if (control == m_era) {
        if (!m_era->text().isEmpty()) {
            const QString era = m_era->text().toUpper();
            m_era->setText(era);
            if (era == QStringLiteral("R") || era == QStringLiteral("H") || era == QStringLiteral("D"))
                m_year->setFocus();
        }
    } else if (control == m_year) {
        const QString era = m_era->text().toUpper();
        // No year means no date at all, so month, day and memo are skipped and the print button is
        // next.
        if (m_year->text().isEmpty())
            m_print->setFocus();
        else if ((era == QStringLiteral("R") || era == QStringLiteral("D")) && isNumberIn(m_year->text(), 1, 99))
            m_month->setFocus();
        else if (era == QStringLiteral("H") && isNumberIn(m_year->text(), 1, 31))
            m_month->setFocus();
    } else if (control == m_month) {
        if (!m_month->text().isEmpty() && isNumberIn(m_month->text(), 1, 12))
            m_day->setFocus();
    } else if (control == m_day) {
        if (!m_day->text().isEmpty() && isNumberIn(m_day->text(), 1, 31)) {
            // dateText is called for its check and its side effects: the 31st of month 2 passes
            // the range test above but fails here, which shows the error and sends the focus back
            // to the year. An empty year counts as no date and goes on to the memo.
            if (m_year->text().isEmpty() || dateText())
                m_memo->setFocus();
        }
    }
    return true;
}

// Has three outcomes the caller must keep apart: an empty string when no year was typed, which
// still allows a run; the date text when the date is valid; and no value when it is not, after the
// error is shown and the year box has the focus.
std::optional<QString> PRTWexhal::dateText()
{
    if (m_year->text().trimmed().isEmpty())
        return QString();
    Session& s = m_app.session;
    const QString era = m_era->text().trimmed().toUpper();
    // The session fields are set before the date is worked out, since the year conversion and
    // Make_DateText are given the session. Any era but H or R, an empty one too, counts as
    // western, and NengouMoji then keeps its former value.
    s.NyuryokuReki = !(era == QStringLiteral("H") || era == QStringLiteral("R"));
    if (!s.NyuryokuReki)
        s.NengouMoji = era;
    // An empty month or day comes out as 0, which the QDate test refuses.
    const auto value = [](TextBox* b) { return static_cast<int16_t>(vb::Val(b->text())); };
    const int16_t y = value(m_year), m = value(m_month), d = value(m_day);
    // A Heisei year ends at 31, as Enter in the year box takes it.
    const bool yearFits = era != QStringLiteral("H") || (y >= 1 && y <= 31);
    // Catches what single ranges cannot, such as day 30 in month 2. With era H, year 32 fails on
    // yearFits before any conversion.
    if (yearFits && QDate(shared::westernYearOfTyped(s, y), m, d).isValid())
        return shared::Make_DateText(s, y, m, d);
    m_msg->setText(dateErrorMessage());
    m_year->setFocus();
    return std::nullopt;
}

// Builds one request for each picked name, all with the same date and memo, and has the rows
// marked. The text returned is what the callers pass on as the memo of their output. It gives no
// value, and no message, when a database is not open or nothing is picked.
std::optional<QString> PRTWexhal::requestAndMarkPicked(const QString& date)
{
    if (!m_app.dbHiroi || !m_app.session.dbGenba)
        return std::nullopt;
    std::vector<shared::tags::PrintRequest> requests;
    for (const auto& name : shared::registered::pickedNames(*m_app.dbHiroi)) {
        shared::tags::PrintRequest r;
        r.tourokuAn = name.number;
        r.tourokuName = name.name;
        r.date = date;
        r.memo = m_memo->text();
        // The shipping box is hidden and starts unticked, so this is 1 unless something ticks it.
        r.kakouShukka = m_byShipping->isChecked() ? 2 : 1;
        requests.push_back(r);
    }
    if (requests.empty())
        return std::nullopt;
    try {
        return requestAndMark(m_app.session, requests, SystemInfo::now());
    } catch (const NamePrintError& e) {
        m_stamping.reset(); // no run: let go before it is said
        shared::sayFailure(formName(), QString(), e);
        return std::nullopt;
    }
}

// On success the memo is returned and m_stamping holds the list, which the caller must let go.
// Without a value the hold is already gone and the caller just returns.
std::optional<QString> PRTWexhal::startRun()
{
    // Refused before anything is asked while an entry has the list open: a
    // correction typed there would be stored on a line marked printed with
    // the figures its tag carries no longer.
    if (!m_stamping) {
        auto hold = shared::holdCurrentList(m_app.session, shared::StampingStep::TagPrint);
        if (!hold->held()) {
            MsgBox(hold->refusal(), Mb::OKOnly | Mb::Exclamation);
            return std::nullopt;
        }
        // Moved in only after held() was true, so a set m_stamping means the list is really held;
        // a refused hold goes away with the return above.
        m_stamping = std::move(hold);
    }
    const auto date = dateText();
    std::optional<QString> memo = date ? requestAndMarkPicked(*date) : std::nullopt;
    if (!memo)
        m_stamping.reset(); // no run: the screen stays, the list is let go
    return memo;
}

// After startRun has succeeded, each way out resets m_stamping before a message box opens, so the
// list is not kept from others while the user reads it. A new early return must do the same and
// then call closeScreen.
void PRTWexhal::printRun()
{
    const bool weights = weightSetting() == 1;
    const auto memo = startRun();
    if (!memo)
        return;
    Session& s = m_app.session;
    const int16_t teijyakuCheck = teijyakuCheckSetting();
    std::vector<shared::list::ListLine> rows;
    try {
        rows = markedRowsInPrintOrder(s);
    } catch (const NamePrintError& e) {
        m_stamping.reset();
        shared::sayFailure(formName(), QString(), e);
        closeScreen();
        return;
    }
    if (rows.empty()) {
        m_stamping.reset();
        MsgBox(QStringLiteral("印字データはありません"), Mb::OKOnly);
        closeScreen();
        return;
    }
    // The window the sheet shows stays up through the tag data, saying so.
    shared::PrintProgress progress(this);
    try {
        if (m_sheet->isChecked()) {
            const auto lines = nameLinesFor(s, rows, NameOutput::DetailSheet, teijyakuCheck);
            numberSheetRows(*m_stamping, s, lines);
            // Read once, so the sheet's name lookups need no query for each row. Without the names
            // database the map stays empty and each lookup finds no name.
            std::map<int32_t, QString> names;
            if (m_app.dbHiroi)
                for (const auto& n : shared::registered::listNames(*m_app.dbHiroi))
                    names.emplace(n.number, n.name);
            shared::reports::NameSheetSettings st;
            st.projectName = s.CurKojNa;
            st.memo = *memo;
            st.weights = weights;
            // This lookup and the next hold the session and the map by reference; both outlive the
            // print call below, the only place st is used.
            st.memberName = [&s](int32_t m) { return shared::Get_BuiMei(s, m); };
            st.registeredName = [&names](int32_t k) -> std::optional<QString> {
                const auto at = names.find(k);
                if (at == names.end())
                    return std::nullopt;
                return at->second;
            };
            // Only the grade lookup is taken from the read sheet's header.
            st.gradeName = shared::tags::currentReadSheetHeader(s, *memo, shared::tags::ReadSheetNumbers::AfterBlank).gradeOf;
            // Caught here because the outer handler takes only NamePrintError. The return also
            // skips the tag data, so a sheet that could not be printed leaves none written by this
            // run.
            try {
                shared::reports::printNameDetailSheet(s, lines, st, progress.callback());
            } catch (const PrintError& e) {
                progress.close();
                m_stamping.reset();
                shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), e);
                closeScreen();
                return;
            }
        }
        progress.setCounterCaption(QStringLiteral("（エフデータ）"));
        // Written whether or not the tag box is ticked; m_tags only decides, further down, if the
        // tag program is called. The rows are turned into lines afresh, as the sheet wants another
        // form of them.
        writeNameTagData(*m_stamping, s, nameLinesFor(s, rows, NameOutput::TagData, teijyakuCheck), *memo,
                         SystemInfo::now());
    } catch (const NamePrintError& e) {
        m_stamping.reset();
        shared::sayFailure(formName(), QString(), e);
        closeScreen();
        return;
    }
    // The stamps are in: the paper of the tags is asked with the list let go.
    m_stamping.reset();
    progress.close();
    if (!m_tags->isChecked()) {
        closeScreen();
        return;
    }
    tagHandOff();
}

// Asks for a layout and goes on in the callback, so the screen closes from there and not from
// printRun.
void PRTWexhal::tagHandOff()
{
    // A guarded pointer, as the screen may be gone by the time the choice is made; the callback
    // then does nothing.
    QPointer<PRTWexhal> self(this);
    shared::forms::chooseFreeLayout(navigator(), m_app.session, shared::forms::FreeLayoutProfile::pellun(),
                                    [self](std::optional<shared::forms::FreeLayoutChoice> choice) {
                                        if (!self)
                                            return;
                                        // The window says the tags are on their way until
                                        // the screen closes.
                                        shared::PrintProgress progress(self);
                                        progress.setCounterCaption(QStringLiteral("（エフ）"));
                                        progress.showNow();
                                        // Without a choice no program is started, but the screen
                                        // closes just the same.
                                        if (choice) {
                                            ProcessRunner& runner = ProcessRunner::instance();
                                            const QString program = tagPrinterProgram();
                                            try {
                                                // A program that is not installed is thrown as a
                                                // ProcessError, so it is told by the same handler as
                                                // a failed start.
                                                if (!runner.isInstalled(program))
                                                    throw ProcessError(
                                                        ProcessRunner::notInstalledMessage(program).toStdString());
                                                // The arguments are layout and start position joined
                                                // by a comma: layout 2 from position 5 gives "2,5".
                                                // The program is not waited for.
                                                runner.startDetached(program + QStringLiteral(" %1,%2")
                                                                                   .arg(choice->layoutNo)
                                                                                   .arg(choice->startPosition),
                                                                     3, QStringLiteral("\\qmv\\"));
                                            } catch (const ProcessError& e) {
                                                // Closed first, so the progress window does not
                                                // stand beside the message.
                                                progress.close();
                                                shared::sayFailure(self->formName(), QString(), e);
                                            }
                                        }
                                        progress.close();
                                        self->closeScreen();
                                    });
}

// Starts like printRun, so requests are recorded and rows marked here too, but it asks none of the
// check boxes and writes no tag data. Its output is the list that the reading program takes up.
void PRTWexhal::readSheetRun()
{
    const auto memo = startRun();
    if (!memo)
        return;
    Session& s = m_app.session;
    const int16_t teijyakuCheck = teijyakuCheckSetting();
    try {
        const auto rows = markedRowsInPrintOrder(s);
        if (rows.empty()) {
            m_stamping.reset();
            MsgBox(QStringLiteral("データはありません"), Mb::OKOnly);
            closeScreen();
            return;
        }
        writeNameReadSheet(s, nameLinesFor(s, rows, NameOutput::ReadSheetList, teijyakuCheck), *memo);
    } catch (const NamePrintError& e) {
        m_stamping.reset();
        shared::sayFailure(formName(), QString(), e);
        closeScreen();
        return;
    }
    // The list file is written: the reading program is waited for with the
    // list let go.
    m_stamping.reset();
    ProcessRunner& runner = ProcessRunner::instance();
    const QString program = readSheetProgram();
    try {
        if (!runner.isInstalled(program))
            throw ProcessError(ProcessRunner::notInstalledMessage(program).toStdString());
        // Returns when the reading program has ended, so the list comes back only afterwards. A
        // failure is told, and the screen closes as after a good run.
        runner.runWait(program + QStringLiteral(" "), 1);
    } catch (const ProcessError& e) {
        shared::sayFailure(formName(), QString(), e);
    }
    closeScreen();
}

void PRTWexhal::closeScreen()
{
    // The exit button, Esc, the end of a run and the layout callback all lead here; the flag lets
    // only the first one through, so the form is not unloaded twice.
    if (m_closed)
        return;
    m_closed = true;
    m_stamping.reset();
    if (m_app.dbHiroi) {
        try {
            // Done before reloadNames, so that the list reads the names with the picks cleared. If
            // it fails, the user is told and closing goes on.
            shared::registered::clearPicks(*m_app.dbHiroi);
        } catch (const DbError& e) {
            sayFailure(e);
        }
    }
    // Kept in a local so that nothing after the unload has to go through this form.
    Navigator& nav = navigator();
    nav.unload(kForm);
    // A list still loaded gets its commands back and reads the names again; if it is not loaded,
    // show alone brings it up.
    if (auto* list = qobject_cast<TOUROKUKAKOU*>(nav.form(kList))) {
        list->enableCommands(true);
        list->reloadNames();
    }
    nav.show(kList);
}

// The factory keeps app by reference, so app must live as long as the navigator may create this
// screen.
void registerPrintScreen(Navigator& nav, PellunApp& app)
{
    nav.registerForm(kForm, [&app](Navigator& n) -> Form* { return new PRTWexhal(n, app); });
}

} // namespace qmv::pellun
