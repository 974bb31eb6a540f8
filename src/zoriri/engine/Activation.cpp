#include "zoriri/engine/Activation.h"

#include "platform/core/DataRoot.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/HandWrittenFlag.h"
#include "shared/ListPass.h"
#include "shared/TeijyakuLimits.h"
#include "shared/entry/ShapeClasses.h"
#include "shared/list/ListColumnsUpgrade.h"
#include "zoriri/engine/StartUp.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <exception>

namespace qmv::zoriri {

namespace {

// Opens the project database and runs the upgrade; its layout is checked only
// the first time this opened database is seen. A file that cannot be read,
// or that holds no processing list, is let go again and not written into.
void openAndUpgrade(ZoririApp& app, GenbaUpgradeVariant variant, ActivationResult& out,
                    shared::entry::ShapeClassTable* shapeClasses = nullptr)
{
    Session& s = app.session;
    const QString path = shared::handoff::projectDatabasePath(s.SentakuDBMei);
    if (path.isEmpty()) {
        out.ok = false;
        out.unusableName = true;
        out.error = shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei);
        return;
    }
    out.file = s.SentakuDBMei.trimmed();
    s.dbGenba.reset();
    auto letGo = [&](const QString& error) {
        s.dbGenba.reset();
        DatabaseRegistry::release(path);
        out.ok = false;
        out.projectUnusable = true;
        out.error = error;
    };
    try {
        s.dbGenba = DatabaseRegistry::open(path, false);
        GenbaUpgradeInput in;
        in.variant = variant;
        in.shukkabiMode = s.ShukkabiMode;
        in.dadorCenterUmu = s.DadorCenterUmu;
        in.checkLayout = app.genbaSchemaChecked.lock() != s.dbGenba;
        in.shapeClasses = shapeClasses;
        // The classes the shapes force are read afresh each time, from the
        // project database's own shapes from take-off version 4 on (so
        // only once it is open): beside a step's commit, which holds it
        // against reading too, the pass is left with them.
        bool classesRead = true;
        if (shapeClasses)
            classesRead = shared::readBesideSteps(
                *s.dbGenba, [&] { *shapeClasses = shared::entry::loadShapeClasses(*app.entry.profile, s); });
        // While another program's step has the list, the pass is left for
        // the next activation: the menu answers at once.
        const bool ran = classesRead && shared::runListPass(*s.dbGenba, QString(), [&](shared::ListWrites& list) {
            out.upgrade = Upgrade_GenbaDB(list, in);
            // The entry form binds the later list columns (行ステータス
            // among them); an older file gets them once per opening.
            if (in.checkLayout && out.upgrade.hasProcessingList && !out.upgrade.leftBusy)
                shared::list::addMissingListColumns(list.db(), shared::list::entryListColumns());
        });
        if (!ran) {
            out.upgrade = GenbaUpgradeResult{};
            out.upgrade.leftBusy = true;
        }
        if (!out.upgrade.hasProcessingList) {
            letGo(notAProjectDatabaseMessage(out.file));
            return;
        }
        if (in.checkLayout && !out.upgrade.endProgram && !out.upgrade.leftBusy)
            app.genbaSchemaChecked = s.dbGenba;
    } catch (const DbError& e) {
        letGo(e.kind == DbError::Kind::ReadOnly ? readOnlyProjectMessage(out.file) : activationFailureMessage(out.file, e));
        out.projectBusy = e.kind == DbError::Kind::Busy;
        out.failure = e;
        return;
    }
    // The start forms' flag of hand-written lines is a read, taken whatever
    // became of the pass: the guards of the entries rely on it.
    if (out.upgrade.tegakiFlag) {
        s.TegakiFlag = *out.upgrade.tegakiFlag;
        shared::setPassOwed(*s.dbGenba, shared::kHandWrittenFlag, false);
    } else if (variant != GenbaUpgradeVariant::SecondMenu) {
        shared::takeHandWrittenFlag(s, *s.dbGenba);
    }
}

// The steps both activations share around their own: the data folder and
// the standard-length limits first; any failure ends in a report.
template <typename Steps> ActivationResult activate(ZoririApp& app, const shared::Hourglass& hourglass, Steps steps)
{
    ActivationResult out;
    try {
        refreshStandardLengthLimits(app, hourglass);
        steps(out);
    } catch (const std::exception& e) {
        out.ok = false;
        out.error = activationFailureMessage(out.file.isEmpty() ? app.session.SentakuDBMei.trimmed() : out.file, e);
    }
    return out;
}

} // namespace

QString activationFailureMessage(const QString& file, const std::exception& e)
{
    shared::logFailure(QStringLiteral("工事データベース ") + file, e);
    const QString head = QStringLiteral("工事データベース %1 を開けませんでした。").arg(file) + QLatin1Char('\r');
    if (const auto* db = dynamic_cast<const DbError*>(&e); db && !db->file.isEmpty())
        return head + shared::fileProblemText(*db, shared::Retry::Start);
    return head + QString::fromUtf8(e.what()) + QLatin1Char('\r')
           + QStringLiteral("他のプログラムが使用中の場合はそのプログラムを終了してから、壊れている場合はバックアップから戻してから、"
                            "もう一度起動して下さい。");
}

QString readOnlyProjectMessage(const QString& file)
{
    return QStringLiteral("工事データベース %1 に書き込めません。").arg(file) + QLatin1Char('\r')
           + QStringLiteral("ファイルかデータフォルダーが読み取り専用になっています。書き込めるようにしてから、"
                            "もう一度起動するか、別の工事を選択して下さい。");
}

QString notAProjectDatabaseMessage(const QString& file)
{
    return QStringLiteral("工事データベース %1 は空か、加工テーブルがありません。").arg(file) + QLatin1Char('\r')
           + QStringLiteral("このファイルは使いません。バックアップから戻すか、別の工事を選択して下さい。");
}

void refreshStandardLengthLimits(ZoririApp& app, const shared::Hourglass& hourglass)
{
    app.session.DataFolder = QStringLiteral("\\Qmv\\Data\\");
    shared::Copy_KihonchiDB(app.session);
    shared::DoKihonchiRead(app.session, shared::Retry::Start, hourglass);
    shared::Write_KakouchoIni(app.session);
}

ActivationResult activateStartForm(ZoririApp& app, const shared::Hourglass& hourglass)
{
    app.ZoririFlag = 1;
    return activate(app, hourglass, [&app](ActivationResult& out) {
        Session& s = app.session;
        s.SentakuDBMei = project::selectedSiteDatabaseName(s.CurKojNo);
        project::ensureSiteDatabase(s.SentakuDBMei);
        openAndUpgrade(app, GenbaUpgradeVariant::StartForm, out);
    });
}

ActivationResult activateSecondMenu(ZoririApp& app, const shared::Hourglass& hourglass)
{
    app.ToriAddFlag = 0;
    return activate(app, hourglass, [&app](ActivationResult& out) {
        startup::readSecondMenuSwitches(app);
        if (app.session.SentakuDBMei.trimmed().isEmpty()) {
            out.ok = false;
            out.unusableName = true;
            out.error = shared::handoff::unusableSentakuDBMeiMessage(app.session.SentakuDBMei);
            return;
        }
        openAndUpgrade(app, GenbaUpgradeVariant::SecondMenu, out);
    });
}

ActivationResult activateDadorStartForm(ZoririApp& app, const shared::Hourglass& hourglass)
{
    app.ToriAddFlag = 0;
    return activate(app, hourglass, [&app](ActivationResult& out) {
        Session& s = app.session;
        if (s.SentakuDBMei.trimmed().isEmpty()) {
            out.ok = false;
            out.unusableName = true;
            out.error = shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei);
            return;
        }
        openAndUpgrade(app, GenbaUpgradeVariant::DadorStartForm, out, &app.entry.KeijoSyurui);
    });
}

} // namespace qmv::zoriri
