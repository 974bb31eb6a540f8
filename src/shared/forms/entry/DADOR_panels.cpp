// The entry form's panels and where they stand. A line panel floats over
// the list under its current row while the row's cells are typed, so the
// row itself and the line above it stay in sight; under the last row on
// screen it reaches into the band kept free under the list. The range panel
// of F3 and F4, its result line and the date/foreman frame of F9 stand in
// that band; the progress and completion notice stands where the buttons do
// (they are hidden while it shows), or where the list was while the list is
// hidden.

#include "shared/forms/entry/DADOR.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/EntryPanels.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace qmv::shared {

using namespace entry_panels;

namespace {

// Pixels inside a panel's frame.
constexpr int kPad = 3;

// Lets a panel's owner hear when the panel is shown.
class OnShow : public QObject {
public:
    OnShow(QObject* parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

void DADOR::buildPanels()
{
    const int gap = px(100);

    // The member panel: the mode on the left, the captions over the boxes.
    auto* bkmf = panel(this, "pnlBKMF", true);
    QLabel* mode = caption(bkmf, "LblAddUpdate", QStringLiteral("修正"));
    mode->setText(QStringLiteral("新規"));
    const std::pair<const char*, const char*> headings[] = {
        {"Label11", "部位"}, {"Label10", "階"}, {"Label9", "名称"}, {"Label8", "符号"}};
    for (const auto& [name, text] : headings)
        caption(bkmf, name, QString::fromUtf8(text));
    const std::pair<const char*, int> boxes[] = {{"txtBui", 540},   {"txtKai", 540},    {"txtMeisyoNo", 540},
                                                 {"txtMeisyo", 1500}, {"txtFugoNo", 540}, {"txtFugo", 1250}};
    const int boxTop = kPad + control<QLabel>(QStringLiteral("Label11"))->height();
    int boxHeight = 0;
    for (const auto& [name, width] : boxes) {
        TextBox* t = sizedBox(bkmf, name, px(width));
        t->move(0, boxTop);
        boxHeight = t->height();
    }
    // The member's and the floor's names beside their boxes.
    for (const auto& [name, width] : {std::pair{"lblBui", 1500}, std::pair{"lblKai", 1230}}) {
        QLabel* l = label(bkmf, name);
        l->setFixedSize(px(width), mode->height());
        l->move(0, boxTop + (boxHeight - l->height()) / 2);
    }
    bkmf->resize(px(6000), boxTop + boxHeight + kPad);
    mode->move(kPad + px(30), (bkmf->height() - mode->height()) / 2);
    lineBox("txtBui")->move(mode->x() + mode->width() + gap, boxTop);
    layoutLineHead();

    // The grid lines: 通り1 通 通り2 ～ 通り3, as the list shows them.
    auto* tori = panel(this, "pnlTori", true);
    TextBox* tori1 = sizedBox(tori, "txtTori1", px(1300));
    const int toriRight = lineUp({tori1, caption(tori, "lblTori1", QStringLiteral("通")), sizedBox(tori, "txtTori2", px(700)),
                                  caption(tori, "lblTori2", QStringLiteral("～")), sizedBox(tori, "txtTori3", px(700))},
                                 kPad + px(60), kPad, tori1->height(), px(60));
    tori->resize(toriRight + px(60) + kPad, tori1->height() + 2 * kPad);

    // The boxes of the diameter and of the quantities: a caption over a box.
    struct P { const char* panel; const char* text; const char* boxName; };
    const P entryPanels[] = {
        {"pnlFutosa", "D", "txtFutosa"},  {"pnlKirisun", "切寸法", "txtKirisun"}, {"pnlHonsu", "本数", "txtHonsu"},
        {"pnlKasho", "ヶ所", "txtKasho"}, {"pnlHontei", "本/定", "txtHontei"},
    };
    for (const P& p : entryPanels) {
        auto* pn = panel(this, p.panel, true);
        QLabel* c = caption(pn, (QByteArray("lbl") + p.panel).constData(), QString::fromUtf8(p.text));
        c->move(kPad + 1, kPad);
        TextBox* b = sizedBox(pn, p.boxName, px(900));
        b->move(kPad + px(60), c->y() + c->height());
        pn->resize(b->x() + b->width() + px(60) + kPad, b->y() + b->height() + kPad);
    }
    auto* assetu = panel(this, "pnlAssetu", true);
    QLabel* weld = caption(assetu, "lblAssetu", QStringLiteral("圧接"));
    weld->move(kPad + 1, kPad);
    const int weldTop = weld->y() + weld->height();
    TextBox* weldBox = sizedBox(assetu, "txtAssetu", px(450));
    weldBox->move(px(60), weldTop);
    caption(assetu, "lblATUFutosa", QStringLiteral("太さ"))->move(px(560), kPad);
    sizedBox(assetu, "txtATUFutosa", px(450))->move(px(560), weldTop);
    assetu->resize(px(1155), weldTop + weldBox->height() + kPad);

    panel(this, "PnlRequestEnter", true)->resize(px(3000), px(400));

    // The range panel of F3 and F4: the range on one line, the hint under it.
    auto* copy = panel(this, "pnlCopy", false);
    const QList<QWidget*> range =
        rangeLine(copy, {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"}, "lblCopy", px(984));
    const int rangeHeight = range.at(1)->height();
    const int copyRight = lineUp(range, kPad + px(60), kPad, rangeHeight, px(60));
    QLabel* hint = label(copy, "lblCopyMsg1");
    // Room for the longest of what it says.
    const int hintWidth = widestText(hint, {QStringLiteral("[終頁]を入力して下さい、   [↑]=開始行、   [End]=終了"),
                                            QStringLiteral("[終行]を入力して下さい、   [↑]=終了頁、   [End]=終了"),
                                            QStringLiteral("終了 頁行　が　最終 頁行を超えています"),
                                            QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！")});
    hint->setFixedSize(hintWidth + 4, hint->sizeHint().height());
    hint->move(kPad + px(60), kPad + rangeHeight + 1);
    copy->resize(std::max(copyRight, hint->x() + hint->width()) + px(60) + kPad, hint->y() + hint->height() + kPad);

    // Its result line.
    auto* delMes = panel(this, "pnlDelMes", false);
    QLabel* result = label(delMes, "lblDelMsg1");
    result->setFixedSize(widestText(result, {QStringLiteral("行複写完了"), QStringLiteral("行削除完了")}) + 4,
                         result->sizeHint().height());
    result->move(kPad + px(60), kPad + 1);
    delMes->resize(result->x() + result->width() + px(60) + kPad, result->height() + 2 * kPad + 2);

    // The progress and completion notice: its caption, and the bar while an
    // operation counts; as large as what it shows.
    auto* progress = panel(this, "SSPanel3", false);
    auto* notice = new QVBoxLayout(progress);
    notice->setSizeConstraint(QLayout::SetFixedSize);
    notice->setContentsMargins(px(120), px(60), px(120), px(60));
    notice->addWidget(label(progress, "lblSSPanel3"));
    auto* bar = new QProgressBar(progress);
    bar->setObjectName(QStringLiteral("AddProgBar1"));
    bar->setFixedWidth(px(3900));
    bar->hide();
    notice->addWidget(bar);
    progress->installEventFilter(new OnShow(progress, [this] { placeNotice(); }));

    // The processing date and foreman with the range they go on (F9).
    auto* tmsd = panel(this, "DadorTMSD", false);
    TextBox* era = sizedBox(tmsd, "DadorG", px(400));
    const QList<QWidget*> date = {
        caption(tmsd, "lblTMSD0", QStringLiteral("加工日")), era, sizedBox(tmsd, "DadorY", px(500)),
        caption(tmsd, "lblTMSD1", QStringLiteral("年")), sizedBox(tmsd, "DadorM", px(500)),
        caption(tmsd, "lblTMSD2", QStringLiteral("月")), sizedBox(tmsd, "DadorD", px(500)),
        caption(tmsd, "lblTMSD3", QStringLiteral("日")), caption(tmsd, "lblTMSD4", QStringLiteral("職長No")),
        sizedBox(tmsd, "SyokuT", px(600))};
    const QList<QWidget*> dateRange =
        rangeLine(tmsd, {"txtKaSstaPage", "txtKaSstaGyo", "txtKaSendPage", "txtKaSendGyo"}, "lblTMSDRange", px(984));
    const int tmsdRight = lineUp(date + dateRange, kPad + px(60), kPad, era->height(), px(60));
    tmsd->resize(tmsdRight + px(60) + kPad, era->height() + 2 * kPad);

    // The band under the list takes the highest of what stands in it.
    m_panelBand = 0;
    for (const char* name : {"pnlBKMF", "pnlTori", "pnlFutosa", "pnlKirisun", "pnlHonsu", "pnlKasho", "pnlHontei",
                             "pnlAssetu", "pnlCopy", "pnlDelMes", "DadorTMSD"})
        m_panelBand = std::max(m_panelBand, control<QWidget>(QString::fromUtf8(name))->height());
    m_panelBand += px(60);

    m_underRow = new UnderRow(this, m_grid);
}

void DADOR::layoutLineHead()
{
    // Left to right from the member box: a companion 50 twips right of its
    // box, the next box 150 twips on (from the companion's left edge when it
    // is hidden), each caption over its box.
    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    auto w = [this](const char* n) { return control<QWidget>(QString::fromUtf8(n)); };
    auto setLeft = [&](const char* n, int left) { w(n)->move(left, w(n)->y()); };
    auto rightOf = [&](const char* n) { return w(n)->x() + w(n)->width(); };
    auto next = [&](const char* companion) {
        return (w(companion)->isVisibleTo(bkmf) ? rightOf(companion) : w(companion)->x()) + px(150);
    };
    setLeft("lblBui", rightOf("txtBui") + px(50));
    setLeft("txtKai", next("lblBui"));
    setLeft("lblKai", rightOf("txtKai") + px(50));
    setLeft("txtMeisyoNo", next("lblKai"));
    setLeft("txtMeisyo", rightOf("txtMeisyoNo") + px(50));
    setLeft("txtFugoNo", next("txtMeisyo"));
    setLeft("txtFugo", rightOf("txtFugoNo") + px(50));
    const std::pair<const char*, const char*> captions[] = {
        {"Label11", "txtBui"}, {"Label10", "txtKai"}, {"Label9", "txtMeisyoNo"}, {"Label8", "txtFugoNo"}};
    for (const auto& [c, of] : captions)
        setLeft(c, w(of)->x() + px(30));
    int right = 0;
    for (const QWidget* c : bkmf->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(bkmf))
            right = std::max(right, c->x() + c->width());
    bkmf->resize(right + px(60) + kPad, bkmf->height());
}

void DADOR::placeUnderRow(QWidget* panel, int col)
{
    m_underRow->place(panel, col);
}

void DADOR::placeFootPanels()
{
    const QPoint band(px(60), m_bandTop + px(30));
    for (const char* name : {"pnlCopy", "pnlDelMes", "DadorTMSD"})
        if (auto* p = control<QWidget>(QString::fromUtf8(name)))
            p->move(band);
    placeNotice();
}

void DADOR::placeNotice()
{
    auto* notice = control<QWidget>(QStringLiteral("SSPanel3"));
    if (!notice || !m_grid)
        return;
    if (notice->layout())
        notice->layout()->activate();
    if (m_grid->isVisibleTo(this)) {
        // On the buttons' rows: the operations that show it hide them.
        notice->move(px(120), m_buttonsTop);
    } else {
        const QRect list = m_grid->geometry();
        notice->move(list.x() + (list.width() - notice->width()) / 2, list.y() + (list.height() - notice->height()) / 2);
    }
    notice->raise();
}

} // namespace qmv::shared
