// The project pick of the cumulative add (BACKUP2), driven by control names
// and keys from the whole-list screen's 集計加算: the slot list's walking
// keys and highlights, the grid's keys and clicks, an empty or zero pick,
// the opening's checks and the grade names it reads.

#include "dorvan/TallyScreenFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/grid/DataGrid.h"
#include "shared/tally/CumulativeStore.h"
#include "support/FormSteps.h"

#include <QDir>
#include <QTest>
#include <QFile>

namespace qmv::dorvan::test {
namespace {

class Backup2Pick : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        bars(1, 13, 6.0, 10);
    }
    // The whole-list screen, then 集計加算 (F6): the pick opens.
    void openPick()
    {
        nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
        settle();
        ASSERT_NE(screen(), nullptr);
        key(VbKey::F6);
        ASSERT_NE(pick(), nullptr);
    }
    Form* pick() const { return nav.form(QStringLiteral("BACKUP2")); }
    DataGrid* grid() const { return pick()->control<DataGrid>(QStringLiteral("dbgKoj")); }
    TextBox* box() const { return pick()->control<TextBox>(QStringLiteral("txtKojNo")); }
    int slot() const { return grid()->Columns(0).Value().toInt(); }
    void press(int vbKey)
    {
        pick()->sendKey(vbKey);
        settle();
    }
    // The box focused with `text` typed over its contents, then `vbKey`.
    void enter(const QString& text, int vbKey = VbKey::Return)
    {
        box()->setFocus();
        box()->setText(text);
        press(vbKey);
    }
    QString focused() const { return qmv::test::focusedNameIn(pick()); }
    bool highlighted(int slotNo) const
    {
        const SelBookmarkList& sel = grid()->SelBookmarks();
        for (int i = 0; i < sel.Count(); ++i)
            if (grid()->DataSource()->valueAt(grid()->DataSource()->positionOf(sel.Item(i)), QStringLiteral("番号"))
                    .toInt()
                == slotNo)
                return true;
        return false;
    }
    int slotCount() const { return app.session.dbTorvel->scalar(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル")).toInt(); }
    bool storeExists() const { return DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\hozon.MDB")); }
};

TEST_F(Backup2Pick, NumberBoxKeysWalkTheListAndKeepOneHighlight)
{
    start();
    openPick();
    const int last = slotCount();
    ASSERT_GT(last, 40);
    EXPECT_EQ(pick()->windowTitle(), QStringLiteral("集計選択"));
    EXPECT_EQ(grid()->Columns(0).Caption(), QStringLiteral("No"));
    EXPECT_EQ(grid()->Columns(1).Caption(), QStringLiteral("工事名"));
    EXPECT_FALSE(grid()->Columns(2).Visible());
    // "007" picks slot 7; Enter clears the highlights and goes on to 実行.
    enter(QStringLiteral("007"));
    EXPECT_EQ(slot(), 7);
    EXPECT_EQ(focused(), QStringLiteral("cmdBackUp"));
    // ← searches as well, and goes on to 終了.
    enter(QStringLiteral("12"), VbKey::Left);
    EXPECT_EQ(slot(), 12);
    EXPECT_EQ(focused(), QStringLiteral("cmdExit"));
    EXPECT_EQ(grid()->SelBookmarks().Count(), 1);
    struct Walk {
        int from, key, to;
    } walks[] = {{1, VbKey::Up, 1},          {10, VbKey::Up, 9},          {10, VbKey::Down, 11},
                 {last, VbKey::Down, last},  {10, VbKey::PageDown, 32},   {last - 3, VbKey::PageDown, last},
                 {30, VbKey::PageUp, 8},     {22, VbKey::PageUp, 22},     {5, VbKey::PageUp, 5}};
    for (const Walk& w : walks) {
        enter(QString::number(w.from));
        box()->setFocus();
        press(w.key);
        EXPECT_EQ(slot(), w.to) << w.from << " key " << w.key;
        EXPECT_EQ(box()->text(), QString::number(w.to)) << w.from;
        // The oldest highlight is given up: the current row alone is marked.
        EXPECT_EQ(grid()->SelBookmarks().Count(), 1) << w.from;
        EXPECT_TRUE(highlighted(w.to)) << w.from;
    }
    // Typed letters never reach the box; at most three digits do.
    box()->setFocus();
    box()->clear();
    QTest::keyClicks(box(), QStringLiteral("a1b2345"));
    EXPECT_EQ(box()->text(), QStringLiteral("123"));
}

TEST_F(Backup2Pick, ClicksAndGridKeysTakeTheRowsNumberAndLeaveTheirHighlights)
{
    start();
    openPick();
    enter(QStringLiteral("1"));
    grid()->clickCell(2, 1);
    settle();
    EXPECT_EQ(box()->text(), QStringLiteral("3"));
    EXPECT_EQ(focused(), QStringLiteral("txtKojNo"));
    grid()->clickCell(4, 1);
    settle();
    EXPECT_EQ(box()->text(), QStringLiteral("5"));
    // Clicked rows stay highlighted until a number-box key gives them up.
    EXPECT_TRUE(highlighted(3));
    EXPECT_TRUE(highlighted(5));
    // On the grid ← and → do nothing; another key first hands the row it
    // went down on to the box.
    grid()->setFocus();
    grid()->sendKey(VbKey::Left);
    settle();
    EXPECT_EQ(slot(), 5);
    box()->setText(QString());
    grid()->sendKey(VbKey::Down);
    settle();
    EXPECT_EQ(box()->text(), QStringLiteral("5"));
    EXPECT_EQ(slot(), 6);
    EXPECT_TRUE(highlighted(6));
    // Enter in the box clears every highlight but the row it finds.
    enter(QStringLiteral("9"));
    EXPECT_EQ(grid()->SelBookmarks().Count(), 1);
    EXPECT_TRUE(highlighted(9));
}

TEST_F(Backup2Pick, EmptyOrZeroPickEndsTheCollectionAsExitDoes)
{
    for (const char* typed : {"", "0"}) {
        SCOPED_TRACE(typed);
        start();
        openPick();
        EXPECT_EQ(app.HozonFlag, 1);
        EXPECT_TRUE(storeExists());
        enter(QString::fromLatin1(typed), VbKey::F1);
        EXPECT_EQ(pick(), nullptr);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(app.HozonFlag, 0);
        EXPECT_FALSE(storeExists());
        EXPECT_TRUE(app.KasanDBMei.isEmpty());
        key(VbKey::Escape);
        nav.unload(QStringLiteral("JSMENU"));
    }
}

TEST_F(Backup2Pick, OpeningReadsTheCurrentProjectAndGradeNamesOneToFour)
{
    start();
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE データパス = ?"),
                 {QStringLiteral("新しい名前"), QStringLiteral("GENBA001.MDB")});
    torvel->exec(QStringLiteral("UPDATE T_SD SET SD名 = ? WHERE SDコード = 2"), {QStringLiteral(" SD390 ")});
    torvel->exec(QStringLiteral("UPDATE T_SD SET SD名 = ? WHERE SDコード = 5"), {QStringLiteral("五番")});
    torvel->exec(QStringLiteral("DELETE FROM T_SD WHERE SDコード = 3"));
    app.session.SDMei[3] = QStringLiteral("前の名");
    const QString zivarir = QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI");
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("ひろい・加工スイッチ"),
                                   QStringLiteral("kakou"), zivarir);
    // Code 3 has no row: said once, its name kept.
    msgs.answer(Mb::OK, QStringLiteral("ＳＤ名が登録されていません。"));
    openPick();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(app.session.CurKojNa, QStringLiteral("新しい名前"));
    EXPECT_EQ(app.session.SDMei[2], QStringLiteral("SD390"));
    EXPECT_EQ(app.session.SDMei[3], QStringLiteral("前の名"));
    // Codes above 4 are not read here.
    EXPECT_NE(app.session.SDMei[5], QStringLiteral("五番"));
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("ひろい・加工スイッチ"), QString(),
                                           zivarir),
              QStringLiteral("hiroi"));
}

TEST_F(Backup2Pick, MissingZavuvIniIsMadeWithTheFirstProject)
{
    start();
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\ZAVUV.INI")));
    openPick();
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(),
                                           QStringLiteral("\\QMV\\DATA\\ZAVUV.INI")),
              QStringLiteral("GENBA001.MDB"));
    EXPECT_EQ(app.session.SentakuDBMei, QStringLiteral("GENBA001.MDB"));
}

TEST_F(Backup2Pick, NoProjectDatabaseStartsTheCreationToolAndEnds)
{
    start();
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
    settle();
    ASSERT_NE(screen(), nullptr);
    genba.reset();
    const QDir data(DataRoot::resolve(QStringLiteral("\\QMV\\DATA")));
    for (const QString& f : data.entryList({QStringLiteral("genba*")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(data.filePath(f))) << f.toStdString();
    runner.setInstalled(QStringLiteral("\\QMV\\QUILBOX\\QB.exe"));
    msgs.answer(Mb::OK, QStringLiteral("データーベースファイルが存在しません。\r作成して下さい。"));
    key(VbKey::F6);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(app.ending);
    ASSERT_FALSE(runner.starts().isEmpty());
    EXPECT_EQ(runner.starts().back().commandLine, QStringLiteral("\\QMV\\QUILBOX\\QB.exe"));
}

} // namespace
} // namespace qmv::dorvan::test
