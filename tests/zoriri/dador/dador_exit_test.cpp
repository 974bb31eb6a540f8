// Leaving the entry form: the unfinished lines at the end of the list, the
// day log and the menu shown in each mode.

#include "DadorTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"


namespace qmv::zoriri::test {
namespace {

using namespace shared::list;

// Runs the entry form over prepared lines, leaves it with Escape, and checks which line numbers
// remain, which menu is shown and what the day log holds. The lines go into the project database
// before the form opens. Lines are then read back through the list helpers and the log from its
// file, while direct SQL on the same database covers what those helpers don't do. The clock is
// fixed, so log names and times can be compared literally.
std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

class DadorExitTest : public DadorTest {
protected:
    // Must stay declared before the pin, which is initialised from it. It yields 20260304 in the
    // log's file name and 9:05:03, without a leading zero, in its entries.
    const QDateTime now{QDate(2026, 3, 4), QTime(9, 5, 3)};
    SystemInfoPin pin{now};

    // Lines 1..n complete, then `unfinished` lines with only their head typed.
    void list(int complete, int unfinished)
    {
        // All lines are first added complete, then the last ones lose five values: list(5, 2) adds
        // 1 to 7 and empties 6 and 7.
        addLines(complete + unfinished);
        for (int n = complete + 1; n <= complete + unfinished; ++n)
            for (const char* c : {"伸切寸", "本数", "ヶ所", "合計", "定尺本"})
                updateLine(n, QString::fromUtf8(c), QVariant());
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const ListLine& l : allLines())
            out << l.gyoNo;
        return out;
    }
    void leave()
    {
        grid()->setCol(DADOR::PosPageRow);
        grid()->flush();
        // Escape goes straight to the form's handler, not through whichever box has the focus.
        dador()->Form_KeyDown(VbKey::Escape, 0);
        settle();
    }
    QStringList logLines() const
    {
        const QByteArray bytes =
            env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20260304.txt"));
        // The log is CP932, so it is decoded before comparison; skipping empty parts drops the
        // piece after a final line break.
        return vb::FromCp932(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(DadorExitTest, UnfinishedTrailingLinesAreRemovedLastFirstAndLogged)
{
    list(5, 2);
    openDador();
    leave();
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5}));
    // 7 comes before 6 because the walk starts at the end of the list.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("\"7 は、新規の行何も入力なし。 9:05:03\""),
                                       QStringLiteral("\"6 は、新規の行何も入力なし。 9:05:03\"")}));
    EXPECT_EQ(app.session.DadorLogOpen, 0);
    EXPECT_EQ(app.dador.DadorEndSW, 0);
}

TEST_F(DadorExitTest, WhatStays)
{
    // Each case: the lines, then one line emptied in one column.
    struct Case {
        const char* name;
        int complete, unfinished;
        int line;
        const char* column;
        QVariant value;
        QList<int> left;
    };
    const Case cases[] = {
        {"a blank line made on purpose stops the walk", 2, 2, 4, "行ステータス", QStringLiteral("N"), {1, 2, 3, 4}},
        {"an unfinished line before a complete one", 3, 0, 2, "本数", 0, {1, 2, 3}},
        {"an empty list", 0, 0, 0, "", QVariant(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project file, so each starts by clearing the previous one's lines.
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        list(c.complete, c.unfinished);
        if (c.line > 0)
            updateLine(c.line, QString::fromUtf8(c.column), c.value);
        openDador();
        leave();
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_EQ(numbers(), c.left);
    }
    // Checked once after the loop: no case may have logged a removal.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(DadorExitTest, ALastLineWithoutItsStandardLengthIsUnfinished)
{
    list(3, 0);
    // One missing value is enough, though the line's other columns are filled.
    updateLine(3, QStringLiteral("定尺本"), QVariant());
    openDador();
    leave();
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("\"3 は、新規の行何も入力なし。 9:05:03\"")});
}

TEST_F(DadorExitTest, ALineAbandonedAfterARefusedCountIsRemovedNotStoredWithValuesNeverConfirmed)
{
    list(2, 0);
    openDador();
    auto* f = dador();
    auto box = [f](const char* name) { return f->control<TextBox>(QString::fromUtf8(name)); };
    // Keys to the focused box of the window in front (the shape input is one).
    auto press = [this](int vbKey) {
        Form* front = nav.current();
        ASSERT_NE(front, nullptr);
        deliverKey(front->focusWidget() ? front->focusWidget() : front, vbKey);
        settle();
    };
    // A failed ASSERT in this lambda leaves only the lambda, not the test.
    auto type = [&](const char* name, const QString& text) {
        Form* front = nav.current();
        ASSERT_NE(front, nullptr);
        ASSERT_EQ(front->focusWidget() ? front->focusWidget()->objectName() : QString(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(front->control<TextBox>(QString::fromUtf8(name)), text, VbKey::Return);
        settle();
    };
    type("txtBui", "3");
    type("txtKai", "5");
    press(VbKey::Divide);  // no name, mark or grid lines
    type("txtFutosa", "13");
    ASSERT_EQ(current(), QStringLiteral("KEIJO"));
    type("txtNo", "1");
    type("txtSunpo", "2");  // 2 m straight: on to the count
    type("txtHonsu", "9999");
    // Queued before the key that raises the box: 9999 × 999 is 9,989,001 pieces.
    msgs.answer(Mb::OK, QStringLiteral("本数、ヶ所　が大きすぎます"));
    type("txtKasho", "999");
    EXPECT_EQ(msgs.pending(), 0);
    // Back to the member box, box by box, and leave.
    for (int i = 0; i < 12 && !(current() == QStringLiteral("DADOR") && f->focusWidget() == box("txtBui")); ++i)
        press(VbKey::Left);
    ASSERT_EQ(f->focusWidget(), box("txtBui"));
    press(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("\"3 は、新規の行何も入力なし。 9:05:03\"")});
}

TEST_F(DadorExitTest, AFailedRemovalKeepsTheListSaysSoAndStillLeaves)
{
    list(1, 2);
    // The trigger makes every DELETE on the table fail, while inserts and updates still work.
    genba()->exec(QStringLiteral(
        "CREATE TRIGGER keep_lines BEFORE DELETE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    openDador();
    msgs.answer(Mb::OK);
    leave();
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_FALSE(msgs.shown().isEmpty());
    EXPECT_TRUE(msgs.shown().last().text.startsWith(QStringLiteral("入力途中の行を削除できませんでした。")));
    EXPECT_TRUE(msgs.shown().last().text.contains(QStringLiteral("GENBA001.MDB")));
    EXPECT_FALSE(msgs.shown().last().text.contains(QStringLiteral("locked")));
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
    // No line is logged as removed; the failure's own words are the day log's.
    const QStringList log = logLines();
    // Two lines are unfinished, yet the failure is logged once.
    ASSERT_EQ(log.size(), 1) << log.join(u'|').toStdString();
    EXPECT_FALSE(log.front().contains(QStringLiteral("新規の行")));
    EXPECT_TRUE(log.front().contains(QStringLiteral("locked")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(DadorExitTest, ShippingDateModeCleansUpAndShowsTheTransferMenu)
{
    list(1, 1);
    app.session.ShukkabiMode = 1;
    // Both answers are queued before the form opens, the date ahead of the memo.
    msgs.answerInput(QStringLiteral("20240102")).answerInput(QStringLiteral("メモ"));
    openDador();
    leave();
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    EXPECT_EQ(numbers(), QList<int>{1});
}

} // namespace
} // namespace qmv::zoriri::test
