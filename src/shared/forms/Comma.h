#pragma once
// Thousands commas out of numeric boxes and grid cells before their values
// are used.

#include <QString>
#include <QVariant>
#include <cstdint>

class QLineEdit;

namespace qmv {
class GridColumn;
}

namespace qmv::shared {

// The text trimmed, every comma removed; "0" for an empty text.
QString DelComma(const QString& text);
QString DelComma(const QLineEdit& box);
QString DelComma(const GridColumn& column); // the current cell's shown text

// The 32-bit value of the text with every comma removed ("1,200,000" →
// 1200000): the leading number, rounded halves to even. Raises
// vb::OverflowError when the number does not fit 32 bits.
int32_t DelComma_Val(const QVariant& value);
int32_t DelComma_Val(const QLineEdit& box);
int32_t DelComma_Val(const GridColumn& column); // the current cell's value

} // namespace qmv::shared
