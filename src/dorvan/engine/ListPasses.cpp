#include "dorvan/engine/ListPasses.h"

#include "dorvan/engine/ListRewrite.h"
#include "platform/db/Database.h"
#include "shared/ListPass.h"
#include "shared/list/ListColumnsUpgrade.h"
#include "shared/list/ListLine.h"
#include "shared/schema/Schema.h"
#include "shared/tally/FloorTally.h"
#include "shared/tally/SavedTallyTables.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <vector>

namespace qmv::dorvan {

namespace {

constexpr unsigned kLineParts = kStartRewrite | kActivationRewrite | kFloorRepair;
constexpr unsigned kColumnParts = kListColumns | kShapeMarkColumn;

const QString kRewriteLead = QStringLiteral("加工データの分類を書き換えられませんでした。元のままで続けます。");

// What is owed of a list and `work`, one set of parts: a mode given anew is
// the one the part is made in.
ListWork joined(const ListWork& owed, const ListWork& work)
{
    ListWork out = owed;
    out.parts |= work.parts;
    if (work.parts & kStartRewrite) {
        out.startMode = work.startMode;
        out.weldDiameter = work.weldDiameter;
    }
    if (work.parts & kActivationRewrite)
        out.activationMode = work.activationMode;
    return out;
}

QString failureBox(const QString& lead, const std::exception& e, shared::Retry retry)
{
    shared::logFailure(QStringLiteral("加工データ"), e);
    return lead + u'\n' + shared::failureText(e, retry);
}

QString leadOf(unsigned part)
{
    switch (part) {
    case kListColumns:
    case kShapeMarkColumn:
        return QStringLiteral("加工データに列を加えられませんでした。");
    case kActivationRewrite:
        return kListRewriteFailed;
    case kFloorRepair:
        return QStringLiteral("加工データの階と部位を整えられませんでした。");
    default:
        return kRewriteLead;
    }
}

// The columns of `wanted` the list lacks, added in that order; a list that
// has them all is not written (its indexes are the start's rewrite's).
void addMissingColumns(Database& db, const QStringList& wanted)
{
    const QStringList have = db.columns(shared::list::kListTable);
    QStringList missing;
    for (const QString& c : wanted)
        if (!have.contains(c))
            missing << c;
    if (!missing.isEmpty())
        shared::list::addMissingListColumns(db, missing);
}

// One part over `db` (the list's file or its copy).
void makePart(Database& db, unsigned part, const ListWork& w)
{
    switch (part) {
    case kListColumns:
        addMissingColumns(db, shared::list::entryListColumns());
        break;
    case kShapeMarkColumn:
        addMissingColumns(db, {QStringLiteral("登録名形状別作業用")});
        break;
    case kStartRewrite:
        rewriteListAtStart(db, w.startMode, w.weldDiameter);
        break;
    case kActivationRewrite:
        refreshListAtActivation(db, w.activationMode);
        break;
    case kFloorRepair:
        shared::tally::repairFloorsAndMembers(db);
        break;
    default:
        break;
    }
}

constexpr unsigned kOrder[] = {kSavedTallyTables, kListColumns,       kShapeMarkColumn,
                               kStartRewrite,     kActivationRewrite, kFloorRepair};

// Makes `w`'s parts on the list's file as one pass; the parts made (or
// failed, said in `out`) are taken out of `w`, the rest is what a step
// kept the pass from making.
void makeOnTheList(Database& db, ListWork& w, shared::Retry retry, ListPassRun& out)
{
    shared::ListPass pass(db);
    if (pass.left())
        return;
    Database& list = pass.writes().db();
    for (unsigned part : kOrder) {
        if (!(w.parts & part))
            continue;
        if (part == kSavedTallyTables) {
            const auto prepared = shared::tally::prepareSavedTallyTables(list);
            if (!prepared.failed.isEmpty()) {
                // Each table is its own transaction and says its own
                // failure: a step that has the list now kept them.
                if (pass.gaveWay() || pass.gaveUp(DbError("saved-tally tables left", list.path(), DbError::Kind::Busy)))
                    return;
                out.failed |= part;
                out.said << QStringLiteral("集計保存用のテーブル（%1）を整えられませんでした。")
                                    .arg(prepared.failed.join(QStringLiteral("、")))
                                + u'\n' + prepared.problem;
            }
        } else {
            try {
                makePart(list, part, w);
                // A routine of the part that passed over its statement's
                // giving way has not made it whole: it stays owed.
                if (pass.gaveWay())
                    return;
            } catch (const std::exception& e) {
                if (pass.gaveUp(e))
                    return;
                out.failed |= part;
                out.said << failureBox(leadOf(part), e, retry);
                // Lines of a list that lacks its columns are left as they
                // are: the rewrites would fail on them again.
                if (part & kColumnParts)
                    w.parts &= ~(kLineParts | kColumnParts);
            }
        }
        w.parts &= ~part;
    }
}

// A copy of the list's lines in a database file of its own (a folder of
// its own removed with it), the parts of `w` over the lines made on it.
std::shared_ptr<Database> copyWithTheWork(Database& list, const ListWork& w)
{
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        throw DbError(("cannot make a folder for a copy of the list: " + folder->errorString()).toStdString(),
                      QString(), DbError::Kind::Other);
    static int copies = 0;
    std::shared_ptr<Database> copy(
        new Database(folder->filePath(QStringLiteral("list.db")),
                     QStringLiteral("dorvan-list-copy-%1").arg(++copies)),
        [folder](Database* d) { delete d; });
    const TableDef& def = schema::table(shared::list::kListTable);
    copy->createTable(def);

    QStringList columns;
    if (def.surrogateRowId && list.columnExists(shared::list::kListTable, QStringLiteral("_rowid")))
        columns << QStringLiteral("_rowid");
    for (const ColumnDef& c : def.columns)
        if (list.columnExists(shared::list::kListTable, c.name))
            columns << c.name;
    QStringList quoted;
    QStringList marks;
    for (const QString& c : columns) {
        quoted << Database::quote(c);
        marks << QStringLiteral("?");
    }
    std::vector<QVariantList> rows;
    {
        QSqlQuery q = list.exec(QStringLiteral("SELECT %1 FROM %2")
                                    .arg(quoted.join(u','), Database::quote(shared::list::kListTable)));
        while (q.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row << q.value(i);
            rows.push_back(std::move(row));
        }
    }
    Transaction tx(*copy);
    copy->execBatch(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(Database::quote(shared::list::kListTable), quoted.join(u','), marks.join(u',')),
                    rows);
    for (unsigned part : kOrder)
        if ((w.parts & part) && (part & kLineParts))
            makePart(*copy, part, w);
    tx.commit();
    return copy;
}

ListWork owedOf(const DorvanApp& app, const QString& file)
{
    const auto it = app.owedListWork.find(file);
    return it == app.owedListWork.end() ? ListWork{} : it->second;
}

void keepOwed(DorvanApp& app, const QString& file, const ListWork& w)
{
    if (w.parts == 0)
        app.owedListWork.erase(file);
    else
        app.owedListWork[file] = w;
}

// The tally's handle for the list `list`: the list once the owed work and
// `also` are made, else a copy with them applied.
void readyList(DorvanApp& app, const std::shared_ptr<Database>& list, unsigned also, QStringList* said)
{
    Session& s = app.session;
    ListWork w = owedOf(app, list->path());
    w.parts |= also;
    ListPassRun run;
    makeOnTheList(*list, w, shared::Retry::Operation, run);
    if (said)
        *said << run.said;
    // What the tally may make for itself is owed no further.
    ListWork owed = w;
    owed.parts &= ~also;
    keepOwed(app, list->path(), owed);
    // The saved-tally tables are no tally's reading.
    if ((w.parts & (kLineParts | kColumnParts)) == 0) {
        s.dbGenba = list;
        app.listCopy.reset();
        return;
    }
    auto copy = copyWithTheWork(*list, w);
    s.dbGenba = copy;
    app.listCopy = copy;
    app.listCopyOf = list->path();
    app.listCopyAlso = also;
}

} // namespace

ListPassRun passOverList(DorvanApp& app, Database& project, const ListWork& work, shared::Retry retry)
{
    ListWork w = joined(owedOf(app, project.path()), work);
    ListPassRun out;
    makeOnTheList(project, w, retry, out);
    out.left = w.parts != 0;
    keepOwed(app, project.path(), w);
    return out;
}

namespace {
const QString kShapePresence = QStringLiteral("dorvan's shapes present");
} // namespace

void takeShapePresence(DorvanApp& app, Database& project)
{
    ShapePresence p;
    bool read = true;
    try {
        read = shared::readBesideSteps(project, [&] { p = probeShapes(project); });
    } catch (const DbError&) {
        // The flags stay as they were, as ever when the read fails.
        shared::setPassOwed(project, kShapePresence, false);
        return;
    }
    if (read) {
        app.TeityakuUmu = p.anchorPlates;
        app.HoopUmu = p.hoops;
    }
    shared::setPassOwed(project, kShapePresence, !read);
}

void openListForTally(DorvanApp& app, unsigned also, QStringList* said)
{
    const std::shared_ptr<Database> list = app.session.dbGenba;
    app.listCopy.reset();
    if (!list)
        return;
    if (shared::passOwed(*list, kShapePresence))
        takeShapePresence(app, *list);
    if (also == 0 && !app.owedListWork.contains(list->path()))
        return;
    readyList(app, list, also, said);
}

void refreshListForTally(DorvanApp& app)
{
    Session& s = app.session;
    if (!s.dbGenba)
        return;
    const bool onCopy = s.dbGenba == app.listCopy.lock();
    if (!onCopy && !app.owedListWork.contains(s.dbGenba->path()))
        return;
    try {
        const auto list = onCopy ? DatabaseRegistry::openNative(app.listCopyOf) : s.dbGenba;
        readyList(app, list, onCopy ? app.listCopyAlso : 0, nullptr);
    } catch (const std::exception& e) {
        // The copy the screen read last stays; the failure is the day log's.
        shared::logFailure(QStringLiteral("加工データ"), e);
    }
}

std::shared_ptr<Database> listFileOf(DorvanApp& app, const std::shared_ptr<Database>& opened, QStringList* said)
{
    Session& s = app.session;
    if (!s.dbGenba || s.dbGenba != app.listCopy.lock())
        s.dbGenba = opened;
    if (!opened)
        return opened;
    ListWork w = owedOf(app, opened->path());
    if (w.parts != 0) {
        ListPassRun run;
        makeOnTheList(*opened, w, shared::Retry::Operation, run);
        keepOwed(app, opened->path(), w);
        if (said)
            *said << run.said;
    }
    return opened;
}

} // namespace qmv::dorvan
