#pragma once
// A fresh data folder for the project register tests: the master database
// with its 500 slots, the customer database with 400 blank slots, the site
// template and the stock database, all from the schema module.

#include "platform/db/Database.h"
#include "support/TestEnv.h"
#include "zoriri/ZoririApp.h"

#include <QString>
#include <memory>

namespace qmv::zoriri::test {

class ProjectTest : public qmv::test::RootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Database& torvel() { return *app.session.dbTorvel; }
    Database& kyaku() { return *app.session.dbKyaku; }

    // Fixture rows written directly.
    void setSlot(int no, const QVariant& name, const QVariant& longName = QVariant(), int customer = 0,
                 int split = 50);
    void setCustomer(int code, const QString& name);
    // Makes the site database of a slot from the template and gives it n list rows.
    std::shared_ptr<Database> makeSite(int slotNo, int rows);
    int listRows(int slotNo);
    QVariant slotValue(int no, const QString& column);
    QVariant customerValue(int code, const QString& column);
    bool siteExists(int slotNo);
    QString ini(const QString& section, const QString& key);

    ZoririApp app;
    Navigator nav;
};

} // namespace qmv::zoriri::test
