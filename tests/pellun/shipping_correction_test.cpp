// The shipping-date correction under pellun's profile: opened from the
// transfer menu, its end showing the list, and its hidden stock transfer of
// the current registered name.

#include "PellunTestSupport.h"

#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/NIPPOSYUSEI2.h"
#include "shared/schema/Schema.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

// Seeds three databases with one site, one stock project and one daily entry, drives the
// correction form by key presses, then reads the databases back. The two numbers that tie the data
// together are 30, the site of the daily entry, and 23, the stock project that receives the
// transfer. Lines are added before openFromMenu, which starts pellun, makes a name current and
// presses F5 on the transfer menu.
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kForm = QStringLiteral("NIPPOSYUSEI");

class PellunShippingCorrection : public PellunTest {
protected:
    void SetUp() override
    {
        // The fixed clock is static and would outlive the test, so TearDown puts a null QDateTime
        // back.
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addName(2, QStringLiteral("２階 梁"));
        // An UPDATE that meets no row changes nothing and reports no error, so the project rows
        // must be there before these two run.
        torvel()->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = '北棟', 現場番号 = 30 WHERE 番号 = 1"));
        zorez()->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '在庫工事' WHERE 工事No = 23"));
        // Site 30 here matches the 現場番号 just stored for project 1, which is how the form comes to
        // list exactly one row.
        torvel()->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 本数, 行, 備考) "
                                      "VALUES (30, 1, '2024-03-05', 10, 1, 2, '１階 柱')"));
    }
    void TearDown() override { SystemInfo::setFixedNow(QDateTime()); }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(kGenba); }
    std::shared_ptr<Database> torvel() { return DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel)); }
    std::shared_ptr<Database> zorez() { return DatabaseRegistry::open(QString::fromLatin1(schema::kZorez)); }
    shared::NIPPOSYUSEI2* openFromMenu(int32_t name)
    {
        start();
        app.CurTourokuAN = name;
        nav.show(QStringLiteral("TNSOMENU"));
        QApplication::processEvents();
        key(VbKey::F5);
        // The cast gives null for a form of another class, so callers assert the pointer before
        // using it.
        return qobject_cast<shared::NIPPOSYUSEI2*>(nav.form(kForm));
    }
};

TEST_F(PellunShippingCorrection, TheMenusF5ShowsTheSitesEntriesAndEscShowsTheList)
{
    addLine(1, 13, 7.0, 2000, 2, 1);
    auto* f = openFromMenu(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(current(), kForm);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("日報修正"));
    EXPECT_EQ(f->siteNumber(), std::optional<int32_t>(30));
    EXPECT_EQ(f->list()->rowCount(), 1);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("TNSOMENU")));
    key(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(PellunShippingCorrection, TheHiddenTransferPostsTheCurrentNameWithYardZeroAndEnds)
{
    addLine(1, 13, 7.0, 2000, 2, 1);
    addLine(2, 13, 7.0, 2000, 2, 1);
    auto* f = openFromMenu(1);
    ASSERT_NE(f, nullptr);
    for (const auto& [box, value] : {std::pair{"txtKojNo", "23"}, std::pair{"txtYear", "2024"},
                                     std::pair{"txtMonth", "5"}, std::pair{"txtDay", "3"}})
        f->control<QLineEdit>(QString::fromLatin1(box))->setText(QString::fromLatin1(value));
    // The answer is queued first because the box comes up inside the call; pending() at 0 then
    // shows that it was really asked.
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    f->hiddenStockTransfer();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT 転日付 FROM 加工テーブル WHERE 登録名 = 1")).toString().left(10),
              QStringLiteral("2024/05/03"));
    // Name 2 has the same line as name 1, so its Null date shows that the transfer keeps to the
    // current name.
    EXPECT_TRUE(genba()->scalar(QStringLiteral("SELECT 転日付 FROM 加工テーブル WHERE 登録名 = 2")).isNull());
    EXPECT_EQ(zorez()->scalar(QStringLiteral("SELECT COUNT(*) FROM T_出庫 WHERE 工事No = 23")).toInt(), 1);
    EXPECT_EQ(zorez()->scalar(QStringLiteral("SELECT 加工場コード FROM T_工事 WHERE 工事No = 23")).toInt(), 0);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

} // namespace
} // namespace qmv::pellun::test
