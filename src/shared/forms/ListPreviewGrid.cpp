#include "shared/forms/ListPreviewGrid.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "shared/CommandFailure.h"
#include "shared/DiameterColors.h"
#include "shared/ListPass.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"
#include "shared/list/PreviewKeys.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include <array>

namespace qmv::shared {

namespace {

// Rows pictured from each end when the preparation runs.
constexpr int kEndRows = 9;

struct VisibleColumn {
    const char* caption;
    const char* field;
    GridAlign align;
    int width;
    bool formatText;
};

// Columns 1 to 12.
constexpr std::array<VisibleColumn, 12> kVisible{{
    {"頁\r行", "頁行", GridAlign::Center, 1000, false},
    {"部・階\r名・符", "部階名符", GridAlign::Left, 1300, false},
    {"通り", "通り", GridAlign::Left, 1300, false},
    {"形状", "形状Cd", GridAlign::Center, 2000, true},
    {"Ｄ", "太さ", GridAlign::Center, 500, false},
    {"切寸法", "伸切寸", GridAlign::Right, 800, true},
    {"本数", "本数", GridAlign::Right, 600, true},
    {"ヶ所", "ヶ所", GridAlign::Right, 600, true},
    {"合計", "合計", GridAlign::Right, 950, true},
    {"本／定", "定尺本", GridAlign::Center, 1000, true},
    {"総合計", "伸総計", GridAlign::Right, 950, true},
    {"圧\r接", "圧接", GridAlign::Right, 600, false},
}};

// Columns 13 to 41: hidden, so the current row's other fields read by name.
constexpr std::array<const char*, 29> kHidden{{
    "転日付", "部位", "階", "名称", "符号", "通り1", "通り2", "通り3", "形状No", "寸法1",
    "寸法2", "寸法3", "寸法4", "寸法5", "寸法6", "寸法7", "寸法8", "寸法9", "寸法10", "伸本定",
    "伸定尺", "行No", "追加No", "頁", "行", "頁ﾌﾗｸﾞ", "表示ﾌﾗｸﾞ", "予備1", "予備2",
}};

// The older tag layout's bound columns, from column 13.
constexpr std::array<const char*, 11> kOlderTagHidden{{
    "形状No", "寸法1", "寸法2", "寸法3", "寸法4", "寸法5", "寸法6", "寸法7", "寸法8", "寸法9", "寸法10",
}};

// The cell texts the diameter styles match, in diameter order.
constexpr std::array<const char*, 12> kDiameterTexts{
    {"10", "13", "16", "19", "22", "25", "29", "32", "35", "38", "41", "51"}};

} // namespace

ListPreviewGrid::ListPreviewGrid(QWidget* parent, Session& session, QStringList order, QString screen,
                                 Drawing drawing, Columns columns)
    : QObject(parent), m_session(session), m_order(std::move(order)), m_screen(std::move(screen)), m_drawing(drawing),
      m_columns(columns)
{
    m_dc = new DataControl(this);
    m_dc->setObjectName(QStringLiteral("DataDador"));
    m_grid = new DataGrid(parent);
    m_grid->setObjectName(QStringLiteral("TDBGridDador"));
    // The shown columns share the grid's width in their proportions.
    m_grid->setColumnsFill(true);
    m_picture = new QLabel(parent);
    m_picture->setObjectName(QStringLiteral("picDador"));
    m_picture->setStyleSheet(QStringLiteral("background: white"));
    m_picture->hide();

    m_grid->PostEvent = [this](int msg) {
        if (msg == 1)
            runReported(m_screen, [this] { prepare(); });
    };
    m_grid->RowColChange = [this](const QVariant& lastRow, int lastCol) { rowColChange(lastRow, lastCol); };
    m_grid->FormatText = [this](int col, QVariant& value, const QVariant&) {
        // The shape column shows the row's picture; the key behind it is
        // never a figure to read, so a row without a picture shows nothing.
        if (col == kShapeColumn)
            value = QVariant();
        if (col == kMarkColumn && m_columns == Columns::Tags) {
            bool number = false;
            const int mark = value.toInt(&number);
            if (!value.isNull() && number && (mark == -1 || mark == 0))
                value = mark == -1 && m_marksCount ? QStringLiteral("☑") : QStringLiteral("☐");
            return;
        }
        if (value.isNull())
            return;
        if (col == 6)
            value = vb::Format(value.toDouble(), QStringLiteral("##,###"));
        else if (col == 9 || col == 11)
            value = vb::Format(value.toDouble(), QStringLiteral("#,###,###"));
    };
    // Every row that comes into view gets its picture: when the list is
    // scrolled, and when the grid grows to show more rows.
    connect(m_grid->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pictureShownRows(); });
    m_grid->view()->viewport()->installEventFilter(this);
    // The preview is read row by row; left and right would only wander
    // through the columns.
    m_grid->KeyDown = [](int& key, int) {
        if (key == VbKey::Left || key == VbKey::Right)
            key = 0;
    };
}

void ListPreviewGrid::open()
{
    if (!m_session.dbGenba)
        return;
    m_dc->setDatabase(m_session.dbGenba);
    DataControl::Source source;
    source.table = QStringLiteral("加工テーブル");
    source.orderBy = m_order;
    m_dc->setRecordSource(source);
    m_grid->setDataSource(m_dc);
    m_grid->PostMsg(1);
}

void ListPreviewGrid::prepare()
{
    m_ready = false;
    m_tried.clear();
    m_made = 0;
    if (!m_session.dbGenba || !m_dc->isOpen()) {
        if (prepared)
            prepared();
        return;
    }
    // The keys first, then the list as they left it, so every row is shown
    // and pictured under its own stored values.
    m_saidMissing.clear();
    m_keysFailed = false;
    // A pass over the list: beside another program's step it is left, and
    // the pictures, keyed to the rows themselves, are drawn all the same.
    const auto renumber = [this] {
        shared::runListPass(*m_session.dbGenba, [this] { shared::list::renumberPreviewKeys(*m_session.dbGenba); });
    };
    if (tags()) {
        // The tag print goes on without pictures when the keys cannot be
        // written; the rows are still there to mark and print.
        try {
            renumber();
        } catch (const DbError& e) {
            m_keysFailed = true;
            shared::sayFailure(m_screen, QStringLiteral("形状の表示を準備できませんでした。"), e);
        }
    } else {
        renumber();
    }
    m_dc->Refresh();
    m_dc->invalidateCache();
    layOut();
    attachDiameterStyles(kDiameterColumn);

    const int rows = m_dc->RecordCount();
    if (rows == 0) {
        MsgBox(QStringLiteral("データが一つも入っていません"), Mb::OKOnly, QStringLiteral("データなし"));
        if (prepared)
            prepared();
        return;
    }
    for (int i = 0; i < kEndRows && rows - 1 - i >= 0; ++i)
        pictureOf(rows - 1 - i);
    for (int i = 0; i < kEndRows && i < rows; ++i)
        pictureOf(i);
    // The list opens on its first row, with the rows in view pictured.
    m_ready = true;
    m_grid->MoveFirst();
    m_grid->flush();
    // Opened on the row already current, the grid reports no move: the row
    // is taken up as a move to it would be.
    if (m_grid->SelBookmarks().Count() == 0)
        rowColChange(QVariant(), m_grid->Col());
    pictureShownRows();
    m_grid->Repaint();
    if (prepared)
        prepared();
}

void ListPreviewGrid::pictureShownRows()
{
    // Not while the grid is being laid out: the picture box has its size
    // only once the columns are made.
    if (!m_ready || !m_dc->isOpen() || m_dc->RecordCount() == 0)
        return;
    const int first = m_grid->positionOf(m_grid->FirstRow());
    if (first < 0)
        return;
    const int last = std::min(first + m_grid->VisibleRows(), m_dc->RecordCount());
    for (int p = first; p < last; ++p)
        pictureOf(p);
}

void ListPreviewGrid::layOut()
{
    const DataGrid::ColumnSetUp setUp(*m_grid);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowDelete(false);
    m_grid->clearColumns();
    const bool older = m_columns == Columns::OlderTags;
    const int count = older ? kOlderTagColumnCount : tags() ? kTagColumnCount : kColumnCount;
    for (int i = 0; i < count; ++i)
        m_grid->addColumn();
    m_grid->Columns(0).setVisible(false);
    for (size_t i = 0; i < kVisible.size(); ++i) {
        const VisibleColumn& v = kVisible[i];
        GridColumn& c = m_grid->Columns(int(i) + 1);
        c.setCaption(QString::fromUtf8(v.caption));
        c.setDataField(QString::fromUtf8(v.field));
        c.setHeadAlignment(GridAlign::Center);
        c.setAlignment(v.align);
        c.setWidth(v.width);
        c.setDataWidth(0);
        if (v.formatText)
            c.setNumberFormat(FormatTextEvent);
    }
    const auto hidden = [&](const auto& fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            GridColumn& c = m_grid->Columns(int(i) + 13);
            c.setDataField(QString::fromUtf8(fields[i]));
            c.setVisible(false);
        }
    };
    if (older) {
        m_grid->Columns(11).setCaption(QStringLiteral("総計"));
        hidden(kOlderTagHidden);
    } else {
        hidden(kHidden);
    }
    if (m_columns == Columns::Tags)
        layOutTagColumns();
    QFont cell(mapFontName(QStringLiteral("MS ゴシック")));
    cell.setPointSizeF(11);
    m_grid->setCellFont(cell);
    QFont head = cell;
    head.setBold(true);
    m_grid->setHeadFont(head);
    m_grid->setHeadLines(2);
    m_grid->setMarqueeStyle(MarqueeStyle::NoMarquee);
    m_grid->setRowHeight(0);
    m_grid->setRowHeight(m_grid->RowHeight() * 3);
    // The picture box is the shape cell less a margin.
    const int w = m_grid->pixelsFromTwips(int(m_grid->Columns(kShapeColumn).Width() / 1.1));
    const int h = m_grid->pixelsFromTwips(int(m_grid->RowHeight() / 1.1));
    m_picture->resize(qMax(1, w), qMax(1, h));
}

void ListPreviewGrid::layOutTagColumns()
{
    m_grid->Columns(1).setWidth(750);
    GridColumn& printed = m_grid->Columns(kPrintedColumn);
    printed.setCaption(QStringLiteral("エフ\r指示済"));
    printed.setDataField(QStringLiteral("エフ印刷指示F"));
    GridColumn& mark = m_grid->Columns(kMarkColumn);
    mark.setCaption(QStringLiteral("エフ\rﾏｰｸ"));
    mark.setDataField(QStringLiteral("エフ印刷マーク"));
    mark.setDataWidth(1);
    // The mark shows as a ticked box (-1), a clear one as an empty box
    // (0); a mark that does not count (setMarksCount) as an empty one too.
    mark.clearValueItems();
    mark.setTranslate(false);
    mark.setNumberFormat(FormatTextEvent);
    for (GridColumn* c : {&printed, &mark}) {
        c->setHeadAlignment(GridAlign::Center);
        c->setAlignment(GridAlign::Center);
        c->setWidth(800);
    }
    // A row whose tag was printed is pink in the columns that carry its figures.
    m_grid->FetchCellStyle = [this](int col, const QVariant& bookmark, CellStyle& style) {
        const bool styled = col == 2 || col == 3 || (col >= 5 && col <= 12) || col == kPrintedColumn;
        if (!styled || m_grid->columnCount() <= kPrintedColumn)
            return;
        const bool printed = m_grid->Columns(kPrintedColumn).CellText(bookmark) == QStringLiteral("済");
        style.backColor = printed ? QColor(0xFF, 0xD0, 0xFF) : QColor(Qt::white);
        style.foreColor = QColor(Qt::black);
    };
}

void ListPreviewGrid::attachDiameterStyles(int column)
{
    const shared::DiameterColors colours = shared::readDiameterColors();
    GridColumn& c = m_grid->Columns(column);
    c.ClearRegexCellStyles();
    for (size_t i = 0; i < kDiameterTexts.size(); ++i) {
        CellStyle style;
        style.bold = true;
        style.foreColor = QColor(vbColor(qint64(colours[i])));
        c.AddRegexCellStyle(QString::fromLatin1(kDiameterTexts[i]), style, CellState::All);
    }
}

QString ListPreviewGrid::countText() const
{
    return QStringLiteral("データ件数： ") + QString::number(m_dc->RecordCount());
}

void ListPreviewGrid::pictureOf(int position)
{
    const QVariant bookmark = m_dc->bookmarkAt(position);
    if (bookmark.isNull() || m_grid->columnCount() <= kShapeColumn || m_keysFailed)
        return;
    const QString key = gridValueText(bookmark);
    if (m_tried.contains(key))
        return;
    m_tried.insert(key);
    std::optional<QImage> picture;
    try {
        picture = makePicture(position);
    } catch (const std::exception&) {
        picture.reset();  // this row goes without; the others still get theirs
    }
    if (!picture)
        return;
    const QPixmap pixmap = QPixmap::fromImage(*picture);
    m_picture->setPixmap(pixmap);
    m_grid->Columns(kShapeColumn).setRowPicture(bookmark, pixmap);
    ++m_made;
}

std::optional<QImage> ListPreviewGrid::makePicture(int position)
{
    const QVariant shapeNo = m_dc->valueAt(position, QStringLiteral("形状No"));
    if (shapeNo.isNull())
        return std::nullopt;
    const int16_t k = vb::CInt(shapeNo);
    if (k == 0) {
        // A line read from a hand-written sheet: its scanned shape.
        const auto files = shared::list::scannedPictureFiles(
            m_session.SentakuDBMei, gridValueText(m_dc->valueAt(position, QStringLiteral("予備6"))));
        if (!files)
            return std::nullopt;
        return shared::list::loadPicture(files->shape);
    }
    const shared::shape::ScreenShapeRows rows = shared::shape::readScreenShapeRows(m_session, k);
    if (!rows.found()) {
        if (!tags())
            return std::nullopt;
        // Said once for each shape in an opening; its rows show a blank picture.
        if (!m_saidMissing.contains(k)) {
            m_saidMissing.insert(k);
            MsgBox(QStringLiteral("形状がありません No = ") + QString::number(k) + QStringLiteral(" \r\r　　登録して下さい！！"),
                   Mb::OKOnly, QStringLiteral("形状Ｎｏエラー"));
        }
        QImage blank(m_picture->size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    std::array<int32_t, 10> dims{};
    for (size_t i = 0; i < dims.size(); ++i)
        dims[i] = vb::CLng(vb::Val(gridValueText(m_dc->valueAt(position, QStringLiteral("寸法%1").arg(i + 1)))));
    return shared::shape::renderScreenShape(m_drawing(m_grid->RowHeight()), rows.rows,
                                            m_picture->size(), dims);
}

void ListPreviewGrid::rowColChange(const QVariant& lastRow, int lastCol)
{
    Q_UNUSED(lastCol);
    m_dc->setProperty("Caption", countText());
    const QVariant current = m_grid->Bookmark();
    if (!current.isNull())
        pictureOf(m_grid->currentPosition());
    // The selection mark: the row just reached, none after a move within the row.
    SelBookmarkList& sel = m_grid->SelBookmarks();
    if (sel.Count() > 0)
        sel.Remove(0);
    if (!current.isNull() && gridValueText(current) != gridValueText(lastRow))
        sel.Add(current);
}

bool ListPreviewGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_grid->view()->viewport())
        pictureShownRows();
    return QObject::eventFilter(watched, event);
}

void ListPreviewGrid::moveBy(int rows)
{
    if (m_dc->RecordCount() == 0)
        return;
    const QVariant to = m_grid->GetBookmark(rows);
    if (!to.isNull())
        m_grid->setBookmark(to);
    else if (rows < 0)
        m_grid->MoveFirst();
    else
        m_grid->MoveLast();
}

} // namespace qmv::shared
