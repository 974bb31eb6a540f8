/*
 * Fills the program state from the settings store and the master database, and builds the texts
 * the start shows. The reading steps write into ZoririApp and its Session and keep nothing of
 * their own, so they can be called singly or through the grouping functions. Within the closing
 * settings the order counts: month and day must be in place before the business year is worked out
 * from them. The message builders only return text; showing it and ending the program is left to
 * the caller.
 */
#include "zoriri/engine/StartUp.h"

#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "shared/FileProblems.h"
#include "shared/JisyaSettings.h"
#include "shared/SwitchSet.h"
#include "shared/tally/ReportPeriods.h"

namespace qmv::zoriri::startup {

namespace {
const QString kDador = QStringLiteral("Dador");
} // namespace

int16_t setting16(const QString& app, const QString& section, const QString& key, int defaultValue)
{
    const int v = Settings::GetSettingInt(app, section, key, defaultValue);
    // The range is tested before the cast, so a stored 40000 gives the default instead of wrapping
    // to a negative number. The default itself is cast untested and must fit 16 bits.
    return v < -32768 || v > 32767 ? static_cast<int16_t>(defaultValue) : static_cast<int16_t>(v);
}

QString readJisyaMei()
{
    return shared::jisyaValue(QStringLiteral("会社名"));
}

void readRunnerNames(Session& s)
{
    s.JisyaMei = readJisyaMei();
    s.ComputerName = SystemInfo::computerName();
    s.UserName = SystemInfo::userName();
}

void readReaderSwitches(ZoririApp& app)
{
    app.ReaderLayout = shared::readSwitch(QStringLiteral("ReaderLayout"));
    app.ReaderGamen = shared::readSwitch(QStringLiteral("ReaderGamen"));
}

// Some setting names differ from the fields they fill, such as KakouchoZoriri for KakouchoJyuuryo
// and ToriKaiInji for TooriKaiInji. switchValue in Switches.cpp pairs the same names with the same
// fields, so a change here has to be made there too.
void readStartSwitches(ZoririApp& app)
{
    readReaderSwitches(app);
    app.session.ShukkabiMode = shared::readSwitch(QStringLiteral("ShukkabiMode"));
    app.KakouchoJyuuryo = shared::readSwitch(QStringLiteral("KakouchoZoriri"));
    app.TooriKaiInji = shared::readSwitch(QStringLiteral("ToriKaiInji"));
    app.TeijyakuCheck = shared::readSwitch(QStringLiteral("TeijyakuCheck"));
    app.EfuGyou = shared::readSwitch(QStringLiteral("EfuGyo"));
    app.EfuHouhou = shared::readSwitch(QStringLiteral("EfuHouhou"));
    app.AutoDadorUmu = shared::readSwitch(QStringLiteral("AutoDadorUmu"));
    app.Teijyaku13Umu = shared::readSwitch(QStringLiteral("Teijyaku13Umu"));
}

void readPrinterSettings(ZoririApp& app)
{
    app.session.SyukeiPrinterName = Settings::GetSetting(kDador, QStringLiteral("プリンタ"),
                                                         QStringLiteral("集計用ドライバ名"),
                                                         QStringLiteral("EPSON VP-4200"));
    app.EfuDriverName = Settings::GetSetting(kDador, QStringLiteral("プリンタ"), QStringLiteral("エフ用ドライバ名"),
                                             QStringLiteral("EPSON VP-4200"));
    // This one is stored under Nippo, not under Dador like the two driver names.
    app.TeiToriKubun = Settings::GetSetting(QStringLiteral("Nippo"), QStringLiteral("印刷"),
                                            QStringLiteral("定尺取付区分"), QStringLiteral("1"));
}

void readDateSettings(ZoririApp& app, const QDate& today)
{
    const QString zorez = QStringLiteral("Zorez");
    const QString section = QStringLiteral("日付");
    app.session.NyuryokuReki = Settings::GetSettingBool(zorez, section, QStringLiteral("入力暦"), true);
    // The era name and its first year belong together: 平成 1 is 1989. A changed default for one
    // needs the matching default for the other.
    app.Nengou = Settings::GetSetting(zorez, section, QStringLiteral("年号"), QStringLiteral("平成"));
    app.session.KaisiNen = Settings::GetSetting(zorez, section, QStringLiteral("開始年"), QStringLiteral("1989"));
    readClosingSettings(app, today, QStringLiteral("1"), QStringLiteral("1"));
}

void readClosingSettings(ZoririApp& app, const QDate& today, const QString& defaultMonth, const QString& defaultDay)
{
    const QString zorez = QStringLiteral("Zorez");
    const QString section = QStringLiteral("日付");
    app.ShimeTsuki = Settings::GetSetting(zorez, section, QStringLiteral("締月"), defaultMonth);
    app.ShimeBi = Settings::GetSetting(zorez, section, QStringLiteral("締日"), defaultDay);
    // A stored year is taken as it stands. Without one the business year is
    // the one that holds today, whatever month and day close it: next year's
    // would put this month's work under the year before.
    const QString year = QStringLiteral("締年");
    // Whether a year is stored is remembered in a flag, because ShimeNen is filled either way and
    // no longer shows where it came from. closingYearOn relies on the flag when it is called again
    // on a later day.
    app.ShimeNenFromToday = !Settings::HasSetting(zorez, section, year);
    app.ShimeNen = app.ShimeNenFromToday ? QString() : Settings::GetSetting(zorez, section, year);
    closingYearOn(app, today);
}

// Needs ShimeTsuki, ShimeBi and ShimeNenFromToday to be set, which readClosingSettings does before
// it calls this. The year is written as text, zero-padded to four digits. With a stored year the
// call changes nothing, so it can be repeated freely.
void closingYearOn(ZoririApp& app, const QDate& today)
{
    if (app.ShimeNenFromToday)
        app.ShimeNen = QStringLiteral("%1").arg(shared::tally::closingYearHolding(today, app.ShimeTsuki, app.ShimeBi),
                                                4, 10, QLatin1Char('0'));
}

void readTallyPrintSettings(ZoririApp& app)
{
    app.Hizuke_Hyouki = shared::readSwitch(QStringLiteral("Hizuke_Hyouki"));
    app.Taihi_Koumoku = shared::readSwitch(QStringLiteral("Taihi_Koumoku"));
    app.Suuryou_Title = shared::readSwitch(QStringLiteral("Suuryou_Title"));
}

// Reading the dates also settles the closing year, so `today` has to be the day the program is
// working on.
void readReportSettings(ZoririApp& app, const QDate& today)
{
    readPrinterSettings(app);
    readDateSettings(app, today);
    readTallyPrintSettings(app);
}

void readSecondMenuSwitches(ZoririApp& app)
{
    app.session.DadorCenterUmu = shared::readSwitch(QStringLiteral("DadorCenterUmu"));
    app.EfuKeijouSyousai = shared::readSwitch(QStringLiteral("EfuKeijoSyosai"));
    app.TeijyakuToritsuke = shared::readSwitch(QStringLiteral("KakoubiSyukeiKubun"));
}

namespace {
const QString kMaster = QStringLiteral("TORVEL.MDB");
const QString kWhenBusy = QStringLiteral("他のプログラムが使用中の場合はそのプログラムを終了してから、");
const QString kEnds = QStringLiteral("プログラムを終了します。");
} // namespace

QString notAMasterMessage()
{
    return QStringLiteral("%1 はマスターデータベースではありません（工事テーブルかそのデータパスの列がありません）。").arg(kMaster)
           + QLatin1Char('\r') + QStringLiteral("このファイルには何も書き込みません。バックアップから戻してから、もう一度起動して下さい。")
           + QLatin1Char('\r') + kEnds;
}

// Logs the failure before building the text, so the call has a side effect and belongs where the
// error is caught, once per failure. A DbError that names its file gets the shared explanation for
// file problems. Any other exception, including a DbError without a file, shows its own text with
// the advice to close other programs or restore a backup.
QString masterUnreadableMessage(const std::exception& e)
{
    shared::logFailure(kMaster, e);
    const QString head = QStringLiteral("マスターデータベース %1 を開けません。").arg(kMaster) + QLatin1Char('\r');
    if (const auto* db = dynamic_cast<const DbError*>(&e); db && !db->file.isEmpty())
        return head + shared::fileProblemText(*db, shared::Retry::Start) + QLatin1Char('\r') + kEnds;
    return head + QString::fromUtf8(e.what()) + QLatin1Char('\r') + kWhenBusy
           + QStringLiteral("壊れている場合はバックアップから戻してから、もう一度起動して下さい。") + QLatin1Char('\r') + kEnds;
}

QString masterUpgradeFailedMessage(const QStringList& errors, bool ending)
{
    // value(0) gives an empty text for an empty list, so the message then has a blank line in
    // place of the cause.
    return QStringLiteral("マスターデータベース %1 を更新できませんでした。").arg(kMaster) + QLatin1Char('\r')
           + errors.value(0) + QLatin1Char('\r') + (ending ? kEnds : QStringLiteral("このまま続けます。"));
}

// Fields outside the chosen set keep what the session held before. After Short, CurKojLongNa and
// CurKojKugiriSu may therefore still belong to the previous project, and after Selection the split
// point may.
void takeProject(Session& s, const shared::CurrentProjectRow& row, ProjectFields fields)
{
    s.CurKojNo = row.number;
    s.CurKojNa = row.name.value_or(QString());
    s.CurTorihikiCd = row.customerCode.value_or(0);
    if (fields == ProjectFields::Short)
        return;
    s.CurKojLongNa = row.longName.value_or(QString());
    if (fields == ProjectFields::Full && row.split)
        s.CurKojKugiriSu = *row.split;
}

QList<int> loadGradeNames(Session& s, Database& torvel, int first, int last)
{
    return shared::loadGradeNames(s, torvel, first, last, {.nullNameKeepsOld = true, .failedReadIsMissing = true});
}

QString slotText(int32_t slotNo)
{
    // Cuts from the right, so 12 becomes "00012" and then "012". A number above 999 loses its
    // leading digits: 1234 shows as "234".
    return (QStringLiteral("000") + QString::number(slotNo)).right(3);
}

bool projectChosen(const Session& s)
{
    // A slot without a name is no project yet (the entry keys send such a
    // slot to project selection): a fresh data folder's slot 1 is one.
    return s.CurKojNo != 0 && !s.CurKojNa.trimmed().isEmpty();
}

// Goes by projectChosen and not by the number alone, so slot 1 without a name shows "000".
// projectNameText makes the same test, which keeps number and name in step.
QString projectNumberText(const Session& s)
{
    return slotText(projectChosen(s) ? s.CurKojNo : 0);
}

QString projectNameText(const Session& s)
{
    return projectChosen(s) ? s.CurKojNa : kNoProjectText;
}

} // namespace qmv::zoriri::startup
