// The option menu opens the settings forms as the user meets them.

#include "../ZoririTestSupport.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"

#include <QApplication>
#include <QInputMethodEvent>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
class OptionMenuMastersTest : public ZoririTest {};
} // namespace

TEST_F(OptionMenuMastersTest, TheMarkMasterOfThisProgramAlwaysEditsMarks)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("2"));
    makeDataFolder();
    start();
    ASSERT_EQ(app.session.ShukkabiMode, 2);
    app.session.SyokuTourokuFlag = 1;  // left over from another way in
    key(VbKey::D0);
    key(VbKey::D0 + 5);
    ASSERT_EQ(current(), QStringLiteral("SETFUGO"));
    EXPECT_EQ(app.session.SyokuTourokuFlag, 0);
    EXPECT_NE(nav.form(QStringLiteral("SETFUGO"))->findChild<DataGrid*>(QStringLiteral("dbgFugo")), nullptr);
    escape();
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
    // In processing-date mode the member master works on the second table.
    key(VbKey::D0 + 3);
    ASSERT_EQ(current(), QStringLiteral("SETBUI"));
    EXPECT_NE(nav.form(QStringLiteral("SETBUI"))->findChild<DataGrid*>(QStringLiteral("dbgBui2")), nullptr);
    escape();
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
}

// Each master's name box says its limit in the hint; a name longer than the
// box (typed at once, as the input method hands a converted word over) is
// refused whole with the limit said, never stored cut short.
TEST_F(OptionMenuMastersTest, ANameLongerThanItsBoxIsRefusedWithItsLimitSaid)
{
    makeDataFolder();
    start();
    key(VbKey::D0);
    ASSERT_EQ(current(), QStringLiteral("OPTMENU"));
    struct Case {
        int digit;
        const char* form;
        const char* nameBox;
        const char* table;
        const char* field;
        const char* tooLong;
        const char* fits;
        const char* refusal;
    };
    for (const Case& c : {
             Case{4, "SETMEISY", "txtMeisyoNa", "名称名テーブル", "名称名", "スターラップ", "上端筋ＳＴ",
                  "名称は全角で５文字、半角で１０文字までです。"},
             Case{3, "SETBUI", "txtBuiNa", "部位名テーブル", "部位名", "基礎梁上端", "基礎梁上1",
                  "部位名は全角で４文字、半角で９文字までです。"},
             Case{5, "SETFUGO", "txtFugoNa", "符号名テーブル", "符号名", "ＦＧ１", "FG12A",
                  "符号は全角で２文字、半角で５文字までです。"},
         }) {
        SCOPED_TRACE(c.form);
        key(VbKey::D0 + c.digit);
        ASSERT_EQ(current(), QString::fromUtf8(c.form));
        key(VbKey::D0 + 2);
        key(VbKey::Return);
        QApplication::processEvents();
        Form* f = nav.form(QString::fromUtf8(c.form));
        auto* box = f->control<TextBox>(QString::fromUtf8(c.nameBox));
        ASSERT_EQ(f->focusWidget(), box);
        const QString limit = QString::fromUtf8(c.refusal).section(QStringLiteral("は"), 1).chopped(3);
        EXPECT_TRUE(text(QString::fromUtf8(c.form), QStringLiteral("lblMsg")).contains(QStringLiteral("（") + limit))
            << text(QString::fromUtf8(c.form), QStringLiteral("lblMsg")).toStdString();

        box->clear();
        const int beeps = msgs.beeps();
        const auto commit = [box](const char* word) {
            QInputMethodEvent e;
            e.setCommitString(QString::fromUtf8(word));
            QCoreApplication::sendEvent(box, &e);
        };
        commit(c.tooLong);
        EXPECT_EQ(box->text(), QString());
        EXPECT_EQ(msgs.beeps(), beeps + 1);
        EXPECT_TRUE(text(QString::fromUtf8(c.form), QStringLiteral("lblMsg")).startsWith(QString::fromUtf8(c.refusal)));
        commit(c.fits);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.fits));
        // One more character is refused too, and the box keeps the name that fits.
        commit("x");
        EXPECT_EQ(box->text(), QString::fromUtf8(c.fits));
        EXPECT_EQ(msgs.beeps(), beeps + 2);
        key(VbKey::F1);
        auto master = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE 番号 = 2")
                                     .arg(Database::quote(QString::fromUtf8(c.field)),
                                          Database::quote(QString::fromUtf8(c.table))))
                      .toString(),
                  QString::fromUtf8(c.fits));
        escape();
        ASSERT_EQ(current(), QStringLiteral("OPTMENU"));
    }
}

} // namespace qmv::zoriri::test
