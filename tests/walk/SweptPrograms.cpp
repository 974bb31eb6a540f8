/*
 * Wraps six programs behind one interface, so that a walk over their forms can prepare, start and
 * end each in the same way. A program's data is prepared before it starts, and registering its
 * forms makes the fresh state those forms work on, so registration comes before the start as well.
 * Ending closes the navigator first, then the state, and puts back process-wide switches that
 * registration changed. Each registration therefore needs its end, even when nothing was started.
 */
#include "SweptPrograms.h"

#include "dador/DadorApp.h"
#include "dador/DadorForms.h"
#include "dador/engine/DadorStartUp.h"
#include "dador/engine/SingleCopy.h"
#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanForms.h"
#include "pellun/PellunApp.h"
#include "pellun/PellunForms.h"
#include "pellun/forms/OcrForms.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/schema/Schema.h"
#include "shared/tally/SavedTallyTables.h"
#include "vosterk1/Vosterk1App.h"
#include "vosterk1/Vosterk1Forms.h"
#include "vosterk1/Vosterk1Main.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"

namespace qmv::test {

// Serves the programs without start-up work of their own. False means the start form ended the
// program while it was being shown.
bool SweptProgram::start(Navigator& nav)
{
    nav.start(startForm());
    return !nav.ended();
}

namespace {

// The end of a program's state, as its end button ends it.
template <class App> void endState(App& app)
{
    app.endProgram();
}
// DadorApp has its endProgram in its shared part. This plain overload wins over the template for
// that type, and it must stand before ProgramOf, or the call there would not find it.
void endState(dador::DadorApp& app)
{
    app.shared.endProgram();
}

// A program over its state: made afresh by each registration, dropped at
// its end after the end its own end button makes.
template <class App> class ProgramOf : public SweptProgram {
public:
    // The forms work on the state, so the navigator ends before the state is dropped. Without a
    // registration there is no state and only the navigator ends.
    void end(Navigator& nav) override
    {
        nav.endProgram();
        if (m_app)
            endState(*m_app);
        m_app.reset();
    }

protected:
    App& freshState()
    {
        // Destroys the state of an earlier registration, so forms still using that one must have
        // been ended first.
        m_app = std::make_unique<App>();
        return *m_app;
    }
    std::unique_ptr<App> m_app;
};

class Zoriri : public ProgramOf<zoriri::ZoririApp> {
public:
    QString name() const override { return QStringLiteral("zoriri"); }
    QString startForm() const override { return QStringLiteral("MAINMENU"); }
    void registerForms(Navigator& nav, RecordingProcessRunner&) override
    {
        zoriri::registerZoririForms(nav, freshState());
    }
};

// With the shop's stock program, so that its transfers and reports are there.
class Dador : public ProgramOf<dador::DadorApp> {
public:
    QString name() const override { return QStringLiteral("Dador"); }
    QString startForm() const override { return QStringLiteral("SUBMENU"); }
    void registerForms(Navigator& nav, RecordingProcessRunner& runner) override
    {
        // The folder is a process-wide setting, pointed at the test's data root here and cleared
        // again in end().
        dador::setSingleCopyFolder(DataRoot::root());
        runner.setInstalled(dador::kStockProgram);
        dador::registerDadorForms(nav, freshState());
    }

    void end(Navigator& nav) override
    {
        ProgramOf::end(nav);
        dador::setSingleCopyFolder(QString());
    }
};

// The project's take-off database and its saved tallies, as the project's
// registration and the first save leave them.
class Dorvan : public ProgramOf<dorvan::DorvanApp> {
public:
    explicit Dorvan(dorvan::DorvanProfile profile) : m_profile(std::move(profile)) {}
    QString name() const override { return m_profile.program; }
    QString startForm() const override { return m_profile.startForm; }
    void registerForms(Navigator& nav, RecordingProcessRunner&) override
    {
        dorvan::DorvanApp& app = freshState();
        app.profile = m_profile;
        // An empty tally instead of a null pointer, so that forms opened without a calculation
        // have one to read.
        app.lastTally = std::make_shared<const shared::tally::TallyResult>();
        dorvan::registerDorvanForms(nav, app, QString());
    }
    void prepareData() override
    {
        // The take-off database is opened with the flag that creates it when absent; the project
        // database is opened without it and has to be there already.
        auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        schema::createMissing(*hiroi, schema::hiroiTables());
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        shared::tally::prepareSavedTallyTables(*genba);
    }

private:
    dorvan::DorvanProfile m_profile;
};

// With registered name 1 in the project's take-off database, and no pause
// after the sheet reader has ended (the reader is not started here).
class Pellun : public ProgramOf<pellun::PellunApp> {
public:
    QString name() const override { return QStringLiteral("pellun"); }
    QString startForm() const override { return QStringLiteral("TOUROKUKAKOU"); }
    void registerForms(Navigator& nav, RecordingProcessRunner&) override
    {
        // Sets the shared pause to 0 and keeps the old value for end(). Registering twice without
        // an end between would save the 0 and lose the real pause.
        m_pause = std::exchange(pellun::OcraddFrm::pauseMs(), 0);
        pellun::registerPellunForms(nav, freshState());
    }
    void prepareData() override
    {
        const QString hiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
        DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), hiroi, false);
        DatabaseRegistry::open(hiroi)->exec(
            QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, ?, 1)"), {QStringLiteral("柱")});
    }

    void end(Navigator& nav) override
    {
        ProgramOf::end(nav);
        pellun::OcraddFrm::pauseMs() = m_pause;
    }

private:
    int m_pause = 0;
};

// With a work list of one line: one without any is said and the program ends.
class Vosterk1 : public ProgramOf<vosterk1::Vosterk1App> {
public:
    QString name() const override { return QStringLiteral("vosterk1"); }
    QString startForm() const override { return QStringLiteral("ZAIMEI"); }
    void registerForms(Navigator& nav, RecordingProcessRunner&) override
    {
        vosterk1::registerVosterk1Forms(nav, freshState());
    }
    void prepareData() override
    {
        // One line with a diameter, a length and a count, here 2 bars of D13 at 6.0 m, is enough
        // for the start to go on.
        auto work = DatabaseRegistry::open(QString::fromLatin1(schema::kWzoririMei), true);
        schema::createMissing(*work, {schema::table(QStringLiteral("加工テーブル"))});
        work->exec(
            QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, 予備2, "
                           "形状No) VALUES (1, 1, 1, 13, 6.0, 2, 6000, 2, 2, 1, 1)"));
    }
    // Runs the program's real start-up, where 0 means success. It uses the state unchecked, so
    // registerForms must have run before.
    bool start(Navigator& nav) override { return vosterk1::startVosterk1(nav, *m_app) == 0 && !nav.ended(); }
};

} // namespace

std::vector<std::unique_ptr<SweptProgram>> sweptPrograms()
{
    std::vector<std::unique_ptr<SweptProgram>> all;
    all.push_back(std::make_unique<Zoriri>());
    all.push_back(std::make_unique<Dador>());
    // One class serves both programs; only the profile differs.
    all.push_back(std::make_unique<Dorvan>(dorvan::DorvanProfile::dorvan1()));
    all.push_back(std::make_unique<Dorvan>(dorvan::DorvanProfile::dorvan2()));
    all.push_back(std::make_unique<Pellun>());
    all.push_back(std::make_unique<Vosterk1>());
    return all;
}

// Registers the forms with a navigator of its own, reads their names and ends again without
// starting anything. The end is still needed to put back what registration changed. Do not call it
// while the same program is running, as registering replaces its state.
QStringList registeredForms(SweptProgram& program)
{
    RecordingProcessRunner runner;
    Navigator nav;
    program.registerForms(nav, runner);
    QStringList names = nav.registeredForms();
    // The start form is taken out and put back in front, so it comes first and just once. The
    // comparison is exact and relies on the registered names being in capitals.
    const QString start = program.startForm().toUpper();
    names.removeAll(start);
    names.prepend(start);
    program.end(nav);
    return names;
}

} // namespace qmv::test
