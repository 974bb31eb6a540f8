/*
 * Gives the settings tests a project fixture and direct access to the data files. SetUp registers
 * the three settings forms and selects slot 7 in both the INI file and the session. The takeOff
 * helpers open the named database under \QMV\DATA on each call, so a test can compare what a form
 * stored. blockZavuv and unblockZavuv belong together, the second undoing the first.
 */
#include "SettingsFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/SETCOLOR.h"
#include "zoriri/forms/SETJISYA.h"
#include "zoriri/forms/SETTEIJK.h"

#include <QDir>
#include <QFile>

namespace qmv::zoriri::test {

namespace {
const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
}

void SettingsTest::SetUp()
{
    ProjectTest::SetUp();
    // The factories copy this pointer, not the local variable, so they stay usable after SetUp
    // returns, as long as the fixture lives.
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("SETTEIJK"), [a](Navigator& n) -> Form* { return new SETTEIJK(n, *a); });
    nav.registerForm(QStringLiteral("SETCOLOR"), [a](Navigator& n) -> Form* { return new SETCOLOR(n, *a); });
    nav.registerForm(QStringLiteral("SETJISYA"), [a](Navigator& n) -> Form* { return new SETJISYA(n, *a); });
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA007.MDB"),
                                   kZavuv);
    app.session.CurKojNo = 7;
    app.session.CurKojNa = QStringLiteral("川口倉庫新築工事");
}

QVariant SettingsTest::takeOffField(const QString& file, int field)
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + file, false);
    return db->scalar(QStringLiteral("SELECT %1 FROM 鉄筋基本値 ORDER BY rowid LIMIT 1")
                          .arg(Database::quote(schema::basicValueField(field))));
}

int SettingsTest::takeOffRows(const QString& file)
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + file, false);
    return db->scalar(QStringLiteral("SELECT COUNT(*) FROM 鉄筋基本値")).toInt();
}

void SettingsTest::takeOffExec(const QString& file, const QString& sql, const QVariantList& params)
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + file, false);
    db->exec(sql, params);
}

void SettingsTest::blockZavuv()
{
    const QString native = env.native(kZavuv);
    // A leftover .saved file would make the rename fail, since QFile::rename does not overwrite.
    QFile::remove(native + QStringLiteral(".saved"));
    ASSERT_TRUE(QFile::rename(native, native + QStringLiteral(".saved")));
    // A directory at the INI's path keeps it from being opened as a file.
    ASSERT_TRUE(QDir().mkdir(native));
}

void SettingsTest::unblockZavuv()
{
    const QString native = env.native(kZavuv);
    // The directory must go first, or the rename back finds its target taken. rmdir removes it
    // only while it is empty.
    QDir().rmdir(native);
    QFile::rename(native + QStringLiteral(".saved"), native);
}

} // namespace qmv::zoriri::test
