#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/WindowActivation.h"
#include "zoriri/ZoririForms.h"

#include <QAbstractButton>
#include <QLabel>

namespace qmv::zoriri::test {

ZoririTest::ZoririTest()
{
    registerZoririForms(nav, app);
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

QString ZoririTest::current() const
{
    Form* f = nav.current();
    return f ? f->formName() : QString();
}

void ZoririTest::key(int vbKey, int shift)
{
    Form* f = nav.current();
    ASSERT_NE(f, nullptr) << "no form in front";
    qmv::test::waitActiveOnDesktop(f);
    f->sendKey(vbKey, shift);
}

void ZoririTest::keyTo(const QString& form, int vbKey, int shift)
{
    Form* f = nav.form(form);
    ASSERT_NE(f, nullptr) << form.toStdString() << " is not loaded";
    qmv::test::waitActiveOnDesktop(f);
    f->sendKey(vbKey, shift);
}

void ZoririTest::click(const QString& form, const QString& button)
{
    Form* f = nav.form(form);
    ASSERT_NE(f, nullptr) << form.toStdString() << " is not loaded";
    auto* b = f->control<QAbstractButton>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    b->click();
}

bool ZoririTest::visible(const QString& form, const QString& control) const
{
    Form* f = nav.form(form);
    QWidget* w = f ? f->control(control) : nullptr;
    return w && !w->isHidden();
}

bool ZoririTest::enabled(const QString& form, const QString& control) const
{
    Form* f = nav.form(form);
    QWidget* w = f ? f->control(control) : nullptr;
    return w && w->isEnabled();
}

QString ZoririTest::text(const QString& form, const QString& control) const
{
    Form* f = nav.form(form);
    auto* l = f ? f->control<QLabel>(control) : nullptr;
    return l ? l->text() : QStringLiteral("<no label %1>").arg(control);
}

QString ZoririTest::zivarir(const QString& key) const
{
    return Ini::GetPrivateProfileString(QStringLiteral("データ"), key, QString(),
                                        QString::fromLatin1(schema::kZivarirIni));
}

QString ZoririTest::zavuv(const QString& section, const QString& key) const
{
    return Ini::GetPrivateProfileString(section, key, QString(), QString::fromLatin1(schema::kZavuvIni));
}

QList<ProcessStart> ZoririTest::startsOf(const QString& windowsProgram) const
{
    QList<ProcessStart> out;
    for (const ProcessStart& s : runner.starts())
        if (s.parsed.program.compare(windowsProgram, Qt::CaseInsensitive) == 0)
            out << s;
    return out;
}

QString ZoririTest::nativeDir(const QString& windowsFolder) const
{
    return DataRoot::resolve(windowsFolder);
}

void ZoririTest::setSlot(int slot, const QString& column, const QVariant& value)
{
    auto db = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    db->exec(QStringLiteral("UPDATE 工事テーブル SET %1 = ? WHERE 番号 = ?").arg(Database::quote(column)),
             {value, slot});
}

void ZoririTest::registerSlot(int slot, const QString& name)
{
    setSlot(slot, QStringLiteral("工事名"), name);
    const QString site = QStringLiteral("\\QMV\\DATA\\GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0'));
    if (!DataRoot::isFile(site)) {
        ASSERT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), site, false));
    }
}

} // namespace qmv::zoriri::test
