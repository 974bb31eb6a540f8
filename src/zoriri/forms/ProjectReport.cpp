/*
 * Leads the user from a project number through year and month, and for the monthly kind a day, to
 * a report table on screen that can then be printed. Return in a box checks it and moves on; the
 * last box calls produce, which works out the period, tallies the entries and hands the table to
 * showReport. That keeps it in m_report, and print takes its figures from there, so a report must
 * have been shown before print runs. The pick list and the report table take turns in the middle
 * of the form.
 */
#include "zoriri/forms/ProjectReport.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/ProductionSheets.h"
#include "shared/schema/Schema.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri {

using namespace shared::tally;

namespace {
const QString kPrintHint = QStringLiteral("印刷＝Ｆ１　：　終了＝Ｅｓｃ ");
}

// The kind settles which members exist: Daily leaves m_day null and Monthly leaves m_period null.
// Code that uses either must test the pointer or the kind first.
ProjectReport::ProjectReport(Navigator& nav, ZoririApp& app, Kind kind)
    : ReportFrame(nav, app, kind == Kind::Daily ? QStringLiteral("NIPPO") : QStringLiteral("GEPPO"),
                  kind == Kind::Daily ? QStringLiteral("日報作成") : QStringLiteral("月報作成"),
                  kind == Kind::Daily ? QStringLiteral("日　報　作　成") : QStringLiteral("月　報　作　成"),
                  kind == Kind::Daily ? QStringLiteral("dbgNippo") : QStringLiteral("dbgGeppo"), QStringLiteral("Nippo")),
      m_kind(kind)
{
    addInputLabel(QStringLiteral("Label2"), QStringLiteral("工事名"));
    m_project = addBox(QStringLiteral("txtKojNo"), 4, QString(), QString());
    m_name = addInputLabel(QStringLiteral("lblKojNa"), QString());
    m_name->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 14, QFont::Bold));
    m_name->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    m_name->setMinimumWidth(twips(5000));
    m_inputRow->addStretch(1);
    if (kind == Kind::Monthly)
        addInputLabel(QStringLiteral("Label3"), QStringLiteral("印刷日"));
    m_year = addBox(QStringLiteral("txtYear"), 4, QStringLiteral("Label18"), QStringLiteral("年"));
    m_month = addBox(QStringLiteral("txtMonth"), 2, QStringLiteral("Label17"),
                     kind == Kind::Daily ? QStringLiteral("月分") : QStringLiteral("月"));
    if (kind == Kind::Monthly) {
        m_day = addBox(QStringLiteral("txtDay"), 2, QStringLiteral("Label19"), QStringLiteral("日"));
    } else {
        m_period = addInputLabel(QStringLiteral("Label1"), QStringLiteral("99月99日～99月99日"));
        m_period->setStyleSheet(QStringLiteral("color: #000080;"));
    }

    makeList(QStringLiteral("datKoj"), QStringLiteral("dbgKoj"), m_middle);
    static_cast<QGridLayout*>(m_middle->layout())->addWidget(m_grid, 0, 0);
    // Highlights the row the grid has moved to. A bookmark equal to lastRow means that only the
    // column changed, and an empty list has no row to mark. Nothing is taken out of the selection
    // here: walk and lookUp drop the old highlight before they move.
    m_grid->RowColChange = [this](const QVariant& lastRow, int) {
        const QVariant bm = m_grid->Bookmark();
        if (m_data->RecordCount() == 0 || bm.isNull() || bm == lastRow)
            return;
        if (!m_grid->SelBookmarks().contains(bm))
            m_grid->SelBookmarks().Add(bm);
    };
}

void ProjectReport::Form_Load()
{
    ReportFrame::Form_Load();
    setMessage(m_kind == Kind::Daily
                   ? QStringLiteral("[工事別印字＝Ｆ１]") + QString(29, QLatin1Char(' ')) + QStringLiteral("[終了＝Ｅｓｃ]")
                   : QStringLiteral("[工事別月報印字＝Ｆ１][終了＝Ｅｓｃ]"));
    if (m_period)
        m_period->clear();
    try {
        m_data->setDatabase(DatabaseRegistry::open(QString::fromLatin1(schema::kZorez), false));
        m_data->setRecordSource(QStringLiteral("T_工事"));
        m_grid->setDataSource(m_data);
    } catch (const std::exception& ex) {
        // The list only helps to find a number; the report works without it.
        qWarning() << "stock project list not available:" << ex.what();
    }
    setColumns(m_grid, {{"工事No", "工事No", 1200}, {"工事名", "工事名", 6000}});
    m_grid->ReBind();
    m_grid->setVisible(true);
    m_table->setVisible(false);
}

void ProjectReport::Form_Activate()
{
    // Once m_state has left 0, coming back to the form leaves the focus where it is, so the
    // project box is not entered and its number not overwritten.
    if (m_state == 0)
        m_project->setFocus();
}

void ProjectReport::inputF1()
{
    m_grid->setVisible(true);
    m_project->setFocus();
}

void ProjectReport::boxGotFocus(TextBox* box)
{
    if (box == m_project) {
        // Entering the box discards the number it held, so a return to it starts a new choice; the
        // selection lets the first typed digit replace the zeros.
        box->setText(QStringLiteral("000"));
        box->selectAll();
        setMessage(QStringLiteral("工事Noを選択して下さい。"));
    } else if (box == m_year) {
        fillAndSelect(box, QStringLiteral("yyyy"));
        setMessage(QStringLiteral("年を入力して下さい。 "));
    } else if (box == m_month) {
        fillAndSelect(box, QStringLiteral("mm"));
        setMessage(QStringLiteral("月を入力して下さい。 "));
    } else if (box == m_day) {
        fillAndSelect(box, QStringLiteral("dd"));
        setMessage(QStringLiteral("日を入力して下さい。 "));
    }
}

void ProjectReport::walk(int delta)
{
    SelBookmarkList& sel = m_grid->SelBookmarks();
    // The old highlight goes before the move; RowColChange only adds, so otherwise the rows passed
    // would stay marked one after another.
    if (sel.Count() > 0)
        sel.Remove(0);
    moveRecord(m_data, m_grid, delta);
    const QVariant bm = m_grid->Bookmark();
    // The move may already have marked the row through RowColChange, hence the test before adding
    // it a second time.
    if (!bm.isNull() && !sel.contains(bm))
        sel.Add(bm);
    // The box follows the list, so Return after an arrow key looks up the row just reached. An
    // empty list leaves the typed text alone.
    if (m_data->RecordCount() > 0)
        m_project->setText(shared::reports::projectNumberText(m_data->field(QStringLiteral("工事No")).toString()));
    m_project->selectAll();
}

// Finds the typed number in the pick list and, on a match, shows the project's name, hides the
// list and goes on to the year. The name is set only here, while produce reads the number from the
// box again.
void ProjectReport::lookUp()
{
    m_grid->SelBookmarks().Clear();
    const qint64 n = static_cast<qint64>(vb::Val(m_project->text()));
    if (findRecord(m_data, m_grid, QStringLiteral("工事No"), n)) {
        m_name->setText(m_data->field(QStringLiteral("工事名")).toString());
        m_grid->setVisible(false);
        m_year->setFocus();
    }
    // After a miss the list stays open and the focus stays in the box, with the whole number
    // selected for retyping.
    m_project->selectAll();
}

bool ProjectReport::yearOk()
{
    return readTypedYear(m_app.session, m_year->text()).has_value();
}

bool ProjectReport::boxKeyDown(TextBox* box, int vbKey, int)
{
    if (box == m_project) {
        switch (vbKey) {
        case VbKey::Down:
        case VbKey::PageDown: walk(1); return true;
        case VbKey::Up:
        case VbKey::PageUp: walk(-1); return true;
        // Consumed without effect, so that the cursor does not move within the number.
        case VbKey::Left:
        case VbKey::Right: return true;
        case VbKey::Return: lookUp(); return true;
        default: return false;
        }
    }
    if (box == m_year) {
        if (vbKey != VbKey::Return)
            return false;
        if (!yearOk())
            refuse(box);
        else
            m_month->setFocus();
        return true;
    }
    if (box == m_month) {
        if (vbKey == VbKey::Up || vbKey == VbKey::Left) {
            m_year->setFocus();
            return true;
        }
        if (vbKey != VbKey::Return)
            return false;
        // The year is checked again for the daily kind because the month box can be entered with
        // the mouse, past the Return that checks the year. produce dereferences both readings
        // without a test and relies on this. The monthly kind checks the year together with the
        // day.
        if (!readTypedMonth(box->text()))
            refuse(box);
        else if (m_kind == Kind::Monthly)
            m_day->setFocus();
        else if (!yearOk())
            refuse(m_year);
        else
            produce();
        return true;
    }
    if (box == m_day) {
        if (vbKey == VbKey::Up || vbKey == VbKey::Left) {
            m_month->setFocus();
            return true;
        }
        if (vbKey != VbKey::Return)
            return false;
        // The toggle goes off at the first try and stays off.
        m_toggle->setEnabled(false);
        // Year, month and day are read as one date, which covers a year or month box that was
        // skipped or changed after its own check.
        if (!readTypedDate(m_app.session, m_year->text(), m_month->text(), box->text()))
            refuse(box);
        else
            produce();
        return true;
    }
    return false;
}

// Must run only after boxKeyDown has accepted the boxes. The early returns come before anything is
// shown, so the form stays at its input boxes when the closing settings or the period cannot be
// had.
void ProjectReport::produce()
{
    const int32_t project = static_cast<int32_t>(vb::Val(m_project->text()));
    ClosingSettings closing;
    if (m_kind == Kind::Daily) {
        if (!closingSettings(false, closing))
            return;
        const auto period = monthlyPeriod(*readTypedYear(m_app.session, m_year->text()),
                                          *readTypedMonth(m_month->text()), closing.day);
        if (!period) {
            refuse(m_year);
            return;
        }
        // For the daily kind the toggle is disabled only when the period is known; a refused year
        // leaves it usable.
        m_toggle->setEnabled(false);
        DailyEntries e = entries();
        m_period->setText(periodLabel(*period));
        showReport(dailyReport(e, project, *period, basis()));
    } else {
        if (!closingSettings(true, closing))
            return;
        // The monthly table covers the business year given by the closing settings. The typed date
        // does not choose it and only goes into the printout's texts.
        const auto year = businessYear(closing.year, closing.month, closing.day);
        DailyEntries e = entries();
        showReport(monthlyReport(e, project, *year, basis()));
    }
    m_grid->setVisible(false);
    enterShown(kPrintHint);
}

void ProjectReport::showReport(const ReportTable& t)
{
    // The copy is what print sends out, so the sheet carries the same figures as the screen
    // without another tally.
    m_report = t;
    std::vector<ReportGridSupply::Row> rows;
    for (int r = 0; r < t.rows(); ++r) {
        ReportGridSupply::Row row;
        // The table is asked by column first, then row, while the grid rows are built the other
        // way round.
        for (int c = 0; c < ReportTable::kColumns; ++c)
            row[size_t(c)] = t.text(c, r);
        rows.push_back(row);
    }
    const QColor label(192, 255, 192);
    const QColor negative(128, 0, 0);
    std::vector<Style> styles;
    if (m_kind == Kind::Daily)
        styles = {background(QStringLiteral("[日]"), label), background(QStringLiteral("[合計]"), QColor(255, 192, 192)),
                  textColour(QStringLiteral("[-$]"), negative)};
    else
        styles = {background(QStringLiteral("[月]"), label), textColour(QStringLiteral("[-$]"), negative)};
    showTable(std::move(rows), tableColumns(QString(), 1150, GridAlign::Center), styles);
}

void ProjectReport::print(const shared::reports::PageProgress& progress)
{
    // The heading texts come from the boxes at the time of printing. The daily kind has no day box
    // and passes an empty day.
    shared::reports::ProjectSheetTexts texts{m_project->text(), m_name->text(), m_year->text(),
                                             m_month->text(), m_day ? m_day->text() : QString(),
                                             SystemInfo::now().date()};
    if (m_kind == Kind::Daily)
        shared::reports::Print_Nippo(m_app.session, m_report, texts, progress);
    else
        shared::reports::Print_Geppo(m_app.session, m_report, texts, progress);
}

} // namespace qmv::zoriri
