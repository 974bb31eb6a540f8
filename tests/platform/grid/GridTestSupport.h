/*
 * Builds a small database table, shows it in a live grid and lets a test compare what the grid
 * does with what is stored. Rows go from fillList into the table, a DataControl reads them, and
 * the grid shows them through the columns of addListColumns. The field names tie these together,
 * so a renamed field must change in the table definition, the INSERT, the grid columns and the
 * queries alike. The fixture does not attach its event log: a test does so when it wants the
 * events, and handlers it sets afterwards take the log's place.
 */
#pragma once
// Fixtures for the grid tests: a processing-list-like table in a temporary
// site database, a bound grid over it, and an event log that records every
// grid event in the order it fires.

#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace qmv::test {

// Columns by position, as the entry grid lays them out (a reduced layout).
enum ListCol { cPageRow = 0, cBui = 1, cFutosa = 2, cKirisun = 3, cHonsu = 4, cKasho = 5, cAssetu = 6 };

inline ColumnDef column(const QString& name, ColType type, int size = 0)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

// The first two fields, 行No and 追加No, have no grid column; the control is given them by name in
// BoundGridTest::open.
inline TableDef listTableDef()
{
    TableDef def;
    def.name = QStringLiteral("加工テーブル");
    def.columns = {
        column(QStringLiteral("行No"), ColType::Integer),
        column(QStringLiteral("追加No"), ColType::Integer),
        column(QStringLiteral("頁行"), ColType::Text, 20),
        column(QStringLiteral("部位"), ColType::Text, 20),
        column(QStringLiteral("太さ"), ColType::Integer),
        column(QStringLiteral("伸切寸"), ColType::Real),
        column(QStringLiteral("本数"), ColType::Integer),
        column(QStringLiteral("ヶ所"), ColType::Integer),
        column(QStringLiteral("圧接"), ColType::Integer),
    };
    def.surrogateRowId = true;
    return def;
}

// A key pressed and released on a widget, as the window system delivers it.
inline void pressKey(QWidget* w, Qt::Key key, const QString& text = QString())
{
    // sendEvent delivers at once and does not take the event over, so both events can live on the
    // stack and the widget's handlers have run when this returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

inline QString pageRowText(int lineNo)
{
    const int page = (lineNo - 1) / 20 + 1;
    const int row = (lineNo - 1) % 20 + 1;
    return QString::number(page) + QStringLiteral("\r /\r") + QString::number(row);
}

// Writes `count` lines numbered 1..count in one transaction.
inline void fillList(Database& db, int count)
{
    std::vector<QVariantList> rows;
    rows.reserve(size_t(count));
    for (int i = 1; i <= count; ++i)
        rows.push_back({i, 0, pageRowText(i), QStringLiteral("柱%1").arg(i % 7), 13, 3000 + i, 2, 1, 0});
    auto tx = db.transaction();
    db.execBatch(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁行, 部位, 太さ, 伸切寸, 本数, ヶ所, 圧接) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 rows);
    tx.commit();
}

// The order of this list fixes the column positions that ListCol names, so the two must change
// together.
inline void addListColumns(DataGrid& g)
{
    const struct {
        const char* caption;
        const char* field;
        int width;
    } cols[] = {
        {"頁/行", "頁行", 600},     {"部位", "部位", 1200}, {"Ｄ", "太さ", 500},   {"切寸法", "伸切寸", 1000},
        {"本数", "本数", 700},      {"ヶ\r所", "ヶ所", 500}, {"圧\r接", "圧接", 500},
    };
    for (const auto& c : cols) {
        GridColumn& col = g.addColumn();
        col.setCaption(QString::fromUtf8(c.caption));
        col.setDataField(QString::fromUtf8(c.field));
        col.setWidth(c.width);
    }
}

// Records the grid's events as short texts.
struct EventLog {
    QStringList items;
    void add(const QString& s) { items << s; }
    QString joined() const { return items.join(QStringLiteral(" | ")); }
    void clear() { items.clear(); }

    // Writes a null value as a word, so that the log tells it from an empty text.
    static QString bm(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); }

    // Hooks every event to the log (handlers set later replace these).
    void attach(DataGrid& g, DataControl* dc = nullptr)
    {
        // The handlers keep a pointer to this log, so it must outlive the grid and control or be
        // detached first. They leave the reference arguments as they came, so logging neither
        // changes a key nor cancels a step.
        g.KeyDown = [this](int& k, int) { add(QStringLiteral("KeyDown %1").arg(k)); };
        g.BeforeColUpdate = [this](int c, const QVariant& old, bool&) {
            add(QStringLiteral("BeforeColUpdate %1 %2").arg(c).arg(gridValueText(old)));
        };
        g.AfterColUpdate = [this](int c) { add(QStringLiteral("AfterColUpdate %1").arg(c)); };
        g.BeforeRowColChange = [this](bool&) { add(QStringLiteral("BeforeRowColChange")); };
        g.RowColChange = [this](const QVariant& r, int c) {
            add(QStringLiteral("RowColChange %1 %2").arg(bm(r)).arg(c));
        };
        g.BeforeUpdate = [this](bool&) { add(QStringLiteral("BeforeUpdate")); };
        g.AfterUpdate = [this] { add(QStringLiteral("AfterUpdate")); };
        g.BeforeInsert = [this](bool&) { add(QStringLiteral("BeforeInsert")); };
        g.AfterInsert = [this] { add(QStringLiteral("AfterInsert")); };
        g.OnAddNew = [this] { add(QStringLiteral("OnAddNew")); };
        g.PostEvent = [this](int m) { add(QStringLiteral("PostEvent %1").arg(m)); };
        // Keeps the first 20 characters of the message, so an expected log text must be cut to the
        // same length.
        g.Error = [this](const QString& m) { add(QStringLiteral("Error ") + m.left(20)); };
        if (dc)
            dc->Validate = [this](DataAction a, bool&) { add(QStringLiteral("Validate %1").arg(int(a))); };
    }
};

// A bound grid over 加工テーブル of a temporary site database.
class BoundGridTest : public RootTest {
protected:
    void SetUp() override { open(9); }

    // The table is filled before the control is given its source, and the grid has its columns
    // before it is bound. A derived fixture can call this with another number of lines.
    void open(int lines)
    {
        db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), true);
        db->createTable(listTableDef());
        fillList(*db, lines);
        dc = std::make_unique<DataControl>();
        dc->setDatabase(db);
        dc->setRecordSource(QStringLiteral("加工テーブル"), {QStringLiteral("行No"), QStringLiteral("追加No")});
        grid = std::make_unique<DataGrid>();
        grid->resize(900, 300);
        addListColumns(*grid);
        grid->setDataSource(dc.get());
        grid->show();
        // Lets the events queued by showing the grid run now, before the test's own steps.
        QCoreApplication::processEvents();
    }

    // Undoes open in reverse: the grid was given a plain pointer to the control, so it goes first,
    // and the database goes last.
    void TearDown() override
    {
        grid.reset();
        dc.reset();
        db.reset();
    }

    // Asks the database and not the grid, so an edit that has not been written yet does not show
    // here. The field name is quoted into the text because SQL cannot bind a name; the line number
    // is bound.
    QVariant stored(int lineNo, const QString& field)
    {
        return db->scalar(QStringLiteral("SELECT ") + Database::quote(field)
                              + QStringLiteral(" FROM 加工テーブル WHERE 行No = ?"),
                          {lineNo});
    }
    int storedCount() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(); }
    // Follows the control's current record, unlike the two methods above, which query the table.
    int lineNoOfCurrent() { return dc->field(QStringLiteral("行No")).toInt(); }

    std::shared_ptr<Database> db;
    std::unique_ptr<DataControl> dc;
    std::unique_ptr<DataGrid> grid;
    EventLog log;
};

} // namespace qmv::test
