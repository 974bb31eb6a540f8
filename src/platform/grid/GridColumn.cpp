/*
 * Keeps one column's settings and lookup tables, and passes changes that affect the display to the
 * owning grid through changed(), whose flag tells layout changes from plain content changes. Cell
 * contents are not kept here: Value, Text, CellText and Left ask the grid by column index and give
 * an empty result or 0 when there is none. Value items and row pictures are matched by
 * gridValueText, so the number 5 and the text "5" are one key.
 */
#include "platform/grid/GridColumn.h"

#include "platform/grid/DataGrid.h"

namespace qmv {

GridColumn::GridColumn(DataGrid* grid, int index) : m_grid(grid), m_index(index) {}

void GridColumn::changed(bool layout)
{
    if (m_grid)
        m_grid->columnChanged(m_index, layout);
}

void GridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    changed(true);
}

void GridColumn::setDataField(const QString& field)
{
    m_dataField = field;
    changed(false);
}

void GridColumn::setWidth(int twips)
{
    m_widthTwips = qMax(0, twips);
    changed(true);
}

void GridColumn::setAlignment(GridAlign a)
{
    m_align = a;
    changed(false);
}

void GridColumn::setHeadAlignment(GridAlign a)
{
    m_headAlign = a;
    changed(true);
}

void GridColumn::setVisible(bool on)
{
    m_visible = on;
    changed(true);
}

// Stored without a changed() call, like the data width and the default value: the grid is not
// notified.
void GridColumn::setLocked(bool on)
{
    m_locked = on;
}

void GridColumn::setDataWidth(int bytes)
{
    m_dataWidth = qMax(0, bytes);
}

void GridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    changed(false);
}

void GridColumn::setDefaultValue(const QVariant& v)
{
    m_default = v;
}

void GridColumn::addValueItem(const QVariant& value, const QString& text)
{
    m_items.push_back(ValueItem{value, text, QPixmap(), QVariant()});
    changed(false);
}

void GridColumn::addValueItem(const QVariant& value, const QPixmap& picture)
{
    m_items.push_back(ValueItem{value, QString(), picture, QVariant()});
    changed(false);
}

void GridColumn::addValueItem(const QVariant& value, const QPixmap& picture, const QVariant& drawnFor)
{
    m_items.push_back(ValueItem{value, QString(), picture, drawnFor});
    changed(false);
}

void GridColumn::removeValueItems(const QVariant& value)
{
    const QString key = gridValueText(value);
    // Comparison is by text, so removing 5 also drops items added as 5.0 or as "5".
    std::erase_if(m_items, [&key](const ValueItem& i) { return gridValueText(i.value) == key; });
    changed(false);
}

void GridColumn::clearValueItems()
{
    m_items.clear();
    changed(false);
}

void GridColumn::setRowPicture(const QVariant& bookmark, const QPixmap& picture)
{
    m_rowPictures.insert(gridValueText(bookmark), picture);
    changed(false);
}

const QPixmap* GridColumn::rowPicture(const QVariant& bookmark) const
{
    if (m_rowPictures.isEmpty() || bookmark.isNull())
        return nullptr;
    const auto it = m_rowPictures.constFind(gridValueText(bookmark));
    // The pointer leads into the hash, so it must not be kept across a later setRowPicture.
    return it == m_rowPictures.constEnd() ? nullptr : &*it;
}

void GridColumn::setTranslate(bool on)
{
    m_translate = on;
    changed(false);
}

// Translate is not looked at here, so the caller has to test it. The pointer leads into m_items
// and goes stale once items are added or removed.
const ValueItem* GridColumn::valueItemFor(const QVariant& value) const
{
    if (m_items.empty())
        return nullptr;
    const QString key = gridValueText(value);
    // The latest item for a value wins, as a re-registered picture replaces the old one.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (gridValueText(it->value) == key)
            return &*it;
    }
    return nullptr;
}

void GridColumn::AddRegexCellStyle(const QString& pattern, const CellStyle& style, int states)
{
    m_regexStyles.push_back(RegexRule{QRegularExpression(pattern), style, states});
    changed(false);
}

void GridColumn::ClearRegexCellStyles()
{
    m_regexStyles.clear();
    changed(false);
}

CellStyle GridColumn::regexStyleFor(const QString& text, int state) const
{
    CellStyle out;
    for (const RegexRule& r : m_regexStyles) {
        // A rule for Normal and Current has the mask 3 and is passed over for Selected, as 3 & 4
        // is 0. A pattern that does not compile stays in the list and is counted, but matches
        // nothing.
        if ((r.states & state) && r.re.isValid() && r.re.match(text).hasMatch())
            out.merge(r.style);
    }
    return out;
}

QVariant GridColumn::Value() const
{
    return m_grid ? m_grid->columnValue(m_index) : QVariant();
}

void GridColumn::setValue(const QVariant& v)
{
    if (m_grid)
        m_grid->setColumnValue(m_index, v);
}

QString GridColumn::Text() const
{
    return m_grid ? m_grid->columnText(m_index) : QString();
}

QString GridColumn::CellText(const QVariant& bookmark) const
{
    if (!m_grid)
        return QString();
    // A negative position means that the grid has no row for the bookmark.
    const int pos = m_grid->positionOf(bookmark);
    return pos < 0 ? QString() : m_grid->cellText(pos, m_index);
}

int GridColumn::Left() const
{
    return m_grid ? qMax(0, m_grid->columnLeft(m_index)) : 0;
}

} // namespace qmv
