/*
 * Carries dated lines of a project into two places: a per-line record in the project database and
 * a summed day tally in the attached second database. Each line with a foreman and a readable date
 * is weighed, its record is written, and only a line that had no date before goes on into the
 * tally. The project's name row is added at the end if the tally was touched and the row is
 * absent. Two flags set along the way decide the outcome returned after the transaction.
 */
#include "dador/engine/ProcessingDayTransfer.h"

#include "platform/core/Vb.h"
#include "shared/CodeTables.h"

#include <QDate>
#include <QSqlQuery>

#include <optional>

namespace qmv::dador {

namespace {

// yy/mm/dd or yyyy/mm/dd, the year by its last two digits.
std::optional<QDate> processingDate(const QString& text)
{
    // "24/05/01" has its slash at index 2 and is read from 0; "2024/05/01" is read from 2, so its
    // century digits are ignored. Text after the day is ignored too.
    const bool shortForm = text.size() >= 3 && text.at(2) == u'/';
    const int at = shortForm ? 0 : 2;
    if (text.size() < at + 8)
        return std::nullopt;
    bool okY = false, okM = false, okD = false;
    const int yy = text.mid(at, 2).toInt(&okY);
    const int mm = text.mid(at + 3, 2).toInt(&okM);
    const int dd = text.mid(at + 6, 2).toInt(&okD);
    if (!okY || !okM || !okD)
        return std::nullopt;
    // The window turns at 90: 90 becomes 2090 and 91 becomes 1991. An impossible day such as
    // 24/02/30 gives nothing.
    const QDate d(yy <= 90 ? 2000 + yy : 1900 + yy, mm, dd);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

vb::Currency unitMassWeight(vb::Currency metres, int16_t sizeIndex)
{
    if (sizeIndex < 0)
        return {};
    // A raw Currency unit is a ten-thousandth, so grams times 10 are kilograms: 995 g per metre
    // becomes raw 9950, or 0.9950 kg.
    return metres * vb::Currency::fromRaw(int64_t(shared::unitMassGramsPerMetre(sizeIndex)) * 10);
}

struct Weights {
    vb::Currency standard;  // W
    vb::Currency fitted;    // F
};

// Works out both weights of one line. The standard weight comes from 伸総計 or a unit mass, the
// fitted one from the cut length: a 伸切寸 of 2500 with a 合計 of 40 gives 2.5 x 40 = 100 metres, which
// at 995 g per metre is 99.5 kg.
Weights lineWeights(const QVariantMap& r, int16_t zaisituKubun)
{
    const int size = r.value(QStringLiteral("太さ")).toInt();
    const int16_t d = shared::Get_FutosaIndex(int16_t(size));
    const int16_t t = shared::Get_TeijyakuIndex(r.value(QStringLiteral("伸定尺")).toDouble());
    const QVariant cls = r.value(QStringLiteral("予備2"));
    const vb::Currency total = vb::Currency::fromVariant(r.value(QStringLiteral("合計")));
    const vb::Currency cutMetres = vb::Currency::fromVariant(r.value(QStringLiteral("伸切寸"))) / vb::Currency::fromLong(1000);
    vb::Currency w, c;
    if (t >= 0 && size != 0) {
        if ((cls.isNull() || cls.toInt() != 2) && d >= 0) {
            // Filter 0 takes a 予備2 of null or below 2, filter 1 takes only 3. A line that fails
            // here keeps both weights at zero but is still dated by the caller.
            if (((cls.isNull() || cls.toInt() < 2) && zaisituKubun == 0) || (cls.toInt() == 3 && zaisituKubun == 1)) {
                w = vb::Currency::fromVariant(r.value(QStringLiteral("伸総計"))) * shared::Get_TeijyakuZoriri(d, t);
                c = total * cutMetres;
            }
        } else {
            // A size without a unit mass adds nothing.
            w = unitMassWeight(cutMetres * total, shared::Get_UrubonIndex(int16_t(size)));
        }
    } else {
        // Without a 伸定尺 index or a size, the standard weight stays zero and only the cut length
        // counts.
        c = total * cutMetres;
    }
    // Where no cut metres were set, as in the Get_UrubonIndex branch, the fitted weight equals the
    // standard one.
    return {w, c.isZero() ? w : unitMassWeight(c, d)};
}

} // namespace

DayTransferOutcome Tenso_DadorTM(const Session& s, Database& genba, Database& dadorTM, int16_t zaisituKubun)
{
    bool dated = false;
    bool touched = false;
    const QString tally = Database::qualify(QStringLiteral("tm"), QStringLiteral("zev集計"));
    const QString projects = Database::qualify(QStringLiteral("tm"), QStringLiteral("工事名"));
    // The second database is attached as "tm", which is why the tally and project names are
    // qualified with it; both files are written through this one handle.
    genba.inTransactionWith({{QStringLiteral("tm"), &dadorTM}}, [&](Database& db) {
        const auto lines = db.rows(QStringLiteral(
            "SELECT 行No, 太さ, 伸定尺, 本数, 予備2, 伸総計, 合計, 伸切寸, 予備7, 予備4, 部位, 階 FROM 加工テーブル "
            "WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL ORDER BY rowid"));
        for (const QVariantMap& r : lines) {
            const QVariant yobi7 = r.value(QStringLiteral("予備7"));
            const QVariant foreman = r.value(QStringLiteral("予備4"));
            if (yobi7.isNull() || foreman.isNull())
                continue;
            const auto date = processingDate(yobi7.toString());
            if (!date)
                continue;
            // Set before the check for an earlier date, so that a run where every line was already
            // dated reports AlreadyTransferred and not NothingToTransfer.
            dated = true;
            const Weights wt = lineWeights(r, zaisituKubun);
            const QVariant gyo = r.value(QStringLiteral("行No"));
            const auto existing = db.rows(QStringLiteral("SELECT 加工日 FROM zev日付テーブル WHERE 行No = ?"), {gyo});
            bool newlyDated = false;
            if (existing.empty()) {
                db.exec(QStringLiteral("INSERT INTO zev日付テーブル (行No, 加工日, 重量, 取り付け重量, 工事Ｎｏ, 工事名) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {gyo, *date, wt.standard.toDouble(), wt.fitted.toDouble(), s.CurKojNo, s.CurKojNa});
                newlyDated = true;
            } else {
                const QVariant old = existing.front().value(QStringLiteral("加工日"));
                // A record with a null, empty or "0" date counts as undated. The old value has to
                // be read before the update overwrites it.
                newlyDated = old.isNull() || old.toString().isEmpty() || old.toString() == QLatin1String("0");
                db.exec(QStringLiteral("UPDATE zev日付テーブル SET 加工日 = ?, 重量 = ?, 取り付け重量 = ?, 工事Ｎｏ = ?, 工事名 = ? "
                                       "WHERE 行No = ?"),
                        {*date, wt.standard.toDouble(), wt.fitted.toDouble(), s.CurKojNo, s.CurKojNa, gyo});
            }
            // A line dated earlier has had its own record refreshed above, but adds nothing to the
            // tally.
            if (!newlyDated)
                continue;
            touched = true;
            const QVariant cls = r.value(QStringLiteral("予備2"));
            const int material = cls.isNull() || cls.toInt() == 0 ? 1 : cls.toInt();
            const QVariant member = r.value(QStringLiteral("部位")).isNull() ? QVariant(0) : r.value(QStringLiteral("部位"));
            // In SQL, = never matches NULL, so null key parts get fixed values (部位 0, 階 78, 材質 1);
            // otherwise the lookup below would miss its own rows and insert duplicates.
            const QVariant floor = r.value(QStringLiteral("階")).isNull() ? QVariant(78) : r.value(QStringLiteral("階"));
            const QString day = date->toString(QStringLiteral("yyyy/MM/dd"));
            // The order must follow the placeholders of the SELECT below; CurTorihikiCd stands
            // twice because it fills both ゼネコンCd and 取引先No.
            const QVariantList key = {s.CurTorihikiCd, s.CurTorihikiCd, s.CurKojNo, foreman, member, floor,
                                      r.value(QStringLiteral("太さ")), material, day};
            const QVariant rowid = db.scalar(
                QStringLiteral("SELECT rowid FROM %1 WHERE 日付フラグ = '1' AND ゼネコンCd = ? AND 取引先No = ? AND 工事No = ? "
                               "AND 職長No = ? AND 部位 = ? AND 階 = ? AND 太さ = ? AND 材質 = ? AND 日付 = ? ORDER BY rowid LIMIT 1")
                    .arg(tally),
                key);
            // Lines that share the whole key add up in one row: the first inserts it, and the next
            // finds it within the same transaction.
            if (rowid.isValid() && !rowid.isNull()) {
                // The tally holds weights as raw Currency integers, unlike the per-line record,
                // which holds doubles: 99.5 is added as 995000. Mixing the two would put sums out
                // by a factor of 10000.
                db.exec(QStringLiteral("UPDATE %1 SET 工事名 = ?, 重量 = 重量 + ?, 取り付け重量 = 取り付け重量 + ? WHERE rowid = ?")
                            .arg(tally),
                        {s.CurKojNa, qlonglong(wt.standard.raw()), qlonglong(wt.fitted.raw()), rowid});
            } else {
                db.exec(QStringLiteral("INSERT INTO %1 (日付フラグ, 日付, ゼネコンCd, 取引先No, 工事No, 工事名, 職長No, 部位, 階, 太さ, "
                                       "材質, 重量, 取り付け重量) VALUES ('1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(tally),
                        {day, s.CurTorihikiCd, s.CurTorihikiCd, s.CurKojNo, s.CurKojNa, foreman, member, floor,
                         r.value(QStringLiteral("太さ")), material, qlonglong(wt.standard.raw()), qlonglong(wt.fitted.raw())});
            }
        }
        if (touched
            && db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ゼネコンCd = ? AND 取引先No = ? AND 工事No = ? LIMIT 1").arg(projects),
                         {s.CurTorihikiCd, s.CurTorihikiCd, s.CurKojNo})
                   .isNull()) {
            // An empty customer name is stored as a single space.
            const QString customer = s.CurTorihikiNa.isEmpty() ? QStringLiteral(" ") : s.CurTorihikiNa;
            db.exec(QStringLiteral("INSERT INTO %1 (工事No, ゼネコンCd, 取引先No, 工事名, ゼネコン名, 取引先名) VALUES (?, ?, ?, ?, ?, ?)")
                        .arg(projects),
                    {s.CurKojNo, s.CurTorihikiCd, s.CurTorihikiCd, s.CurKojNa, customer, customer});
        }
    });
    if (!dated)
        return DayTransferOutcome::NothingToTransfer;
    return touched ? DayTransferOutcome::Transferred : DayTransferOutcome::AlreadyTransferred;
}

} // namespace qmv::dador
