// The project register repositories and engines without any screen.

#include "ProjectFixture.h"

#include "platform/core/DataRoot.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "shared/tally/DailyEntries.h"
#include "zoriri/engine/project/Registration.h"
#include "zoriri/engine/project/SlotClearing.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

using namespace qmv::zoriri::project;
using qmv::shared::tally::DailyEntries;

namespace {
// Lets the width limits below be written as a count of characters instead of a long literal.
QString repeat(const QString& s, int n)
{
    return s.repeated(n);
}
} // namespace

// The slot number is padded with zeros to three digits, so 7 gives GENBA007 and 500 fills all
// three. The second name is built from the digits of the site database's name. QString compares
// with case, so the capitals of GENBA and .MDB and the small letters of Hiroi and .mdb all count.
TEST(ProjectNames, SiteDatabaseNameHasThreeDigits)
{
    EXPECT_EQ(siteDatabaseName(7), QStringLiteral("GENBA007.MDB"));
    EXPECT_EQ(siteDatabaseName(500), QStringLiteral("GENBA500.MDB"));
    EXPECT_EQ(shared::hiroiDatabaseName(QStringLiteral("GENBA001.MDB")), QStringLiteral("Hiroi001.mdb"));
}

// The limits go by width, a full-width character counting as two: 20 of あ and 40 of "a" both make
// 40 and pass, while 20 of あ plus one "a" makes 41 and is refused. Blanks around the text are not
// counted, as 40 letters with three outer blanks still pass. The formal name works alike with 50
// full-width characters, where three trailing blanks pass and one further "a" does not.
TEST(RegistrationChecks, NamesAreRefusedWithTheirMessages)
{
    struct Case {
        QString shortName;
        QString longName;
        QString text;  // empty = accepted
        QString focus;
    };
    // The first two rows draw the line for a missing name: an empty box is refused, but a name
    // made only of blanks is accepted. The test for emptiness must therefore see the text before
    // it is trimmed.
    const Case cases[] = {
        {QString(), QString(), QStringLiteral("工事名が入力されていません"), QStringLiteral("txtKojNa")},
        {QStringLiteral("   "), QString(), QString(), QString()},
        {repeat(QStringLiteral("あ"), 20), QString(), QString(), QString()},
        {repeat(QStringLiteral("a"), 40), QString(), QString(), QString()},
        {QStringLiteral("  ") + repeat(QStringLiteral("a"), 40) + QStringLiteral(" "), QString(), QString(), QString()},
        {repeat(QStringLiteral("あ"), 20) + QStringLiteral("a"), QString(), QStringLiteral("工事名は２０文字以上入力できません"),
         QStringLiteral("txtKojNa")},
        {QStringLiteral("x"), repeat(QStringLiteral("あ"), 50) + QStringLiteral("   "), QString(), QString()},
        {QStringLiteral("x"), repeat(QStringLiteral("あ"), 50) + QStringLiteral("a"),
         QStringLiteral("工事名は５０文字以上入力できません"), QStringLiteral("txtKojLongNa")},
    };
    for (const Case& c : cases) {
        RegistrationEntries e;
        e.shortName = c.shortName;
        e.longName1 = c.longName;
        const auto r = checkRegistrationNames(e);
        if (c.text.isEmpty()) {
            EXPECT_FALSE(r.has_value()) << c.shortName.toStdString();
        } else {
            // Stops the test here when no refusal came back, because the lines after it read
            // through the optional.
            ASSERT_TRUE(r.has_value()) << c.shortName.toStdString();
            EXPECT_EQ(r->text, c.text);
            EXPECT_EQ(r->title, QStringLiteral("入力確認"));
            EXPECT_EQ(r->focus, c.focus);
        }
    }
}

// The two numbers are optional but must be whole and fit the stored type. Each refusal names its
// own box as the focus, so the screen can put the cursor on the wrong entry.
TEST(RegistrationChecks, SiteAndForemanNumbersMustBeWholeNumbers)
{
    RegistrationEntries e;
    e.shortName = QStringLiteral("x");
    e.shippingDateMode = true;
    // The trailing letter refuses the whole entry; the leading 12 is not taken on its own.
    e.siteNo = QStringLiteral("12a");
    ASSERT_TRUE(checkRegistrationNames(e).has_value());
    EXPECT_EQ(checkRegistrationNames(e)->focus, QStringLiteral("Text1"));
    e.siteNo = QStringLiteral("9999");
    // Eleven digits are more than a 32-bit integer holds (2147483647), so the entry is refused
    // although it is all digits. The focus is now Text2, as 9999 passes as a site number.
    e.foremanNo = QStringLiteral("99999999999");
    ASSERT_TRUE(checkRegistrationNames(e).has_value());
    EXPECT_EQ(checkRegistrationNames(e)->focus, QStringLiteral("Text2"));
    // An empty foreman number is no error, so the same entries now pass.
    e.foremanNo = QString();
    EXPECT_FALSE(checkRegistrationNames(e).has_value());
}

// The formal name is kept as one text plus the place where its first line ends. On one line the
// second box is ignored and the split is always 50. On two lines the split is the length of the
// first part after its trailing blanks are dropped.
TEST(RegistrationChecks, FormalNameAndSplit)
{
    EXPECT_EQ(composeFormalName(true, QStringLiteral("abc  "), QStringLiteral("def")).text, QStringLiteral("abc"));
    EXPECT_EQ(composeFormalName(true, QStringLiteral("abc  "), QStringLiteral("def")).split, 50);
    // "abc  " is cut to "abc" and "def " to "def", giving "abcdef" with split 3. Taking the length
    // before trimming would give 5 and break the name in the wrong place.
    const FormalName two = composeFormalName(false, QStringLiteral("abc  "), QStringLiteral("def "));
    EXPECT_EQ(two.text, QStringLiteral("abcdef"));
    EXPECT_EQ(two.split, 3);
    // The split counts characters, not widths: 東京都 gives 3 and not 6.
    EXPECT_EQ(composeFormalName(false, QStringLiteral("東京都"), QStringLiteral("新宿")).split, 3);
}

// A pattern is stored only when its number is in range and the lookup gives it a name; otherwise 0
// is stored, which is also the result for an empty box.
TEST(RegistrationChecks, ShapePatternNeedsANamedPatternInRange)
{
    // Names 4 and 1000 only. With that, 5 fails for want of a name, while 1000 fails although it
    // has one, which shows the range being checked apart from the name.
    auto names = [](int32_t p) { return p == 4 || p == 1000 ? QStringLiteral("標準") : QString(); };
    EXPECT_EQ(shapePatternToStore(QStringLiteral("4"), names), 4);
    // A fraction is brought to a whole number before the lookup, so 4.4 is stored as 4.
    EXPECT_EQ(shapePatternToStore(QStringLiteral("4.4"), names), 4);
    EXPECT_EQ(shapePatternToStore(QStringLiteral("5"), names), 0);
    EXPECT_EQ(shapePatternToStore(QStringLiteral("1000"), names), 0);
    EXPECT_EQ(shapePatternToStore(QString(), names), 0);
}

// An empty kana or fax becomes one full-width space, but an empty company name stays empty. Code
// that looks for blank customers has to allow for both forms.
TEST(CustomerValues, RegisterFillsEmptyFieldsWithFullWidthSpace)
{
    std::array<QString, Customer::FieldCount> boxes;
    auto v = customerRegistrationValues(boxes);
    EXPECT_EQ(v[Customer::Kana], QStringLiteral("　"));
    EXPECT_EQ(v[Customer::Name], QString());
    EXPECT_EQ(v[Customer::Fax], QStringLiteral("　"));
    // One blank and 21 characters. The blank must go before the cut to 20: cutting first would
    // keep the blank and leave only 19 characters after trimming.
    boxes[Customer::Kana] = QStringLiteral(" ") + repeat(QStringLiteral("ア"), 21);
    boxes[Customer::Name] = QStringLiteral(" 山田鉄筋 ");
    boxes[Customer::Tel1] = QStringLiteral(" 03-1234 ");
    v = customerRegistrationValues(boxes);
    EXPECT_EQ(v[Customer::Kana], repeat(QStringLiteral("ア"), 20));
    EXPECT_EQ(v[Customer::Name], QStringLiteral("山田鉄筋"));
    EXPECT_EQ(v[Customer::Tel1], QStringLiteral("03-1234"));
}

class RegistrationEngineTest : public ProjectTest {};

// Follows one registration into all the places it writes: the row in the project table, a new site
// database with its symbols, and the session values that other screens read.
TEST_F(RegistrationEngineTest, RegisteringWritesTheRowSiteDatabaseAndSymbols)
{
    setCustomer(12, QStringLiteral("山田鉄筋"));
    app.session.CurKojNo = 7;
    RegistrationEntries e;
    e.slotNo = 7;
    e.shortName = QStringLiteral("新宿ビル");
    e.longName1 = QStringLiteral("新宿ビル新築工事");
    e.customerCode = QStringLiteral("12");
    // Differs on purpose from the name stored for customer 12. The session must end up with the
    // stored 山田鉄筋, so the name comes from the customer table and not from this entry.
    e.customerName = QStringLiteral("old");
    e.grades = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    e.supplyForm = 2;
    e.highStrength = QStringLiteral("K");
    ProjectRegistration(app.session, torvel(), kyaku()).registerSlot(e, {});

    EXPECT_EQ(slotValue(7, QStringLiteral("工事名")).toString(), QStringLiteral("新宿ビル"));
    EXPECT_EQ(slotValue(7, QStringLiteral("長い工事名")).toString(), QStringLiteral("新宿ビル新築工事"));
    // The one-line choice was left at its default, and a one-line name is stored with split 50.
    EXPECT_EQ(slotValue(7, QStringLiteral("工事名区切り文字数")).toInt(), 50);
    EXPECT_EQ(slotValue(7, QStringLiteral("取引先コード")).toInt(), 12);
    EXPECT_EQ(slotValue(7, QStringLiteral("SD19")).toInt(), 2);
    EXPECT_EQ(slotValue(7, QStringLiteral("SD51")).toInt(), 3);
    EXPECT_EQ(slotValue(7, QStringLiteral("支給形態")).toInt(), 2);
    EXPECT_EQ(slotValue(7, QStringLiteral("形状パターン")).toInt(), 0);
    // The empty maker box writes nothing, so the column stays null instead of becoming 0.
    EXPECT_TRUE(slotValue(7, QStringLiteral("メーカーNo")).isNull());
    EXPECT_TRUE(siteExists(7));
    // The session holds the name with a small .mdb, unlike siteDatabaseName, which gives .MDB. A
    // comparison of the two has to ignore case.
    EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA007.mdb"));
    EXPECT_EQ(app.session.CurTorihikiNa, QStringLiteral("山田鉄筋"));
    EXPECT_EQ(app.session.CurKojNa, QStringLiteral("新宿ビル新築工事"));
    ASSERT_TRUE(app.session.dbGenba);
    auto& g = *app.session.dbGenba;
    EXPECT_EQ(g.scalar(QStringLiteral("SELECT COUNT(*) FROM 材質記号テーブル")).toInt(), 5);
    EXPECT_EQ(g.scalar(QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 2")).toString(), QStringLiteral("U"));
    // The symbol of 材質 3 is the one typed as highStrength, here K. The next test leaves that entry
    // empty and gets T.
    EXPECT_EQ(g.scalar(QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 3")).toString(), QStringLiteral("K"));
}

// Registering a slot again must not start its site database afresh. Symbol rows that are there are
// kept, even changed ones, and only missing rows are added.
TEST_F(RegistrationEngineTest, ExistingSiteDatabaseKeepsItsListAndSymbols)
{
    auto site = makeSite(3, 4);
    site->exec(QStringLiteral("UPDATE 材質記号テーブル SET 材質記号 = 'X' WHERE 材質 = 1"));
    // Takes one symbol row away while the changed row 1 stays. After registering, row 1 still has
    // X and row 5 is back with D, so the filling goes row by row and not by whether the table is
    // empty.
    site->exec(QStringLiteral("DELETE FROM 材質記号テーブル WHERE 材質 = 5"));
    RegistrationEntries e;
    e.slotNo = 3;
    e.shortName = QStringLiteral("a");
    ProjectRegistration(app.session, torvel(), kyaku()).registerSlot(e, {});
    EXPECT_EQ(listRows(3), 4);
    EXPECT_EQ(site->scalar(QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 1")).toString(), QStringLiteral("X"));
    EXPECT_EQ(site->scalar(QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 3")).toString(), QStringLiteral("T"));
    EXPECT_EQ(site->scalar(QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 5")).toString(), QStringLiteral("D"));
}

// Slot 9 has no site database, so registering must copy the template, which is gone. The error has
// to leave the old names in the row; otherwise the register would show a project that has no
// database behind it.
TEST_F(RegistrationEngineTest, MissingTemplateLeavesTheStoredRowUnchanged)
{
    setSlot(9, QStringLiteral("旧名"), QStringLiteral("旧正式名"));
    qmv::test::removeDataFile(QString::fromLatin1(schema::kGenbaTemplate));
    RegistrationEntries e;
    e.slotNo = 9;
    e.shortName = QStringLiteral("新名");
    e.longName1 = QStringLiteral("新正式名");
    EXPECT_THROW(ProjectRegistration(app.session, torvel(), kyaku()).registerSlot(e, {}), DbError);
    EXPECT_EQ(slotValue(9, QStringLiteral("工事名")).toString(), QStringLiteral("旧名"));
    EXPECT_EQ(slotValue(9, QStringLiteral("長い工事名")).toString(), QStringLiteral("旧正式名"));
    EXPECT_FALSE(siteExists(9));
}

// Registers the same slot twice, first in normal mode and then in shipping date mode, to show
// which entries may overwrite stored numbers.
TEST_F(RegistrationEngineTest, EmptyMakerAndNormalModeKeepStoredNumbers)
{
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET メーカーNo = 4, 現場番号 = 55, 職長番号 = 6 WHERE 番号 = 2"));
    RegistrationEntries e;
    e.slotNo = 2;
    e.shortName = QStringLiteral("a");
    // Entered while shippingDateMode is off, so the stored 55 stays. The value remains in the
    // entries and is written as 77 by the second registration, once the mode is on.
    e.siteNo = QStringLiteral("77");
    ProjectRegistration(app.session, torvel(), kyaku()).registerSlot(e, {});
    EXPECT_EQ(slotValue(2, QStringLiteral("メーカーNo")).toInt(), 4);
    EXPECT_EQ(slotValue(2, QStringLiteral("現場番号")).toInt(), 55);
    e.shippingDateMode = true;
    e.makerNo = QStringLiteral("8");
    e.foremanNo = QStringLiteral("3");
    ProjectRegistration(app.session, torvel(), kyaku()).registerSlot(e, {});
    EXPECT_EQ(slotValue(2, QStringLiteral("メーカーNo")).toInt(), 8);
    EXPECT_EQ(slotValue(2, QStringLiteral("現場番号")).toInt(), 77);
    EXPECT_EQ(slotValue(2, QStringLiteral("職長番号")).toInt(), 3);
}

// Leaving for the customer screen saves the entries first. The slot gets its names, its split and
// its site database, and the session gets the customer code, so the work so far is there on
// return.
TEST_F(RegistrationEngineTest, CustomerAddKeepsATwoLineNameWhole)
{
    RegistrationEntries e;
    e.slotNo = 5;
    e.shortName = QStringLiteral(" 品川 ");
    e.longName1 = QStringLiteral("品川駅前  ");
    e.longName2 = QStringLiteral("再開発工事");
    e.oneLine = false;
    e.customerCode = QStringLiteral("3");
    ProjectRegistration(app.session, torvel(), kyaku()).saveBeforeCustomerAdd(e);
    EXPECT_EQ(slotValue(5, QStringLiteral("長い工事名")).toString(), QStringLiteral("品川駅前再開発工事"));
    // 品川駅前 is four characters once its two trailing blanks are dropped, and the second line joins
    // directly behind it.
    EXPECT_EQ(slotValue(5, QStringLiteral("工事名区切り文字数")).toInt(), 4);
    // The row keeps the short name with its blanks, while the session gets it trimmed. The session
    // holds the short name here, whereas a full registration with a formal name puts the formal
    // one there.
    EXPECT_EQ(slotValue(5, QStringLiteral("工事名")).toString(), QStringLiteral(" 品川 "));
    EXPECT_EQ(app.session.CurKojNa, QStringLiteral("品川"));
    EXPECT_EQ(app.session.CurTorihikiCd, 3);
    EXPECT_TRUE(siteExists(5));
}

class SlotClearingTest : public ProjectTest {};

// The clearings as their screen runs them: the list held first.
void clearOne(SlotClearing&& c, const QString& dataPath)
{
    // The hold is a temporary and lives to the end of this statement, so it covers the whole
    // clearing and is let go right after it, also when the clearing throws.
    c.clearOne(*SlotClearing::holdList(dataPath), dataPath);
}
void clearAll(SlotClearing&& c, const std::function<void(int, int)>& progress)
{
    // As above, the hold on all lists lasts exactly as long as the run, including each call to
    // progress.
    c.clearAll(*shared::ReplacingHold::everyList(), progress);
}

// Clearing one slot deletes the list rows and blanks the project row, but the row itself stays:
// the maker and site numbers survive, and the names become text, not null.
TEST_F(SlotClearingTest, ClearingOneSlotEmptiesListAndBlanksRow)
{
    setSlot(4, QStringLiteral("池袋"), QStringLiteral("池袋工事"), 8);
    torvel().exec(QStringLiteral("UPDATE 工事テーブル SET SD10 = 2, 支給形態 = 1, メーカーNo = 3, 現場番号 = 9 WHERE 番号 = 4"));
    makeSite(4, 47);
    SlotClearing c(torvel(), QStringLiteral("\\QMV\\DATA\\GENBA004\\DadorLog20240101.txt"));
    // Has to be read before the clearing, while the list still has rows. With 20 rows to a page,
    // row 47 is page 3, row 7.
    const PageRow last = c.lastRowOf(QStringLiteral("GENBA004.MDB"));
    EXPECT_EQ(last.page, 3);
    EXPECT_EQ(last.row, 7);
    clearOne(std::move(c), QStringLiteral("GENBA004.MDB"));
    EXPECT_EQ(listRows(4), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("工事名")).toString(), QString());
    // The short name is an empty string and the formal name a single space. Clearing all slots
    // leaves null in the short name instead, so a reader of the table must accept both.
    EXPECT_FALSE(slotValue(4, QStringLiteral("工事名")).isNull());
    EXPECT_EQ(slotValue(4, QStringLiteral("長い工事名")).toString(), QStringLiteral(" "));
    EXPECT_EQ(slotValue(4, QStringLiteral("取引先コード")).toInt(), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("SD10")).toInt(), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("支給形態")).toInt(), 0);
    EXPECT_EQ(slotValue(4, QStringLiteral("メーカーNo")).toInt(), 3);
    EXPECT_EQ(slotValue(4, QStringLiteral("現場番号")).toInt(), 9);
    // The log path given to the constructor is where the clearing writes; the file exists
    // afterwards and its text begins with a quotation mark.
    EXPECT_TRUE(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA004\\DadorLog20240101.txt")).startsWith("\""));
}

// The last position is that of the highest 行No, whatever the order of entry.
TEST_F(SlotClearingTest, LastRowIsTheHighestRowNumber)
{
    auto site = makeSite(6, 0);
    // Row 47 goes in before row 2, so taking the row inserted last would answer page 1.
    site->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行) VALUES (47, 3, 7), (2, 1, 2)"));
    EXPECT_EQ(SlotClearing(torvel(), QString()).lastRowOf(QStringLiteral("GENBA006.MDB")).page, 3);
    // Slot 8 has no site database. The answer is page 0, with no error.
    EXPECT_EQ(SlotClearing(torvel(), QString()).lastRowOf(QStringLiteral("GENBA008.MDB")).page, 0);
}

// Without a site database there is no list to delete, yet the row must still be blanked. The file
// must not be created on the way either, or an empty slot would seem to have a project.
TEST_F(SlotClearingTest, MissingSiteDatabaseStillBlanksTheRow)
{
    setSlot(8, QStringLiteral("渋谷"), QStringLiteral("渋谷工事"), 2);
    clearOne(SlotClearing(torvel(), QString()), QStringLiteral("GENBA008.MDB"));
    EXPECT_EQ(slotValue(8, QStringLiteral("工事名")).toString(), QString());
    EXPECT_FALSE(siteExists(8));
}

// Dropping the list table makes the delete fail. The project row must then keep its name, since a
// blank row beside a list that was not deleted would hide the project's data.
TEST_F(SlotClearingTest, AFailingListDeleteKeepsTheRow)
{
    setSlot(10, QStringLiteral("目黒"), QStringLiteral("目黒工事"), 2);
    auto site = makeSite(10, 3);
    site->dropTable(QStringLiteral("加工テーブル"));
    EXPECT_THROW(clearOne(SlotClearing(torvel(), QString()), QStringLiteral("GENBA010.MDB")), DbError);
    EXPECT_EQ(slotValue(10, QStringLiteral("工事名")).toString(), QStringLiteral("目黒"));
}

// A full clearing treats the row differently from a single one: short name and customer become
// null, and the formal name stays as it was.
TEST_F(SlotClearingTest, ClearingAllSlotsNullsNamesAndKeepsFormalNames)
{
    setSlot(1, QStringLiteral("a"), QStringLiteral("正式a"), 5);
    setSlot(500, QStringLiteral("b"), QStringLiteral("正式b"), 6);
    makeSite(1, 5);
    makeSite(500, 2);
    QList<QPair<int, int>> progress;
    clearAll(SlotClearing(torvel(), QString()), [&](int i, int n) { progress << qMakePair(i, n); });
    // One call for each of the 500 slots, whether or not it has a site database; only slots 1 and
    // 500 have one here.
    ASSERT_EQ(progress.size(), 500);
    EXPECT_EQ(progress.last(), qMakePair(500, 500));
    EXPECT_EQ(listRows(1), 0);
    EXPECT_EQ(listRows(500), 0);
    EXPECT_TRUE(slotValue(1, QStringLiteral("工事名")).isNull());
    EXPECT_TRUE(slotValue(500, QStringLiteral("取引先コード")).isNull());
    EXPECT_EQ(slotValue(500, QStringLiteral("長い工事名")).toString(), QStringLiteral("正式b"));
}

// The slots are cleared one after the other without one transaction around them all. A failure at
// slot 250 leaves 1 to 249 cleared and 250 to 500 untouched, and the exception tells the slot and
// the file.
TEST_F(SlotClearingTest, AFailingSlotStopsTheRunAndKeepsTheSlotsBeforeIt)
{
    for (int no : {1, 99, 100, 249, 250, 251, 300})
        setSlot(no, QStringLiteral("名%1").arg(no), QStringLiteral("正式%1").arg(no), 3);
    makeSite(100, 4);
    makeSite(300, 5);
    // The trigger refuses any update of row 250, which makes the failure fall in the master table
    // and not in a site database.
    torvel().exec(QStringLiteral("CREATE TRIGGER refuse250 BEFORE UPDATE ON 工事テーブル WHEN OLD.番号 = 250 "
                                 "BEGIN SELECT RAISE(ABORT, 'slot 250 is locked'); END"));
    QList<int> done;
    try {
        clearAll(SlotClearing(torvel(), QString()), [&](int i, int) { done << i; });
        // Reached only when clearAll returns normally; without it a run that swallowed the error
        // would pass this block.
        ADD_FAILURE() << "no failure reported";
    } catch (const SlotClearingFailure& e) {
        EXPECT_EQ(e.slotNo, 250);
        // The refusal came from the project table, so the file named is the master and not the
        // slot's site database.
        EXPECT_EQ(QFileInfo(e.file).fileName(), QStringLiteral("TORVEL.MDB")) << e.what();
    }
    // Progress is told after a slot is done: the failing slot 250 makes no call, so there are 249
    // and the last one is 249.
    ASSERT_EQ(done.size(), 249);
    EXPECT_EQ(done.first(), 1);
    EXPECT_EQ(done.last(), 249);
    for (int no : {1, 99, 100, 249})
        EXPECT_TRUE(slotValue(no, QStringLiteral("工事名")).isNull()) << no;
    EXPECT_EQ(listRows(100), 0);
    for (int no : {250, 251, 300})
        EXPECT_EQ(slotValue(no, QStringLiteral("工事名")).toString(), QStringLiteral("名%1").arg(no)) << no;
    // Slot 300 comes after the failure, so its five list rows must still be there.
    EXPECT_EQ(listRows(300), 5);
}

class DailyEntriesTest : public ProjectTest {};

// Three entries for project 12 and one for project 40 keep the two kinds of count apart. Deleting
// project 12 must take the total from 4 to 1, not to 0.
TEST_F(DailyEntriesTest, CountAndDeletePerProjectAndAll)
{
    for (int p : {12, 12, 12, 40})
        torvel().exec(QStringLiteral("INSERT INTO T_日報月報 (工事No) VALUES (?)"), {p});
    DailyEntries d(torvel());
    EXPECT_EQ(d.count(12), 3);
    EXPECT_EQ(d.countAll(), 4);
    d.deleteProject(12);
    EXPECT_EQ(d.count(12), 0);
    EXPECT_EQ(d.countAll(), 1);
    d.deleteAll();
    EXPECT_EQ(d.countAll(), 0);
}

} // namespace qmv::zoriri::test
