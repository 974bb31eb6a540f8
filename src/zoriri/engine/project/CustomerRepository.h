#pragma once
// The customer table T_取引先 of the customer database: 400 fixed slots, one
// per customer code. Registering overwrites a slot's fields, deleting blanks
// them with one half-width space each; no row is ever added or removed.

#include "platform/db/Database.h"
#include "shared/CustomerDatabase.h"

#include <QString>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace qmv::zoriri::project {

inline constexpr int kCustomerCount = 400;

struct Customer {
    // The text fields in the order the system selects them.
    enum Field { Kana, Name, Zip, Address1, Address2, Tel1, Tel2, Fax, FieldCount };
    int32_t code = 0;
    std::array<std::optional<QString>, FieldCount> fields;

    QString text(Field f) const { return fields[f].value_or(QString()); }
};

// The values the register command stores from the eight input boxes: kana and
// name cut to their first 20 characters after trimming; an empty field becomes
// one full-width space, except the name, which stays empty.
std::array<QString, Customer::FieldCount> customerRegistrationValues(
    const std::array<QString, Customer::FieldCount>& boxes);

// The message where the customer database cannot be used: the file, the
// reason with what to do (customerDatabaseReason), and what it means here.
QString customerDatabaseMessage(const QString& reason);

class CustomerRepository {
public:
    explicit CustomerRepository(Database& kyaku) : m_db(kyaku) {}

    // Every row in order of 会社コード.
    std::vector<Customer> all();
    std::optional<Customer> find(int32_t code);
    // Writes the eight fields of an existing row; false when the code has no row.
    bool save(int32_t code, const std::array<QString, Customer::FieldCount>& values);
    // Blanks one row (every field one half-width space), in one statement.
    void blank(int32_t code);
    // Blanks every row, in one statement.
    void blankAll();

private:
    Database& m_db;
};

} // namespace qmv::zoriri::project
