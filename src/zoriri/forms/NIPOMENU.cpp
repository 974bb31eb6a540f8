/*
 * Builds the production report menu from one table, in which each row gives a key, a button, its
 * caption, its place in the grid and the form it leads to. The constructor turns every row into a
 * button and a key binding, and a press of either leaves for that form.
 */
#include "zoriri/forms/NIPOMENU.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("NIPOMENU");

struct Entry {
    int key;
    const char* button;
    const char* caption;
    const char* form;
    int row;
    int column;
};

// A new entry needs only a row here. The F4 row, for example, puts cmdNIPPOKEI at row 0, column 1
// and opens NIPPOKEI.
const Entry kEntries[] = {
    {VbKey::F1, "cmdNippo", "工事別日報作成(F1)", "NIPPO", 0, 0},
    {VbKey::F2, "cmdNipposyusei", "工事別日報修正(F2)", "NIPPOSYUSEI", 1, 0},
    {VbKey::F3, "cmdGeppo", "工事別月報作成(F3)", "GEPPO", 2, 0},
    {VbKey::F4, "cmdNIPPOKEI", "日 報  集 計 (F4)", "NIPPOKEI", 0, 1},
    {VbKey::F5, "cmdGEPPOKEI", "月 報  集 計 (F5)", "GEPPOKEI", 1, 1},
    {VbKey::F6, "cmdNENPPOKEI", "年 報  集 計 (F6)", "NENPPOKEI", 2, 1},
    {VbKey::F8, "cmdGowasan", "ご わ さ ん  (F8)", "NIPO_GOWASAN", 3, 0},
    {VbKey::Escape, "cmdExit", "終       了 （Esc）", "SUBMENU", 4, 0},
};
} // namespace

NIPOMENU::NIPOMENU(Navigator& nav, ZoririApp& app)
    : MenuForm(nav, app, kName, QStringLiteral("日報・月報作成メニュー"))
{
    setStyleSheet(QStringLiteral("qmv--zoriri--NIPOMENU { background-color: #C0FFFF; }"));
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("日報・月報作成メニュー"));
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    // F7, the digits and all other keys pass on.
    for (const Entry& e : kEntries) {
        // The handler runs long after the constructor has returned, so it keeps its own copy of
        // the form name. Captions are Japanese and need fromUtf8; the names are plain ASCII.
        const QString form = QString::fromLatin1(e.form);
        addButton(grid, e.row, e.column, QString::fromLatin1(e.button), QString::fromUtf8(e.caption),
                  [this, form] { leaveFor(form, Leave::HideFirst); });
        bindKey(e.key, QString::fromLatin1(e.button));
    }
    addLabel(m_body, QStringLiteral("Label7"), QStringLiteral("処理を選択して下さい"));
}

void NIPOMENU::Form_Load()
{
    setKeyPreview(true);
    setVisible(true);
}

} // namespace qmv::zoriri
