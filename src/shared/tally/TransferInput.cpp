/*
 * Answers what in 加工テーブル is still to be transferred, and checks typed ranges and headers before a
 * plan is made. The range entry keeps accepted values between Enter presses: a box is tested
 * against those before it, and the end row finally puts the whole pair to resolveRowRange. The
 * header check keeps no state and stops at the first text that fails. It looks the project up in
 * the stock database its caller passes, and skips that look-up for a null pointer.
 */
#include "shared/tally/TransferInput.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QRegularExpression>

#include <cmath>

namespace qmv::shared::tally {

int64_t untransferredRowCount(Database& genba, std::optional<int32_t> tourokuMei)
{
    const QString base = QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 IS NULL AND 太さ IS NOT NULL "
                                        "AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL");
    if (!tourokuMei)
        return genba.scalar(base).toLongLong();
    return genba.scalar(base + QStringLiteral(" AND 登録名 = ?"), {*tourokuMei}).toLongLong();
}

std::optional<std::pair<PagePosition, PagePosition>> wholeListRange(Database& genba, int32_t tourokuMei)
{
    // An arm of a UNION ALL cannot carry its own ORDER BY and LIMIT, hence the subqueries.
    const auto ends = genba.rows(
        QStringLiteral("SELECT 頁, 行 FROM (SELECT 頁, 行 FROM 加工テーブル WHERE 登録名 = ? ORDER BY 行No LIMIT 1) "
                       "UNION ALL SELECT 頁, 行 FROM (SELECT 頁, 行 FROM 加工テーブル WHERE 登録名 = ? ORDER BY 行No DESC "
                       "LIMIT 1)"),
        {tourokuMei, tourokuMei});
    // UNION ALL keeps duplicates, so a name with a single line still gives two rows, and a range
    // that starts and ends on that line.
    if (ends.size() != 2)
        return std::nullopt;
    const auto at = [](const QVariantMap& r) {
        return PagePosition{r.value(QStringLiteral("頁")).toInt(), r.value(QStringLiteral("行")).toInt()};
    };
    return std::pair{at(ends[0]), at(ends[1])};
}

bool hasUntransferredThreadedRows(Database& genba, int32_t tourokuMei)
{
    // A match gives the constant 1 and no match gives no value, so validity is the answer and
    // nothing is counted.
    return genba
        .scalar(QStringLiteral("SELECT 1 FROM 加工テーブル WHERE ネジ転日付 IS NULL AND 予備2 = 4 AND 太さ IS NOT NULL "
                               "AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL AND 登録名 = ? LIMIT 1"),
                {tourokuMei})
        .isValid();
}

namespace {

bool pageHasLines(Database& db, int32_t page)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 頁 = ?"), {page}).toLongLong() > 0;
}

bool positionHasLine(Database& db, int32_t page, int32_t row)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 頁 = ? AND 行 = ?"), {page, row})
               .toLongLong()
           > 0;
}

QString noPage(int32_t page)
{
    return QStringLiteral("%1頁にはデーターがありません。").arg(page);
}

QString noLine(int32_t page, int32_t row)
{
    return QStringLiteral("%1頁%2行にはデーターがありません。").arg(page).arg(row);
}

QString endPageBeforeStart(int32_t endPage)
{
    return QStringLiteral("%1開始頁より大きい頁を入力して下さい。").arg(endPage);
}

// Indexed by Box. Three are enough because the end row is never an earlier box.
const char* const kBoxNames[3] = {"開始頁", "開始行", "終了頁"};

// The leading number of a box's text, as the screens read it.
double leading(const QString& text)
{
    return vb::Val(text);
}

} // namespace

QString lastLineText(Database& genba)
{
    // Lines without a 行No are passed over; where two share the highest 行No, the larger 追加No wins.
    const auto rows = genba.rows(QStringLiteral("SELECT 頁, 行 FROM 加工テーブル WHERE 行No IS NOT NULL "
                                                "ORDER BY 行No DESC, 追加No DESC LIMIT 1"));
    if (rows.empty())
        return QStringLiteral("登録データはありません。");
    return QStringLiteral("データは%1頁%2行目まで登録されています。")
        .arg(rows.front().value(QStringLiteral("頁")).toLongLong())
        .arg(rows.front().value(QStringLiteral("行")).toLongLong());
}

RangeEntry::Step RangeEntry::enter(Database& genba, Box box, int32_t value)
{
    Step out;
    // Dropped before the checks, so a refused value leaves the box unconfirmed instead of keeping
    // what was accepted earlier. Later boxes keep theirs.
    m_accepted[size_t(box)].reset();
    // Every earlier box must hold a value accepted in this entry.
    for (int b = StartPage; b < box; ++b) {
        if (m_accepted[size_t(b)])
            continue;
        // Boxes are visited upward, so those before b are accepted by now and the nested call does
        // not recurse again. With nothing accepted, Enter in the end page first tries start page 0
        // and, if that page has no lines, returns its refusal.
        if (m_unconfirmedZero) {
            const Step zero = enter(genba, static_cast<Box>(b), 0);
            if (!zero.accepted)
                return zero;
            continue;
        }
        out.message = QStringLiteral("%1を入力してEnterキーを押して下さい。").arg(QString::fromUtf8(kBoxNames[b]));
        return out;
    }
    switch (box) {
    case StartPage:
        if (!pageHasLines(genba, value)) {
            out.message = noPage(value);
            return out;
        }
        break;
    case StartRow:
        if (!positionHasLine(genba, *m_accepted[StartPage], value)) {
            out.message = noLine(*m_accepted[StartPage], value);
            return out;
        }
        break;
    case EndPage:
        if (!pageHasLines(genba, value)) {
            out.message = noPage(value);
            return out;
        }
        // The same page is allowed: from start page 5, 5 passes and 4 is refused.
        if (value < *m_accepted[StartPage]) {
            out.message = endPageBeforeStart(value);
            return out;
        }
        break;
    case EndRow: {
        const int32_t sp = *m_accepted[StartPage], sg = *m_accepted[StartRow], ep = *m_accepted[EndPage];
        if (!positionHasLine(genba, ep, value)) {
            out.message = noLine(ep, value);
            return out;
        }
        if (sp > ep) {
            // The start page was changed after the end page was accepted.
            out.message = endPageBeforeStart(ep);
            return out;
        }
        // Rows are compared only within one page: 3頁9行 to 4頁2行 is in order, 3頁9行 to 3頁2行 is not.
        if (sp == ep && value < sg) {
            out.message = QStringLiteral("開始行より大きい行を入力して下さい。");
            return out;
        }
        const PagePosition start{sp, sg}, end{ep, value};
        const auto resolved = resolveRowRange(genba, start, end);
        if (!resolved.ok()) {
            out.message = resolved.message;
            return out;
        }
        // The typed ends are handed out; the resolver only decides whether they are accepted.
        out.range = std::pair{start, end};
        break;
    }
    }
    m_accepted[size_t(box)] = value;
    out.accepted = true;
    return out;
}

QString stockDatabasePath(const QString& drive)
{
    return drive + QString::fromUtf8(schema::kZorez);
}

std::shared_ptr<Database> openStockDatabase(const QString& drive)
{
    static const QRegularExpression letter(QStringLiteral("^[A-Za-z]:$"));
    // An empty drive is let through and leaves the schema's path without a prefix; otherwise "D:"
    // fits, while "D" and "DD:" throw.
    if (!drive.isEmpty() && !letter.match(drive).hasMatch())
        throw PathError(QStringLiteral("在庫転送先のドライブ名が正しくありません。").toStdString());
    const QString path = stockDatabasePath(drive);
    if (!DataRoot::isFile(path))
        throw DbError(QStringLiteral("在庫データベースがありません。").toStdString());
    auto db = DatabaseRegistry::open(path);
    // Unreadable files say so here rather than in the first pick list.
    db->scalar(QStringLiteral("SELECT COUNT(*) FROM T_工事"));
    return db;
}

std::optional<StockProject> findStockProject(Database& zorez, int32_t number)
{
    // If a number occurs more than once, the row with the lowest rowid is taken.
    const auto rows =
        zorez.rows(QStringLiteral("SELECT 工事名, 加工場コード FROM T_工事 WHERE 工事No = ? ORDER BY rowid LIMIT 1"), {number});
    if (rows.empty())
        return std::nullopt;
    StockProject p;
    p.name = rows.front().value(QStringLiteral("工事名")).toString();
    const QVariant yard = rows.front().value(QStringLiteral("加工場コード"));
    // A Null would convert to 0, so it leaves the yard empty instead.
    if (!yard.isNull())
        p.yard = static_cast<int32_t>(yard.toLongLong());
    return p;
}

HeaderCheck checkHeader(Database* zorez, const HeaderTexts& t)
{
    HeaderCheck out;
    auto fail = [&](int box, const QString& message) {
        out.box = box;
        out.message = message;
        return out;
    };
    const QString dateText = t.year.trimmed() + u'/' + t.month.trimmed() + u'/' + t.day.trimmed();
    const double y = leading(t.year), m = leading(t.month), d = leading(t.day);
    const QString badDate = QStringLiteral("転送年月日が正しくありません。") + QLatin1Char('\r') + dateText;
    // Only the leading number is read, so "2024年" counts as 2024, while "2024.5" fails the floor
    // test.
    if (t.year.trimmed().isEmpty() || y < 1990 || y > 9999 || y != std::floor(y))
        return fail(0, badDate);
    if (m < 1 || m > 12 || m != std::floor(m))
        return fail(1, badDate);
    // The first of the month exists for any year and month that got this far; its length then
    // bounds the day, 29 for February 2024 and 28 for 2023.
    const QDate date(int(y), int(m), 1);
    if (d < 1 || d > date.daysInMonth() || d != std::floor(d))
        return fail(2, badDate);
    const double p = leading(t.project);
    if (p < 1 || p > 500 || p != std::floor(p))
        return fail(3, QStringLiteral("転送先工事NOは1～500で入力して下さい。"));
    // Without the stock database the engine refuses the plan with its message.
    if (zorez && !findStockProject(*zorez, int32_t(p)))
        return fail(3, QStringLiteral("在庫側に工事No %1 の工事がありません。").arg(int32_t(p)));
    const double k = leading(t.yard);
    if (k < 1 || k > 6 || k != std::floor(k))
        return fail(4, QStringLiteral("加工場コードは1～6で入力して下さい。"));
    // The numbers have been found whole and in range by now, so these casts drop nothing.
    out.value = CheckedHeader{QDate(int(y), int(m), int(d)).toString(QStringLiteral("yyyy/MM/dd")), int32_t(p), int32_t(k)};
    return out;
}

} // namespace qmv::shared::tally
