#include "zoriri/forms/JSMENU.h"

#include "platform/process/ProcessRunner.h"
#include "shared/SwitchSet.h"
#include "zoriri/engine/StartUp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("JSMENU");

// What a button does: open a tally form (or, for the end, the second menu),
// or start a program and poll it, wait for it, or leave it running.
enum class Run { Form, Poll, Wait, Start };

// A line of the menu's entry table (its key is the processing-list
// program's; the frame is the one of the two CSV tallies) and how it starts
// what it opens.
using shared::MenuEntry;
struct Entry {
    MenuEntry place;
    bool keyInZoriri;  // the key acts in the main program too
    Run run;
    const char* target;  // the form, or the program's command line
    int windowStyle;
    const char* folder;  // the current folder for the program ("" = not changed)
    bool shown;          // shown at design
    bool addOn;          // the processing-list program shows it only when installed
};

const Entry kEntries[] = {
    {{"cmdShuukei", "一   括   集   計      (F1)", VbKey::F1, 0, 0},
     true, Run::Form, "JS", 0, "", true, false},
    {{"cmdPGShuukei", "頁  行  別  集  計    (F3)", VbKey::F3, 1, 0},
     true, Run::Form, "PGJS", 0, "", true, false},
    {{"cmdKeijoShuukei", "形状別 一括 集計    (F5)", VbKey::F5, 2, 0},
     false, Run::Form, "KEIJOJS", 0, "", true, false},
    {{"cmdKeijoPGShuukeia", "形状別 頁行別 集計(F7)", VbKey::F7, 3, 0},
     false, Run::Form, "PKEIJOJS", 0, "", true, false},
    {{"cmdKaiShuukei", "階    別    集    計 (F8)", VbKey::F8, 4, 0},
     true, Run::Form, "KAIJS", 0, "", true, false},
    {{"cmdBuiShuukei", "部  位  別  集  計  (F9)", VbKey::F9, 5, 0},
     true, Run::Form, "BUIJS", 0, "", true, false},
    {{"cmdVeredeS", "階･部位別圧接集計  (F4)", VbKey::F4, 0, 1},
     false, Run::Poll, "\\qmv\\dador\\Verede.exe", 3, "\\qmv\\dador", true, true},
    {{"cmdDuvaruS", "階･部位別定着板集計(F6)", VbKey::F6, 1, 1},
     false, Run::Poll, "\\qmv\\dador\\Duvaru.exe", 3, "\\qmv\\dador", false, true},
    {{"cmdJustalS", "階･部位別カプラ集計 (0)", VbKey::D0, 2, 1},
     false, Run::Poll, "\\qmv\\dador\\Justal.exe", 3, "\\qmv\\dador", false, true},
    {{"cmdVozarez", "階･部位別切断集計(1) ", VbKey::D0 + 1, 3, 1},
     false, Run::Poll, "\\qmv\\dador\\Vozarez.exe", 3, "\\qmv\\dador", false, true},
    {{"cmdKaiBuiK", "階別･部位別集計（F10）", VbKey::F10, 4, 1},
     true, Run::Poll, "\\qmv\\DadorTM\\Osbrin1.exe 4", 1, "", false, false},
    {{"cmdTouroS", " 登 録 名 集 計 （F12）", VbKey::F12, 5, 1},
     false, Run::Start, "\\qmv\\dorvan2.exe", 3, "\\qmv", true, false},
    {{"cmdElbquin", " 全 現 場 集 計 (F2）", VbKey::F2, MenuEntry::kFrameRow, 0},
     false, Run::Wait, "\\qmv\\Elbquin.exe", 1, "\\qmv", true, false},
    {{"cmdKjKWXLFB", " 工 事 別 集 計 (F11）", VbKey::F11, MenuEntry::kFrameRow, 1},
     false, Run::Wait, "\\qmv\\Taskern.exe", 1, "\\qmv", true, false},
    {{"cmdExit", "   終          了     (ESC)", VbKey::Escape, 7, 1},
     true, Run::Form, "SUBMENU", 0, "", true, false},
};

// The labels under the two CSV tallies.
const char* const kCsvLabels[][2] = {
    {"lblElbquin", "［指定した日付でCSVﾌｧｲﾙ作成］"},
    {"lblTaskern", "［加工日・出荷日・階別・部位別］"},
};

// Hidden in the main program, whatever their design state.
const char* const kNotInZoriri[] = {"cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS",
                                    "cmdJustalS",      "cmdDuvaruS",         "cmdVozarez"};
} // namespace

JSMENU::JSMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("重量集計メニュー"))
{
    setStyleSheet(QStringLiteral("qmv--zoriri--JSMENU { background-color: #FFE0C0; }"));
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("重量集計メニュー"));
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    auto* csv = new QGroupBox(QStringLiteral(" ＣＳＶデータ書き出し機能付き "), this);
    csv->setObjectName(QStringLiteral("fraCsv"));
    auto* csvGrid = new QGridLayout(csv);
    grid->addWidget(csv, 6, 0, 1, 2);

    const auto actionOf = [this](const Entry& e) -> std::function<void()> {
        const QString target = QString::fromLatin1(e.target);
        const QString folder = QString::fromLatin1(e.folder);
        const int style = e.windowStyle;
        switch (e.run) {
        case Run::Form:
            return [this, target] { leaveFor(target, Leave::HideFirst); };
        case Run::Poll:
            return [this, target, style, folder] { runPoll(target, style, folder); };
        case Run::Wait:
            return [this, target, style, folder] { runWait(target, style, folder); };
        case Run::Start:
            break;
        }
        return [this, target, style, folder] { startDetached(target, style, folder); };
    };
    std::vector<MenuEntry> places;
    for (const Entry& e : kEntries)
        places.push_back(e.place);
    addEntries(grid, csvGrid, places, [&actionOf](const MenuEntry& m) {
        for (const Entry& e : kEntries)
            if (e.place.button == m.button)
                return actionOf(e);
        return std::function<void()>();
    });
    for (const Entry& e : kEntries)
        button(QString::fromLatin1(e.place.button))->setVisible(e.shown);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kCsvLabels[i][1]), csv);
        label->setObjectName(QString::fromLatin1(kCsvLabels[i][0]));
        csvGrid->addWidget(label, 1, i);
    }
    addFooter(QStringLiteral("lblHint"),
              QStringLiteral("F1 ～ F12 ・ 0　キーで選択して下さい（マウスクリックでも可）　　　　ESC：終了"));
}

void JSMENU::readShukkabiMode()
{
    m_app.session.ShukkabiMode = shared::readSwitch(QStringLiteral("ShukkabiMode"));
    button(QStringLiteral("cmdKaiBuiK"))->setVisible(m_app.session.ShukkabiMode == 2);
}

void JSMENU::Form_Load()
{
    // In the main program only the reduced set of keys is the menu's; the
    // others pass on. A key runs its button also while the button is hidden.
    const bool zoriri = m_app.session.PrgMode == QLatin1String("JR");
    for (const Entry& e : kEntries) {
        if (!zoriri || e.keyInZoriri)
            bindKey(e.place.key, QString::fromLatin1(e.place.button));
        if (e.addOn)
            m_installed.insert(QString::fromLatin1(e.place.button), ProcessRunner::instance().isInstalled(
                                                                  CommandLine::parse(QString::fromLatin1(e.target)).program));
    }
    readShukkabiMode();
    CenterForm(this);
    setKeyPreview(true);
}

void JSMENU::Form_Activate()
{
    m_app.Zaisitu_Kubun = 0;
    m_app.Zairyou_Kubun = 0;
    readShukkabiMode();
    if (m_app.session.PrgMode != QLatin1String("JR")) {
        for (auto it = m_installed.constBegin(); it != m_installed.constEnd(); ++it)
            button(it.key())->setVisible(it.value());
        return;
    }
    for (const char* name : kNotInZoriri)
        button(QString::fromLatin1(name))->hide();
    findChild<QGroupBox*>(QStringLiteral("fraCsv"))->hide();
}

} // namespace qmv::zoriri
