#pragma once
// The transfer forms on a temporary data folder: the current project 1 with
// its register row, a processing list, the stock database's projects, keys
// and typed text into the form in front, and the rows every transfer writes.

#include "zoriri/forms/transfer/TransferForms.h"
#include "zoriri/ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "shared/tally/Transfer.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace qmv::zoriri::test {

class TransferTest : public ZoririTest {
protected:
    static constexpr int kTarget = 23;   // a named stock project, yard 2
    static constexpr int kUnnamed = 24;  // a stock project without a name

    void SetUp() override;
    void TearDown() override;

    // Opens a transfer form from its menu (F-key of the menu in front).
    void openFrom(const QString& menu, int vbKey, const QString& form);
    // Typed text into the focused control of the form in front.
    void type(const QString& text);
    void enter() { key(VbKey::Return); }
    QString focused() const;
    void setText(const QString& control, const QString& text);
    QString cell(int row, int col) const;
    // A label's or a box's text.
    QString text(const QString& form, const QString& control) const;
    // Fills the header by keys: date boxes by their defaults, the target
    // project by Enter (which fills the yard).
    void fillHeader();
    // Fills the five header boxes without keys, as by the mouse: 2024/5/3,
    // the target project, yard 2.
    void fillHeaderByMouse();
    // Enters the four range boxes in order, up to the first one refused.
    void enterRange(int sp, int sg, int ep, int eg);
    // Enter in one range box (0..3); false when a message refused it.
    bool enterBox(int box, int value);

    // One processing-list row; returns its row id.
    int64_t bar(int gyoNo, int futosa, double metres, int bars, int cut, int total, QVariantMap more = {});
    // The plan the engine makes for a request, for comparing with the grid.
    shared::tally::TransferPlan figures(const shared::tally::TransferRequest& r);

    int64_t count(Database& db, const QString& table, const QString& where = QStringLiteral("1"));
    // Every row the transfers write, as text.
    QString dump();

    std::shared_ptr<Database> genba, torvel, zorez;
    SystemInfoPin pin{QDateTime(QDate(2024, 5, 3), QTime(10, 0))};
};

} // namespace qmv::zoriri::test
