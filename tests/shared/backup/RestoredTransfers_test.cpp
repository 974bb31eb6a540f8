// What a restored copy of a list brings back of the lines transferred now:
// a line by its row id in the list as it stands and in the copy, one case a
// row of the table; every figure a transfer posts from, taken from the
// transfer's own list of them; what the clerk is told of it; and the mark a
// restore leaves beside the list, its box said once and its note on the
// transfer screens until the lines are dealt with.

#include "BackupFixture.h"

#include "platform/core/DataRoot.h"
#include "shared/backup/RestoreUnit.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/schema/Schema.h"
#include "shared/tally/Transfer.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace qmv;
using namespace qmv::shared::backup;

namespace {

using test::BackupTest;

// A line as one list holds it: its transfer date (nullptr: none) and bars.
struct Line {
    const char* date;
    int bars;
};

struct Case {
    const char* name;
    std::optional<Line> now;  // the list as it stands (nullopt: no such line)
    std::optional<Line> copy; // the restored copy
    int untransferred;
    int takenAway;
    int changed;
};

const Case kCases[] = {
    {"transferred since the copy was taken", Line{"2024/01/31", 3}, Line{nullptr, 3}, 1, 0, 0},
    {"transferred before the copy was taken", Line{"2024/01/31", 3}, Line{"2024/01/31", 3}, 0, 0, 0},
    {"transferred again since, on another day", Line{"2024/02/05", 3}, Line{"2024/01/31", 3}, 0, 0, 1},
    {"transferred with other bars than the copy holds", Line{"2024/01/31", 5}, Line{"2024/01/31", 3}, 0, 0, 1},
    {"entered and transferred since", Line{"2024/01/31", 3}, std::nullopt, 0, 1, 0},
    {"entered since, not transferred", Line{nullptr, 3}, std::nullopt, 0, 0, 0},
    {"not transferred", Line{nullptr, 3}, Line{nullptr, 3}, 0, 0, 0},
    {"a stamp that is no date", Line{"済", 3}, Line{nullptr, 3}, 0, 0, 0},
    {"a stamp in the copy that is no date", Line{"2024/01/31", 3}, Line{"済", 3}, 1, 0, 0},
    {"deleted since the copy was taken", std::nullopt, Line{nullptr, 3}, 0, 0, 0},
};

class RestoredTransfersTest : public BackupTest {
protected:
    // A list database of its own, from the project template, holding `line`
    // under row id 7 (beside an untransferred line of its own).
    QString list(const QString& name, const std::optional<Line>& line)
    {
        const QString windows = QStringLiteral("\\QMV\\DATA\\") + name;
        EXPECT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), windows, true));
        {
            auto db = DatabaseRegistry::open(windows);
            db->exec(QStringLiteral(
                "INSERT INTO 加工テーブル (_rowid, 行No, 太さ, 伸定尺, 本数, 伸総計) VALUES (3, 1, 10, 6.0, 1, 2)"));
            if (line)
                db->exec(QStringLiteral("INSERT INTO 加工テーブル (_rowid, 行No, 太さ, 伸定尺, 本数, 伸総計, 転日付) "
                                        "VALUES (7, 2, 13, 7.0, 1, ?, ?)"),
                         {line->bars, line->date ? QVariant(QString::fromUtf8(line->date)) : QVariant()});
        }
        DatabaseRegistry::release(windows);
        return DataRoot::resolve(windows);
    }
    // The lines of slot 5's list, by row id: untransferred ones (0) and ones
    // transferred on 2024/01/31 (1).
    void listOfSlot5(const std::vector<std::pair<int, int>>& rows)
    {
        const QString windows = QStringLiteral("\\QMV\\DATA\\GENBA005.MDB");
        DatabaseRegistry::release(windows);
        EXPECT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), windows, true));
        auto db = DatabaseRegistry::open(windows);
        for (const auto& [id, transferred] : rows)
            db->exec(QStringLiteral("INSERT INTO 加工テーブル (_rowid, 行No, 太さ, 伸定尺, 本数, 伸総計, 転日付) "
                                    "VALUES (?, ?, 13, 7.0, 1, 2, ?)"),
                     {id, id, transferred ? QVariant(QStringLiteral("2024/01/31")) : QVariant()});
    }
    std::shared_ptr<Database> slot5() { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB")); }
    static RestoredTransfers found(int untransferred, int takenAway, int changed, std::vector<int64_t> rows = {})
    {
        RestoredTransfers t;
        t.untransferred = untransferred;
        t.takenAway = takenAway;
        t.changed = changed;
        t.untransferredRows = std::move(rows);
        return t;
    }
};

const QString kNorth = QStringLiteral("工事[ 北棟 ]（GENBA005.MDB）");

TEST_F(RestoredTransfersTest, ALineCountsByWhatTheCopyBringsBackOfItsTransfer)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString now = list(QStringLiteral("NOW.MDB"), c.now);
        const QString copy = list(QStringLiteral("COPY.MDB"), c.copy);
        const RestoredTransfers found = TransferredLines::read(now).comparedWith(copy);
        EXPECT_EQ(found.untransferred, c.untransferred);
        EXPECT_EQ(found.takenAway, c.takenAway);
        EXPECT_EQ(found.changed, c.changed);
        EXPECT_EQ(found.untransferredRows, c.untransferred ? std::vector<int64_t>{7} : std::vector<int64_t>{});
        EXPECT_EQ(found.any(), c.untransferred + c.takenAway + c.changed > 0);
    }
}

// Every value a transfer posts a line from, as the transfer names them, and
// its threaded bars' stamp: a line transferred in both whose value there
// differs came back with other figures than the stock was given.
TEST_F(RestoredTransfersTest, EveryValueATransferPostsFromTellsAChangedLine)
{
    QStringList columns{QStringLiteral("ネジ転日付")};
    columns << shared::tally::postedColumns();
    ASSERT_GT(columns.size(), 10);
    auto make = [&](const QString& name, const QString& changedColumn) {
        const QString windows = QStringLiteral("\\QMV\\DATA\\") + name;
        EXPECT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate), windows, true));
        QStringList sets;
        QVariantList values;
        for (const QString& c : columns) {
            sets << Database::quote(c) + QStringLiteral(" = ?");
            const bool stamp = c == QStringLiteral("ネジ転日付");
            const bool other = c == changedColumn;
            values << (stamp ? QVariant(other ? QStringLiteral("2024/02/05") : QStringLiteral("2024/01/31"))
                             : QVariant(other ? 2 : 1));
        }
        auto db = DatabaseRegistry::open(windows);
        db->exec(QStringLiteral("INSERT INTO 加工テーブル (_rowid, 行No, 転日付) VALUES (7, 1, '2024/01/31')"));
        db->exec(QStringLiteral("UPDATE 加工テーブル SET %1 WHERE _rowid = 7").arg(sets.join(QStringLiteral(", "))), values);
        DatabaseRegistry::release(windows);
        return DataRoot::resolve(windows);
    };
    const TransferredLines now = TransferredLines::read(make(QStringLiteral("NOW.MDB"), QString()));
    EXPECT_FALSE(now.comparedWith(make(QStringLiteral("SAME.MDB"), QString())).any());
    for (const QString& c : columns) {
        SCOPED_TRACE(c.toStdString());
        const RestoredTransfers found = now.comparedWith(make(QStringLiteral("COPY.MDB"), c));
        EXPECT_EQ(found.changed, 1);
        EXPECT_EQ(found.untransferred, 0);
        EXPECT_EQ(found.takenAway, 0);
    }
}

TEST_F(RestoredTransfersTest, AFileThatHoldsNoListTellsNothingAndIsNotMade)
{
    const QString now = list(QStringLiteral("NOW.MDB"), Line{"2024/01/31", 3});
    const QString gone = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GONE.MDB"));
    EXPECT_FALSE(TransferredLines::read(now).comparedWith(gone).any());
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(TransferredLines::read(gone).empty());
    EXPECT_FALSE(QFileInfo::exists(gone));
    // A file of another kind.
    const QString other = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,\"北棟\"\r\n");
    f.close();
    EXPECT_FALSE(TransferredLines::read(now).comparedWith(other).any());
    EXPECT_TRUE(TransferredLines::read(other).empty());
}

TEST_F(RestoredTransfersTest, TheWarningNamesTheProjectWhatCameBackWhatWentAndWhatToDo)
{
    EXPECT_TRUE(restoredTransfersWarning({}).isEmpty());
    EXPECT_TRUE(restoredTransfersWarning({{QStringLiteral("GENBA005"), kNorth, {}}}).isEmpty());

    const QString one = restoredTransfersWarning({{QStringLiteral("GENBA005"), kNorth, found(12, 0, 0)}});
    EXPECT_TRUE(one.contains(kNorth + QStringLiteral("\r　未転送に戻った行　12 行"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("もう一度在庫転送すると、同じ鉄筋が在庫に二重に転送されます。")))
        << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("在庫管理メニューの出庫登録で、その本数をマイナスして下さい。")))
        << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("消えた"))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("転送日か数量"))) << one.toStdString();

    const QString gone = restoredTransfersWarning({{QStringLiteral("GENBA005"), kNorth, found(0, 5, 0)}});
    EXPECT_TRUE(gone.contains(kNorth + QStringLiteral("\r　一覧から消えた転送済みの行　5 行"))) << gone.toStdString();
    EXPECT_TRUE(gone.contains(QStringLiteral("消えた行を入力し直して在庫転送すると、同じ鉄筋が在庫に二重に転送されます。")))
        << gone.toStdString();
    EXPECT_TRUE(gone.contains(QStringLiteral("マイナス"))) << gone.toStdString();
    EXPECT_FALSE(gone.contains(QStringLiteral("未転送に戻った"))) << gone.toStdString();

    const QString two = restoredTransfersWarning(
        {{QStringLiteral("GENBA001"), QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）"), found(0, 0, 3)},
         {QStringLiteral("GENBA002"), QStringLiteral("工事[ 南棟 ]（GENBA002.MDB）"), {}}});
    EXPECT_TRUE(
        two.contains(QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）\r　転送日か数量が今と違う転送済みの行　3 行")))
        << two.toStdString();
    EXPECT_FALSE(two.contains(QStringLiteral("南棟"))) << two.toStdString();
    EXPECT_FALSE(two.contains(QStringLiteral("二重"))) << two.toStdString();
}

// A restore's mark: what it found added to what an earlier restore of the
// list left, its box taken once, its note while a line that came back
// untransferred is untransferred still, gone with the transfer after which
// none is.
TEST_F(RestoredTransfersTest, TheMarkSaysItsBoxOnceAndItsNoteUntilTheLinesAreTransferred)
{
    const QString folder = QStringLiteral("GENBA005");
    listOfSlot5({{3, 0}, {4, 0}, {6, 0}, {9, 1}});
    EXPECT_FALSE(restoredNoteOf(*slot5(), folder, {}));

    // A first restore brings back rows 3 and 4 untransferred and takes two
    // lines away; a second one, of the same slot, row 6 and one line more.
    auto put = [&](const RestoredTransfers& t) {
        const MarkAfterRestore m = markAfterRestore(folder, kNorth, t, true);
        ASSERT_EQ(m.step, MarkAfterRestore::Step::Write);
        ASSERT_TRUE(writeRestoredMark(folder, m.mark));
    };
    put(found(2, 2, 0, {3, 4}));
    put(found(1, 1, 1, {6}));
    const auto mark = readRestoredMark(folder);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->project, kNorth);
    EXPECT_EQ(mark->untransferredRows, (std::vector<int64_t>{3, 4, 6}));
    EXPECT_EQ(mark->takenAway, 3);
    ASSERT_TRUE(mark->owed);
    EXPECT_EQ(mark->owed->untransferred, 1);
    EXPECT_EQ(mark->owed->changed, 1);
    // What found nothing leaves the mark as it is; a set of another slot is
    // another list, and the mark goes with the list it spoke of.
    EXPECT_EQ(markAfterRestore(folder, kNorth, {}, true).step, MarkAfterRestore::Step::Keep);
    EXPECT_EQ(markAfterRestore(folder, kNorth, found(4, 0, 0, {1, 2, 3, 4}), false).step,
              MarkAfterRestore::Step::Remove);
    EXPECT_EQ(markAfterRestore(QStringLiteral("GENBA006"), kNorth, found(4, 0, 0), false).step,
              MarkAfterRestore::Step::Keep);

    // The box is taken once, with the backup lock in hand.
    {
        BackupLock lock;
        ASSERT_TRUE(lock.held());
        const std::vector<OwedWord> words = takeOwedWords();
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].folder, folder);
        EXPECT_TRUE(words[0].text.contains(kNorth + QStringLiteral("\r　未転送に戻った行　1 行"))) << words[0].text.toStdString();
        EXPECT_TRUE(takeOwedWords().empty());
        EXPECT_FALSE(takeOwedWord(folder));
    }
    EXPECT_TRUE(readRestoredMark(folder));

    // The note, as the list and the plan on screen stand.
    auto note = restoredNoteOf(*slot5(), folder, {3, 9});
    ASSERT_TRUE(note);
    EXPECT_EQ(note->untransferred, 3);
    EXPECT_EQ(note->inPlan, 1);
    EXPECT_EQ(note->takenAway, 3);
    const QString text = restoredNoteText(*note);
    EXPECT_TRUE(text.contains(QStringLiteral("リストアで未転送に戻った行が 3 行あります（この転送に 1 行）"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("リストアで一覧から消えた転送済みの行が 3 行あります。"))) << text.toStdString();

    // Row 3 transferred: the transfer after which rows 4 and 6 are left
    // untransferred keeps the mark; the one after which none is ends it.
    slot5()->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/02/05' WHERE _rowid = 3"));
    settleRestoredMark(*slot5(), folder);
    ASSERT_TRUE(readRestoredMark(folder));
    EXPECT_EQ(restoredNoteOf(*slot5(), folder, {})->untransferred, 2);
    slot5()->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/02/06' WHERE _rowid = 4"));
    slot5()->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE _rowid = 6"));
    settleRestoredMark(*slot5(), folder);
    EXPECT_FALSE(readRestoredMark(folder));
    EXPECT_FALSE(QFileInfo::exists(restoredMarkPath(folder)));
    EXPECT_FALSE(restoredNoteOf(*slot5(), folder, {}));
}

TEST_F(RestoredTransfersTest, OnlyTakenAwayLinesAreSaidUntilATransferAndNotOfAnEmptiedList)
{
    const QString folder = QStringLiteral("GENBA005");
    listOfSlot5({{3, 0}});
    RestoredMark mark;
    mark.project = kNorth;
    mark.takenAway = 2;
    ASSERT_TRUE(writeRestoredMark(folder, mark));
    auto note = restoredNoteOf(*slot5(), folder, {3});
    ASSERT_TRUE(note);
    EXPECT_EQ(note->untransferred, 0);
    EXPECT_EQ(note->takenAway, 2);
    EXPECT_FALSE(restoredNoteText(*note).contains(QStringLiteral("未転送")));
    slot5()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
    EXPECT_FALSE(restoredNoteOf(*slot5(), folder, {}));
    listOfSlot5({{3, 1}});
    settleRestoredMark(*slot5(), folder);
    EXPECT_FALSE(QFileInfo::exists(restoredMarkPath(folder)));
}

// What stands under the mark's name and is no mark tells nothing, and a
// link there is replaced, never written through.
TEST_F(RestoredTransfersTest, AMarkThatIsNoFileOfItsOwnTellsNothing)
{
    const QString folder = QStringLiteral("GENBA005");
    listOfSlot5({{3, 0}});
    const QString path = restoredMarkPath(folder);
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA005.restored"), "not a mark");
    EXPECT_FALSE(readRestoredMark(folder));
    EXPECT_FALSE(restoredNoteOf(*slot5(), folder, {3}));
    QFile::remove(path);
    const QString elsewhere = env.root() + QStringLiteral("/elsewhere.json");
    RestoredMark mark;
    mark.project = kNorth;
    mark.untransferredRows = {3};
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mark.encode());
    }
    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_FALSE(readRestoredMark(folder));
    mark.takenAway = 4;
    ASSERT_TRUE(writeRestoredMark(folder, mark));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readRestoredMark(folder)->takenAway, 4);
    QFile f(elsewhere);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(RestoredMark::decode(f.readAll())->takenAway, 0);
}

} // namespace
