#pragma once
// Stand-ins for pellun's screens of later stages (the processing-list entry,
// the detail and tag print requests, the transfer menu, the daily-report
// correction) and the waiting window that shows the list afresh. Each keeps
// only its hand-over contract: what it reads when it loads and what its end
// shows again.

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

#include <functional>

namespace qmv::pellun {

class PellunPlaceholder : public Form {
    Q_OBJECT
public:
    PellunPlaceholder(Navigator& nav, PellunApp& app, const QString& name, const QString& caption,
                      std::function<void(PellunApp&, Navigator&)> onEnd);
    bool Form_KeyDown(int vbKey, int shift) override;
    void end();

private:
    PellunApp& m_app;
    std::function<void(PellunApp&, Navigator&)> m_onEnd;
};

// The waiting window that shows the list form afresh once it is up.
class DummyFrm : public Form {
    Q_OBJECT
public:
    DummyFrm(Navigator& nav, PellunApp& app);
    void Form_Activate() override;

private:
    PellunApp& m_app;
};

// The end of the processing-list entry: clears the picks, removes the name's
// unfinished trailing lines, ends pellun when the run works on one name,
// otherwise shows the list afresh (through the transfer menu in shipping-date
// mode 1).
void dadorEnd(PellunApp& app, Navigator& nav);
// The entry's tidy-up of the name being worked on (CurTourokuAN): its
// trailing lines that were begun and never completed go, in one
// transaction, each logged in the deletion log; other names' rows stay. A
// failure says so and leaves the lines as they were.
void removeUnfinishedLines(PellunApp& app);

void registerPlaceholders(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
