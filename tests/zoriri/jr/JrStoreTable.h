#pragma once
// What the weight entry's store tables share (jr_store_ways_test,
// jr_head_ways_test): the entry as the table drives it, and the ways off a
// line the code's own tables make: every key the list moves by
// (DataGrid::movingKeys) and every key the form answers (JR::formKeys), a
// click on another row's page/row cell and on its cell of the column in
// hand, and the window's close, which ends every run.

#include "JrTestSupport.h"

#include "support/LineStoreWays.h"

#include <QApplication>
#include <QByteArray>
#include <QTableView>
#include <QTest>

#include <vector>

namespace qmv::zoriri::test {

// A way off the cell, taken from the code's own tables.
struct JrWay {
    enum Kind { Key, ClickThePageRow, ClickTheSameColumn, Close };
    Kind kind = Key;
    int vbKey = 0;
    int shift = 0;
    // A byte array, not a std::string: GCC 12 at -O2 takes the move of a
    // short std::string into the vector for a read out of bounds.
    QByteArray name;
};

// Every way but Enter, which the others are compared with.
inline std::vector<JrWay> jrWaysBesidesEnter()
{
    std::vector<JrWay> out;
    for (const DataGrid::KeyStroke& k : DataGrid::movingKeys())
        if (!(k.vbKey == VbKey::Return && k.shift == 0))
            out.push_back({JrWay::Key, k.vbKey, k.shift, QByteArray::fromStdString(keyStrokeName(k))});
    for (const int k : JR::formKeys())
        out.push_back({JrWay::Key, k, 0, QByteArray::fromStdString(keyStrokeName({k, 0}))});
    out.push_back({JrWay::ClickThePageRow, 0, 0, "AClickOnAnotherRowsPageRow"});
    out.push_back({JrWay::ClickTheSameColumn, 0, 0, "AClickOnAnotherRowsCellOfTheColumn"});
    out.push_back({JrWay::Close, 0, 0, "TheWindowsClose"});
    return out;
}

class JrStoreTableTest : public JrTableTest {
protected:
    qmv::test::EntryToStore entryToStore()
    {
        qmv::test::EntryToStore e;
        e.form = [this]() -> Form* { return jr(); };
        e.list = [this] { return grid(); };
        e.lines = [this] { return allLines(); };
        e.settle = [this] { settle(); };
        return e;
    }

    // A click with the mouse on the row at `position`, in column `col`: the
    // list has the keyboard then, or, by member and floor, the member box
    // its label opens (from the label of another row the list keeps it).
    void clickCell(int position, int col)
    {
        QTableView* view = grid()->view();
        const QRect cell = view->visualRect(view->model()->index(position, col));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        qmv::test::activationBackTo(jr(), [this] { settle(); });
        const QWidget* member = col == entry::JrLabel && app.session.JR_InputMode == 7
                                    ? jr()->control<QWidget>(QStringLiteral("txtBui"))
                                    : view;
        ASSERT_TRUE(qmv::test::waitUntil(
            [view, member] { return QApplication::focusWidget() == view || QApplication::focusWidget() == member; }));
    }

    // The way taken from where the keyboard is; false for the insert before
    // a stored line, a row operation of its own (jr_rowops_test): it
    // renumbers the lines after it, and is not taken.
    bool takeWay(const qmv::test::EntryToStore& e, const JrWay& way)
    {
        const int col = grid()->Col();
        const bool rowColumn = col == entry::JrPageRow || col == entry::JrFutosa;
        switch (way.kind) {
        case JrWay::Key:
            if (rowColumn && way.vbKey == VbKey::Insert && grid()->AddNewMode() == 0)
                return false;
            // The row operations of the page/row and diameter columns ask
            // first: the delete is declined; the new line has no place to
            // insert before.
            if (rowColumn && way.vbKey == VbKey::Delete)
                msgs.answer(Mb::No, QStringLiteral("削除してもよろしいですか？"));
            if (rowColumn && way.vbKey == VbKey::Insert)
                msgs.answer(Mb::OK, QStringLiteral("ここには挿入出来ません"));
            qmv::test::keyToTheEntry(e, way.vbKey, way.shift);
            return true;
        case JrWay::ClickThePageRow: clickCell(0, entry::JrPageRow); return true;
        case JrWay::ClickTheSameColumn: clickCell(0, col); return true;
        case JrWay::Close: return true; // the close that ends every run
        }
        return true;
    }
};

} // namespace qmv::zoriri::test
