#pragma once
// The weight-calculation entry on a project made by the creation tool plus
// fixture lines, opened from the main menu as a user opens it.

#include "../ZoririTestSupport.h"
#include "support/FormSteps.h"
#include "support/KeyNames.h"
#include "support/WindowActivation.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/list/ListLine.h"
#include "zoriri/engine/entry/WeightEntry.h"
#include "zoriri/forms/JR.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qmv {
class Database;
class TextBox;
} // namespace qmv

namespace qmv::zoriri::test {

// A key's name in a test's name: "CtrlHome", "ShiftTab", "F4", "Key186".
inline std::string keyStrokeName(const DataGrid::KeyStroke& k)
{
    return qmv::test::keyName(k.vbKey, k.shift);
}

class JrTest : public ZoririTest {
protected:
    void SetUp() override;

    std::shared_ptr<Database> genba() const;
    // Lines 1..n: member 1, floor 2, name FG<n>, mark F<n>, diameter 13,
    // cut 3000, 2 × 3 = 6, 1/6.0 → 6 bars, steel class 1, labelled.
    void addLines(int n);
    shared::list::ListLine line(int gyoNo) const;
    std::vector<shared::list::ListLine> allLines() const;
    // Every line of the list as stored, in 行No order, each as every column
    // of the list table as the schema defines it ("伸定尺=3.5"; a null
    // reads "伸定尺=<null>"), not only the columns the line model knows.
    QList<QStringList> storedList() const;
    void updateLine(int gyoNo, const QString& column, const QVariant& value);
    // A row of a name table of the master database (部位名テーブル,
    // 名称名テーブル, 符号名テーブル), put in place of the row of its number.
    struct MasterName {
        const char* table;
        const char* field;
        int number;
        const char* name;
    };
    void putMasterNames(std::initializer_list<MasterName> names);
    void setSetting(const QString& section, const QString& key, const QString& value);
    void setZavuv(const QString& section, const QString& key, const QString& value);

    // The main menu's key 1 (mode 6) or 4 (mode 7), then the posted layout.
    void openJr(int mode = 6);
    // Lets the step's events run; a window it showed has the keyboard after.
    void settle() { qmv::test::settle(shownLast); }
    JR* jr() const;
    DataGrid* grid() const { return jr()->grid(); }
    QString cell(const QString& field) const { return qmv::test::cellOf(*grid(), field); }
    // Moves to the row holding 行No n, in the page/row column.
    void gotoLine(int gyoNo);
    // Up (in a column that moves rows) to the row holding 行No n, as the
    // user goes there.
    void upTo(int gyoNo);
    void toColumn(int col);
    // Types into the current cell, then a key to the grid.
    void typeAnd(const QString& text, int vbKey);
    bool formKey(int vbKey) { return jr()->Form_KeyDown(vbKey, 0); }
    TextBox* box(const char* name) const;
    QString label(const char* name) const;
    // A key typed into a box of the form (the form sees it first).
    void boxKey(const char* name, int vbKey);
    bool shown(const char* name) const;
    QString log() const;

    qmv::test::LastShownWindow shownLast{nav};
};

// The rows of a table of cases, which the tests' registration runs in one
// process step by step: the suite makes the data folder once (as JrTest's
// set-up makes it, slot 1 registered), and each row starts the program on
// a copy of it, so no row sees what another typed.
class JrTableTest : public JrTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
};

} // namespace qmv::zoriri::test
