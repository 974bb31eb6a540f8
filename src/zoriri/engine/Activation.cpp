#include "zoriri/engine/Activation.h"

#include "platform/core/DataRoot.h"
#include "shared/TeijyakuLimits.h"
#include "zoriri/engine/HandOff.h"
#include "zoriri/engine/StartUp.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <exception>

namespace qmv::zoriri {

namespace {

// Opens the project database and runs the upgrade; its layout is checked only
// the first time this opened database is seen.
void openAndUpgrade(ZoririApp& app, GenbaUpgradeVariant variant, ActivationResult& out)
{
    Session& s = app.session;
    s.dbGenba = DatabaseRegistry::open(DataRoot::dataFile(s.SentakuDBMei), false);
    GenbaUpgradeInput in;
    in.variant = variant;
    in.shukkabiMode = s.ShukkabiMode;
    in.dadorCenterUmu = s.DadorCenterUmu;
    in.checkLayout = app.genbaSchemaChecked.lock() != s.dbGenba;
    out.upgrade = Upgrade_GenbaDB(*s.dbGenba, in);
    if (in.checkLayout && !out.upgrade.endProgram)
        app.genbaSchemaChecked = s.dbGenba;
    if (out.upgrade.tegakiFlag)
        s.TegakiFlag = *out.upgrade.tegakiFlag;
}

// The steps both activations share around their own: the data folder and
// the standard-length limits first; any failure ends in a report.
template <typename Steps> ActivationResult activate(ZoririApp& app, Steps steps)
{
    ActivationResult out;
    try {
        refreshStandardLengthLimits(app);
        steps(out);
    } catch (const std::exception& e) {
        out.ok = false;
        out.error = activationFailureMessage(QString::fromStdString(e.what()));
    }
    return out;
}

} // namespace

QString activationFailureMessage(const QString& detail)
{
    return QStringLiteral("工事データベースを開けませんでした。") + QLatin1Char('\r') + detail + QLatin1Char('\r')
           + QStringLiteral("プログラムを終了します。");
}

void refreshStandardLengthLimits(ZoririApp& app)
{
    app.session.DataFolder = QStringLiteral("\\Qmv\\Data\\");
    shared::Copy_KihonchiDB(app.session);
    shared::DoKihonchiRead(app.session);
    shared::Write_KakouchoIni(app.session);
}

ActivationResult activateStartForm(ZoririApp& app)
{
    app.ZoririFlag = 1;
    return activate(app, [&app](ActivationResult& out) {
        Session& s = app.session;
        s.SentakuDBMei = project::selectedSiteDatabaseName(s.CurKojNo);
        project::ensureSiteDatabase(s.SentakuDBMei);
        openAndUpgrade(app, GenbaUpgradeVariant::StartForm, out);
    });
}

ActivationResult activateSecondMenu(ZoririApp& app)
{
    app.ToriAddFlag = 0;
    return activate(app, [&app](ActivationResult& out) {
        const Session& s = app.session;
        startup::readSecondMenuSwitches(app);
        if (s.SentakuDBMei.isEmpty() || !handoff::isUsableSentakuDBMei(s.SentakuDBMei)) {
            out.ok = false;
            out.unusableName = true;
            out.error = handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei);
            return;
        }
        openAndUpgrade(app, GenbaUpgradeVariant::SecondMenu, out);
    });
}

} // namespace qmv::zoriri
