/*
 * Builds the tag data file from processing-list rows and carries out the hand-off to the tag
 * printer. Write_EfuDadorMdb copies the template to a temporary file, inserts one row per line
 * that gets a tag, closes the database and then swaps the file into place. The row ids it returns
 * feed markPrinted, so the marks cover the rows that reached the file. handOffToTagPrinter fixes
 * the order: check the hold, check the program, write, mark, start. Failures met on the way are
 * turned into TagHandOffError with a text for the user.
 */
#include "shared/tags/TagDataFile.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace qmv::shared::tags {

namespace {

const QString kTable = QStringLiteral("加工テーブル");

QString nativeOf(const char* windowsPath)
{
    return DataRoot::resolve(QString::fromUtf8(windowsPath));
}

// The tag table's columns a run writes: those the processing list also has
// (copied by name), and 定尺, which the short-standard rule sets. The others
// keep the template's defaults.
QStringList writtenColumns(Database& db, const QStringList& more)
{
    // The list side comes from the schema, while the loop below walks the columns the opened file
    // really has. The result therefore follows the file's column order, and a list column the file
    // lacks is left out instead of breaking the INSERT.
    const TableDef& list = schema::table(kTable);
    QStringList out;
    for (const QString& c : db.columns(kTable)) {
        bool inList = c == QStringLiteral("定尺") || more.contains(c);
        for (const ColumnDef& col : list.columns)
            inList = inList || col.name == c;
        if (inList)
            out << c;
    }
    return out;
}

// The values of one tag row for those columns.
QVariantList tagValues(const Session& s, const QStringList& columns, const list::ListLine& line, bool teiPrtSwitch,
                       const QVariantMap& more)
{
    // Later assignments in the loop win: list value, then the special cases for 予備6 and 加工日, then
    // the zeros of the short-standard rule, and last the caller's own value. The values must stay
    // in the order of the columns, because they are bound to the INSERT by position.
    const bool shortStandard = shortStandardApplies(teiPrtSwitch, line.teijyaku);
    QVariantList values;
    values.reserve(columns.size());
    for (const QString& c : columns) {
        QVariant v = list::lineValue(line, c);
        if (c == QStringLiteral("予備6") && !line.yobi6.isEmpty())
            v = tagPictureReference(s.SentakuDBMei, line.yobi6);
        // A 予備7 text takes the place of the list's 加工日, unless it is empty or begins with a space;
        // then the list's own value stays.
        if (c == QStringLiteral("加工日") && !line.yobi7.isEmpty() && !line.yobi7.startsWith(QLatin1Char(' ')))
            v = line.yobi7;
        if (shortStandard
            && (c == QStringLiteral("定尺") || c == QStringLiteral("伸本定") || c == QStringLiteral("伸定尺")))
            v = 0;
        // Applied after the short-standard zeros, so a caller that supplies 定尺 itself overrides
        // the 0.
        if (const auto m = more.constFind(c); m != more.constEnd())
            v = *m;
        values.push_back(v);
    }
    return values;
}

} // namespace

QVariant tagPictureReference(const QString& sentakuDbMei, const QString& yobi6)
{
    const auto files = list::scannedPictureFiles(sentakuDbMei, yobi6, QString());
    if (!files)
        return QVariant(QMetaType(QMetaType::QString));
    // The last character of the shape file's path is swapped for B: a path ending in "0012A" would
    // become "0012B".
    QString path = files->shape;
    path.chop(1);
    return path + QStringLiteral("B");
}

std::vector<int64_t> Write_EfuDadorMdb(Session& s, const std::vector<list::ListLine>& rows, bool teiPrtSwitch,
                                       const TagRowValues& more)
{
    // Both paths are resolved under the data root before use by Qt's file functions, while
    // messages show the unresolved schema path.
    const QString templ = nativeOf(schema::kEfuKakouTemplate);
    const QString target = nativeOf(schema::kEfuKakou);
    if (!QFileInfo(templ).isFile())
        throw TagHandOffError(("エフ用のひな形 " + QString::fromUtf8(schema::kEfuKakouTemplate)
                               + " が見つかりません。")
                                  .toStdString());
    if (const std::optional<DbError> problem = checkDatabaseFileFree(target)) {
        if (problem->kind == DbError::Kind::Busy)
            throw TagHandOffError(("エフデータ " + QString::fromUtf8(schema::kEfuKakou)
                                   + " は使用中です。エフ印刷プログラムを終了してからやり直して下さい。")
                                      .toStdString());
        // A file this user may not open, or a folder under its name, would
        // stop the run half-way: said now, with what to do. Any other file
        // there (one that is no database) is replaced whole, as every run
        // replaces it.
        if (problem->kind == DbError::Kind::Denied || problem->kind == DbError::Kind::NotAFile)
            throw TagHandOffError(
                handedOnText(QStringLiteral("エフデータ"), QStringLiteral("エフデータを書き込めませんでした。"), *problem)
                    .toStdString());
    }

    // The new file is made beside the old one and renamed over it.
    const QString tempWindows = QString::fromUtf8(schema::kEfuKakou) + QStringLiteral(".new");
    const QString temp = DataRoot::resolve(tempWindows);
    // A temporary file left by an interrupted run is removed before the template is copied to that
    // name.
    QFile::remove(temp);
    QFileInfo(target).dir().mkpath(QStringLiteral("."));
    std::vector<int64_t> written;
    try {
        copyDatabaseFile(templ, temp);
        auto db = DatabaseRegistry::open(tempWindows);
        // Columns are read from the copied template, so this needs the new file open. The same
        // list drives the quoted names, the count of placeholders and the values of each row:
        // three columns give (?, ?, ?).
        const QStringList columns = writtenColumns(*db, more.columns);
        QStringList quoted;
        for (const QString& c : columns)
            quoted << Database::quote(c);
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Database::quote(kTable), quoted.join(QStringLiteral(", ")),
                                        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        std::vector<QVariantList> batch;
        for (const list::ListLine& line : rows) {
            if (!givesTag(line, TagForm::TagPrint))
                continue;
            // The batch and the list of row ids grow together, so the returned ids match the
            // inserted rows in number and order. Without a values function the row gets an empty
            // map and nothing is overridden.
            batch.push_back(tagValues(s, columns, line, teiPrtSwitch, more.values ? more.values(line) : QVariantMap()));
            written.push_back(line.rowId);
        }
        {
            // The inner block ends the transaction's life before the database handle is dropped
            // below.
            Transaction tx(*db);
            db->execBatch(insert, batch);
            tx.commit();
        }
        // The handle goes first, then the registry's hold on the file. Windows refuses to rename a
        // file that is still open, so both must happen before the swap.
        db.reset();
        DatabaseRegistry::release(tempWindows);
    } catch (const DbError& e) {
        // Unwinding has already destroyed the local handle here, so the registry can let go of the
        // file and the temporary copy can be deleted.
        DatabaseRegistry::release(tempWindows);
        QFile::remove(temp);
        // The new file beside it is the tag data file to the user.
        const DbError said(e.what(), QFileInfo(e.file) == QFileInfo(temp) ? target : e.file, e.kind);
        throw TagHandOffError(handedOnText(QStringLiteral("エフデータ"), QStringLiteral("エフデータを書き込めませんでした。"), said).toStdString());
    }
    // QFile::rename does not overwrite an existing file, so the old one is removed first. If that
    // removal fails the rename is not tried.
    if ((QFile::exists(target) && !QFile::remove(target)) || !QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw TagHandOffError(("エフデータ " + QString::fromUtf8(schema::kEfuKakou) + " を置き換えられません。")
                                  .toStdString());
    }
    return written;
}

void resetTagDataFile(Session& s)
{
    // With no rows nothing is inserted, so the copied template takes the old file's place as it
    // is. The switch has no effect without rows.
    Write_EfuDadorMdb(s, {}, false);
}

int handOffToTagPrinter(const StampingHold& hold, Session& s, const std::vector<list::ListLine>& rows,
                        bool teiPrtSwitch, int32_t layoutNo, int32_t startPosition, const QDateTime& now)
{
    // Gives the early hold check and the later marking the same wording, whichever of them fails.
    const auto notMarked = [](const DbError& e) {
        return TagHandOffError(
            handedOnText(QStringLiteral("エフデータ"), QStringLiteral("印刷済みの印を付けられませんでした。"), e)
                .toStdString());
    };
    // Refused before the file is written: the tag printer started by hand
    // would print tags no mark stands behind.
    try {
        requirePrintHold(hold, s);
    } catch (const DbError& e) {
        throw notMarked(e);
    }
    ProcessRunner& runner = ProcessRunner::instance();
    // Checked before writing, so a missing program leaves the data file and the marks as they
    // were.
    if (!runner.isInstalled(kTagPrinterProgram))
        throw TagHandOffError(ProcessRunner::notInstalledMessage(kTagPrinterProgram).toStdString());
    const std::vector<int64_t> written = Write_EfuDadorMdb(s, rows, teiPrtSwitch);
    try {
        // Marking comes before the start: if it fails, the exception leaves the function and the
        // tag printer is not launched.
        markPrinted(hold, s, written, runStamp(now));
    } catch (const DbError& e) {
        throw notMarked(e);
    }
    try {
        // Layout 7 with start position 1 gives the arguments " 7,1" after the program path. The
        // marks are already committed when the start is attempted.
        runner.startDetached(kTagPrinterProgram + QStringLiteral(" %1,%2").arg(layoutNo).arg(startPosition), 3,
                             QStringLiteral("\\qmv\\"));
    } catch (const ProcessError& e) {
        throw TagHandOffError(e.what());
    }
    // Counts the tag rows written, which can be fewer than the rows passed in.
    return static_cast<int>(written.size());
}

} // namespace qmv::shared::tags
