/*
 * Keeps the running figures of the cumulative tally in one table, where a row's position alone
 * says which figures it holds. Saving builds the rows in a fixed order, numbers them from 1 and
 * replaces the whole table; loading turns each number back into array indexes, so the two must
 * change together. Positions 1 to 19 are sizes, 20 to 361 size by length cells, 362 to 373 the
 * 13.0 m cells, 374 to 376 the spiral kinds and 377 to 382 the ウルボン sizes. Errors met while saving
 * or loading come back as message texts, not exceptions.
 */
#include "shared/tally/CumulativeStore.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <QSqlQuery>

namespace qmv::shared::tally {

namespace {

constexpr int kSizes = 19;    // size rows
constexpr int kLengths = 18;  // stock lengths of the shared layout
// Sizes from index 12 up have only the three U figures. Their other columns and their cell rows
// are still written, as zeros, because dropping them would shift every later position.
constexpr int kDiameters = 12;
constexpr int kSpiralKinds = 3;
// Where the rows after the shared layout start.
constexpr int kSpiralRows = kHozonRows + kDiameters;

const QString kTable = QStringLiteral("T_hozon");

QString storeMessage(const std::exception& e)
{
    return shared::handedOnText(
        QStringLiteral("集計加算"),
        QStringLiteral("集計累積保存ファイル[%1]を読み書きできませんでした。\n集計加算を終わります。").arg(kHozonStore), e);
}

std::shared_ptr<Database> openStore(bool create)
{
    auto db = DatabaseRegistry::open(kHozonStore, create);
    if (!db->tableExists(kTable)) {
        // A load does not build the table, so its absence is an error there; a save creates it
        // from the schema.
        if (!create)
            throw DbError("T_hozon がありません");
        db->createTable(schema::table(kTable));
    }
    return db;
}

struct Row {
    int64_t welds = 0, uWelds = 0, bars = 0, plates = 0, couplers = 0, cuts = 0;
    Currency uWeight, uLength, standard, installed;
};

QVariant number(int64_t v) { return QVariant::fromValue<qlonglong>(v); }

// Applied to cell and spiral weights, so a negative one is stored as zero; the figures of the size
// rows are stored as they stand.
Currency positive(Currency c) { return c > Currency() ? c : Currency(); }

} // namespace

std::optional<QString> Save_HozonData(const TallyResult& r)
{
    try {
        auto db = openStore(true);
        std::vector<Row> rows;
        for (int s = 0; s < kSizes; ++s) {
            Row row;
            if (s < kDiameters) {
                row.welds = r.Syu_Assetu[s];
                row.plates = r.Syu_Teityakuban[s];
                row.couplers = r.Syu_Nejisu[s];
                row.cuts = r.Syu_Setudan[s];
            }
            row.uWelds = r.Syu_UAssetu[s];
            row.uWeight = r.Syu_UToriJyuuryo[s];
            row.uLength = r.Syu_UTeiJyuuryo[s];
            rows.push_back(row);
        }
        const auto cell = [&r](int s, int l) {
            Row row;
            if (s < kDiameters) {
                row.standard = positive(r.Syu_TeiJyuuryo[s][l]);
                row.installed = positive(r.Syu_ToriJyuuryo[s][l]);
                row.bars = std::max<int64_t>(r.Syu_TeiHonsu[s][l], 0);
            }
            return row;
        };
        // All lengths of one size come before the next size: size 1, length 0 follows 19 size rows
        // and 18 cells, which makes it position 38.
        for (int s = 0; s < kSizes; ++s)
            for (int l = 0; l < kLengths; ++l)
                rows.push_back(cell(s, l));
        // The 13.0 m cells after the shared layout.
        for (int s = 0; s < kDiameters; ++s)
            rows.push_back(cell(s, 18));
        // Then the spiral weights: the three kinds, then the ウルボン sizes.
        for (int k = 0; k < kSpiralKinds; ++k) {
            // A spiral weight has no column of its own and travels in the standard-weight column,
            // 定尺重量, where the load looks for it.
            Row row;
            row.standard = positive(r.Syu_SpiralJyuuryo[k]);
            rows.push_back(row);
        }
        // Array indexes 12 to 17 become positions 377 to 382.
        for (int u = 12; u <= 17; ++u) {
            Row row;
            row.standard = positive(r.Syu_USpiralJyuuryo[u]);
            rows.push_back(row);
        }

        // Delete and insert share one transaction, so a failed insert does not cost the figures
        // saved before.
        auto tx = db->transaction();
        db->exec(QStringLiteral("DELETE FROM \"T_hozon\""));
        std::vector<QVariantList> batch;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            // The position is the index plus one, which makes the order of the push_back calls
            // above part of the stored format. Weights go in as text and are read back through
            // Currency::fromVariant.
            batch.push_back({number(static_cast<int64_t>(i) + 1), QString(), QString(), number(row.welds),
                             number(row.uWelds), row.uWeight.toString(), row.uLength.toString(),
                             row.standard.toString(), row.installed.toString(), number(row.bars), number(row.plates),
                             number(row.couplers), number(row.cuts)});
        }
        db->execBatch(QStringLiteral("INSERT INTO \"T_hozon\" (\"位置\", \"SD名\", \"メーカー名\", \"圧接本数\", "
                                     "\"U圧接本数\", \"U重量\", \"U切寸\", \"定尺重量\", \"切寸重量\", \"定尺本数\", "
                                     "\"定着板数\", \"カプラ数\", \"切断数\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      batch);
        tx.commit();
        return std::nullopt;
    } catch (const std::exception& e) {
        return storeMessage(e);
    }
}

std::optional<QString> Load_HozonData(TallyResult& r, bool wholeLayout)
{
    // Clearing comes before the file is looked for, so a missing store gives empty figures and no
    // message.
    for (int s = 0; s < kDia; ++s) {
        r.Syu_Assetu[s] = 0;
        r.Syu_Setudan[s] = 0;
        r.Syu_TeiHonsu[s] = {};
        r.Syu_TeiJyuuryo[s] = {};
        r.Syu_ToriJyuuryo[s] = {};
    }
    for (int s = 0; s < kSize; ++s) {
        r.Syu_Nejisu[s] = 0;
        r.Syu_Teityakuban[s] = 0;
    }
    r.Syu_UAssetu = {};
    r.Syu_UToriJyuuryo = {};
    r.Syu_UTeiJyuuryo = {};
    r.Syu_SpiralJyuuryo = {};
    r.Syu_USpiralJyuuryo = {};
    if (!DataRoot::isFile(kHozonStore))
        return std::nullopt;
    try {
        auto db = openStore(false);
        if (wholeLayout) {
            // Counting distinct positions keeps a duplicated row from hiding a missing one, and
            // the range leaves out the rows after the shared layout. A store without those later
            // rows is still accepted.
            const int64_t rows = db->scalar(QStringLiteral("SELECT COUNT(DISTINCT \"位置\") FROM \"T_hozon\" "
                                                           "WHERE \"位置\" BETWEEN 1 AND ?"),
                                            {kHozonRows})
                                     .toLongLong();
            if (rows < kHozonRows)
                return QStringLiteral("集計累積保存ファイル[%1]の行が足りません（%2行／%3行）。\n"
                                      "累積を使わずに集計します。")
                    .arg(kHozonStore)
                    .arg(rows)
                    .arg(kHozonRows);
        }
        QSqlQuery q = db->exec(QStringLiteral("SELECT \"位置\", \"圧接本数\", \"U圧接本数\", \"U重量\", \"U切寸\", "
                                              "\"定尺重量\", \"切寸重量\", \"定尺本数\", \"定着板数\", \"カプラ数\", "
                                              "\"切断数\" FROM \"T_hozon\" ORDER BY \"位置\""));
        while (q.next()) {
            // A Null position reads as 0, matches none of the ranges below and is skipped.
            const int pos = q.value(0).toInt();
            if (pos >= 1 && pos <= kSizes) {
                const int s = pos - 1;
                if (s < kDiameters) {
                    r.Syu_Assetu[s] = q.value(1).toLongLong();
                    r.Syu_Teityakuban[s] = q.value(8).toLongLong();
                    r.Syu_Nejisu[s] = q.value(9).toLongLong();
                    r.Syu_Setudan[s] = q.value(10).toLongLong();
                }
                r.Syu_UAssetu[s] = q.value(2).toLongLong();
                r.Syu_UToriJyuuryo[s] = Currency::fromVariant(q.value(3));
                r.Syu_UTeiJyuuryo[s] = Currency::fromVariant(q.value(4));
                continue;
            }
            if (pos > kSpiralRows && pos <= kSpiralRows + kSpiralKinds) {
                r.Syu_SpiralJyuuryo[pos - kSpiralRows - 1] = Currency::fromVariant(q.value(5));
                continue;
            }
            if (pos > kSpiralRows + kSpiralKinds && pos <= kSpiralRows + kSpiralKinds + 6) {
                // Position 377 gives 377 - 373 - 3 - 1 + 12 = 12, the first ウルボン index.
                r.Syu_USpiralJyuuryo[pos - kSpiralRows - kSpiralKinds - 1 + 12] = Currency::fromVariant(q.value(5));
                continue;
            }
            int s = -1;
            int l = -1;
            if (pos > kSizes && pos <= kHozonRows) {
                // The inverse of the save order: position 38 gives 38 - 19 - 1 = 18, so s = 1 and
                // l = 0.
                s = (pos - kSizes - 1) / kLengths;
                l = (pos - kSizes - 1) % kLengths;
            } else if (pos > kHozonRows && pos <= kHozonRows + kDiameters) {
                s = pos - kHozonRows - 1;
                l = 18;
            }
            // Stops positions outside the layout and the zero cells of sizes 12 to 18 (positions
            // 236 to 361), which have no place in the per-diameter figures.
            if (s < 0 || s >= kDiameters)
                continue;
            r.Syu_TeiJyuuryo[s][l] = Currency::fromVariant(q.value(5));
            r.Syu_ToriJyuuryo[s][l] = Currency::fromVariant(q.value(6));
            r.Syu_TeiHonsu[s][l] = q.value(7).toLongLong();
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        return storeMessage(e);
    }
}

void deleteHozonStore()
{
    // The registry's handle goes first, because Windows does not normally remove a file that is
    // still open.
    DatabaseRegistry::release(kHozonStore);
    if (DataRoot::isFile(kHozonStore))
        QFile::remove(DataRoot::resolve(kHozonStore));
}

} // namespace qmv::shared::tally
