/*
 * Shows three groups of radio buttons over three switches and passes each click to choose(), which
 * stores the switch and then sets the program's variable. Form_Load reads the switches again at
 * the opening and checks the matching buttons. The buttons are found by object name, so the names
 * given in the constructor and those in Form_Load must stay the same.
 */
#include "shared/forms/SETJS.h"

#include "platform/core/MessageService.h"
#include "shared/FileProblems.h"
#include "shared/SwitchSet.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qmv::shared {

// Writes through the three pointers without a test, so the caller must have set them all.
void readTallyPrintOptions(const TallyPrintOptions& options)
{
    *options.Hizuke_Hyouki = readSwitch(QStringLiteral("Hizuke_Hyouki"));
    *options.Taihi_Koumoku = readSwitch(QStringLiteral("Taihi_Koumoku"));
    *options.Suuryou_Title = readSwitch(QStringLiteral("Suuryou_Title"));
}

// m_options copies the pointers, not the values, so the variables behind them must outlive the
// screen.
SETJS::SETJS(Navigator& nav, TallyPrintOptions options)
    : Form(nav, QStringLiteral("SETJS")), m_options(options)
{
    setObjectName(QStringLiteral("SETJS"));
    setWindowTitle(QStringLiteral("その他設定"));
    setStyleSheet(QStringLiteral("QWidget#SETJS { background: rgb(192, 255, 192); }"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("重 量 集 計 印 刷 設 定"), this);
    head->setObjectName(QStringLiteral("SSPanel1"));
    head->setAlignment(Qt::AlignCenter);
    head->setFrameShape(QFrame::Panel);
    QFont big = head->font();
    big.setPointSize(20);
    big.setBold(true);
    head->setFont(big);
    layout->addWidget(head);

    struct Option {
        const char* name;
        const char* caption;
        int16_t value;
    };
    // Builds one group box; the radio buttons exclude each other because they share that box as
    // parent. switchName is kept as a bare pointer by the click handlers, so it must be a string
    // literal or live as long.
    auto group = [&](const char* frame, const char* caption, const char* switchName, int16_t* value,
                     std::initializer_list<Option> items) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        box->setObjectName(QString::fromLatin1(frame));
        auto* v = new QVBoxLayout(box);
        for (const Option& o : items) {
            auto* b = new QRadioButton(QString::fromUtf8(o.caption), box);
            b->setObjectName(QString::fromLatin1(o.name));
            v->addWidget(b);
            const int16_t chosen = o.value;
            // clicked comes from the user and not from setChecked(), so the selection made in
            // Form_Load stores nothing. The handler copies what it needs, since the loop's
            // variables are gone when it runs.
            connect(b, &QRadioButton::clicked, this, [this, switchName, value, chosen] {
                choose(switchName, value, chosen);
            });
        }
        layout->addWidget(box);
    };
    group("Frame2", "日付の表記", "Hizuke_Hyouki", m_options.Hizuke_Hyouki,
          {{"optAD", "西暦", 1}, {"optNenGou", "和暦", 2}});
    group("Frame1", "対比表の印字項目", "Taihi_Koumoku", m_options.Taihi_Koumoku,
          {{"ssoTaihiA", "太さ - 定重 - 取重 - 差引 - 圧接", 1},
           {"ssoTaihiB", "太さ - 定重 - 圧接", 2},
           {"ssoTaihiC", "太さ - 取重 - 圧接", 3}});
    group("Frame3", "数量表の印字タイトル", "Suuryou_Title", m_options.Suuryou_Title,
          {{"ssoTitleA", "合計数量表", 1}, {"ssoTitleB", "材料明細表", 2}});

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("SSPanel2"));
    auto* h = new QHBoxLayout(bottom);
    auto* exit = new QPushButton(QStringLiteral("終 了 （Esc）"), bottom);
    exit->setObjectName(QStringLiteral("btnExit"));
    connect(exit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    h->addWidget(exit);
    auto* msg = new QLabel(QStringLiteral("メッセージ"), bottom);
    msg->setObjectName(QStringLiteral("lblMsg"));
    h->addWidget(msg, 1);
    layout->addWidget(bottom);
    layout->addStretch(1);
}

void SETJS::Form_Load()
{
    readTallyPrintOptions(m_options);
    auto select = [this](const char* name) { control<QRadioButton>(QString::fromLatin1(name))->setChecked(true); };
    // A value outside what this screen writes shows as its group's last option.
    select(*m_options.Hizuke_Hyouki == 1 ? "optAD" : "optNenGou");
    // A stored 7 checks ssoTaihiC here, but the variable keeps 7 until an option is clicked.
    select(*m_options.Taihi_Koumoku == 1   ? "ssoTaihiA"
           : *m_options.Taihi_Koumoku == 2 ? "ssoTaihiB"
                                           : "ssoTaihiC");
    select(*m_options.Suuryou_Title == 1 ? "ssoTitleA" : "ssoTitleB");
    FillScreen(this);
    setKeyPreview(true);
}

bool SETJS::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey != VbKey::Escape)
        return false;
    btnExit_Click();
    return true;
}

void SETJS::choose(const char* switchName, int16_t* value, int16_t chosen)
{
    // The store comes first: when it fails, the message is shown and the program's variable keeps
    // its old value, so it does not run ahead of what is stored.
    if (!saveSwitch(switchDef(QString::fromLatin1(switchName)), QString::number(chosen))) {
        MsgBox(iniWriteFailureText(QStringLiteral("設定を保存できませんでした。")), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    *value = chosen;
}

void SETJS::btnExit_Click()
{
    navigator().unload(formName());
}

} // namespace qmv::shared
