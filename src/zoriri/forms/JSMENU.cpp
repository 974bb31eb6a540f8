#include "zoriri/forms/JSMENU.h"

#include "platform/process/ProcessRunner.h"
#include "zoriri/engine/StartUp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("JSMENU");
const QString kQmv = QStringLiteral("\\qmv");
const QString kDador = QStringLiteral("\\qmv\\dador");

// The four add-ons whose buttons the processing-list program shows only
// when they are installed.
struct AddOn {
    const char* button;
    const char* program;
};
const AddOn kAddOns[] = {
    {"cmdVeredeS", "\\qmv\\DADOR\\Verede.exe"},
    {"cmdJustalS", "\\qmv\\DADOR\\Justal.exe"},
    {"cmdDuvaruS", "\\qmv\\DADOR\\Duvaru.exe"},
    {"cmdVozarez", "\\qmv\\DADOR\\Vozarez.exe"},
};
} // namespace

JSMENU::JSMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("重量集計メニュー"))
{
    setStyleSheet(QStringLiteral("qmv--zoriri--JSMENU { background-color: #FFE0C0; }"));
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("重量集計メニュー"));
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    auto poll = [this](const QString& program) { return [this, program] { runPoll(program, 3, kDador); }; };
    auto tally = [this](const QString& form) { return [this, form] { leaveFor(form, Leave::HideFirst); }; };
    addButton(grid, 0, 0, QStringLiteral("cmdShuukei"), QStringLiteral("一   括   集   計      (F1)"),
              tally(QStringLiteral("JS")));
    addButton(grid, 1, 0, QStringLiteral("cmdPGShuukei"), QStringLiteral("頁  行  別  集  計    (F3)"),
              tally(QStringLiteral("PGJS")));
    addButton(grid, 2, 0, QStringLiteral("cmdKeijoShuukei"), QStringLiteral("形状別 一括 集計    (F5)"),
              tally(QStringLiteral("KEIJOJS")));
    addButton(grid, 3, 0, QStringLiteral("cmdKeijoPGShuukeia"), QStringLiteral("形状別 頁行別 集計(F7)"),
              tally(QStringLiteral("PKEIJOJS")));
    addButton(grid, 4, 0, QStringLiteral("cmdKaiShuukei"), QStringLiteral("階    別    集    計 (F8)"),
              tally(QStringLiteral("KAIJS")));
    addButton(grid, 5, 0, QStringLiteral("cmdBuiShuukei"), QStringLiteral("部  位  別  集  計  (F9)"),
              tally(QStringLiteral("BUIJS")));
    addButton(grid, 0, 1, QStringLiteral("cmdVeredeS"), QStringLiteral("階･部位別圧接集計  (F4)"),
              poll(QStringLiteral("\\qmv\\dador\\Verede.exe")));
    addButton(grid, 1, 1, QStringLiteral("cmdDuvaruS"), QStringLiteral("階･部位別定着板集計(F6)"),
              poll(QStringLiteral("\\qmv\\dador\\Duvaru.exe")))
        ->hide();
    addButton(grid, 2, 1, QStringLiteral("cmdJustalS"), QStringLiteral("階･部位別カプラ集計 (0)"),
              poll(QStringLiteral("\\qmv\\dador\\Justal.exe")))
        ->hide();
    addButton(grid, 3, 1, QStringLiteral("cmdVozarez"), QStringLiteral("階･部位別切断集計(1) "),
              poll(QStringLiteral("\\qmv\\dador\\Vozarez.exe")))
        ->hide();
    addButton(grid, 4, 1, QStringLiteral("cmdKaiBuiK"), QStringLiteral("階別･部位別集計（F10）"),
              [this] { runPoll(QStringLiteral("\\qmv\\DadorTM\\Osbrin1.exe 4"), 1, QString()); })
        ->hide();
    addButton(grid, 5, 1, QStringLiteral("cmdTouroS"), QStringLiteral(" 登 録 名 集 計 （F12）"),
              [this] { startDetached(QStringLiteral("\\qmv\\dorvan2.exe"), 3, kQmv); });

    auto* csv = new QGroupBox(QStringLiteral(" ＣＳＶデータ書き出し機能付き "), this);
    csv->setObjectName(QStringLiteral("fraCsv"));
    auto* csvGrid = new QGridLayout(csv);
    addButton(csvGrid, 0, 0, QStringLiteral("cmdElbquin"), QStringLiteral(" 全 現 場 集 計 (F2）"),
              [this] { runWait(QStringLiteral("\\qmv\\Elbquin.exe"), 1, kQmv); });
    auto* l1 = new QLabel(QStringLiteral("［指定した日付でCSVﾌｧｲﾙ作成］"), csv);
    l1->setObjectName(QStringLiteral("lblElbquin"));
    csvGrid->addWidget(l1, 1, 0);
    addButton(csvGrid, 0, 1, QStringLiteral("cmdKjKWXLFB"), QStringLiteral(" 工 事 別 集 計 (F11）"),
              [this] { runWait(QStringLiteral("\\qmv\\Taskern.exe"), 1, kQmv); });
    auto* l2 = new QLabel(QStringLiteral("［加工日・出荷日・階別・部位別］"), csv);
    l2->setObjectName(QStringLiteral("lblTaskern"));
    csvGrid->addWidget(l2, 1, 1);
    grid->addWidget(csv, 6, 0, 1, 2);

    addButton(grid, 7, 1, QStringLiteral("cmdExit"), QStringLiteral("   終          了     (ESC)"),
              [this] { leaveFor(QStringLiteral("SUBMENU"), Leave::HideFirst); });
    addFooter(QStringLiteral("lblHint"),
              QStringLiteral("F1 ～ F12 ・ 0　キーで選択して下さい（マウスクリックでも可）　　　　ESC：終了"));
}

void JSMENU::readShukkabiMode()
{
    m_app.session.ShukkabiMode =
        startup::setting16(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), 0);
    button(QStringLiteral("cmdKaiBuiK"))->setVisible(m_app.session.ShukkabiMode == 2);
}

void JSMENU::Form_Load()
{
    // In the main program only the reduced set of keys is the menu's; the
    // others pass on. A key runs its button also while the button is hidden.
    struct Key {
        int key;
        const char* button;
        bool inZoriri;
    };
    static const Key keys[] = {
        {VbKey::F1, "cmdShuukei", true},       {VbKey::F2, "cmdElbquin", false},
        {VbKey::F3, "cmdPGShuukei", true},     {VbKey::F4, "cmdVeredeS", false},
        {VbKey::F5, "cmdKeijoShuukei", false}, {VbKey::F6, "cmdDuvaruS", false},
        {VbKey::F7, "cmdKeijoPGShuukeia", false}, {VbKey::F8, "cmdKaiShuukei", true},
        {VbKey::F9, "cmdBuiShuukei", true},    {VbKey::F10, "cmdKaiBuiK", true},
        {VbKey::F11, "cmdKjKWXLFB", false},    {VbKey::F12, "cmdTouroS", false},
        {VbKey::D0, "cmdJustalS", false},      {VbKey::D0 + 1, "cmdVozarez", false},
        {VbKey::Escape, "cmdExit", true},
    };
    const bool zoriri = m_app.session.PrgMode == QLatin1String("JR");
    for (const Key& k : keys)
        if (!zoriri || k.inZoriri)
            bindKey(k.key, QString::fromLatin1(k.button));

    readShukkabiMode();
    for (const AddOn& a : kAddOns)
        m_installed.insert(QString::fromLatin1(a.button),
                           ProcessRunner::instance().isInstalled(QString::fromLatin1(a.program)));
    CenterForm(this);
    setKeyPreview(true);
}

void JSMENU::Form_Activate()
{
    m_app.Zaisitu_Kubun = 0;
    m_app.Zairyou_Kubun = 0;
    readShukkabiMode();
    if (m_app.session.PrgMode != QLatin1String("JR")) {
        for (const AddOn& a : kAddOns) {
            const QString name = QString::fromLatin1(a.button);
            button(name)->setVisible(m_installed.value(name));
        }
        return;
    }
    for (const char* name : {"cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS", "cmdJustalS", "cmdDuvaruS",
                             "cmdVozarez"})
        button(QString::fromLatin1(name))->hide();
    findChild<QGroupBox*>(QStringLiteral("fraCsv"))->hide();
}

} // namespace qmv::zoriri
