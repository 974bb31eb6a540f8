/*
 * Keeps the grid's texts in a plain vector and turns row keys into indexes. Reading, writing and
 * stepping between rows go through rowIndex, so its bounds test guards them all.
 */
#include "zoriri/engine/ReportGridSupply.h"

#include "platform/core/Vb.h"

namespace qmv::zoriri {

int ReportGridSupply::rowIndex(const QVariant& key, int offset) const
{
    // In a table of 10 rows, key " 5" with offset -1 gives 4, and a null key with offset -1 gives
    // 9. A null key with offset 0 gives -1 and so kNoRow.
    int row = 0;
    if (key.isNull() || !key.isValid())
        row = offset < 0 ? rowCount() + offset : offset - 1;
    else
        row = static_cast<int>(vb::Val(key.toString())) + offset;
    return row < 0 || row >= rowCount() ? kNoRow : row;
}

QVariant ReportGridSupply::relativeKey(const QVariant& key, int offset) const
{
    const int row = rowIndex(key, offset);
    return row == kNoRow ? QVariant() : keyOf(row);
}

QVariant ReportGridSupply::keyOf(int row)
{
    return QVariant(QLatin1Char(' ') + QString::number(row));
}

QString ReportGridSupply::cell(const QVariant& key, int col) const
{
    const int row = rowIndex(key, 0);
    if (row == kNoRow || col < 0 || col >= kColumns)
        return {};
    return m_rows[size_t(row)][size_t(col)];
}

bool ReportGridSupply::put(const QVariant& key, int col, const QString& value)
{
    const int row = rowIndex(key, 0);
    if (row == kNoRow || col < 0 || col >= kColumns)
        return false;
    m_rows[size_t(row)][size_t(col)] = value;
    return true;
}

} // namespace qmv::zoriri
