#pragma once
// One column of a DataGrid, made at run time by the screen that lays the grid
// out. Widths and positions are in twips, as the screens give them.

#include "platform/gridtypes/GridTypes.h"

#include <QHash>
#include <QPixmap>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <vector>

namespace qmv {

class DataGrid;

class GridColumn {
public:
    GridColumn(DataGrid* grid, int index);

    // Position in the grid's column collection (0 = leftmost).
    int ColIndex() const { return m_index; }

    // Heading; a CR (with or without LF) breaks it into lines.
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Field of the bound record source; empty for an unbound column.
    const QString& DataField() const { return m_dataField; }
    void setDataField(const QString& field);

    int Width() const { return m_widthTwips; }  // twips
    void setWidth(int twips);

    GridAlign Alignment() const { return m_align; }
    void setAlignment(GridAlign a);
    GridAlign HeadAlignment() const { return m_headAlign; }
    void setHeadAlignment(GridAlign a);

    bool Visible() const { return m_visible; }
    void setVisible(bool on);
    // A locked column cannot be typed into (code may still write it).
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    // Longest text the editor accepts, in CP932 bytes; 0 = no limit.
    int DataWidth() const { return m_dataWidth; }
    void setDataWidth(int bytes);

    // Format of the shown text: empty (plain), a number pattern ("#,##0"),
    // or FormatTextEvent (the grid's FormatText event gives the text). The
    // editor always shows the raw value.
    const QString& NumberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString& format);

    // Value given to a new row when the add-new row is begun.
    const QVariant& DefaultValue() const { return m_default; }
    void setDefaultValue(const QVariant& v);

    // Value items: with Translate on, a cell whose value equals an item's
    // value shows that item's text or picture. A later item for an equal
    // value replaces the earlier one.
    void addValueItem(const QVariant& value, const QString& text);
    void addValueItem(const QVariant& value, const QPixmap& picture);
    // A picture drawn for one row (by bookmark): a row shows it for the value
    // only while that row still holds the value. A value that something else
    // gives the rows anew under the grid (a code another program numbers
    // again) then shows no row the picture of another.
    void addValueItem(const QVariant& value, const QPixmap& picture, const QVariant& drawnFor);
    // Drops every item for the value.
    void removeValueItems(const QVariant& value);
    void clearValueItems();
    bool Translate() const { return m_translate; }
    void setTranslate(bool on);
    const ValueItem* valueItemFor(const QVariant& value) const;

    // Pictures of single rows, by bookmark: shown in place of the cell's
    // value whatever it is, before any value item. A preview whose rows may
    // share a value keys each row's picture to the row itself this way.
    void setRowPicture(const QVariant& bookmark, const QPixmap& picture);
    int rowPictureCount() const { return int(m_rowPictures.size()); }
    const QPixmap* rowPicture(const QVariant& bookmark) const;

    // Cell styles by a regular expression found anywhere in the shown text;
    // rules apply in the order added, so a later rule wins where they set the
    // same thing. `states` is a CellState mask.
    void AddRegexCellStyle(const QString& pattern, const CellStyle& style, int states = CellState::All);
    void ClearRegexCellStyles();
    int regexCellStyleCount() const { return int(m_regexStyles.size()); }
    // The merged style of the rules matching `text` in `state` (one CellState bit).
    CellStyle regexStyleFor(const QString& text, int state) const;

    // The cell of the grid's current row: while it is being edited, the
    // editor's text; during BeforeColUpdate, the value about to be stored.
    QVariant Value() const;
    void setValue(const QVariant& v);
    QString Text() const;  // shown text of the current row's cell
    // The shown text of a cell of another row, by bookmark.
    QString CellText(const QVariant& bookmark) const;

    // Left edge relative to the grid, in twips (0 when hidden or scrolled away).
    int Left() const;

private:
    friend class DataGrid;
    struct RegexRule {
        QRegularExpression re;
        CellStyle style;
        int states;
    };
    void changed(bool layout);

    DataGrid* m_grid;
    int m_index;
    QString m_caption;
    QString m_dataField;
    int m_widthTwips = 1000;
    GridAlign m_align = GridAlign::General;
    GridAlign m_headAlign = GridAlign::General;
    bool m_visible = true;
    bool m_locked = false;
    int m_dataWidth = 0;
    QString m_numberFormat;
    QVariant m_default;
    bool m_translate = false;
    std::vector<ValueItem> m_items;
    QHash<QString, QPixmap> m_rowPictures;  // gridValueText(bookmark) -> picture
    std::vector<RegexRule> m_regexStyles;
};

} // namespace qmv
