// The form's load in each mode through its input boxes, the files it makes,
// a refused project name, and the pictures and flags of the start-up.

#include "DadorFormTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

#include <functional>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

TEST_F(DadorTest, ShippingModeAsksUntilARealDateAndShowsIt)
{
    app.session.ShukkabiMode = 1;
    msgs.answerInput(QStringLiteral("20021399"), QStringLiteral("出荷年月日"))
        .answerInput(QStringLiteral("20230229"), QStringLiteral("出荷年月日"))
        .answerInput(std::nullopt, QStringLiteral("出荷年月日"))
        .answerInput(QStringLiteral("20020101"), QStringLiteral("出荷年月日"))
        .answerInput(QStringLiteral("午前便"), QStringLiteral("備考メモ"));
    openDador();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(app.entry.ShukkabiDate, QStringLiteral("2002/01/01"));
    EXPECT_EQ(app.entry.ShukkaMemo, QStringLiteral("午前便"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("Label14")), QStringLiteral("2002/01/01"));
    EXPECT_TRUE(dador()->control<QLabel>(QStringLiteral("Label2"))->isVisibleTo(dador()));
}

TEST_F(DadorTest, ProcessingModeCancelledDateAndAForemanAskedAgain)
{
    app.session.ShukkabiMode = 3;
    msgs.answerInput(std::nullopt, QStringLiteral("加工年月日"))
        .answerInput(QStringLiteral("40000"), QStringLiteral("職長ID"))
        .answerInput(QStringLiteral("12"), QStringLiteral("職長ID"));
    openDador();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(app.entry.ShukkabiDate.isEmpty());
    EXPECT_EQ(app.entry.SyokuchoID, 12);
    EXPECT_TRUE(text(QStringLiteral("DADOR"), QStringLiteral("Label14")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("Label16")), QStringLiteral("12"));
}

TEST_F(DadorTest, OpeningMakesTheProjectFolderDayLogAndShapeCorrectionSetting)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(9, 0));
    SystemInfoPin pin(now);
    openDador();
    const QString folder = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("steel.ini"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("DadorLog20260304.txt"))));
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("形状修正処理"), QStringLiteral("初回処理件数"), QString(),
                                           QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI")),
              QStringLiteral("120"));
    EXPECT_EQ(app.entry.ShokaiKensu, 120);
}

TEST_F(DadorTest, RefusedProjectNameGoesBackToTheMenuWritingNothing)
{
    openDador();
    escape();
    settle();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    setZavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("..\\x.mdb"));
    msgs.answer(Mb::OK);
    key(VbKey::F3);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_NE(current(), QStringLiteral("DADOR"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
}

// A refused opening, said in the form's load: ZAVUV.INI naming no project
// database, or a master list of the boxes that cannot be read. The form
// goes in its load, before it is ever shown (a window shown and taken away
// at once leaves the window system an activation for it, and the keyboard
// with no window), and the second menu is in front again with the
// keyboard, taking the next key.
TEST_F(DadorTest, ARefusedOpeningNeverShowsTheEntryAndTheMenuHasTheKeyboard)
{
    auto torvel = [] { return DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel)); };
    const struct {
        const char* what;
        std::function<void()> make;
        QString says;
        std::function<void()> undo;
    } refusals[] = {
        {"the master database's name",
         [this] { setZavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("..\\TORVEL.MDB")); },
         QStringLiteral("工事データベースの名前ではありません"),
         [this] { setZavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA001.MDB")); }},
        {"the customer database's name",
         [this] { setZavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("kyaku.mdb")); },
         QStringLiteral("工事データベースの名前ではありません"),
         [this] { setZavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA001.MDB")); }},
        {"no mark master",
         [torvel] { torvel()->exec(QStringLiteral("ALTER TABLE 符号名テーブル RENAME TO 符号名退避")); },
         QStringLiteral("工事データベースを開けませんでした。"),
         [torvel] { torvel()->exec(QStringLiteral("ALTER TABLE 符号名退避 RENAME TO 符号名テーブル")); }},
    };
    addLines(2);
    auto rows = [] {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->rows(QStringLiteral("SELECT * FROM 加工テーブル ORDER BY 行No"));
    };
    const auto before = rows();
    nav.show(QStringLiteral("SUBMENU"));
    settle();
    bool shown = false;
    QObject::connect(&nav, &Navigator::formShown, &nav,
                     [&shown](const QString& f) { shown = shown || f == QStringLiteral("DADOR"); });
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        r.make();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            shown = false;
            msgs.answer(Mb::OK, r.says);
            key(VbKey::F3);
            settle();
            EXPECT_EQ(msgs.pending(), 0);
            EXPECT_FALSE(shown);
            EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
            ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
            EXPECT_TRUE(qmv::test::waitActiveOnDesktop(nav.form(QStringLiteral("SUBMENU"))));
        }
        r.undo();
    }
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    // Nothing refuses any more: the entry opens.
    key(VbKey::F3);
    settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
}

TEST_F(DadorTest, ProcessingDateLabelsFollowTheStampOnActivation)
{
    app.session.ShukkabiMode = 2;
    app.entry.DadorBiText = QStringLiteral("95/03/07");
    app.entry.DadorSyokuNo = 9999;
    openDador();
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("DadorYC")), QStringLiteral("1995"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("DadorMC")), QStringLiteral("03"));
    EXPECT_EQ(text(QStringLiteral("DADOR"), QStringLiteral("SyokuTC")), QStringLiteral(" "));
    EXPECT_TRUE(dador()->control<QLabel>(QStringLiteral("SyokuTL"))->isVisibleTo(dador()));
}

class DadorPictureTest : public DadorTest {
protected:
    // A line read from a hand-written sheet whose pictures are `base` + ".jpg"
    // and `base` less its last character + "A.bmp" under the data folder.
    void scanned(int gyoNo, const QString& reference, bool withFiles)
    {
        updateLine(gyoNo, QStringLiteral("形状No"), 0);
        updateLine(gyoNo, QStringLiteral("予備6"), QStringLiteral("123456789012345678") + reference);
        if (!withFiles)
            return;
        const QString base = QStringLiteral("\\QMV\\DATA\\GENBA001") + reference;
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(env.native(base + QStringLiteral(".jpg")), "JPG"));
        ASSERT_TRUE(img.save(env.native(base.chopped(1) + QStringLiteral("A.bmp")), "BMP"));
    }
    bool shown(int gyoNo) const { return line(gyoNo).shown; }
};

TEST_F(DadorPictureTest, StartUpPreparesTheFirstNineAndLastSixteenLines)
{
    addLines(40);
    updateLine(20, QStringLiteral("表示ﾌﾗｸﾞ"), true); // reset at every opening
    scanned(2, QStringLiteral("P0001B"), true);
    scanned(3, QStringLiteral("P0002B"), false);
    openDador();
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    // A missing picture ends the start-up's forward pass; the line stays unflagged.
    EXPECT_FALSE(shown(3));
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(shown(20));
    EXPECT_FALSE(shown(24));
    EXPECT_TRUE(shown(25));
    EXPECT_TRUE(shown(40));
    // The lines prepared show their picture in the shape column.
    EXPECT_NE(grid()->cellPicture(0, DADOR::PosShape), nullptr);
    EXPECT_NE(grid()->cellPicture(39, DADOR::PosShape), nullptr);
}

TEST_F(DadorPictureTest, VisitingALinePreparesItOnceWithoutRewritingIt)
{
    addLines(40);
    openDador();
    editMode();
    const ListLine before = line(20);
    EXPECT_FALSE(before.shown);
    gotoLine(20);
    // The flags of the rows passed are written together, at the latest when
    // the form closes.
    dador()->Form_KeyDown(VbKey::Escape, 0);
    settle();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_TRUE(shown(20));
    ListLine after = line(20);
    after.shown = before.shown;
    for (const QString& c : lineColumns())
        EXPECT_EQ(lineValue(after, c), lineValue(before, c)) << c.toStdString();
}

} // namespace
} // namespace qmv::shared::test
