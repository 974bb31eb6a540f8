// Every transfer form posts its plan once, to every file, and ends where its
// variant says.

#include "TransferFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "shared/schema/Schema.h"
#include "shared/tally/WeightTable.h"
#include "support/KilledLocks.h"
#include "support/OpenElsewhere.h"
#include "zoriri/forms/TNSOMENU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace qmv::zoriri::test {
namespace {

struct FormCase {
    const char* menu;
    int key;
    const char* form;
    bool range;
    int stamped;          // rows stamped with the day's date
    const char* endsOn;   // the form in front after the transfer
};

class EveryForm : public TransferTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(EveryForm, PostsItsPlanOnceAndEndsWhereItSays)
{
    const FormCase& c = GetParam();
    // Page 1: six lines, two of them transferred before, one threaded.
    for (int n = 1; n <= 6; ++n)
        bar(n, n % 2 ? 13 : 10, 7.0, 1, 1500, 2, {{"形状No", 1}});
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/01' WHERE 行No IN (1, 2)");
    genba->exec("UPDATE 加工テーブル SET 予備2 = 4 WHERE 行No = 6");
    openFrom(QString::fromLatin1(c.menu), c.key, QString::fromLatin1(c.form));
    const QString f = QString::fromLatin1(c.form);
    if (c.range)
        enterRange(1, 1, 1, 6);
    // An unnamed stock project: the transfer names it and opens its contracts.
    setText(QStringLiteral("txtYear"), QStringLiteral("2024"));
    setText(QStringLiteral("txtMonth"), QStringLiteral("05"));
    setText(QStringLiteral("txtDay"), QStringLiteral("03"));
    setText(QStringLiteral("txtKojNo"), QString::number(kUnnamed));
    setText(QStringLiteral("txtKoba"), QStringLiteral("4"));
    ASSERT_TRUE(enabled(f, QStringLiteral("cmdTnso")));
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), c.stamped);
    EXPECT_GT(count(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("工事No = 24 AND 加工場コード = 4")), 0);
    EXPECT_GT(count(*zorez, QStringLiteral("T_出庫"), QStringLiteral("工事No = 24")), 0);
    EXPECT_GT(count(*zorez, QStringLiteral("T_トータル"), QStringLiteral("加工場コード = 4")), 0);
    EXPECT_GT(count(*zorez, QStringLiteral("T_契約"), QStringLiteral("工事No = 24")), 0);
    EXPECT_EQ(zorez->scalar("SELECT 工事名 FROM T_工事 WHERE 工事No = 24").toString(), QStringLiteral("北棟"));
    // The shape forms never mark threads; the plain ones follow the menu.
    const bool shape = QString::fromLatin1(c.form).contains(QLatin1String("KJ"))
                       || QString::fromLatin1(c.form).contains(QLatin1String("KEJO"));
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("ネジ転日付 IS NOT NULL")), shape ? 0 : 1);
    EXPECT_EQ(current(), QString::fromLatin1(c.endsOn));
    // Nothing is posted twice; a screen that stays says why at each F1.
    const QString after = dump();
    int said = 0;
    if (current() == f) {
        const QString spent = QStringLiteral("表示している重量は転送しました。");
        msgs.answer(Mb::OK, spent);
        key(VbKey::F1);
        setText(QStringLiteral("txtKoba"), QStringLiteral("5"));
        msgs.answer(Mb::OK, spent);
        key(VbKey::F1);
        said = 2;
    }
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(msgs.texts().size(), 1 + said);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

// Another program's entry has the list open with line 6 corrected and not
// yet stored: F1 refuses, naming the project, and writes nothing; once the
// entry has stored the correction and ended, the screen plans again and F1
// posts the figures the list holds, the day's entries, the issues and the
// movements alike.
TEST_P(EveryForm, WaitsForAnEntryElsewhereAndPostsItsCorrection)
{
    const FormCase& c = GetParam();
    for (int n = 1; n <= 6; ++n)
        bar(n, n % 2 ? 13 : 10, 7.0, 1, 1500, 2, {{"形状No", 1}});
    genba->exec("UPDATE 加工テーブル SET 転日付 = '2024/01/01' WHERE 行No IN (1, 2)");
    genba->exec(
        "UPDATE 加工テーブル SET 太さ = 25, 伸定尺 = 6.5, 伸切寸 = 6400, 本数 = 4, ヶ所 = 3, 合計 = 12, 伸総計 = 12 "
        "WHERE 行No = 6");
    QDir().mkpath(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001")));
    openFrom(QString::fromLatin1(c.menu), c.key, QString::fromLatin1(c.form));
    const QString f = QString::fromLatin1(c.form);
    if (c.range)
        enterRange(1, 1, 1, 6);
    fillHeaderByMouse();
    ASSERT_TRUE(enabled(f, QStringLiteral("cmdTnso")));
    const QString untouched = dump();
    const QString shownBefore = cell(5, 1);
    {
        const auto entry =
            qmv::test::listOpenElsewhere(QStringLiteral("\\QMV\\DATA\\GENBA001"), QStringLiteral("GENBA001.MDB"));
        msgs.answer(Mb::OK, QStringLiteral("工事[ 北棟 ]（GENBA001.MDB） は、いま入力中です。\r"
                                           "入力を終了してから、もう一度在庫転送して下さい。"));
        key(VbKey::F1);
        EXPECT_EQ(dump(), untouched);
        EXPECT_EQ(current(), f);
        // The entry stores line 6 with 本数 7 as the clerk leaves it.
        genba->exec("UPDATE 加工テーブル SET 本数 = 7, 合計 = 21, 伸総計 = 21 WHERE 行No = 6");
    }
    // The rows changed since the screen planned: it plans them again, and
    // its one box says what it did, not that the clerk should plan again.
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    EXPECT_EQ(dump(), untouched);
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_EQ(msgs.texts().last(), TransferScreen::recomputedNotice());
    EXPECT_TRUE(msgs.texts().last().contains(QStringLiteral("何も書き込んでいません。")));
    EXPECT_FALSE(msgs.texts().last().contains(QStringLiteral("もう一度集計してから")));
    const QString shown = cell(5, 1);
    EXPECT_NE(shown, shownBefore);
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(
        genba->scalar("SELECT 本数 || '/' || 伸総計 || '/' || 転日付 FROM 加工テーブル WHERE 行No = 6").toString(),
        QStringLiteral("7/21/2024/05/03"));
    // The weight of D25 the screen showed after planning again, as stored:
    // the day's entry, and the issue and movement of every bar it counted.
    const qint64 weight =
        torvel->scalar("SELECT SUM(重量) FROM T_日報月報 WHERE 太さ = 25 AND 工事No = ?", {kTarget}).toLongLong();
    EXPECT_EQ(shared::tally::WeightTable::weightText(vb::Currency::fromRaw(weight)), shown);
    const int issued = zorez->scalar("SELECT SUM(本数) FROM T_出庫 WHERE 太さ = 25 AND 工事No = ?", {kTarget}).toInt();
    EXPECT_EQ(zorez->scalar("SELECT SUM(総出庫本数) FROM T_トータル WHERE 太さ = 25").toInt(), issued);
    EXPECT_GE(issued, 21 * 6400 / 12000);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EveryForm,
    ::testing::Values(FormCase{"TNSOMENU", VbKey::F1, "TNSO", false, 4, "TNSO"},
                      FormCase{"TNSOMENU", VbKey::F3, "PGTNSO", true, 4, "PGTNSO"},
                      FormCase{"TNSOMENU", VbKey::F5, "KEJOTNSO", false, 4, "TNSOMENU"},
                      FormCase{"TNSOMENU", VbKey::F7, "PGKJTNSO", true, 4, "TNSOMENU"},
                      FormCase{"STNSOMENU", VbKey::F1, "STNSO", false, 6, "STNSOMENU"},
                      FormCase{"STNSOMENU", VbKey::F3, "SPGTNSO", true, 6, "SPGTNSO"},
                      FormCase{"STNSOMENU", VbKey::F5, "SKEJOTNSO", false, 6, "TNSOMENU"},
                      FormCase{"STNSOMENU", VbKey::F7, "SPGKJTNSO", true, 6, "TNSOMENU"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.form); });

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

TEST_F(TransferTest, UnderStockManagementTheTransferLogsItsRow)
{
    auto kanri = DatabaseRegistry::open(QString::fromLatin1(schema::kZorezKanri), true);
    schema::createMissing(*kanri, schema::zorezKanriTables());
    for (int d : {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51})
        setSlot(1, QStringLiteral("SD%1").arg(d), 3);
    setSlot(1, QStringLiteral("メーカーNo"), 2);
    bar(1, 13, 7.0, 2, 1750, 6);
    openFrom(QStringLiteral("TNSOMENU"), VbKey::F1, QStringLiteral("TNSO"));
    ASSERT_EQ(app.ZorezKanriFlg, 1);
    fillHeaderByMouse();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*kanri, QStringLiteral("在庫転送管理テーブル"),
                    QStringLiteral("工事番号 = 23 AND 転送先工事番号 = '00007000230001'")),
              1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 1);
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

// Another program links the screen with a context and a variant of its own:
// here a bulk transfer over the rows of one registered name.
TEST_F(TransferTest, TheScreenRunsOnAContextOfItsOwn)
{
    bar(1, 13, 7.0, 2, 1750, 6, {{"登録名", 1}});
    bar(2, 13, 7.0, 3, 1750, 9, {{"登録名", 2}});
    TransferContext context;
    context.session = &app.session;
    context.openProject = [this] {
        app.session.dbGenba = genba;
        return true;
    };
    context.adjustRequest = [](shared::tally::TransferRequest& r) {
        r.registeredName = shared::tally::RegisteredNamePolicy{2, std::nullopt, 0, QString()};
    };
    TransferVariant variant = *transferVariant(QStringLiteral("TNSO"));
    variant.name = QStringLiteral("OWNTNSO");
    variant.exitMenu = QStringLiteral("SUBMENU");
    nav.registerForm(variant.name, [context, variant](Navigator& n) -> Form* {
        return new TransferScreen(n, context, variant);
    });
    nav.hide(current());
    nav.show(variant.name);
    shared::tally::TransferRequest r;
    context.adjustRequest(r);
    const auto plan = figures(r);
    EXPECT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(cell(1, 1), shared::tally::WeightTable::weightText(plan.sums.Syu_TeiJyuuryoKei[1]));
    fillHeaderByMouse();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03' AND 登録名 = 2")), 1);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NULL AND 登録名 = 1")), 1);
    escape();
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

// Another program's entry has the list open: every way of the transfer
// menus to a transfer screen, and the way to the re-transfers, refuses at
// its key as the first box, naming the project, before anything is asked or
// a screen opens; once the entry has ended the same key opens the screen.
// Every transfer form is reached by one of the menus' ways.
TEST_F(TransferTest, EveryTransferRefusesAtItsFirstKeyWhileAnEntryElsewhereHasTheList)
{
    bar(1, 13, 7.0, 1, 1500, 2);
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA001");
    QDir().mkpath(DataRoot::resolve(folder));
    const QString inEntry = QStringLiteral("工事[ 北棟 ]（GENBA001.MDB） は、いま入力中です。\r"
                                           "入力を終了してから、もう一度在庫転送して下さい。");
    const auto toMenu = [this](bool again) {
        if (nav.current())
            nav.hide(current());
        nav.show(QStringLiteral("TNSOMENU"));
        if (again) {
            msgs.answer(Mb::Yes, TNSOMENU::retransferWarning());
            click(QStringLiteral("TNSOMENU"), QString::fromLatin1(TNSOMENU::kRetransferButton));
        }
        ASSERT_EQ(current(), again ? QStringLiteral("STNSOMENU") : QStringLiteral("TNSOMENU"));
    };
    QStringList reached;
    for (const TNSOMENU::TransferEntry& w : TNSOMENU::transferEntries())
        for (const bool again : {false, true}) {
            const QString form = QString::fromLatin1(w.form[again]);
            SCOPED_TRACE(form.toStdString());
            toMenu(again);
            ASSERT_FALSE(HasFatalFailure());
            const QString menu = current();
            qmv::test::refusedAsItsOneBox(msgs, folder, QStringLiteral("GENBA001.MDB"), inEntry, [&] { key(w.key); });
            EXPECT_EQ(current(), menu);
            key(w.key);
            EXPECT_EQ(current(), form);
            nav.unload(form);
            reached << form;
        }
    // The way to the re-transfers: refused before its warning.
    toMenu(false);
    const int beeps = msgs.beeps();
    qmv::test::refusedAsItsOneBox(msgs, folder, QStringLiteral("GENBA001.MDB"), inEntry, [&] {
        click(QStringLiteral("TNSOMENU"), QString::fromLatin1(TNSOMENU::kRetransferButton));
    });
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    EXPECT_EQ(msgs.beeps(), beeps);
    std::sort(reached.begin(), reached.end());
    QStringList forms = transferFormNames();
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(reached, forms);
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 0);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

// An opening's lock in the project folder left by a program never judged
// from here (in a container of this machine before it was started again, or
// on another machine): the transfer menu's key refuses as its first box,
// saying which computer has the list in an entry since when and which file
// to remove once that computer no longer runs the suite; once it is
// removed, the key opens the transfer screen.
TEST_F(TransferTest, ATransferBesideAnEntryLockOfAComputerNeverJudgedFromHereSaysThatComputer)
{
    bar(1, 13, 7.0, 1, 1500, 2);
    const QString folder = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001"));
    QDir().mkpath(folder);
    const QString lock = folder + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock");
    const TNSOMENU::TransferEntry& way = TNSOMENU::transferEntries().front();
    const QString form = QString::fromLatin1(way.form[0]);
    for (const auto& [what, lines] : qmv::test::linesOfHoldersElsewhere(QStringLiteral("zoriri"))) {
        SCOPED_TRACE(what);
        if (nav.current())
            nav.hide(current());
        nav.show(QStringLiteral("TNSOMENU"));
        const QDateTime since = qmv::test::leaveLockOfAHolderElsewhere(lock, lines);
        msgs.answer(Mb::OK, qmv::test::listTypedElsewhereWords(QStringLiteral("工事[ 北棟 ]（GENBA001.MDB）"), lines,
                                                               since, lock, QStringLiteral("在庫転送")));
        key(way.key);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
        EXPECT_TRUE(QFileInfo::exists(lock));
        ASSERT_TRUE(QFile::remove(lock));
        key(way.key);
        EXPECT_EQ(current(), form);
        nav.unload(form);
    }
    EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 IS NOT NULL")), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::zoriri::test
