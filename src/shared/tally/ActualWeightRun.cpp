/*
 * Runs one of the two actual-weight reports over the open project or over the marked ones and
 * passes each finished report to the caller's print callback. The dates in the request go to the
 * reports unchanged, so typed ones need to pass through processingDate first. While marked
 * projects are walked, the session is switched to each in turn, and a guard object restores it
 * when the run ends.
 */
#include "shared/tally/ActualWeightRun.h"

#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/Session.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

namespace qmv::shared::tally {

std::optional<QString> processingDate(const QString& answer)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,2})$"));
    const auto m = form.match(answer.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    // "24/2/30" has the right form but is refused here, as February has no 30th day.
    if (!QDate(2000 + y, mo, d).isValid())
        return std::nullopt;
    // Without the padding text order would break: "24/10/01" would sort before "24/9/30".
    return QStringLiteral("%1/%2/%3")
        .arg(y, 2, 10, QLatin1Char('0'))
        .arg(mo, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

QString processingDateProposal()
{
    // In Qt's date format MM is the month; mm would mean minutes.
    return SystemInfo::now().date().toString(QStringLiteral("yy/MM/dd"));
}

std::vector<MarkedProject> markedProjects(Database& torvel)
{
    std::vector<MarkedProject> out;
    QSqlQuery q = torvel.exec(QStringLiteral("SELECT 番号, データパス, 工事名 FROM 工事テーブル WHERE 予備 = ? ORDER BY 番号"),
                              {QStringLiteral("1")});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

namespace {

ActualWeightReport makeReport(Database& db, ActualWeightKind kind, const ActualWeightAsk& ask)
{
    return kind == ActualWeightKind::Foreman ? Syokucho_Jyuuryo_Syukei(db, ask.start, ask.end, ask.foreman)
                                             : Kakoubi_Jyuuryo_Syukei(db, ask.start, ask.end);
}

// Puts the current project back however the run ends.
struct CurrentProjectKept {
    Session& s;
    QString name = s.SentakuDBMei;
    // Holding the pointer keeps the original database alive while the loop puts others into
    // dbGenba.
    std::shared_ptr<Database> db = s.dbGenba;
    ~CurrentProjectKept()
    {
        s.SentakuDBMei = name;
        s.dbGenba = db;
    }
};

} // namespace

ActualWeightOutcome runActualWeight(Session& s, ActualWeightKind kind, const ActualWeightAsk& ask, bool allMarked,
                                    const ActualWeightPrint& print)
{
    ActualWeightOutcome out;
    if (!allMarked) {
        if (!s.dbGenba)
            return out;
        print(makeReport(*s.dbGenba, kind, ask), s.CurKojNa);
        out.reported = 1;
        return out;
    }
    if (!s.dbTorvel)
        return out;
    const std::vector<MarkedProject> marked = markedProjects(*s.dbTorvel);
    CurrentProjectKept kept{s};
    for (const MarkedProject& m : marked) {
        const QString path = projectDatabasePath(m.dataPath);
        std::shared_ptr<Database> db;
        if (!path.isEmpty()) {
            try {
                // Only a failed opening skips a project; an exception from the report or from
                // print leaves the loop and ends the run.
                db = DatabaseRegistry::open(path, false);
            } catch (const std::exception&) {
                db.reset();
            }
        }
        if (!db) {
            out.skipped.push_back(m.slot);
            continue;
        }
        // The switch comes before print so that the callback finds the session on the project it
        // prints.
        s.SentakuDBMei = trimmedProjectDatabaseName(m.dataPath);
        s.dbGenba = db;
        print(makeReport(*db, kind, ask), m.name);
        ++out.reported;
    }
    return out;
}

} // namespace qmv::shared::tally
