// The data control: finds by predicate, moves with and without a grid,
// writes with bound parameters, read-only queries.

#include "GridTestSupport.h"

using namespace qmv;
using namespace qmv::test;

namespace {

// Fixture with a table of its own: codes 1 to 4 are ABC建設, ABC工業, XYZ組 and "引用"商会, and each test
// starts on code 1. The finder's selection is kept by two halves. find() removes the first
// selected row, and the RowColChange handler adds the row moved to, so the selection returns to
// one row only after both have run. The events list records their order.
class CustomerFinderTest : public RootTest {
protected:
    void SetUp() override
    {
        db = DatabaseRegistry::open(QStringLiteral("C:\\QMV\\DATA\\kyaku.mdb"), true);
        TableDef def;
        def.name = QStringLiteral("T_取引先");
        def.columns = {column(QStringLiteral("会社コード"), ColType::Integer),
                       column(QStringLiteral("会社名"), ColType::Text, 40)};
        def.primaryKey = {QStringLiteral("会社コード")};
        db->createTable(def);
        const char* names[] = {"ABC建設", "ABC工業", "XYZ組", "\"引用\"商会"};
        int code = 1;
        for (const char* n : names)
            db->exec(QStringLiteral("INSERT INTO T_取引先 (会社コード, 会社名) VALUES (?, ?)"),
                     {code++, QString::fromUtf8(n)});
        dc = std::make_unique<DataControl>();
        dc->setDatabase(db);
        dc->setRecordSource(QStringLiteral("T_取引先"), {QStringLiteral("会社コード")});
        grid = std::make_unique<DataGrid>();
        GridColumn& c = grid->addColumn();
        c.setCaption(QStringLiteral("会社名"));
        c.setDataField(QStringLiteral("会社名"));
        grid->setDataSource(dc.get());
        // Assigned after the grid is bound, so a row change raised inside setDataSource itself is
        // not logged. The handler only adds; taking the former row out is left to find().
        grid->RowColChange = [this](const QVariant&, int) {
            events << QStringLiteral("RowColChange");
            grid->SelBookmarks().Add(grid->Bookmark());
        };
    }
    void TearDown() override
    {
        // The grid was given a raw pointer to the control, so it goes first and never outlives
        // what it points to.
        grid.reset();
        dc.reset();
    }

    // The finder's search: on from the current row, then from the first.
    void find(const QString& text)
    {
        // Every string contains the empty string, so without this return an empty search would
        // match any row and move on.
        if (text.isEmpty())
            return;
        const QVariant remembered = dc->Bookmark();
        auto pred = [text](const RecordView& r) { return r.text(QStringLiteral("会社名")).contains(text, Qt::CaseInsensitive); };
        // The current row is passed over at first and reached again only by starting over. From
        // code 2, "ABC" matches neither 3 nor 4, so FindFirst lands on code 1.
        if (!dc->FindNext(pred))
            dc->FindFirst(pred);
        // This tells of whichever search ran last, so it is true only when the search from the
        // first row failed too.
        if (dc->NoMatch()) {
            dc->setBookmark(remembered);
            events << QStringLiteral("beep");
            return;
        }
        // The selection may be empty, as when a test searches without selecting a row beforehand;
        // "removed first" is logged even then.
        if (grid->SelBookmarks().Count() > 0)
            grid->SelBookmarks().Remove(0);
        events << QStringLiteral("removed first");
    }
    QString current() { return dc->field(QStringLiteral("会社名")).toString(); }

    std::shared_ptr<Database> db;
    std::unique_ptr<DataControl> dc;
    std::unique_ptr<DataGrid> grid;
    QStringList events;
};

} // namespace

TEST_F(CustomerFinderTest, FindStepsThroughTheMatchesAndStartsOverAtTheEnd)
{
    ASSERT_EQ(current(), QStringLiteral("ABC建設"));
    // No row change has filled the selection yet, so the starting row is added by hand for find()
    // to remove.
    grid->SelBookmarks().Add(grid->Bookmark());
    find(QStringLiteral("abc"));
    EXPECT_EQ(current(), QStringLiteral("ABC工業"));
    EXPECT_FALSE(dc->NoMatch());
    // The selected row is taken away before the grid's row change arrives.
    EXPECT_EQ(events, QStringList{QStringLiteral("removed first")});
    // Between the search and flush() nothing is selected: the old row is out and the new one waits
    // for the deferred row change.
    EXPECT_EQ(grid->SelBookmarks().Count(), 0);
    grid->flush();
    EXPECT_EQ(events.last(), QStringLiteral("RowColChange"));
    EXPECT_EQ(grid->SelBookmarks().Count(), 1);
    EXPECT_EQ(grid->Bookmark(), dc->Bookmark());

    find(QStringLiteral("ABC"));
    EXPECT_EQ(current(), QStringLiteral("ABC建設"));
    grid->flush();
    EXPECT_EQ(grid->SelBookmarks().Count(), 1);
    EXPECT_EQ(grid->SelBookmarks().Item(0), dc->Bookmark());
}

TEST_F(CustomerFinderTest, NoMatchLeavesTheCurrentCustomer)
{
    // Starting on code 2 tells a restored position apart from a fall back to the first row.
    dc->MoveNext();
    events.clear();
    find(QStringLiteral("存在しない"));
    // Setting the bookmark back does not reset NoMatch, so a caller can still ask after find()
    // returns.
    EXPECT_TRUE(dc->NoMatch());
    EXPECT_EQ(current(), QStringLiteral("ABC工業"));
    EXPECT_EQ(events, QStringList{QStringLiteral("beep")});
    find(QString());
    EXPECT_EQ(events.size(), 1);
}

TEST_F(CustomerFinderTest, AQuoteInTheTextIsJustACharacter)
{
    // The predicate compares the text in C++, so the quote never becomes part of a search
    // expression that it could end early.
    find(QStringLiteral("\"引用"));
    EXPECT_EQ(current(), QStringLiteral("\"引用\"商会"));
}

TEST_F(BoundGridTest, WithoutAGridTheControlValidatesWritesAndRepositions)
{
    grid->setDataSource(nullptr);
    QStringList seen;
    dc->Validate = [&](DataAction a, bool&) { seen << QStringLiteral("Validate %1").arg(int(a)); };
    dc->Reposition = [&] { seen << QStringLiteral("Reposition %1").arg(lineNoOfCurrent()); };
    dc->setField(QStringLiteral("本数"), 12);
    EXPECT_EQ(dc->EditMode(), 1);
    dc->MoveNext();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Validate 3"), QStringLiteral("Reposition 2")}));
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 12);

    dc->AddNew();
    EXPECT_EQ(dc->EditMode(), 2);
    dc->setField(QStringLiteral("行No"), 10);
    dc->setField(QStringLiteral("部位"), QStringLiteral("基礎'; DROP TABLE 加工テーブル; --"));
    ASSERT_TRUE(dc->Update());
    // Nine lines from the fixture and the new one: the table is still there, and the text with its
    // quote is read back unchanged because it was written as a value.
    EXPECT_EQ(storedCount(), 10);
    EXPECT_EQ(stored(10, QStringLiteral("部位")).toString(), QStringLiteral("基礎'; DROP TABLE 加工テーブル; --"));
    EXPECT_EQ(lineNoOfCurrent(), 10);
    EXPECT_EQ(dc->RecordCount(), 10);

    dc->MoveFirst();
    ASSERT_TRUE(dc->Delete());
    EXPECT_EQ(storedCount(), 9);
    EXPECT_EQ(lineNoOfCurrent(), 2);
}

TEST_F(BoundGridTest, AFilteredSourceShowsOnlyItsRowsInItsOrder)
{
    DataControl::Source s;
    s.table = QStringLiteral("加工テーブル");
    s.where = QStringLiteral("行No BETWEEN ? AND ?");
    s.params = {3, 6};
    s.orderBy = {QStringLiteral("行No DESC")};
    dc->setRecordSource(s);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->cellText(0, cBui), QStringLiteral("柱6"));
    EXPECT_EQ(grid->cellText(3, cBui), QStringLiteral("柱3"));
}

// Fields are found by name whatever its case, and a source opened anew
// names its own fields.
TEST_F(BoundGridTest, FieldsAreNamedWhateverTheCaseAndAnewForEachSource)
{
    dc->setField(QStringLiteral("追加no"), 7);
    EXPECT_EQ(dc->field(QStringLiteral("追加NO")).toInt(), 7);
    ASSERT_TRUE(dc->Update());
    EXPECT_EQ(stored(1, QStringLiteral("追加No")).toInt(), 7);
    // An unknown name gives an invalid QVariant, not an exception.
    EXPECT_FALSE(dc->field(QStringLiteral("n")).isValid());

    TableDef tally;
    tally.name = QStringLiteral("集計");
    // The second table shares a field name with the first in another case, and N was unknown until
    // now. Names remembered from the former source would fail the checks below.
    tally.columns = {column(QStringLiteral("N"), ColType::Integer), column(QStringLiteral("追加no"), ColType::Integer)};
    db->createTable(tally);
    db->exec(QStringLiteral("INSERT INTO 集計 (N, 追加no) VALUES (9, 1)"));
    dc->setRecordSource(QStringLiteral("集計"));
    EXPECT_EQ(dc->field(QStringLiteral("n")).toInt(), 9);
    EXPECT_EQ(dc->field(QStringLiteral("追加No")).toInt(), 1);
    EXPECT_FALSE(dc->field(QStringLiteral("本数")).isValid());
}

TEST_F(BoundGridTest, AMissingTableIsAnError)
{
    DataControl other;
    other.setDatabase(db);
    // The error comes from opening the source, not from a later read.
    EXPECT_THROW(other.setRecordSource(QStringLiteral("無いテーブル")), DbError);
}

TEST_F(BoundGridTest, RefreshingOrChangingTheSourceWritesTheEditInHandFirst)
{
    grid->setCol(cHonsu);
    // The typed text is still in the cell's editor and no key has confirmed it, so the value can
    // only reach the table through Refresh.
    grid->typeText(QStringLiteral("6"));
    ASSERT_TRUE(dc->Refresh());
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 6);
    EXPECT_FALSE(grid->EditActive());

    grid->typeText(QStringLiteral("8"));
    dc->setRecordSource(QStringLiteral("加工テーブル"), {QStringLiteral("行No DESC")});
    EXPECT_EQ(stored(1, QStringLiteral("本数")).toInt(), 8);
    EXPECT_EQ(grid->cellText(0, cBui), QStringLiteral("柱2"));  // line 9 first
}
