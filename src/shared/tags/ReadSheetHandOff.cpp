/*
 * Turns the chosen rows of 加工テーブル into the lines of the list file and hands them to the print
 * program. handOffReadSheet drives the run: it opens the request database, reads the rows, lets
 * readSheetLine encode each one and writes the lines under a temporary name. The swap of the list
 * file is the last step inside the transaction that marks the requests, so the handler can undo
 * both together. writeReadSheetFile is the plain way for ready-made lines, without request or
 * transaction.
 */
#include "shared/tags/ReadSheetHandOff.h"

#include "platform/core/Cp932Text.h"
#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/CodeTables.h"
#include "shared/FileProblems.h"
#include "shared/ModuleLookups.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"
#include "shared/schema/Schema.h"
#include "shared/tags/PrintRequests.h"
#include "shared/tags/TagRows.h"
#include "shared/tally/Tally.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace qmv::shared::tags {

namespace {

QString quoted(const QString& v)
{
    QString out = v;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A number in the list file's form: plain, or after a blank where the sign
// of a negative one stands (" 3", "-3", " 5.5").
QString numberText(ReadSheetNumbers form, int64_t v)
{
    const QString digits = QString::number(v);
    return form == ReadSheetNumbers::AfterBlank && v >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString numberText(ReadSheetNumbers form, const vb::Currency& v)
{
    const QString digits = v.toString();
    return form == ReadSheetNumbers::AfterBlank && !(v < vb::Currency()) ? QLatin1Char(' ') + digits : digits;
}

// The lines written beside the list file under a temporary name, which is
// returned; the list file itself is not touched.
QString writeTempListFile(const std::vector<QByteArray>& lines)
{
    const QString listFile = QString::fromUtf8(schema::kReadSheetList);
    const QString temp = DataRoot::resolve(listFile) + QStringLiteral(".new");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReadSheetError(("一覧ファイル " + listFile + " を書けませんでした。").toStdString());
    for (const QByteArray& line : lines)
        f.write(line);
    // Writes are buffered, so a full disk may show only at the flush; the half-written file is
    // removed before the error goes out.
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        f.close();
        QFile::remove(temp);
        throw ReadSheetError(("一覧ファイル " + listFile + " を書けませんでした。").toStdString());
    }
    return temp;
}

} // namespace

QString readSheetProgram(int16_t readerLayout)
{
    return readerLayout == 7 ? QStringLiteral("\\qmv\\Wexhal7.exe") : QStringLiteral("\\qmv\\Wexhal4.exe");
}

QByteArray readSheetLine(const ReadSheetHeader& h, const list::ListLine& r, const ReadSheetFigures* figures)
{
    const auto number = [&h](const auto& v) { return quoted(numberText(h.numbers, v)); };
    const auto orNumber = [&number](const list::OptInt& v, int64_t none) { return number(v ? int64_t{*v} : none); };
    QStringList v;
    v << number(int64_t{h.projectNo});
    v << quoted(h.projectName);
    v << orNumber(r.tourokuMei, 0);
    v << quoted(h.memo);
    // An empty yobi7 still goes out as eight blanks, while a missing number goes out as the second
    // argument of orNumber: 999 for yobi4, 78 for kai, 0 for the others.
    v << quoted(r.yobi7.isEmpty() ? QString(8, QLatin1Char(' ')) : r.yobi7);
    v << orNumber(r.yobi4, 999);
    v << orNumber(r.bui, 0);
    v << orNumber(r.kai, 78);
    v << QString::number(r.futosa.value_or(0));
    // The grade is looked up when yobi2 is missing or below 2; from 2 up the field is one blank. A
    // row without a diameter, or a header without gradeOf, gives an empty field.
    const bool ownGrade = !r.yobi2 || *r.yobi2 < 2;
    v << quoted(ownGrade ? (h.gradeOf && r.futosa ? h.gradeOf(*r.futosa) : QString()) : QStringLiteral(" "));
    v << orNumber(r.kirisun, 0);
    v << orNumber(r.goukei, 0);
    // Both branches add exactly five values, 13 to 17, which keeps the shape number at place 18; a
    // branch with more or fewer would shift all that follows.
    if (figures) {
        v << number(figures->length) << number(figures->pieces) << number(figures->bars)
          << number(figures->fittedKg) << number(figures->standardKg);
    } else {
        v << number(r.teijyaku.value_or(vb::Currency()));
        v << orNumber(r.goukei, 0);
        v << orNumber(r.souKei, 0);
        v << number(int64_t{0}) << number(int64_t{0});
    }
    const int32_t shape = r.keijoNo.value_or(0);
    v << number(int64_t{shape});
    // Ten values in either case: items 0 to 9 of yobi5 for a shape, ten zeros for shape 0. With
    // the two picture names after them the line comes to 18 + 10 + 2 = 30.
    for (int16_t k = 0; k < 10; ++k)
        v << number(int64_t{shape != 0 ? list::Get_CommaValue(QStringLiteral(" ") + r.yobi5, k) : 0});
    if (shape != 0) {
        v << quoted(QStringLiteral(" ")) << quoted(QStringLiteral(" "));
    } else {
        const bool none = r.yobi6.isEmpty() || r.yobi6 == QString(8, QLatin1Char(' '));
        // Only shape 0 looks for a scanned picture; an empty or all-blank yobi6 skips the look-up,
        // and both names become six blanks, as they do when no files are found.
        const auto files = none ? std::nullopt : list::scannedPictureFiles(h.sentakuDbMei, r.yobi6, QStringLiteral(".bmp"));
        v << quoted(files ? files->name : QString(6, QLatin1Char(' ')));
        v << quoted(files ? files->shape : QString(6, QLatin1Char(' ')));
    }
    // A text CP932 cannot hold would reach the print program as "?".
    const QString line = v.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    QByteArray encoded = vb::ToCp932(line);
    if (!cp932::holdsAll(line, encoded)) {
        // The field that holds the character is named as it was stored.
        QStringList texts;
        for (QString f : v) {
            if (f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
                f = f.mid(1, f.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            texts << f;
        }
        throw ReadSheetError(cp932::refusal(QStringLiteral("一覧ファイル PRTkakou.csv"), texts).toStdString());
    }
    return encoded;
}

ReadSheetHeader currentReadSheetHeader(Session& s, const QString& memo, ReadSheetNumbers numbers)
{
    ReadSheetHeader h;
    h.numbers = numbers;
    h.projectNo = s.CurKojNo;
    h.projectName = s.CurKojNa;
    h.memo = memo;
    h.sentakuDbMei = s.SentakuDBMei;
    // One look-up per diameter, not per line.
    auto grades = std::make_shared<std::map<int32_t, QString>>();
    // The map is held by shared_ptr because the std::function is copied along with the header; the
    // copies then fill and read the same map. An empty name is kept too, so it is not looked up
    // again.
    h.gradeOf = [&s, grades](int32_t d) {
        const auto at = grades->find(d);
        if (at != grades->end())
            return at->second;
        return grades->emplace(d, Get_SDMei(s, static_cast<int16_t>(Get_KojiSD(s, d)))).first->second;
    };
    return h;
}

void writeReadSheetFile(const std::vector<QByteArray>& lines)
{
    const QString target = DataRoot::resolve(QString::fromUtf8(schema::kReadSheetList));
    const QString temp = writeTempListFile(lines);
    // QFile::rename does not replace an existing file, so the old one has to go first; when it
    // cannot be removed, the temporary file is dropped and the error says the list is in use.
    if ((QFile::exists(target) && !QFile::remove(target)) || !QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw ReadSheetError(("一覧ファイル " + QString::fromUtf8(schema::kReadSheetList) + " は使用中です。").toStdString());
    }
}

int handOffReadSheet(Session& s, const ReadSheetRun& run, const QDateTime& now)
{
    ProcessRunner& runner = ProcessRunner::instance();
    const QString program = readSheetProgram(run.readerLayout);
    if (!runner.isInstalled(program))
        throw ReadSheetError(ProcessRunner::notInstalledMessage(program).toStdString());
    const QString requests = QString::fromUtf8(schema::kPrintRequests);
    std::shared_ptr<Database> reqDb;
    try {
        reqDb = openPrintRequests();
    } catch (const DbError& e) {
        throw ReadSheetError(handedOnText(QStringLiteral("印刷要求"), QStringLiteral("印刷要求を読めませんでした。"), e).toStdString());
    } catch (const std::runtime_error& e) {
        throw ReadSheetError(e.what());
    }
    // The request database is let go on every way out, so the print program
    // and the next run find it free.
    struct Release {
        // A reference, so that an earlier reset of reqDb is seen here; the object is declared
        // after reqDb and is therefore destroyed first.
        std::shared_ptr<Database>& db;
        QString path;
        ~Release()
        {
            db.reset();
            DatabaseRegistry::release(path);
        }
    } release{reqDb, requests};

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
        // The list file is written from the line model's columns alone.
        rows = list::readLines(genba, sql, params, list::OtherColumns::none());
    } catch (const DbError&) {
        throw ReadSheetError("Error_Group_PrintData_Ikkatu");
    }
    if (rows.empty())
        return 0;

    // Dador's own request is added last, so its memo is the one the list carries.
    const ReadSheetHeader h = currentReadSheetHeader(s, kEmptyRequestMemo, ReadSheetNumbers::Plain);
    const QString listFile = QString::fromUtf8(schema::kReadSheetList);
    const QString target = DataRoot::resolve(listFile);
    const QString kept = target + QStringLiteral(".old");
    std::vector<QByteArray> lines;
    lines.reserve(rows.size());
    for (const list::ListLine& r : rows)
        lines.push_back(readSheetLine(h, r));
    // The lines are encoded and on disk before the transaction starts, so a text CP932 cannot hold
    // or a full disk ends the run before any request is added or closed.
    const QString temp = writeTempListFile(lines);

    // Set once the new file is in place; an exception after that comes from ending the
    // transaction, and the handler then has a file to take back.
    bool swapped = false;
    try {
        genba.inTransactionWith({{QStringLiteral("req"), reqDb.get()}}, [&](Database& db) {
            PrintRequest own;
            markPrintRequests(db, QStringLiteral("req"), {own}, now);
            // The list file takes its place last, so that a refusal rolls back.
            QFile::remove(kept);
            if (QFile::exists(target) && !QFile::rename(target, kept))
                throw ReadSheetError(("一覧ファイル " + listFile + " は使用中です。").toStdString());
            if (!QFile::rename(temp, target)) {
                // The previous list goes back under its name at once, as swapped is still false
                // and the handler will not do it.
                QFile::rename(kept, target);
                throw ReadSheetError(("一覧ファイル " + listFile + " を置き換えられません。").toStdString());
            }
            swapped = true;
        });
    } catch (const std::exception& e) {
        // The commit failed after the swap: the new list is removed and the kept one returns, so
        // that it matches the rolled-back requests. With no earlier list the rename finds nothing
        // and no list remains.
        if (swapped) {
            QFile::remove(target);
            QFile::rename(kept, target);
        }
        QFile::remove(temp);
        reqDb.reset();
        DatabaseRegistry::release(requests);
        // A ReadSheetError already carries its text for the user and is passed on unchanged;
        // anything else is wrapped with the request wording.
        if (const auto* r = dynamic_cast<const ReadSheetError*>(&e))
            throw *r;
        throw ReadSheetError(handedOnText(QStringLiteral("印刷要求"), QStringLiteral("印刷要求を書けませんでした。"), e).toStdString());
    }
    QFile::remove(kept);
    // Let go here rather than by Release, which acts only when the function ends, after the
    // program has been waited for.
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
