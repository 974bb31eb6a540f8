#pragma once
// The progress window (進行状況) of the long runs, and the helper a run
// shows it through. The screens that show it register it themselves, so a
// program has it exactly when it has one of them.

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QLabel;

namespace qmv::shared {

// A message line lblMes and the bar Picture1, which the run draws itself;
// no behaviour of its own.
class BER : public Form {
    Q_OBJECT
public:
    explicit BER(Navigator& nav);
};

// Registers BER with the navigator (again: the same window).
void registerBER(Navigator& nav);

// BER over a long run, the one way a run shows it: registered first,
// centred on the screen with its message line, its bar in blue drawn at
// each step and cleared when the window closes (at the latest when this
// goes).
class ProgressWindow {
public:
    ProgressWindow(Navigator& nav, const QString& message);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    // The bar at `percent` of 100, and the window repainted.
    void step(double percent);
    void close();

private:
    Navigator& m_nav;
    QPointer<Form> m_form;
    QPointer<QLabel> m_bar;
};

} // namespace qmv::shared
