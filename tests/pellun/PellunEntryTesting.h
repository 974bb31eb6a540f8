#pragma once
// The entry form under pellun's profile over one of three registered names
// whose lines interleave in 行No across the page boundary 20/21: line i
// belongs to name (i - 1) % 3 + 1.

#include "PellunTestSupport.h"

#include "pellun/forms/PellunEntry.h"
#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/list/ListRepository.h"
#include "support/AnsweringShapeWindow.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"
#include "support/ListLines.h"
#include "support/WindowActivation.h"

#include <QFile>
#include <QPointer>
#include <array>
#include <vector>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace qmv::pellun::test {

using shared::list::ListLine;
using shared::list::ListRepository;
using shared::DADOR;

inline const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
constexpr int kLines = 25;

class PellunEntryTest : public PellunTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        addNamesAndLines();
        startOnTheFolder();
    }
    // The three names and their lines, in the data folder made.
    static void addNamesAndLines()
    {
        addName(1, QStringLiteral("柱"));
        addName(2, QStringLiteral("梁"));
        addName(3, QStringLiteral("壁"));
        ListRepository repo(*DatabaseRegistry::open(kGenba));
        for (int i = 1; i <= kLines; ++i)
            repo.insert(nameLine(i));
    }
    // Line i as the data folder holds it: it belongs to name (i - 1) % 3 + 1,
    // the names interleaving.
    static ListLine nameLine(int i)
    {
        ListLine l = qmv::test::entryFixtureLine(i);
        l.teijyakuHon = QStringLiteral("1/6.0");
        l.tourokuMei = (i - 1) % 3 + 1;
        return l;
    }
    // The program started on the data folder, the shape window answering.
    void startOnTheFolder()
    {
        shapeAnswer = [] {
            shared::KeijoAnswer a;
            a.keijoNo = 2;
            a.sunpo[0] = 2000;
            a.kirisun = 2000;
            return std::optional<shared::KeijoAnswer>(a);
        };
        qmv::test::answerShapeWindow(nav, app.entryContext(), shapeAnswer,
                                     [this](shared::KEIJO& k) { k.setPolicy(entryShapePolicy(app)); });
        start();
    }

    void open(int row)
    {
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(row, 0);
        key(VbKey::F2);
        settle();
        ASSERT_EQ(current(), QStringLiteral("DADOR"));
    }
    // The shape window's answer (see AnsweringShapeWindow); empty: the real window.
    qmv::test::ShapeAnswer shapeAnswer;

    DADOR* dador() const { return qobject_cast<DADOR*>(nav.form(QStringLiteral("DADOR"))); }
    QWidget* focused() const { return qmv::test::focusedIn(dador()); }
    // (行No, 登録名) of every line, in 行No order.
    std::vector<std::pair<int, int>> numbering() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : DatabaseRegistry::open(kGenba)->rows(
                 QStringLiteral("SELECT 行No, 登録名 FROM 加工テーブル ORDER BY 行No, rowid")))
            out.emplace_back(r.value(QStringLiteral("行No")).toInt(), r.value(QStringLiteral("登録名")).toInt());
        return out;
    }
    // On a desktop the window manager activates the entry a moment after it
    // shows, and again after a window over it (the shape window) goes; only
    // then do its boxes get the keyboard and run their focus steps, which
    // bring up what the clerk types next (the name and the mark typed by
    // hand beside their number boxes). The clerk's keys reach the entry
    // only then, and so do these: each waits for the entry's window while
    // the entry is the form in front.
    void untilEntryActive()
    {
        const QPointer<DADOR> entry = dador();
        qmv::test::waitActiveOnDesktop(entry, qmv::test::kWindowPatienceMs,
                                       [this, entry] { return entry && nav.current() == entry; });
    }
    void type(const char* name, const QString& text, int vbKey = VbKey::Return)
    {
        untilEntryActive();
        ASSERT_NE(focused(), nullptr);
        ASSERT_EQ(focused()->objectName(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(dador()->control<TextBox>(QString::fromUtf8(name)), text, vbKey);
        settle();
    }
    void press(int vbKey, int shift = 0)
    {
        untilEntryActive();
        deliverKey(focused(), vbKey, shift);
        settle();
    }
    // From the diameter box to the 本/定 box: D13, the answered shape (which
    // hands on to the cut length), cut 2000, 4 pieces at 2 places on 6 m
    // bars; the line closes.
    void typeQuantities()
    {
        type("txtFutosa", "13");
        type("txtKirisun", "2000");
        type("txtHonsu", "4");
        type("txtKasho", "2");
        type("txtHontei", "6");
    }
    void pageRowColumn()
    {
        dador()->grid()->setCol(DADOR::PosPageRow);
        dador()->grid()->flush();
        atPageRow(*dador());
        settle();
    }
    // Opens the name at list row `row` in "UPDATE", on its line 行No `gyoNo`
    // in the page/row column.
    void at(int row, int gyoNo)
    {
        if (!nav.isLoaded(QStringLiteral("DADOR"))) {
            open(row);
            auto* bui = dador()->control<TextBox>(QStringLiteral("txtBui"));
            untilEntryActive();
            bui->setFocus();
            deliverKey(bui, VbKey::F1);
            settle();
        }
        DataGrid* g = dador()->grid();
        g->setCol(DADOR::PosPageRow);
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->cellValue(i, g->columnByField(QStringLiteral("行No"))->ColIndex()).toInt() == gyoNo) {
                g->setBookmark(g->bookmarkAt(i));
                break;
            }
        g->flush();
        settle();
        g->setFocus();
    }
    bool formKey(int vbKey, int shift = 0) { return dador()->Form_KeyDown(vbKey, shift); }
    TextBox* box(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    void enter(const char* name, const QString& text)
    {
        untilEntryActive();
        box(name)->setFocus();
        settle();
        box(name)->setText(text);
        deliverKey(box(name), VbKey::Return);
        settle();
    }
    // A page/row range typed into four boxes with Enter after each.
    void range(const std::array<const char*, 4>& names, int sp, int sg, int ep, int eg)
    {
        enter(names[0], QString::number(sp));
        enter(names[1], QString::number(sg));
        enter(names[2], QString::number(ep));
        enter(names[3], QString::number(eg));
    }
    static constexpr std::array<const char*, 4> kCopyBoxes{"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
    static constexpr std::array<const char*, 4> kDateBoxes{"txtKaSstaPage", "txtKaSstaGyo", "txtKaSendPage",
                                                           "txtKaSendGyo"};
    // Every line, in page and row order.
    std::vector<ListLine> allLines() const { return qmv::test::allLines(*DatabaseRegistry::open(kGenba)); }
    QString deletionLog() const
    {
        QFile f(DataRoot::resolve(app.DeleLogPath));
        return f.open(QIODevice::ReadOnly) ? vb::FromCp932(f.readAll()) : QString();
    }
};

} // namespace qmv::pellun::test
