#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/ProjectForms.h"
#include "qb/CreateDataFolder.h"

namespace qmv::zoriri::test {

using project::siteDatabaseName;

void ProjectTest::SetUp()
{
    qb::createDataFolder();
    app.session.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    app.session.dbKyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku), false);
    app.session.PrgMode = QStringLiteral("JR");
    const char* grades[] = {"SD295A", "SD295B", "SD345", "SD390", "SD490", " ", " ", " ", " ", " "};
    for (int code = 1; code <= 10; ++code)
        app.session.SDMei[static_cast<size_t>(code)] = QString::fromLatin1(grades[code - 1]);
    app.nav = &nav;
    registerProjectForms(nav, app);
}

void ProjectTest::TearDown()
{
    for (const QString& f : nav.loadedForms())
        nav.unload(f);
    app.session.dbTorvel.reset();
    app.session.dbKyaku.reset();
    app.session.dbGenba.reset();
}

void ProjectTest::setSlot(int no, const QVariant& name, const QVariant& longName, int customer, int split)
{
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ?, 長い工事名 = ?, 取引先コード = ?, 工事名区切り文字数 = ? "
                                 "WHERE 番号 = ?"),
                  {name, longName, customer, split, no});
}

void ProjectTest::setCustomer(int code, const QString& name)
{
    kyaku().exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = ?"), {name, code});
}

std::shared_ptr<Database> ProjectTest::makeSite(int slotNo, int rows)
{
    const QString path = QStringLiteral("\\QMV\\DATA\\") + siteDatabaseName(slotNo);
    DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), path, false);
    auto db = DatabaseRegistry::open(path, false);
    Transaction tx(*db);
    for (int n = 1; n <= rows; ++n) {
        const int page = (n - 1) / 20 + 1;
        db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行) VALUES (?, ?, ?)"),
                 {n, page, n - (page - 1) * 20});
    }
    tx.commit();
    return db;
}

int ProjectTest::listRows(int slotNo)
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + siteDatabaseName(slotNo), false);
    return db->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt();
}

QVariant ProjectTest::slotValue(int no, const QString& column)
{
    return torvel().scalar(QStringLiteral("SELECT ") + Database::quote(column)
                               + QStringLiteral(" FROM 工事テーブル WHERE 番号 = ?"),
                           {no});
}

QVariant ProjectTest::customerValue(int code, const QString& column)
{
    return kyaku().scalar(QStringLiteral("SELECT ") + Database::quote(column)
                              + QStringLiteral(" FROM T_取引先 WHERE 会社コード = ?"),
                          {code});
}

bool ProjectTest::siteExists(int slotNo)
{
    return DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\") + siteDatabaseName(slotNo));
}

QString ProjectTest::ini(const QString& section, const QString& key)
{
    return Ini::GetPrivateProfileString(section, key, QStringLiteral("<none>"),
                                        QString::fromLatin1(schema::kZavuvIni));
}

} // namespace qmv::zoriri::test
