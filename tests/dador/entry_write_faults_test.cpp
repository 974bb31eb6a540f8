// Dador's entry on a project database it cannot write: read-only file or
// data folder. The start form goes on; F1 refuses the list, naming the file.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/entry/EntryLoad.h"
#include "shared/forms/entry/DADOR.h"
#include "support/FormSteps.h"
#include "support/OpenElsewhere.h"
#include "support/ReplacedList.h"
#include "support/Unprivileged.h"

#include <QDir>

namespace qmv::dador::test {

using qmv::test::settle;

namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kStart = QStringLiteral("SUBMENU");

class EntryWriteFaults : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

TEST_F(EntryWriteFaults, F1OnAListThatCannotBeWrittenSaysSoAndTheStartFormGoesOn)
{
    QMV_RUN_UNPRIVILEGED();
    const struct {
        const char* what;
        QString readOnly;
    } cases[] = {
        {"a read-only project database", env.native(kGenba)},
        {"a read-only data folder", env.native(QStringLiteral("\\QMV\\DATA"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = env.readFile(kGenba);
        qmv::test::setReadOnly(c.readOnly, true);
        msgs.clear();
        // The start form comes up on it as ever (what it stamps is skipped).
        nav.hide(kStart);
        start();
        settle();
        ASSERT_EQ(current(), kStart);
        msgs.answer(Mb::OK, shared::entry::readOnlyListMessage(QStringLiteral("GENBA001.MDB")));
        key(VbKey::F1);
        settle();
        qmv::test::setReadOnly(c.readOnly, false);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_EQ(current(), kStart);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(env.readFile(kGenba), before);
    }
}

// While another program restores or clears the list, F1 says so and does
// not open the entry; the start form goes on, and once the restore has
// ended F1 opens it.
TEST_F(EntryWriteFaults, F1WhileAnotherProgramRestoresTheListSaysSoAndOpensNothing)
{
    start();
    settle();
    ASSERT_EQ(current(), kStart);
    {
        const auto restore = qmv::test::listReplacedElsewhere(QStringLiteral("\\QMV\\DATA\\GENBA001"));
        msgs.clear();
        msgs.answer(
            Mb::OK,
            QStringLiteral("工事データベース GENBA001.MDB は、ほかのプログラムがいまリストアかごわさんをしているので、"
                           "入力画面を開けません。\rそれが終わってから、もう一度開いて下さい。"));
        key(VbKey::F1);
        settle();
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_EQ(current(), kStart);
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    }
    msgs.clear();
    key(VbKey::F1);
    settle();
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(u'\n').toStdString();
}

// As an ordinary user, the project folder read-only: the entry could make
// no lock of its own, and so keep no record of its lines. F1 says so,
// naming the lock and the folder, and does not open it.
TEST_F(EntryWriteFaults, F1InAProjectFolderThatCannotBeWrittenSaysSoAndOpensNothing)
{
    QMV_RUN_UNPRIVILEGED();
    const QString folder = env.native(QStringLiteral("\\QMV\\DATA\\GENBA001"));
    ASSERT_TRUE(QDir().mkpath(folder));
    start();
    settle();
    ASSERT_EQ(current(), kStart);
    qmv::test::setReadOnly(folder, true);
    msgs.clear();
    msgs.answer(Mb::OK, QStringLiteral("を作れないので、入力画面を開けません。"));
    key(VbKey::F1);
    settle();
    qmv::test::setReadOnly(folder, false);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    ASSERT_FALSE(msgs.shown().isEmpty());
    EXPECT_TRUE(msgs.shown().last().text.startsWith(QStringLiteral("NewLines")));
    EXPECT_TRUE(msgs.shown().last().text.contains(QStringLiteral("読み取り専用")))
        << msgs.shown().last().text.toStdString();
    EXPECT_EQ(current(), kStart);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
}

// Dador at its start form holds the list open, but no line of it; another
// program restores the slot, putting another file in its place. F1 opens
// the entry on the list as restored, again after a second restore, and
// nothing is said of a read-only file.
TEST_F(EntryWriteFaults, F1OpensTheListAnotherProgramRestoredAfresh)
{
    start();
    settle();
    ASSERT_EQ(current(), kStart);
    for (int lines : {7, 3}) {
        SCOPED_TRACE(lines);
        qmv::test::replaceListElsewhere(env.native(kGenba), lines);
        msgs.clear();
        key(VbKey::F1);
        settle();
        ASSERT_EQ(current(), QStringLiteral("DADOR"));
        auto* entry = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->grid()->rowCount(), lines);
        EXPECT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(u'\n').toStdString();
        entry->grid()->sendKey(VbKey::Escape);
        settle();
        ASSERT_EQ(current(), kStart);
    }
}

} // namespace
} // namespace qmv::dador::test
