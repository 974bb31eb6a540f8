#pragma once
// Another program holding a database in a write transaction past the wait
// (the wait cut short on the form's own handle), until released.

#include "platform/db/Database.h"

#include <QString>

namespace qmv::test {

class HeldDatabase {
public:
    // `begin` says how: "BEGIN IMMEDIATE" holds the file for writing (others
    // still read it), "BEGIN EXCLUSIVE" as a program in the middle of its
    // commit does (nobody reads it either).
    explicit HeldDatabase(Database& formsHandle, const QString& begin = QStringLiteral("BEGIN IMMEDIATE"))
        : m_other(formsHandle.path(), QStringLiteral("another-program"))
    {
        formsHandle.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        m_other.exec(begin);
    }
    ~HeldDatabase() { release(); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;
    void release()
    {
        if (m_held)
            m_other.exec(QStringLiteral("ROLLBACK"));
        m_held = false;
    }

private:
    Database m_other;
    bool m_held = true;
};

} // namespace qmv::test
