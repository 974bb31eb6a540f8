#pragma once
// The print preview of the current project's processing list: the grid
// TDBGridDador over its data control DataDador, with each row's shape picture
// drawn in the hidden picture box picDador. One component for every print
// form that previews the list (the processing-list print in 行No order, the
// detail print in 頁, 行 order, the tag print); the form gives the order and
// places the three controls.
//
// Opening renumbers the picture keys of the list (形状Cd, 表示ﾌﾗｸﾞ) and then
// reads it, so the grid shows the keys as stored, and opens on the first row.
// Each row's picture is keyed to the row itself and made at most once per
// opening: the last nine and the first nine rows when the preparation runs,
// any other row when it comes into view (scrolled to, or shown by a taller
// grid) or becomes current, so no row in view shows its key in place of its
// shape. A row without 形状No has no picture; a row with 形状No 0 shows its
// scanned image; a picture that cannot be made is left out and the rest go on.
//
// The tag print shows the same grid with its tag columns: 44 columns, the
// page-row column narrower, "エフ 指示済" (42) and the print mark "エフ ﾏｰｸ"
// (43), the rows whose tag was printed in pink, its own circle aspect, and a
// shape without rows said once per shape and opening.

#include "shared/shape/ScreenShapeRenderer.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace qmv {
class DataControl;
class DataGrid;
struct Session;
}

namespace qmv::shared {

class ListPreviewGrid : public QObject {
    Q_OBJECT
public:
    // The grid's visible columns, in order, after the hidden column 0.
    static constexpr int kShapeColumn = 4;
    static constexpr int kDiameterColumn = 5;
    static constexpr int kColumnCount = 42;
    static constexpr int kTagColumnCount = 44;
    static constexpr int kPrintedColumn = 42;  // エフ印刷指示F, tag grid only
    static constexpr int kMarkColumn = 43;     // エフ印刷マーク, tag grid only

    // The tag grid's older layout (Set_EfuGridColumnsOld), which no screen
    // shows: after the hidden column 0, 頁行 to 圧接 with 伸総計 captioned
    // "総計", then 形状No and 寸法1 to 寸法10 bound and hidden; no tag columns.
    static constexpr int kOlderTagColumnCount = 24;

    enum class Columns { List, Tags, OlderTags };

    // How a form draws its row pictures, from the grid's row height in twips.
    using Drawing = shared::shape::ScreenShapeProfile (*)(double rowHeightTwips);

    // `order`: the fields the list is shown in, such as {"行No", "追加No"}.
    // `screen` names the form in the failure log; `drawing` is the form's
    // own picture of a row.
    ListPreviewGrid(QWidget* parent, Session& session, QStringList order, QString screen,
                    Drawing drawing = &shared::shape::printPreviewProfile, Columns columns = Columns::List);

    DataGrid* grid() const { return m_grid; }
    DataControl* data() const { return m_dc; }

    // Binds the grid to the list of the open project database and posts the
    // preparation, which runs once the caller's handler has returned.
    void open();
    // The preparation itself (what the posted message runs).
    void prepare();
    // Moves the current row by `rows` (the form's paging and arrow keys); a
    // move past either end stops at that end.
    void moveBy(int rows);

    // Runs when the preparation has ended, with or without rows: the form
    // shows itself and takes the focus.
    std::function<void()> prepared;

    // Tag grid: whether the marks the list holds count (shown ticked). A
    // tag print that found the clearing of an earlier visit's marks owed
    // shows every mark as none until its clearing is done.
    void setMarksCount(bool count) { m_marksCount = count; }

    // Pictures made in this opening (rows that got one).
    int picturesMade() const { return m_made; }
    // "データ件数： n", as written at each row change.
    QString countText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    // Pictures the rows the grid shows now that have none yet.
    void pictureShownRows();
    void attachDiameterStyles(int column);
    void pictureOf(int position);
    std::optional<QImage> makePicture(int position);
    void rowColChange(const QVariant& lastRow, int lastCol);
    void layOutTagColumns();
    // The tag print's grid, in either of its layouts.
    bool tags() const { return m_columns != Columns::List; }

    Session& m_session;
    QStringList m_order;
    QString m_screen;
    Drawing m_drawing;
    Columns m_columns = Columns::List;
    QSet<int32_t> m_saidMissing;  // tag grid: shapes without rows already said
    bool m_keysFailed = false;    // tag grid: the picture keys could not be renumbered
    bool m_marksCount = true;     // tag grid: see setMarksCount
    DataGrid* m_grid = nullptr;
    DataControl* m_dc = nullptr;
    QLabel* m_picture = nullptr;
    QSet<QString> m_tried;  // rows whose picture was made or tried, by bookmark
    bool m_ready = false;   // the preparation has laid the grid out
    int m_made = 0;
};

} // namespace qmv::shared
