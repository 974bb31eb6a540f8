/*
 * Reads and overwrites the rows of T_取引先 through SQL built from one shared list of column names.
 * The same list drives SELECT, UPDATE and blanking, and its order is matched by position with
 * Customer::Field. Input box texts pass through customerRegistrationValues before save, which
 * stores what it is given unchanged.
 */
#include "zoriri/engine/project/CustomerRepository.h"

#include "shared/RowValues.h"

#include <QSqlQuery>
#include <QStringList>

namespace qmv::zoriri::project {

namespace {

// The order must be that of Customer::Field, since fields are matched with columns by index alone.
const QStringList& columnNames()
{
    return shared::customerColumns();
}

// 会社コード comes first, so field i is result column i + 1. The trailing space lets callers append
// WHERE or ORDER BY.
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
        c.fields[static_cast<size_t>(i)] = shared::optText(q.value(1 + i));
    return c;
}

// Has no WHERE clause: executed as it stands, it blanks every row.
QString blankSql()
{
    QStringList sets;
    for (const QString& n : columnNames())
        sets << n + QStringLiteral(" = ' '");
    return QStringLiteral("UPDATE T_取引先 SET ") + sets.join(QStringLiteral(", "));
}

} // namespace

QString customerDatabaseMessage(const QString& reason)
{
    return shared::kCustomerDatabasePath + QStringLiteral(" を開けません。\n") + reason
           + QStringLiteral("\n取引先名は表示されず、取引先の登録・消去もできません（ほかの作業は続けられます）。");
}

std::array<QString, Customer::FieldCount> customerRegistrationValues(
    const std::array<QString, Customer::FieldCount>& boxes)
{
    static const QString fullWidthSpace = QStringLiteral("　");
    std::array<QString, Customer::FieldCount> out;
    for (int i = 0; i < Customer::FieldCount; ++i) {
        QString v = boxes[static_cast<size_t>(i)].trimmed();
        // Cut after trimming, so leading spaces do not use up the 20 characters.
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
    // Asked first so that a code without a row is reported as false instead of an update that
    // changes nothing.
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_取引先 WHERE 会社コード = ?"), {code}).toInt() == 0)
        return false;
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < Customer::FieldCount; ++i) {
        sets << columnNames().at(i) + QStringLiteral(" = ?");
        params << values[static_cast<size_t>(i)];
    }
    // The code is bound last because its placeholder follows those of the eight fields.
    params << code;
    m_db.exec(QStringLiteral("UPDATE T_取引先 SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE 会社コード = ?"),
              params);
    return true;
}

// A code without a row changes nothing and is not reported.
void CustomerRepository::blank(int32_t code)
{
    m_db.exec(blankSql() + QStringLiteral(" WHERE 会社コード = ?"), {code});
}

void CustomerRepository::blankAll()
{
    m_db.exec(blankSql());
}

} // namespace qmv::zoriri::project
