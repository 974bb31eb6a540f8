#include "EntryHostTestSupport.h"

#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/HandOff.h"
#include "shared/SessionEnd.h"
#include "shared/SwitchSet.h"
#include "shared/TeijyakuLimits.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/EntryForms.h"
#include "shared/schema/Schema.h"

namespace qmv::shared::test {

entry::EntryContext EntryHost::entryContext()
{
    // The main program's shape window (the default policy).
    return {session, entry, AutoDadorUmu, ReaderLayout, GassanUmu, EfuGyou, [this] { endProgram(); }, {}};
}

void EntryHost::endProgram()
{
    if (ending)
        return;
    ending = true;
    endSession(session, [this] {
        if (nav)
            nav->endProgram();
    });
}

namespace {

// The standard-length limits of the project's take-off database, made from
// its template when missing, refreshed into ZAVUV.INI, as the main program's
// start form and second menu do each time they are active.
void refreshStandardLengthLimits(Session& s)
{
    s.DataFolder = QStringLiteral("\\Qmv\\Data\\");
    Copy_KihonchiDB(s);
    DoKihonchiRead(s, Retry::Start);
    Write_KakouchoIni(s);
}

// A menu the entry goes back to, with nothing on it.
class StandInMenu : public Form {
public:
    StandInMenu(Navigator& nav, const QString& name) : Form(nav, name)
    {
        setObjectName(name);
        setWindowTitle(name);
        resize(400, 200);
    }
};

// The second menu, as far as the entry is concerned: F3 opens it.
class SecondMenu : public StandInMenu {
public:
    SecondMenu(Navigator& nav, EntryHost& app) : StandInMenu(nav, QStringLiteral("SUBMENU")), m_app(app)
    {
        setKeyPreview(true);
    }
    void Form_Load() override
    {
        Session& s = m_app.session;
        m_app.ReaderLayout = readSwitch(QStringLiteral("ReaderLayout"));
        handoff::ensureZavuvIni();
        s.SentakuDBMei = handoff::readSentakuDBMei();
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        const auto rows = s.dbTorvel->rows(
            QStringLiteral("SELECT 番号, 工事名 FROM 工事テーブル WHERE データパス = ? LIMIT 1"), {s.SentakuDBMei});
        if (!rows.empty()) {
            s.CurKojNo = rows.front().value(QStringLiteral("番号")).toInt();
            s.CurKojNa = rows.front().value(QStringLiteral("工事名")).toString();
        }
    }
    void Form_Activate() override { refreshStandardLengthLimits(m_app.session); }
    bool Form_KeyDown(int vbKey, int) override
    {
        if (vbKey != VbKey::F3)
            return false;
        DADOR::open(m_app.session, m_app.entry, navigator(), formName());
        return true;
    }

private:
    EntryHost& m_app;
};

} // namespace

EntryProgramTest::EntryProgramTest()
{
    app.nav = &nav;
    registerEntryForms(nav, app.entryContext());
    nav.registerForm(QStringLiteral("SUBMENU"), [this](Navigator& n) -> Form* { return new SecondMenu(n, app); });
    for (const QString& name : {QStringLiteral("TNSOMENU"), QStringLiteral("KOJSENTK")})
        nav.registerForm(name, [name](Navigator& n) -> Form* { return new StandInMenu(n, name); });
    nav.setOnAllClosed([this] { ended = true; });
}

EntryProgramTest::~EntryProgramTest()
{
    DatabaseRegistry::closeAll();
}

void EntryProgramTest::makeDataFolder()
{
    qb::createDataFolder();
}

void EntryProgramTest::start()
{
    Session& s = app.session;
    s.ShukkabiMode = readSwitch(QStringLiteral("ShukkabiMode"));
    app.EfuGyou = readSwitch(QStringLiteral("EfuGyo"));
    app.AutoDadorUmu = readSwitch(QStringLiteral("AutoDadorUmu"));
    app.ReaderLayout = readSwitch(QStringLiteral("ReaderLayout"));
    refreshStandardLengthLimits(s);
}

} // namespace qmv::shared::test
