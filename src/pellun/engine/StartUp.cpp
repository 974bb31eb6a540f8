/*
 * Brings the program from its command line and stored settings to open databases, a project folder
 * with a day's log and the weight totals, all kept in the PellunApp handed from step to step.
 * readSettings has to run before openDatabases, which takes the project name and the
 * standard-length switch from it; the write check, the successor test and the totals then work on
 * the connections opened there. applyCommandLine belongs before computeTotals, because a name to
 * open at once holds the totals back. Steps that cannot go on throw, while unusable numeric
 * settings fall back to a default.
 */
#include "pellun/engine/StartUp.h"

#include "pellun/engine/Upgrades.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/process/ProcessRunner.h"
#include "shared/FileProblems.h"
#include "shared/GradeRows.h"
#include "shared/HandOff.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ProjectLookups.h"
#include "shared/SwitchSet.h"
#include "shared/TeijyakuLimits.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/schema/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <limits>

namespace qmv::pellun::startup {

namespace handoff = shared::handoff;
namespace registered = shared::registered;

namespace {

// The default stands in for a missing value, for text that is no whole number and for a number
// outside 16 bits: a stored 40000 gives the default and is not wrapped to a negative value.
int16_t setting16(const QString& app, const QString& section, const QString& key, int defaultValue)
{
    bool ok = false;
    const int v = Settings::GetSetting(app, section, key, QString::number(defaultValue)).trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return static_cast<int16_t>(defaultValue);
    return static_cast<int16_t>(v);
}

QString zavuv(const QString& key)
{
    return Ini::GetPrivateProfileString(QStringLiteral("データ"), key, QString(),
                                        QString::fromLatin1(schema::kZavuvIni), 80);
}

// A file that is not sound raises the DbError of what is wrong with it: one
// another program holds is said as held, not as damaged.
// With `list`, the project folder of a list whose check waits while another
// program's step has the list in hand: the step's commit may hold the file
// against reading all through, and the list loads again at the next return.
std::shared_ptr<Database> openSound(const QString& windowsPath, const QStringList& tables,
                                    const QString& list = QString())
{
    const QString native = DataRoot::resolve(windowsPath);
    // A folder of the name is no missing file: the check below says what it is.
    if (!QFileInfo::exists(native))
        throw StartError(QStringLiteral("%1 がありません。").arg(windowsPath));
    // SQLite takes a zero-length file for a valid empty database, so the size is tested on its
    // own. This test also runs when the fuller check below is put off.
    if (QFileInfo(native).isFile() && QFileInfo(native).size() == 0)
        throw DbError("empty file", native, DbError::Kind::Damaged);
    if (list.isEmpty() || !shared::listInHandNow(list))
        if (std::optional<DbError> problem = checkDatabaseFile(native, tables))
            throw *problem;
    return DatabaseRegistry::open(windowsPath);
}

} // namespace

// Trims the text, takes one optional sign and then digits up to the first other character: "12abc"
// gives 12, "-7" gives -7, "abc" gives 0.
int32_t leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    int64_t v = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        any = true;
        // The running value stops at 2147483648, so a long row of digits cannot overflow the
        // 64-bit sum. That is one above the 32-bit maximum, which keeps -2147483648 reachable; the
        // clamp at the end brings a positive value back to 2147483647.
        v = std::min<int64_t>(v * 10 + (t[i].unicode() - '0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
    }
    // A sign without digits counts as no number.
    if (!any)
        return 0;
    v = negative ? -v : v;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// "12 1" gives count 2, first 12, second 1. "12  1" with two blanks gives count 3 and second 0,
// because the empty middle part is a value too. A part that is not there reads as an empty text,
// hence 0.
CommandLineValues parseCommandLine(const QString& text)
{
    CommandLineValues out;
    if (text.isEmpty())
        return out;
    const QStringList parts = text.split(QLatin1Char(' '));
    out.count = static_cast<int>(parts.size());
    out.first = leadingNumber(parts.value(0));
    out.second = leadingNumber(parts.value(1));
    return out;
}

CommandLineEffect applyCommandLine(PellunApp& app)
{
    CommandLineEffect e;
    // The hiding flag counts only when exactly two values were given, so a doubled blank on the
    // command line turns it off.
    app.CmdHidePrtF = app.ArgCount == 2 ? app.ArgHidePrt : 0;
    // TourokuArgFlag makes the number good for one load: a later load in the same run finds the
    // flag set and opens nothing. Zero and negative numbers are ignored and leave the flag alone.
    if (app.TourokuArgFlag == 0 && app.ArgTourokuNo > 0) {
        e.openNumber = app.ArgTourokuNo;
        e.pause = true;
        app.TourokuArgFlag = 1;
    }
    // Each load starts with no current name and nothing selected, even when a name is about to be
    // opened.
    app.CurTourokuAN = 0;
    app.TourokuSelCount = 0;
    return e;
}

int16_t foremanNumber(const QString& text)
{
    if (text.isEmpty())
        return 9999;
    const int32_t n = leadingNumber(text);
    bool digits = false;
    // leadingNumber alone would read "12a" as 12. Converting the whole trimmed text as well
    // refuses it, so "12a", a text of blanks and "40000" all end as 9999.
    text.trimmed().toLongLong(&digits);
    if (!digits || n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return 9999;
    return static_cast<int16_t>(n);
}

void readSettings(PellunApp& app)
{
    const QString dador = QStringLiteral("Dador");
    app.TeiToriKakikae = setting16(dador, QStringLiteral("重量集計"), QStringLiteral("定尺取付書換"), 0);
    app.GassanUmu = setting16(dador, QStringLiteral("zev"), QStringLiteral("合算有無"), 0);
    app.session.TeijyakuTableUmu = setting16(dador, QStringLiteral("定尺"), QStringLiteral("テーブル有無"), 0);
    app.ReaderLayout = setting16(dador, QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), 0);
    app.AutoDadorUmu = setting16(dador, QStringLiteral("zev"), QStringLiteral("自動加工機有無"), 0);
    app.HanchiBtnF = 0;
    // The setting is looked at only when the haunch program is installed, and only a value of
    // exactly 1 turns the button on.
    if (ProcessRunner::instance().isInstalled(kHaunch))
        app.HanchiBtnF = setting16(dador, QStringLiteral("zev"), QStringLiteral("土木ハンチ有無"), 0) == 1 ? 1 : 0;
    // Kept here as it was read; openDatabases checks the name and replaces it with its trimmed
    // form.
    app.session.SentakuDBMei = zavuv(handoff::kSentakuDBMeiKey);
    app.DadorBi = zavuv(QStringLiteral("加工日"));
    app.SyokuchoNo = foremanNumber(zavuv(QStringLiteral("職長No")));
    app.session.ShukkabiMode = setting16(dador, QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), 0);
    // The drive the transfers put before the stock database (checked there).
    app.ZorezDrvName = shared::readSwitchText(shared::switchDef(QStringLiteral("ZorezDrvName")));
    app.session.SyukeiPrinterName =
        Settings::GetSetting(dador, QStringLiteral("プリンタ"), QStringLiteral("集計用ドライバ名"), QStringLiteral("EPSON VP-4200"));
    app.EfuDriverName =
        Settings::GetSetting(dador, QStringLiteral("プリンタ"), QStringLiteral("エフ用ドライバ名"), QStringLiteral("EPSON VP-4200"));
    app.session.NyuryokuReki = Settings::GetSettingBool(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("入力暦"), true);
    app.session.KaisiNen = Settings::GetSetting(QStringLiteral("Zorez"), QStringLiteral("日付"), QStringLiteral("開始年"),
                                      QStringLiteral("1989"));
    app.HizukeHyouki = setting16(dador, QStringLiteral("重量集計"), QStringLiteral("日付表記"), 1);
    app.TeijyakuCheck = setting16(dador, QStringLiteral("定尺チェック"), QStringLiteral("定尺"), 0);
}

// Looks at the project database first and then the take-off database, and stops at the first one
// that cannot be written. A connection that is not open is passed over, so the answer means
// something only after openDatabases.
QString unwritableDatabaseMessage(PellunApp& app)
{
    const std::pair<Database*, QString> files[] = {
        {app.session.dbGenba.get(), app.session.SentakuDBMei},
        {app.dbHiroi.get(), app.session.HiroiDBMei},
    };
    for (const auto& [db, name] : files) {
        if (!db)
            continue;
        const QString head = QStringLiteral("%1 に書き込めないので、起動できません。").arg(name) + QLatin1Char('\r');
        switch (db->writeAccess()) {
        case Database::WriteAccess::ReadOnly:
            return head
                   + QStringLiteral("ファイルかデータフォルダーが読み取り専用になっています。書き込めるようにしてから、"
                                    "もう一度起動して下さい。");
        case Database::WriteAccess::Full:
            return head + shared::diskFullText(db->path()) + QStringLiteral("もう一度起動して下さい。");
        case Database::WriteAccess::Replaced:
            // Not the file's rights: a restore put another in its place since.
            return head
                   + shared::fileProblemText(
                       DbError("replaced since it was opened", db->path(), DbError::Kind::Replaced),
                       shared::Retry::Start);
        case Database::WriteAccess::Writable:
        // Busy is let through like Writable: a file in use at this moment does not stop the start.
        case Database::WriteAccess::Busy:
            break;
        }
    }
    return {};
}

// Opens and checks the databases one after the other into locals and hands them to the program
// state near the end. The project name must have been read before. The customer database is the
// only one whose absence is tolerated.
void openDatabases(PellunApp& app)
{
    Session& s = app.session;
    // An unreadable ZAVUV.INI gave an empty name: said as what it is.
    if (const QString unreadable = shared::unreadableSettingsText(QString::fromLatin1(schema::kZavuvIni));
        !unreadable.isEmpty())
        throw StartError(unreadable);
    // An empty path means the name is not usable. Once past this test the trimmed name is stored,
    // and the lookups below build on that form.
    const QString project = shared::projectDatabasePath(s.SentakuDBMei);
    if (project.isEmpty())
        throw StartError(handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei));
    s.SentakuDBMei = shared::trimmedProjectDatabaseName(s.SentakuDBMei);
    if (s.TeijyakuTableUmu == 1) {
        // The fixed standard lengths were asked for: without them the list's
        // stock lengths would silently come out different, so the start ends.
        const QString problem = shared::ensureTeijyakuTable();
        if (!problem.isEmpty())
            throw StartError(problem);
        const QString unusable = shared::openTeijyakuTable(s);
        // The open connection decides, not the text: the start ends only when there is no
        // connection, with a general message when no reason was given.
        if (!s.dbTeijyaku)
            throw StartError(unusable.isEmpty() ? QStringLiteral("定尺テーブル[MTTeijyaku.mdb]を開けません。") : unusable);
    }
    auto genba = openSound(project, {QStringLiteral("加工テーブル")}, shared::projectFolderOf(s.SentakuDBMei));
    auto torvel = openSound(QString::fromLatin1(schema::kTorvel), {QStringLiteral("工事テーブル")});
    shared::upgradeGradeRows(*torvel);

    // The take-off database (its name from the checked slot digits only),
    // made from the template when missing or empty.
    const QString hiroiName = shared::hiroiDatabaseName(s.SentakuDBMei);
    const QString hiroiPath = s.DataFolder + hiroiName;
    // A zero-length file is treated like a missing one and made again. A folder of that name is
    // not copied over; it goes on to openSound, which reports it.
    if (!DataRoot::exists(hiroiPath) || (DataRoot::isFile(hiroiPath) && DataRoot::fileSize(hiroiPath) == 0)) {
        const QString templ = QString::fromLatin1(schema::kHiroiTemplate);
        if (!DataRoot::isFile(templ))
            throw StartError(QStringLiteral("%1 がありません。").arg(templ) + QLatin1Char('\r')
                             + QStringLiteral("%1 を作れません。").arg(hiroiName));
        // The template is there: the data folder is what could not take the copy.
        if (!shared::Copy_KihonchiDB(s))
            throw StartError(shared::notWrittenText(QStringLiteral("%1 を作れません。").arg(hiroiName) + QLatin1Char('\r'),
                                                    DataRoot::resolve(hiroiPath), 0, shared::Retry::Start));
    }
    s.HiroiDBMei = hiroiName;
    auto hiroi = openSound(hiroiPath, {registered::kTable});
    upgrade::upgradeRegisteredNames(*hiroi);

    // Handed over only now that all three are open, so a throw further up leaves the previous
    // connections in place. The project name in the session may already have changed by then.
    s.dbGenba = genba;
    s.dbTorvel = torvel;
    // Dropped first, so that a repeated load does not go on using an earlier customer database
    // when the file has since become unusable.
    app.dbHiroi = hiroi;
    // A missing or damaged customer database leaves the customer empty.
    s.dbKyaku.reset();
    const QString kyaku = QString::fromLatin1(schema::kKyaku);
    if (DataRoot::isFile(kyaku) && databaseFileIsSound(DataRoot::resolve(kyaku), {QStringLiteral("T_取引先")}))
        s.dbKyaku = DatabaseRegistry::open(kyaku);

    if (const auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei)) {
        s.CurKojNo = row->number;
        s.CurKojNa = row->name.value_or(QString());
        s.CurTorihikiCd = row->customerCode.value_or(0);
    }
    // Has to follow the project lookup, which supplies the customer code used here.
    if (s.dbKyaku)
        if (const auto name = shared::customerName(*s.dbKyaku, s.CurTorihikiCd))
            s.CurTorihikiNa = *name;
}

// The command constant already ends in a blank, so 12 comes out after two blanks and -3 after one.
QString readerCommandLine(int32_t number)
{
    return kReaderCommand + (number < 0 ? QString() : QStringLiteral(" ")) + QString::number(number);
}

QString haunchDatabasePath(const QString& sentakuDBMei)
{
    if (!shared::isProjectDatabaseName(sentakuDBMei))
        return QString();
    // The three characters from index 5 of the trimmed name go into the file name: 012 there gives
    // GRAVELO012.mdb. The check above comes first so that no other text from the setting reaches
    // the path.
    return QStringLiteral("\\Qmv\\Data\\GRAVELO") + shared::trimmedProjectDatabaseName(sentakuDBMei).mid(5, 3)
           + QStringLiteral(".mdb");
}

namespace {

// Three outcomes are kept apart: nothing when the file or its table is missing, an empty stamp
// with number 0 when the table has no rows, and otherwise the newest row. Of rows with equal
// stamps the one with the highest rowid wins.
std::optional<std::pair<QString, int32_t>> newestHaunchRow(const QString& path)
{
    if (path.isEmpty() || !DataRoot::isFile(path))
        return std::nullopt;
    auto db = DatabaseRegistry::open(path);
    if (!db->tableExists(QStringLiteral("登録名")))
        return std::nullopt;
    const auto rows = db->rows(
        QStringLiteral("SELECT タイムスタンプ, 登録名番号 FROM 登録名 ORDER BY タイムスタンプ DESC, rowid DESC LIMIT 1"));
    if (rows.empty())
        return std::pair<QString, int32_t>{QString(), 0};
    return std::pair<QString, int32_t>{rows.front().value(QStringLiteral("タイムスタンプ")).toString(),
                                       static_cast<int32_t>(rows.front().value(QStringLiteral("登録名番号")).toLongLong())};
}

} // namespace

// Meant to be taken before the haunch program runs and passed to waitForHaunchName as `before`.
// The blank for a missing file equals no real stamp, so the first name made in a new file still
// counts as new.
QString newestHaunchStamp(const QString& path)
{
    const auto row = newestHaunchRow(path);
    return row ? row->first : QStringLiteral(" ");
}

int32_t waitForHaunchName(const QString& path, const QString& before, PellunApp& app)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (const auto row = newestHaunchRow(path); row && !row->first.isEmpty() && row->first != before
                                                     && app.dbHiroi) {
            // A new stamp alone is not enough: the name must also be in the take-off database.
            // Until both hold, the polling goes on.
            const QVariant found = app.dbHiroi->scalar(
                QStringLiteral("SELECT 1 FROM 登録名 WHERE 登録AN = ? LIMIT 1"), {row->second});
            if (found.isValid())
                return row->second;
        }
        // Tested after the lookup, so there is at least one look, and one more after the last
        // pause.
        if (clock.elapsed() >= 3000)
            return 0;
        // The pause runs an event loop instead of sleeping, so windows keep painting and timers
        // keep firing. Other handlers can therefore run, and change the program state, while this
        // method waits.
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// DeleLogOpen makes this a step of one run: once it is set, later calls return at once and keep
// the same log, even when the date has changed.
void prepareProjectFolder(PellunApp& app, const QDate& today)
{
    if (app.DeleLogOpen == 1)
        return;
    const QString name = shared::trimmedProjectDatabaseName(app.session.SentakuDBMei);
    if (!shared::isProjectDatabaseName(name))
        throw StartError(handoff::unusableSentakuDBMeiMessage(app.session.SentakuDBMei));
    const QString folder = QStringLiteral("\\QMV\\DATA\\") + name.left(8);
    if (!DataRoot::exists(folder)) {
        if (!DataRoot::makePath(folder))
            throw StartError(shared::notWrittenText(QStringLiteral("%1 を作れません。").arg(folder) + QLatin1Char('\r'),
                                                    DataRoot::resolve(folder), 0, shared::Retry::Start));
        // steel.ini is copied only together with a newly made folder; a folder that already exists
        // is left as it is.
        const QString steel = QStringLiteral("\\qmv\\data\\steel.ini");
        if (!DataRoot::copyFile(steel, folder + QStringLiteral("\\steel.ini"), false))
            throw StartError(QStringLiteral("%1 を %2 に複写できません。").arg(steel, folder));
    }
    app.DeleLogPath = folder + QStringLiteral("\\DeleLog") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    // Opened for appending: made when missing, an existing day's log kept.
    QFile log(DataRoot::resolve(app.DeleLogPath));
    if (!log.open(QIODevice::Append))
        throw StartError(QStringLiteral("%1 を開けません。").arg(app.DeleLogPath));
    // Opening was only to create the file and prove it can be written. What is handed on is the
    // path, not an open file.
    log.close();
    // Set only after the log could be opened, so a call that threw before this is tried in full
    // again.
    app.DeleLogOpen = 1;
    // The entry form writes its deletion lines through the session's log.
    app.session.DadorLogPath = app.DeleLogPath;
    app.session.DadorLogOpen = 1;
}

// Any piece that is missing means no: no open project database, successor not installed, no
// version table or column, no row, or a version that does not begin with a number.
bool successorTakesOver(PellunApp& app)
{
    if (!app.session.dbGenba || !ProcessRunner::instance().isInstalled(kSuccessor))
        return false;
    Database& g = *app.session.dbGenba;
    const QString table = QStringLiteral("データーベースバージョン");
    if (!g.tableExists(table) || !g.columnExists(table, QStringLiteral("バージョン")))
        return false;
    const QVariant v = g.scalar(QStringLiteral("SELECT バージョン FROM データーベースバージョン ORDER BY rowid LIMIT 1"));
    if (!v.isValid())
        return false;
    // The number the text begins with, fractions included (6.5 is above 6).
    const QString t = v.toString().trimmed();
    // Collects digits, points and a minus in first place. "6.5a" gives 6.5 and takes over, "6"
    // does not, and "6.1.2" is collected whole, fails to convert and counts as no version.
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || (end == 0 && t[end] == QLatin1Char('-'))))
        ++end;
    bool ok = false;
    const double version = t.left(end).toDouble(&ok);
    return ok && version > 6;
}

// Both databases must be open, as they are used without a test. Line data is read from the project
// database and the totals are written to the take-off database.
bool computeTotals(PellunApp& app)
{
    if (app.TourokuSumDone != 0 || app.TourokuArgFlag != 0)
        return false;
    // The columns have to exist before the weights are written into them.
    registered::ensureTotalColumns(*app.dbHiroi);
    // pellun rounds and caps each diameter as one group (ウルボン-only ones
    // too), forms its capped totals from four-decimal lengths, and zeroes
    // every name when no line is named.
    registered::NameWeightPolicy policy;
    policy.splitUrubon = false;
    // One setting drives three switches: with TeiToriKakikae at 1 the capping, its use for every
    // size and the four-decimal lengths are all on, with any other value all off.
    policy.capInstalled = app.TeiToriKakikae == 1;
    policy.capEverySize = policy.capInstalled;
    policy.installedFromLengthsToFourDecimals = policy.capInstalled;
    policy.writeWhenNoNamedLines = true;
    // The same policy goes to the computing and the writing, so both follow one set of rules.
    registered::writeNameWeights(*app.dbHiroi, registered::computeNameWeights(*app.session.dbGenba, policy), policy);
    return true;
}

} // namespace qmv::pellun::startup
