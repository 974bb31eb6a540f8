/*
 * Fits weights into fixed-pitch cells: fitDecimal sheds decimals until the text fits, and fieldAt
 * shifts whatever is still too long to the left.
 */
#include "shared/reports/FittedCells.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared::reports {

QString fitDecimal(vb::Currency v, int width)
{
    const QString plain = v.toString();
    if (plain.size() <= width)
        return plain;
    const int point = plain.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(plain.size()) - point - 1;
    // The full form already failed, so this starts one decimal shorter: 1234.5678 at width 7 tries
    // 1234.568, then returns 1234.57.
    for (int k = decimals - 1; k >= 1; --k) {
        const QString t = vb::Format(v, QStringLiteral("0.") + QString(k, u'0'));
        if (t.size() <= width)
            return t;
    }
    return vb::Format(v, QStringLiteral("0"));
}

// Set the font first, since the overhang is measured in its digit width.
void fieldAt(PrintContext& p, double x, double y, const QString& text, int width)
{
    if (text.size() <= width) {
        textAt(p, x, y, rightField(text, width));
        return;
    }
    // Fixed pitch: every half-width character is as wide as a digit.
    textAt(p, x - double(text.size() - width) * p.TextWidth(QStringLiteral("0")), y, text);
}

} // namespace qmv::shared::reports
