/*
 * Runs backup, restore and recovery of project slots against a scratch data folder and mapped
 * drives, and checks what is left on disk. The answers to the message boxes are queued in `msgs`
 * before a run, so a queue also spells out which prompts the engine must show and in what order. A
 * backup needs the record files written first, since they end up in the set folder beside the
 * parts. Tests of refusals and of stopped runs treat a slot as three things that must agree: its
 * list database, its register row and its project folder. After a stop they run what the next
 * start would run, then expect that slot wholly old or wholly new, with no working copies left.
 */
#include "BackupFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/StartRecovery.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/FloppyArchive.h"
#include "shared/backup/RestoredTransfers.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/KilledWrites.h"
#include "support/Leftovers.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

using namespace qmv;
using namespace qmv::shared::backup;

namespace {

using test::BackupTest;

// ------------------------------------------------------------ record files

TEST(RecordFile, RoundTripsCommasKanjiAndNegativeNumbers)
{
    // The values are picked for what a comma-separated line could lose: a comma inside the name, a
    // customer code that is text but looks like a negative number, and a negative grade in the
    // last of the twelve places, where a miscounted column would show.
    ProjectRecord r;
    r.number = 12;
    r.name = QStringLiteral("駅前ビル,新築 工事");
    r.dataPath = QStringLiteral("GENBA012.MDB");
    r.customer = QStringLiteral("-3");
    r.grades = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, -1};
    r.supplyForm = 2;
    const QByteArray bytes = encodeRecord(r);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The number stands bare and the name is quoted; the quotes are what keep the comma in the
    // name from starting a new column.
    EXPECT_TRUE(bytes.startsWith("12,\"")) << bytes.constData();
    const auto back = decodeRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, r.name);
    EXPECT_EQ(back->customer, r.customer);
    EXPECT_EQ(back->grades, r.grades);
    EXPECT_EQ(back->supplyForm, 2);
}

// A double quote inside a text would end its quoted column early, and a line break would end the
// record, so the encoder throws instead of writing a line that decodes to something else. The é is
// refused too, while the kanji of the round trip pass.
TEST(RecordFile, RefusesTextsTheFileCannotCarryNamingTheField)
{
    struct Case {
        QString name;
        QString dataPath;
        QString field;
    } cases[] = {
        {QStringLiteral("a\"b"), QStringLiteral("GENBA001.MDB"), QStringLiteral("工事名")},
        {QStringLiteral("café"), QStringLiteral("GENBA001.MDB"), QStringLiteral("工事名")},
        {QStringLiteral("ok"), QStringLiteral("GEN\nBA"), QStringLiteral("データパス")},
    };
    for (const Case& c : cases) {
        ProjectRecord r;
        r.name = c.name;
        r.dataPath = c.dataPath;
        // The exception is caught by hand because its `field` has to be looked at. The failure
        // after encodeRecord is reached only when a bad text was accepted.
        try {
            encodeRecord(r);
            ADD_FAILURE() << "accepted " << c.name.toStdString();
        } catch (const RecordError& e) {
            EXPECT_EQ(e.field, c.field);
        }
    }
}

// A value left unset, here makerNo, must come back as Null and not as 0 or empty text. Otherwise a
// restore would fill register columns that were Null when the set was made.
TEST(RecordFile, IdentityKeepsNull)
{
    ProjectIdentity id;
    id.longName = QStringLiteral("正式名称, 第2期");
    id.split = 12;
    id.tagColourLeft = 16777215;
    const auto back = decodeIdentity(encodeIdentity(id));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->longName.toString(), id.longName.toString());
    EXPECT_EQ(back->split.toLongLong(), 12);
    EXPECT_TRUE(back->makerNo.isNull());
    EXPECT_EQ(back->tagColourLeft.toLongLong(), 16777215);
}

TEST(PartSets, CountsAndNames)
{
    // The rows sit on the edges of a part. On a: 1200000 bytes still fit one part and one byte
    // more opens a second; 2500000 splits into 1200000 + 1200000 + 100000, so three. The same
    // 2500000 is a single part on c:, and an empty archive has none.
    struct Case {
        qint64 length;
        const char* drive;
        int parts;
    } cases[] = {{0, "a:", 0},        {1199999, "a:", 1}, {1200000, "a:", 1}, {1200001, "a:", 2},
                 {2500000, "a:", 3},  {2500000, "c:", 1}, {100000001, "d:", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(partCount(c.length, partSize(QString::fromLatin1(c.drive))), c.parts) << c.length << c.drive;
    // Parts are indexed from 0 but named from 1, with three digits: index 0 gives .001 and index
    // 11 gives .012.
    EXPECT_EQ(partFileName(SetKind::Database, 0), QStringLiteral("kbackup.001"));
    EXPECT_EQ(partFileName(SetKind::Folder, 11), QStringLiteral("KBbackup.012"));
    // The two kinds of set carry different header texts in their information files, so the header
    // tells a folder set from a database set. The file itself is three lines: quoted header, part
    // count, and an empty quoted text.
    const auto info = decodeInformation(encodeInformation(SetKind::Folder, 3));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->header, QStringLiteral("TEGAKIKAKOU Information File"));
    EXPECT_EQ(info->parts, 3);
    EXPECT_EQ(encodeInformation(SetKind::Database, 1), QByteArray("\"kakoubackup Information File\"\r\n1\r\n\"\"\r\n"));
}

TEST_F(BackupTest, DrivePathsStayInsideTheirFolders)
{
    // A drive letter is only a name for a folder below the test root, so d: leads to usb and A:,
    // in either case of the letter, to FLOPPY.
    EXPECT_EQ(drives.resolve(QStringLiteral("d:\\qmvback\\GENBA012\\kbackup.001")),
              env.root() + QStringLiteral("/usb/qmvback/GENBA012/kbackup.001"));
    EXPECT_TRUE(drives.resolve(QStringLiteral("A:\\genba.lzh")).startsWith(env.root() + QStringLiteral("/FLOPPY/")));
    // Refused are paths that climb out with .., a letter that is not mapped, a path without a
    // drive, and a colon inside a name. They throw instead of being trimmed to something usable,
    // so a bad path cannot quietly turn into another file.
    for (const char* bad : {"d:\\..\\secret", "d:\\qmvback\\..\\..\\x", "q:\\x", "\\qmv\\data\\x", "d:\\a\\b:c"})
        EXPECT_THROW(drives.resolve(QString::fromLatin1(bad)), PathError) << bad;
    // Names taken from the register must name a project database.
    for (const char* bad : {"..\\GENBA001.MDB", "TORVEL.MDB", "GENBA01.MDB", ""})
        EXPECT_TRUE(shared::setFolderOf(QString::fromLatin1(bad)).isEmpty()) << bad;
    // Blanks around the name are dropped and the extension is cut off, but the case is kept: "
    // genba012.mdb " gives genba012, not GENBA012. The names refused above give an empty text,
    // which callers must take as no folder.
    EXPECT_EQ(shared::setFolderOf(QStringLiteral(" genba012.mdb ")), QStringLiteral("genba012"));
}

// ------------------------------------------------------------ backup and restore

TEST_F(BackupTest, SlotRestoredIntoAnotherSlotTakesItsWholeIdentity)
{
    // Slot 5 starts with another name and other contents than slot 12, so anything of its own that
    // survives the restore shows up in the comparisons below.
    fillSlot(12, QStringLiteral("駅前,ビル"), 50, 3, 2000);
    fillSlot(5, QStringLiteral("古い現場"), 2, 1, 10);
    SlotBackup engine(*torvel, drives);
    const auto row = readRegisterRow(*torvel, 12);
    ASSERT_TRUE(row);

    // Three boxes serve two sets: on d: the database asks for its medium and then reports, while
    // the folder only reports. On a: the folder asks for its disks as well, as the floppy tests
    // show.
    msgs->answer(Mb::OK, QStringLiteral("1個中1番目のメディアを入れて下さい（ハードディスクならそのままＯＫ）"))
        .answer(Mb::OK, QStringLiteral("バックアップできました。"))
        .answer(Mb::OK, QStringLiteral("手書きzevのバックアップできました。"));
    // The record files have to be written before the backups: both are expected in the set folder
    // below, and findSets gives the set's number and name back.
    ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
    ASSERT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), Outcome::Done);
    ASSERT_EQ(engine.backupFolder(QStringLiteral("d:"), *row), Outcome::Done);
    const QString set = env.root() + QStringLiteral("/usb/qmvback/GENBA012/");
    for (const char* f : {"kojfile.dat", "KOJEXT.DAT", "kbackup.inf", "kbackup.001", "kbackup.sum", "KBbackup.inf",
                          "KBbackup.001", "KBbackup.sum"})
        EXPECT_TRUE(QFile::exists(set + QString::fromLatin1(f))) << f;

    const auto found = engine.findSets(QStringLiteral("d:"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].number, 12);
    EXPECT_EQ(found[0].name, QStringLiteral("駅前,ビル"));

    // One prompt for the database and one for the folder, but a single closing box, because both
    // go into the slot as one restore.
    msgs->answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
    // The hold returned by forList is a temporary and lasts until the end of the whole statement,
    // so the list of slot 5 stays held for as long as restoreSlot runs.
    ASSERT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                 QStringLiteral("d:"), 12, 5, [] { return true; }),
              Outcome::Done);

    EXPECT_EQ(siteRows(5), siteRows(12));
    EXPECT_EQ(snapshot(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005"))),
              snapshot(env.native(QStringLiteral("\\QMV\\DATA\\GENBA012"))));
    // Only the number and データパス stay the slot's own. Had データパス been copied along with the rest,
    // rows 5 and 12 would both name GENBA012.MDB and two projects would share one list.
    const QVariantMap r5 = registerRow(5), r12 = registerRow(12);
    EXPECT_EQ(r5.value("番号").toInt(), 5);
    EXPECT_EQ(r5.value("データパス").toString(), QStringLiteral("GENBA005.MDB"));
    for (const char* col : {"工事名", "長い工事名", "取引先コード", "SD10", "SD51", "支給形態", "現場番号", "職長番号",
                            "Efu色右", "形状パターン"})
        EXPECT_EQ(r5.value(QString::fromUtf8(col)), r12.value(QString::fromUtf8(col))) << col;
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(BackupTest, FloppyPartsAreCutAtTheDiskSizeAndJoinByteForByte)
{
    // Stored archives are about as large as their files: 2.5 MB gives three disks.
    fillSlot(12, QStringLiteral("大型"), 1, 1, 2500000);
    SlotBackup engine(*torvel, drives);
    const auto row = readRegisterRow(*torvel, 12);
    ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
    // One prompt a disk, and its text must state the total as well as the turn, so the number of
    // parts is known before the first one is written.
    for (int k = 1; k <= 3; ++k)
        msgs->answer(Mb::OK, QStringLiteral("3個中%1番目のメディアを入れて下さい").arg(k));
    msgs->answer(Mb::OK, QStringLiteral("手書きzevのバックアップできました。"));
    ASSERT_EQ(engine.backupFolder(QStringLiteral("a:"), *row), Outcome::Done);
    const QString set = env.root() + QStringLiteral("/FLOPPY/qmvback/GENBA012/");
    // Two full disks take 2400000 bytes. The third holds the remaining 100000 of the picture plus
    // what the archive adds around it, hence strictly more than 100000.
    EXPECT_EQ(QFileInfo(set + "KBbackup.001").size(), 1200000);
    EXPECT_EQ(QFileInfo(set + "KBbackup.002").size(), 1200000);
    EXPECT_GT(QFileInfo(set + "KBbackup.003").size(), 100000);
    EXPECT_FALSE(QFile::exists(set + "KBbackup.004"));

    // Only the folder: the database's first prompt is cancelled.
    msgs->answer(Mb::Cancel, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("3枚中2番目のフロッピーを入れてください"))
        .answer(Mb::OK, QStringLiteral("3枚中3番目のフロッピーを入れてください"))
        .answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
    // The bytes are kept because the database prompt is cancelled: the list of slot 7 must stay
    // byte for byte as it was while its folder is replaced, and the restore still counts as Done.
    const QByteArray site7 = siteBytes(7);
    ASSERT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(7)),
                                 QStringLiteral("a:"), 12, 7, [] { return true; }),
              Outcome::Done);
    EXPECT_EQ(siteBytes(7), site7);
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA007\\pic0.bmp")),
              env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\pic0.bmp")));
}

// A new set must not touch the old one until it is complete. The snapshot taken after the first
// backup is the measure for both a cancelled prompt and a source that is missing.
TEST_F(BackupTest, CancelOrFailureLeavesThePreviousSetWhole)
{
    fillSlot(12, QStringLiteral("初回"), 5, 1, 2500000);
    SlotBackup engine(*torvel, drives);
    auto row = readRegisterRow(*torvel, 12);
    ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
    for (int k = 1; k <= 3; ++k)
        msgs->answer(Mb::OK);
    msgs->answer(Mb::OK, QStringLiteral("手書きzevのバックアップできました。"));
    ASSERT_EQ(engine.backupFolder(QStringLiteral("a:"), *row), Outcome::Done);
    const QString set = env.root() + QStringLiteral("/FLOPPY/qmvback/GENBA012");
    const auto before = snapshot(set);

    // The folder shrinks to one disk's worth; the user gives up at the prompt.
    QFile::remove(env.native(QStringLiteral("\\QMV\\DATA\\GENBA012\\pic0.bmp")));
    // The folder now fits on one disk while the old set has three parts. A backup that wrote in
    // place would overwrite part 1 and leave parts 2 and 3 of the old set beside it, which the
    // snapshot would show.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\small.bmp"), QByteArray(1000, 'n'));
    msgs->answer(Mb::Cancel, QStringLiteral("1個中1番目"));
    EXPECT_EQ(engine.backupFolder(QStringLiteral("a:"), *row), Outcome::Cancelled);
    EXPECT_EQ(snapshot(set), before);

    // A source that cannot be read: one message naming it, the old set stays.
    QFile::remove(env.native(QStringLiteral("\\QMV\\DATA\\GENBA012.MDB")));
    // The one answer queued is for the error box. No medium prompt is expected, so the missing
    // source has to be noticed before the user is asked for a disk.
    msgs->answer(Mb::OK, QStringLiteral("GENBA012.MDB"));
    EXPECT_EQ(engine.backupDatabase(QStringLiteral("a:"), *row), Outcome::Failed);
    EXPECT_EQ(snapshot(set), before);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(BackupTest, KilledRunsAreFinishedOrUndoneAtTheNextStart)
{
    const QString set = env.root() + QStringLiteral("/usb/qmvback/GENBA012");
    // Builds a set folder with a single part whose content, "old" or "new", later tells which
    // folder won. With `complete` it also gets the mark that says its writing was finished.
    auto make = [&](const QString& folder, const QByteArray& content, bool complete) {
        QDir().mkpath(folder);
        writeFileDurably(folder + QStringLiteral("/kbackup.001"), content);
        if (complete)
            markComplete(folder);
    };
    // The flags say what the killed run left: the set itself, the copy set aside, the staging
    // folder, and whether staging was marked complete. A complete staging folder is used only
    // where the set is missing; with the set still in place, the old one stays. Where set and
    // set-aside copy both exist, the set wins unless it is empty.
    struct Case {
        const char* step;
        bool target, old, staged, complete;
        QByteArray expect;
    } cases[] = {
        {"while writing parts", true, false, true, false, "old"},
        {"after the check, before the swap", true, false, true, true, "old"},
        {"between the two renames", false, true, true, true, "new"},
        {"between the renames, staging half written", false, true, true, false, "old"},
        {"after the swap, before the old one went", true, true, false, false, "new"},
        // The old folder set aside and an empty one made meanwhile: the
        // empty one is no reason to give up the whole old one.
        {"set aside, an empty one made since", true, true, false, false, "old"},
    };
    for (const Case& c : cases) {
        QDir(set).removeRecursively();
        QDir(oldCopyOf(set)).removeRecursively();
        QDir(stagingFolderOf(set)).removeRecursively();
        // This row has the same flags as the one before it, so it is told apart by its text: the
        // set folder is made empty instead of being given a part.
        if (c.target && std::strcmp(c.step, "set aside, an empty one made since") == 0)
            QDir().mkpath(set);
        else if (c.target)
            make(set, c.old ? "new" : "old", false);
        if (c.old)
            make(oldCopyOf(set), "old", false);
        if (c.staged)
            make(stagingFolderOf(set), "new", c.complete);
        recoverFolder(set);
        EXPECT_EQ(snapshot(set).value(QStringLiteral("kbackup.001")), c.expect) << c.step;
        // Exactly one file may remain, so neither a completion mark nor parts of the losing folder
        // may end up in the set.
        EXPECT_EQ(snapshot(set).size(), 1) << c.step;
        EXPECT_TRUE(leftovers().isEmpty()) << c.step << leftovers().join(u' ').toStdString();
    }

    // A database swap stopped before its end keeps the file in place.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA009.MDB.~old"), "old");
    // kbackup.mdb is where parts are joined, so one left behind belongs to no finished step and is
    // thrown away. The .~old copy is the opposite case: it holds the list itself and has to return
    // to its proper name.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\kbackup.mdb"), "half joined");
    SlotBackup(*torvel, drives).recoverDataFolder();
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA009.MDB")), QByteArray("old"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

// A good set of slot 12 on d: and a record of slot 5 before the restore. The tests spoil the set
// or block the register, try to restore 12 into 5, and then expect slot 5 as it was.
class DamagedSet : public BackupTest {
protected:
    // Besides gtest, the tests call this themselves, paired with TearDown, to get an undamaged set
    // for the next case. The state of slot 5 is recorded last, once the fixture has stopped
    // writing.
    void SetUp() override
    {
        BackupTest::SetUp();
        backUpSlot12OfTwo();
        set = env.root() + QStringLiteral("/usb/qmvback/GENBA012/");
        siteBefore = siteBytes(5);
        rowBefore = registerRow(5);
        folderBefore = snapshot(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005")));
    }
    // Checks the three things a restore replaces together, since a refusal that left even one of
    // them changed would leave a mixed slot. The list is compared by bytes, not rows, so even a
    // rewritten file with equal rows is noticed.
    void expectUnchanged(const char* what)
    {
        EXPECT_EQ(siteBytes(5), siteBefore) << what;
        EXPECT_EQ(registerRow(5), rowBefore) << what;
        EXPECT_EQ(snapshot(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005"))), folderBefore) << what;
        EXPECT_TRUE(leftovers().isEmpty()) << what << leftovers().join(u' ').toStdString();
    }
    // Changes one byte and keeps the file's length, so only a check of the contents can find it.
    // XOR with a mask that is not zero always gives another value, for example 0x00 becomes 0x5a.
    // Reading moves the position on by one, hence the second seek before writing.
    static void flipByte(const QString& path, qint64 at)
    {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.seek(at);
        char c = 0;
        f.getChar(&c);
        f.seek(at);
        f.putChar(char(c ^ 0x5a));
    }
    // Ends in a slash, so file names are appended to it directly.
    QString set;
    QByteArray siteBefore;
    QVariantMap rowBefore;
    QMap<QString, QByteArray> folderBefore;
};

TEST_F(DamagedSet, DatabaseSetsThatAreDamagedChangeNothingAndSayWhy)
{
    // `damage` gets the set folder with its closing slash, and `says` is a piece of text the
    // refusal box must contain, so each kind of damage is tied to its own reason.
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
        QString says;
    } cases[] = {
        {"one byte changed", [](const QString& s) { flipByte(s + "kbackup.001", 5000); }, QStringLiteral("チェックサム")},
        {"truncated",
         [](const QString& s) { QFile::resize(s + "kbackup.001", QFileInfo(s + "kbackup.001").size() - 1); },
         QStringLiteral("チェックサム")},
        {"wrong checksum file",
         [](const QString& s) {
             QFile f(s + "kbackup.sum");
             f.open(QIODevice::ReadOnly);
             QByteArray b = f.readAll();
             f.close();
             // Goes to the third character after the second blank and flips its lowest bit: in "x
             // y cdef" that is the e, which becomes d. The file keeps its length and layout, and
             // only the recorded value no longer fits the part.
             b[b.indexOf(' ', b.indexOf(' ') + 1) + 3] ^= 1;
             writeFileDurably(s + "kbackup.sum", b);
         },
         QStringLiteral("チェックサム")},
        {"an Access file",
         [](const QString& s) {
             // Jet databases carry the text "Standard Jet DB" from byte 4 on. Its 15 characters
             // replace 15 zero bytes, so the file stays 4096 bytes long.
             QByteArray access(4096, '\0');
             access.replace(4, 15, "Standard Jet DB");
             writeFileDurably(s + "kbackup.001", access);
             // Without this the changed part would already fail its checksum, and the Access
             // message would never be reached.
             QFile::remove(s + "kbackup.sum");
         },
         QStringLiteral("Access")},
        {"damaged without checksum file",
         [](const QString& s) {
             // With no checksum file there is nothing to disagree with, so the cut database, 4196
             // bytes long, has to be found out by looking into the file itself.
             QFile::remove(s + "kbackup.sum");
             QFile::resize(s + "kbackup.001", 4096 + 100);
         },
         QStringLiteral("正しくない")},
    };
    for (const Case& c : cases) {
        SetUp();
        c.damage(set);
        // The refusal follows the database's prompt directly: the folder's medium is not asked for
        // once the database is known to be bad.
        msgs->answer(Mb::OK, QStringLiteral("1番目を入れてください")).answer(Mb::OK, c.says);
        EXPECT_EQ(SlotBackup(*torvel, drives)
                      .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                   QStringLiteral("d:"), 12, 5, [] { return true; }),
                  Outcome::Failed)
            << c.what;
        expectUnchanged(c.what);
        TearDown();
    }
    // The last pass ended with TearDown, and gtest will call TearDown once more after the test
    // body, so there has to be something set up for it.
    SetUp();
}

TEST_F(DamagedSet, MissingPartOrDamagedArchiveChangeNothing)
{
    QFile::remove(set + "kbackup.001");
    // OK at the error box means try again, so the second OK leads to the same box for the same
    // part. Only Cancel ends the loop, and the result is then Cancelled, not Failed.
    msgs->answer(Mb::OK, QStringLiteral("1番目を入れてください"))
        .answer(Mb::OK, QStringLiteral("1番目でエラーです。入れ直すかキャンセルして下さい。"))
        .answer(Mb::Cancel, QStringLiteral("1番目でエラーです。"));
    EXPECT_EQ(SlotBackup(*torvel, drives)
                  .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                               QStringLiteral("d:"), 12, 5, [] { return false; }),
              Outcome::Cancelled);
    expectUnchanged("part missing");
    TearDown();
    SetUp();

    // The archive is damaged inside while its checksums were made to agree:
    // the archive's own checks refuse it, and the database joined whole
    // before it does not go in alone either.
    flipByte(set + "KBbackup.001", 40);
    QFile::remove(set + "KBbackup.sum");
    // Two prompts are answered before the error, so by then the database has been joined and
    // accepted. It must still be held back until the folder archive has proved readable.
    msgs->answer(Mb::OK).answer(Mb::OK).answer(Mb::OK, QStringLiteral("LHA 解凍エラー"));
    EXPECT_EQ(SlotBackup(*torvel, drives)
                  .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                               QStringLiteral("d:"), 12, 5, [] { return true; }),
              Outcome::Failed);
    expectUnchanged("damaged archive");
}

TEST_F(DamagedSet, RegisterCommitFailingUndoesTheSwap)
{
    // The trigger makes SQLite abort an UPDATE of the register table while reads still work. The
    // restore therefore gets as far as its register write and has to take back the files it had
    // already put in place.
    torvel->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 工事テーブル BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    msgs->answer(Mb::OK).answer(Mb::OK).answer(Mb::OK, QStringLiteral("工事テーブルに書き込めない"));
    EXPECT_EQ(SlotBackup(*torvel, drives)
                  .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                               QStringLiteral("d:"), 12, 5, [] { return true; }),
              Outcome::Failed);
    expectUnchanged("commit refused");
    torvel->exec(QStringLiteral("DROP TRIGGER refuse"));
}

// A set whose database is no list database, and a master another program
// holds when the restore writes its register row: the box names the file in
// the clerk's words (no driver text), and nothing changes.
TEST_F(DamagedSet, ASetThatIsNoListOrAMasterHeldIsSaidInTheClerksWords)
{
    {
        // A sound database without the list table, the checksums left out.
        QFile::remove(set + "kbackup.sum");
        const QString other = env.root() + QStringLiteral("/other.mdb");
        // The Database object is a temporary, gone at the end of this statement, so the file is no
        // longer in use by it when it is copied below.
        Database(other, QStringLiteral("other-db")).exec(QStringLiteral("CREATE TABLE other (a INTEGER)"));
        // QFile::copy does not overwrite an existing file, so the old part has to go first.
        QFile::remove(set + "kbackup.001");
        ASSERT_TRUE(QFile::copy(other, set + "kbackup.001"));
        // Empties the record of boxes, so that the count of refusals taken from texts() below
        // covers this run alone.
        msgs->clear();
        msgs->answer(Mb::OK, QStringLiteral("1番目を入れてください"))
            .answer(Mb::OK, QStringLiteral("正しくないのでリストアできません"));
        EXPECT_EQ(SlotBackup(*torvel, drives)
                      .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                   QStringLiteral("d:"), 12, 5, [] { return true; }),
                  Outcome::Failed);
        const QStringList said = msgs->texts().filter(QStringLiteral("正しくないのでリストアできません"));
        ASSERT_EQ(said.size(), 1) << msgs->texts().join(u'|').toStdString();
        // Checked apart from the queued answer, which matches only the opening words: the box must
        // also say that the file is no list, and carry none of the driver's own words.
        EXPECT_TRUE(said.front().contains(kNotAList)) << said.front().toStdString();
        for (const QString& w : test::driverWords())
            EXPECT_FALSE(said.front().contains(w, Qt::CaseInsensitive)) << said.front().toStdString();
        expectUnchanged("no list table");
    }
    TearDown();
    SetUp();
    {
        test::HeldDatabase held(*torvel);
        msgs->clear();
        // Both prompts come before the register is written, so the held master is met only at the
        // third box. The empty second answer accepts whatever text the folder's prompt has.
        msgs->answer(Mb::OK, QStringLiteral("1番目を入れてください"))
            .answer(Mb::OK)
            .answer(Mb::OK, QStringLiteral("工事テーブルに書き込めないので"));
        EXPECT_EQ(SlotBackup(*torvel, drives)
                      .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                   QStringLiteral("d:"), 12, 5, [] { return true; }),
                  Outcome::Failed);
        // Let go before the slot is compared, because the register row is read from this same
        // database.
        held.release();
        const QStringList said = msgs->texts().filter(QStringLiteral("工事テーブルに書き込めないので、リストアを取り消しました。"));
        ASSERT_EQ(said.size(), 1) << msgs->texts().join(u'|').toStdString();
        EXPECT_TRUE(test::isFileProblemBox(said.front(), QStringLiteral("TORVEL.MDB"), test::kHeldWords));
        expectUnchanged("master held");
    }
}

TEST_F(BackupTest, DataPathsThatNameNoProjectDatabaseAreRefused)
{
    fillSlot(12, QStringLiteral("元"), 3);
    // Slot 12's path climbs out of the data folder, and slot 5's names the master database itself,
    // which a restore would replace with a project list. Both are read back as plain register
    // values, so the engine has to check them on the way out as well as on the way in.
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET データパス = ? WHERE 番号 = 12"), {QStringLiteral("..\\..\\x.MDB")});
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET データパス = ? WHERE 番号 = 5"), {QStringLiteral("TORVEL.MDB")});
    SlotBackup engine(*torvel, drives);
    const auto row = readRegisterRow(*torvel, 12);
    msgs->answer(Mb::OK, QStringLiteral("現場データベースの名前ではありません"));
    EXPECT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), Outcome::Failed);
    msgs->answer(Mb::OK, QStringLiteral("現場データベースの名前ではありません"));
    EXPECT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                 QStringLiteral("d:"), 12, 5, [] { return true; }),
              Outcome::Failed);
    // The backup was refused before it made any folder on the drive. No set of slot 12 exists
    // either, so the restore had to object to the target's name before it looked for one.
    EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("/usb/qmvback")));
}

} // namespace

namespace {

using test::BackupTest;

TEST_F(BackupTest, NullColumnsWriteAsEmptyTextOrZero)
{
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = NULL, 取引先コード = NULL, SD10 = NULL, 長い工事名 = NULL "
                                "WHERE 番号 = 3"));
    SlotBackup engine(*torvel, drives);
    const auto row = readRegisterRow(*torvel, 3);
    ASSERT_TRUE(row);
    ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
    // A Null name becomes an empty quoted text, a Null customer the text "0" and a Null SD10 a
    // plain 0. The thirteen bare zeros at the end are the twelve grades and the supply form.
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJFILE.DAT")),
              QByteArray("3,\"\",\"GENBA003.MDB\",\"0\",0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    // The companion keeps Null as Null, so a restore gives Null back.
    const auto identity = decodeIdentity(env.readFile(QStringLiteral("\\QMV\\DATA\\KOJEXT.DAT")));
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->longName.isNull());
    EXPECT_EQ(identity->split.toInt(), 50);
}

} // namespace

namespace {

using test::BackupTest;

// Adds what tests need to stop a run at a named step and to put files back between runs. The
// stopping itself is done by the helper in namespace test, working through the stop point that the
// engine passes.
class KilledRun : public BackupTest {
protected:
    // The stop point is set through a free function and does not belong to this object. Left in
    // place, it would go on to act in whatever test runs next.
    void TearDown() override
    {
        setStopPoint({});
        BackupTest::TearDown();
    }
    // Stops the next run at the first pass of `step`; false when the run
    // never came there. The boxes it left unanswered go.
    bool runStoppedAt(const char* step, const std::function<void()>& run)
    {
        // The qualified name matters: without test:: the method would call itself.
        const bool stopped = test::runStoppedAt(step, run);
        msgs->clear();
        return stopped;
    }
    // The files of one set (and nothing else) of a set folder.
    static QMap<QString, QByteArray> setFiles(const QMap<QString, QByteArray>& folder, const QString& stem)
    {
        // Matching the stem with its dot sorts a shared folder by set: for kbackup it takes
        // kbackup.001, kbackup.inf and kbackup.sum, and leaves KBbackup.001 and the record files
        // out.
        QMap<QString, QByteArray> out;
        for (auto it = folder.begin(); it != folder.end(); ++it)
            if (it.key().startsWith(stem + u'.'))
                out.insert(it.key(), it.value());
        return out;
    }
    // The folder is removed first, because files added since the snapshot are not in `files` and
    // would otherwise stay behind and spoil the next comparison.
    static void putBack(const QString& folder, const QMap<QString, QByteArray>& files)
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (auto it = files.begin(); it != files.end(); ++it)
            writeFileDurably(folder + u'/' + it.key(), it.value());
    }
    // Queues OK for boxes of any text. Queuing more than a run needs is fine as long as
    // msgs->clear() follows, since spare answers would otherwise go to the next run's prompts.
    void answerEverything(int boxes)
    {
        for (int i = 0; i < boxes; ++i)
            msgs->answer(Mb::OK);
    }
};

TEST_F(KilledRun, BackupSetsAreWhollyOldOrWhollyNewAfterAStopAnywhere)
{
    fillSlot(12, QStringLiteral("現場"), 20, 1, 1300000);
    SlotBackup engine(*torvel, drives);
    const auto row = readRegisterRow(*torvel, 12);
    ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
    const QString set = env.root() + QStringLiteral("/FLOPPY/qmvback/GENBA012");
    // The outcomes are left unread, because the stopped passes below never get to the end. What
    // counts is the state of the set folder afterwards.
    auto backUp = [&] {
        engine.backupDatabase(QStringLiteral("a:"), *row);
        engine.backupFolder(QStringLiteral("a:"), *row);
    };
    answerEverything(6);
    backUp();
    const auto old = snapshot(set);
    msgs->clear();

    // New content for both sets; one run without a stop gives the new sets.
    fillSlot(12, QStringLiteral("現場"), 20);
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\pic0.bmp"), QByteArray(1250000, 'z'));
    answerEverything(6);
    backUp();
    const auto fresh = snapshot(set);
    msgs->clear();
    // If a set were the same before and after, "wholly old or wholly new" would hold for any
    // result, so the two must be shown to differ first.
    ASSERT_NE(setFiles(old, QStringLiteral("kbackup")), setFiles(fresh, QStringLiteral("kbackup")));
    ASSERT_NE(setFiles(old, QStringLiteral("KBbackup")), setFiles(fresh, QStringLiteral("KBbackup")));

    for (const char* step : {"part written", "checksums written", "set checked", "set complete", "folder set aside",
                             "folder swapped"}) {
        // Back to the old sets before every step, so that what one stop left cannot help or hinder
        // the next.
        putBack(set, old);
        answerEverything(6);
        ASSERT_TRUE(runStoppedAt(step, backUp)) << step;
        // The next run first puts things right.
        engine.recoverDataFolder();
        engine.findSets(QStringLiteral("a:"));
        const auto now = snapshot(set);
        // Both sets live in the one folder that is swapped, so the set the run was not writing has
        // to come through the swap as well.
        for (const QString& stem : {QStringLiteral("kbackup"), QStringLiteral("KBbackup")}) {
            const auto files = setFiles(now, stem);
            // Each set is judged by itself: a new database set beside an old folder set is
            // allowed, since they are two separate backups. Parts, checksums and information file
            // from different runs within one set are not.
            EXPECT_TRUE(files == setFiles(old, stem) || files == setFiles(fresh, stem)) << step << " " << stem.toStdString();
        }
        EXPECT_TRUE(leftovers().isEmpty()) << step << leftovers().join(u' ').toStdString();
    }
}

// The slot as one restore leaves it: site database, register row and
// project folder, always compared together.
struct SlotState {
    QByteArray site;
    QVariantMap row;
    QMap<QString, QByteArray> folder;
    bool operator==(const SlotState&) const = default;
};

// Slot 12 is backed up and slot 5 remembered in `before`. Tests stop a restore of 12 into 5
// partway, call nextStart, and compare slot 5 with `before` or with the result of a run that was
// not stopped.
class KilledRestore : public KilledRun {
protected:
    void SetUp() override
    {
        KilledRun::SetUp();
        backUpSlot12OfTwo();
        project = env.native(QStringLiteral("\\QMV\\DATA\\GENBA005"));
        before = state();
    }
    SlotState state() { return {siteBytes(5), registerRow(5), snapshot(project)}; }
    // Returns slot 5 to `before` in all three parts, so that a loop can start each pass from the
    // same state.
    void putSlotBack()
    {
        env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB"), before.site);
        putBack(project, before.folder);
        QStringList sets;
        QVariantList values;
        // One walk over the map fills both lists, which keeps the placeholders and values in step.
        // The slot number for the WHERE clause is appended afterwards and so binds to the last
        // placeholder.
        for (auto it = before.row.begin(); it != before.row.end(); ++it) {
            sets << Database::quote(it.key()) + QStringLiteral(" = ?");
            values << it.value();
        }
        values << 5;
        torvel->exec(QStringLiteral("UPDATE 工事テーブル SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE 番号 = ?"),
                     values);
    }
    // The split restore of set 12 into slot 5, database and folder, as the
    // screen runs it: the engine (and its lock) lives as long as the run.
    void restore()
    {
        // Two prompts and the closing box of a run that gets through; a stopped run leaves some of
        // them over, which its caller clears.
        answerEverything(3);
        SlotBackup engine(*torvel, drives);
        engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)), QStringLiteral("d:"),
                           12, 5, [] { return true; });
    }
    // What the next start of any program of the suite does first.
    static QStringList nextStart() { return shared::recoverLeftovers(); }
    void expectSlot(const SlotState& want, const std::string& step)
    {
        // Compares field by field instead of with ==, so that a failure tells which of the three
        // parts is out of step with the others.
        const SlotState now = state();
        EXPECT_EQ(now.site, want.site) << step;
        EXPECT_EQ(now.row, want.row) << step;
        EXPECT_EQ(now.folder, want.folder) << step;
        EXPECT_TRUE(leftovers().isEmpty()) << step << " " << leftovers().join(u' ').toStdString();
    }
    // A full run gives the new state; the slot is then put back.
    SlotState fullRun()
    {
        restore();
        msgs->clear();
        const SlotState after = state();
        putSlotBack();
        return after;
    }

    QString project;
    SlotState before;
};

TEST_F(KilledRestore, AStopAtAnyStepLeavesTheSlotWhollyOldOrWhollyNewAfterTheNextStart)
{
    const SlotState after = fullRun();
    // Each part has to differ between old and new. A part that looked the same in both could be
    // left out of the swap, and the slot would still seem whole.
    ASSERT_NE(after.site, before.site);
    ASSERT_NE(after.row, before.row);
    ASSERT_NE(after.folder, before.folder);

    // Before the journal nothing is replaced yet: the old slot. From the
    // journal on every part is staged whole: the next start finishes it.
    const struct {
        const char* step;
        bool finished;
    } steps[] = {
        {"part joined", false},     {"folder extracted", false}, {"journal written", true},
        {"database kept", true},    {"database swapped", true},  {"folder set aside", true},
        {"folder swapped", true},   {"register written", true},  {"register committed", true},
        {"old parts removed", true},
    };
    for (const auto& s : steps) {
        putSlotBack();
        ASSERT_TRUE(runStoppedAt(s.step, [&] { restore(); })) << s.step;
        const QStringList said = nextStart();
        expectSlot(s.finished ? after : before, s.step);
        // At the last step everything is in place and committed, and only clearing up remains, so
        // no message is required of the start there. After the earlier steps the start completes
        // real work and must say so once, naming the list.
        if (s.finished && std::strcmp(s.step, "old parts removed") != 0) {
            ASSERT_EQ(said.size(), 1) << s.step;
            EXPECT_TRUE(said[0].contains(QStringLiteral("GENBA005.MDB"))) << s.step;
            EXPECT_TRUE(said[0].contains(QStringLiteral("最後まで済ませました"))) << s.step;
        }
        // A second start finds nothing more to do.
        EXPECT_TRUE(nextStart().isEmpty()) << s.step;
    }
}

TEST_F(KilledRestore, AStartStoppedWhileFinishingARestoreIsFinishedByTheStartAfter)
{
    const SlotState after = fullRun();
    for (const char* restoreStep : {"journal written", "database swapped", "folder set aside", "register written"}) {
        // Crosses four stops of the restore with seven stops of the recovery, 28 pairs in all. The
        // second stop need not happen: a restore stopped at "register written" has its database
        // swapped already. That is why the result of runStoppedAt is not asserted for the start,
        // and the start after it must reach the same end either way.
        for (const char* startStep : {"database kept", "database swapped", "folder set aside", "folder swapped",
                                      "register written", "register committed", "old parts removed"}) {
            const std::string trace = std::string(restoreStep) + " / " + startStep;
            putSlotBack();
            ASSERT_TRUE(runStoppedAt(restoreStep, [&] { restore(); })) << trace;
            // Steps the restore had done already are not met again.
            runStoppedAt(startStep, [] { nextStart(); });
            nextStart();
            expectSlot(after, trace);
        }
    }
}

TEST_F(KilledRestore, AFolderMadeAfreshBetweenTheRenamesNeverCostsTheRestoredOrTheOldOne)
{
    const SlotState after = fullRun();
    // Killed between the two renames; a program still running makes the
    // missing project folder again before the next start.
    putSlotBack();
    ASSERT_TRUE(runStoppedAt("folder set aside", [&] { restore(); }));
    // An empty folder now stands where the new one has to go. It holds nothing, so recovery may
    // clear it away and carry on with the staged folder.
    ASSERT_TRUE(QDir().mkpath(project));
    nextStart();
    expectSlot(after, "an empty folder made since");

    // One holding a file: nothing is removed and the user is told both names.
    putSlotBack();
    ASSERT_TRUE(runStoppedAt("folder set aside", [&] { restore(); }));
    // With a file inside, the folder may be somebody's work and cannot be cleared like the empty
    // one. Recovery has to stop there and keep both the old and the staged copy, or the restore
    // could not be completed later.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA005\\steel.ini"), "[x]\r\n");
    const QStringList said = nextStart();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("GENBA005 と GENBA005.~old が両方あります"))) << said[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(oldCopyOf(project)));
    EXPECT_TRUE(QFileInfo::exists(stagingFolderOf(project)));
    EXPECT_EQ(snapshot(oldCopyOf(project)), before.folder);
    // Once the user has taken the stray folder away, the next start finishes.
    QDir(project).removeRecursively();
    nextStart();
    expectSlot(after, "the stray folder taken away");
}

TEST_F(KilledRestore, AStagedPartDamagedBeforeTheNextStartPutsEveryOldPartBack)
{
    fullRun();
    // The damaged file is always one still waiting in staging at that step. At "database swapped"
    // the new list is already in place, so a file of the staged folder is cut instead, and the
    // list has to be swapped back as well.
    const struct {
        const char* step;
        const char* damaged;  // below the data folder
    } cases[] = {
        {"journal written", "GENBA005.MDB.~new"},
        {"database swapped", "GENBA005.~new/pic1.bmp"},
        {"folder set aside", "GENBA005.~new/pic0.bmp"},
    };
    for (const auto& c : cases) {
        putSlotBack();
        ASSERT_TRUE(runStoppedAt(c.step, [&] { restore(); })) << c.step;
        const QString damaged = env.native(QStringLiteral("\\QMV\\DATA\\")) + u'/' + QString::fromLatin1(c.damaged);
        ASSERT_TRUE(QFile::exists(damaged)) << c.damaged;
        // One byte less leaves the file present and readable, so checking that the staged parts
        // exist is not enough: the start must notice that this one is no longer what was staged.
        QFile::resize(damaged, QFileInfo(damaged).size() - 1);
        const QStringList said = nextStart();
        expectSlot(before, c.step);
        ASSERT_EQ(said.size(), 1) << c.step;
        EXPECT_TRUE(said[0].contains(QStringLiteral("元に戻しました"))) << c.step;
    }
}

TEST_F(KilledRestore, AFloppyRestoreStoppedAnywhereIsFinishedByTheNextStart)
{
    // Mirvel packs slot 12; Ruvant restores the archive into slot 5.
    {
        // The block ends the engine, and its lock with it, before the archive is packed.
        SlotBackup engine(*torvel, drives);
        ASSERT_EQ(engine.writeRecordFiles(*readRegisterRow(*torvel, 12)), Outcome::Done);
    }
    const QString zavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    // The slot to work on is not passed as an argument but read from this entry: GENBA012 while
    // packing, then GENBA005 below, so that the same archive is unpacked into the other slot.
    ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"),
                                               QStringLiteral("GENBA012"), zavuv));
    QString why;
    ASSERT_TRUE(packFloppyArchive(drives, &why)) << why.toStdString();
    // Packing writes to a:, while restoring takes its archive from the data folder. It is copied
    // once here and has to outlast nine restores: the whole one and the eight that are stopped.
    ASSERT_TRUE(QFile::copy(drives.resolve(QStringLiteral("a:\\genba.lzh")), env.native(QStringLiteral("\\QMV\\DATA\\genba.lzh"))));
    ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"),
                                               QStringLiteral("GENBA005"), zavuv));
    auto ruvant = [] {
        QString failed;
        EXPECT_TRUE(restoreFloppyArchive(&failed)) << failed.toStdString();
    };
    ruvant();
    const SlotState after = state();
    ASSERT_NE(after.site, before.site);
    ASSERT_NE(after.row, before.row);
    ASSERT_NE(after.folder, before.folder);
    for (const char* step : {"journal written", "database kept", "database swapped", "folder set aside", "folder swapped",
                             "register written", "register committed", "old parts removed"}) {
        putSlotBack();
        ASSERT_TRUE(runStoppedAt(step, ruvant)) << step;
        nextStart();
        expectSlot(after, step);
        // The floppy restore has a working name of its own, so it is looked for by name in
        // addition to the leftovers that expectSlot checks.
        EXPECT_FALSE(QFileInfo::exists(env.native(QStringLiteral("\\QMV\\DATA\\genba.~rs")))) << step;
    }
}

// A restore of slot 5's own set, taken before its four lines were
// transferred, killed at each write it makes to a database (each a process
// of its own, killed as a power cut kills it): the next start says that the
// lines came back untransferred exactly when the restore is in place, once,
// and a restore undone says nothing and leaves the lines transferred.
TEST_F(KilledRun, ARestoreOfTransferredLinesKilledAtAnyWriteIsSaidOnceWhenItIsInPlace)
{
    QMV_SKIP_UNLESS_FORKABLE();
    fillSlot(5, QStringLiteral("北棟"), 1);
    const QString list = QStringLiteral("\\QMV\\DATA\\GENBA005.MDB");
    {
        auto db = DatabaseRegistry::open(list);
        // 転日付 is left out and is therefore Null: these four lines are untransferred when the set
        // is made. They are marked transferred only after the backup, which is the difference the
        // restore brings back.
        for (int i = 1; i <= 4; ++i)
            db->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, 合計) "
                                    "VALUES (?, 1, ?, 13, 7.0, 1, 2, 1500, 2)"),
                     {i, i});
    }
    {
        SlotBackup engine(*torvel, drives);
        const auto row = readRegisterRow(*torvel, 5);
        answerEverything(2);
        ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
        ASSERT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), Outcome::Done);
        msgs->clear();
    }
    DatabaseRegistry::open(list)->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/01/31'"));
    // Renamed since, so the register row the restore writes back is a change.
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = '北棟２' WHERE 番号 = 5"));
    // Connections are closed before the file's bytes are read, and again before it is overwritten
    // in the loop, so that no open connection works on a file being replaced beneath it.
    DatabaseRegistry::closeAll();
    const QByteArray transferredList = siteBytes(5);
    // Closes what it opened, so that counting leaves no connection behind for the next forked run
    // to inherit.
    const auto transferred = [&] {
        const qint64 n =
            DatabaseRegistry::open(list)->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 IS NOT NULL")).toLongLong();
        DatabaseRegistry::closeAll();
        return n;
    };
    // No connection of this process to the master database is handed down
    // to the runs.
    torvel.reset();
    int inPlace = 0, undone = 0;
    // Kills the run at its k-th write, one later each time, until k is larger than the number of
    // writes and the run ends by itself. This covers every write without the test knowing how many
    // there are.
    for (long k = 1;; ++k) {
        SCOPED_TRACE(k);
        DatabaseRegistry::closeAll();
        env.writeFile(list, transferredList);
        // A mark from the pass before would be added to or announced again, and the count of four
        // lines would be wrong. The list and the project name are put back for the same reason:
        // all three may have been changed by the last run or its recovery.
        QFile::remove(restoredMarkPath(QStringLiteral("GENBA005")));
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"))
            ->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = '北棟２' WHERE 番号 = 5"));
        DatabaseRegistry::closeAll();
        const test::KilledRun r = test::runKilledAtWrite(k, [&] {
            // Queued inside the run, which is a process of its own, so answers it never uses die
            // with it and do not pile up here.
            answerEverything(3);
            // The run's own connection to the master database, its writes
            // among those it is killed at.
            auto master = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
            SlotBackup engine(*master, drives);
            engine.restoreSlot(*qmv::shared::ReplacingHold::forList(QStringLiteral("GENBA005")), QStringLiteral("d:"), 5, 5,
                               [] { return false; });
        });
        if (!r.killed) {
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_EQ(transferred(), 0);
            break;
        }
        // The next start.
        const QStringList said = shared::recoverLeftovers();
        const QStringList word = said.filter(QStringLiteral("未転送に戻った行"));
        // The list itself decides which case this is, not the message, so the word is checked
        // against what really happened. Any count other than 0 or 4 would mean a partly replaced
        // list and fails below.
        if (transferred() == 0) {
            ++inPlace;
            ASSERT_EQ(word.size(), 1) << said.join(u'\n').toStdString();
            // The name is 北棟, as the set has it, and not the later 北棟２: the message is made from
            // the register row as restored.
            EXPECT_TRUE(word[0].contains(QStringLiteral("工事[ 北棟 ]（GENBA005.MDB）\r　未転送に戻った行　4 行")))
                << word[0].toStdString();
        } else {
            ++undone;
            EXPECT_EQ(transferred(), 4);
            EXPECT_TRUE(word.isEmpty()) << said.join(u'\n').toStdString();
            EXPECT_FALSE(QFileInfo::exists(restoredMarkPath(QStringLiteral("GENBA005"))));
        }
        // A second start must be silent, which shows that the word was used up when it was first
        // said.
        EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    }
    // The register's commit is among the writes: kills on both sides of it.
    EXPECT_GT(inPlace, 0);
    EXPECT_GT(undone, 0);
    // Opened again because the test gave the fixture's connection up before the runs.
    torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
}

TEST_F(KilledRestore, ARunInProgressKeepsWhatItWorksOnAndAnotherRunWaitsForIt)
{
    // Another program's restore holds the backup lock and has its copies
    // staged: a start leaves them alone, and a second run says why it stops.
    auto other = std::make_unique<BackupLock>();
    // The lock is held by an object in this same process, standing in for another program. It sits
    // behind a pointer so that it can be let go halfway through the test.
    ASSERT_TRUE(other->held());
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB.~new"), "joined");
    env.writeFile(QStringLiteral("\\QMV\\DATA\\kbackup.mdb"), "joining");
    EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
    EXPECT_TRUE(QFile::exists(env.native(QStringLiteral("\\QMV\\DATA\\GENBA005.MDB.~new"))));
    EXPECT_TRUE(QFile::exists(env.native(QStringLiteral("\\QMV\\DATA\\kbackup.mdb"))));
    // Two answers for two refusals, one for the restore and one for the backup. Neither gets as
    // far as a medium prompt.
    msgs->answer(Mb::OK, backupBusyMessage()).answer(Mb::OK, backupBusyMessage());
    SlotBackup engine(*torvel, drives);
    EXPECT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                 QStringLiteral("d:"), 12, 5, [] { return true; }),
              Outcome::Failed);
    EXPECT_EQ(engine.backupDatabase(QStringLiteral("d:"), *readRegisterRow(*torvel, 5)), Outcome::Failed);
    EXPECT_TRUE(state() == before);
    // Just the two files written above: the refused runs neither removed the other's copies nor
    // added any of their own.
    EXPECT_EQ(leftovers().size(), 2);

    // Its program gone, the next start clears them.
    other.reset();
    {
        SlotBackup next(*torvel, drives);
        next.recoverDataFolder();
    }
    expectSlot(before, "after the other run");
}

TEST_F(DamagedSet, AnIdentityFileThatIsDamagedIsRefusedBeforeAnythingIsReplaced)
{
    const QString identity = set + QStringLiteral("KOJEXT.DAT");
    const QByteArray whole = env.readFile(QStringLiteral("\\QMV\\DATA\\KOJEXT.DAT"));
    // The undamaged text must decode, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(decodeIdentity(whole));
    // The damage is cut from the real text: the first value with two more characters, the text
    // without its CR LF, its last character turned into x, and one value more than the line should
    // have. Some of these still look like a proper line, so the decoder has to check the count,
    // the types and the line end.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", whole.left(whole.indexOf(',') + 3)},
        {"line end lost", whole.chopped(2)},
        {"written over", QByteArray(whole.size(), '\xff')},
        {"a word in a number", whole.chopped(3) + "x\r\n"},
        {"a value too many", whole.chopped(2) + ",1\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.bytes, whole) << c.what;
        EXPECT_FALSE(decodeIdentity(c.bytes)) << c.what;
        writeFileDurably(identity, c.bytes);
        // This is the only box: the identity is checked before the first medium is asked for. As
        // nothing gets replaced, the cases can follow one another without a new SetUp.
        msgs->answer(Mb::OK, QStringLiteral("KOJEXT.DAT が正しくないのでリストアできません。"));
        EXPECT_EQ(SlotBackup(*torvel, drives)
                      .restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(5)),
                                   QStringLiteral("d:"), 12, 5, [] { return true; }),
                  Outcome::Failed)
            << c.what;
        expectUnchanged(c.what);
    }

    // The floppy restore refuses such a set the same way.
    writeFileDurably(env.native(QStringLiteral("\\QMV\\DATA\\KOJEXT.DAT")), whole.left(10));
    const QString zavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"), QStringLiteral("GENBA012"), zavuv);
    QString why;
    ASSERT_TRUE(packFloppyArchive(drives, &why)) << why.toStdString();
    ASSERT_TRUE(QFile::copy(drives.resolve(QStringLiteral("a:\\genba.lzh")), env.native(QStringLiteral("\\QMV\\DATA\\genba.lzh"))));
    Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"), QStringLiteral("GENBA005"), zavuv);
    EXPECT_FALSE(restoreFloppyArchive(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("KOJEXT.DAT"))) << why.toStdString();
    expectUnchanged("floppy");
}

} // namespace

namespace {

using test::BackupTest;

TEST_F(BackupTest, MirvelRefusingAFileNameTheArchiveCannotHoldSaysTheFileAndTheCharacter)
{
    fillSlot(12, QStringLiteral("現場"), 5, 1, 100);
    // The ü cannot be written in the archive's file names, though Japanese names can. The user has
    // to rename the file, so the box must give both the name and the character that is in the way.
    const QString odd = QString::fromUtf8("Müller.bmp");
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\") + odd, "picture");
    {
        SlotBackup engine(*torvel, drives);
        ASSERT_EQ(engine.writeRecordFiles(*readRegisterRow(*torvel, 12)), Outcome::Done);
    }
    ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"),
                                               QStringLiteral("GENBA012"), QStringLiteral("\\QMV\\DATA\\ZAVUV.INI")));
    // Nobody waits for Mirvel: it says why in a box of its own.
    msgs->answer(Mb::OK, QStringLiteral("LHA 圧縮エラー"));
    EXPECT_EQ(runMirvel(), 1);
    // Nothing pending means the box really appeared; an exit code of 1 alone would not show that
    // the user was told.
    EXPECT_EQ(msgs->pending(), 0);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().front().contains(odd)) << msgs->texts().front().toStdString();
    EXPECT_TRUE(msgs->texts().front().contains(QString::fromUtf8("「ü」"))) << msgs->texts().front().toStdString();
    // A refused file must not leave an archive on a: that lacks it and could be taken for a full
    // backup.
    EXPECT_FALSE(QFile::exists(DriveMap::fromSettings().resolve(QStringLiteral("a:\\genba.lzh"))));
}

// Mirvel in a data folder that cannot take its lock: its box says the
// folder is read-only, in the words of the database boxes.
TEST_F(BackupTest, MirvelThatCannotMakeItsLockSaysTheFolderIsReadOnly)
{
    // Folder permissions do not hold back a privileged user, for whom the lock would simply be
    // made and the refusal never seen.
    QMV_RUN_UNPRIVILEGED();
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    msgs->answer(Mb::OK, QStringLiteral("Mirvel.lock を作れません。"));
    test::setReadOnly(data, true);
    const int exit = runMirvel();
    // Made writable again before the first check, so that a failing assertion cannot leave a
    // folder behind that the fixture is unable to clear.
    test::setReadOnly(data, false);
    EXPECT_EQ(exit, 1);
    EXPECT_EQ(msgs->pending(), 0);
    ASSERT_EQ(msgs->texts().size(), 1);
    const QString box = msgs->texts().front();
    EXPECT_TRUE(test::isFileProblemBox(box, QStringLiteral("Mirvel.lock"), test::kReadOnlyWords));
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(data))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("（データのフォルダに書き込めません）"))) << box.toStdString();
}

TEST_F(BackupTest, AWriteFailureAfterAPromptStartsTheSetAgainFromPartOne)
{
    fillSlot(12, QStringLiteral("現場"), 5, 1, 2500000);
    SlotBackup engine(*torvel, drives);
    const auto row = readRegisterRow(*torvel, 12);
    ASSERT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
    // Lets the stop point fail only once. Without the flag the second attempt would fail at the
    // same step, and the set could never be finished.
    bool failed = false;
    setStopPoint([&](const char* step) {
        if (!failed && std::strcmp(step, "part written") == 0) {
            failed = true;
            throw std::runtime_error("disk full");
        }
    });
    // After the error the prompts begin again at disk 1 and run through all three, so no part from
    // the failed attempt is counted towards the new set.
    msgs->answer(Mb::OK, QStringLiteral("3個中1番目"))
        .answer(Mb::OK, QStringLiteral("KBbackup.001 に書き込めません。"))
        .answer(Mb::OK, QStringLiteral("3個中1番目"))
        .answer(Mb::OK, QStringLiteral("3個中2番目"))
        .answer(Mb::OK, QStringLiteral("3個中3番目"))
        .answer(Mb::OK, QStringLiteral("手書きzevのバックアップできました。"));
    EXPECT_EQ(engine.backupFolder(QStringLiteral("a:"), *row), Outcome::Done);
    // Reset by hand, because the plain BackupTest used here is not the fixture that clears the
    // stop point in its TearDown.
    setStopPoint({});
    // The database's prompt is cancelled, three disks are read for the folder, and the last box
    // reports the end. A part left over from the failed attempt would show in the comparison of
    // the picture below.
    msgs->answer(Mb::Cancel).answer(Mb::OK).answer(Mb::OK).answer(Mb::OK).answer(Mb::OK, QStringLiteral("リストアを終了しました。"));
    ASSERT_EQ(engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(9)),
                                 QStringLiteral("a:"), 12, 9, [] { return true; }),
              Outcome::Done);
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA009\\pic0.bmp")),
              env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\pic0.bmp")));

    // A shorter backup takes the parts of the longer one away with it.
    QFile::remove(env.native(QStringLiteral("\\QMV\\DATA\\GENBA012\\pic0.bmp")));
    env.writeFile(QStringLiteral("\\QMV\\DATA\\GENBA012\\small.bmp"), QByteArray(100, 's'));
    msgs->answer(Mb::OK, QStringLiteral("1個中1番目")).answer(Mb::OK);
    ASSERT_EQ(engine.backupFolder(QStringLiteral("a:"), *row), Outcome::Done);
    const auto set = snapshot(env.root() + QStringLiteral("/FLOPPY/qmvback/GENBA012"));
    EXPECT_TRUE(set.contains(QStringLiteral("KBbackup.001")));
    EXPECT_FALSE(set.contains(QStringLiteral("KBbackup.002")));
    EXPECT_FALSE(set.contains(QStringLiteral("KBbackup.003")));
}

} // namespace
