#include "dador/forms/DadorTMF.h"

#include "platform/core/SettingsStore.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qmv::dador {

namespace {
const QString kName = QStringLiteral("DadorTMF");
}

DadorTMF::DadorTMF(Navigator& nav, DadorApp& app)
    : MenuForm(nav, app.shared, kName, QStringLiteral("職長・加工日集計"))
{
    addProjectLine(std::nullopt);
    auto* weights = new QGroupBox(QStringLiteral("集計内容"), this);
    auto* wl = new QHBoxLayout(weights);
    m_tei = new QRadioButton(QStringLiteral("定尺重量"), weights);
    m_tei->setObjectName(QStringLiteral("TeiOpt"));
    m_tori = new QRadioButton(QStringLiteral("取付け重量"), weights);
    m_tori->setObjectName(QStringLiteral("ToriOpt"));
    wl->addWidget(m_tei);
    wl->addWidget(m_tori);
    connect(m_tei, &QRadioButton::clicked, this, [this] { setWeights(0); });
    connect(m_tori, &QRadioButton::clicked, this, [this] { setWeights(1); });
    m_body->addWidget(weights);
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    struct Entry {
        int key;
        const char* name;
        const char* caption;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {VbKey::F1, "cmdDadorREP", "加工データ転送 （F１）", [this] { runBeside(QStringLiteral("\\QMV\\DadorTM\\Kivrune.exe")); }},
        {VbKey::F3, "cmdTokuiK", "得意先別集計　　　（F3）", [this] { runTally(1); }},
        {VbKey::F4, "cmdKaiBuiK", "階別･部位別集計　（F4）", [this] { runTally(4); }},
        {VbKey::F5, "cmdSyokuNK", "職長別日報集計　 （F5）", [this] { runTally(6); }},
        {VbKey::F6, "cmdSyokuDK", "職長別出来高　     (F6）", [this] { runTally(8); }},
        {VbKey::F7, "cmdSyokuGK", "職長別月報集計   （F7）", [this] { runTally(10); }},
        {VbKey::F8, "cmdZSyokuDK", "全職長別出来高   （F8）", [this] { runTally(12); }},
        {VbKey::F9, "cmdDadorDEL", "データごわさん （F9）", [this] { runBeside(QStringLiteral("\\QMV\\DadorTM\\Kivrost.exe")); }},
        {VbKey::Escape, "cmdMainMenu", "タ  イ  ト  ル （ESC）", [this] { navigator().hide(kName); }},
    };
    int row = 0;
    for (const Entry& e : entries) {
        addButton(grid, row++, 0, QString::fromLatin1(e.name), QString::fromUtf8(e.caption), e.action);
        bindKey(e.key, QString::fromLatin1(e.name));
    }
    addFooter(QStringLiteral("MSGB"), QStringLiteral("F1　～　F8　のキーで選択して下さい（マウスクリックでも可） "));
    setSwallowOtherKeys(true);
}

void DadorTMF::showProject()
{
    MenuForm::showProject();
    m_lblKojNo->setText(QString::number(m_app.session.CurKojNo));
}

void DadorTMF::Form_Load()
{
    showProject();
    CenterForm(this);
    setKeyPreview(true);
}

void DadorTMF::Form_Activate()
{
    showProject();
    (m_app.TeijyakuToritsuke == 0 ? m_tei : m_tori)->setChecked(true);
}

void DadorTMF::setWeights(int16_t kind)
{
    m_app.TeijyakuToritsuke = kind;
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("加工日集計"), QStringLiteral("定尺／取付"),
                          QString::number(kind));
}

void DadorTMF::runTally(int kind)
{
    const QString command = kTally + QLatin1Char(' ') + QString::number(kind);
    if (sayIfNotInstalled(kTally))
        return;
    hiddenWhile([&] {
        QApplication::processEvents();
        runWait(command, 0, QString());
    });
}

void DadorTMF::runBeside(const QString& program)
{
    runPoll(program, 1, QString());
}

} // namespace qmv::dador
