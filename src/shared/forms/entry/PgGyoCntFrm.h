#pragma once
// The page/row pop-up: a small borderless window beside the project name of
// the processing-list form while registered lines are browsed on the page/row
// column. Up and Down step through the list (slowed down while a key
// repeats); the command keys hide it and go back to the entry form.
//
// The entry form owns the list and hands the pop-up a host: what it reads
// and moves, where the handed-back keys go, and the program-wide throttle.
// The stepping rules are in shared/entry/PgGyoStepper.h.

#include "platform/ui/Form.h"
#include "shared/entry/EntryContext.h"
#include "shared/entry/PgGyoStepper.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QLabel;

namespace qmv::shared {

struct PgGyoHost {
    // The entry form served. The pop-up outlives it (it stays loaded for the
    // program's run): once that form has gone, the host's calls are never
    // made, and the next entry form attaches itself anew.
    QPointer<QObject> owner;
    // The current row's position in the list (0 = first; the row count on the
    // add-new row) and the number of saved rows.
    std::function<int()> position;
    std::function<int()> rowCount;
    // Moves the list's current row one row back (false) or on (true).
    std::function<void(bool next)> step;
    // 頁 and 行 of the current row.
    std::function<std::pair<QVariant, QVariant>()> pageRow;
    // Receives the handed-back key (Enter, Esc, Insert, Delete, F3 to F12) in
    // the entry form, after the pop-up's own key handling has returned.
    std::function<void(int vbKey)> handBack;
    // Lets queued events run after a step (the grid's row change), when set.
    std::function<void()> flush;
    // The program-wide throttle; the entry form's load resets it.
    entry::PgGyoThrottle* throttle = nullptr;
};

class PgGyoCntFrm : public Form {
    Q_OBJECT
public:
    PgGyoCntFrm(Navigator& nav, const entry::EntryContext& context);

    // Attaches the entry form; the caption is set from its current row once,
    // as when the pop-up is loaded.
    void setHost(PgGyoHost host);
    // True while `form` is the entry form attached (and still there).
    bool serves(const QObject* form) const { return form && m_host.owner == form; }

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Rewrites PgGyoLbl from the host's current row, when that is another
    // line than the one it names.
    void refreshCaption();
    // The list moved while the pop-up stands: its caption follows once the
    // moves of the step have run (a walk through the list names the line
    // it stops on, not every line it passed).
    void refreshCaptionLater();
    // Left edge at the right end of the label, top 200 twips below its top.
    void placeBeside(const QWidget* lblKojNa);

private:
    bool hostThere() const { return !m_host.owner.isNull(); }
    // Hides the pop-up on a key and gives the keyboard to the window the
    // program has in front then (the entry form it served).
    void goOnAKey();

    entry::EntryContext m_ctx;
    QLabel* m_label = nullptr;
    PgGyoHost m_host;
    // The page and row the caption names; none before the first caption.
    std::optional<std::pair<QVariant, QVariant>> m_named;
    bool m_refreshPending = false;
    entry::PgGyoThrottle m_ownThrottle;  // until a host gives the program's
};

} // namespace qmv::shared
