/*
 * Runs the Dador program inside the test process and lets a test work its forms. The constructor
 * pins the lock folder, clock and disk space and registers the forms, and the destructor takes all
 * of that back. A test makes the data folder, then calls start() to bring up SUBMENU. Keys and
 * typed text go to whichever form is in front, while the reading helpers look at SUBMENU even when
 * another form covers it.
 */
#include "DadorTestSupport.h"

#include "dador/DadorForms.h"
#include "dador/engine/SingleCopy.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/WindowActivation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace qmv::dador::test {

DadorTest::DadorTest()
{
    // Each test holds its own single-copy lock.
    setSingleCopyFolder(env.root());
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 1, 31), QTime(10, 0, 0)));
    // A disk of 500 GB with 120 GB free.
    SystemInfo::pinDiskSpace(SystemInfo::DiskSpace{500LL << 30, 120LL << 30});
    registerDadorForms(nav, app);
    nav.setOnAllClosed([this] { ended = true; });
}

// The pins set through SystemInfo and the lock folder outlast the fixture, so they are undone here
// or the next test would inherit them. The forms and shared state end before the databases are
// closed under them.
DadorTest::~DadorTest()
{
    nav.endProgram();
    app.shared.endProgram();
    DatabaseRegistry::closeAll();
    SystemInfo::setFixedNow(QDateTime());
    SystemInfo::releaseDiskSpace();
    setSingleCopyFolder(QString());
}

void DadorTest::makeDataFolder()
{
    qb::createDataFolder();
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
}

void DadorTest::start()
{
    nav.show(QStringLiteral("SUBMENU"));
    // Keys depend on focus, so the test goes on only after the window has been waited for.
    qmv::test::waitActiveOnDesktop(nav.current());
}

// A failed ASSERT leaves only this helper, not the test that called it.
void DadorTest::keyInto(const QString& control, int vbKey, int shift)
{
    Form* f = nav.current();
    ASSERT_NE(f, nullptr) << "no form in front";
    QWidget* w = f->control(control);
    ASSERT_NE(w, nullptr) << control.toStdString();
    w->setFocus();
    deliverKey(w, vbKey, shift);
}

void DadorTest::setText(const QString& control, const QString& text)
{
    Form* f = nav.current();
    ASSERT_NE(f, nullptr);
    auto* box = f->control<TextBox>(control);
    ASSERT_NE(box, nullptr) << control.toStdString();
    box->setText(text);
}

QString DadorTest::boxText(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("SUBMENU"));
    auto* box = f ? f->control<TextBox>(control) : nullptr;
    // The marker tells a missing box from an empty one, and a comparison that fails shows which it
    // was.
    return box ? box->text() : QStringLiteral("<no box>");
}

bool DadorTest::visible(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("SUBMENU"));
    QWidget* w = f ? f->control(control) : nullptr;
    // isHidden() asks about the control's own state, so a control still counts as visible when its
    // form is not on screen; isVisible() would say no.
    return w && !w->isHidden();
}

bool DadorTest::enabled(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("SUBMENU"));
    QWidget* w = f ? f->control(control) : nullptr;
    return w && w->isEnabled();
}

QString DadorTest::label(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("SUBMENU"));
    auto* l = f ? f->control<QLabel>(control) : nullptr;
    return l ? l->text() : QStringLiteral("<no label>");
}

QString DadorTest::buttonText(const QString& control) const
{
    Form* f = nav.form(QStringLiteral("SUBMENU"));
    auto* b = f ? f->control<QAbstractButton>(control) : nullptr;
    return b ? b->text() : QStringLiteral("<no button>");
}

QWidget* DadorTest::focus() const
{
    Form* f = nav.form(QStringLiteral("SUBMENU"));
    // This is the form's own focus control, which Qt remembers even while another window is
    // active.
    return f ? f->focusWidget() : nullptr;
}

QString DadorTest::zivarir(const QString& key) const
{
    // With an empty default, a missing key and an empty value read the same.
    return Ini::GetPrivateProfileString(QStringLiteral("データ"), key, QString(),
                                        QString::fromLatin1(schema::kZivarirIni));
}

void DadorTest::setZivarir(const QString& key, const QString& value)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), key, value, QString::fromLatin1(schema::kZivarirIni));
}

void DadorTest::setSetting(const QString& section, const QString& key, const QString& value)
{
    Settings::SaveSetting(QStringLiteral("Dador"), section, key, value);
}

} // namespace qmv::dador::test
