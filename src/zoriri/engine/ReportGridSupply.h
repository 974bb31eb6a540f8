#pragma once
// The cell store behind the report screens' table grids: rows of 14 cell
// texts, addressed by row keys (the row index after one blank, " 5"), as the
// grid asks for them in application mode. No widgets.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace qmv::zoriri {

class ReportGridSupply {
public:
    static constexpr int kColumns = 14;
    static constexpr int kNoRow = -9999;
    using Row = std::array<QString, kColumns>;

    void setRows(std::vector<Row> rows) { m_rows = std::move(rows); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<Row>& rows() const { return m_rows; }

    // The index of the row `offset` rows from `key`: a null key with a
    // positive offset n counts from before the first row (row n − 1), with a
    // negative one from after the last; −9999 outside the table.
    int rowIndex(const QVariant& key, int offset) const;
    // The key of that row, or null outside the table.
    QVariant relativeKey(const QVariant& key, int offset) const;
    static QVariant keyOf(int row);
    // The cell's text; "" outside the table.
    QString cell(const QVariant& key, int col) const;
    // Stores a text into a cell of the table; false outside it.
    bool put(const QVariant& key, int col, const QString& value);

private:
    std::vector<Row> m_rows;
};

} // namespace qmv::zoriri
