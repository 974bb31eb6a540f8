// Dador's tag print by shape (F9) and read-sheet list print (key 0): both
// show the processing list in the preview grid the program lends them, and
// both go back to the start form.

#include "DadorTestSupport.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/tags/TagPrinterChoice.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagDataFile.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace qmv::dador::test {
namespace {

const QString kStart = QStringLiteral("SUBMENU");

class DadorTagFormsTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }

    // The tag choice opened from the tag print form (F8, then F1 on all pages)
    // for the tag method `efuHouhou`: its printer box knows only this machine's
    // printers. This machine has one CUPS printer; the registry holds the other
    // shop's dot printer until a tag printer is registered here.
    void expectOnlyThisMachinesPrinters(const char* efuHouhou, const char* choice)
    {
        struct Installed {
            Installed() { Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP")); }
            ~Installed() { Printers::resetForTests(); }
        } installed;
        const auto registered = [] {
            return Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"), QStringLiteral("エフ用ドライバ名"),
                                        QStringLiteral("<none>"));
        };
        setSetting(QStringLiteral("エフ方法"), QStringLiteral("エフ方法"), QString::fromLatin1(efuHouhou));
        start();
        ASSERT_EQ(current(), kStart);
        key(VbKey::F8);
        ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
        msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
        key(VbKey::F1);
        Form* f = nav.form(QString::fromLatin1(choice));
        ASSERT_TRUE(f);
        auto* box = f->control<TextBox>(QStringLiteral("EFUPRTNAM"));
        auto* list = f->control<QListWidget>(QStringLiteral("PRTLST"));
        auto* reg = f->control<QPushButton>(QStringLiteral("PRTCHN"));
        // The unknown stored name is not offered: the box names the printer the
        // tags would go to, the list this machine's printers.
        EXPECT_EQ(box->text(), QStringLiteral("Canon LBP"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        EXPECT_EQ(names, (QStringList{QStringLiteral("Canon LBP"), QStringLiteral("PDF")}));
        // A name typed that this machine has no printer of is refused.
        QTest::mouseClick(box, Qt::LeftButton);
        box->setText(QStringLiteral("EPSON VP-4200"));
        msgs.answer(Mb::OK, shared::forms::TagPrinterChoice::notInstalledMessage(QStringLiteral("EPSON VP-4200")));
        reg->click();
        EXPECT_EQ(registered(), QStringLiteral("<none>"));
        EXPECT_EQ(box->text(), QStringLiteral("Canon LBP"));
        // The built-in PDF printer, picked from the list, is kept.
        QTest::mouseClick(box, Qt::LeftButton);
        list->setCurrentRow(1);
        msgs.answer(Mb::Yes, QStringLiteral("プリンタドライバを登録してもよろしいですか？"));
        reg->click();
        EXPECT_EQ(registered(), QStringLiteral("PDF"));
        EXPECT_EQ(box->text(), QStringLiteral("PDF"));
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    }
};

TEST_F(DadorTagFormsTest, F9AndZeroShowTheListPreviewAndComeBack)
{
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {{VbKey::F9, "PRTKEIJO"}, {VbKey::D0, "PRTKAKOU4"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(current(), kStart);
        key(c.key);
        ASSERT_EQ(current(), QString::fromLatin1(c.form));
        Form* f = nav.form(QString::fromLatin1(c.form));
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->findChild<DataGrid*>(QStringLiteral("TDBGridDador")));
        EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("picDador")));
        // The paging keys belong to the grid; the form stays on its panel.
        key(VbKey::PageDown);
        key(VbKey::Up);
        EXPECT_EQ(current(), QString::fromLatin1(c.form));
        key(VbKey::Escape);
        EXPECT_EQ(current(), kStart);
    }
}

TEST_F(DadorTagFormsTest, TheShapeTagPreviewHasTheTagColumnsAndMarksByEnterAndDoubleClick)
{
    {
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No) VALUES (1, 0, 1, 1, 13, 0)"));
    }
    start();
    key(VbKey::F9);
    ASSERT_EQ(current(), QStringLiteral("PRTKEIJO"));
    auto* grid = nav.form(QStringLiteral("PRTKEIJO"))->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    ASSERT_TRUE(grid);
    // The grid lays out its columns once the form is up.
    for (int i = 0; i < 50 && grid->columnCount() == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(grid->columnCount(), 44);
    const auto mark = [] {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->scalar(QStringLiteral("SELECT エフ印刷マーク FROM 加工テーブル WHERE 行No = 1"))
            .toInt();
    };
    EXPECT_EQ(mark(), 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(mark(), -1);
    ASSERT_TRUE(grid->DblClick);
    grid->DblClick();
    EXPECT_EQ(mark(), 0);
    // The read-sheet list keeps the plain list columns.
    key(VbKey::Escape);
    key(VbKey::D0);
    ASSERT_EQ(current(), QStringLiteral("PRTKAKOU4"));
    auto* list = nav.form(QStringLiteral("PRTKAKOU4"))->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    for (int i = 0; i < 50 && list->columnCount() == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(list->columnCount(), 42);
}

TEST_F(DadorTagFormsTest, TheFreeLayoutStampsByTheClockAndEscLeavesTheEmptyTemplate)
{
    setSetting(QStringLiteral("エフ方法"), QStringLiteral("エフ方法"), QStringLiteral("1"));
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    {
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        for (int gyo : {1, 2})
            genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No, 伸切寸, 合計) "
                                       "VALUES (?, 0, 1, ?, 13, 1, 2000, 4)"),
                        {gyo, gyo});
    }
    const auto tagRows = [] {
        auto db = DatabaseRegistry::open(QString::fromLatin1(schema::kEfuKakou));
        const int n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt();
        db.reset();
        DatabaseRegistry::release(QString::fromLatin1(schema::kEfuKakou));
        return n;
    };
    const auto allPages = [this] {
        ASSERT_EQ(current(), kStart);
        key(VbKey::F8);
        ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
        msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
        key(VbKey::F1);
        ASSERT_EQ(current(), QStringLiteral("PRTEFULfr"));
    };
    start();
    allPages();
    key(VbKey::F1);   // the continuous-form paper
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(tagRows(), 2);
    ASSERT_EQ(startsOf(shared::tags::kTagPrinterProgram).size(), 1);
    // The printed rows carry the run's time from the program's clock.
    const auto stamps = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
                            ->rows(QStringLiteral("SELECT DISTINCT エフ印刷指示日時 FROM 加工テーブル"));
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps.front().value(QStringLiteral("エフ印刷指示日時")).toString(), QStringLiteral("2024/01/31 10:00:00"));

    // Esc in the paper choice: the tag printer started by hand finds no tags.
    allPages();
    key(VbKey::Escape);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(tagRows(), 0);
    EXPECT_EQ(startsOf(shared::tags::kTagPrinterProgram).size(), 1);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorTagFormsTest, TheLayoutChoiceKnowsOnlyThisMachinesPrinters)
{
    expectOnlyThisMachinesPrinters("0", "PRTEFULAY");
}

TEST_F(DadorTagFormsTest, TheFreeLayoutChoiceKnowsOnlyThisMachinesPrinters)
{
    expectOnlyThisMachinesPrinters("1", "PRTEFULfr");
}

} // namespace
} // namespace qmv::dador::test
