/*
 * Makes, checks and reads the database file that belongs to each project. ensureSiteDatabase
 * copies the template, and ensureMaterialSymbols then fills in what the symbol table of that file
 * lacks; the copy has to come first, because symbols go only into a file that already has a
 * processing list. A file that cannot be made raises an error, while trouble with the symbols or
 * the notice is logged and answered with a fallback. The missing-file notice has to be asked for
 * before the file is made, since afterwards it finds the file and stays empty.
 */
#include "zoriri/engine/project/SiteDatabase.h"

#include "platform/core/DataRoot.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QDebug>
#include <QFile>

namespace qmv::zoriri::project {

namespace {
const QString kMaterialTable = QStringLiteral("材質記号テーブル");
}

QString siteDatabasePath(const QString& fileName)
{
    return DataRoot::dataFile(fileName.trimmed());
}

SiteFileResult ensureSiteDatabase(const QString& fileName)
{
    const QString target = siteDatabasePath(fileName);
    // Only a name with nothing under it is missing: a folder of the name is
    // not made a copy of the template in (its opening says what it is).
    if (DataRoot::exists(target))
        return SiteFileResult::Existed;
    // The template and the new file are named with what keeps each from
    // being used, as every other database's opening names it.
    const QString source = QString::fromLatin1(schema::kGenbaTemplate);
    const QString sourceNative = DataRoot::resolve(source);
    if (!DataRoot::isFile(source))
        throw DbError(("site database template missing: " + sourceNative).toStdString(), sourceNative,
                      DataRoot::exists(source) ? DbError::Kind::NotAFile : DbError::Kind::Missing);
    // Opened only to learn whether it can be read; the temporary QFile closes again at the end of
    // the statement. Testing it here keeps an unreadable template apart from a target that cannot
    // be written.
    if (!QFile(sourceNative).open(QIODevice::ReadOnly))
        throw DbError(("site database template not readable: " + sourceNative).toStdString(), sourceNative,
                      DbError::Kind::Denied);
    int error = 0;
    if (!DataRoot::copyFile(source, target, false, &error)) {
        const QString targetNative = DataRoot::resolve(target);
        throw fileNotWritten(("site database not made from its template: " + targetNative).toStdString(), targetNative,
                             error, DataRoot::fileSize(source));
    }
    return SiteFileResult::Created;
}

QString missingSiteDatabaseNotice(Database* torvel, const QString& fileName)
{
    const QString name = fileName.trimmed();
    if (!torvel || name.isEmpty())
        return {};
    try {
        if (DataRoot::exists(siteDatabasePath(name)))
            return {};
        const std::optional<ProjectSlot> slot = ProjectRegister(*torvel).findByDataPath(name);
        // A slot without a name has no project whose lines could be missed, so its file can be
        // made without a word. Past this test the name is known to be set, which the text below
        // relies on.
        if (!slot || !slot->inUse())
            return {};
        // The number is padded to three digits, 7 becoming 007. Project and file name go into one
        // arg call, so a "%3" inside a project name is not taken for the place of the file name.
        return QStringLiteral("工事 %1 %2 の工事データベース %3 がありません。")
                   .arg(slot->number, 3, 10, QLatin1Char('0'))
                   .arg(slot->name->trimmed(), name)
               + QLatin1Char('\r') + QStringLiteral("空の工事データベースを作ります。入力してあった行は入っていません。")
               + QLatin1Char('\r') + QStringLiteral("バックアップがあれば、リストアで戻して下さい。");
    } catch (const std::exception& e) {
        // The activation that follows says what it cannot read.
        qWarning() << "register not read for" << name << ":" << e.what();
        return {};
    }
}

bool ensureMaterialSymbols(Database& genba, const std::optional<QString>& highStrength)
{
    try {
        // Only into a project database: an empty file or another kind of file
        // stays as it is (the activation says it will not use it).
        if (!genba.tableExists(QStringLiteral("加工テーブル")))
            return false;
        const TableDef& def = schema::table(kMaterialTable);
        Transaction tx(genba);
        if (!genba.tableExists(kMaterialTable))
            genba.createTable(def);
        // Also runs over a table just created, where it should find each column present; its use
        // is for an existing table that lacks some.
        for (const ColumnDef& col : def.columns)
            if (!genba.columnExists(kMaterialTable, col.name))
                genba.addColumn(kMaterialTable, col);
        static const char* defaults[] = {"D", "U", "T", "D", "D"};
        for (int kind = 1; kind <= 5; ++kind) {
            // Counting first keeps symbols already stored, even a Null one, and makes a repeated
            // call add nothing. The defaults are indexed from 0, so kind 3 takes the "T" at index
            // 2.
            if (genba.scalar(QStringLiteral("SELECT COUNT(*) FROM 材質記号テーブル WHERE 材質 = ?"), {kind}).toInt() == 0)
                genba.exec(QStringLiteral("INSERT INTO 材質記号テーブル (材質, 材質記号) VALUES (?, ?)"),
                           {kind, QString::fromLatin1(defaults[kind - 1])});
        }
        // Comes after the inserts, so row 3 exists by now and the update has something to hit. An
        // unset notation skips this step, while an empty one still writes the default.
        if (highStrength) {
            const QString symbol = highStrength->isEmpty() ? QString::fromLatin1(kDefaultHighStrength) : *highStrength;
            genba.exec(QStringLiteral("UPDATE 材質記号テーブル SET 材質記号 = ? WHERE 材質 = 3"), {symbol});
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // The symbols are a convenience for the tag prints; registering goes on.
        qWarning() << "material symbols of" << genba.path() << "not updated:" << e.what();
        // The transaction was left without a commit, so a table, column or row added before the
        // failure is undone with the rest.
        return false;
    }
}

std::optional<QString> readHighStrengthSymbol(const QString& fileName)
{
    const QString fallback = QString::fromLatin1(kDefaultHighStrength);
    try {
        const QString path = siteDatabasePath(fileName);
        // Tested before the open, so a project without a file yet gets the default without a
        // warning in the log.
        if (!DataRoot::isFile(path))
            return fallback;
        auto db = DatabaseRegistry::open(path, false);
        if (!db->tableExists(kMaterialTable))
            return fallback;
        QSqlQuery q = db->exec(QStringLiteral("SELECT 材質記号 FROM 材質記号テーブル WHERE 材質 = 3"));
        if (!q.next())
            return fallback;
        // Null is told apart from an absent row, which gave the default above. An empty text is
        // neither and is returned as it is.
        if (q.value(0).isNull())
            return std::nullopt;
        return q.value(0).toString();
    } catch (const std::exception& e) {
        qWarning() << "high-strength notation of" << fileName << "not read:" << e.what();
        return fallback;
    }
}

PageRow lastPageRow(Database& genba, const QString& alias)
{
    // The last row is the one with the highest 行No, not the highest page: if 行No 40 lies on page 2
    // and 行No 39 on page 3, the answer is page 2. The alias lets the same query read an attached
    // database.
    QSqlQuery q = genba.exec(QStringLiteral("SELECT 頁, 行 FROM ") + Database::qualify(alias, QStringLiteral("加工テーブル"))
                             + QStringLiteral(" ORDER BY 行No DESC LIMIT 1"));
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

} // namespace qmv::zoriri::project
