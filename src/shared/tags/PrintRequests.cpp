/*
 * Keeps print requests in a database file of their own and turns them into display flags on the
 * rows of 加工テーブル. openPrintRequests makes the file from its template if needed; markPrintRequests
 * adds requests, flags the rows that each open one covers, then closes them. 完了F is 1 while a
 * request is open and 0 once it has been applied.
 */
#include "shared/tags/PrintRequests.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QDate>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

namespace qmv::shared::tags {

namespace {

const QString kRequestTable = QStringLiteral("PRTWXLkakouCT");

// A request's 日付 as a date, for the transfer-date limit; nullopt when it
// is none of the usual forms (the limit then takes no row).
std::optional<QDate> requestDate(const QString& text)
{
    const QString t = text.trimmed();
    // The padded forms are tried first; "2024/3/5" fits only the last.
    for (const char* f : {"yyyyMMdd", "yyyy/MM/dd", "yyyy-MM-dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<Database> openPrintRequests()
{
    const QString requests = QString::fromUtf8(schema::kPrintRequests);
    if (!QFileInfo(DataRoot::resolve(requests)).isFile()) {
        const QString from = QString::fromUtf8(schema::kPrintRequestsTemplate);
        if (!QFileInfo(DataRoot::resolve(from)).isFile())
            throw std::runtime_error(("印刷要求のひな形 " + from + " が見つかりません。").toStdString());
        if (!DataRoot::copyFile(from, requests, false))
            throw std::runtime_error(("印刷要求 " + requests + " を作れませんでした。").toStdString());
    }
    return DatabaseRegistry::open(requests);
}

// Requests already open in the table are applied together with the added ones, so an empty list
// still has an effect. The request table is reached through alias, while 加工テーブル is named without
// one on the same connection.
QString markPrintRequests(Database& db, const QString& alias, const std::vector<PrintRequest>& added,
                          const QDateTime& now)
{
    const QString table = Database::qualify(alias, kRequestTable);
    for (const PrintRequest& r : added) {
        const QString memo = r.memo.isEmpty() ? kEmptyRequestMemo : r.memo;
        db.exec(QStringLiteral("INSERT INTO %1 (登録AN, 登録名, 日付, メモ, 要求日時, 完了F, 加工出荷F) "
                               "VALUES (?, ?, ?, ?, ?, 1, ?)")
                    .arg(table),
                {r.tourokuAn, r.tourokuName.isEmpty() ? QVariant() : QVariant(r.tourokuName),
                 r.date.isEmpty() ? kNoDateLimit : r.date, memo, now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                 r.kakouShukka});
    }
    // Clears every flag once, before the loop. The updates below only set flags, so the result is
    // the union of all open requests.
    db.exec(QStringLiteral("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = 0"));
    QString lastMemo;
    // In table order, as they were added (the files made by hand have no key).
    const auto open =
        db.rows(QStringLiteral("SELECT 登録AN, 日付, メモ, 加工出荷F FROM %1 WHERE 完了F = 1").arg(table));
    for (const QVariantMap& q : open) {
        const QString date = q.value(QStringLiteral("日付")).toString();
        const QVariant tourokuAn = q.value(QStringLiteral("登録AN"));
        QString where = QStringLiteral(" WHERE 太さ > 0 AND 合計 > 0");
        QVariantList params;
        if (date != kNoDateLimit) {
            // Here the date text is compared with 予備7 exactly as written; in the other case it
            // must first be read as a date.
            if (q.value(QStringLiteral("加工出荷F")).toInt() == 1) {
                where += QStringLiteral(" AND 予備7 = ?");
                params << date;
            } else if (const auto d = requestDate(date)) {
                where += QStringLiteral(" AND date(転日付) = ?");
                // SQLite's date() yields yyyy-MM-dd, so "2024/3/5" has to be passed as
                // "2024-03-05" to match.
                params << d->toString(Qt::ISODate);
            } else {
                where += QStringLiteral(" AND 0");
            }
        }
        // A request without a registered name covers the rows without one
        // (most of a list, so the list is scanned rather than its 登録名 index).
        if (tourokuAn.isNull() || tourokuAn.toInt() == 0) {
            where += QStringLiteral(" AND IFNULL(登録名, 0) = 0");
        } else {
            where += QStringLiteral(" AND 登録名 = ?");
            params << tourokuAn.toInt();
        }
        db.exec(QStringLiteral("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = 1") + where, params);
        // Overwritten on each pass, so the memo of the last request read is returned, or an empty
        // string if none was open.
        lastMemo = q.value(QStringLiteral("メモ")).toString();
    }
    // Must follow the loop, whose query selects by this same flag.
    db.exec(QStringLiteral("UPDATE %1 SET 完了F = 0 WHERE 完了F = 1").arg(table));
    return lastMemo;
}

} // namespace qmv::shared::tags
