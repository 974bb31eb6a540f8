/*
 * Takes the program from its command line to the point where the menu can open, gathering what has
 * to be said to the user as messages. startUp runs the steps in order; most other functions are
 * its helpers. Openers of databases return null with a reason or throw, and startUp decides what a
 * failure means: without the project or master database the start ends, while a take-off or
 * customer database that cannot be used adds a message. Results pass through the session, so the
 * selected database name must be read before the openings that use it, and the register row before
 * the customer name.
 */
#include "dorvan/engine/StartUp.h"

#include "dorvan/engine/CommandLine.h"
#include "dorvan/engine/ListPasses.h"
#include "dorvan/engine/ListRewrite.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/CustomerDatabase.h"
#include "shared/FileProblems.h"
#include "shared/ListPass.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ProjectLookups.h"
#include "shared/StartRecovery.h"
#include "shared/TeijyakuLimits.h"
#include "shared/tally/CumulativeStore.h"

#include <QFile>

namespace qmv::dorvan {

namespace {

const QString kDador = QStringLiteral("Dador");
const QString kTally = QStringLiteral("重量集計");

} // namespace

QString startFailure(const QString& lead, const std::exception& e)
{
    shared::logFailure(QStringLiteral("start"), e);
    return lead + u'\n' + shared::failureText(e, shared::Retry::Start);
}

namespace {

int setting(const QString& app, const QString& section, const QString& key, int def)
{
    return Settings::GetSettingInt(app, section, key, def);
}

// Fills the session from the register row whose データパス equals the trimmed project name; when
// several rows share that path, the lowest 番号 wins. Query failures are not caught here: startUp
// turns them into a message and goes on.
void readCurrentProject(DorvanApp& app, Database& torvel)
{
    Session& s = app.session;
    const auto rows = torvel.rows(QStringLiteral("SELECT \"番号\", \"工事名\", \"長い工事名\", \"工事名区切り文字数\", "
                                                 "\"メーカーNo\", \"取引先コード\" FROM \"工事テーブル\" "
                                                 "WHERE \"データパス\" = ? ORDER BY \"番号\" LIMIT 1"),
                                  {shared::trimmedProjectDatabaseName(s.SentakuDBMei)});
    if (rows.empty())
        return;  // no register row: the names stay empty
    const QVariantMap& r = rows.front();
    s.CurKojNo = r.value(QStringLiteral("番号")).toInt();
    s.CurKojNa = r.value(QStringLiteral("工事名")).toString();
    const QString longName = r.value(QStringLiteral("長い工事名")).toString();
    // The split count belongs to the long name and is read just when there is one. A NULL count is
    // stored as 50 in the register as well as in the session, so the next start finds a value.
    // That update picks its row by CurKojNo, which is why the number is set first. Without a long
    // name CurKojKugiriSu keeps what it had.
    if (!longName.isEmpty()) {
        s.CurKojLongNa = longName;
        const QVariant split = r.value(QStringLiteral("工事名区切り文字数"));
        if (split.isNull()) {
            torvel.exec(QStringLiteral("UPDATE \"工事テーブル\" SET \"工事名区切り文字数\" = 50 WHERE \"番号\" = ?"),
                        {s.CurKojNo});
            s.CurKojKugiriSu = 50;
        } else {
            s.CurKojKugiriSu = split.toInt();
        }
    } else {
        s.CurKojLongNa.clear();
    }
    app.CurMakerNo = r.value(QStringLiteral("メーカーNo")).toInt();
    // A NULL code turns into 0 here, which readCustomerName takes as no customer, so it opens no
    // database for it.
    s.CurTorihikiCd = r.value(QStringLiteral("取引先コード")).toInt();
}

bool installed(const QString& windowsProgram)
{
    return ProcessRunner::instance().isInstalled(windowsProgram);
}

} // namespace

int32_t readRowColour(const QString& key, int32_t def)
{
    const QString text = Ini::GetPrivateProfileString(QStringLiteral("zev"), key, QString(), kZavuvIni).trimmed();
    bool ok = false;
    // The number is parsed as decimal in 64 bits, so an oversized value fails the range test below
    // and does not wrap into a colour. 16777215 (0xFFFFFF) is accepted; 16777216, -1, the text FF
    // and an empty value all give def.
    const qlonglong v = text.toLongLong(&ok);
    return ok && v >= 0 && v <= 0xFFFFFF ? static_cast<int32_t>(v) : def;
}

std::optional<shared::GridRowColours> gridRowColours(const DorvanApp& app)
{
    if (app.RowColorAlt != 1)
        return std::nullopt;
    return shared::GridRowColours{app.RowBackColor, app.RowTextColor};
}

// The version hand-over: a project database newer than this program handles
// goes to the successor program when its marker file is present.
bool needsSuccessor(Database& project)
{
    // Without the successor nothing of the file is read.
    if (!DataRoot::isFile(kSuccessorMarker))
        return false;
    try {
        bool newer = false;
        // Beside a step's commit the version is not waited for.
        shared::readBesideSteps(project, [&] {
            if (!project.tableExists(QStringLiteral("データーベースバージョン")))
                return;
            const QVariant v =
                project.scalar(QStringLiteral("SELECT \"バージョン\" FROM \"データーベースバージョン\" LIMIT 1"));
            // The flag stays false when the table or its row is missing or the version is NULL.
            // Version 6 itself is still handled here; 6.1 already counts as newer, since the
            // comparison is made on a double.
            newer = v.isValid() && !v.isNull() && v.toDouble() > 6;
        });
        return newer;
    } catch (const DbError&) {
        // A version that cannot be read does not stop the start: the project stays with this
        // program, and the steps after this one report their own failures.
        return false;
    }
}

QList<int> readGradeNames(Session& s, Database& torvel, int last)
{
    return shared::loadGradeNames(s, torvel, 1, last);
}

QString Get_SakuseiBi()
{
    // The case of the format letters matters to Qt: MM is the month, mm would be the minute. 5
    // March 2024 gives 20240305.
    return SystemInfo::now().toString(QStringLiteral("yyyyMMdd"));
}

QString Get_SakuseiJikan()
{
    // Hours run from 00 to 23 and each part has two digits, so 9:05:07 gives 090507 and times of
    // one day sort correctly as text.
    return SystemInfo::now().toString(QStringLiteral("HHmmss"));
}

void readStartSettings(DorvanApp& app)
{
    app.TeijyakuTableUmu = static_cast<int16_t>(setting(kDador, QStringLiteral("定尺"), QStringLiteral("テーブル有無"), 0));
    app.RowColorAlt = setting(kDador, kTally, QStringLiteral("一行おきの色分け"), 1);
    app.PrintEmptySizes = setting(kDador, kTally, QStringLiteral("重量の無い太さの印字"), 0);
    // This switch is read under the application name Zoriri, unlike the others here, so a value
    // stored under Dador has no effect on it.
    app.Teijyaku13 = static_cast<int16_t>(setting(QStringLiteral("Zoriri"), QStringLiteral("定尺"), QStringLiteral("定尺13有無"), 0));
    app.TeiToriKakikae = setting(kDador, kTally, QStringLiteral("定尺取付書換"), 0);
}

namespace {

// The project database of 選択ＤＢ名, its soundness checked, but at a
// menu's activation while another program's step has the list in hand.
std::shared_ptr<Database> openProjectDatabase(const QString& sentakuDbMei, QString* why, bool atActivation)
{
    // The causes are tested from the outside in: unreadable settings, a name that gives no path, a
    // file that is not there, then a file that fails its check or does not open. The first one
    // found is the one told, so a broken settings file is not reported as a missing project. On
    // success *why is left untouched.
    const QString name = shared::trimmedProjectDatabaseName(sentakuDbMei);
    const QString path = shared::projectDatabasePath(name);
    const QString shown = QStringLiteral("\\QMV\\DATA\\") + name;
    // The name came from ZAVUV.INI: one that cannot be read gave none.
    if (const QString unreadable = shared::unreadableSettingsText(kZavuvIni); !unreadable.isEmpty()) {
        *why = unreadable;
        return nullptr;
    }
    if (path.isEmpty()) {
        *why = QStringLiteral("ZAVUV.INI の選択ＤＢ名[%1]は工事データベースの名前ではありません。\n"
                              "工事を選択し直してから、もう一度起動して下さい。")
                   .arg(name);
        return nullptr;
    }
    // A folder of the name is no missing file: the check below says what it is.
    if (!DataRoot::exists(path)) {
        *why = QStringLiteral("工事データベース[%1]が見つかりません。\n工事を選択し直してから、もう一度起動して下さい。")
                   .arg(shown);
        return nullptr;
    }
    try {
        // Beside a step's commit, which holds the file against reading too,
        // the check is left to whatever opens the list next (a tally's
        // opening checks it again): the start does not wait for the step.
        const bool stepHasTheList = shared::listInHandNow(shared::projectFolderOf(name))
                                    && (atActivation || !shared::listReadableNow(*DatabaseRegistry::open(path)));
        // At start the check is skipped when the list is both in hand and unreadable at this
        // moment; at a menu's activation being in hand is enough. The check returns its finding,
        // and throwing it here sends it through the same catch as a failed opening, so both are
        // logged and worded by startFailure. 加工テーブル is named so that a sound database of another
        // sort does not pass for a project.
        if (!stepHasTheList)
            if (std::optional<DbError> problem =
                    checkDatabaseFile(DataRoot::resolve(path), {QStringLiteral("加工テーブル")}))
                throw *problem;
        return DatabaseRegistry::open(path);
    } catch (const std::exception& e) {
        *why = startFailure(QStringLiteral("工事データベース[%1]を開けません。").arg(shown), e);
        return nullptr;
    }
}

} // namespace

std::shared_ptr<Database> openProjectDatabase(const QString& sentakuDbMei, QString* why)
{
    return openProjectDatabase(sentakuDbMei, why, false);
}

ActivationList openListAtActivation(DorvanApp& app, const QString& sentakuDbMei, int32_t mode)
{
    ActivationList out;
    out.db = openProjectDatabase(sentakuDbMei, &out.why, true);
    if (!out.db)
        return out;
    // The copy is dropped after the opening has succeeded and before the pass changes the list. A
    // failed opening therefore leaves it alone, and no copy taken before the rewrite is used after
    // it.
    app.listCopy.reset();
    ListWork work;
    work.parts = kActivationRewrite;
    work.activationMode = mode;
    // Messages from the pass do not take the database away: the caller gets an open database
    // together with `said`, and has to look at `db`, not at the messages, to know whether the
    // opening worked.
    out.said = passOverList(app, *out.db, work, shared::Retry::Operation).said;
    return out;
}

std::shared_ptr<Database> openMasterDatabase()
{
    const QString path = QStringLiteral("\\QMV\\DATA\\TORVEL.MDB");
    auto torvel = DatabaseRegistry::open(path);
    // Tested here so that a file without the register ends the start. Left to readCurrentProject,
    // the missing table would merely add a message and the menu would open without a usable
    // master.
    if (!torvel->tableExists(QStringLiteral("工事テーブル")))
        throw DbError("table missing: 工事テーブル", torvel->path(), DbError::Kind::Damaged);
    return torvel;
}

std::shared_ptr<Database> openTakeOffDatabase(const QString& sentakuDbMei, std::optional<DbError>* problem)
{
    const QString file = shared::hiroiDatabaseName(shared::trimmedProjectDatabaseName(sentakuDbMei));
    // A name that yields no take-off file returns null and leaves *problem as it was;
    // takeOffMissingMessage reads an empty problem as a file that was not found.
    if (file.isEmpty())
        return nullptr;
    const QString path = QStringLiteral("\\QMV\\DATA\\") + file;
    std::optional<DbError> why = checkDatabaseFile(DataRoot::resolve(path));
    if (!why) {
        try {
            return DatabaseRegistry::open(path);
        } catch (const DbError& e) {
            why = e;
        }
    }
    // `why` holds a value on this path, from the check or from the failed opening, because a
    // successful opening has already returned. A missing file is not logged, other problems are.
    // The log entry comes before the move below, which empties `why`.
    if (why->kind != DbError::Kind::Missing)
        shared::logFailure(QStringLiteral("拾いデータベース"), *why);
    if (problem)
        *problem = std::move(why);
    return nullptr;
}

std::optional<QString> readCustomerName(Session& s)
{
    // Cleared before anything else, so that neither a code of 0 nor a failed opening leaves the
    // name of an earlier customer on screens and prints.
    s.CurTorihikiNa.clear();
    if (s.CurTorihikiCd == 0)
        return std::nullopt;
    try {
        const auto kyaku = shared::openCustomerDatabase();
        // A code without a row gives an empty name and no message; the message below is for a
        // customer database that fails.
        s.CurTorihikiNa = shared::customerName(*kyaku, s.CurTorihikiCd).value_or(QString());
    } catch (const std::exception& e) {
        return shared::kCustomerDatabasePath + QStringLiteral(" を開けません。\n") + shared::customerDatabaseReason(e)
               + QStringLiteral("\n取引先名は画面にも印刷にも出ません（集計は続けられます）。");
    }
    return std::nullopt;
}

QString takeOffMissingMessage(const QString& sentakuDbMei, const QString& consequence,
                              const std::optional<DbError>& problem, shared::Retry retry)
{
    const QString file = shared::hiroiDatabaseName(shared::trimmedProjectDatabaseName(sentakuDbMei));
    // Three cases read as not found: no problem given, a problem of kind Missing, and a problem
    // that names no file. Other problems get the second wording with the problem's own text after
    // the consequence. The file name is filled in before the consequence is joined, so a percent
    // sign in the consequence is not taken for a placeholder.
    if (!problem || problem->kind == DbError::Kind::Missing || problem->file.isEmpty())
        return QStringLiteral("拾いデータベース[\\QMV\\DATA\\%1]が見つかりません。\n").arg(file) + consequence;
    return QStringLiteral("拾いデータベース[\\QMV\\DATA\\%1]を使えません。\n").arg(file) + consequence + u'\n'
           + shared::fileProblemText(*problem, retry);
}

QString takeOffWithoutNamesMessage(const QString& sentakuDbMei)
{
    return QStringLiteral("拾いデータベース[\\QMV\\DATA\\%1]に登録名のテーブルがありません。\n"
                          "ファイルはそのままにします（登録名は表示されません）。\n"
                          "バックアップから戻してから、もう一度起動して下さい。")
        .arg(shared::hiroiDatabaseName(shared::trimmedProjectDatabaseName(sentakuDbMei)));
}

StartOutcome startUp(DorvanApp& app, const QString& arguments)
{
    StartOutcome out;
    Session& s = app.session;
    // Leftovers are recovered before this function opens a database or reads a setting, so the
    // later steps see the recovered state.
    out.messages << shared::recoverLeftovers(s);
    app.RowBackColor = readRowColour(QStringLiteral("行の背景色"), kDefaultRowBackColor);
    app.RowTextColor = readRowColour(QStringLiteral("文字の色"), kDefaultRowTextColor);
    app.SyukeiMode = readCommandLine(arguments, app.CmdArgs);
    readStartSettings(app);

    // The table is made whatever the switch says; it is opened only when on,
    // and what kept it from being made is said once.
    if (const QString problem = shared::ensureTeijyakuTable(); !problem.isEmpty())
        out.messages << problem;
    else if (app.TeijyakuTableUmu == 1) {
        if (const QString unusable = shared::openTeijyakuTable(s); !unusable.isEmpty())
            out.messages << unusable + u'\n' + shared::withoutTeijyakuTableText();
    }

    // The name is kept in the session as read; the functions that need a file name trim it
    // themselves.
    s.SentakuDBMei = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(), kZavuvIni);
    QString why;
    auto project = openProjectDatabase(s.SentakuDBMei, &why);
    if (!project) {
        out.next = StartOutcome::Next::End;
        out.messages << why;
        return out;
    }
    s.dbGenba = project;

    // The saved-tally tables completed from their definitions; a table that
    // cannot be completed stays as it was and is named. Beside another
    // program's step they are owed, as the rewrite below is.
    out.messages << passOverList(app, *project, {kSavedTallyTables}, shared::Retry::Start).said;

    // Asked before the list gets its columns and its rewrite, so a project that goes to the
    // successor is handed over without those two changes. The master database is not opened for it
    // either.
    if (needsSuccessor(*project)) {
        out.next = StartOutcome::Next::HandOver;
        return out;
    }

    // A list of an older layout gets the columns the tallies read first.
    ListWork rewrite;
    rewrite.parts = kListColumns | kStartRewrite;
    rewrite.startMode = app.SyukeiMode;
    out.messages << passOverList(app, *project, rewrite, shared::Retry::Start).said;

    try {
        s.dbTorvel = openMasterDatabase();
    } catch (const std::exception& e) {
        s.dbTorvel.reset();
        out.next = StartOutcome::Next::End;
        out.messages << startFailure(QStringLiteral("マスターデータベース[\\QMV\\DATA\\TORVEL.MDB]を開けません。"), e);
        return out;
    }

    // Characters six to eight of the trimmed name. They are cut out as text, so 012 keeps its
    // leading zero, whereas the project line of the CSV files turns the same three characters into
    // the number 12.
    app.HiroiNo = shared::trimmedProjectDatabaseName(s.SentakuDBMei).mid(5, 3);
    // Modes 2 and 3 hand over to dorvan2 at once, which says it itself.
    if (app.SyukeiMode != 2 && app.SyukeiMode != 3) {
        std::optional<DbError> takeOffProblem;
        if (auto hiroi = openTakeOffDatabase(s.SentakuDBMei, &takeOffProblem)) {
            try {
                pickAllRegisteredNames(*hiroi);
            } catch (const DbError&) {
                // A take-off database that cannot be written keeps its picks.
            }
        } else {
            out.messages << takeOffMissingMessage(s.SentakuDBMei, QStringLiteral("スパイラルの重量は０として集計します。"),
                                                  takeOffProblem);
        }
    }

    // Both reads share one try: when the register fails, the grade names are not read and
    // missingGrades stays empty, so the user gets one message about the failure and none for
    // single grades.
    try {
        readCurrentProject(app, *s.dbTorvel);
        out.missingGrades = readGradeNames(s, *s.dbTorvel);
    } catch (const DbError& e) {
        out.messages << startFailure(QStringLiteral("工事名とＳＤ名を読めませんでした。"), e);
    }
    // Has to follow readCurrentProject, which sets the customer code. It stands outside the try
    // above, so it still runs when the grade names could not be read.
    if (const auto problem = readCustomerName(s))
        out.messages << *problem;

    // The flag in memory, the flag in the settings and the stored tally are cleared together. If
    // one of them were left, this run would begin with a sign of a tally kept by an earlier run.
    app.HozonFlag = 0;
    Settings::SaveSetting(kDador, QStringLiteral("集計保存"), QStringLiteral("フラグ"), QStringLiteral("0"));
    shared::tally::deleteHozonStore();

    s.SyukeiPrinterName = Settings::GetSetting(kDador, QStringLiteral("プリンタ"), QStringLiteral("集計用ドライバ名"),
                                     QStringLiteral("EPSON VP-4200"));
    app.Hizuke_Hyouki = static_cast<int16_t>(setting(kDador, kTally, QStringLiteral("日付表記"), 1));
    app.Taihi_Koumoku = static_cast<int16_t>(setting(kDador, kTally, QStringLiteral("対比表項目"), 1));
    app.Suuryou_Title = static_cast<int16_t>(setting(kDador, kTally, QStringLiteral("数量表タイトル"), 1));
    s.ShukkabiMode = static_cast<int16_t>(setting(kDador, QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), 0));
    app.TeijyakuCheck = static_cast<int16_t>(setting(kDador, QStringLiteral("定尺チェック"), QStringLiteral("定尺"), 0));

    takeShapePresence(app, *project);
    // takeShapePresence is the last step that needs the project. The session's reference and the
    // local one are both dropped, because either alone would keep the database object alive into
    // the menu.
    s.dbGenba.reset();
    project.reset();

    app.VeredeExists = installed(QStringLiteral("\\qmv\\DADOR\\Verede.exe")) ? 1 : 0;
    app.JustalExists = installed(QStringLiteral("\\qmv\\DADOR\\Justal.exe")) ? 1 : 0;
    app.DuvaruExists = installed(QStringLiteral("\\qmv\\DADOR\\Duvaru.exe")) ? 1 : 0;

    // Stamped at the end, so the values give the time the start was finished. Starts that end
    // early or hand over return before this and leave the stamp unset.
    app.CurSakuseiBi = Get_SakuseiBi();
    app.CurSakuseiJikan = Get_SakuseiJikan();
    return out;
}

} // namespace qmv::dorvan
