#include "vosterk1/engine/StartUp.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ProjectLookups.h"
#include "shared/schema/Schema.h"
#include "shared/tally/Tally.h"
#include "vosterk1/engine/WorkListTally.h"
#include "shared/StartRecovery.h"

namespace qmv::vosterk1 {

namespace {

const QString kDador = QStringLiteral("Dador");
const QString kTally = QStringLiteral("重量集計");
// The step a failure of the start is logged under.
const QString kStart = QStringLiteral("vosterk1 start");

int setting(const QString& section, const QString& key, int def)
{
    return Settings::GetSettingInt(kDador, section, key, def);
}

// A colour of ZAVUV.INI [zev]: an empty or missing key gives the default.
int32_t iniColour(const QString& key, int32_t def)
{
    const QString text = Ini::GetPrivateProfileString(QStringLiteral("zev"), key, QString(), kZavuvIni).trimmed();
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    return ok && v >= 0 && v <= 0xFFFFFF ? static_cast<int32_t>(v) : def;
}

// The file opened when it is there and sound, else the message naming it;
// `about` (when given) says where the file comes from and what to do.
std::shared_ptr<Database> openNamed(const QString& path, const QString& table, QString* why,
                                    const QString& about = QString())
{
    const QString end = about + QStringLiteral("\nvosterk1を終了します。");
    // A folder of the name is no missing file: the check below says what it is.
    if (!DataRoot::exists(path)) {
        *why = QStringLiteral("[%1]が見つかりません。").arg(path) + end;
        return nullptr;
    }
    if (const std::optional<DbError> problem = checkDatabaseFile(DataRoot::resolve(path), {table})) {
        *why = shared::handedOnText(kStart, QStringLiteral("[%1]を開けません。").arg(path), *problem, shared::Retry::Start)
               + end;
        return nullptr;
    }
    try {
        return DatabaseRegistry::open(path);
    } catch (const std::exception& e) {
        *why = shared::handedOnText(kStart, QStringLiteral("[%1]を開けません。").arg(path), e, shared::Retry::Start) + end;
        return nullptr;
    }
}

// The rows the tally reads: those with a diameter, a standard length and a
// count. The first one found answers; the list is not counted.
bool hasLinesToTally(Database& workList)
{
    return workList
               .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM 加工テーブル "
                                      "WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL)"))
               .toLongLong()
           != 0;
}

void readProject(Vosterk1App& app)
{
    Session& s = app.session;
    // A name that is no project database's finds no project: the names, the
    // customer and the grade names stay empty and the start goes on.
    if (!shared::isProjectDatabaseName(s.SentakuDBMei))
        return;
    const auto row = shared::findProjectByDataPath(*s.dbTorvel, shared::trimmedProjectDatabaseName(s.SentakuDBMei));
    if (!row)
        return;
    s.CurKojNo = row->number;
    s.CurKojNa = row->name.value_or(QString());
    s.CurKojLongNa = row->longName.value_or(QString());
    s.CurKojKugiriSu = row->split.value_or(0);
    s.CurTorihikiCd = row->customerCode.value_or(0);
    if (s.dbKyaku)
        if (const auto name = shared::customerName(*s.dbKyaku, s.CurTorihikiCd))
            s.CurTorihikiNa = *name;
}

} // namespace

void readSettings(Vosterk1App& app)
{
    app.Ichigyou_Irowake = setting(kTally, QStringLiteral("一行おきの色分け"), 1);
    app.Meisai_JyuuryoHyouji = setting(kTally, QStringLiteral("明細画面重量表示"), 0);
    app.Gyou_HaikeiIro = iniColour(QStringLiteral("行の背景色"), 0xFFFFC0);
    app.Moji_Iro = iniColour(QStringLiteral("文字の色"), 0);
    app.session.SyukeiPrinterName = Settings::GetSetting(kDador, QStringLiteral("プリンタ"), QStringLiteral("集計用ドライバ名"),
                                                         QStringLiteral("EPSON VP-4200"));
    app.Hizuke_Hyouki = static_cast<int16_t>(setting(kTally, QStringLiteral("日付表記"), 1));
    app.Suuryou_Title = static_cast<int16_t>(setting(kTally, QStringLiteral("数量表タイトル"), 1));
    app.HozonFlag = static_cast<int16_t>(setting(QStringLiteral("集計保存"), QStringLiteral("フラグ"), 0));
    app.JyuuryoMeisai = static_cast<int16_t>(setting(QStringLiteral("zev"), QStringLiteral("重量集計明細"), 1));
    app.Memo_InsatuIchi = Settings::GetSetting(kDador, QStringLiteral("zev"), QStringLiteral("明細書メモ印刷位置"),
                                               QStringLiteral("0"));
    // Any stored position but 1 shows 中上 and is taken as it.
    app.Hizuke_InjiIchi = setting(kTally, QStringLiteral("日付印字位置"), 0) == 1 ? 1 : 0;
    app.NaiFutosa_Insatu = setting(kTally, QStringLiteral("重量の無い太さの印字"), 0);
}

StartOutcome startUp(Vosterk1App& app)
{
    StartOutcome out;
    Session& s = app.session;
    out.messages << shared::recoverLeftovers(s);
    // The work list does not need ZAVUV.INI; its project name and colours
    // do, and an unreadable file is said rather than read as empty.
    if (const QString unreadable = shared::unreadableSettingsText(kZavuvIni); !unreadable.isEmpty())
        out.messages << unreadable;
    s.SentakuDBMei = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(), kZavuvIni);
    // The switches first: HozonFlag decides where the first tally starts.
    readSettings(app);

    QString why;
    app.dbWzoririMei =
        openNamed(QString::fromLatin1(schema::kWzoririMei), QStringLiteral("加工テーブル"), &why, kWorkListOrigin);
    if (app.dbWzoririMei)
        s.dbTorvel = openNamed(QString::fromLatin1(schema::kTorvel), QStringLiteral("工事テーブル"), &why);
    if (!app.dbWzoririMei || !s.dbTorvel) {
        out.end = true;
        out.messages << why;
        return out;
    }
    // The customer names are the customer master's; without a readable file
    // the customer stays empty.
    const QString kyaku = QString::fromLatin1(schema::kKyaku);
    if (DataRoot::isFile(kyaku) && databaseFileIsSound(DataRoot::resolve(kyaku), {QStringLiteral("T_取引先")}))
        s.dbKyaku = DatabaseRegistry::open(kyaku);

    try {
        out.missingGrades = shared::loadGradeNames(s, *s.dbTorvel, 1, 10);
        readProject(app);
    } catch (const DbError& e) {
        out.messages << shared::handedOnText(kStart, QStringLiteral("ＳＤ名と工事を読めませんでした。"), e, shared::Retry::Start);
    }

    WorkListRun run;
    try {
        // A work list with no line to tally would show a table of zeros under
        // the project's names: it is said, as a missing one is.
        if (!hasLinesToTally(*app.dbWzoririMei)) {
            out.end = true;
            out.messages << QStringLiteral("[%1]には集計する加工データ（太さ・伸定尺・本数のある行）がありません。")
                                    .arg(QString::fromLatin1(schema::kWzoririMei))
                                + kWorkListOrigin + QStringLiteral("\nvosterk1を終了します。");
            return out;
        }
        run = tallyWorkList(app);
    } catch (const std::exception& e) {
        // A work list whose rows cannot be read (a table of another layout).
        out.end = true;
        out.messages << shared::handedOnText(kStart, QStringLiteral("[%1]を読めません。").arg(QString::fromLatin1(schema::kWzoririMei)),
                                             e, shared::Retry::Start)
                            + kWorkListOrigin + QStringLiteral("\nvosterk1を終了します。");
        return out;
    }
    if (run.storeMessage)
        out.messages << *run.storeMessage;
    app.tally = std::make_shared<const shared::tally::TallyResult>(std::move(run.result));
    return out;
}

} // namespace qmv::vosterk1
