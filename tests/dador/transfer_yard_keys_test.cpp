// Dador's transfer screens typed as a clerk types them, from the start form
// through the transfer menus: date, stock project, the yard, Enter. Every
// key reaches a box or a button that says what it does: the yard typed is
// the yard the stock totals, the issues and the day's entries get, and no
// Enter meant for a box posts anything.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "platform/db/Database.h"
#include "shared/forms/transfer/TransferVariants.h"
#include "shared/schema/Schema.h"
#include "support/FormSteps.h"
#include "support/TransferPosts.h"
#include "support/WindowKeys.h"
#include "zoriri/forms/TNSOMENU.h"

#include <tuple>

namespace qmv::dador::test {
namespace {

using shared::forms::TransferVariant;

constexpr int kNamed = 23;   // a stock project with a name, yard 2
constexpr int kUnnamed = 24; // a stock project without a name

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}
std::shared_ptr<Database> zorez()
{
    return DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
}

int64_t stamped()
{
    return genba()
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 = '2024/01/31'"))
        .toLongLong();
}

using YardCase = std::tuple<QString, bool>; // the form, a named stock project

class DadorTransferYard : public DadorTest, public ::testing::WithParamInterface<YardCase> {
protected:
    void SetUp() override
    {
        makeDataFolder();
        zorez()->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '在庫工事', 加工場コード = 2 WHERE 工事No = ?"),
                      {kNamed});
        for (int gyo = 1; gyo <= 4; ++gyo)
            genba()->exec(
                QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, "
                               "合計, 圧接, 予備2, 形状No) VALUES (?, 0, 1, ?, 13, 7.0, 1, 1, 1500, 2, 0, 1, 1)"),
                {gyo, gyo});
        runner.setInstalled(kStockProgram);
        start();
    }
    // Keys as the window system delivers them, to the window and the
    // control that have the keyboard.
    void press(int vbKey) { ASSERT_TRUE(qmv::test::keyToFrontWindow(nav, vbKey)) << "no window has the keyboard"; }
    void typeDigits(const char* digits)
    {
        ASSERT_TRUE(qmv::test::digitsToFrontWindow(nav, QString::fromLatin1(digits))) << "no window has the keyboard";
    }
    QString keyboard() const { return qmv::test::focusedNameIn(nav.current()); }

    // The form from the start form as the clerk opens it: 在庫転送 (F4), and
    // for a re-transfer the menu's 再転送 button and its warning answered
    // はい, then the form's key in the menu.
    void openTheForm(const QString& form, const TransferVariant& v)
    {
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        press(VbKey::F4);
        ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));
        if (v.again) {
            msgs.answer(Mb::Yes, QStringLiteral("再転送を使うと在庫データがダブります！！！"));
            click(QStringLiteral("TNSOMENU"), QStringLiteral("Command1"));
            ASSERT_EQ(current(), QStringLiteral("STNSOMENU"));
        }
        int key = 0;
        for (const zoriri::TNSOMENU::TransferEntry& e : zoriri::TNSOMENU::transferEntries())
            if (QString::fromLatin1(e.form[v.again]) == form)
                key = e.key;
        ASSERT_NE(key, 0) << "no key of the menus opens " << form.toStdString();
        press(key);
        ASSERT_EQ(current(), form);
        qmv::test::waitActiveOnDesktop(nav.current());
    }
};

TEST_P(DadorTransferYard, TheYardTypedIsTheYardPostedAndNoEnterForABoxPosts)
{
    const auto& [form, named] = GetParam();
    const std::optional<TransferVariant> v = shared::forms::transferVariant(form);
    ASSERT_TRUE(v);
    openTheForm(form, *v);
    if (v->rangePanel) {
        // Page 1, rows 1 to 4; the accepted end row plans and goes on to the date.
        for (const auto& [digits, next] : {std::pair{"1", "txtStartGyo"}, std::pair{"1", "txtEndPage"},
                                           std::pair{"1", "txtEndGyo"}, std::pair{"4", "txtYear"}}) {
            typeDigits(digits);
            press(VbKey::Return);
            ASSERT_EQ(keyboard(), QString::fromLatin1(next));
        }
    }
    const int project = named ? kNamed : kUnnamed;
    const QString typedYard = named ? QStringLiteral("3") : QStringLiteral("5");
    qmv::test::typeHeaderAndPost(nav, msgs, project, named, typedYard);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(stamped(), 4);
    EXPECT_EQ(qmv::test::transferDestinations(), qmv::test::transferDestinationsOf(project, typedYard.toInt()));
    // A project first named by this transfer keeps the yard typed.
    EXPECT_EQ(zorez()->scalar(QStringLiteral("SELECT 加工場コード FROM T_工事 WHERE 工事No = ?"), {project}).toString(),
              named ? QStringLiteral("2") : typedYard);
}

INSTANTIATE_TEST_SUITE_P(Forms, DadorTransferYard,
                         ::testing::Combine(::testing::ValuesIn(shared::forms::transferFormNames()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<YardCase>& info) {
                             return std::get<0>(info.param).toStdString()
                                    + (std::get<1>(info.param) ? "_Named" : "_Unnamed");
                         });

} // namespace
} // namespace qmv::dador::test
