// Dador's commands on a list another program holds or that cannot be
// written: one box naming the file, saying what is wrong with it and what to
// do, and Dador carries on; the driver's own words go to the day log.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/FormSteps.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"

#include <QWidget>

namespace qmv::dador::test {

using qmv::test::settle;

namespace {

using qmv::test::isFileProblemBox;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kStart = QStringLiteral("SUBMENU");

class DadorFileProblems : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
    void typeInto(const char* box, const QString& text)
    {
        auto* w = nav.current()->control<QWidget>(QString::fromLatin1(box));
        ASSERT_NE(w, nullptr) << box;
        w->setFocus();
        setText(QString::fromLatin1(box), text);
    }
};

TEST_F(DadorFileProblems, F1OnAListAnotherProgramIsWritingSaysSoOnceAndDadorCarriesOn)
{
    start();
    ASSERT_EQ(current(), kStart);
    QString log;
    {
        // The other program goes on writing while Dador comes back from the
        // refused entry to its start form.
        qmv::test::HeldDatabase held(*DatabaseRegistry::open(kGenba), QStringLiteral("BEGIN EXCLUSIVE"));
        msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB をほかのプログラムが使用中です"));
        key(VbKey::F1);
        settle();
        log = qmv::test::failureDayLog();
    }
    settle();
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(isFileProblemBox(msgs.texts().front(), QStringLiteral("GENBA001.MDB"), qmv::test::kHeldWords));
    // Dador goes on: nothing tells the user to start it again.
    EXPECT_FALSE(msgs.texts().front().contains(QStringLiteral("起動")));
    EXPECT_FALSE(ended);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_FALSE(current().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
}

TEST_F(DadorFileProblems, ATransferOnAProjectDatabaseThatCannotBeWrittenNamesItAndPostsNothing)
{
    QMV_RUN_UNPRIVILEGED();
    // One D13 line to post, in a project database made read-only before
    // Dador opens it.
    {
        auto genba = DatabaseRegistry::open(kGenba);
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, 合計, 圧接, 予備2) "
                                   "VALUES (1, 0, 1, 1, 13, 7.0, 1, 6, 1750, 6, 0, 1)"));
        DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
            ->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '在庫工事', 加工場コード = 2 WHERE 工事No = 23"));
    }
    DatabaseRegistry::closeAll();
    const QByteArray before = env.readFile(kGenba);
    qmv::test::setReadOnly(env.native(kGenba), true);
    runner.setInstalled(kStockProgram);
    start();
    settle();
    ASSERT_EQ(current(), kStart);
    key(VbKey::F4);
    ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));
    key(VbKey::F1);
    ASSERT_EQ(current(), QStringLiteral("TNSO"));
    msgs.clear();
    typeInto("txtYear", QStringLiteral("2024"));
    typeInto("txtMonth", QStringLiteral("1"));
    typeInto("txtDay", QStringLiteral("31"));
    typeInto("txtKojNo", QStringLiteral("23"));
    typeInto("txtKoba", QStringLiteral("2"));
    msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB に書き込めません。"));
    key(VbKey::F1);
    const QString log = qmv::test::failureDayLog();
    qmv::test::setReadOnly(env.native(kGenba), false);
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    const QString said = msgs.texts().front();
    EXPECT_TRUE(said.contains(QStringLiteral("何も書き込んでいません"))) << said.toStdString();
    EXPECT_TRUE(isFileProblemBox(said, QStringLiteral("GENBA001.MDB"), qmv::test::kReadOnlyWords));
    EXPECT_TRUE(log.contains(QStringLiteral("readonly"))) << log.toStdString();
    EXPECT_EQ(current(), QStringLiteral("TNSO"));
    EXPECT_EQ(env.readFile(kGenba), before);
}

} // namespace
} // namespace qmv::dador::test
