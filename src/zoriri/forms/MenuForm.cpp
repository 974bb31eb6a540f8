/*
 * Supplies what the main program's menus have in common: the line with the selected project, a
 * one-second clock, the start-up checks, and the hand-offs to outside programs that rewrite
 * project data. A derived menu calls addProjectLine while it builds itself; until then the label
 * and timer pointers are null, and showProject, startClock, stopClock and tick test for that. The
 * session in m_app is the shared state, and its project fields are read again after the clear-all
 * program has run. Work on the projects' lists is bracketed: a hold on every list comes first,
 * then the program, then the follow-up while the hold still stands.
 */
#include "zoriri/forms/MenuForm.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectLookups.h"
#include "shared/RunWait.h"
#include "shared/forms/BER.h"
#include "shared/forms/FormHelpers.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/ClockText.h"
#include "zoriri/engine/StartUp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <stdexcept>

namespace qmv::zoriri {

MenuForm::MenuForm(Navigator& nav, ZoririApp& app, const QString& formName, const QString& caption)
    : shared::MenuForm(nav, app.session, formName, caption), m_app(app)
{
}

void MenuForm::addProjectLine(std::optional<DateStyle> clock, QBoxLayout* clockLayout, const QString& panelName)
{
    // The layout gets one owner: a named panel takes it here through setLayout, otherwise the last
    // step adds it to m_body. Doing both would give one layout two parents.
    auto* line = new QHBoxLayout;
    if (!panelName.isEmpty()) {
        auto* panel = new QFrame(this);
        panel->setObjectName(panelName);
        raisedPanel(panel);
        panel->setLayout(line);
        topLayout()->addWidget(panel);
    }
    addLabel(line, QStringLiteral("Label1"), QStringLiteral("現在選択中の工事名"));
    m_lblKojNo = addLabel(line, QStringLiteral("lblKojNo"), QString());
    m_lblKojNa = addLabel(line, QStringLiteral("lblKojNa"), QString());
    for (QLabel* l : {m_lblKojNo, m_lblKojNa}) {
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        l->setFont(f);
    }
    line->addStretch(1);
    // Without a date style neither the clock labels nor the timer are made, and startClock then
    // returns at once.
    if (clock) {
        m_dateStyle = *clock;
        QBoxLayout* where = clockLayout ? clockLayout : line;
        m_lblDate = addLabel(where, QStringLiteral("lblDate"), QString());
        m_lblTime = addLabel(where, QStringLiteral("lblTime"), QString());
        m_timer = new QTimer(this);
        m_timer->setObjectName(QStringLiteral("Timer1"));
        // The timer is only set up here; it runs from startClock until stopClock.
        m_timer->setInterval(1000);
        connect(m_timer, &QTimer::timeout, this, &MenuForm::tick);
    }
    if (panelName.isEmpty())
        m_body->addLayout(line);
}

void MenuForm::showProject()
{
    if (m_lblKojNo)
        m_lblKojNo->setText(startup::projectNumberText(m_app.session));
    if (m_lblKojNa)
        m_lblKojNa->setText(startup::projectNameText(m_app.session));
}

void MenuForm::startClock()
{
    if (!m_timer)
        return;
    m_timer->start();
    // The first timeout comes a second after the start, so the labels are filled once by hand.
    tick();
}

void MenuForm::stopClock()
{
    if (m_timer)
        m_timer->stop();
}

void MenuForm::tick()
{
    // One reading serves both labels, so date and time cannot fall on different sides of midnight.
    const QDateTime now = SystemInfo::now();
    if (m_lblDate)
        m_lblDate->setText(m_dateStyle == DateStyle::Era ? clock::eraDate(now.date()) : clock::westernDate(now.date()));
    if (m_lblTime)
        m_lblTime->setText(clock::time12(now.time()));
}

bool MenuForm::requireProjectDatabases()
{
    if (shared::requireProjectDatabases())
        return true;
    // The program is already ending when false is returned, so a caller must stop loading at that
    // point.
    m_app.endProgram();
    return false;
}

void MenuForm::endOnMasterFailure(const std::exception& e)
{
    MsgBox(startup::masterUnreadableMessage(e), Mb::OKOnly | Mb::Critical);
    m_app.endProgram();
}

void MenuForm::loadGradeNames(int first, int last)
{
    Session& s = m_app.session;
    // Without an open master database no names are loaded and no message appears.
    if (!s.dbTorvel)
        return;
    // The loop runs once per returned code and shows the same text each time: two missing grades
    // give two boxes.
    for (int code : startup::loadGradeNames(s, *s.dbTorvel, first, last)) {
        Q_UNUSED(code);
        MsgBox(startup::kNoGradeMessage, Mb::OKOnly);
    }
}

void MenuForm::runClearAll(bool startForm)
{
    static const QString program = QStringLiteral("\\qmv\\Ombrel.exe");
    // This check comes before anything is closed or hidden, so a missing program leaves the
    // session as it was.
    if (sayIfNotInstalled(program))
        return;
    // It empties every project's list: none is opened until it has ended.
    const auto lists = holdEveryList(QStringLiteral("ごわさん"));
    // The hold stays in this local until the method returns, so it covers the wait and the
    // re-reading of the project row as well.
    if (!lists)
        return;
    Session& s = m_app.session;
    // Tells the clear-all program which program called it ("zoriri", "dador").
    shared::handoff::writeZivarir(shared::handoff::kHiroiKakouSwitch, m_app.entry.profile->program.toLower());
    // The clear-all program rewrites the project database: our handle goes,
    // and the next activation opens the file afresh and checks it again.
    s.dbGenba.reset();
    // The noted schema check goes together with the handle, and the registry is told to release
    // the file too, since the session's pointer is not the only place that can keep it open. An
    // empty path means no project is selected and nothing needs releasing.
    m_app.genbaSchemaChecked.reset();
    if (const QString project = shared::handoff::projectDatabasePath(s.SentakuDBMei); !project.isEmpty())
        DatabaseRegistry::release(project);
    Navigator& nav = navigator();
    const QString self = formName();
    nav.hide(self);
    shared::ShellWaitLoop(program, 3, QStringLiteral("\\qmv"));
    if (startForm)
        nav.show(self);
    // The program may have been ended during the wait; the databases are then left alone and the
    // option menu stays hidden.
    if (m_app.ending)
        return;
    try {
        // The row is looked up by its data path because that is what the session still holds. A
        // database error is logged and shown, and the menu comes back all the same with the values
        // the session has.
        if (s.dbTorvel && !s.SentakuDBMei.isEmpty())
            if (auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei))
                startup::takeProject(s, *row, startup::ProjectFields::Selection);
    } catch (const DbError& e) {
        shared::logFailure(formName(), e);
        MsgBox(shared::failureText(e), Mb::OKOnly | Mb::Critical);
    }
    showProject();
    if (!startForm)
        nav.show(self);
}

std::unique_ptr<shared::ReplacingHold> MenuForm::holdEveryList(const QString& step)
{
    // A hold object comes back even when the lists could not be taken; held() tells the two apart.
    // The caller gets it only when it holds, and null after the box has been shown.
    auto lists = shared::ReplacingHold::everyList();
    if (lists->held())
        return lists;
    MsgBox(lists->refusal(m_app.session.dbTorvel.get(), step), Mb::OKOnly | Mb::Exclamation);
    return nullptr;
}

std::vector<shared::backup::ListBeforeRestore> MenuForm::transferredBeforeRestore()
{
    // An empty result is an ordinary answer: markRestoredTransfers then has nothing to compare
    // with.
    if (!m_app.session.dbTorvel)
        return {};
    // Every list of the register is read: the hourglass, and the progress
    // window list by list, until the restore program starts.
    shared::WaitCursor busy;
    shared::ProgressWindow progress(navigator(), restoreLookText());
    try {
        // The callback turns the count into a percentage, 3 of 12 lists giving 25. A total of 0
        // counts as 100, which avoids a division by zero.
        return shared::backup::transferredLinesOfEveryList(*m_app.session.dbTorvel, [&progress](int done, int total) {
            progress.step(total > 0 ? 100.0 * done / total : 100.0);
        });
    } catch (const DbError& e) {
        // Without the register nothing can be told afterwards; the restore
        // program runs as ever.
        shared::logFailure(formName(), e);
        return {};
    }
}

QString MenuForm::restoreLookText()
{
    return QStringLiteral("リストアの前に、各工事の転送済みの行を調べています。しばらくお待ち下さい。");
}

QString MenuForm::markRestoredTransfers(const std::vector<shared::backup::ListBeforeRestore>& before)
{
    using namespace shared::backup;
    std::vector<RestoredList> found;
    {
        // The inner block ends the hourglass as soon as the comparison is done, before the marks
        // are written.
        shared::WaitCursor busy;
        found = restoredTransfersOf(before);
    }
    // Each list the program brought back so keeps it for its transfer
    // screens; the box says it now, so the mark owes none.
    for (const RestoredList& l : found) {
        MarkAfterRestore mark = markAfterRestore(l.folder, l.project, l.found, true);
        if (mark.step != MarkAfterRestore::Step::Write)
            continue;
        mark.mark.owed.reset();
        // A mark that cannot be written is only logged, so one bad folder keeps neither the other
        // marks nor the warning text from the user.
        if (!writeRestoredMark(l.folder, mark.mark))
            shared::logFailure(formName(),
                               std::runtime_error(QStringLiteral("%1 に書き込めません。").arg(restoredMarkPath(l.folder)).toStdString()));
    }
    return restoredTransfersWarning(found);
}

QString MenuForm::noFloppyMessage()
{
    return QStringLiteral("このコンピュータにはフロッピードライブ（Ａドライブ）がありません。") + QLatin1Char('\r')
           + QStringLiteral("フォーマットはできません。");
}

void MenuForm::formatFloppy()
{
    if (MsgBox(QStringLiteral("初期化するフロッピーを Ａドライブにセットして下さい。"), Mb::YesNo | Mb::Information,
               QString())
        != Mb::Yes)
        return;
    startDetached(QStringLiteral("\\QMV\\DATA\\Glimset.exe"), 1, QString());
    // This machine has no floppy drive to hand to the format dialog.
    MsgBox(noFloppyMessage(), Mb::OKOnly | Mb::Information);
}

} // namespace qmv::zoriri
