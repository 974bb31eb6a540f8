/*
 * Takes the list's marked rows through the steps of a print by registered name. repairPrintFields
 * puts the fields in order, requestAndMark marks the requested rows and returns the memo text, and
 * markedRowsInPrintOrder reads the rows back. nameLinesFor merges them into lines with a chosen
 * standard length, which the read-sheet and tag writers then put out. The steps that stamp list
 * rows, numberSheetRows and writeNameTagData, first check the caller's hold of the list. Failures
 * the steps catch are passed on as NamePrintError, whose text is the message.
 */
#include "pellun/engine/NamePrints.h"

#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ListPass.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/schema/Schema.h"
#include "shared/tags/ReadSheetHandOff.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagMarks.h"
#include "shared/tally/Tally.h"
#include "shared/tally/TeijyakuChoice.h"

namespace qmv::pellun {

using shared::list::ListLine;
using shared::reports::NameLine;

namespace {

Database& genbaOf(Session& s)
{
    if (!s.dbGenba)
        throw NamePrintError("工事データベースが開いていません。");
    return *s.dbGenba;
}

// What did not happen, then the file's problem; the driver's words are logged.
QString failure(const char* what, const std::exception& e)
{
    shared::logFailure(QStringLiteral("PRTWexhal"), e);
    return QString::fromUtf8(what) + QLatin1Char('\r') + shared::failureText(e);
}

// A stamp an entry elsewhere could write over is never written: without the
// print's hold of the list, nothing.
void requireHold(const shared::StampingHold& hold, Session& s, const char* what)
{
    // An empty answer means the hold is in force for this list; otherwise it is the reason, put on
    // a second line below what was not done.
    const QString why = hold.whyNotHolding(shared::StampingStep::TagPrint, shared::currentListDatabase(s));
    if (!why.isEmpty())
        throw NamePrintError((QString::fromUtf8(what) + QLatin1Char('\r') + why).toStdString());
}

} // namespace

namespace {

void repairPrintFields(Database& genba)
{
    Transaction tx(genba);
    // In an UPDATE the right-hand sides see the row's old values, so 加工日 is decided by 予備7 as it
    // was. A filled 予備7 goes to 加工日, a NULL one becomes empty text; 予備2 becomes 1 from NULL, 0 or
    // 1, while 2 stays 2. Running it again changes nothing further, so it can be made up later.
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET "
                              "加工日 = CASE WHEN 予備7 IS NOT NULL AND 予備7 <> '' THEN 予備7 ELSE 加工日 END, "
                              "予備7 = COALESCE(予備7, ''), "
                              "予備2 = CASE WHEN 予備2 IS NULL OR 予備2 IN (0, 1) THEN 1 ELSE 予備2 END"));
    tx.commit();
}

} // namespace

void repairPrintFields(Session& s)
{
    Database& genba = genbaOf(s);
    try {
        // Filed under kPrintFieldsPass, the key by which markedRowsInPrintOrder finds out that the
        // repair is still owed.
        shared::runListPass(genba, kPrintFieldsPass, [](shared::ListWrites& list) { repairPrintFields(list.db()); });
    } catch (const DbError& e) {
        throw NamePrintError(failure("加工テーブルを整えられませんでした。", e).toStdString());
    }
}

QString requestAndMark(Session& s, const std::vector<shared::tags::PrintRequest>& requests, const QDateTime& now)
{
    Database& genba = genbaOf(s);
    std::shared_ptr<Database> req;
    try {
        // Opened in a try of its own, so the message can tell a request file that could not be
        // read from one that could not be written.
        req = shared::tags::openPrintRequests();
    } catch (const std::exception& e) {
        throw NamePrintError(failure("印刷要求を読めませんでした。", e).toStdString());
    }
    const QString path = QString::fromUtf8(schema::kPrintRequests);
    QString memo;
    try {
        // With the request file attached to the project's connection, the requests and the marks
        // on the list belong to one transaction.
        genba.inTransactionWith({{QStringLiteral("req"), req.get()}}, [&](Database& db) {
            memo = shared::tags::markPrintRequests(db, QStringLiteral("req"), requests, now);
        });
    } catch (const std::exception& e) {
        // The handle is dropped before the registry is told to release the path, on failure as on
        // success, so this function does not keep the request file in use.
        req.reset();
        DatabaseRegistry::release(path);
        throw NamePrintError(failure("印刷要求を書けませんでした。", e).toStdString());
    }
    req.reset();
    DatabaseRegistry::release(path);
    return memo;
}

std::vector<ListLine> markedRowsInPrintOrder(Session& s)
{
    Database& genba = genbaOf(s);
    // The screen's repair left at its opening beside another program's
    // step: made now, the list in the print's hands.
    if (shared::passOwed(genba, kPrintFieldsPass)) {
        try {
            repairPrintFields(genba);
        } catch (const DbError& e) {
            throw NamePrintError(failure("加工テーブルを整えられませんでした。", e).toStdString());
        }
        // Cleared only after the repair went through; if it throws, the pass stays owed and the
        // next print tries again.
        shared::setPassOwed(genba, kPrintFieldsPass, false);
    }
    try {
        // Must come before the rows are read, as must the repair: both write to the table, and
        // rows read earlier would carry the old values into the print.
        shared::tally::rewriteDimensionLists(genba);
    } catch (const DbError&) {
        throw NamePrintError("Yobi5_KeijouSunpou");
    }
    try {
        return shared::reports::readMarkedRows(genba);
    } catch (const DbError&) {
        throw NamePrintError("Error_Group_PrintData_Keijou");
    }
}

std::vector<NameLine> nameLinesFor(Session& s, const std::vector<ListLine>& rows, NameOutput output,
                                   int16_t teijyakuCheck)
{
    // The read-sheet list never merges by stored length, whatever the check setting; other outputs
    // do so when teijyakuCheck is not 0.
    const bool byStoredLength = output != NameOutput::ReadSheetList && teijyakuCheck != 0;
    std::vector<NameLine> lines = shared::reports::mergeNameLines(rows, byStoredLength);
    // Works on merged lines, so it has to follow the merge; the writers below take lengths, pieces
    // and bars from each line's choice.
    shared::reports::chooseNameLines(lines, teijyakuCheck, shared::tally::pellunRules(s));
    return lines;
}

void numberSheetRows(const shared::StampingHold& hold, Session& s, const std::vector<NameLine>& lines)
{
    requireHold(hold, s, "エフNoを書けませんでした。");
    try {
        shared::reports::numberNameLineRows(hold, genbaOf(s), lines);
    } catch (const DbError& e) {
        throw NamePrintError(failure("エフNoを書けませんでした。", e).toStdString());
    }
}

void writeNameReadSheet(Session& s, const std::vector<NameLine>& lines, const QString& memo)
{
    using shared::tags::ReadSheetNumbers;
    const shared::tags::ReadSheetHeader h = shared::tags::currentReadSheetHeader(s, memo, ReadSheetNumbers::AfterBlank);
    // The whole text is formed before the file is written, so a line that cannot be formed stops
    // the work with no file begun.
    std::vector<QByteArray> out;
    out.reserve(lines.size());
    for (const NameLine& line : lines) {
        // A copy of the line's first row stands for all the rows merged into it, with goukei
        // replaced by the count of the whole line.
        ListLine row = line.first;
        row.goukei = static_cast<int32_t>(line.count);
        shared::tags::ReadSheetFigures f;
        f.length = line.choice.Tei_Nagasa;
        f.pieces = line.choice.Tei_Torisu;
        f.bars = line.choice.Tei_Honsu;
        f.fittedKg = line.fittedKg;
        f.standardKg = line.standardKg;
        try {
            out.push_back(shared::tags::readSheetLine(h, row, &f));
        } catch (const shared::tags::ReadSheetError& e) {
            throw NamePrintError(e.what());
        }
    }
    try {
        shared::tags::writeReadSheetFile(out);
    } catch (const std::exception& e) {
        throw NamePrintError(e.what());
    }
}

// Builds the single tag row that stands for a merged line: place, number, count and standard
// length come from the line, the member, floor and remaining fields from its first row. Missing
// registered-name and kirisun values become 0.
ListLine nameTagRow(const NameLine& line)
{
    const ListLine& k = line.first;
    ListLine t;
    t.page = line.page;
    t.row = line.lineOnPage;
    // The link back to the line: writeNameTagData finds the line of a tag row by this number.
    t.gyoNo = line.number;
    t.tsuikaNo = 0;
    t.tourokuMei = k.tourokuMei.value_or(0);
    t.bui = k.bui;
    t.kai = k.kai;
    t.futosa = line.futosa();
    t.kirisun = k.kirisun.value_or(0);
    t.honsu = t.goukei = static_cast<int32_t>(line.count);
    t.assetu = static_cast<int32_t>(line.assetu);
    t.teijyaku = line.choice.Tei_Nagasa;
    t.honTei = line.choice.Tei_Torisu;
    // With 4 pieces and a length that prints as 5.5 this reads "4/5.5".
    t.teijyakuHon = QString::number(line.choice.Tei_Torisu) + QLatin1Char('/') + line.choice.Tei_Nagasa.toString();
    t.souKei = static_cast<int32_t>(line.choice.Tei_Honsu);
    t.keijoNo = line.shape();
    const auto dims = shared::reports::nameLineDimensions(line);
    // sunpo must have at least as many places as there are dimensions.
    for (size_t i = 0; i < dims.size(); ++i)
        t.sunpo[i] = dims[i];
    // Shape 0 alone takes yobi6 along; for other shapes it stays unset.
    if (line.shape() == 0)
        t.yobi6 = k.yobi6;
    t.yobi5 = k.yobi5;
    t.yobi2 = line.steelClass();
    // A yobi4 of 9999 is treated like an absent one and left unset.
    if (k.yobi4 && *k.yobi4 != 9999)
        t.yobi4 = k.yobi4;
    // The processing date goes to 加工日 (the tag file's writer), not 予備7.
    t.yobi7 = k.yobi7;
    return t;
}

int writeNameTagData(const shared::StampingHold& hold, Session& s, const std::vector<NameLine>& lines,
                     const QString& memo, const QDateTime& now)
{
    requireHold(hold, s, "エフデータを書けませんでした。");
    std::vector<ListLine> rows;
    rows.reserve(lines.size());
    for (const NameLine& line : lines)
        rows.push_back(nameTagRow(line));
    shared::tags::TagRowValues more;
    more.columns = {QStringLiteral("本数定"), QStringLiteral("総合計"), QStringLiteral("定尺"), QStringLiteral("メモ"),
                    QStringLiteral("加工時間"), QStringLiteral("予備7")};
    // Rows and lines are paired by the line number (行No), which runs from 1.
    more.values = [&lines, &memo](const ListLine& row) {
        // Tag row 3 takes lines[2], so the lines must be numbered 1 to N in the very order of the
        // vector.
        const NameLine& line = lines[size_t(row.gyoNo - 1)];
        // An empty date or one that begins with a blank counts as none, and 加工時間 is then NULL even
        // if the line has a time. A dated line without a time gets five blanks.
        const bool dated = !row.yobi7.isEmpty() && !row.yobi7.startsWith(QLatin1Char(' '));
        const QString time = line.kakouJikan.isEmpty() ? QString(5, QLatin1Char(' ')) : line.kakouJikan;
        return QVariantMap{{QStringLiteral("本数定"), line.choice.Tei_Torisu},
                           {QStringLiteral("総合計"), QVariant::fromValue<qlonglong>(line.choice.Tei_Honsu)},
                           {QStringLiteral("定尺"), line.choice.Tei_Nagasa.toDouble()},
                           {QStringLiteral("メモ"), memo},
                           {QStringLiteral("加工時間"), dated ? QVariant(time) : QVariant()},
                           {QStringLiteral("予備7"), QVariant()}};
    };
    std::vector<int64_t> written;
    try {
        // Written before the rows are marked, so a failure here leaves none of them marked as
        // printed.
        written = shared::tags::Write_EfuDadorMdb(s, rows, false, more);
    } catch (const std::exception& e) {
        throw NamePrintError(e.what());
    }
    std::vector<int64_t> ids;
    std::vector<int32_t> numbers;
    for (const NameLine& line : lines)
        for (int64_t id : line.rowIds) {
            ids.push_back(id);
            numbers.push_back(line.number);
        }
    try {
        shared::tags::markPrinted(hold, s, ids, shared::tags::runStamp(now), numbers);
    } catch (const DbError& e) {
        throw NamePrintError(failure("印刷済みの印を付けられませんでした。", e).toStdString());
    }
    // Counts the tag rows written, not the list rows marked, which can be more.
    return static_cast<int>(written.size());
}

} // namespace qmv::pellun
