/*
 * Checks what happens when the entry screen is opened: the answers typed into its prompts, the
 * values carried over from the previous line, and the whole load on a data folder. The first group
 * calls the answer functions directly with texts. The second runs runEntryLoad on a freshly
 * created folder, with the input boxes replaced by a queue of answers and every prompt recorded.
 * The load reads the chosen project from ZAVUV.INI, opens the databases, makes the project folder
 * and log, and then prompts according to the mode. A Session is shared by all loads of one test,
 * so what one load leaves there is seen by the next.
 */
#include "shared/entry/EntryLoad.h"
#include "shared/entry/ProgramProfile.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace qmv::shared::entry {
namespace {

// Handed to the load as today's date, so the log name and the prompt defaults expected below do
// not change with the clock.
const QDate kToday(2026, 12, 17);
const QString kKeijo = QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI");

// ---- The answers ----

TEST(EntryPrompts, ShippingDateTakesOnlyRealDatesOfItsRange)
{
    // Outer blanks are dropped, then exactly eight ASCII digits are needed; full-width digits and
    // slashes are turned down. Both ends of the range 2002/01/01 to 2499/12/31 are allowed. The
    // day has to exist: 20240229 passes as a leap day, 20230229 does not.
    const struct {
        const char* answer;
        const char* date;  // nullptr: asked again
    } cases[] = {
        {"20020101", "2002/01/01"}, {"24991231", "2499/12/31"}, {" 20240229 ", "2024/02/29"},
        {"20011231", nullptr},      {"25000101", nullptr},      {"20021399", nullptr},
        {"20230229", nullptr},      {"2002011", nullptr},       {"200201011", nullptr},
        {"2002/01/01", nullptr},    {"", nullptr},              {"２００２０１０１", nullptr},
        {"2002010a", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = shippingDateAnswer(QString::fromUtf8(c.answer));
        if (c.date)
            EXPECT_EQ(got.value_or("?"), QString::fromUtf8(c.date)) << c.answer;
        else
            EXPECT_FALSE(got) << c.answer;
    }
}

// Unlike the shipping date, this one may be left out: cancel and an empty text both end the prompt
// with an empty date. Anything else must be a real date written as yyyy/mm/dd with two-digit month
// and day. The range ends at 2449/12/31, fifty years before that of the shipping date.
TEST(EntryPrompts, ProcessingDateIsEmptyARealDateOrAskedAgain)
{
    const struct {
        std::optional<QString> answer;
        bool again;
        const char* date;
    } cases[] = {
        {std::nullopt, false, ""},      {QString(""), false, ""},           {QString("2003/06/04"), false, "2003/06/04"},
        {QString("2002/01/01"), false, "2002/01/01"}, {QString("2449/12/31"), false, "2449/12/31"},
        {QString("2001/12/31"), true, ""}, {QString("2450/01/01"), true, ""}, {QString("2023/02/29"), true, ""},
        {QString("2003/13/01"), true, ""}, {QString("2003/6/4"), true, ""},   {QString("20030604"), true, ""},
        {QString("2003-06-04"), true, ""}, {QString("abc"), true, ""},
    };
    for (const auto& c : cases) {
        const ProcessingDateCheck got = processingDateAnswer(c.answer);
        // A refused answer and an omitted date both carry an empty date, so only askAgain tells
        // them apart.
        EXPECT_EQ(got.askAgain, c.again) << c.answer.value_or("(cancel)").toStdString();
        EXPECT_EQ(got.date, QString::fromUtf8(c.date)) << c.answer.value_or("(cancel)").toStdString();
    }
}

TEST(EntryPrompts, ForemanIdFitsSixteenBits)
{
    const struct {
        std::optional<QString> answer;
        std::optional<int16_t> id;
    } cases[] = {
        {std::nullopt, 0},       {QString(""), 0},           {QString("abc"), 0},      {QString("12"), 12},
        {QString("32767"), 32767}, {QString("-32768"), -32768}, {QString("32768"), std::nullopt},
        {QString("99999"), std::nullopt}, {QString("7.6"), 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foremanIdAnswer(c.answer), c.id) << c.answer.value_or("(cancel)").toStdString();
}

// The stored text has a two-digit year first. The century changes somewhere between 90 and 95: 95
// becomes 1995, but 90 becomes 2090 and 05 becomes 2005. An empty text or "0:00:00" gives a blank
// in each date label. The number 9999 is shown as a blank, whereas 0 is shown as "0".
TEST(EntryPrompts, ProcessingDateLabelsOfModeTwo)
{
    const struct {
        const char* text;
        int32_t syoku;
        const char *tc, *y, *m, *d;
    } cases[] = {
        {"95/03/07", 12, "12", "1995", "03", "07"},
        {"05/03/07", 9999, " ", "2005", "03", "07"},
        {"90/01/02", 0, "0", "2090", "01", "02"},
        {"", 9999, " ", " ", " ", " "},
        {"0:00:00", 3, "3", " ", " ", " "},
    };
    for (const auto& c : cases) {
        const ProcessingDateLabels l = processingDateLabels(QString::fromUtf8(c.text), c.syoku);
        EXPECT_EQ(l.SyokuTC, QString::fromUtf8(c.tc)) << c.text;
        EXPECT_EQ(l.DadorYC, QString::fromUtf8(c.y)) << c.text;
        EXPECT_EQ(l.DadorMC, QString::fromUtf8(c.m)) << c.text;
        EXPECT_EQ(l.DadorDC, QString::fromUtf8(c.d)) << c.text;
    }
}

TEST(EntryPrompts, LastDataFromTheLineBefore)
{
    LastDataSources src;
    int asked = 0;
    src.lineByNumber = [&](int32_t n) -> std::optional<PreviousLine> {
        ++asked;
        EXPECT_EQ(n, 4);
        return PreviousLine{"3", "2", "FG1", "X'1", "A", "B", "C", "6", "2", "17"};
    };
    src.meisyoNo = [](const QString& name) -> std::optional<int32_t> {
        return name == "FG1" ? std::optional<int32_t>(7) : std::nullopt;
    };
    // No number is found for this text. The box keeps the text X'1 all the same, and only its
    // number box stays empty.
    src.fugoNo = [](const QString&) -> std::optional<int32_t> { return std::nullopt; };

    const LastDataBoxes first = lastDataBoxes(1, src);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(first.txtBui.isEmpty() && first.txtMeisyo.isEmpty() && first.txtTori3.isEmpty());
    // Having no value, rather than an empty text, tells that there was no line to take the count
    // from.
    EXPECT_FALSE(first.txtHonsu);

    const LastDataBoxes fifth = lastDataBoxes(5, src);
    EXPECT_EQ(fifth.txtBui, "3");
    EXPECT_EQ(fifth.txtKai, "2");
    EXPECT_EQ(fifth.txtMeisyo, "FG1");
    EXPECT_EQ(fifth.txtMeisyoNo, "7");
    EXPECT_EQ(fifth.txtFugo, "X'1");
    EXPECT_EQ(fifth.txtFugoNo, "");
    EXPECT_EQ(fifth.txtTori1 + fifth.txtTori2 + fifth.txtTori3, "ABC");
    EXPECT_EQ(fifth.txtHonsu.value_or("?"), "6");
    EXPECT_EQ(fifth.txtKasho.value_or("?"), "2");
    // The whole previous line is handed on too, including values such as KeijouNo that have no box
    // among those checked here.
    EXPECT_EQ(fifth.prev.KeijouNo, "17");
}

// ---- The load on a data folder made by the creation tool ----

class EntryLoadTest : public test::RootTest {
protected:
    // Each test gets its own fixture object, so each starts from a newly made folder with
    // GENBA001.MDB as its project.
    EntryLoadTest() { qb::createDataFolder(); }

    // Scripted input boxes: each answer in turn; running out fails the test.
    void script(std::initializer_list<std::optional<QString>> answers)
    {
        // New answers go behind those still waiting, so a script that is too long would feed its
        // rest to the next load of the same test. A nullopt stands for a cancelled box.
        for (const auto& a : answers)
            m_answers.push_back(a);
    }
    // The input holds plain pointers to the profile and the session. Both have to live until
    // runEntryLoad returns, which a profile passed as a temporary does, as it lasts to the end of
    // the calling expression.
    EntryLoadResult load(int mode, const ProgramProfile& profile = zoririProfile())
    {
        session.ShukkabiMode = int16_t(mode);
        EntryLoadInput in;
        in.profile = &profile;
        in.session = &session;
        in.today = kToday;
        in.ask = [this](const QString& prompt, const QString& title, const QString& def) -> std::optional<QString> {
            // Recorded before the queue is looked at, so an unexpected prompt is in the lists as
            // well.
            prompts << prompt;
            titles << title;
            defaults << def;
            // Taking the front of an empty deque is undefined, and returning a cancel would make a
            // repeating prompt loop forever. The exception ends the load and names the prompt.
            if (m_answers.empty())
                throw std::runtime_error("no answer left for " + prompt.toStdString());
            auto a = m_answers.front();
            m_answers.pop_front();
            return a;
        };
        return runEntryLoad(in);
    }
    void setZavuvName(const QString& name)
    {
        Ini::WritePrivateProfileString("データ", "選択ＤＢ名", name, QString::fromUtf8(schema::kZavuvIni));
    }
    // The assertion leaves only this helper when it fails; the calling test goes on, though it is
    // marked as failed.
    void copySite(const QString& name)
    {
        ASSERT_TRUE(DataRoot::copyFile(QString::fromUtf8(schema::kGenbaTemplate), "\\QMV\\DATA\\" + name, false));
    }
    // Every file under the root with its contents.
    QMap<QString, QByteArray> tree() const
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(env.root(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            // A directory cannot be opened as a file and is entered as "<dir>", so even a new
            // empty folder shows up as a difference.
            out.insert(p, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>"));
        }
        return out;
    }
    void addLine(int page, int row, const QVariant& yobi7, const QVariant& yobi4)
    {
        auto db = DatabaseRegistry::open("\\QMV\\DATA\\GENBA001.MDB");
        // With twenty rows to a page, page 2 row 3 becomes 行No 23. An empty QVariant is stored as
        // NULL.
        db->exec("INSERT INTO 加工テーブル (行No, 頁, 行, 予備7, 予備4) VALUES (?, ?, ?, ?, ?)",
                 {(page - 1) * 20 + row, page, row, yobi7, yobi4});
    }

    Session session;
    // The three lists run in parallel, one entry per prompt, and grow over several loads until a
    // test clears them.
    QStringList prompts, titles, defaults;

private:
    std::deque<std::optional<QString>> m_answers;
};

// In mode 0 the load has to finish without any prompt; since no answers are scripted, one would
// throw. The project row is filled first, so that the labels can be traced to the database: 番号 1
// is shown with three digits as "001".
TEST_F(EntryLoadTest, NormalModeMakesTheProjectFilesAndAsksNothing)
{
    auto master = DatabaseRegistry::open(QString::fromUtf8(schema::kTorvel));
    master->exec("UPDATE 工事テーブル SET 工事名 = ?, 取引先コード = ? WHERE 番号 = 1", {"本社ビル", 42});

    const EntryLoadResult r = load(0);
    ASSERT_EQ(r.outcome, EntryLoadResult::Outcome::Opened) << r.message.toStdString();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(session.SentakuDBMei, "GENBA001.MDB");
    EXPECT_TRUE(r.projectFound);
    EXPECT_EQ(session.CurKojNo, 1);
    EXPECT_EQ(session.CurKojNa, "本社ビル");
    EXPECT_EQ(session.CurTorihikiCd, 42);
    EXPECT_EQ(r.lblKojNo, "001");
    EXPECT_EQ(r.lblKojNa, "本社ビル");
    EXPECT_EQ(r.DBVer, 1);
    EXPECT_EQ(r.memberTable, "部位名テーブル");
    EXPECT_FALSE(r.modeLabelsShown);
    EXPECT_FALSE(r.processingDateLabelsShown);
    EXPECT_TRUE(session.dbTorvel && session.dbGenba && r.dbDadorTM);

    EXPECT_TRUE(DataRoot::isDir("\\QMV\\DATA\\GENBA001"));
    // The new project folder receives its own copy of steel.ini.
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA001\\steel.ini"), env.readFile("\\QMV\\DATA\\steel.ini"));
    EXPECT_EQ(session.DadorLogOpen, 1);
    EXPECT_EQ(session.DadorLogPath, "\\QMV\\DATA\\GENBA001\\DadorLog20261217.txt");
    EXPECT_TRUE(DataRoot::isFile(session.DadorLogPath));
    EXPECT_EQ(r.ShokaiKensu, 120);
    // The default 120 is not only used but also written to the file.
    EXPECT_EQ(Ini::GetPrivateProfileString("形状修正処理", "初回処理件数", "", kKeijo), "120");
    EXPECT_EQ(env.readFile(kDadorTM), env.readFile(kDadorTMTemplate));
}

TEST_F(EntryLoadTest, ProjectFolderAndLogFollowTheSlotAndAreMadeOnce)
{
    copySite("GENBA012.MDB");
    setZavuvName("GENBA012.MDB");
    env.writeFile("\\QMV\\DATA\\GENBA012\\steel.ini", "kept");
    ASSERT_EQ(load(0).outcome, EntryLoadResult::Outcome::Opened);
    EXPECT_EQ(session.DadorLogPath, "\\QMV\\DATA\\GENBA012\\DadorLog20261217.txt");
    // An existing folder is left as it is.
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\GENBA012\\steel.ini"), "kept");
    // The log stays open for the run: a second opening keeps its path.
    session.DadorLogPath = "\\QMV\\DATA\\GENBA012\\DadorLog20261216.txt";
    ASSERT_EQ(load(0).outcome, EntryLoadResult::Outcome::Opened);
    EXPECT_EQ(session.DadorLogPath, "\\QMV\\DATA\\GENBA012\\DadorLog20261216.txt");
}

TEST_F(EntryLoadTest, MissingZavuvIniStandsForTheFirstProjectAndIsWritten)
{
    ASSERT_TRUE(qmv::test::removeDataFile(QString::fromUtf8(schema::kZavuvIni)));
    ASSERT_EQ(load(0).outcome, EntryLoadResult::Outcome::Opened);
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "選択ＤＢ名", "", QString::fromUtf8(schema::kZavuvIni)),
              "GENBA001.MDB");
}

// The load still counts as opened, but dbDadorTM stays null, so users of the result have to check
// it before use.
TEST_F(EntryLoadTest, MissingTemplatesCopyNothingWithoutError)
{
    ASSERT_TRUE(qmv::test::removeDataFile("\\QMV\\DATA\\steel.ini"));
    ASSERT_TRUE(qmv::test::removeDataFile(kDadorTMTemplate));
    const EntryLoadResult r = load(0);
    ASSERT_EQ(r.outcome, EntryLoadResult::Outcome::Opened);
    EXPECT_TRUE(DataRoot::isDir("\\QMV\\DATA\\GENBA001"));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\GENBA001\\steel.ini"));
    EXPECT_FALSE(DataRoot::exists(kDadorTM));
    EXPECT_FALSE(r.dbDadorTM);
}

TEST_F(EntryLoadTest, ShokaiKensuIsPutIntoItsRangeAndWrittenBack)
{
    // Zero, negative numbers, 500 and unreadable texts all fall back to 120 instead of being moved
    // to the nearest limit. Halves are rounded to the even neighbour: 7.5 gives 8 and 6.5 gives 6.
    const struct {
        const char* stored;  // nullptr: no file
        int32_t value;
    } cases[] = {{nullptr, 120}, {"0", 120}, {"500", 120}, {"50", 50}, {"1", 1},
                 {"abc", 120},   {"", 120},  {"7.5", 8},   {"6.5", 6}, {"-3", 120}};
    for (const auto& c : cases) {
        // Every call writes its value back, so without this removal the case with no file would
        // never be met after another one.
        qmv::test::removeDataFile(kKeijo);
        if (c.stored)
            Ini::WritePrivateProfileString("形状修正処理", "初回処理件数", QString::fromUtf8(c.stored), kKeijo);
        EXPECT_EQ(readShokaiKensu(), c.value) << (c.stored ? c.stored : "(none)");
        // The file holds the corrected number afterwards: "7.5" is replaced by "8" and "abc" by
        // "120".
        EXPECT_EQ(Ini::GetPrivateProfileString("形状修正処理", "初回処理件数", "", kKeijo), QString::number(c.value));
    }
}

TEST_F(EntryLoadTest, ShippingModeAsksUntilARealDateThenTheRemark)
{
    auto master = DatabaseRegistry::open(QString::fromUtf8(schema::kTorvel));
    master->exec("UPDATE 工事テーブル SET 現場番号 = 4711 WHERE 番号 = 1");
    // The first four answers are turned down, the cancel included, as the shipping date cannot be
    // skipped. The fifth is accepted and the sixth is the remark, which makes six prompts.
    script({QString("20011231"), std::nullopt, QString("20230229"), QString("20021399"), QString("20020101"),
            QString("北棟分")});
    const EntryLoadResult r = load(1);
    ASSERT_EQ(r.outcome, EntryLoadResult::Outcome::Opened);
    EXPECT_EQ(prompts.size(), 6);
    EXPECT_EQ(prompts.front(), "出荷年月日をいれてください。");
    EXPECT_EQ(titles.front(), "出荷年月日");
    EXPECT_EQ(defaults.front(), "20261217");
    EXPECT_EQ(prompts.back(), "備考メモをいれてください。");
    // The suggested remark carries today's date, not the date 2002/01/01 accepted just before it.
    EXPECT_EQ(defaults.back(), "20261217分の出荷");
    EXPECT_EQ(r.ShukkabiDate, "2002/01/01");
    EXPECT_EQ(r.ShukkaMemo, "北棟分");
    EXPECT_TRUE(r.modeLabelsShown);
    EXPECT_EQ(r.Label2, "出荷日");
    EXPECT_EQ(r.Label14, "2002/01/01");
    EXPECT_EQ(r.Label15, "現場番号");
    EXPECT_EQ(r.Label16, "4711");
}

// A cancelled remark becomes empty; the suggested text is not taken over. 現場番号 is not filled in
// this test, and Label16 is then empty too.
TEST_F(EntryLoadTest, ShippingRemarkCancelledIsEmpty)
{
    script({QString("24991231"), std::nullopt});
    const EntryLoadResult r = load(1);
    EXPECT_EQ(r.ShukkabiDate, "2499/12/31");
    EXPECT_EQ(r.ShukkaMemo, "");
    EXPECT_EQ(r.Label16, "");
}

TEST_F(EntryLoadTest, PellunShowsTheSiteNumberAsStrDoes)
{
    auto master = DatabaseRegistry::open(QString::fromUtf8(schema::kTorvel));
    // A number that is not negative gets a leading blank in the place of its sign, 0 included,
    // while -4 has none. NULL gives an empty label, not " 0".
    const struct {
        QVariant site;
        const char* shown;
    } cases[] = {{4711, " 4711"}, {0, " 0"}, {-4, "-4"}, {QVariant(), ""}};
    for (const auto& k : cases) {
        master->exec("UPDATE 工事テーブル SET 現場番号 = ? WHERE 番号 = 1", {k.site});
        // One answer is enough, because this profile does not ask for a remark; a second prompt
        // would find the queue empty and throw.
        script({QString("20020101")});
        EXPECT_EQ(load(1, pellunProfile()).Label16, QString::fromLatin1(k.shown)) << k.site.toString().toStdString();
    }
}

// With no lines to take defaults from, the date prompt offers today, with slashes unlike the
// shipping prompt, and the ID prompt offers nothing. The cancelled date stays empty, and "abc" is
// accepted as 0.
TEST_F(EntryLoadTest, ProcessingModeOnAnEmptyList)
{
    script({std::nullopt, QString("abc")});
    const EntryLoadResult r = load(3);
    ASSERT_EQ(r.outcome, EntryLoadResult::Outcome::Opened);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(titles, QStringList({"加工年月日", "職長ID"}));
    EXPECT_EQ(defaults, QStringList({"2026/12/17", ""}));
    EXPECT_EQ(r.ShukkabiDate, "");
    EXPECT_EQ(r.Label14, "");
    EXPECT_EQ(r.SyokuchoID, 0);
    EXPECT_EQ(r.Label2, "加工日");
    EXPECT_EQ(r.Label15, "職長ID");
    EXPECT_EQ(r.Label16, "0");
}

TEST_F(EntryLoadTest, ProcessingModeDefaultsFromTheLastLine)
{
    // The two defaults are judged separately. 2001/05/05 is before the allowed range and 10/03/04
    // has a short year, so both give way to today, yet the ID 3 beside the former is still
    // offered.
    const struct {
        QVariant yobi7;
        QVariant yobi4;
        const char* date;
        const char* id;
    } cases[] = {
        {QString("2010/03/04"), 15, "2010/03/04", "15"},
        {QString("2001/05/05"), 3, "2026/12/17", "3"},
        {QString("10/03/04"), QVariant(), "2026/12/17", ""},
        {QVariant(), QVariant(), "2026/12/17", ""},
    };
    for (const auto& c : cases) {
        auto db = DatabaseRegistry::open("\\QMV\\DATA\\GENBA001.MDB");
        db->exec("DELETE FROM 加工テーブル");
        addLine(1, 1, QString("2020/01/01"), 99);
        addLine(2, 3, c.yobi7, c.yobi4);
        // Added last and with the highest 行, yet it must not win: its 行No is 20, and the line on
        // page 2 has 23.
        addLine(1, 20, QString("2021/01/01"), 98);
        // The lists grow from load to load; without clearing them the indexes below would still
        // point at the first case's prompts.
        prompts.clear();
        defaults.clear();
        // One answer of each pair is refused: 2450/01/01 is past the range and 40000 does not fit
        // into 16 bits. The prompts are thus date, date, ID, ID, and the first ID default is at
        // index 2.
        script({QString("2450/01/01"), QString("2003/06/04"), QString("40000"), QString("12")});
        const EntryLoadResult r = load(3);
        EXPECT_EQ(defaults.value(0), QString::fromUtf8(c.date));
        EXPECT_EQ(defaults.value(2), QString::fromUtf8(c.id));
        EXPECT_EQ(prompts.size(), 4);
        EXPECT_EQ(r.ShukkabiDate, "2003/06/04");
        EXPECT_EQ(r.SyokuchoID, 12);
        EXPECT_EQ(r.Label16, "12");
    }
}

// Mode 2 shares its grid layout with mode 3 but not its prompts: it asks nothing and shows the
// processing-date labels instead.
TEST_F(EntryLoadTest, ProcessingDateManagementListsTheSecondMemberTable)
{
    const EntryLoadResult r = load(2);
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(r.memberTable, "部位名２テーブル");
    EXPECT_TRUE(r.processingDateLabelsShown);
}

TEST_F(EntryLoadTest, RefusalsWriteNothing)
{
    // Only a plain project file name is accepted, so names with path parts and the master database
    // are refused with a message about the setting itself. A well-formed name without a file is
    // refused by that name. The case that deletes TORVEL.MDB has to stay last, as nothing puts the
    // file back.
    const struct {
        const char* zavuvName;
        bool removeMaster;
        const char* message;
    } cases[] = {
        {"..\\..\\evil.mdb", false, "選択ＤＢ名"},
        {"TORVEL.MDB", false, "選択ＤＢ名"},
        {"GENBA001.MDB\\x", false, "選択ＤＢ名"},
        {"", false, "工事が選択されていません"},
        {"GENBA005.MDB", false, "GENBA005.MDB"},
        {"GENBA001.MDB", true, "TORVEL.MDB"},
    };
    for (const auto& c : cases) {
        setZavuvName(QString::fromUtf8(c.zavuvName));
        if (c.removeMaster) {
            ASSERT_TRUE(qmv::test::removeDataFile(QString::fromUtf8(schema::kTorvel)));
        }
        // If this file were left in place, a copy made by the load would have the same contents
        // and go unnoticed in the comparison.
        qmv::test::removeDataFile(kDadorTM);
        DatabaseRegistry::closeAll();
        // An empty session makes the checks of DadorLogOpen and dbGenba below speak for this load
        // alone.
        session = Session();
        // Taken after the case's own changes to the folder, so that any difference comes from the
        // load.
        const auto before = tree();
        const EntryLoadResult r = load(1);  // a refusal comes before any prompt
        EXPECT_EQ(r.outcome, EntryLoadResult::Outcome::Refused) << c.zavuvName;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
        EXPECT_TRUE(prompts.isEmpty());
        // Comparing the paths first makes a failure name the added or lost file; the next check
        // covers the contents.
        EXPECT_EQ(tree().keys(), before.keys()) << c.zavuvName;
        EXPECT_TRUE(tree() == before) << c.zavuvName;
        EXPECT_EQ(session.DadorLogOpen, 0);
        EXPECT_FALSE(session.dbGenba);
    }
}

// The name is valid and the file exists, so the refusal can only come from its contents. The file
// is left as it was, and no project folder or log appears beside it.
TEST_F(EntryLoadTest, ProjectDatabaseThatIsNotADatabaseIsRefused)
{
    env.writeFile("\\QMV\\DATA\\GENBA007.MDB", "this is not a database file at all, just some text bytes");
    setZavuvName("GENBA007.MDB");
    const auto before = tree();
    const EntryLoadResult r = load(0);
    EXPECT_EQ(r.outcome, EntryLoadResult::Outcome::Refused);
    EXPECT_TRUE(tree() == before);
}

// With no project file left, the outcome is NoDatabase, separate from the Refused that a single
// missing project gets, so a caller can react to it differently.
TEST_F(EntryLoadTest, NoProjectDatabaseAtAllEndsTheProgram)
{
    // The list of names is complete before the loop starts, so removing files does not disturb it.
    for (const QString& f : DataRoot::glob("\\QMV\\DATA\\", "genba*"))
        ASSERT_TRUE(qmv::test::removeDataFile("\\QMV\\DATA\\" + f));
    const EntryLoadResult r = load(0);
    EXPECT_EQ(r.outcome, EntryLoadResult::Outcome::NoDatabase);
    EXPECT_EQ(r.message, QString("データーベースファイルが存在しません。\r作成して下さい。"));
    EXPECT_EQ(kCreationTool, "\\QMV\\QUILBOX\\QB.exe");
}

} // namespace
} // namespace qmv::shared::entry
