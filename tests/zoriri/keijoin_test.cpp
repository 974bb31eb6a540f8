// The shape-number range picker opened directly, as the detail print opens
// it: preset boxes, keys, digit filters and paste blocking, its catalogue
// pictures made once and reused.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/KEIJOIN.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

// Drives the real picker form through the navigator and checks how it reacts to keys, typed text
// and paging. SetUp leaves three shapes in the shape table, so a test can tell which catalogue
// cells get a picture. open() fills the two boxes and shows the form modally; press() then sends a
// key to one widget and lets the event loop settle. The picker stays loaded after it closes, so
// its boxes can still be read and a second open() meets the same form.
class KeijoinTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        start();
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        torvel->exec(QStringLiteral("DELETE FROM 形状テーブル"));
        // Codes 1, 2 and 7 get a shape row and 3 does not, so the picture test can expect both
        // filled and unfilled cells.
        for (int code : {1, 2, 7})
            torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, 1, ?)"),
                         {code, QStringLiteral(" LINE  0,2000,8000,2000,0,")});
    }
    KEIJOIN* picker() const { return qobject_cast<KEIJOIN*>(nav.form(QStringLiteral("KEIJOIN"))); }
    TextBox* box(const char* name) const { return picker()->control<TextBox>(QString::fromLatin1(name)); }
    // The print form's use: load, preset, show modally.
    void open(const QString& first, const QString& last)
    {
        // Loading comes first because box() reaches the controls through the loaded form. A later
        // call skips it and so keeps the pictures already made.
        if (!nav.isLoaded(QStringLiteral("KEIJOIN")))
            nav.load(QStringLiteral("KEIJOIN"));
        box("txtStartKeijouNo")->setText(first);
        box("txtEndKeijouNo")->setText(last);
        nav.showModal(QStringLiteral("KEIJOIN"));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void press(QWidget* w, int vbKey, int shift = 0)
    {
        deliverKey(w, vbKey, shift);
        QCoreApplication::processEvents();
    }
};

TEST_F(KeijoinTest, KeysWalkTheBoxesAndCloseWithTheValuesAsTyped)
{
    open(QStringLiteral("1"), QStringLiteral("7"));
    ASSERT_EQ(current(), QStringLiteral("KEIJOIN"));
    EXPECT_EQ(picker()->focusWidget(), box("txtStartKeijouNo"));
    press(box("txtStartKeijouNo"), VbKey::Return);
    EXPECT_EQ(picker()->focusWidget(), box("txtEndKeijouNo"));
    press(box("txtEndKeijouNo"), VbKey::Left);
    EXPECT_EQ(picker()->focusWidget(), box("txtStartKeijouNo"));
    press(box("txtStartKeijouNo"), VbKey::Right);
    press(box("txtEndKeijouNo"), VbKey::Right);
    auto* run = picker()->control<QPushButton>(QStringLiteral("cmdEndKeijouNo"));
    EXPECT_EQ(picker()->focusWidget(), run);
    run->click();
    QCoreApplication::processEvents();
    EXPECT_NE(current(), QStringLiteral("KEIJOIN"));
    // Closing does not unload the form: the range is read from its boxes afterwards, as on the
    // next line.
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("KEIJOIN")));
    EXPECT_EQ(box("txtStartKeijouNo")->text(), QStringLiteral("1"));

    // Enter in the last box closes.
    open(QStringLiteral("3"), QStringLiteral("4"));
    press(box("txtStartKeijouNo"), VbKey::Return);
    press(box("txtEndKeijouNo"), VbKey::Return);
    EXPECT_NE(current(), QStringLiteral("KEIJOIN"));

    // Left in the first box closes with the values as they stand.
    open(QStringLiteral("900"), QStringLiteral("2"));
    press(box("txtStartKeijouNo"), VbKey::Left);
    EXPECT_NE(current(), QStringLiteral("KEIJOIN"));
    EXPECT_EQ(box("txtStartKeijouNo")->text(), QStringLiteral("900"));
}

TEST_F(KeijoinTest, DigitsOnlyWithinTheirLengthsAndNoPasting)
{
    open(QString(), QString());
    TextBox* first = box("txtStartKeijouNo");
    QTest::keyClicks(first, QStringLiteral("12a34567"));
    // The letter is dropped and the length stops at five, so 12a34567 becomes 12345. The end box
    // takes three digits: 9x876 gives 987.
    EXPECT_EQ(first->text(), QStringLiteral("12345"));
    TextBox* last = box("txtEndKeijouNo");
    last->setFocus();
    QTest::keyClicks(last, QStringLiteral("9x876"));
    EXPECT_EQ(last->text(), QStringLiteral("987"));
    EXPECT_TRUE(picker()->Form_KeyDown(VbKey::Insert, VbKey::ShiftMask));
    EXPECT_TRUE(picker()->Form_KeyDown('V', VbKey::CtrlMask));
    // True means the form swallowed the key. Shift+Insert and Ctrl+V paste and are swallowed;
    // Ctrl+Insert copies and passes.
    EXPECT_FALSE(picker()->Form_KeyDown(VbKey::Insert, VbKey::CtrlMask));
}

TEST_F(KeijoinTest, PicturesAreMadeOnceAndReusedAndPageKeysMoveFiveRows)
{
    open(QStringLiteral("1"), QStringLiteral("7"));
    EXPECT_EQ(picker()->pictureFills(), 1);
    auto* grid = picker()->control<DataGrid>(QStringLiteral("dbgKeijo"));
    // Codes 2 and 7, five apart, share column 3. Code 3 is looked up in column 5 and has no shape
    // row, hence no picture.
    EXPECT_TRUE(grid->Columns(1).valueItemFor(1));
    EXPECT_TRUE(grid->Columns(3).valueItemFor(2));
    EXPECT_TRUE(grid->Columns(3).valueItemFor(7));
    EXPECT_FALSE(grid->Columns(5).valueItemFor(3));
    grid->setBookmark(QStringLiteral(" 0"));
    EXPECT_TRUE(picker()->Form_KeyDown(VbKey::PageDown, 0));
    EXPECT_EQ(grid->Bookmark(), QVariant(QStringLiteral(" 5")));
    EXPECT_TRUE(picker()->Form_KeyDown(VbKey::PageUp, 0));
    // The second press up finds the grid already at 0 and must leave it there. The bookmarks are
    // strings with a leading blank.
    EXPECT_TRUE(picker()->Form_KeyDown(VbKey::PageUp, 0));
    EXPECT_EQ(grid->Bookmark(), QVariant(QStringLiteral(" 0")));
    press(box("txtStartKeijouNo"), VbKey::Left);
    open(QStringLiteral("2"), QStringLiteral("3"));
    // Would be 2 if the second opening made the pictures again.
    EXPECT_EQ(picker()->pictureFills(), 1);
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("3"));
}

} // namespace
} // namespace qmv::zoriri::test
