// What a restored copy of a list brings back of the lines transferred now:
// a line by its row id in the list as it stands and in the copy, one case a
// row of the table; and what the clerk is told of it.

#include "BackupFixture.h"

#include "platform/core/DataRoot.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/schema/Schema.h"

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
    int changed;
};

const Case kCases[] = {
    {"transferred since the copy was taken", Line{"2024/01/31", 3}, Line{nullptr, 3}, 1, 0},
    {"transferred before the copy was taken", Line{"2024/01/31", 3}, Line{"2024/01/31", 3}, 0, 0},
    {"transferred again since, on another day", Line{"2024/02/05", 3}, Line{"2024/01/31", 3}, 0, 1},
    {"transferred with other bars than the copy holds", Line{"2024/01/31", 5}, Line{"2024/01/31", 3}, 0, 1},
    {"entered and transferred since", Line{"2024/01/31", 3}, std::nullopt, 0, 0},
    {"not transferred", Line{nullptr, 3}, Line{nullptr, 3}, 0, 0},
    {"a stamp that is no date", Line{"済", 3}, Line{nullptr, 3}, 0, 0},
    {"deleted since the copy was taken", std::nullopt, Line{nullptr, 3}, 0, 0},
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
};

TEST_F(RestoredTransfersTest, ALineCountsByWhatTheCopyBringsBackOfItsTransfer)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString now = list(QStringLiteral("NOW.MDB"), c.now);
        const QString copy = list(QStringLiteral("COPY.MDB"), c.copy);
        const RestoredTransfers found = TransferredLines::read(now).comparedWith(copy);
        EXPECT_EQ(found.untransferred, c.untransferred);
        EXPECT_EQ(found.changed, c.changed);
        EXPECT_EQ(found.any(), c.untransferred + c.changed > 0);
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

TEST_F(RestoredTransfersTest, TheWarningNamesWhatCameBackAndThatPostingItAgainPostsItTwice)
{
    EXPECT_TRUE(restoredTransfersWarning({}).isEmpty());
    EXPECT_TRUE(restoredTransfersWarning({{QString(), {}}}).isEmpty());

    const QString one = restoredTransfersWarning({{QString(), {12, 0}}});
    EXPECT_TRUE(one.contains(QStringLiteral("未転送に戻った行　12 行"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("在庫に二重に転送されます"))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("転送日か数量"))) << one.toStdString();

    const QString two = restoredTransfersWarning({{QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）"), {0, 3}},
                                                  {QStringLiteral("工事[ 南棟 ]（GENBA002.MDB）"), {}}});
    EXPECT_TRUE(
        two.contains(QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）\r　転送日か数量が今と違う転送済みの行　3 行")))
        << two.toStdString();
    EXPECT_FALSE(two.contains(QStringLiteral("南棟"))) << two.toStdString();
    EXPECT_FALSE(two.contains(QStringLiteral("二重"))) << two.toStdString();
}

} // namespace
