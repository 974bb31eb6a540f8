/*
 * Brings up the state behind the registered-name screen in one run: settings and command line go
 * into DorvanApp, project names and the master database into Session, and messages, number range
 * and next step into a TourokuLoadResult. Order matters, because the flags taken from the command
 * line decide through computesWeights whether weights are worked out, and the name read from
 * ZAVUV.INI picks both the project and its take-off database. An unusable project or master
 * database ends the load early, while take-off trouble only adds a message. Weights are computed
 * from the project's list and written to the take-off database before the names are listed.
 */
#include "dorvan/engine/TourokuLoad.h"

#include "dorvan/engine/CommandLine.h"
#include "dorvan/engine/ListPasses.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "shared/ListPass.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/TeijyakuLimits.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/StartRecovery.h"

namespace qmv::dorvan {

// The lookup goes by the session's SentakuDBMei, so that must be set before the call. Where two
// slots carry the same データパス, the one with the lowest 番号 is taken.
void readCurrentProjectNames(Session& s, Database& torvel)
{
    const auto rows = torvel.rows(QStringLiteral("SELECT \"番号\", \"工事名\", \"長い工事名\", \"工事名区切り文字数\", "
                                                 "\"取引先コード\" FROM \"工事テーブル\" WHERE \"データパス\" = ? "
                                                 "ORDER BY \"番号\" LIMIT 1"),
                                  {shared::trimmedProjectDatabaseName(s.SentakuDBMei)});
    if (rows.empty())
        return;
    const QVariantMap& r = rows.front();
    s.CurKojNo = r.value(QStringLiteral("番号")).toInt();
    s.CurKojNa = r.value(QStringLiteral("工事名")).toString();
    s.CurKojLongNa = r.value(QStringLiteral("長い工事名")).toString();
    // The separator count belongs to the long name, so without one CurKojKugiriSu keeps the value
    // it had.
    if (!s.CurKojLongNa.isEmpty())
        s.CurKojKugiriSu = r.value(QStringLiteral("工事名区切り文字数")).toInt();
    s.CurTorihikiCd = r.value(QStringLiteral("取引先コード")).toInt();
}

// loadRegisteredNames changes both flags itself. A first argument of 2 sets TourokuArgFlag to 1
// before this is asked, so that load skips the weights unless SyukeiMode is 4; mode 4 gives true
// whatever the flags hold.
bool computesWeights(const DorvanApp& app)
{
    return (app.TourokuSumDone == 0 && app.TourokuArgFlag == 0) || app.SyukeiMode == 4;
}

TourokuLoadResult loadRegisteredNames(DorvanApp& app, const QString& arguments)
{
    TourokuLoadResult out;
    Session& s = app.session;
    out.messages << shared::recoverLeftovers(s);
    app.ZairyouSel = 15;
    readStartSettings(app);
    app.SyukeiMode = readCommandLine(arguments, app.CmdArgs);
    app.TourokuStartArg = 0;
    // The first argument counts until a load has met one above 0. From then on TourokuArgFlag is
    // 1, TourokuStartArg stays 0 and there is no further pause. An argument of 0 or -1 leaves the
    // flag alone, so the next load looks at it again.
    if (app.TourokuArgFlag == 0) {
        app.TourokuStartArg = app.CmdArgs[0];
        if (app.CmdArgs[0] > 0) {
            app.TourokuArgFlag = 1;
            out.pause = true;
        }
    }
    app.TeijyakuCheck = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("定尺チェック"), QStringLiteral("定尺"), 0));
    s.SentakuDBMei = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(), kZavuvIni);
    if (app.TeijyakuTableUmu == 1) {
        if (const QString problem = shared::openTeijyakuTable(s); !problem.isEmpty())
            out.messages << problem + u'\n' + shared::withoutTeijyakuTableText();
    }
    app.MeisaiWeightShow = Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"),
                                                   QStringLiteral("明細画面重量表示"), 0);

    QString why;
    auto project = openProjectDatabase(s.SentakuDBMei, &why);
    if (!project) {
        out.next = StartOutcome::Next::End;
        out.messages << why;
        return out;
    }
    // The successor program takes over a newer project database.
    if (needsSuccessor(*project)) {
        // Left before the passes over the list and the weight calculation, so none of them touches
        // a newer database.
        out.next = StartOutcome::Next::HandOver;
        return out;
    }
    // The columns the tallies read and the shape tally marks, as a list of
    // an older layout lacks them; owed beside another program's step.
    {
        // Has to come before the name weights and the closing rewrite, which work on the same
        // list. A failure here ends the start instead of letting them run on a list that lacks
        // columns.
        const ListPassRun columns =
            passOverList(app, *project, {kListColumns | kShapeMarkColumn}, shared::Retry::Start);
        if (columns.failed != 0) {
            out.next = StartOutcome::Next::End;
            out.messages << columns.said;
            return out;
        }
    }
    try {
        s.dbTorvel = openMasterDatabase();
        readCurrentProjectNames(s, *s.dbTorvel);
    } catch (const std::exception& e) {
        out.next = StartOutcome::Next::End;
        out.messages << startFailure(QStringLiteral("マスターデータベース[\\QMV\\DATA\\TORVEL.MDB]を開けません。"), e);
        return out;
    }
    if (const auto problem = readCustomerName(s))
        out.messages << *problem;

    // Takes the sixth to eighth characters of the name: GENBA001.MDB gives 001. A name of five
    // characters or fewer gives an empty text.
    app.HiroiNo = shared::trimmedProjectDatabaseName(s.SentakuDBMei).mid(5, 3);
    std::optional<DbError> takeOffProblem;
    out.takeOff = openTakeOffDatabase(s.SentakuDBMei, &takeOffProblem);
    if (!out.takeOff) {
        out.messages << takeOffMissingMessage(s.SentakuDBMei, QStringLiteral("登録名は表示されません。"), takeOffProblem);
    } else if (!out.takeOff->tableExists(shared::registered::kTable)) {
        // A file this program did not make is not repaired behind the user's
        // back: an empty table would hide the names the list's lines carry,
        // from this screen and from pellun alike.
        out.messages << takeOffWithoutNamesMessage(s.SentakuDBMei);
        // From here on a null takeOff stands for both cases, no usable file and a file without the
        // names table, so the steps below need to test only the pointer.
        out.takeOff.reset();
    }

    bool weightsLeft = false;
    try {
        if (out.takeOff && (app.SyukeiMode == 0 || app.SyukeiMode == 4))
            shared::registered::clearPicks(*out.takeOff);
        if (out.takeOff) {
            shared::registered::ensureTotalColumns(*out.takeOff);
            if (computesWeights(app)) {
                shared::registered::NameWeightPolicy policy;
                policy.capInstalled = app.TeiToriKakikae != 0;
                policy.slot13 = app.Teijyaku13 == 1;
                // Names whose lines are all gone keep no weights, also when
                // no line carries a name any more.
                policy.writeWhenNoNamedLines = true;
                // Beside a step's commit, which holds the list against
                // reading too, the names keep the weights they have: the
                // next load computes them.
                std::map<int64_t, shared::registered::NameWeights> weights;
                if (shared::readBesideSteps(*project, [&] {
                        weights = shared::registered::computeNameWeights(*project, policy);
                    }))
                    shared::registered::writeNameWeights(*out.takeOff, weights, policy);
                else
                    weightsLeft = true;
            }
            const auto names = shared::registered::listNames(*out.takeOff);
            for (const auto& n : names) {
                if (!n.hasNumber)
                    continue;
                // Numbers 3, 7 and 12 give a minimum of 3 and a maximum and last number of 12. A
                // minNumber of 0 means not set yet: it takes the first number met that is not 0,
                // so it relies on the list coming in number order, while maxNumber compares.
                const qint64 an = n.number;
                if (out.minNumber == 0)
                    out.minNumber = an;
                if (out.maxNumber < an)
                    out.maxNumber = an;
                out.lastNumber = an;
            }
            // A start argument of -1 drops the picks in whatever mode, beyond modes 0 and 4, which
            // dropped them before the listing.
            if (app.TourokuStartArg == -1)
                shared::registered::clearPicks(*out.takeOff);
            // Comes last on purpose: an exception, an empty name list or weights left to the next
            // load leave TourokuSumDone as it was, so a load that found it at 0 does not stop the
            // next one from computing.
            if (!names.empty() && computesWeights(app) && !weightsLeft)
                app.TourokuSumDone = 1;
        }
    } catch (const std::exception& e) {
        // Does not end the start: out.next stays Menu, takeOff stays open, and the grade names and
        // print settings are still read.
        out.messages << startFailure(QStringLiteral("登録名の重量を計算できませんでした。"), e);
    }

    out.missingGrades = readGradeNames(s, *s.dbTorvel);
    s.SyukeiPrinterName = Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"),
                                               QStringLiteral("集計用ドライバ名"), QStringLiteral("EPSON VP-4200"));
    const QString tally = QStringLiteral("重量集計");
    app.Hizuke_Hyouki = static_cast<int16_t>(Settings::GetSettingInt(QStringLiteral("Dador"), tally, QStringLiteral("日付表記"), 1));
    app.Taihi_Koumoku = static_cast<int16_t>(Settings::GetSettingInt(QStringLiteral("Dador"), tally, QStringLiteral("対比表項目"), 1));
    app.Suuryou_Title = static_cast<int16_t>(Settings::GetSettingInt(QStringLiteral("Dador"), tally, QStringLiteral("数量表タイトル"), 1));
    // The user's own title is read only for setting 3. Any other setting empties the text, so a
    // title from an earlier load does not linger.
    app.Suuryou_TitleText = app.Suuryou_Title == 3 ? Ini::GetPrivateProfileString(QStringLiteral("zev"),
                                                                                  QStringLiteral("数量表印字タイトル"),
                                                                                  QString(), kZavuvIni)
                                                   : QString();
    // Only the message of this pass is passed on. Unlike the column pass above, a failure does not
    // change out.next.
    ListWork rewrite;
    rewrite.parts = kStartRewrite;
    rewrite.startMode = app.SyukeiMode;
    rewrite.weldDiameter = false;
    out.messages << passOverList(app, *project, rewrite, shared::Retry::Start).said;
    return out;
}

// Number 12 with name A gives "12-A", and a name without a number gives "-A". Both texts go in
// through one arg call, so a name that itself contains %1 or %2 is kept as it is.
QStringList selectedNameLines(Database& takeOff)
{
    QStringList lines;
    for (const auto& n : shared::registered::listNames(takeOff))
        if (n.picked && !n.name.isEmpty())
            lines << QStringLiteral("%1-%2").arg(n.hasNumber ? QString::number(n.number) : QString(), n.name);
    return lines;
}

} // namespace qmv::dorvan
