// The entry form on a list it cannot write: a read-only project database or
// data folder, another program holding the file past the wait, a line
// another program deleted, and two programs numbering new lines at once.

#include "DadorFormTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "support/FileProblemAsserts.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"
#include "shared/entry/EntryLoad.h"

#include <QDir>
#include <QFileInfo>

namespace qmv::shared::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

class DadorWriteFaults : public DadorTest {
protected:
    // Lets go of every handle, so the next opening meets the file as it is now.
    void letGo()
    {
        app.session.dbGenba.reset();
        DatabaseRegistry::closeAll();
    }
};

TEST_F(DadorWriteFaults, AListThatCannotBeWrittenIsRefusedNamingItsFile)
{
    QMV_RUN_UNPRIVILEGED();
    addLines(3);
    const struct {
        const char* what;
        QString readOnly;  // the file or folder made read-only
    } cases[] = {
        {"a read-only project database", env.native(kGenba)},
        {"a read-only data folder", env.native(QStringLiteral("\\QMV\\DATA"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        letGo();
        const QByteArray before = env.readFile(kGenba);
        const QStringList files = QDir(env.native(QStringLiteral("\\QMV\\DATA"))).entryList(QDir::AllEntries);
        qmv::test::setReadOnly(c.readOnly, true);
        msgs.clear();
        msgs.answer(Mb::OK, shared::entry::readOnlyListMessage(QStringLiteral("GENBA001.MDB")));
        nav.hide(current());
        nav.show(QStringLiteral("SUBMENU"));
        key(VbKey::F3);
        settle();
        qmv::test::setReadOnly(c.readOnly, false);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        // Back on the menu, the program going on, nothing written or made.
        EXPECT_FALSE(ended);
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(env.readFile(kGenba), before);
        EXPECT_EQ(QDir(env.native(QStringLiteral("\\QMV\\DATA"))).entryList(QDir::AllEntries), files);
    }
    // Writable again, it opens.
    letGo();
    openDador();
    EXPECT_EQ(grid()->rowCount(), 3);
}

TEST_F(DadorWriteFaults, AListOnAFullDiskIsRefusedSayingTheDiskIsFullAndWhere)
{
    QMV_RUN_ON_A_SMALL_DISK();
    addLines(3);
    letGo();
    const QByteArray before = env.readFile(kGenba);
    msgs.clear();
    msgs.answer(Mb::OK, QStringLiteral("工事データベース GENBA001.MDB に書き込めないので、入力画面を開けません。"));
    {
        qmv::test::DiskFilled full;
        nav.hide(current());
        nav.show(QStringLiteral("SUBMENU"));
        key(VbKey::F3);
        settle();
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    ASSERT_FALSE(msgs.texts().isEmpty());
    const QString said = msgs.texts().front();
    EXPECT_TRUE(said.contains(qmv::test::kFullWords)) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA"))))) << said.toStdString();
    EXPECT_FALSE(said.contains(qmv::test::kReadOnlyWords)) << said.toStdString();
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(env.readFile(kGenba), before);
    // With room again, it opens.
    letGo();
    openDador();
    EXPECT_EQ(grid()->rowCount(), 3);
}

} // namespace
} // namespace qmv::shared::test
