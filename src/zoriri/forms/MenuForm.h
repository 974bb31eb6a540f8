#pragma once
// The main program's menus: the suite's menu base with the project line, the
// one-second clock and the start-up steps the start form and the second menu
// share.

#include "shared/OpeningLocks.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/forms/MenuForm.h"
#include "zoriri/ZoririApp.h"

#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace qmv::zoriri {

class MenuForm : public shared::MenuForm {
    Q_OBJECT
public:
    MenuForm(Navigator& nav, ZoririApp& app, const QString& formName, const QString& caption);

    // What the option menus' format says after its question: this machine
    // has no floppy drive to format on.
    static QString noFloppyMessage();

protected:
    bool programEnding() const override { return m_app.ending; }

    enum class DateStyle { Western, Era };
    // The line "現在選択中の工事名", number and name; with a date style the
    // clock labels follow on the same line, unless `clockLayout` names
    // another place for them. With a panel name the line sits in a raised
    // panel of that name across the top, else at the top of the button block.
    void addProjectLine(std::optional<DateStyle> clock, QBoxLayout* clockLayout = nullptr,
                        const QString& panelName = QString());

    void showProject() override;
    void startClock();
    void stopClock();
    void tick();

    // The steps the start form's load and the second menu's load share.
    // False when there is no project database: the message has been shown,
    // the creation tool started and the program ended.
    bool requireProjectDatabases();
    // Reports a master database that cannot be opened and ends the program.
    void endOnMasterFailure(const std::exception& e);
    // One message per grade code first..last without a row.
    void loadGradeNames(int first, int last);

    // The clear-all hand-off of the start form and the option menu: tells the
    // clear-all program who called, closes the project database, runs the
    // program and waits, then reads the current project's row again (the
    // program may have cleared it). The start form shows itself again right
    // after the program, the option menu only at the end.
    void runClearAll(bool startForm);
    // Before an outside program that replaces or empties projects' lists
    // (the clear-all program, the restore program): every list of the data
    // folder, held while the program runs, so no entry opens one under it.
    // Null while any list is open in an entry (or another program restores
    // or clears), said in a box: which, and that the entry must end first
    // (`step` names the program's work).
    std::unique_ptr<shared::ReplacingHold> holdEveryList(const QString& step);
    // Around the restore program, which may put back any list as a backup
    // of it was taken: before it, the lines of every list transferred now,
    // under the hourglass and the progress window (restoreLookText); after
    // it, while the lists are still held, the lists it brought back with
    // some of them untransferred (the next transfer would post them again),
    // gone or changed get their marks for their transfer screens, and what
    // the box is to say of them is returned ("" when nothing).
    std::vector<shared::backup::ListBeforeRestore> transferredBeforeRestore();
    QString markRestoredTransfers(const std::vector<shared::backup::ListBeforeRestore>& before);
    static QString restoreLookText();
    // The option menus' format: the question, the format program, and the
    // word that this machine has no floppy drive.
    void formatFloppy();

    ZoririApp& m_app;
    QLabel* m_lblKojNo = nullptr;
    QLabel* m_lblKojNa = nullptr;
    QLabel* m_lblDate = nullptr;
    QLabel* m_lblTime = nullptr;
    QTimer* m_timer = nullptr;

private:
    DateStyle m_dateStyle = DateStyle::Western;
};

} // namespace qmv::zoriri
