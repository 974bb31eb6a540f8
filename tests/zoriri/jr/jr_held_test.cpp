// A line the project database does not take while another program holds it
// past the wait, and an edit to a line another program deleted: said, the
// line kept as typed, tried again, and the program goes on.

#include "JrTestSupport.h"

#include "platform/db/Database.h"
#include "support/HeldDatabase.h"

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using namespace shared::list;
using qmv::test::HeldDatabase;

const QString kHeldSaid =
    QStringLiteral("GENBA001.MDB をほかのプログラムが使用中です。そのプログラムが終わってから、もう一度操作して下さい。\n");
const QString kNotWritten = QStringLiteral("この行はまだ書き込まれていません。入力した値はそのままです。");

class JrHeldListTest : public JrTest {
protected:
    // A thin bar's line typed to its end: the welds are passed and the line
    // is handed over to be stored.
    void typeThinLine()
    {
        ASSERT_EQ(grid()->Col(), JrFutosa);
        typeAnd(QStringLiteral("13"), VbKey::Return);
        typeAnd(QStringLiteral("2000"), VbKey::Return);
        typeAnd(QStringLiteral("4"), VbKey::Return);
        typeAnd(QStringLiteral("2"), VbKey::Return);
        ASSERT_EQ(grid()->Col(), JrTeiHon);
        finishFromStandardLength();
    }
    void finishFromStandardLength()
    {
        grid()->sendKey(VbKey::Return);
        grid()->flush();
        settle();
    }
    // The new line as it stands in the grid, not yet stored; its standard
    // length waits for Enter again.
    void expectLineInHand()
    {
        EXPECT_EQ(grid()->AddNewMode(), 2);
        EXPECT_EQ(grid()->Col(), JrTeiHon);
        EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
        EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("2,000"));
        EXPECT_EQ(cell(QStringLiteral("本数")), QStringLiteral("4"));
        EXPECT_EQ(cell(QStringLiteral("ヶ所")), QStringLiteral("2"));
        EXPECT_EQ(allLines().size(), 2u);
    }
};

TEST_F(JrHeldListTest, ANewLineTheFileDoesNotTakeIsSaidAndStaysInHandUntilItIsStored)
{
    addLines(2);
    openJr(6);
    HeldDatabase held(*app.session.dbGenba);
    msgs.answer(Mb::OK, kHeldSaid + kNotWritten);
    typeThinLine();
    EXPECT_EQ(msgs.pending(), 0);
    expectLineInHand();

    // Still held: Enter tries again and says it again.
    msgs.answer(Mb::OK, kNotWritten);
    finishFromStandardLength();
    EXPECT_EQ(msgs.pending(), 0);
    expectLineInHand();

    held.release();
    finishFromStandardLength();
    ASSERT_EQ(allLines().size(), 3u);
    const ListLine l = line(3);
    EXPECT_EQ(l.futosa, 13);
    EXPECT_EQ(l.kirisun, 2000);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
    // The cursor stands on the next new line.
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_GT(grid()->AddNewMode(), 0);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrHeldListTest, AnEditTheFileDoesNotTakeStaysOnItsLineAndLeavingAsksFirst)
{
    addLines(3);
    openJr(6);
    upTo(2);
    toColumn(JrHonsu);
    typeAnd(QStringLiteral("5"), VbKey::Return);
    HeldDatabase held(*app.session.dbGenba);
    msgs.answer(Mb::OK, kHeldSaid + kNotWritten);
    toColumn(JrPageRow);
    grid()->sendKey(VbKey::Up);
    grid()->flush();
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    // The edited line stays current with the typed count.
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("本数")), QStringLiteral("5"));
    EXPECT_EQ(line(2).honsu, 2);

    // No (the default) keeps the line in hand.
    msgs.answer(Mb::OK, kNotWritten).answer(Mb::No, QStringLiteral("書き込めなかった行を捨てて、入力を終了しますか？"));
    grid()->sendKey(VbKey::Escape);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(cell(QStringLiteral("本数")), QStringLiteral("5"));

    // Once the file is free the edit is stored by leaving the line.
    held.release();
    grid()->sendKey(VbKey::Up);
    grid()->flush();
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("1"));
    EXPECT_EQ(line(2).honsu, 5);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrHeldListTest, LeavingWithAnEditNotStoredLetsItGoOnYesAndTheProgramGoesOn)
{
    addLines(3);
    openJr(6);
    upTo(2);
    toColumn(JrHonsu);
    typeAnd(QStringLiteral("5"), VbKey::Return);
    toColumn(JrFutosa);
    HeldDatabase held(*app.session.dbGenba);
    // Yes leaves it; with no line of its own to remove the end writes
    // nothing more, and the main menu, which cannot write the held file
    // either, says so and offers the project selection.
    msgs.answer(Mb::OK, kHeldSaid + kNotWritten)
        .answer(Mb::Yes, QStringLiteral("書き込めなかった行を捨てて"))
        .answer(Mb::OK, QStringLiteral("工事データベース GENBA001.mdb を開けませんでした。"));
    grid()->sendKey(VbKey::Escape);
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    held.release();
    // What the file holds stays as it was.
    EXPECT_EQ(line(2).honsu, 2);
    EXPECT_EQ(allLines().size(), 3u);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrHeldListTest, AnEditToALineAnotherProgramDeletedIsSaidAndTheListReadAgain)
{
    addLines(3);
    openJr(6);
    upTo(2);
    toColumn(JrHonsu);
    typeAnd(QStringLiteral("5"), VbKey::Return);
    genba()->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No = 2"));
    msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB の行No 2 は、ほかのプログラムで削除されています。"));
    toColumn(JrPageRow);
    grid()->sendKey(VbKey::Up);
    grid()->flush();
    settle();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(allLines().size(), 2u);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::zoriri::test
