#include "shared/forms/transfer/TransferVariants.h"

#include <QStringList>

namespace qmv::shared::forms {

namespace {

using After = TransferVariant::After;
using YardList = TransferVariant::YardList;

// One line per form. Plan: when the screen plans (O at opening, E at the
// accepted end row, OE both). Flags: A re-transfer, R range boxes, S by shape
// (threaded bars never summed), H shipping-date mode posts at once, K keeps
// its range, P the project box selects its text, M 値戻し hides the yard
// list, L the message line, X Esc during input leaves the screen.
struct Row {
    const char* name;
    const char* caption;
    const char* tnso;
    const char* exit;
    const char* syuusei;
    const char* plan;
    const char* flags;
    After after;
    const char* menu;
    YardList yard;
};

const char* const kTransfer = " 転    送   （F1）";
const char* const kRetransfer = " 再 転 送   （F1）";
const char* const kRetransferShort = " 再転送   （F1）";
const char* const kExitShort = " 終    了  （Esc）";
const char* const kExitLong = " 終    了    （Esc）";
const char* const kInput = "重量入力    （F2）";
const char* const kInputShort = "重量入力  （F2）";

const Row kRows[] = {
    {"TNSO", "一括転送", kTransfer, kExitShort, kInput, "O", "HL", After::Stay, "TNSOMENU", YardList::Hidden},
    {"STNSO", "一括再転送", kRetransfer, "終    了  （Esc）", kInput, "O", "AH", After::Leave, "STNSOMENU",
     YardList::Hidden},
    {"SKEJOTNSO", "形状別一括再転送", kRetransferShort, " 終   了   （Esc）", kInputShort, "O", "ASPX", After::Leave,
     "TNSOMENU", YardList::WhileFocused},
    {"PGTNSO", "頁別転送", kTransfer, kExitLong, kInput, "E", "RHPM", After::Stay, "TNSOMENU",
     YardList::WhileFocused},
    {"SPGTNSO", "頁別再転送", kRetransfer, kExitShort, kInput, "E", "ARHPM", After::ReopenRange, "STNSOMENU",
     YardList::WhileFocused},
    {"KEJOTNSO", "形状別一括転送", kTransfer, kExitShort, kInputShort, "O", "SPX", After::Leave, "TNSOMENU",
     YardList::WhileFocused},
    {"PGKJTNSO", "頁別形状転送", kTransfer, kExitLong, kInput, "OE", "RSKP", After::Leave, "TNSOMENU",
     YardList::AfterUnnamedProject},
    {"SPGKJTNSO", "頁別形状転送", kRetransferShort, kExitLong, kInput, "OE", "ARSKP", After::Leave, "TNSOMENU",
     YardList::WhileFocused},
};

std::vector<TransferVariant> table()
{
    std::vector<TransferVariant> v;
    for (const Row& r : kRows) {
        const QString flags = QString::fromLatin1(r.flags);
        const QString plan = QString::fromLatin1(r.plan);
        TransferVariant t;
        t.name = QString::fromLatin1(r.name);
        t.caption = QString::fromUtf8(r.caption);
        t.tnsoCaption = QString::fromUtf8(r.tnso);
        t.exitCaption = QString::fromUtf8(r.exit);
        t.syuuseiCaption = QString::fromUtf8(r.syuusei);
        t.planAtOpening = plan.contains(u'O');
        t.planAtEndRow = plan.contains(u'E');
        t.again = flags.contains(u'A');
        t.rangePanel = flags.contains(u'R');
        t.byShape = flags.contains(u'S');
        t.threadedFromMenu = !t.byShape;
        t.shippingAtOnce = flags.contains(u'H');
        t.keepsRange = flags.contains(u'K');
        t.projectSelects = flags.contains(u'P');
        t.modosiHidesYardList = flags.contains(u'M');
        t.messageLine = flags.contains(u'L');
        t.escEndsInput = !flags.contains(u'X');
        t.after = r.after;
        t.exitMenu = QString::fromLatin1(r.menu);
        t.yardList = r.yard;
        v.push_back(t);
    }
    return v;
}

const std::vector<TransferVariant>& variants()
{
    static const std::vector<TransferVariant> v = table();
    return v;
}

} // namespace

std::optional<TransferVariant> transferVariant(const QString& name)
{
    for (const TransferVariant& v : variants())
        if (v.name == name)
            return v;
    return std::nullopt;
}

const QStringList& transferFormNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const TransferVariant& v : variants())
            n << v.name;
        return n;
    }();
    return names;
}

std::optional<TransferVariant> registeredNameTransferVariant(const QString& name)
{
    if (name == QLatin1String("TNSO")) {
        TransferVariant v = *transferVariant(name);
        v.exitMenu = QStringLiteral("TOUROKUKAKOU");
        v.messageLine = false;
        return v;
    }
    if (name == QLatin1String("PGTNSO")) {
        // The page form's look without its range: the name's rows on the
        // floor are planned at opening.
        TransferVariant v = *transferVariant(name);
        v.rangePanel = false;
        v.planAtOpening = true;
        v.planAtEndRow = false;
        return v;
    }
    return std::nullopt;
}

} // namespace qmv::shared::forms
