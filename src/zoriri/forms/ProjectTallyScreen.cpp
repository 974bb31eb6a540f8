/*
 * Tallies production by project for one day, one monthly period or a business year, shows the
 * table and prints it. The boxes lead to produce, where workOutPeriod turns them and the closing
 * settings into m_period and tally counts the entries within it. print runs tally again over the
 * kept m_period and takes its heading from what workOutPeriod stored or from the month box. A
 * successful workOutPeriod must therefore come before either tally or print.
 */
#include "zoriri/forms/ProjectTallyScreen.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/ProductionSheets.h"
#include "shared/schema/Schema.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri {

using namespace shared::tally;

namespace {

// This and the helpers below take the kind as an argument because the constructor needs their
// answers for the base class, before m_kind is set.
const char* formOf(ProjectTallyScreen::Kind k)
{
    switch (k) {
    case ProjectTallyScreen::Kind::Daily: return "NIPPOKEI";
    case ProjectTallyScreen::Kind::Monthly: return "GEPPOKEI";
    case ProjectTallyScreen::Kind::Annual: return "NENPPOKEI";
    }
    return "";
}

QString captionOf(ProjectTallyScreen::Kind k)
{
    switch (k) {
    case ProjectTallyScreen::Kind::Daily: return QStringLiteral("日報集計");
    case ProjectTallyScreen::Kind::Monthly: return QStringLiteral("月報集計");
    case ProjectTallyScreen::Kind::Annual: return QStringLiteral("年報集計");
    }
    return {};
}

QString spread(const QString& caption)
{
    QStringList chars;
    for (QChar c : caption)
        chars << QString(c);
    return chars.join(QStringLiteral("　"));
}

QString settingOf(ProjectTallyScreen::Kind k)
{
    switch (k) {
    case ProjectTallyScreen::Kind::Daily: return QStringLiteral("Nippo");
    case ProjectTallyScreen::Kind::Monthly: return QStringLiteral("Geppo");
    case ProjectTallyScreen::Kind::Annual: return QStringLiteral("Nenppo");
    }
    return {};
}

QString tableOf(ProjectTallyScreen::Kind k)
{
    switch (k) {
    case ProjectTallyScreen::Kind::Daily: return QStringLiteral("dbgNippo");
    case ProjectTallyScreen::Kind::Monthly: return QStringLiteral("dbgGeppo");
    case ProjectTallyScreen::Kind::Annual: return QStringLiteral("dbgNenppo");
    }
    return {};
}

// Month and day carry no leading zero: 5 March 2024 gives 2024年3月5日.
QString yearMonthDay(const QDate& d)
{
    return vb::FormatDate(d, QStringLiteral("yyyy年m月d日"));
}

} // namespace

ProjectTallyScreen::ProjectTallyScreen(Navigator& nav, ZoririApp& app, Kind kind)
    : ReportFrame(nav, app, QString::fromLatin1(formOf(kind)), captionOf(kind), spread(captionOf(kind)), tableOf(kind),
                  settingOf(kind)),
      m_kind(kind)
{
    // Only the annual kind has the mode button. Its first caption is more than a label: switchMode
    // reads the caption to tell which mode is on.
    if (kind == Kind::Annual) {
        m_mode = makeButton(QStringLiteral("SSCommand2"), QStringLiteral("当該年度分"), m_toggle->parentWidget(),
                            [this] { switchMode(); });
        m_mode->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 14, QFont::Bold));
        static_cast<QHBoxLayout*>(m_toggle->parentWidget()->layout())->insertWidget(1, m_mode);
    }
    m_total = addInputLabel(QStringLiteral("SoGoukeiLabel"), QStringLiteral("Label2"));
    m_total->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 13));
    m_inputRow->addStretch(1);
    m_year = addBox(QStringLiteral("txtYear"), 4, QStringLiteral("Label18"), QStringLiteral("年"));
    // Annual has no month box, only Daily has a day box, and Daily has no period label. The
    // pointers left null here are why later code tests the kind or the pointer.
    if (kind != Kind::Annual)
        m_month = addBox(QStringLiteral("txtMonth"), 2, QStringLiteral("Label17"),
                         kind == Kind::Daily ? QStringLiteral("月") : QStringLiteral("月分"));
    if (kind == Kind::Daily)
        m_day = addBox(QStringLiteral("txtDay"), 2, QStringLiteral("Label1"), QStringLiteral("日"));
    else
        m_period1 = addInputLabel(QStringLiteral("Label1"), QStringLiteral("99月99日～99月99日"));
}

void ProjectTallyScreen::Form_Load()
{
    ReportFrame::Form_Load();
    setMessage(QStringLiteral("[工事別印字＝Ｆ１]") + QString(m_kind == Kind::Daily ? 60 : 29, QLatin1Char(' '))
               + QStringLiteral("[終了＝Ｅｓｃ]"));
    if (m_period1)
        m_period1->clear();
    m_total->clear();
    m_table->setVisible(false);
    // Agrees with the caption 当該年度分 that the mode button is built with; flag and caption have to
    // change together.
    m_currentYear = true;
}

void ProjectTallyScreen::Form_Activate()
{
    if (m_state == 0)
        m_year->setFocus();
}

void ProjectTallyScreen::inputF1()
{
    // The other kinds do nothing on F1 at the input stage.
    if (m_kind == Kind::Daily)
        m_toggle->setFocus();
}

bool ProjectTallyScreen::digitsOnlyBox(TextBox* box) const
{
    // True for the month and day boxes of the daily kind only; the monthly kind's month box and
    // the year box of every kind answer false.
    return m_kind == Kind::Daily && (box == m_month || box == m_day);
}

void ProjectTallyScreen::boxGotFocus(TextBox* box)
{
    if (box == m_year) {
        fillAndSelect(box, QStringLiteral("yyyy"));
        setMessage(m_kind == Kind::Daily ? QStringLiteral("年を入力して下さい。 ：　終了＝Ｅｓｃ ")
                                         : QStringLiteral("年を入力して下さい。：　終了＝Ｅｓｃ "));
    } else if (box == m_month) {
        fillAndSelect(box, QStringLiteral("mm"));
        setMessage(QStringLiteral("月を入力して下さい。 "));
    } else if (box == m_day) {
        fillAndSelect(box, QStringLiteral("dd"));
        setMessage(QStringLiteral("日を入力して下さい。 "));
    }
}

bool ProjectTallyScreen::boxKeyDown(TextBox* box, int vbKey, int)
{
    const bool enter = vbKey == VbKey::Return;
    if (box == m_year) {
        if (!enter)
            return false;
        // The year must read as a year on every screen, the annual one too,
        // where it only reaches the printout.
        if (!readTypedYear(m_app.session, box->text()))
            refuse(box);
        else if (m_kind == Kind::Annual)
            produce();
        else
            m_month->setFocus();
        return true;
    }
    if (box == m_month) {
        // Left goes back to the year only on the monthly screen; on the daily one it is left
        // unhandled here.
        if (vbKey == VbKey::Up || (vbKey == VbKey::Left && m_kind == Kind::Monthly)) {
            m_year->setFocus();
            return true;
        }
        if (!enter)
            return false;
        // For the monthly kind this check is also a precondition of produce: workOutPeriod
        // dereferences the month reading without testing it again.
        if (!readTypedMonth(box->text()))
            refuse(box);
        else if (m_kind == Kind::Daily)
            m_day->setFocus();
        else
            produce();
        return true;
    }
    if (box == m_day) {
        if (vbKey == VbKey::Up || vbKey == VbKey::Left) {
            m_year->setFocus();
            return true;
        }
        if (!enter)
            return false;
        // No check here, as workOutPeriod tests all three boxes of the daily kind and picks the
        // one to correct.
        produce();
        return true;
    }
    return false;
}

// Fills m_period for the kind, along with the values its heading needs later. On false m_period
// keeps its earlier value and produce stops before it changes the screen.
bool ProjectTallyScreen::workOutPeriod()
{
    ClosingSettings closing;
    switch (m_kind) {
    case Kind::Daily: {
        // The box to correct gets the focus and the selection.
        const QString y = m_year->text().trimmed();
        const QString m = m_month->text().trimmed();
        const QString d = m_day->text().trimmed();
        TextBox* wrong = nullptr;
        if (!readTypedYear(m_app.session, y))
            wrong = m_year;
        else if (m.isEmpty())
            wrong = m_month;
        else if (d.isEmpty())
            wrong = m_day;
        // Read as a date only when the year reads and no box is empty. If the three still make no
        // date, no single box is known to be wrong and the year gets the focus.
        const auto day = wrong ? std::nullopt : readTypedDate(m_app.session, y, m, d);
        if (!day) {
            refuse(wrong ? wrong : m_year);
            return false;
        }
        // Kept for the printed heading, so that it names the day that was tallied whatever the
        // boxes hold by then.
        m_dayTexts[0] = y;
        m_dayTexts[1] = m;
        m_dayTexts[2] = d;
        // One day is a period whose two ends are the same, so tally needs no special case for it.
        m_period = {*day, *day};
        return true;
    }
    case Kind::Monthly: {
        if (!closingSettings(false, closing))
            return false;
        const auto y = readTypedYear(m_app.session, m_year->text());
        if (!y) {
            refuse(m_year);
            return false;
        }
        m_period = *monthlyPeriod(*y, *readTypedMonth(m_month->text()), closing.day);
        return true;
    }
    case Kind::Annual:
        if (!closingSettings(true, closing))
            return false;
        // The business year follows from the closing settings, not from the typed year. It is kept
        // apart from m_period because the label and the heading need its dates in either mode.
        m_year1 = businessYear(closing.year, closing.month, closing.day);
        m_period = m_currentYear ? m_year1->year() : m_year1->upToPreviousYearEnd();
        return true;
    }
    return false;
}

ProjectTally ProjectTallyScreen::tally()
{
    std::map<int32_t, QString> names;
    try {
        names = stockProjectNames(*DatabaseRegistry::open(QString::fromLatin1(schema::kZorez), false));
    } catch (const std::exception& ex) {
        // Without the stock names every project shows its number.
        qWarning() << "stock project names not available:" << ex.what();
    }
    DailyEntries e = entries();
    // The lambda refers to the local map, so it is good only while this call runs.
    return projectTally(e, m_period, basis(), [&names](int32_t p) { return tallyName(p, names); });
}

void ProjectTallyScreen::produce()
{
    if (!workOutPeriod())
        return;
    // Both buttons go off only after the period is accepted, so a refusal leaves them usable. From
    // here on the mode cannot be switched away from the m_period that print counts again.
    m_toggle->setEnabled(false);
    if (m_mode)
        m_mode->setEnabled(false);
    const ProjectTally t = tally();
    const auto cells = tallyCells(t, grandZeroAsDigit());
    showTable({cells.begin(), cells.end()}, tableColumns(QStringLiteral("工　事　名"), 3000, GridAlign::Left),
              {background(QStringLiteral("[日]"), QColor(192, 255, 192)),
               background(QStringLiteral("[合計]"), QColor(255, 192, 192)), textColour(QStringLiteral("[S]"), QColor(0, 0, 128)),
               textColour(QStringLiteral("[-$]"), QColor(128, 0, 0))});
    m_total->setText(totalWeightText(t.grand, 1));
    // The annual label is left to showPeriodLabel, which does nothing for the other kinds; the
    // daily kind has no label to fill.
    if (m_kind == Kind::Monthly)
        m_period1->setText(periodLabel(m_period));
    showPeriodLabel();
    enterShown(QStringLiteral("印刷＝Ｆ１　：　終了＝Ｅｓｃ "));
}

void ProjectTallyScreen::switchMode()
{
    // The caption still shows the mode being left. With 当該年度分 showing, the flag turns false and
    // the caption becomes 前年度末までの分; the next press finds that text, sets the flag true and puts
    // the first caption back. Changing either text means changing it in the constructor and here
    // alike.
    m_currentYear = m_mode->text() != QStringLiteral("当該年度分");
    m_mode->setText(m_currentYear ? QStringLiteral("当該年度分") : QStringLiteral("前年度末までの分"));
    showPeriodLabel();
    // Handles the waiting events, repaints among them, so the new caption can show before the
    // click handler returns.
    QApplication::processEvents();
}

void ProjectTallyScreen::showPeriodLabel()
{
    // m_year1 is empty until workOutPeriod has run for the annual kind, so a mode switch before
    // that changes only the button.
    if (m_kind != Kind::Annual || !m_year1)
        return;
    // For a year from 1 April 2023 to 31 March 2024 the label reads 2023年4月1日 ～ 2024年3月31日; in the
    // other mode it reads 2023年3月31日までの分.
    m_period1->setText(m_currentYear ? yearMonthDay(m_year1->first()) + QStringLiteral(" ～ ") + yearMonthDay(m_year1->closing)
                                     : yearMonthDay(m_year1->previousYearEnd) + QStringLiteral("までの分"));
}

// Because the entries are counted anew, the sheet can differ from the table on screen if they
// changed in between; the period is still the one shown.
void ProjectTallyScreen::print(const shared::reports::PageProgress& progress)
{
    using namespace shared::reports;
    // The printout counts again from the database, with the same queries.
    const ProjectTally t = tally();
    TallyHeading heading;
    switch (m_kind) {
    case Kind::Daily: heading = dailyTallyHeading(m_dayTexts[0], m_dayTexts[1], m_dayTexts[2]); break;
    case Kind::Monthly: heading = monthlyTallyHeading(*readTypedMonth(m_month->text()), m_period); break;
    // The heading's year is the one in which the business year closes, 2024 for a year ending in
    // March 2024.
    case Kind::Annual: heading = annualTallyHeading(m_year1->closing.year(), *m_year1, m_currentYear); break;
    }
    Print_ProjectTally(m_app.session, t, heading, progress);
}

} // namespace qmv::zoriri
