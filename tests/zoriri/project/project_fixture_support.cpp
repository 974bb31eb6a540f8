#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/ProjectForms.h"

namespace qmv::zoriri::test {

using project::siteDatabaseName;

void ProjectTest::SetUp()
{
    auto torvelDb = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), true);
    schema::createMissing(*torvelDb, schema::torvelTables());
    {
        Transaction tx(*torvelDb);
        for (int no = 1; no <= project::kSlotCount; ++no)
            torvelDb->exec(QStringLiteral("INSERT INTO 工事テーブル (番号, データパス, 工事名区切り文字数, 形状パターン, "
                                          "SD10, SD13, SD16, SD19, SD22, SD25, SD29, SD32, SD35, SD38, SD41, SD51, 支給形態) "
                                          "VALUES (?, ?, 50, 0, 0,0,0,0,0,0,0,0,0,0,0,0, 0)"),
                           {no, siteDatabaseName(no)});
        for (int code = 1; code <= 10; ++code)
            torvelDb->exec(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (?, ?)"),
                           {code, code <= 4 ? QStringLiteral("SD%1").arg(290 + code * 50) : QString()});
        tx.commit();
    }
    auto kyakuDb = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku), true);
    schema::createMissing(*kyakuDb, schema::kyakuTables());
    {
        Transaction tx(*kyakuDb);
        for (int code = 1; code <= 400; ++code)
            kyakuDb->exec(QStringLiteral("INSERT INTO T_取引先 (会社コード, フリガナ, 会社名, 郵便番号, 住所1, 住所2, TEL1, TEL2, FAX) "
                                         "VALUES (?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ')"),
                          {code});
        tx.commit();
    }
    {
        auto tmpl = DatabaseRegistry::open(QString::fromLatin1(schema::kGenbaTemplate), true);
        schema::createMissing(*tmpl, schema::genbaTables());
        DatabaseRegistry::release(QString::fromLatin1(schema::kGenbaTemplate));
    }
    auto zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez), true);
    schema::createMissing(*zorez, schema::zorezTables());

    app.session.dbTorvel = torvelDb;
    app.session.dbKyaku = kyakuDb;
    app.session.PrgMode = QStringLiteral("JR");
    for (int code = 1; code <= 10; ++code)
        app.session.SDMei[static_cast<size_t>(code)] = code <= 4 ? QStringLiteral("SD%1").arg(290 + code * 50) : QString();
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
