#include "BackupFixture.h"

#include "platform/core/DataRoot.h"
#include "qb/CreateDataFolder.h"

#include <QDirIterator>
#include <QFile>

namespace qmv::test {

void BackupTest::SetUp()
{
    qb::createDataFolder();
    drives.set(QStringLiteral("a:"), env.root() + QStringLiteral("/FLOPPY"));
    drives.set(QStringLiteral("c:"), env.root());
    drives.set(QStringLiteral("d:"), env.root() + QStringLiteral("/usb"));
    QDir().mkpath(env.root() + QStringLiteral("/usb"));
    torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    msgs = std::make_unique<ScriptedMessages>();
}

void BackupTest::TearDown()
{
    EXPECT_TRUE(msgs->unexpected().isEmpty()) << msgs->unexpected().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(msgs->pending(), 0);
    msgs.reset();
    torvel.reset();
    DatabaseRegistry::closeAll();
}

void BackupTest::fillSlot(int slot, const QString& name, int rows, int files, int fileSize)
{
    const QString file = QStringLiteral("GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0'));
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ?, 長い工事名 = ?, 取引先コード = ?, SD10 = ?, SD51 = ?, "
                                "支給形態 = ?, 現場番号 = ?, 職長番号 = ?, Efu色右 = ?, 形状パターン = ? WHERE 番号 = ?"),
                 {name, name + QStringLiteral("（正式）"), slot + 100, 1, 3, 2, slot * 10, 7, 255, 1, slot});
    const QString path = QStringLiteral("\\QMV\\DATA\\") + file;
    if (!DataRoot::exists(path))
        DataRoot::copyFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), path, false);
    {
        auto db = DatabaseRegistry::open(path);
        db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS メモ (n INTEGER, t TEXT)"));
        auto t = db->transaction();
        std::vector<QVariantList> batch;
        for (int i = 0; i < rows; ++i)
            batch.push_back({i, QStringLiteral("%1 の行 %2").arg(name).arg(i)});
        db->execBatch(QStringLiteral("INSERT INTO メモ (n, t) VALUES (?, ?)"), batch);
        t.commit();
    }
    DatabaseRegistry::release(path);
    for (int i = 0; i < files; ++i) {
        QByteArray bytes(fileSize, Qt::Uninitialized);
        for (int b = 0; b < fileSize; ++b)
            bytes[b] = char((b * 31 + i * 7 + slot) & 0xff);
        env.writeFile(QStringLiteral("\\QMV\\DATA\\%1\\pic%2.bmp").arg(file.left(8)).arg(i), bytes);
    }
}

void BackupTest::backUpSlot12OfTwo()
{
    fillSlot(12, QStringLiteral("元"), 30, 2, 500);
    fillSlot(5, QStringLiteral("先"), 3, 1, 10);
    shared::backup::SlotBackup engine(*torvel, drives);
    const auto row = shared::backup::readRegisterRow(*torvel, 12);
    msgs->answer(Mb::OK).answer(Mb::OK).answer(Mb::OK);
    ASSERT_EQ(engine.writeRecordFiles(*row), shared::backup::Outcome::Done);
    ASSERT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), shared::backup::Outcome::Done);
    ASSERT_EQ(engine.backupFolder(QStringLiteral("d:"), *row), shared::backup::Outcome::Done);
}

QMap<QString, QByteArray> BackupTest::snapshot(const QString& nativeFolder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(nativeFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        out.insert(QDir(nativeFolder).relativeFilePath(f), file.readAll());
    }
    return out;
}

QByteArray BackupTest::siteBytes(int slot) const
{
    return env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0')));
}

QVariantMap BackupTest::registerRow(int slot)
{
    return torvel->rows(QStringLiteral("SELECT * FROM 工事テーブル WHERE 番号 = ?"), {slot}).front();
}

QStringList BackupTest::siteRows(int slot)
{
    const QString path = QStringLiteral("\\QMV\\DATA\\GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0'));
    QStringList out;
    {
        auto db = DatabaseRegistry::open(path);
        if (db->tableExists(QStringLiteral("メモ")))
            for (const QVariantMap& r : db->rows(QStringLiteral("SELECT t FROM メモ ORDER BY n")))
                out << r.value(QStringLiteral("t")).toString();
    }
    DatabaseRegistry::release(path);
    return out;
}

QStringList BackupTest::leftovers() const
{
    QStringList out;
    QDirIterator it(env.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString n = QFileInfo(f).fileName();
        if (n.endsWith(QLatin1String(".~new")) || n.endsWith(QLatin1String(".~old")) || n == QLatin1String(".complete")
            || n.endsWith(QLatin1String(".~src")) || n.endsWith(QLatin1String(".~lz"))
            || n.compare(QLatin1String("kbackup.mdb"), Qt::CaseInsensitive) == 0 || n == QLatin1String("restore.~jnl"))
            out << QDir(env.root()).relativeFilePath(f);
    }
    return out;
}

} // namespace qmv::test
