#include "dorvan/engine/TallyRuns.h"

#include "dorvan/engine/ListPasses.h"
#include "dorvan/engine/ListTallies.h"
#include "dorvan/engine/StartUp.h"
#include "dorvan/engine/TourokuLoad.h"
#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/tally/CumulativeStore.h"
#include "shared/tally/RowRange.h"

namespace qmv::dorvan {

using shared::tally::Outcome;
using shared::tally::TallyResult;

namespace {

void storeFlag(const char* value)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("集計保存"), QStringLiteral("フラグ"),
                          QString::fromLatin1(value));
}


// What a tally over the picked names says when the take-off database
// cannot be used: the file and what keeps it from being used.
QString noTakeOffText(const DorvanApp& app, const std::optional<DbError>& problem)
{
    return takeOffMissingMessage(app.session.SentakuDBMei, QStringLiteral("登録名で集計できません。"), problem,
                                 shared::Retry::Operation);
}

// dorvan2 tallies the registered names picked on its start screen.
std::optional<shared::list::RowScope> pickedScope(const DorvanApp& app, QString* why)
{
    if (!app.profile.tallyPickedNames())
        return shared::list::RowScope::all();
    std::optional<DbError> problem;
    const auto takeOff = openTakeOffDatabase(app.session.SentakuDBMei, &problem);
    if (!takeOff) {
        *why = noTakeOffText(app, problem);
        return std::nullopt;
    }
    return shared::list::RowScope::registeredNames(pickedNames(*takeOff));
}

ScreenTally fail(const QString& message)
{
    ScreenTally out;
    out.run.outcome = Outcome<TallyResult>::fail(message);
    return out;
}

ScreenTally wholeList(DorvanApp& app, Database& db, bool opening)
{
    ScreenTally out;
    if (app.profile.tallyPickedNames()) {
        std::optional<DbError> problem;
        const auto takeOff = openTakeOffDatabase(app.session.SentakuDBMei, &problem);
        if (!takeOff)
            return fail(noTakeOffText(app, problem));
        out.run.outcome.value = pickedNamesTally(app, db, *takeOff);
        return out;
    }
    // The spirals are those of the take-off database of the project tallied;
    // without one they count 0 (the start has said so).
    ListTallyRun current = wholeListTally(app, db, openTakeOffDatabase(app.session.SentakuDBMei).get());
    if (current.storeMessage)
        out.notice = *current.storeMessage;
    out.run.outcome.value = std::move(current.result);
    if (!opening || app.HozonFlag != 1 || app.KasanDBMei.isEmpty())
        return out;

    // The cumulative add's second pass: the picked project on top of the
    // running totals. The current project's database stays open throughout.
    const QString picked = app.KasanDBMei;
    app.KasanDBMei.clear();
    QString why;
    const auto other = openProjectDatabase(picked, &why);
    if (!other) {
        out.notice = QStringLiteral("集計する工事のデータベースを開けませんでした。集計は続いています。\n") + why;
        out.run.pickAgain = true;
        return out;
    }
    ListTallyRun added = wholeListTally(app, *other, openTakeOffDatabase(picked).get());
    if (added.storeMessage) {
        out.notice = *added.storeMessage;
        out.run.pickAgain = true;
        return out;
    }
    out.run.outcome.value = std::move(added.result);
    out.run.combined = true;
    endCollection(app);
    return out;
}

// The shape screen of the whole list: dorvan2's over the picked names.
ScreenTally shapeList(DorvanApp& app, Database& db, std::pair<int32_t, int32_t> shapes)
{
    ScreenTally out;
    if (!app.profile.tallyPickedNames()) {
        out.run.outcome = wholeListShapeTally(app, db, shapes.first, shapes.second);
        return out;
    }
    std::optional<DbError> problem;
    const auto takeOff = openTakeOffDatabase(app.session.SentakuDBMei, &problem);
    if (!takeOff)
        return fail(noTakeOffText(app, problem));
    out.run.outcome = pickedNamesShapeTally(app, db, *takeOff, shapes.first, shapes.second);
    return out;
}

// What the screens show of the tally's rows: whether they hold welded
// closed hoops and anchor plates. dorvan2's shape tally only ever finds
// plates and leaves the hoops as its whole-list screen found them.
void keepShapeFlags(DorvanApp& app, const shared::TallyVariant& v, const TallyResult& r)
{
    if (v.shape && !v.ranged && app.profile.tallyPickedNames()) {
        app.TeityakuUmu = app.TeityakuUmu || r.TeityakuUmu;
        return;
    }
    app.HoopUmu = r.HoopUmu;
    app.TeityakuUmu = r.TeityakuUmu;
}

} // namespace

ScreenTally runScreenTally(DorvanApp& app, const shared::TallyRun& run)
{
    Session& s = app.session;
    // What is owed of the list made once it can be, else the copy anew.
    refreshListForTally(app);
    if (!s.dbGenba)
        return fail(QString());
    Database& db = *s.dbGenba;
    const shared::TallyVariant& v = *run.variant;
    try {
        ScreenTally out;
        if (!v.ranged && !v.shape) {
            out = wholeList(app, db, run.opening);
            if (out.run.outcome.ok())
                app.lastOverallTally = std::make_shared<const TallyResult>(*out.run.outcome.value);
        } else if (!v.ranged) {
            out = shapeList(app, db, run.shapes ? *run.shapes : shapeNumberSpan(app));
        } else if (run.range) {
            // The page ranges are the whole list's in either program.
            const auto [start, end] = *run.range;
            out.run.outcome = v.shape ? pageRangeShapeTally(app, db, start, end) : pageRangeTally(app, db, start, end);
        }
        if (out.run.outcome.ok())
            keepShapeFlags(app, v, *out.run.outcome.value);
        return out;
    } catch (const std::exception& e) {
        // A list that cannot be read: said, and the screen stays usable.
        return fail(shared::handedOnText(QStringLiteral("集計"), QStringLiteral("加工データを集計できませんでした。"), e));
    }
}

std::pair<int32_t, int32_t> shapeNumberSpan(DorvanApp& app)
{
    if (!app.session.dbGenba)
        return {0, 0};
    QString why;
    const auto scope = pickedScope(app, &why);
    if (!scope)
        return {0, 0};
    QVariantList params;
    const QString where = shared::tally::rangeCondition(std::nullopt, *scope, params);
    const auto rows = app.session.dbGenba->rows(
        QStringLiteral("SELECT MIN(形状No) AS lo, MAX(形状No) AS hi FROM 加工テーブル WHERE 形状No IS NOT NULL") + where,
        params);
    if (rows.empty())
        return {0, 0};
    return {rows.front().value(QStringLiteral("lo")).toInt(), rows.front().value(QStringLiteral("hi")).toInt()};
}

bool highStrengthInShapes(DorvanApp& app, int32_t from, int32_t to)
{
    Database* project = app.session.dbGenba.get();
    if (!project)
        return false;
    try {
        return !project
                    ->rows(QStringLiteral("SELECT 1 FROM 加工テーブル WHERE 予備2 = 3 AND 形状No >= ? AND 形状No <= ? "
                                          "LIMIT 1"),
                           {from, to})
                    .empty();
    } catch (const DbError&) {
        return false;
    }
}

std::optional<QString> toggleCollection(DorvanApp& app, const TallyResult& shown)
{
    if (app.HozonFlag == 1) {
        endCollection(app);
        return std::nullopt;
    }
    if (auto failure = shared::tally::Save_HozonData(shown))
        return failure;
    app.HozonFlag = 1;
    storeFlag("1");
    return std::nullopt;
}

void endCollection(DorvanApp& app)
{
    app.HozonFlag = 0;
    storeFlag("0");
    shared::tally::deleteHozonStore();
    app.KasanDBMei.clear();
}

CollectionPickOpening openCollectionPick(DorvanApp& app)
{
    namespace handoff = shared::handoff;
    CollectionPickOpening out;
    Session& s = app.session;
    handoff::ensureZavuvIni();
    s.SentakuDBMei = handoff::readSentakuDBMei();
    const double handed = vb::Val(handoff::readZivarir(handoff::kKojNo));
    handoff::writeZivarir(handoff::kKojNo, QStringLiteral("0"));
    handoff::writeZivarir(handoff::kHiroiKakouSwitch, QStringLiteral("hiroi"));
    // Only a slot number the box can hold (three digits) is proposed.
    if (handed >= 1 && handed <= 999)
        out.handedNumber = static_cast<int32_t>(handed);
    try {
        if (!s.dbTorvel)
            s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        readCurrentProjectNames(s, *s.dbTorvel);
        out.missingGrades = readGradeNames(s, *s.dbTorvel, 4);
    } catch (const std::exception& e) {
        out.failure = shared::handedOnText(QStringLiteral("集計"),
                                           QStringLiteral("マスターデータベース[\\QMV\\DATA\\TORVEL.MDB]を読めません。"), e);
    }
    return out;
}

std::optional<QString> pickCollectionProject(DorvanApp& app, int32_t number)
{
    Database* torvel = app.session.dbTorvel.get();
    if (!torvel)
        return QStringLiteral("マスターデータベースが開いていません。");
    const auto rows = torvel->rows(
        QStringLiteral("SELECT 工事名, データパス FROM 工事テーブル WHERE 番号 = ? ORDER BY 番号 LIMIT 1"), {number});
    if (rows.empty() || rows.front().value(QStringLiteral("工事名")).toString().trimmed().isEmpty())
        return QStringLiteral("工事ＮＯ %1 の工事は登録されていません。").arg(number);
    app.KasanDBMei = rows.front().value(QStringLiteral("データパス")).toString().trimmed();
    return std::nullopt;
}

} // namespace qmv::dorvan
