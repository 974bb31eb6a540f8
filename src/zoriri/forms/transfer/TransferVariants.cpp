/*
 * Describes the transfer forms as data: one record per form name, holding its captions, when it
 * plans and where it goes afterwards. The table is built on first use and then stays unchanged. A
 * lookup by name and the list of names both read it, so a form added to the table appears in both.
 */
#include "zoriri/forms/transfer/TransferVariants.h"

#include <QStringList>

namespace qmv::zoriri {

namespace {

using After = TransferVariant::After;
using YardList = TransferVariant::YardList;

// These strings are copied into the table when it is first built. That first use must not come
// from another file's static initialiser, which could run before they are constructed.
const QString kTransfer = QStringLiteral(" 転    送   （F1）");
const QString kExitShort = QStringLiteral(" 終    了  （Esc）");
const QString kExitLong = QStringLiteral(" 終    了    （Esc）");
const QString kTnsoMenu = QStringLiteral("TNSOMENU");
const QString kStnsoMenu = QStringLiteral("STNSOMENU");

// Each record starts from the defaults of TransferVariant and sets what its form needs, so
// changing a default there changes every record that does not set the field.
std::vector<TransferVariant> table()
{
    std::vector<TransferVariant> v;
    {
        TransferVariant t;  // bulk transfer
        t.name = QStringLiteral("TNSO");
        t.caption = QStringLiteral("一括転送");
        t.tnsoCaption = kTransfer;
        t.exitCaption = kExitShort;
        t.planAtOpening = true;
        t.shippingAtOnce = true;
        t.after = After::Stay;
        t.exitMenu = kTnsoMenu;
        t.yardList = YardList::Hidden;
        t.projectSelects = false;
        t.messageLine = true;
        v.push_back(t);
    }
    {
        TransferVariant t;  // bulk re-transfer
        t.name = QStringLiteral("STNSO");
        t.caption = QStringLiteral("一括再転送");
        t.tnsoCaption = QStringLiteral(" 再 転 送   （F1）");
        t.exitCaption = QStringLiteral("終    了  （Esc）");
        t.again = true;
        t.planAtOpening = true;
        t.shippingAtOnce = true;
        t.after = After::Leave;
        t.exitMenu = kStnsoMenu;
        t.yardList = YardList::Hidden;
        t.projectSelects = false;
        v.push_back(t);
    }
    {
        TransferVariant t;  // re-transfer by shape
        t.name = QStringLiteral("SKEJOTNSO");
        t.caption = QStringLiteral("形状別一括再転送");
        t.tnsoCaption = QStringLiteral(" 再転送   （F1）");
        t.exitCaption = QStringLiteral(" 終   了   （Esc）");
        t.syuuseiCaption = QStringLiteral("重量入力  （F2）");
        t.again = true;
        t.planAtOpening = true;
        t.byShape = true;
        // Set to false in each variant that works by shape, the last one getting it through its
        // copy.
        t.threadedFromMenu = false;
        t.after = After::Leave;
        // The exit menu does not follow from the again flag: STNSO and SPGTNSO return to
        // STNSOMENU, but this form returns to TNSOMENU.
        t.exitMenu = kTnsoMenu;
        t.escEndsInput = false;
        v.push_back(t);
    }
    {
        TransferVariant t;  // transfer of a page/row range
        t.name = QStringLiteral("PGTNSO");
        t.caption = QStringLiteral("頁別転送");
        t.tnsoCaption = kTransfer;
        t.exitCaption = kExitLong;
        t.rangePanel = true;
        // The plan belongs to the end row here because the page/row range has to be entered first.
        // PGKJTNSO sets planAtOpening as well.
        t.planAtEndRow = true;
        t.shippingAtOnce = true;
        t.after = After::Stay;
        t.exitMenu = kTnsoMenu;
        t.modosiHidesYardList = true;
        v.push_back(t);
    }
    {
        TransferVariant t;  // re-transfer of a page/row range
        t.name = QStringLiteral("SPGTNSO");
        t.caption = QStringLiteral("頁別再転送");
        t.tnsoCaption = QStringLiteral(" 再 転 送   （F1）");
        t.exitCaption = kExitShort;
        t.again = true;
        t.rangePanel = true;
        t.planAtEndRow = true;
        t.shippingAtOnce = true;
        // The one variant that uses ReopenRange; the others either stay or leave.
        t.after = After::ReopenRange;
        t.exitMenu = kStnsoMenu;
        t.modosiHidesYardList = true;
        v.push_back(t);
    }
    {
        TransferVariant t;  // transfer by shape
        t.name = QStringLiteral("KEJOTNSO");
        t.caption = QStringLiteral("形状別一括転送");
        t.tnsoCaption = kTransfer;
        t.exitCaption = kExitShort;
        t.syuuseiCaption = QStringLiteral("重量入力  （F2）");
        t.planAtOpening = true;
        t.byShape = true;
        t.threadedFromMenu = false;
        t.after = After::Leave;
        t.exitMenu = kTnsoMenu;
        // Goes with the two by-shape forms that have no range panel, this one and SKEJOTNSO.
        t.escEndsInput = false;
        v.push_back(t);
    }
    {
        TransferVariant t;  // transfer of a page/row range by shape
        t.name = QStringLiteral("PGKJTNSO");
        t.caption = QStringLiteral("頁別形状転送");
        t.tnsoCaption = kTransfer;
        t.exitCaption = kExitLong;
        t.rangePanel = true;
        t.planAtOpening = true;
        t.planAtEndRow = true;
        t.byShape = true;
        t.threadedFromMenu = false;
        t.after = After::Leave;
        t.exitMenu = kTnsoMenu;
        // The next record inherits this flag, so both by-shape range forms keep their range.
        t.keepsRange = true;
        t.yardList = YardList::AfterUnnamedProject;
        v.push_back(t);
    }
    {
        // Copies the record pushed just before, so PGKJTNSO must stay directly above; another
        // record put between them would become the base instead. The name, the transfer caption,
        // the again flag and the yard list differ, and the rest follows any change made above.
        TransferVariant t = v.back();  // its re-transfer: same caption, orange band
        t.name = QStringLiteral("SPGKJTNSO");
        t.tnsoCaption = QStringLiteral(" 再転送   （F1）");
        t.again = true;
        t.yardList = YardList::WhileFocused;
        v.push_back(t);
    }
    return v;
}

const std::vector<TransferVariant>& variants()
{
    // Built once at the first call, even if several threads arrive together, and kept until the
    // program ends.
    static const std::vector<TransferVariant> v = table();
    return v;
}

} // namespace

// Compares whole names, with case: "PGTNSO" finds its record, while "pgtnso" gives nullopt. The
// caller receives a copy and can change it without touching the table.
std::optional<TransferVariant> transferVariant(const QString& name)
{
    for (const TransferVariant& v : variants())
        if (v.name == name)
            return v;
    return std::nullopt;
}

const QStringList& transferFormNames()
{
    // Collected once, in table order, from TNSO to SPGKJTNSO. The returned reference stays valid
    // for the rest of the run.
    static const QStringList names = [] {
        QStringList n;
        for (const TransferVariant& v : variants())
            n << v.name;
        return n;
    }();
    return names;
}

} // namespace qmv::zoriri
