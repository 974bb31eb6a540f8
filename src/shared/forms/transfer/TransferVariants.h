#pragma once
// The transfer forms as rows of one table: what differs between them is data
// here, and the transfer screen (TransferScreen.h) reads it.

#include <QColor>
#include <QString>

#include <optional>

namespace qmv::shared::forms {

struct TransferVariant {
    QString name;              // form name
    QString caption;           // window caption
    QString tnsoCaption;       // cmdTnso
    QString exitCaption;       // cmdExit
    QString syuuseiCaption = QStringLiteral("重量入力    （F2）");
    bool again = false;        // a re-transfer: every row, the orange band
    bool rangePanel = false;   // page/row range boxes
    // When the screen plans: at opening (the whole list, or on the
    // range-keeping forms the range kept from the last opening), at the
    // accepted end row.
    bool planAtOpening = false;
    bool planAtEndRow = false;
    bool byShape = false;          // rows grouped by shape
    bool threadedFromMenu = true;  // else threaded bars are never summed
    // Shipping-date mode posts at once (at opening, or at each accepted end
    // row on the page forms) with the register row and the shipping date.
    bool shippingAtOnce = false;
    enum class After { Stay, ReopenRange, Leave } after = After::Stay;
    QString exitMenu;
    // Esc during weight input ends the input (else it leaves the screen).
    bool escEndsInput = true;
    // The accepted range is kept for the next opening.
    bool keepsRange = false;
    // The yard list: never shown, shown while the yard box has the focus, or
    // shown only after a stock project without a name sent the focus there.
    enum class YardList { Hidden, WhileFocused, AfterUnnamedProject } yardList = YardList::WhileFocused;
    // The project box selects its text when entered.
    bool projectSelects = true;
    // 値戻し also hides the yard list.
    bool modosiHidesYardList = false;
    // The message line MSGB with its hint (the bulk transfer only).
    bool messageLine = false;

    QColor bandColor() const { return again ? QColor(255, 128, 0) : QColor(192, 192, 255); }
};

// The variant of a form name; nothing for a name that is no transfer form.
std::optional<TransferVariant> transferVariant(const QString& name);
// The names of the nine forms.
const QStringList& transferFormNames();

// The registered-name program's two transfer forms: TNSO (the name's whole
// list, back to the name list) and PGTNSO (one floor of the name, no range
// boxes, back to the transfer menu).
std::optional<TransferVariant> registeredNameTransferVariant(const QString& name);

} // namespace qmv::shared::forms
