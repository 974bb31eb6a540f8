/*
 * Puts failures into words for the user and into the day log for support. Database errors go
 * through fileProblemText and failed writes through notWrittenBecause, both ending with the retry
 * sentence of againText. Two pieces of state last for the whole run: the list of live sessions,
 * which FailureLogSession fills and failureLogPath reads to find the log, and the one problem last
 * shown, which noteSaid sets and takeAlreadySaid clears.
 */
#include "shared/FileProblems.h"

#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/IniFile.h"
#include "platform/core/LockFiles.h"
#include "platform/core/SystemInfo.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/RunLock.h"
#include "shared/Session.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace qmv::shared {

namespace {

// The pointers are not owned; the newest session stands last. Being a local static, the list
// exists as soon as the first caller needs it.
std::vector<const Session*>& sessions()
{
    static std::vector<const Session*> list;
    return list;
}

// The file and kind of the problem said last and not yet looked at.
std::optional<std::pair<QString, DbError::Kind>>& lastSaid()
{
    // There is one slot only: a newer note replaces the older one.
    static std::optional<std::pair<QString, DbError::Kind>> said;
    return said;
}

// The sentences before it stop at "…てから、", so this must come last to complete them.
QString againText(Retry retry)
{
    return retry == Retry::Start ? QStringLiteral("もう一度起動して下さい。") : QStringLiteral("もう一度操作して下さい。");
}

} // namespace

QString fileProblemText(const DbError& e, Retry retry)
{
    // Without a file there is no name to put into the sentences below.
    if (e.file.isEmpty())
        return QString::fromUtf8(e.what());
    const QString file = QFileInfo(e.file).fileName();
    const QString again = againText(retry);
    switch (e.kind) {
    case DbError::Kind::Busy:
        return QStringLiteral("%1 をほかのプログラムが使用中です。そのプログラムが終わってから、").arg(file) + again;
    case DbError::Kind::ReadOnly:
        return QStringLiteral("%1 に書き込めません。ファイルかデータフォルダーが読み取り専用になっています。"
                              "書き込めるようにしてから、")
                   .arg(file)
               + again;
    case DbError::Kind::Full:
        return QStringLiteral("%1 に書き込めません。").arg(file) + diskFullText(e.file) + again;
    case DbError::Kind::Denied:
        return QStringLiteral("%1 を開けません。このユーザーにはファイルを読み書きする権限がありません。"
                              "ファイルの権限（持ち主と読み書きの許可）を確かめてから、")
                   .arg(file)
               + again;
    case DbError::Kind::NotAFile:
        return QStringLiteral("%1 を開けません。その名前がファイルではなくフォルダーになっています。"
                              "そのフォルダーの名前を変えるか移してから、")
                   .arg(file)
               + again;
    case DbError::Kind::Fault:
        return QStringLiteral("%1 を使う処理が、プログラムの誤りで止まりました（ファイルの問題ではありません）。")
                   .arg(file)
               + again + QStringLiteral("同じことが続くときは、その日のログを添えて販売元に連絡して下さい。");
    // The one case without a retry sentence: the row is deleted, so doing the same again would not
    // help.
    case DbError::Kind::Gone:
        return QStringLiteral("%1 のこの行は、ほかのプログラムで削除されています。").arg(file);
    case DbError::Kind::Damaged:
        return QStringLiteral("%1 が壊れています（データベースとして読めないか、必要な表や列がありません）。"
                              "バックアップから戻してから、")
                   .arg(file)
               + again;
    case DbError::Kind::Missing:
        return QStringLiteral("%1 が見つかりません。バックアップから戻してから、").arg(file) + again;
    case DbError::Kind::Replaced:
        return QStringLiteral("%1 は、開いたあとでほかのプログラム（リストアなど）に置き換えられたか、削除されました。"
                              "書き込めなかったものは入っていません。開き直してから、")
                   .arg(file)
               + again;
    // Leaves the switch for the general sentence below, which names disk space and the connection
    // as things to check.
    case DbError::Kind::Other:
        break;
    }
    return QStringLiteral("%1 を読み書きできませんでした。ディスクの空きとデータフォルダーへの接続を確かめてから、").arg(file)
           + again;
}

QString diskFullText(const QString& nativeFile)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(nativeFile).absolutePath());
    return QStringLiteral("ディスクがいっぱいです（フォルダー %1）。不要なファイルを消して空きを作ってから、").arg(folder);
}

namespace {

// What stands under a file's name when it is no file this program can use
// there: a folder, a link, a pipe or the like (none of which a lock file or
// a record file is ever opened through), or a file this user may not open
// (another user's), with who may remove it. Empty when none of these.
QString standingProblem(const QString& nativeFile, Retry retry)
{
    const QString file = QFileInfo(nativeFile).fileName();
    const QString folder = QDir::toNativeSeparators(QFileInfo(nativeFile).absolutePath());
    const QString again = againText(retry);
    // Folders, links and special files are answered here; only an ordinary file goes on to the
    // permission check below.
    switch (LockFiles::standingAt(nativeFile)) {
    case LockFiles::Standing::Missing: return {};
    case LockFiles::Standing::Folder:
        return QStringLiteral("フォルダー %1 の %2 が、ファイルではなくフォルダーになっています。"
                              "そのフォルダーの名前を変えるか移してから、")
                   .arg(folder, file)
               + again;
    case LockFiles::Standing::Link:
        return QStringLiteral("フォルダー %1 の %2 が、ファイルではなくリンクになっています（リンクの先は使いません）。"
                              "そのリンクを消すか移してから、")
                   .arg(folder, file)
               + again;
    case LockFiles::Standing::Other:
        return QStringLiteral(
                   "フォルダー %1 の %2 が、ファイルではなく名前付きパイプなどの特殊なファイルになっています。"
                   "それを消すか移してから、")
                   .arg(folder, file)
               + again;
    case LockFiles::Standing::File: break;
    }
    if (!LockFiles::closedToThisUser(nativeFile))
        return {};
    const QString owner = LockFiles::ownerOf(nativeFile);
    // The owner stands twice in the sentence, and arg fills both places. Passing the three texts
    // in one call also keeps a "%1" inside a folder or file name from being taken for a place to
    // fill.
    return QStringLiteral("フォルダー %1 の %2 はユーザー %3 のファイルで、このユーザーには開く権限がありません"
                          "（使っているプログラムがあるかどうかも、ここからは確かめられません）。"
                          "%3 か管理者に、使っているプログラムがないことを確かめてこのファイルを消してもらってから、")
               .arg(folder, file, owner)
           + again;
}

// Why a file could not be written, after the box's own first sentence.
QString notWrittenBecause(const QString& lead, const Ini::WriteFailure& why, Retry retry)
{
    using Reason = Ini::WriteFailure::Reason;
    const QString file = QFileInfo(why.file).fileName();
    const QString folder = QDir::toNativeSeparators(QFileInfo(why.file).absolutePath());
    const QString again = againText(retry);
    switch (why.reason) {
    case Reason::Full:
        return lead + diskFullText(why.file) + again;
    case Reason::ReadOnly:
        return lead
               + QStringLiteral("%1 かそのフォルダー（%2）が読み取り専用になっています。書き込めるようにしてから、")
                     .arg(file, folder)
               + again;
    case Reason::Denied:
        return lead
               + QStringLiteral("このユーザーにはフォルダー %1 の %2 を読み書きする権限がありません。"
                                "ファイルの権限（持ち主と読み書きの許可）を確かめてから、")
                     .arg(folder, file)
               + again;
    case Reason::NotAFile:
        // Looks again at what stands there, to tell a folder from a link or a pipe. When nothing
        // is found any more, the folder sentence below is used.
        if (const QString standing = standingProblem(why.file, retry); !standing.isEmpty())
            return lead + standing;
        return lead
               + QStringLiteral("フォルダー %1 の %2 が、ファイルではなくフォルダーになっています。"
                                "そのフォルダーの名前を変えるか移してから、")
                     .arg(folder, file)
               + again;
    case Reason::Locked:
        // The lock is held from another computer: the box names that computer and since when, and
        // clearElsewhereLockText adds its words about the lock itself.
        if (why.elsewhere)
            return lead
                   + QStringLiteral("%1 を、%2のプログラムが %3 から使用中にしています。そのプログラムが終わってから、")
                         .arg(file, computerOf(*why.elsewhere), heldSince(*why.elsewhere))
                   + again + clearElsewhereLockText(why.lock, again);
        return lead + QStringLiteral("%1 をほかのプログラムが使用中です。そのプログラムが終わってから、").arg(file) + again;
    case Reason::Unheld: {
        // A line break would show as nothing between the brackets 「」, so it is named 改行 instead.
        const bool lineBreak = why.character == QLatin1String("\n") || why.character == QLatin1String("\r");
        return lead
               + QStringLiteral("%1 に書けない文字「%2」があります。この文字を別の文字に直してから、")
                     .arg(file, lineBreak ? QStringLiteral("改行") : why.character)
               + again;
    }
    case Reason::Other:
    case Reason::None:
        break;
    }
    // With no file known there is no folder to name either.
    if (why.file.isEmpty())
        return lead + QStringLiteral("ディスクの空きとデータフォルダーへの接続を確かめてから、") + again;
    return lead + QStringLiteral("ディスクの空きとフォルダー %1 への接続を確かめてから、").arg(folder) + again;
}

} // namespace

QString iniWriteFailureText(const QString& lead, Retry retry)
{
    // Reads the thread's last write failure, so call this before the next INI write.
    return notWrittenBecause(lead, Ini::lastWriteFailure(), retry);
}

QString notWrittenText(const QString& lead, const QString& nativeFile, int systemError, Retry retry)
{
    using Reason = Ini::WriteFailure::Reason;
    // What stands under the name comes first, because it tells the user more than a system error
    // does; the error is looked at only when this finds nothing.
    if (const QString standing = standingProblem(QDir::cleanPath(nativeFile), retry); !standing.isEmpty())
        return lead + standing;
    Reason reason = Reason::Other;
    switch (SystemInfo::whyNotWritten(systemError, QFileInfo(nativeFile).absolutePath())) {
    case SystemInfo::WriteRefusal::Full: reason = Reason::Full; break;
    case SystemInfo::WriteRefusal::ReadOnly: reason = Reason::ReadOnly; break;
    case SystemInfo::WriteRefusal::Denied: reason = Reason::Denied; break;
    case SystemInfo::WriteRefusal::Other: break;
    }
    // The remaining members can stay empty: the reason here is Full, ReadOnly, Denied or Other,
    // and their sentences use only the file.
    return notWrittenBecause(
        lead, Ini::WriteFailure{reason, QDir::cleanPath(nativeFile), QString(), std::nullopt, QString()}, retry);
}

QString unreadableSettingsText(const QString& windowsPath, Retry retry)
{
    using Reason = Ini::WriteFailure::Reason;
    const QString native = DataRoot::resolve(windowsPath);
    DbError::Kind kind = DbError::Kind::Other;
    // Any reason other than these three keeps the kind Other and gets the general sentence.
    switch (Ini::readFailureOfNative(native)) {
    case Reason::None: return {};
    case Reason::Denied: kind = DbError::Kind::Denied; break;
    case Reason::NotAFile: kind = DbError::Kind::NotAFile; break;
    default: break;
    }
    // The error is never thrown; it only carries file and kind to the shared wording. Its English
    // text stays out of the box because a file is named.
    return fileProblemText(DbError(("settings file not readable: " + native).toStdString(), native, kind), retry);
}

void noteSaid(const DbError& e)
{
    // The absolute path lets the same file match when it is named another way later. An error
    // without a file leaves an earlier note standing.
    if (!e.file.isEmpty())
        lastSaid() = std::pair(QFileInfo(e.file).absoluteFilePath(), e.kind);
}

bool takeAlreadySaid(const DbError& e)
{
    // The slot is emptied before the comparison, so a look that does not match uses up the note
    // too: after a Busy note, a Damaged error gives false, and so does a Busy one after it.
    const auto said = std::exchange(lastSaid(), std::nullopt);
    return said && !e.file.isEmpty() && said->first == QFileInfo(e.file).absoluteFilePath() && said->second == e.kind;
}

QString failureText(const std::exception& e, Retry retry)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return fileProblemText(*db, retry);
    return QString::fromUtf8(e.what());
}

QString failureLogPath()
{
    if (sessions().empty())
        return {};
    // The session registered last decides, so a nested program state takes over the log while it
    // lives.
    const Session& s = *sessions().back();
    if (s.DadorLogOpen == 1 && !s.DadorLogPath.isEmpty())
        return s.DadorLogPath;
    const QString day = SystemInfo::now().date().toString(QStringLiteral("yyyyMMdd"));
    const QString name = trimmedProjectDatabaseName(s.SentakuDBMei);
    // A project's log goes into the folder named by the first 8 characters of its database name; a
    // name that is not a project database falls back to the data folder.
    const QString folder = isProjectDatabaseName(name) ? QStringLiteral("\\QMV\\DATA\\") + name.left(8) + QLatin1Char('\\')
                                                       : QStringLiteral("\\QMV\\DATA\\");
    return folder + QStringLiteral("DadorLog") + day + QStringLiteral(".txt");
}

void logFailure(const QString& where, const std::exception& e)
{
    QString text = where + QStringLiteral(": ") + QString::fromUtf8(e.what());
    // The box shows only the file's name; the log gets the path as the error holds it.
    if (const auto* db = dynamic_cast<const DbError*>(&e); db && !db->file.isEmpty())
        text += QStringLiteral(" (") + db->file + QLatin1Char(')');
    // Comes before the path is looked up, so the failure is recorded even when no session is
    // registered.
    qWarning().noquote() << "failed:" << text;
    const QString log = failureLogPath();
    if (log.isEmpty())
        return;
    // One quoted line, as the other day-log lines: the quotes of the
    // driver's statement would end it early.
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A day log that cannot be written only gives a warning, so the caller can still show the
    // failure it came with.
    if (!DayLog::appendQuoted(log, text + QLatin1Char(' ') + SystemInfo::now().toString(QStringLiteral("HH:mm:ss"))))
        qWarning().noquote() << "day log" << log << "not written";
}

QString handedOnText(const QString& where, const QString& lead, const std::exception& e, Retry retry)
{
    // Logged first, since the text returned leaves out the driver's own words when the error names
    // a file.
    logFailure(where, e);
    return (lead.isEmpty() ? QString() : lead + QLatin1Char('\n')) + failureText(e, retry);
}

FailureLogSession::FailureLogSession(const Session& session) : m_session(&session)
{
    // Only the address is kept, so the session must outlive this object.
    sessions().push_back(m_session);
}

FailureLogSession::~FailureLogSession()
{
    auto& list = sessions();
    // Removed by address rather than from the end, because program states need not end in the
    // reverse order of their start.
    list.erase(std::remove(list.begin(), list.end(), m_session), list.end());
}

} // namespace qmv::shared
