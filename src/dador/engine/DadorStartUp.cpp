#include "dador/engine/DadorStartUp.h"

#include "dador/engine/SiteShapes.h"
#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/process/ProcessRunner.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/ListPass.h"
#include "shared/SwitchSet.h"
#include "shared/entry/EntryLoad.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/tags/TagRows.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/MasterUpgrade.h"
#include "zoriri/engine/StartUp.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <QDate>
#include <QRegularExpression>

namespace qmv::dador {

namespace handoff = shared::handoff;
namespace startup = zoriri::startup;

void readDadorStartSwitches(DadorApp& app)
{
    startup::readStartSwitches(app.shared);
    // Dador's own default for the reader layout (0: no reader).
    app.shared.ReaderLayout = app.shared.entry.profile->readReaderLayout();
    // The standard-length choice reads the switch from the session, as in
    // every program.
    app.shared.session.TeijyakuTableUmu = shared::readSwitch(QStringLiteral("TeijyakuTableUmu"));
}

void readDadorActivationSwitches(DadorApp& app)
{
    zoriri::ZoririApp& z = app.shared;
    z.EfuKeijouSyousai = shared::readSwitch(QStringLiteral("EfuKeijoSyosai"));
    z.TeijyakuToritsuke = shared::readSwitch(QStringLiteral("KakoubiSyukeiKubun"));
    z.NouhinUchiwakeUmu = shared::readSwitch(QStringLiteral("NouhinUchiwakeUmu"));
    z.session.DadorCenterUmu = shared::readSwitch(QStringLiteral("DadorCenterUmu"));
    z.session.DotUmu = shared::readSwitch(QStringLiteral("DotUmu"));
    z.ReaderLayout = z.entry.profile->readReaderLayout();
}

void readMenuSettings(DadorApp& app, const QDate& today)
{
    zoriri::startup::readReportSettings(app.shared, today);
    readDadorClosingDefaults(app, today);
}

void readDadorClosingDefaults(DadorApp& app, const QDate& today)
{
    startup::readClosingSettings(app.shared, today, QStringLiteral("12"), QStringLiteral("31"));
}

int16_t readHiroikhnVer()
{
    const QString path = QString::fromLatin1(schema::kHiroiTemplate);
    if (!DataRoot::isFile(path))
        return 0;
    try {
        auto db = DatabaseRegistry::open(path, false);
        const QVariant v = db->scalar(QStringLiteral("SELECT バージョン FROM データーベースバージョン LIMIT 1"));
        DatabaseRegistry::release(path);
        return static_cast<int16_t>(vb::Val(v.toString()));
    } catch (const std::exception&) {
        return 0;
    }
}

MasterStep upgradeMaster(DadorApp& app)
{
    Session& s = app.shared.session;
    MasterStep out;
    const QString path = QString::fromLatin1(schema::kTorvel);
    try {
        auto master = DatabaseRegistry::open(path, false);
        zoriri::MasterUpgradeInput in;
        in.computerName = s.ComputerName;
        in.userName = s.UserName;
        in.jisyaMei = s.JisyaMei;
        in.efuHouhou = app.shared.EfuHouhou;
        in.shapeKinds = true;
        in.now = SystemInfo::now();
        const zoriri::MasterUpgradeResult r = zoriri::upgradeMasterDatabase(*master, in);
        if (r.notAMaster) {
            master.reset();
            DatabaseRegistry::release(path);
            return {true, startup::notAMasterMessage()};
        }
        // A table that needs a restart: the program ends only when the table
        // exists now.
        if (r.memberTable2Created && master->tableExists(QStringLiteral("部位名２テーブル")))
            return {true, zoriri::kMemberTable2Message};
        if (r.createdTables.contains(QStringLiteral("メーカー名テーブル"))
            && master->tableExists(QStringLiteral("メーカー名テーブル")))
            return {true, kMakerTableMessage};
        if (!r.errors.isEmpty())
            return {!r.layoutComplete, startup::masterUpgradeFailedMessage(r.errors, !r.layoutComplete)};
    } catch (const std::exception& e) {
        return {true, startup::masterUnreadableMessage(e)};
    }
    return out;
}

namespace {

// The start's work on the list of `list`, in its order; a statement that
// gives way to a step stops it there (each part is one transaction).
void prepareList(shared::ListWrites& list, Session& s, SiteStep& out)
{
    Database& genba = list.db();
    // A file without its processing list (empty, or some other file) is
    // not written into: the activation names it and offers selection.
    if (!genba.tableExists(QStringLiteral("加工テーブル")))
        return;
    if (ProcessRunner::instance().isInstalled(kSuccessor) && genba.tableExists(QStringLiteral("データーベースバージョン"))) {
        const QVariant v = genba.scalar(QStringLiteral("SELECT バージョン FROM データーベースバージョン LIMIT 1"));
        if (vb::Val(v.toString()) > 6) {
            out.successorDue = true;
            return;
        }
    }
    // Take-off programs from version 4 on write eight-character codes:
    // a list still declared with five is widened and the program ends
    // once, as after the other changes of layout.
    const QString table = QStringLiteral("加工テーブル");
    const QString code = QStringLiteral("符号");
    if (s.HiroikhnVer >= 4 && genba.declaredTextSize(table, code) == 5) {
        try {
            genba.widenTextColumn(table, code, 8);
        } catch (const std::exception& e) {
            if (list.gaveUp(e))
                throw;
            // Left as it was; the next start tries again.
        }
        if (genba.declaredTextSize(table, code) == 8) {
            out.ends = true;
            out.message = kCodeWidenedMessage;
            return;
        }
    }
    // The tag tables and the material symbols, each made whole or not at
    // all; existing symbols stay.
    for (const char* name : {"エフ管理テーブル", "エフテーブル"}) {
        const QString tag = QString::fromUtf8(name);
        if (!genba.tableExists(tag)) {
            auto tx = genba.transaction();
            genba.createTable(schema::table(tag));
            tx.commit();
        }
    }
    try {
        upgradeSiteShapeTable(genba, s.dbTorvel.get(), s.HiroikhnVer);
    } catch (const std::exception& e) {
        if (list.gaveUp(e))
            throw;
        // The shapes stay as the last start left them; the list itself
        // does not read them.
    }
    zoriri::project::ensureMaterialSymbols(genba, std::nullopt);
    auto tx = genba.transaction();
    // The steel class of screw shapes is always 4, of slit bars 5.
    genba.exec(QStringLiteral(
        "UPDATE 加工テーブル SET 予備2 = 4 WHERE (形状No BETWEEN 138 AND 143 OR 形状No BETWEEN 162 AND 163 "
        "OR 形状No BETWEEN 166 AND 174 OR 形状No BETWEEN 176 AND 177) AND (予備2 IS NULL OR 予備2 <> 4)"));
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = 5 WHERE 名称 IN (?, ?) AND (予備2 IS NULL OR 予備2 <> 5)"),
               {QStringLiteral("縦ｽﾘｯﾄ筋　"), QStringLiteral("横ｽﾘｯﾄ筋　")});
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 圧接 = 0 WHERE 圧接 IS NULL"));
    tx.commit();
}

// The project database of the session when it is there; null otherwise.
std::shared_ptr<Database> openSiteDatabase(const Session& s)
{
    const QString path = handoff::projectDatabasePath(s.SentakuDBMei);
    if (path.isEmpty() || !DataRoot::isFile(path))
        return nullptr;
    return DatabaseRegistry::open(path, false);
}

} // namespace

SiteStep prepareSiteDatabase(DadorApp& app)
{
    Session& s = app.shared.session;
    SiteStep out;
    try {
        auto genba = openSiteDatabase(s);
        if (!genba)
            return out;
        // While another program's step has the list the start goes on at
        // once: the work is owed, and done at the next return to the menu.
        SiteStep step;
        out.left = !shared::runListPass(*genba, kSiteStartPass,
                                        [&](shared::ListWrites& list) { prepareList(list, s, step); });
        if (!out.left)
            out = step;
    } catch (const std::exception& e) {
        // The activation names the file and offers project selection.
        Q_UNUSED(e);
    }
    return out;
}

SiteStep upgradeForWeightEntry(DadorApp& app)
{
    Session& s = app.shared.session;
    const MasterStep master = upgradeMaster(app);
    if (!master.message.isEmpty() || master.ends)
        return {master.ends, master.message, false};
    shared::entry::openDadorTM();
    const QString path = handoff::projectDatabasePath(s.SentakuDBMei);
    if (path.isEmpty() || !DataRoot::isFile(path))
        return {};
    try {
        auto genba = DatabaseRegistry::open(path, false);
        zoriri::GenbaUpgradeInput in;
        in.variant = zoriri::GenbaUpgradeVariant::SecondMenu;
        in.shukkabiMode = s.ShukkabiMode;
        // Beside another program's step the upgrade is left; the entry
        // says the step.
        zoriri::GenbaUpgradeResult r;
        shared::runListPass(*genba, QString(),
                            [&](shared::ListWrites& list) { r = zoriri::Upgrade_GenbaDB(list, in); });
        if (r.endProgram)
            return {true, zoriri::kDateTableMessage, false};
    } catch (const std::exception& e) {
        // The entry names the file when it cannot open it.
        Q_UNUSED(e);
    }
    return {};
}

void fillGradesAndMakers(shared::ListWrites& list, Database& torvel, int32_t slotNo)
{
    static const int kDiameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
    Database& genba = list.db();
    QVariantMap grades;
    if (slotNo > 0) {
        const auto rows = torvel.rows(QStringLiteral("SELECT * FROM 工事テーブル WHERE 番号 = ?"), {slotNo});
        if (!rows.empty())
            grades = rows.front();
    }
    if (!genba.tableExists(QStringLiteral("加工テーブル")) || !genba.columnExists(QStringLiteral("加工テーブル"), QStringLiteral("SD"))
        || !genba.columnExists(QStringLiteral("加工テーブル"), QStringLiteral("メーカー")))
        return;
    auto tx = genba.transaction();
    for (int d : kDiameters) {
        const QVariant v = grades.value(QStringLiteral("SD%1").arg(d));
        const qint64 code = v.isNull() ? 0 : v.toLongLong();
        // 16 mm: class 2 is a U bar; an empty class counts as a deformed bar.
        const QString extra = d == 16 ? QStringLiteral(" AND (予備2 IS NULL OR 予備2 <> 2)") : QString();
        genba.exec(QStringLiteral("UPDATE 加工テーブル SET SD = ?, メーカー = 0 WHERE 太さ = ?") + extra, {code, d});
    }
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET SD = 0, メーカー = 0 WHERE 太さ IN (6, 7, 9, 11, 12, 16) AND 予備2 = 2"));
    tx.commit();
}

bool fillGradesAndMakers(DadorApp& app)
{
    Session& s = app.shared.session;
    if (!s.dbTorvel)
        return true;
    try {
        auto genba = openSiteDatabase(s);
        if (!genba)
            return true;
        return shared::runListPass(*genba, kGradesPass, [&](shared::ListWrites& list) {
            fillGradesAndMakers(list, *s.dbTorvel, s.CurKojNo);
        });
    } catch (const std::exception&) {
        // The activation reports a project database it cannot use.
        return true;
    }
}

SiteStep finishOwedStart(DadorApp& app)
{
    Session& s = app.shared.session;
    std::shared_ptr<Database> genba;
    try {
        genba = openSiteDatabase(s);
    } catch (const std::exception&) {
        // The activation reports a project database it cannot use.
    }
    if (!genba)
        return {};
    SiteStep out;
    if (shared::passOwed(*genba, kSiteStartPass)) {
        out = prepareSiteDatabase(app);
        if (out.ends || out.successorDue)
            return out;
    }
    if (s.dbTorvel) {
        try {
            shared::finishOwedPass(*genba, kGradesPass, [&](shared::ListWrites& list) {
                fillGradesAndMakers(list, *s.dbTorvel, s.CurKojNo);
            });
        } catch (const std::exception&) {
            // The activation reports a project database it cannot use.
        }
    }
    return out;
}

ActivationStep activate(DadorApp& app, const shared::Hourglass& hourglass)
{
    zoriri::ZoririApp& z = app.shared;
    Session& s = z.session;
    ActivationStep out;
    // A project database not made yet is made from the template; without a
    // template the file is named and another project can be chosen.
    if (handoff::isUsableSentakuDBMei(s.SentakuDBMei)) {
        try {
            zoriri::project::ensureSiteDatabase(s.SentakuDBMei);
        } catch (const std::exception& e) {
            out.message = zoriri::activationFailureMessage(s.SentakuDBMei, e);
            out.selectProject = true;
            return out;
        }
    }
    // What the start left beside another program's step is done first,
    // ending the program where the start would have.
    if (const SiteStep owed = finishOwedStart(app); owed.ends || owed.successorDue) {
        out.ends = owed.ends;
        out.successorDue = owed.successorDue;
        out.message = owed.message;
        return out;
    }
    const zoriri::ActivationResult r = zoriri::activateDadorStartForm(z, hourglass);
    // Back from an entry that could not open the list, the same problem of
    // the same file has been said already.
    const bool said = shared::takeAlreadySaid(r.failure.value_or(DbError(std::string())));
    if (!r.ok) {
        out.message = said ? QString() : r.error;
        if (r.unusableName || r.projectUnusable)
            out.selectProject = true;
        else
            out.ends = true;
        return out;
    }
    if (r.upgrade.endProgram) {
        out.ends = true;
        out.message = zoriri::kDateTableMessage;
        return out;
    }
    // The gaps in the line numbers go to the day log after the commit.
    if (!r.upgrade.missingRows.isEmpty() && s.DadorLogOpen == 1) {
        const QString time = SystemInfo::now().toString(QStringLiteral("HH:mm:ss"));
        for (qint64 gyo : r.upgrade.missingRows)
            DayLog::appendQuoted(s.DadorLogPath, QStringLiteral(" 行データが欠落しています ") + QString::number(gyo) + time);
    }
    if (s.dbGenba) {
        try {
            // Left, as the pass above, while another program's step has the
            // list: owed then, and done by the tag print's opening if no
            // return to the menu did it before.
            shared::runListPass(*s.dbGenba, shared::tags::kTagMarksPass, shared::tags::clearTagMarks);
        } catch (const DbError&) {
            // The marks are cleared at the next return.
        }
    }
    const QString callPrg = handoff::readZivarir(handoff::kCallPrg);
    if (callPrg.mid(13).startsWith(kPelmora, Qt::CaseInsensitive)) {
        handoff::writeZivarir(handoff::kCallPrg, kCallPrgAfterPelmora);
        out.pelmoraHandOver = true;
    }
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, handoff::kFromSecondMenu);
    return out;
}

QList<std::pair<int32_t, QString>> foremen(Database& torvel)
{
    QList<std::pair<int32_t, QString>> out;
    for (const QVariantMap& row :
         torvel.rows(QStringLiteral("SELECT 番号, 職長名 FROM 部位名２テーブル ORDER BY 番号")))
        out.append({row.value(QStringLiteral("番号")).toInt(), row.value(QStringLiteral("職長名")).toString().trimmed()});
    return out;
}

void writePellunHandOver(const QString& kakoubiDate, int32_t syokuchoNo)
{
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    const QString section = QStringLiteral("データ");
    Ini::WritePrivateProfileString(section, QStringLiteral("加工日"), kakoubiDate, ini);
    // A sign position, then the digits, as the number is written as text.
    const QString number = syokuchoNo < 0 ? QString::number(syokuchoNo) : QLatin1Char(' ') + QString::number(syokuchoNo);
    Ini::WritePrivateProfileString(section, QStringLiteral("職長No"), number, ini);
}

} // namespace qmv::dador
