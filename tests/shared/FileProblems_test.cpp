// The one wording of a database file that failed, the note that keeps one
// failure to one box, and where the driver's words are logged.

#include "shared/FileProblems.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "shared/Session.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace qmv::shared {
namespace {

class FileProblemsTest : public qmv::test::RootTest {
protected:
    QString file() const { return env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")); }
};

// The sentence must follow from the kind alone. Every case carries the same driver text about a
// lock, so any wording taken from it would show up in the wrong kinds.
TEST_F(FileProblemsTest, EachKindIsSaidWithTheFileAndWhatToDo)
{
    struct Case {
        DbError::Kind kind;
        // A fragment that has to occur in the sentence, not the whole of it. The text for a full
        // disk stops before the folder, whose native path depends on the test's root and is
        // checked separately below.
        const char* says;
    } cases[] = {
        {DbError::Kind::Busy, "GENBA001.MDB をほかのプログラムが使用中です。そのプログラムが終わってから、もう一度操作して下さい。"},
        {DbError::Kind::ReadOnly, "GENBA001.MDB に書き込めません。ファイルかデータフォルダーが読み取り専用になっています。"},
        {DbError::Kind::Damaged, "GENBA001.MDB が壊れています"},
        {DbError::Kind::Missing, "GENBA001.MDB が見つかりません。"},
        {DbError::Kind::Gone, "GENBA001.MDB のこの行は、ほかのプログラムで削除されています。"},
        {DbError::Kind::Other, "GENBA001.MDB を読み書きできませんでした。"},
        {DbError::Kind::Full, "GENBA001.MDB に書き込めません。ディスクがいっぱいです（フォルダー "},
        {DbError::Kind::Denied, "GENBA001.MDB を開けません。このユーザーにはファイルを読み書きする権限がありません。"},
        {DbError::Kind::NotAFile, "GENBA001.MDB を開けません。その名前がファイルではなくフォルダーになっています。"},
        {DbError::Kind::Fault, "GENBA001.MDB を使う処理が、プログラムの誤りで止まりました（ファイルの問題ではありません）。"},
        {DbError::Kind::Replaced, "GENBA001.MDB は、開いたあとでほかのプログラム（リストアなど）に置き換えられたか、削除されました。"},
    };
    for (const Case& c : cases) {
        const DbError e("statement failed: database is locked [BEGIN IMMEDIATE]", file(), c.kind);
        const QString said = fileProblemText(e);
        SCOPED_TRACE(said.toStdString());
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says)));
        // The driver's English words and its SQL belong in the log, not in the box shown to the
        // user.
        EXPECT_FALSE(said.contains(QStringLiteral("locked")));
        EXPECT_FALSE(said.contains(QStringLiteral("BEGIN")));
    }
    // A full disk says where: the folder of the file.
    EXPECT_TRUE(fileProblemText(DbError("x", file(), DbError::Kind::Full))
                    .contains(QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA")))));
    // Only a file SQLite finds damaged is told to be restored.
    for (const DbError::Kind kind : {DbError::Kind::Full, DbError::Kind::Denied, DbError::Kind::NotAFile,
                                     DbError::Kind::Fault, DbError::Kind::Busy, DbError::Kind::ReadOnly,
                                     DbError::Kind::Replaced}) {
        // Advice to restore a backup would make the user overwrite a good file, so these kinds
        // must mention neither a backup nor damage.
        const QString said = fileProblemText(DbError("x", file(), kind));
        EXPECT_FALSE(said.contains(QStringLiteral("バックアップから戻して"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("壊れて"))) << said.toStdString();
    }
    // At a program's start the program is what is started again.
    EXPECT_TRUE(fileProblemText(DbError("x", file(), DbError::Kind::Busy), Retry::Start)
                    .endsWith(QStringLiteral("もう一度起動して下さい。")));
    // An engine's own message without a file stands as it is; so does any
    // other failure.
    EXPECT_EQ(fileProblemText(DbError("工事No 0 は登録できません（１～５００）。")),
              QStringLiteral("工事No 0 は登録できません（１～５００）。"));
    EXPECT_EQ(failureText(std::runtime_error("印刷できません")), QStringLiteral("印刷できません"));
}

TEST_F(FileProblemsTest, AnIniWriteThatFailedIsSaidAfterTheBoxsOwnSentenceWithWhyAndWhatToDo)
{
    // Permission bits don't stop a superuser, under whom the read-only and no-permission cases
    // would write successfully and prove nothing.
    QMV_RUN_UNPRIVILEGED();
    const QString ini = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    // The same file as a native path. The Ini calls take the program's own path, while QFile and
    // QDir need this one.
    const QString native = env.native(ini);
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    const QString lead = QStringLiteral("ZAVUV.INI に書き込めません。");
    const struct {
        const char* what;
        // Puts the obstacle in place; undo takes it away again. Both are empty where the value
        // itself is what can't be written.
        std::function<void()> make;
        std::function<void()> undo;
        QString value;
        const char* says;
    } cases[] = {
        {"a read-only data folder", [&] { qmv::test::setReadOnly(data, true); },
         [&] { qmv::test::setReadOnly(data, false); }, QStringLiteral("1"), "が読み取り専用になっています。書き込めるようにしてから、"},
        {"a file this user may not read", [&] { QFile::setPermissions(native, QFileDevice::Permissions()); },
         [&] { QFile::setPermissions(native, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }, QStringLiteral("1"),
         "を読み書きする権限がありません。ファイルの権限（持ち主と読み書きの許可）を確かめてから、"},
        {"a folder of the file's name", [&] { QFile::remove(native); QDir().mkpath(native); },
         [&] { QDir(native).removeRecursively(); }, QStringLiteral("1"),
         "が、ファイルではなくフォルダーになっています。そのフォルダーの名前を変えるか移してから、"},
        {"a character CP932 lacks", [] {}, [] {}, QStringLiteral("北町€"), "に書けない文字「€」があります。"},
        {"a line break", [] {}, [] {}, QStringLiteral("a\rb"), "に書けない文字「改行」があります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh file, which works only if the previous undo removed its
        // folder or restored the permissions.
        env.writeFile(ini, "[A]\r\nk=v\r\n");
        c.make();
        EXPECT_FALSE(Ini::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("k"), c.value, ini));
        // The call receives only the opening sentence, so the reason comes from the latest write.
        // It has to be asked for before another Ini write replaces that reason.
        const QString said = iniWriteFailureText(lead);
        c.undo();
        // The box's own sentence, then the file named again with why.
        EXPECT_TRUE(said.startsWith(lead)) << said.toStdString();
        // Once in the opening sentence and once in the reason that follows it.
        EXPECT_EQ(said.count(QStringLiteral("ZAVUV.INI")), 2) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("もう一度操作して下さい。"))) << said.toStdString();
    }
    // Where the folder matters, it is named.
    qmv::test::setReadOnly(data, true);
    EXPECT_FALSE(Ini::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"), ini));
    const QString readOnly = iniWriteFailureText(lead, Retry::Start);
    // The folder is made writable before the checks, as the successful write further down needs
    // it.
    qmv::test::setReadOnly(data, false);
    EXPECT_TRUE(readOnly.contains(QDir::toNativeSeparators(data))) << readOnly.toStdString();
    EXPECT_TRUE(readOnly.endsWith(QStringLiteral("もう一度起動して下さい。"))) << readOnly.toStdString();
    // After a write that went through there is no reason to give.
    ASSERT_TRUE(Ini::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3"), ini));
    // With no failure on record the text falls back to general advice about disk space and the
    // connection to the data folder.
    EXPECT_EQ(iniWriteFailureText(lead),
              lead + QStringLiteral("ディスクの空きとデータフォルダーへの接続を確かめてから、もう一度操作して下さい。"));
}

// The note lets a caller further out skip a box that was already shown. Taking it also clears it,
// so the same failure arising later is shown again.
TEST_F(FileProblemsTest, ASaidProblemIsSaidOnceAndForgottenAtTheNextLook)
{
    const DbError held("locked", file(), DbError::Kind::Busy);
    EXPECT_FALSE(takeAlreadySaid(held));
    noteSaid(held);
    EXPECT_TRUE(takeAlreadySaid(held));
    EXPECT_FALSE(takeAlreadySaid(held));
    // Another kind or another file is said again.
    noteSaid(held);
    // The problem is noted anew before each of these two looks, so the false comes from the
    // differing kind or file and not from a note already used up.
    EXPECT_FALSE(takeAlreadySaid(DbError("readonly", file(), DbError::Kind::ReadOnly)));
    noteSaid(held);
    EXPECT_FALSE(takeAlreadySaid(DbError("locked", env.native(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB")),
                                         DbError::Kind::Busy)));
}

TEST_F(FileProblemsTest, TheDriversWordsGoToTheDayLogOfTheRun)
{
    // The fixed date supplies the 20240503 in the log's name, and the fixed time the 10:00:00 that
    // ends the line.
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
    EXPECT_TRUE(failureLogPath().isEmpty());
    {
        Session s;
        // Makes this session the one whose log receives failures, until the end of the block. It
        // is declared after the session and so is destroyed before it.
        FailureLogSession logs(s);
        // No project yet: the data folder's log; then the project's; then
        // the log the session has open.
        EXPECT_EQ(failureLogPath(), QStringLiteral("\\QMV\\DATA\\DadorLog20240503.txt"));
        // The spaces around the name and the lower-case extension must not reach the folder name,
        // which is plain GENBA007.
        s.SentakuDBMei = QStringLiteral(" GENBA007.mdb ");
        EXPECT_EQ(failureLogPath(), QStringLiteral("\\QMV\\DATA\\GENBA007\\DadorLog20240503.txt"));
        s.DadorLogPath = QStringLiteral("\\QMV\\DATA\\GENBA007\\DeleLog20240503.txt");
        // An open log takes precedence over the path worked out from the project, so the failure
        // lands beside the entries of the running operation.
        s.DadorLogOpen = 1;
        EXPECT_EQ(failureLogPath(), s.DadorLogPath);
        logFailure(QStringLiteral("TNSO"), DbError("statement failed: \"x\" is locked [UPDATE t]", file(), DbError::Kind::Busy));
        QFile f(DataRoot::resolve(s.DadorLogPath));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The log is written in CP932, so its bytes are decoded before they are compared.
        const QString line = vb::FromCp932(f.readAll());
        EXPECT_TRUE(line.startsWith(QStringLiteral("\"TNSO: statement failed: 'x' is locked [UPDATE t]"))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral(" 10:00:00\"\r\n"))) << line.toStdString();
        // Only the opening and closing quotes remain. Those around x became single quotes, as a
        // double quote inside would end the quoted line early.
        EXPECT_EQ(line.count(u'"'), 2);
    }
    // Leaving the block ended the registration, so no path points at the destroyed session.
    EXPECT_TRUE(failureLogPath().isEmpty());
    SystemInfo::setFixedNow(QDateTime());
}

} // namespace
} // namespace qmv::shared
