#include "shared/entry/EntryLoad.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/HandWrittenFlag.h"
#include "shared/NoProjectDatabase.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ProjectDatabaseVersion.h"
#include "shared/backup/RestoreUnit.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>
#include <exception>

namespace qmv::shared::entry {

namespace {

constexpr int kFirstProcessingYear = 2002;
constexpr int kLastProcessingYear = 2449;
constexpr int32_t kMaxShokaiKensu = 120;

QString dataPath(const QString& name)
{
    return QString::fromLatin1(DataRoot::kDataFolder) + name;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// ---- Answers ----

ProcessingDateCheck processingDateAnswer(const std::optional<QString>& answer)
{
    ProcessingDateCheck out;
    const QString a = answer.value_or(QString()).trimmed();
    if (a.isEmpty())
        return out;
    static const QRegularExpression shape(QStringLiteral("^([0-9]{4})/([0-9]{2})/([0-9]{2})$"));
    const auto m = shape.match(a);
    if (!m.hasMatch()) {
        out.askAgain = true;
        return out;
    }
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid() || d.year() < kFirstProcessingYear || d.year() > kLastProcessingYear) {
        out.askAgain = true;
        return out;
    }
    out.date = a;
    return out;
}

std::optional<int16_t> foremanIdAnswer(const std::optional<QString>& answer)
{
    const double v = std::nearbyint(vb::Val(answer.value_or(QString())));
    if (!std::isfinite(v) || v > 32767 || v < -32768)
        return std::nullopt;
    return static_cast<int16_t>(v);
}

// ---- Prompts ----

ShippingAnswers askShipping(const AskFn& ask, const QDate& today, bool remark)
{
    ShippingAnswers out;
    const QString ymd = today.toString(QStringLiteral("yyyyMMdd"));
    for (;;) {
        const auto answer = ask(QStringLiteral("出荷年月日をいれてください。"), QStringLiteral("出荷年月日"), ymd);
        if (const auto date = shippingDateAnswer(answer.value_or(QString()))) {
            out.ShukkabiDate = *date;
            break;
        }
    }
    if (!remark)
        return out;
    out.ShukkaMemo = ask(QStringLiteral("備考メモをいれてください。"), QStringLiteral("備考メモ"),
                         ymd + QStringLiteral("分の出荷"))
                         .value_or(QString());
    return out;
}

ProcessingAnswers askProcessing(const AskFn& ask, const QDate& today, const std::optional<LastLineStamps>& last)
{
    ProcessingAnswers out;
    // A "yy/mm/dd" stamp reads as a year below 2002 and gives way to today.
    QString defaultDate = today.toString(QStringLiteral("yyyy/MM/dd"));
    if (last) {
        const QString stamp = text(last->yobi7);
        if (!stamp.isEmpty() && vb::Val(stamp.left(4)) >= kFirstProcessingYear)
            defaultDate = stamp;
    }
    const QString prompt = QStringLiteral("加工年月日をいれてください。年4ｹﾀ月2ｹﾀ日2ｹﾀ　例２００３年6月4日なら 2003/06/04");
    for (;;) {
        const ProcessingDateCheck c = processingDateAnswer(ask(prompt, QStringLiteral("加工年月日"), defaultDate));
        if (!c.askAgain) {
            out.ShukkabiDate = c.date;
            break;
        }
    }
    const QString defaultId = last ? text(last->yobi4) : QString();
    for (;;) {
        if (const auto id = foremanIdAnswer(ask(QStringLiteral("職長IDをいれてください。"), QStringLiteral("職長ID"), defaultId))) {
            out.SyokuchoID = *id;
            break;
        }
    }
    return out;
}

// ---- Files ----

QString projectFolder(const QString& sentakuDBMei)
{
    return dataPath(sentakuDBMei.left(8));
}

void ensureProjectFolder(const QString& sentakuDBMei)
{
    const QString folder = projectFolder(sentakuDBMei);
    if (DataRoot::exists(folder))
        return;
    DataRoot::makePath(folder);
    // A data folder without the template simply gets no copy.
    if (DataRoot::isFile(kSteelIniTemplate))
        DataRoot::copyFile(kSteelIniTemplate, folder + QStringLiteral("\\steel.ini"), false);
}

QString dayLogPath(const QString& sentakuDBMei, const QDate& today)
{
    return projectFolder(sentakuDBMei) + QStringLiteral("\\DadorLog") + today.toString(QStringLiteral("yyyyMMdd"))
           + QStringLiteral(".txt");
}

void openDayLog(Session& s, const QDate& today)
{
    if (s.DadorLogOpen == 1)
        return;
    const QString path = dayLogPath(s.SentakuDBMei, today);
    // Opening for appending makes the file, as the deletion log expects it.
    QFile f(DataRoot::resolve(path));
    if (f.open(QIODevice::Append))
        f.close();
    s.DadorLogPath = path;
    s.DadorLogOpen = 1;
}

int32_t readShokaiKensu()
{
    const QString section = QStringLiteral("形状修正処理");
    const QString key = QStringLiteral("初回処理件数");
    const QString stored = Ini::GetPrivateProfileString(section, key, QStringLiteral("120"), kKeijoUpdateIni);
    int32_t n = kMaxShokaiKensu;
    try {
        if (!stored.trimmed().isEmpty())
            n = vb::CLng(QVariant(stored));
    } catch (const std::exception&) {
        n = kMaxShokaiKensu;  // not a number, or too large to be one
    }
    if (n < 1 || n > kMaxShokaiKensu)
        n = kMaxShokaiKensu;
    Ini::WritePrivateProfileString(section, key, QString::number(n), kKeijoUpdateIni);
    return n;
}

std::shared_ptr<Database> openDadorTM()
{
    // A data folder without the template leaves the processing-day database
    // missing; only the processing-day programs need it.
    if (!DataRoot::isFile(kDadorTM) && DataRoot::isFile(kDadorTMTemplate))
        DataRoot::copyFile(kDadorTMTemplate, kDadorTM, false);
    if (!DataRoot::isFile(kDadorTM))
        return nullptr;
    try {
        return DatabaseRegistry::open(kDadorTM, false);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---- The load ----

namespace {

std::optional<LastLineStamps> readLastLine(Database& genba)
{
    QSqlQuery q = genba.exec(QStringLiteral("SELECT 予備7, 予備4 FROM 加工テーブル ORDER BY 頁 DESC, 行 DESC, rowid DESC LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return LastLineStamps{q.value(0), q.value(1)};
}

QString openFailureMessage(const QString& file, const std::exception& e)
{
    shared::logFailure(file, e);
    // The entry says it; the menu it goes back to need not again.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        shared::noteSaid(*db);
    return QStringLiteral("データベース %1 を開けませんでした。").arg(file) + QLatin1Char('\r') + shared::failureText(e);
}

} // namespace

QString readOnlyListMessage(const QString& file)
{
    return QStringLiteral("工事データベース %1 に書き込めないので、入力画面を開けません。").arg(file) + QLatin1Char('\r')
           + QStringLiteral("ファイルかデータフォルダーが読み取り専用になっています。書き込めるようにしてから、もう一度開いて下さい。");
}

QString fullDiskListMessage(const QString& file, const QString& nativeFile)
{
    return QStringLiteral("工事データベース %1 に書き込めないので、入力画面を開けません。").arg(file) + QLatin1Char('\r')
           + shared::diskFullText(nativeFile) + QStringLiteral("もう一度開いて下さい。");
}

QString unwritableListMessage(const QString& file, const QString& nativeFile, Database::WriteAccess access)
{
    switch (access) {
    case Database::WriteAccess::ReadOnly: return readOnlyListMessage(file);
    case Database::WriteAccess::Full: return fullDiskListMessage(file, nativeFile);
    case Database::WriteAccess::Replaced:
        return QStringLiteral("工事データベース %1 に書き込めないので、入力画面を開けません。").arg(file)
               + QLatin1Char('\r')
               + shared::fileProblemText(DbError("replaced since it was opened", nativeFile, DbError::Kind::Replaced));
    case Database::WriteAccess::Writable:
    case Database::WriteAccess::Busy: break;
    }
    return {};
}

std::shared_ptr<OpeningHold> holdListForEntry(const QString& name, std::shared_ptr<Database>& list,
                                              const std::function<QString(Database&)>& refused, QString* refusal)
{
    const QString path = projectDatabasePath(name);
    *refusal = refused(*list);
    // A file replaced while it was looked at is a restore's, which the
    // locks tell of; anything else is the file's own.
    if (!refusal->isEmpty() && DatabaseRegistry::open(path, false) == list)
        return nullptr;
    std::shared_ptr<OpeningHold> hold = OpeningHold::take(projectFolder(name), name, refusal);
    if (!hold)
        return nullptr;
    // A restore of the list whose program stopped part-way left its parts
    // half in place; none settles it while this opening holds the list, so
    // the opening waits for a start to finish or undo it.
    if (shared::backup::restorePendingFor(name.left(8))) {
        *refusal =
            QStringLiteral("前回の %1 のリストアが途中で止まっているので、入力画面を開けません。").arg(name)
            + QLatin1Char('\r')
            + QStringLiteral(
                "プログラムを終了して起動し直すと、リストアを最後まで済ませるか元に戻します。それから開いて下さい。");
        return nullptr;
    }
    // A restore or a clearing that went through since the looks above is
    // over: the file it put in place is the one opened, and looked at again.
    if (auto now = DatabaseRegistry::open(path, false); now != list || !refusal->isEmpty()) {
        list = std::move(now);
        *refusal = refused(*list);
        if (!refusal->isEmpty())
            return nullptr;
    }
    return hold;
}

namespace {

// The load's steps, in the order it runs them. Each that can refuse
// returns false with `out` saying why.

void refuse(EntryLoadResult& out, QString message)
{
    out.outcome = EntryLoadResult::Outcome::Refused;
    out.message = std::move(message);
}

// The name of the list to open, from ZAVUV.INI's 選択ＤＢ名: checked before
// any path is built from it. A missing ZAVUV.INI stands for its default,
// written only once the load goes on (`zavuvMissing`).
bool listName(QString& name, bool& zavuvMissing, EntryLoadResult& out)
{
    const QString zavuv = QString::fromUtf8(schema::kZavuvIni);
    if (QString unreadable = shared::unreadableSettingsText(zavuv, shared::Retry::Operation); !unreadable.isEmpty()) {
        refuse(out, std::move(unreadable));
        return false;
    }
    zavuvMissing = !DataRoot::exists(zavuv);
    name =
        shared::trimmedProjectDatabaseName(zavuvMissing ? handoff::kDefaultSentakuDBMei : handoff::readSentakuDBMei());
    if (!shared::isProjectDatabaseName(name)) {
        refuse(out,
               name.isEmpty()
                   ? handoff::unusableSentakuDBMeiMessage(name)
                   : QStringLiteral("ZAVUV.INI の選択ＤＢ名「%1」は工事データベースの名前ではありません。").arg(name)
                         + QLatin1Char('\r') + QStringLiteral("工事名を選択して下さい。"));
        return false;
    }
    return true;
}

// A step that has the list in hand (a restore, a clearing, a transfer or a
// tag print, which may hold the files it writes through its commit) is said
// at once, before anything it writes is read and waited for.
bool noStepHasTheList(const QString& name, EntryLoadResult& out)
{
    QString refusal = OpeningHold::refusalNow(projectFolder(name), name);
    if (refusal.isEmpty())
        return true;
    refuse(out, std::move(refusal));
    return false;
}

bool openMaster(std::shared_ptr<Database>& torvel, EntryLoadResult& out)
{
    try {
        torvel = DatabaseRegistry::open(QString::fromUtf8(schema::kTorvel), false);
        torvel->tableExists(QStringLiteral("工事テーブル"));
    } catch (const std::exception& e) {
        refuse(out, openFailureMessage(QStringLiteral("TORVEL.MDB"), e));
        return false;
    }
    return true;
}

// The list opened and held for the entry. It must be sound, and take a
// write: every line typed is written at once, so a list that cannot take
// one is not opened at all, rather than losing the first line.
bool holdList(const QString& name, std::shared_ptr<Database>& genba, std::shared_ptr<OpeningHold>& opening,
              EntryLoadResult& out)
{
    auto refusedList = [&name](Database& db) {
        if (!db.tableExists(QStringLiteral("加工テーブル")))
            throw DbError("table missing: 加工テーブル", db.path(), DbError::Kind::Damaged);
        return unwritableListMessage(name, db.path(), db.writeAccess());
    };
    QString refusal;
    try {
        genba = DatabaseRegistry::open(shared::projectDatabasePath(name), false);
        opening = holdListForEntry(name, genba, refusedList, &refusal);
    } catch (const std::exception& e) {
        refuse(out, openFailureMessage(name, e));
        return false;
    }
    if (!opening) {
        refuse(out, std::move(refusal));
        return false;
    }
    return true;
}

// What the opening sets up once the list is held: ZAVUV.INI, DadorTM.MDB,
// the project folder, the opening's own lock, the day log, 初回処理件数.
bool setUpOpening(Session& s, const EntryLoadInput& in, const QString& name, bool zavuvMissing,
                  const std::shared_ptr<OpeningHold>& opening, EntryLoadResult& out)
{
    if (zavuvMissing)
        handoff::ensureZavuvIni();
    s.SentakuDBMei = name;
    out.dbDadorTM = openDadorTM();
    ensureProjectFolder(name);
    if (QString refusal; !opening->takeOwn(&refusal)) {
        refuse(out, std::move(refusal));
        return false;
    }
    out.opening = opening;
    openDayLog(s, in.today);
    out.ShokaiKensu = readShokaiKensu();
    return true;
}

// The project's row of 工事テーブル, and the labels that name it.
void readProject(Session& s, Database& torvel, const QString& name, EntryLoadResult& out)
{
    const auto rows = torvel.rows(
        QStringLiteral("SELECT 番号, 工事名, 取引先コード FROM 工事テーブル WHERE データパス = ? LIMIT 1"), {name});
    if (!rows.empty()) {
        const QVariantMap& r = rows.front();
        out.projectFound = true;
        s.CurKojNo = r.value(QStringLiteral("番号")).toInt();
        s.CurKojNa = text(r.value(QStringLiteral("工事名")));
        const QVariant tori = r.value(QStringLiteral("取引先コード"));
        s.CurTorihikiCd = tori.isNull() ? 0 : static_cast<int32_t>(vb::Val(text(tori)));
    }
    out.lblKojNo = (QStringLiteral("000") + QString::number(s.CurKojNo)).right(3);
    out.lblKojNa = s.CurKojNa;
}

// Shipping-date mode 1: the shipping day asked, and the site number shown.
void shippingLabels(const EntryLoadInput& in, const Session& s, Database& torvel, EntryLoadResult& out)
{
    const ShippingAnswers a = askShipping(in.ask, in.today, !in.profile || in.profile->asksShippingRemark);
    out.ShukkabiDate = a.ShukkabiDate;
    out.ShukkaMemo = a.ShukkaMemo;
    const QVariant site =
        torvel.scalar(QStringLiteral("SELECT 現場番号 FROM 工事テーブル WHERE 番号 = ?"), {s.CurKojNo});
    out.modeLabelsShown = true;
    out.Label2 = QStringLiteral("出荷日");
    out.Label14 = out.ShukkabiDate;
    out.Label15 = QStringLiteral("現場番号");
    out.Label16 = text(site);
    if (in.profile && in.profile->siteNumberSignBlank && !site.isNull() && site.toLongLong() >= 0)
        out.Label16.prepend(QLatin1Char(' '));
}

// Shipping-date mode 3: the processing day and the foreman asked.
void processingLabels(const EntryLoadInput& in, Database& genba, EntryLoadResult& out)
{
    const auto last = in.lastLine ? in.lastLine(genba) : readLastLine(genba);
    const ProcessingAnswers a = askProcessing(in.ask, in.today, last);
    out.ShukkabiDate = a.ShukkabiDate;
    out.SyokuchoID = a.SyokuchoID;
    out.modeLabelsShown = true;
    out.Label2 = QStringLiteral("加工日");
    out.Label14 = a.ShukkabiDate;
    out.Label15 = QStringLiteral("職長ID");
    out.Label16 = QString::number(a.SyokuchoID);
}

} // namespace

EntryLoadResult runEntryLoad(const EntryLoadInput& in)
{
    Session& s = *in.session;
    EntryLoadResult out;
    if (!shared::projectDatabasesExist()) {
        out.outcome = EntryLoadResult::Outcome::NoDatabase;
        out.message = shared::noDatabaseMessage();
        return out;
    }
    QString name;
    bool zavuvMissing = false;
    std::shared_ptr<Database> torvel;
    std::shared_ptr<Database> genba;
    std::shared_ptr<OpeningHold> opening;
    if (!listName(name, zavuvMissing, out) || !noStepHasTheList(name, out) || !openMaster(torvel, out)
        || !holdList(name, genba, opening, out) || !setUpOpening(s, in, name, zavuvMissing, opening, out))
        return out;
    s.dbTorvel = torvel;
    readProject(s, *torvel, name, out);
    if (s.ShukkabiMode == 1)
        shippingLabels(in, s, *torvel, out);
    s.dbGenba = genba;
    // The guards of the rows read the flag of hand-written lines: one the
    // menu could not read beside another program's commit is read now,
    // the list held.
    try {
        settleHandWrittenFlag(s, *genba);
    } catch (const std::exception& e) {
        refuse(out, openFailureMessage(name, e));
        return out;
    }
    out.DBVer = shared::projectDatabaseVersion(*genba);
    if (s.ShukkabiMode == 3)
        processingLabels(in, *genba, out);
    out.processingDateLabelsShown = s.ShukkabiMode == 2;
    out.memberTable = s.ShukkabiMode == 2 ? QStringLiteral("部位名２テーブル") : QStringLiteral("部位名テーブル");
    return out;
}

// ---- Activation in mode 2 ----

ProcessingDateLabels processingDateLabels(const QString& dadorBiText, int32_t dadorSyokuNo)
{
    ProcessingDateLabels out;
    out.SyokuTC = dadorSyokuNo == 9999 ? QStringLiteral(" ") : QString::number(dadorSyokuNo);
    const QString yy = dadorBiText.left(2);
    if (yy.isEmpty() || yy == QStringLiteral("0:")) {
        out.DadorYC = out.DadorMC = out.DadorDC = QStringLiteral(" ");
        return out;
    }
    // Two-digit years up to "90" are of this century.
    out.DadorYC = (yy <= QStringLiteral("90") ? QStringLiteral("20") : QStringLiteral("19")) + yy;
    out.DadorMC = dadorBiText.mid(3, 2);
    out.DadorDC = dadorBiText.mid(6, 2);
    return out;
}

// ---- Get_LastData ----

LastDataBoxes lastDataBoxes(int32_t n, const LastDataSources& src)
{
    LastDataBoxes out;
    if (n >= 2 && src.lineByNumber) {
        if (const auto line = src.lineByNumber(n - 1)) {
            out.prev = *line;
            out.txtHonsu = line->Honsu;
            out.txtKasho = line->Kasho;
        }
    }
    const PreviousLine& p = out.prev;
    out.txtBui = p.Bui;
    out.txtKai = p.Kai;
    out.txtMeisyo = p.Meisyo;
    out.txtFugo = p.Fugo;
    if (src.meisyoNo)
        if (const auto no = src.meisyoNo(p.Meisyo))
            out.txtMeisyoNo = QString::number(*no);
    if (src.fugoNo)
        if (const auto no = src.fugoNo(p.Fugo))
            out.txtFugoNo = QString::number(*no);
    out.txtTori1 = p.Tori1;
    out.txtTori2 = p.Tori2;
    out.txtTori3 = p.Tori3;
    return out;
}

} // namespace qmv::shared::entry
