/*
 * Runs the program's forms inside a test and reads back their state. The constructor registers the
 * forms before start can show the main menu, and data folder and slots are prepared between the
 * two.
 */
#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/WindowActivation.h"
#include "zoriri/ZoririForms.h"

namespace qmv::zoriri::test {

ZoririTest::ZoririTest()
{
    registerZoririForms(nav, app);
    // Tests read ended to see whether the start gave up.
    nav.setOnAllClosed([this] { ended = true; });
}

ZoririTest::~ZoririTest()
{
    DatabaseRegistry::closeAll();
}

void ZoririTest::makeDataFolder()
{
    qb::createDataFolder();
}

void ZoririTest::start()
{
    nav.show(QStringLiteral("MAINMENU"));
    qmv::test::waitActiveOnDesktop(nav.current());
}

bool ZoririTest::visible(const QString& form, const QString& control) const
{
    Form* f = nav.form(form);
    QWidget* w = f ? f->control(control) : nullptr;
    // isHidden reflects the control's own state, so one on a form not yet shown still counts as
    // visible. A missing form or control gives false.
    return w && !w->isHidden();
}

bool ZoririTest::enabled(const QString& form, const QString& control) const
{
    Form* f = nav.form(form);
    QWidget* w = f ? f->control(control) : nullptr;
    return w && w->isEnabled();
}

QString ZoririTest::zivarir(const QString& key) const
{
    return Ini::GetPrivateProfileString(QStringLiteral("データ"), key, QString(),
                                        QString::fromLatin1(schema::kZivarirIni));
}

QString ZoririTest::nativeDir(const QString& windowsFolder) const
{
    return DataRoot::resolve(windowsFolder);
}

void ZoririTest::registerSlot(int slot, const QString& name)
{
    setSlot(slot, QStringLiteral("工事名"), name);
    // The number is padded to three digits: slot 7 gives GENBA007.MDB. An existing file is kept,
    // so repeating a slot only changes its name.
    const QString site = QStringLiteral("\\QMV\\DATA\\GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0'));
    if (!DataRoot::isFile(site)) {
        ASSERT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), site, false));
    }
}

} // namespace qmv::zoriri::test
