#pragma once
// Dador on a temporary data folder: its navigator, program state, scripted
// message and input boxes, recorded program starts and a pinned clock,
// driven by control names and keys.

#include "dador/DadorApp.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "support/ProgramTest.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QString>

namespace qmv::dador::test {

class DadorTest : public qmv::test::ProgramTest<DadorApp> {
protected:
    DadorTest();
    ~DadorTest() override;

    // The data folder the creation tool makes, with slot 1 named.
    void makeDataFolder();
    // Starts the program on its start form.
    void start();
    // A key typed into the form in front at once, with no wait for its
    // window: the print forms a test opens and unloads again leave their
    // posted checks unrun.
    void key(int vbKey, int shift = 0)
    {
        ASSERT_TRUE(qmv::test::keyToFront(nav, vbKey, shift, qmv::test::KeyWait::None)) << "no form in front";
    }
    // A key typed into a named control of the form in front (through the
    // form's key preview), the control having the focus.
    void keyInto(const QString& control, int vbKey, int shift = 0);
    void setText(const QString& control, const QString& text);
    QString boxText(const QString& control) const;
    bool visible(const QString& control) const;
    bool enabled(const QString& control) const;
    QString label(const QString& control) const;
    QString buttonText(const QString& control) const;
    QWidget* focus() const;

    QString zivarir(const QString& key) const;
    void setZivarir(const QString& key, const QString& value);
    void setSetting(const QString& section, const QString& key, const QString& value);

private:
    QDateTime m_pinned;
};

} // namespace qmv::dador::test
