/*
 * Converts colours, stacks partial cell styles and turns values into plain text, which also serves
 * as the key for a column's value items and row pictures.
 */
#include "platform/gridtypes/GridTypes.h"

#include <cmath>

namespace qmv {

QColor vbColor(quint32 bgr)
{
    // The lowest byte is red: 0x0000FF gives pure red. Bits 24 to 31 are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void CellStyle::merge(const CellStyle& over)
{
    if (over.bold)
        bold = over.bold;
    if (over.fontSize)
        fontSize = over.fontSize;
    if (over.fontName)
        fontName = over.fontName;
    if (over.foreColor)
        foreColor = over.foreColor;
    if (over.backColor)
        backColor = over.backColor;
}

bool CellStyle::isEmpty() const
{
    return !bold && !fontSize && !fontName && !foreColor && !backColor;
}

QString gridValueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Below 1e15 the cast to qint64 is exact, and 5.0 becomes "5". Infinity and NaN must not
        // reach the cast; 1e15 itself comes out as "1e+15".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

bool isNumericTypeId(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

} // namespace qmv
