/*
 * Passes facts between programs through two settings files and turns the stored project name into
 * an open database. No copy of a setting is kept here, so each read asks the file functions again.
 * For opening, the name comes from the session, not from the file: it becomes a path, an empty
 * path becomes an explanatory message, and that message is shown the same way as a failed open.
 */
#include "shared/HandOff.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

namespace qmv::shared::handoff {

QString readZivarir(const QString& key, int bufferSize)
{
    return readZivarir(kDataSection, key, bufferSize);
}

QString readZivarir(const QString& section, const QString& key, int bufferSize)
{
    // An absent key gives the empty default, so a caller cannot tell it from a key stored empty.
    return Ini::GetPrivateProfileString(section, key, QString(), QString::fromLatin1(schema::kZivarirIni),
                                        bufferSize);
}

void writeZivarir(const QString& key, const QString& value)
{
    Ini::WritePrivateProfileString(kDataSection, key, value, QString::fromLatin1(schema::kZivarirIni));
}

void writeKirisunAll()
{
    // Only the flag is written. The page and row values of an earlier range stay in the file, so
    // they mean something only while the flag is "1".
    Ini::WritePrivateProfileString(kKirisunSection, QStringLiteral("一括フラグ"), QStringLiteral("0"),
                                   QString::fromLatin1(schema::kZivarirIni));
}

void writeKirisunRange(int startPage, int startRow, int endPage, int endRow)
{
    writeKirisunRange(QString::number(startPage), QString::number(startRow), QString::number(endPage),
                      QString::number(endRow));
}

void writeKirisunRange(const QString& startPage, const QString& startRow, const QString& endPage,
                       const QString& endRow)
{
    const QString file = QString::fromLatin1(schema::kZivarirIni);
    // Trimming is the only change made to the texts: " 3 " is stored as "3", and nothing here
    // checks that a text is a number or that the start comes before the end.
    Ini::WritePrivateProfileString(kKirisunSection, QStringLiteral("一括フラグ"), QStringLiteral("1"), file);
    Ini::WritePrivateProfileString(kKirisunSection, QStringLiteral("開始ページ"), startPage.trimmed(), file);
    Ini::WritePrivateProfileString(kKirisunSection, QStringLiteral("開始行"), startRow.trimmed(), file);
    Ini::WritePrivateProfileString(kKirisunSection, QStringLiteral("終了ページ"), endPage.trimmed(), file);
    Ini::WritePrivateProfileString(kKirisunSection, QStringLiteral("終了行"), endRow.trimmed(), file);
}

QString readSentakuDBMei()
{
    return Ini::GetPrivateProfileString(kDataSection, kSentakuDBMeiKey, QString(),
                                        QString::fromLatin1(schema::kZavuvIni), 80);
}

bool writeSentakuDBMei(const QString& name)
{
    return Ini::WritePrivateProfileString(kDataSection, kSentakuDBMeiKey, name, QString::fromLatin1(schema::kZavuvIni));
}

void ensureZavuvIni()
{
    // Only a name with nothing under it: a file that cannot be read, or a
    // folder of the name, is not one to start anew.
    if (!DataRoot::exists(QString::fromLatin1(schema::kZavuvIni)))
        writeSentakuDBMei(kDefaultSentakuDBMei);
}

bool isUsableSentakuDBMei(const QString& name)
{
    // A name of blanks alone passes here too, so true does not promise a path; code that must open
    // a database still has to test the path for being empty.
    return shared::trimmedProjectDatabaseName(name).isEmpty() || shared::isProjectDatabaseName(name);
}

QString projectDatabasePath(const QString& name)
{
    return shared::projectDatabasePath(name);
}

QString unusableSentakuDBMeiMessage(const QString& name)
{
    // The name came from ZAVUV.INI: a file that cannot be read gave none,
    // which is no project left unselected.
    if (const QString unreadable = unreadableSettingsText(QString::fromLatin1(schema::kZavuvIni), Retry::Operation);
        !unreadable.isEmpty())
        return unreadable;
    if (shared::trimmedProjectDatabaseName(name).isEmpty())
        return QStringLiteral("工事が選択されていません。") + QLatin1Char('\r') + QStringLiteral("工事名を選択して下さい。");
    return QStringLiteral("ZAVUV.INI の選択ＤＢ名「%1」は工事データベース（GENBA＋番号３桁.mdb）の名前ではありません。")
               .arg(name)
           + QLatin1Char('\r') + QStringLiteral("工事名を選択して下さい。");
}

bool openCurrentProjectDatabase(Session& s)
{
    try {
        const QString path = projectDatabasePath(s.SentakuDBMei);
        // Throwing here sends an unusable name through the handler below, so it is reported like a
        // failed open and the caller sees one false for both.
        if (path.isEmpty())
            throw PathError(unusableSentakuDBMeiMessage(s.SentakuDBMei).toStdString());
        // The assignment happens only once the open has returned; when it throws, dbGenba keeps
        // what it held before.
        s.dbGenba = DatabaseRegistry::open(path, false);
        return true;
    } catch (const std::exception& e) {
        shared::sayFailure(QStringLiteral("工事データベース"), QStringLiteral("工事データベースを開けませんでした。"), e);
        return false;
    }
}

} // namespace qmv::shared::handoff
