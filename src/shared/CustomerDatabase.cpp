#include "shared/CustomerDatabase.h"

#include "platform/core/DataRoot.h"
#include "shared/FileProblems.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace qmv::shared {

namespace {

// What the user does once the file is put right, by what kept it from
// being used: only a file gone or damaged is restored from a backup; one in
// use is waited for.
QString adviceFor(DbError::Kind kind)
{
    switch (kind) {
    case DbError::Kind::Missing:
    case DbError::Kind::Damaged:
        return QStringLiteral("バックアップから戻してから、もう一度開いて下さい。");
    case DbError::Kind::Busy:
        return QStringLiteral("そのプログラムが終わってから、もう一度開いて下さい。");
    default:
        return QStringLiteral("ファイルを確かめてから、もう一度開いて下さい。");
    }
}

// The reasons openCustomerDatabase gives are the user's text already, with
// what to do; the kind is what kept the file from being used.
struct CustomerDatabaseError : DbError {
    CustomerDatabaseError(const QString& reason, Kind why) : DbError(reason.toStdString(), QString(), why) {}
};

CustomerDatabaseError unusable(const QString& reason, DbError::Kind kind)
{
    return CustomerDatabaseError(reason + adviceFor(kind), kind);
}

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

// The driver's own words go to the day log; the user reads the kind and
// what to do.
QString readFailureReason(const std::exception& e)
{
    logFailure(QStringLiteral("取引先データベース"), e);
    const QString driverText = QString::fromUtf8(e.what());
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (db && !db->file.isEmpty()) {
        switch (db->kind) {
        case DbError::Kind::Busy:
            return QStringLiteral("ほかのプログラムが使用中で、待っても空きませんでした。") + adviceFor(db->kind);
        case DbError::Kind::Damaged:
            return QStringLiteral("データベースのファイルではないか、壊れています。") + adviceFor(db->kind);
        case DbError::Kind::ReadOnly:
            return QStringLiteral("書き込めません。ファイルかデータフォルダーが読み取り専用になっています。"
                                  "書き込めるようにしてから、もう一度開いて下さい。");
        case DbError::Kind::Other:
            return QStringLiteral("読み書きできません。ディスクの空きとデータフォルダーへの接続を確かめてから、"
                                  "もう一度開いて下さい。");
        default:
            // The remaining kinds (a full disk, permissions, a folder of
            // the name, a slip of the program's own) in the words every
            // other box uses.
            return fileProblemText(*db);
        }
    }
    if (isBusyText(driverText))
        return QStringLiteral("ほかのプログラムが使用中で、待っても空きませんでした。") + adviceFor(DbError::Kind::Busy);
    if (isDamageText(driverText))
        return QStringLiteral("データベースのファイルではないか、壊れています。") + adviceFor(DbError::Kind::Damaged);
    return QStringLiteral("読み書きできません。ディスクの空きとデータフォルダーへの接続を確かめてから、もう一度開いて下さい。");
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
        throw unusable(QStringLiteral("ファイルがありません。"), DbError::Kind::Missing);
    // SQLite would take an empty file for an empty database; it is a file
    // that lost its content, not one to build a customer table in.
    if (file.isFile() && file.size() == 0)
        throw unusable(QStringLiteral("ファイルが空です（0 バイト）。"), DbError::Kind::Damaged);
    std::shared_ptr<Database> db;
    try {
        db = DatabaseRegistry::open(kCustomerDatabasePath, false);
        if (!db->tableExists(QStringLiteral("T_取引先")))
            throw unusable(QStringLiteral("取引先の表 T_取引先 がありません。"), DbError::Kind::Damaged);
        const QStringList present = db->columns(QStringLiteral("T_取引先"));
        QStringList needed = customerColumns();
        needed.prepend(QStringLiteral("会社コード"));
        for (const QString& c : needed)
            if (!present.contains(c, Qt::CaseInsensitive))
                throw unusable(QStringLiteral("取引先の表 T_取引先 に %1 の欄がありません。").arg(c), DbError::Kind::Damaged);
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
        const auto* db = dynamic_cast<const DbError*>(&e);
        throw CustomerDatabaseError(readFailureReason(e), db ? db->kind : DbError::Kind::Other);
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
