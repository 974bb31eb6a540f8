#include "shared/list/ListLine.h"

#include "ListFixture.h"
#include "shared/list/ListRepository.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

const QString kEveryRow = QStringLiteral("SELECT _rowid, * FROM 加工テーブル ORDER BY _rowid");

class ListLineRead : public test::ListTest {
protected:
    // Every column but the row id set to one SQL value, as another program
    // or an older version may have left it.
    int64_t addRowOf(const QString& sqlValue)
    {
        QStringList columns, values;
        for (const QString& c : genba->columns(kListTable)) {
            if (c == kRowIdColumn)
                continue;
            columns << Database::quote(c);
            values << sqlValue;
        }
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        return genba->lastInsertId();
    }

    // The lines as a query hands the values out, each set by its column's
    // name: the reading the row scan stands in for.
    std::vector<ListLine> linesByQuery()
    {
        QSqlQuery q = genba->exec(kEveryRow);
        const QSqlRecord rec = q.record();
        std::vector<ListLine> out;
        while (q.next()) {
            ListLine line;
            for (int i = 0; i < rec.count(); ++i)
                setLineValue(line, rec.fieldName(i), q.value(i));
            out.push_back(std::move(line));
        }
        return out;
    }
};

void expectSameLine(const ListLine& scanned, const ListLine& queried)
{
    EXPECT_EQ(scanned.rowId, queried.rowId);
    for (const QString& c : lineColumns()) {
        const QVariant a = lineValue(scanned, c), b = lineValue(queried, c);
        EXPECT_EQ(a, b) << c.toStdString();
        EXPECT_EQ(a.typeId(), b.typeId()) << c.toStdString();
    }
    EXPECT_EQ(scanned.teijyaku.has_value(), queried.teijyaku.has_value());
    if (scanned.teijyaku && queried.teijyaku) {
        EXPECT_EQ(scanned.teijyaku->raw(), queried.teijyaku->raw());
    }
    EXPECT_EQ(scanned.other.keys().size(), queried.other.keys().size());
    for (auto it = queried.other.cbegin(); it != queried.other.cend(); ++it) {
        const QVariant a = scanned.other.value(it.key());
        EXPECT_EQ(a, it.value()) << it.key().toStdString();
        EXPECT_EQ(a.typeId(), it.value().typeId()) << it.key().toStdString();
        EXPECT_EQ(a.isNull(), it.value().isNull()) << it.key().toStdString();
    }
}

// Whatever a column holds, the row scan reads the line the query's values
// make: Null in every kind of column, texts where numbers belong, numbers
// where texts belong, reals, numbers too large for a whole-number column,
// bytes, and text that is not UTF-8.
TEST_F(ListLineRead, OddStoredValuesReadAsTheQueryGivesThem)
{
    const QStringList values = {
        "NULL",        "0",           "-1",          "1",           "2147483647", "-2147483648", "2147483648",
        "9007199254740993", "2.5",    "-0.5",        "3.0",         "1e300",      "''",          "'   '",
        "' 12 '",      "'abc'",       "'12abc'",     "'1.5e3'",     "'３'",       "'大梁'",      "'24/01/02'",
        "x'3132'",     "x''",         "CAST(x'82a0ff' AS TEXT)",   "'\"q\"'",
    };
    for (const QString& v : values)
        addRowOf(v);

    const std::vector<ListLine> queried = linesByQuery();
    const std::vector<ListLine> scanned = readLines(*genba, kEveryRow, {}, OtherColumns::all());
    ASSERT_EQ(queried.size(), size_t(values.size()));
    ASSERT_EQ(scanned.size(), queried.size());
    for (size_t i = 0; i < scanned.size(); ++i) {
        SCOPED_TRACE(values[qsizetype(i)].toStdString());
        expectSameLine(scanned[i], queried[i]);
        EXPECT_FALSE(scanned[i].other.isEmpty());
    }
}

// A text or a number out of range where the stored length belongs reads as
// no length, as in the whole-number columns, instead of ending the read.
TEST_F(ListLineRead, AStoredLengthThatIsNoAmountReadsAsNone)
{
    struct Case {
        const char* stored;
        std::optional<double> metres;
    };
    const Case cases[] = {{"'abc'", std::nullopt}, {"1e300", std::nullopt}, {"'12.5'", 12.5}, {"NULL", std::nullopt},
                          {"10.5", 10.5}};
    for (const Case& c : cases)
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 伸定尺) VALUES (1, %1)").arg(c.stored));
    const std::vector<ListLine> lines = ListRepository(*genba).lines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(lines[i].teijyaku.has_value(), cases[i].metres.has_value());
        if (cases[i].metres && lines[i].teijyaku) {
            EXPECT_EQ(lines[i].teijyaku->toDouble(), *cases[i].metres);
        }
    }
}

// Of the columns outside the line model a read keeps those it is asked for,
// by the names the statement gives them.
TEST_F(ListLineRead, OnlyTheOtherColumnsAskedForAreKept)
{
    addLine(1, {{"加工日", "2024/04/01"}, {"切断", 3}, {"名称", "柱"}});
    struct Case {
        OtherColumns other;
        QStringList kept;
    };
    const Case cases[] = {
        {OtherColumns::none(), {}},
        {OtherColumns::only({"切断"}), {"切断"}},
        {OtherColumns::only({"切断", "加工日"}), {"切断", "加工日"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept.join(',').toStdString());
        const std::vector<ListLine> lines = readLines(*genba, kEveryRow, {}, c.other);
        ASSERT_EQ(lines.size(), 1u);
        QStringList keys = lines[0].other.keys();
        keys.sort();
        QStringList kept = c.kept;
        kept.sort();
        EXPECT_EQ(keys, kept);
        EXPECT_EQ(lines[0].meisyo, "柱");
        if (c.kept.contains("切断")) {
            EXPECT_EQ(lines[0].other.value("切断").toLongLong(), 3);
        }
    }
    const std::vector<ListLine> all = readLines(*genba, kEveryRow, {}, OtherColumns::all());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].other.size() + lineColumns().size() + 1, size_t(genba->columns(kListTable).size()));
    EXPECT_EQ(all[0].other.value("加工日").toString(), "2024/04/01");
}

// A statement that fails says so with the file, as every read of the
// database layer does.
TEST_F(ListLineRead, AFailingStatementNamesTheFile)
{
    try {
        readLines(*genba, "SELECT * FROM 加工テーブル WHERE 無い列 = 1", {}, OtherColumns::none());
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.file, genba->path());
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("無い列"), -1) << e.what();
    }
}

} // namespace
