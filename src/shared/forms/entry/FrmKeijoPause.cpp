#include "shared/forms/entry/FrmKeijoPause.h"

#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "shared/forms/entry/DADOR.h"

#include "shared/forms/entry/ShapeFormLook.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace qmv::shared {

namespace {

const QString kName = QStringLiteral("FrmKeijoPause");

DADOR* entryForm(Navigator& nav)
{
    return qobject_cast<DADOR*>(nav.form(QStringLiteral("DADOR")));
}

} // namespace

FrmKeijoPause::FrmKeijoPause(Navigator& nav, const entry::EntryContext& context) : Form(nav, kName), m_ctx(context)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("形状の連続修正　一時停止"));
    setFixedSize(twipsPx(9120), twipsPx(3945));
    setBackColour(this, 0x00C0FFFF);

    struct Line {
        int index, top, width;
        quint32 colour;
        const char* text;
    };
    const Line lines[] = {
        {0, 270, 8000, 0x00C00000, "形状の修正処理が、連続して２００回 実行されましたので、一時"},
        {5, 675, 7980, 0x00C00000, "中断されました。"},
        {1, 1215, 8565, 0x00C00000, "引き続いて修正処理を行うために、『修正処理を続行する』ボタンを"},
        {2, 1620, 8025, 0x00C00000, "クリックして下さい。"},
        {3, 2925, 8025, 0x00000080, "修正処理を続行するには、再び形状の画面が表示されるまで"},
        {4, 3330, 8070, 0x00000080, "お待ち下さい。"},
    };
    QFont mincho(mapFontName(QStringLiteral("ＭＳ Ｐ明朝")));
    mincho.setPointSizeF(14.25);
    mincho.setBold(true);
    for (const Line& l : lines) {
        auto* label = new QLabel(QString::fromUtf8(l.text), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(l.index));
        label->setGeometry(twipsPx(405), twipsPx(l.top), twipsPx(l.width), twipsPx(375));
        label->setFont(mincho);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, QColor(vbColor(qint64(l.colour))));
        label->setPalette(lp);
    }
    auto* button = new QPushButton(QStringLiteral("修正処理を続行する"), this);
    button->setObjectName(QStringLiteral("SSCommand1"));
    button->setGeometry(twipsPx(2520), twipsPx(2160), twipsPx(3345), twipsPx(555));
    QFont gothic(mapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    gothic.setPointSizeF(14.25);
    gothic.setBold(true);
    button->setFont(gothic);
    // The window's one control has the keyboard: Enter presses it, as Space
    // does, the way a focused command button answers Enter.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    setKeyPreview(true);
}

bool FrmKeijoPause::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    // Esc closes the pause, and its close is its one button.
    if (vbKey != VbKey::Escape)
        return false;
    SSCommand1_Click();
    return true;
}

QString FrmKeijoPause::countText(int32_t total)
{
    return QStringLiteral("形状の修正処理は、連続して") + vb::ToWide(QString::number(total)) +
           QStringLiteral("回 実行されましたので、一時");
}

void FrmKeijoPause::Form_Load()
{
    CenterForm(this);
}

void FrmKeijoPause::Form_Activate()
{
    if (DADOR* f = entryForm(navigator())) {
        f->armCorrectionResume();
        f->grid()->Refresh();
    }
    control<QLabel>(QStringLiteral("Label1(0)"))->setText(countText(m_ctx.state.KeijoRenzokuTotal));
    control<QPushButton>(QStringLiteral("SSCommand1"))->setFocus();
}

void FrmKeijoPause::closeEvent(QCloseEvent* event)
{
    // The window manager's close carries the run on as the button does; a
    // close the program makes (its unload) goes the usual way.
    if (event->spontaneous() && isVisible() && navigator().form(kName) == this) {
        event->ignore();
        SSCommand1_Click();
        return;
    }
    Form::closeEvent(event);
}

void FrmKeijoPause::SSCommand1_Click()
{
    DADOR* f = entryForm(navigator());
    if (f)
        f->grid()->setCol(DADOR::PosPageRow);
    navigator().hide(kName);
    // The entry form's timer picks the request up and walks on to the shape column.
    if (f)
        f->resumeCorrection();
    navigator().unload(kName);
}

} // namespace qmv::shared
