#include "shared/tags/ReadSheetHandOff.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/CodeTables.h"
#include "shared/FormHelpers.h"
#include "shared/ModuleLookups.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagRows.h"
#include "shared/tally/Tally.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <map>
#include <memory>

namespace qmv::shared::tags {

namespace {

const QString kNoDateLimit = QStringLiteral("9999999999");
const QString kRequestTable = QStringLiteral("PRTWXLkakouCT");
const QString kRequestMemo = QStringLiteral("　");

QString quoted(const QString& v)
{
    QString out = v;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString orText(const list::OptInt& v, const char* none)
{
    return v ? QString::number(*v) : QString::fromLatin1(none);
}

QString nativeOf(const char* windowsPath)
{
    return DataRoot::resolve(QString::fromUtf8(windowsPath));
}

// A request's 日付 as a date, for the transfer-date limit; nullopt when it
// is none of the usual forms (the limit then takes no row).
std::optional<QDate> requestDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"yyyyMMdd", "yyyy/MM/dd", "yyyy-MM-dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

struct OpenRequest {
    QVariant tourokuAn;
    QString date;
    int32_t kakouShukka = 0;
};

} // namespace

QString readSheetProgram(int16_t readerLayout)
{
    return readerLayout == 7 ? QStringLiteral("\\qmv\\Wexhal7.exe") : QStringLiteral("\\qmv\\Wexhal4.exe");
}

QByteArray readSheetLine(const ReadSheetHeader& h, const list::ListLine& r)
{
    QStringList v;
    v << quoted(QString::number(h.projectNo));
    v << quoted(h.projectName);
    v << quoted(orText(r.tourokuMei, "0"));
    v << quoted(h.memo);
    v << quoted(r.yobi7.isEmpty() ? QString(8, QLatin1Char(' ')) : r.yobi7);
    v << quoted(orText(r.yobi4, "999"));
    v << quoted(orText(r.bui, "0"));
    v << quoted(orText(r.kai, "78"));
    v << QString::number(r.futosa.value_or(0));
    const bool ownGrade = !r.yobi2 || *r.yobi2 < 2;
    v << quoted(ownGrade ? (h.gradeOf && r.futosa ? h.gradeOf(*r.futosa) : QString()) : QStringLiteral(" "));
    v << quoted(orText(r.kirisun, "0"));
    v << quoted(orText(r.goukei, "0"));
    v << quoted(r.teijyaku ? r.teijyaku->toString() : QStringLiteral("0"));
    v << quoted(orText(r.goukei, "0"));
    v << quoted(orText(r.souKei, "0"));
    v << quoted(QStringLiteral("0")) << quoted(QStringLiteral("0"));
    const int32_t shape = r.keijoNo.value_or(0);
    v << quoted(QString::number(shape));
    for (int16_t k = 0; k < 10; ++k)
        v << quoted(shape != 0 ? QString::number(Get_CommaValue(QStringLiteral(" ") + r.yobi5, k)) : QStringLiteral("0"));
    if (shape != 0) {
        v << quoted(QStringLiteral(" ")) << quoted(QStringLiteral(" "));
    } else {
        const bool none = r.yobi6.isEmpty() || r.yobi6 == QString(8, QLatin1Char(' '));
        const auto files = none ? std::nullopt : list::scannedPictureFiles(h.sentakuDbMei, r.yobi6, QStringLiteral(".bmp"));
        v << quoted(files ? files->name : QString(6, QLatin1Char(' ')));
        v << quoted(files ? files->shape : QString(6, QLatin1Char(' ')));
    }
    return vb::ToCp932(v.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
}

int handOffReadSheet(Session& s, const ReadSheetRun& run, const QDateTime& now)
{
    ProcessRunner& runner = ProcessRunner::instance();
    const QString program = readSheetProgram(run.readerLayout);
    if (!runner.isInstalled(program))
        throw ReadSheetError(ProcessRunner::notInstalledMessage(program).toStdString());
    const QString requests = QString::fromUtf8(schema::kPrintRequests);
    if (!QFileInfo(nativeOf(schema::kPrintRequests)).isFile()) {
        if (!QFileInfo(nativeOf(schema::kPrintRequestsTemplate)).isFile())
            throw ReadSheetError(("印刷要求のひな形 " + QString::fromUtf8(schema::kPrintRequestsTemplate)
                                  + " が見つかりません。")
                                     .toStdString());
        if (!DataRoot::copyFile(QString::fromUtf8(schema::kPrintRequestsTemplate), requests, false))
            throw ReadSheetError(("印刷要求 " + requests + " を作れませんでした。").toStdString());
    }
    if (!s.dbGenba)
        throw ReadSheetError("工事データベースが開いていません。");
    Database& genba = *s.dbGenba;

    try {
        tally::rewriteDimensionLists(genba);
    } catch (const DbError&) {
        throw ReadSheetError("Yobi5_KeijouSunpou");
    }
    std::vector<list::ListLine> rows;
    try {
        QVariantList params;
        QString sql = QStringLiteral("SELECT _rowid, * FROM 加工テーブル WHERE 太さ > 0 AND 合計 > 0")
                      + tally::rangeCondition(run.rows, list::RowScope::all(), params)
                      + markAndMachineCondition(false, run.jidouKikaiUmu, run.jidoukiFilter)
                      + QStringLiteral(" ORDER BY 頁, 行, 行No, 追加No");
        QSqlQuery q = genba.exec(sql, params);
        rows = list::readLines(q);
    } catch (const DbError&) {
        throw ReadSheetError("Error_Group_PrintData_Ikkatu");
    }
    if (rows.empty())
        return 0;

    auto reqDb = DatabaseRegistry::open(requests);
    std::vector<OpenRequest> open;
    try {
        for (const QVariantMap& r :
             reqDb->rows(QStringLiteral("SELECT 登録AN, 日付, 加工出荷F FROM PRTWXLkakouCT WHERE 完了F = 1"))) {
            open.push_back({r.value(QStringLiteral("登録AN")), r.value(QStringLiteral("日付")).toString(),
                            r.value(QStringLiteral("加工出荷F")).toInt()});
        }
    } catch (const DbError& e) {
        throw ReadSheetError(("印刷要求を読めませんでした。" + QString::fromStdString(e.what())).toStdString());
    }

    // Dador's own request is added last, so its memo is the one the list carries.
    ReadSheetHeader h;
    h.projectNo = s.CurKojNo;
    h.projectName = s.CurKojNa;
    h.memo = kRequestMemo;
    h.sentakuDbMei = s.SentakuDBMei;
    // One look-up per diameter, not per line.
    auto grades = std::make_shared<std::map<int32_t, QString>>();
    h.gradeOf = [&s, grades](int32_t d) {
        const auto at = grades->find(d);
        if (at != grades->end())
            return at->second;
        return grades->emplace(d, Get_SDMei(s, static_cast<int16_t>(Get_KojiSD(s, d)))).first->second;
    };
    const QString listFile = QString::fromUtf8(schema::kReadSheetList);
    const QString target = DataRoot::resolve(listFile);
    const QString temp = target + QStringLiteral(".new");
    const QString kept = target + QStringLiteral(".old");
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ReadSheetError(("一覧ファイル " + listFile + " を書けませんでした。").toStdString());
        for (const list::ListLine& r : rows)
            f.write(readSheetLine(h, r));
        if (!f.flush() || f.error() != QFileDevice::NoError) {
            f.close();
            QFile::remove(temp);
            throw ReadSheetError(("一覧ファイル " + listFile + " を書けませんでした。").toStdString());
        }
    }

    bool swapped = false;
    try {
        genba.inTransactionWith({{QStringLiteral("req"), reqDb.get()}}, [&](Database& db) {
            const QString table = Database::qualify(QStringLiteral("req"), kRequestTable);
            db.exec(QStringLiteral("INSERT INTO %1 (日付, メモ, 要求日時, 完了F, 加工出荷F) VALUES (?, ?, ?, 1, 1)")
                        .arg(table),
                    {kNoDateLimit, kRequestMemo, now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
            open.push_back({QVariant(), kNoDateLimit, 1});
            db.exec(QStringLiteral("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = 0"));
            for (const OpenRequest& q : open) {
                QString where = QStringLiteral(" WHERE 太さ > 0 AND 合計 > 0");
                QVariantList params;
                if (q.date != kNoDateLimit) {
                    if (q.kakouShukka == 1) {
                        where += QStringLiteral(" AND 予備7 = ?");
                        params << q.date;
                    } else if (const auto d = requestDate(q.date)) {
                        where += QStringLiteral(" AND date(転日付) = ?");
                        params << d->toString(Qt::ISODate);
                    } else {
                        where += QStringLiteral(" AND 0");
                    }
                }
                // A request without a registered name covers the rows without one.
                if (q.tourokuAn.isNull() || q.tourokuAn.toInt() == 0) {
                    where += QStringLiteral(" AND (登録名 IS NULL OR 登録名 = 0)");
                } else {
                    where += QStringLiteral(" AND 登録名 = ?");
                    params << q.tourokuAn.toInt();
                }
                db.exec(QStringLiteral("UPDATE 加工テーブル SET 表示ﾌﾗｸﾞ = 1") + where, params);
            }
            db.exec(QStringLiteral("UPDATE %1 SET 完了F = 0 WHERE 完了F = 1").arg(table));
            // The list file takes its place last, so that a refusal rolls back.
            QFile::remove(kept);
            if (QFile::exists(target) && !QFile::rename(target, kept))
                throw ReadSheetError(("一覧ファイル " + listFile + " は使用中です。").toStdString());
            if (!QFile::rename(temp, target)) {
                QFile::rename(kept, target);
                throw ReadSheetError(("一覧ファイル " + listFile + " を置き換えられません。").toStdString());
            }
            swapped = true;
        });
    } catch (const std::exception& e) {
        if (swapped) {
            QFile::remove(target);
            QFile::rename(kept, target);
        }
        QFile::remove(temp);
        reqDb.reset();
        DatabaseRegistry::release(requests);
        if (const auto* r = dynamic_cast<const ReadSheetError*>(&e))
            throw *r;
        throw ReadSheetError(("印刷要求を書けませんでした。" + QString::fromStdString(e.what())).toStdString());
    }
    QFile::remove(kept);
    reqDb.reset();
    DatabaseRegistry::release(requests);
    try {
        runner.runWait(program + QStringLiteral(" "), 1);
    } catch (const ProcessError& e) {
        throw ReadSheetError(e.what());
    }
    return static_cast<int>(rows.size());
}

} // namespace qmv::shared::tags
