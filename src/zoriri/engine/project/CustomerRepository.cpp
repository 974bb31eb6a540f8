#include "zoriri/engine/project/CustomerRepository.h"

#include "platform/core/DataRoot.h"
#include "zoriri/engine/RowValues.h"

#include <QFileInfo>

#include <QStringList>

namespace qmv::zoriri::project {

namespace {

const QStringList& columnNames()
{
    static const QStringList names = {
        QStringLiteral("フリガナ"), QStringLiteral("会社名"), QStringLiteral("郵便番号"),
        QStringLiteral("住所1"),    QStringLiteral("住所2"),  QStringLiteral("TEL1"),
        QStringLiteral("TEL2"),     QStringLiteral("FAX"),
    };
    return names;
}

QString selectSql()
{
    return QStringLiteral("SELECT 会社コード, ") + columnNames().join(QStringLiteral(", "))
        + QStringLiteral(" FROM T_取引先 ");
}

Customer fromRow(const QSqlQuery& q)
{
    Customer c;
    c.code = static_cast<int32_t>(q.value(0).toLongLong());
    for (int i = 0; i < Customer::FieldCount; ++i)
        c.fields[static_cast<size_t>(i)] = optText(q.value(1 + i));
    return c;
}

QString blankSql()
{
    QStringList sets;
    for (const QString& n : columnNames())
        sets << n + QStringLiteral(" = ' '");
    return QStringLiteral("UPDATE T_取引先 SET ") + sets.join(QStringLiteral(", "));
}

} // namespace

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

QString readFailureReason(const QString& driverText)
{
    if (isBusyText(driverText))
        return QStringLiteral("ほかのプログラムが使用中で、待っても空きませんでした。");
    if (isDamageText(driverText))
        return QStringLiteral("データベースのファイルではないか、壊れています。");
    return QStringLiteral("読み書きできません（%1）。").arg(driverText);
}

} // namespace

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
        QStringList needed = columnNames();
        needed.prepend(QStringLiteral("会社コード"));
        for (const QString& c : needed)
            if (!present.contains(c, Qt::CaseInsensitive))
                throw CustomerDatabaseError(QStringLiteral("取引先の表 T_取引先 に %1 の欄がありません。").arg(c));
        // Reading every row reaches every page of the table: a file cut
        // short fails here rather than in the middle of a screen.
        CustomerRepository(*db).all();
    } catch (const CustomerDatabaseError&) {
        DatabaseRegistry::release(kCustomerDatabasePath);
        throw;
    } catch (const std::exception& e) {
        DatabaseRegistry::release(kCustomerDatabasePath);
        throw CustomerDatabaseError(readFailureReason(QString::fromUtf8(e.what())));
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
    return readFailureReason(QString::fromUtf8(e.what()));
}

QString customerDatabaseMessage(const QString& reason)
{
    return kCustomerDatabasePath + QStringLiteral(" を開けません。\n") + reason
           + QStringLiteral("\n取引先名は表示されず、取引先の登録・消去もできません（ほかの作業は続けられます）。"
                            "\nファイルを確かめ、壊れているときはバックアップから戻して下さい。"
                            "ほかのプログラムが使用中のときは、終わってからもう一度開いて下さい。");
}

QString customerColumn(Customer::Field f)
{
    return columnNames().at(f);
}

std::array<QString, Customer::FieldCount> customerRegistrationValues(
    const std::array<QString, Customer::FieldCount>& boxes)
{
    static const QString fullWidthSpace = QStringLiteral("　");
    std::array<QString, Customer::FieldCount> out;
    for (int i = 0; i < Customer::FieldCount; ++i) {
        QString v = boxes[static_cast<size_t>(i)].trimmed();
        if (i == Customer::Kana || i == Customer::Name)
            v = v.left(20);
        if (v.isEmpty() && i != Customer::Name)
            v = fullWidthSpace;
        out[static_cast<size_t>(i)] = v;
    }
    return out;
}

std::vector<Customer> CustomerRepository::all()
{
    std::vector<Customer> out;
    QSqlQuery q = m_db.exec(selectSql() + QStringLiteral("ORDER BY 会社コード"));
    while (q.next())
        out.push_back(fromRow(q));
    return out;
}

std::optional<Customer> CustomerRepository::find(int32_t code)
{
    QSqlQuery q = m_db.exec(selectSql() + QStringLiteral("WHERE 会社コード = ?"), {code});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

bool CustomerRepository::save(int32_t code, const std::array<QString, Customer::FieldCount>& values)
{
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_取引先 WHERE 会社コード = ?"), {code}).toInt() == 0)
        return false;
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < Customer::FieldCount; ++i) {
        sets << columnNames().at(i) + QStringLiteral(" = ?");
        params << values[static_cast<size_t>(i)];
    }
    params << code;
    m_db.exec(QStringLiteral("UPDATE T_取引先 SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE 会社コード = ?"),
              params);
    return true;
}

void CustomerRepository::blank(int32_t code)
{
    m_db.exec(blankSql() + QStringLiteral(" WHERE 会社コード = ?"), {code});
}

void CustomerRepository::blankAll()
{
    m_db.exec(blankSql());
}

} // namespace qmv::zoriri::project
