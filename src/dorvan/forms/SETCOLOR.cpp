#include "dorvan/forms/SETCOLOR.h"

#include "dorvan/engine/StartUp.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ColorBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qmv::dorvan {

SETCOLOR::SETCOLOR(Navigator& nav, DorvanApp& app) : Form(nav, QStringLiteral("SETCOLOR")), m_app(app)
{
    setWindowTitle(QStringLiteral("太さ色設定"));
    setStyleSheet(QStringLiteral("qmv--dorvan--SETCOLOR { background-color: #C0FFC0; }"));
    auto* grid = new QGridLayout(this);
    const auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Label1"), QStringLiteral("行の背景色")), 0, 0);
    m_row = new ColorBox(QStringLiteral("picRowColor"), this);
    m_row->setDialogTitle(QStringLiteral("色選択"));
    m_row->setMinimumSize(60, 30);
    grid->addWidget(m_row, 0, 1);
    grid->addWidget(label(QStringLiteral("Label2"), QStringLiteral("文字の色")), 1, 0);
    m_text = new ColorBox(QStringLiteral("picForeColor"), this);
    m_text->setDialogTitle(QStringLiteral("色選択"));
    m_text->setMinimumSize(60, 30);
    grid->addWidget(m_text, 1, 1);
    grid->addWidget(label(QStringLiteral("Label3"),
                          QStringLiteral("カラー・パッレトは、太さの右側の箱をクリックすると表示します。")),
                    2, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("lblMsg"), QString()), 3, 0, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("登 録 終 了 （F1）"), this);
    ok->setObjectName(QStringLiteral("btnRejist"));
    grid->addWidget(ok, 4, 0);
    auto* cancel = new QPushButton(QStringLiteral("取     消 （Esc）"), this);
    cancel->setObjectName(QStringLiteral("btnExit"));
    grid->addWidget(cancel, 4, 1);
    connect(ok, &QPushButton::clicked, this, [this] { store(); });
    connect(cancel, &QPushButton::clicked, this, [this] { leave(); });
}

void SETCOLOR::Form_Load()
{
    control<QLabel>(QStringLiteral("lblMsg"))->setText(QStringLiteral("色を変更したい四角をマウスでクリックし下さい。"));
    // A missing key shows the colour the grids use without it, so that F1
    // without changes cannot store black on black.
    m_row->setColor(readRowColour(QStringLiteral("行の背景色"), kDefaultRowBackColor));
    m_text->setColor(readRowColour(QStringLiteral("文字の色"), kDefaultRowTextColor));
    setKeyPreview(true);
    // The keyboard starts on the first colour box, where Enter does nothing:
    // on 登録終了 an Enter would store the colours and end the dialog.
    m_row->setFocus();
}

bool SETCOLOR::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey == VbKey::F1) {
        store();
        return true;
    }
    if (vbKey == VbKey::Escape) {
        leave();
        return true;
    }
    return false;
}

void SETCOLOR::store()
{
    // Colour numbers as the window system orders them: red in the low byte.
    const QList<Ini::KeyValue> entries = {
        {QStringLiteral("zev"), QStringLiteral("行の背景色"), QString::number(m_row->color())},
        {QStringLiteral("zev"), QStringLiteral("文字の色"), QString::number(m_text->color())},
    };
    Ini::WritePrivateProfileStrings(entries, kZavuvIni);
    leave();
}

void SETCOLOR::leave()
{
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.showModal(QStringLiteral("SETJS"));
}

} // namespace qmv::dorvan
