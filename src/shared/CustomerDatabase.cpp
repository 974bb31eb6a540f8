#include "shared/CustomerDatabase.h"

#include "platform/core/DataRoot.h"
#include "shared/FileProblems.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace qmv::shared {

namespace {

// The reasons openCustomerDatabase gives are the user's text already.
struct CustomerDatabaseError : DbError {
    explicit CustomerDatabaseError(const QString& reason) : DbError(reason.toStdString()) {}
};

// SQLite's own texts for a file another program holds past the busy wait
// and for a file that is no database or a damaged one.
bool isBusyText(const QString& t)
{
    return t.contains(QLatin1String("database is locked"), Qt::CaseInsensitive)
           || t.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
}

bool isDamageText(const QString& t)
{
    return t.contains(QLatin1String("file is not a database"), Qt::CaseInsensitive)
           || t.contains(QLatin1String("malformed"), Qt::CaseInsensitive)
           || t.contains(QLatin1String("disk I/O error"), Qt::CaseInsensitive);
}

// The driver's own words go to the day log; the user reads the kind.
QString readFailureReason(const std::exception& e)
{
    logFailure(QStringLiteral("取引先データベース"), e);
    const QString driverText = QString::fromUtf8(e.what());
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (db && !db->file.isEmpty()) {
        switch (db->kind) {
        case DbError::Kind::Busy:
            return QStringLiteral("ほかのプログラムが使用中で、待っても空きませんでした。");
        case DbError::Kind::Damaged:
            return QStringLiteral("データベースのファイルではないか、壊れています。");
        case DbError::Kind::ReadOnly:
            return QStringLiteral("書き込めません。ファイルかデータフォルダーが読み取り専用になっています。");
        case DbError::Kind::Other:
            return QStringLiteral("読み書きできません。ディスクの空きとデータフォルダーへの接続を確かめて下さい。");
        default:
            // The remaining kinds (a full disk, permissions, a folder of
            // the name, a slip of the program's own) in the words every
            // other box uses.
            return fileProblemText(*db);
        }
    }
    if (isBusyText(driverText))
        return QStringLiteral("ほかのプログラムが使用中で、待っても空きませんでした。");
    if (isDamageText(driverText))
        return QStringLiteral("データベースのファイルではないか、壊れています。");
    return QStringLiteral("読み書きできません。ディスクの空きとデータフォルダーへの接続を確かめて下さい。");
}

} // namespace

const QStringList& customerColumns()
{
    static const QStringList names = {
        QStringLiteral("フリガナ"), QStringLiteral("会社名"), QStringLiteral("郵便番号"),
        QStringLiteral("住所1"),    QStringLiteral("住所2"),  QStringLiteral("TEL1"),
        QStringLiteral("TEL2"),     QStringLiteral("FAX"),
    };
    return names;
}

std::shared_ptr<Database> openCustomerDatabase()
{
    const QString native = DataRoot::resolve(kCustomerDatabasePath);
    const QFileInfo file(native);
    if (!file.exists())
        throw CustomerDatabaseError(QStringLiteral("ファイルがありません。"));
    // SQLite would take an empty file for an empty database; it is a file
    // that lost its content, not one to build a customer table in.
    if (file.isFile() && file.size() == 0)
        throw CustomerDatabaseError(QStringLiteral("ファイルが空です（0 バイト）。"));
    std::shared_ptr<Database> db;
    try {
        db = DatabaseRegistry::open(kCustomerDatabasePath, false);
        if (!db->tableExists(QStringLiteral("T_取引先")))
            throw CustomerDatabaseError(QStringLiteral("取引先の表 T_取引先 がありません。"));
        const QStringList present = db->columns(QStringLiteral("T_取引先"));
        QStringList needed = customerColumns();
        needed.prepend(QStringLiteral("会社コード"));
        for (const QString& c : needed)
            if (!present.contains(c, Qt::CaseInsensitive))
                throw CustomerDatabaseError(QStringLiteral("取引先の表 T_取引先 に %1 の欄がありません。").arg(c));
        // Reading every row reaches every page of the table: a file cut
        // short fails here rather than in the middle of a screen.
        QSqlQuery q = db->exec(QStringLiteral("SELECT ") + needed.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM T_取引先 ORDER BY 会社コード"));
        while (q.next()) {
        }
    } catch (const CustomerDatabaseError&) {
        DatabaseRegistry::release(kCustomerDatabasePath);
        throw;
    } catch (const std::exception& e) {
        DatabaseRegistry::release(kCustomerDatabasePath);
        throw CustomerDatabaseError(readFailureReason(e));
    }
    return db;
}

bool customerDatabaseUnusable(const std::exception& e)
{
    const QString t = QString::fromUtf8(e.what());
    return dynamic_cast<const CustomerDatabaseError*>(&e) || isBusyText(t) || isDamageText(t);
}

QString customerDatabaseReason(const std::exception& e)
{
    if (dynamic_cast<const CustomerDatabaseError*>(&e))
        return QString::fromUtf8(e.what());
    return readFailureReason(e);
}

} // namespace qmv::shared
