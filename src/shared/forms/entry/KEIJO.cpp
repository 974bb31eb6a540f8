#include "shared/forms/entry/KEIJO.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/forms/entry/MasterLists.h"
#include "shared/list/ListPictures.h"
#include "shared/shape/ScreenShapeRenderer.h"

#include "shared/forms/entry/ShapeFormLook.h"
#include <QFrame>
#include <QLabel>
#include <QMoveEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace qmv::shared {

using namespace shared::shape;

namespace {

const QString kShapeHint = QStringLiteral("形状番号を入力し、[Enter]を押す、[PageUp・PageDown]＝形状選択");
const QString kShapeKeysRun = QStringLiteral("[←]＝太さ入力へ戻る [↑]＝一つ上へ[↓]＝一つ下へ[ESC]＝キャンセル");
const QString kShapeKeys = QStringLiteral("[←]＝太さ入力へ戻る [→]＝切寸入力へ進む [ESC]＝キャンセル");
const QString kSunpoHint = QStringLiteral("②赤い枠に寸法を入力し、[Enter]を押す\r[PgUp・PgDn]＝形状選択、[←]＝１つ前に戻る");

QFont uiFont(const QString& name, double size, bool bold)
{
    QFont f(mapFontName(name));
    f.setPointSizeF(screenPoints(size));
    f.setBold(bold);
    return f;
}

// The key hints stand on two lines, as the layouts break them.
QString onLines(QString hint)
{
    return hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void setCell(DADOR* f, const QString& field, const QVariant& v)
{
    if (GridColumn* c = f->grid()->columnByField(field))
        c->setValue(v);
    else
        f->dataControl()->setField(field, v);
}

// Where a control of `size` stands on the picture for a place of the drawing
// space: its top left at the place, moved in where it would reach past an
// edge, so the box and the values stand whole on the white.
QPoint placeOnPicture(const QPoint& place, const QSize& size, const QSize& picture)
{
    const int x = static_cast<int>(place.x() * picture.width() / kShapeSpaceWidth);
    const int y = static_cast<int>((kShapeSpaceHeight - place.y()) * picture.height() / kShapeSpaceHeight);
    return {std::clamp(x, 0, std::max(0, picture.width() - size.width())),
            std::clamp(y, 0, std::max(0, picture.height() - size.height()))};
}

QString cellText(DADOR* f, const QString& field)
{
    GridColumn* c = f->grid()->columnByField(field);
    return gridValueText(c ? c->Value() : f->dataControl()->field(field));
}

} // namespace

KEIJO::KEIJO(Navigator& nav, const entry::EntryContext& context)
    : Form(nav, QStringLiteral("KEIJO")), m_ctx(context), m_sunpoData(context.state.KeijouSunpo), m_entry(m_sunpoData)
{
    setPolicy(context.shapePolicy);
    setObjectName(QStringLiteral("KEIJO"));
    setWindowTitle(QStringLiteral("形状入力"));
    setFixedSize(twipsPx(8325), twipsPx(7125));
    setBackColour(this, 0x00FFFFC0);

    auto* caption = new QLabel(QStringLiteral("形状番号："), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setFont(uiFont(QStringLiteral("ＭＳ Ｐゴシック"), 13.5, true));
    caption->move(twipsPx(120), twipsPx(180));

    m_txtNo = new TextBox(QStringLiteral("txtNo"), this);
    m_txtNo->setGeometry(twipsPx(1476), twipsPx(108), twipsPx(708), twipsPx(465));
    m_txtNo->setAlignment(Qt::AlignRight);
    m_txtNo->setMaxLengthB(3);
    m_txtNo->setDigitsOnly(true);
    m_txtNo->setFont(uiFont(QStringLiteral("ＭＳ ゴシック"), 16.5, true));
    connect(m_txtNo, &TextBox::gotFocus, this, [this] { shapeBoxFocused(); });

    m_picture2 = new QLabel(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->setGeometry(twipsPx(240), twipsPx(720), twipsPx(1980), twipsPx(1215));
    m_picture2->setScaledContents(true);
    m_picture2->hide();

    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("picKirisun"));
    m_pic->setGeometry(twipsPx(2340), twipsPx(108), twipsPx(5880), twipsPx(2880));
    m_pic->setAutoFillBackground(true);
    QPalette white = m_pic->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pic->setPalette(white);

    m_box = new QFrame(m_pic);
    m_box->setObjectName(QStringLiteral("Picture1"));
    m_box->resize(twipsPx(1128), twipsPx(480));
    m_box->setAutoFillBackground(true);
    m_box->setPalette(white);
    auto* frame = new QFrame(m_box);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(twipsPx(36), twipsPx(36), twipsPx(1068), twipsPx(408));
    frame->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 3px solid #ff0000; }"));
    m_txtSunpo = new TextBox(QStringLiteral("txtSunpo"), m_box);
    m_txtSunpo->setGeometry(twipsPx(66), twipsPx(64), twipsPx(1000), twipsPx(345));
    m_txtSunpo->setFrame(false);
    m_txtSunpo->setMaxLengthB(5);
    m_txtSunpo->setFont(uiFont(QStringLiteral("ＭＳ ゴシック"), 17.25, true));
    connect(m_txtSunpo, &TextBox::gotFocus, this, [this] { sunpoBoxFocused(); });
    m_box->hide();

    for (int i = 0; i <= 10; ++i) {
        auto* l = new QLabel(m_pic);
        l->setObjectName(QStringLiteral("lblSunpo(%1)").arg(i));
        QPalette green = l->palette();
        green.setColor(QPalette::WindowText, QColor(vbColor(qint64(0x00008000))));
        l->setPalette(green);
        l->setFont(uiFont(QStringLiteral("ＭＳ ゴシック"), 16.5, true));
        l->hide();
        m_lblSunpo[static_cast<size_t>(i)] = l;
    }

    m_catalogue = new DataGrid(this);
    m_catalogue->setObjectName(QStringLiteral("dbgKeijo"));
    m_catalogue->setGeometry(0, twipsPx(3240), twipsPx(8325), twipsPx(3375));
    // The catalogue is looked at, never worked: the page keys scroll it from
    // the boxes, and the keyboard stays in the boxes, whose keys lead on and
    // out of the window.
    keepKeyboardOff(*m_catalogue);
    m_catalogue->PostEvent = [this](int msg) {
        // The pictures are made once per load, when the window system is next idle.
        if (msg == 1)
            fillCataloguePictures(*m_catalogue, m_ctx.session, cellProfile(m_sizePosSW, m_catalogue->RowHeight()),
                                  m_policy.masterShapesOnly);
    };

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel2"));
    m_mes = new QLabel(QStringLiteral("メッセージ"), panel);
    m_mes->setObjectName(QStringLiteral("lblMes"));
    m_mes->setFont(uiFont(QStringLiteral("ＭＳ ゴシック"), 9.75, true));
    // The panel holds the two lines of the longest hint; the window grows by
    // what it needs beyond the layout's height.
    const QFontMetrics hintMetrics(m_mes->font());
    int hintWidth = 0;
    for (const QString& hint : {kShapeHint, kShapeKeysRun, kShapeKeys, kSunpoHint})
        for (const QString& line : onLines(hint).split(QLatin1Char('\n')))
            hintWidth = std::max(hintWidth, hintMetrics.horizontalAdvance(line));
    const int panelHeight = std::max(twipsPx(510), 2 * hintMetrics.height() + 6);
    const int panelWidth = std::max(twipsPx(8325), twipsPx(300) + hintWidth + twipsPx(120));
    setFixedSize(panelWidth, twipsPx(7125 - 510) + panelHeight);
    panel->setGeometry(0, twipsPx(7125 - 510), panelWidth, panelHeight);
    m_mes->setGeometry(twipsPx(300), 2, hintWidth + 4, panelHeight - 4);
    m_catalogue->resize(panelWidth, m_catalogue->height());

    setKeyPreview(true);
}

void KEIJO::Form_Load()
{
    m_table = makeCatalogueTable();
    Set_dbgKeijo(*m_catalogue, m_table);
    m_sizePosSW = false;
    m_circleSW = false;
    m_catalogue->PostMsg(1);
}

void KEIJO::pageKey(int vbKey)
{
    const int r = Get_BookmarkIndex(m_catalogue->Bookmark(), 0);
    int to = r;
    if (vbKey == VbKey::PageDown)
        to = r < 5 ? r + 5 : (r < kCatalogueRows - 1 ? r + 1 : r);
    else
        to = r > kCatalogueRows - 5 ? kCatalogueRows - 6 : std::max(r - 1, 0);
    if (r == kNoRow)
        to = 0;
    m_catalogue->setBookmark(Make_Bookmark(to));
}

void KEIJO::setPolicy(KeijoPolicy policy)
{
    m_policy = std::move(policy);
    m_entry.kirisunFollowsBox = m_policy.kirisunFollowsBox;
}

DADOR* KEIJO::entryForm() const
{
    return qobject_cast<DADOR*>(navigator().form(QStringLiteral("DADOR")));
}

void KEIJO::Form_Activate()
{
    DADOR* f = entryForm();
    if (!f)
        return;
    // What the window system tells of the window's moves, from the first
    // showing on (the window-system window is made as the form first shows).
    if (QWindow* w = windowHandle(); w && w != m_toldBy) {
        w->installEventFilter(this);
        m_toldBy = w;
    }
    // Activated again while it stands (a window over it gone), the window
    // the clerk moved stays where the clerk put it.
    m_placedFrom.clear();
    if (!movedByUser())
        placeBesideTheLine();
    f->KeijoESCF = 0;
    const QString shapeText = cellText(f, QStringLiteral("形状No"));
    entry::SunpoCells cells;
    for (int n = 0; n < 10; ++n) {
        const QString t = cellText(f, QStringLiteral("寸法%1").arg(n + 1));
        if (!t.trimmed().isEmpty())
            cells[static_cast<size_t>(n)] = vb::Val(t);
    }
    const auto futosa = static_cast<int32_t>(vb::RoundHalfEven(vb::Val(cellText(f, QStringLiteral("太さ")))));
    std::optional<int32_t> lineShape;
    if (!shapeText.trimmed().isEmpty()) {
        lineShape = static_cast<int32_t>(vb::Val(shapeText));
        m_txtNo->setText(shapeText.trimmed());
    }
    m_entry.activate(lineShape, cells, futosa);
    // The focus steps of the shape box run once, whether or not the focus moves.
    const bool had = m_txtNo->hasFocus();
    m_txtNo->setFocus();
    if (had || !m_txtNo->hasFocus())
        shapeBoxFocused();
}

void KEIJO::placeBesideTheLine()
{
    if (DADOR* f = entryForm())
        move(f->shapeWindowPlace(frameGeometry().size()));
}

void KEIJO::keepBesideTheLine(bool told)
{
    if (!isVisible() || movedByUser())
        return;
    DADOR* f = entryForm();
    if (!f)
        return;
    const QRect frame = frameGeometry();
    if (frame.topLeft() == f->shapeWindowPlace(frame.size()))
        return;
    if (told) {
        if (m_placedFrom.contains(frame))
            return;
        m_placedFrom.append(frame);
    }
    placeBesideTheLine();
}

void KEIJO::toldWhereItStands(const QPoint& client)
{
    DADOR* f = entryForm();
    if (!f)
        return;
    const QRect frame = frameGeometry().translated(client - geometry().topLeft());
    if (frame.topLeft() == f->shapeWindowPlace(frame.size()))
        m_placedFrom.clear();
}

void KEIJO::frameKnown()
{
    keepBesideTheLine(false);
    Form::frameKnown();
}

void KEIJO::moveEvent(QMoveEvent* event)
{
    Form::moveEvent(event);
    keepBesideTheLine(event->spontaneous());
}

void KEIJO::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    keepBesideTheLine(event->spontaneous());
}

bool KEIJO::eventFilter(QObject* watched, QEvent* event)
{
    // Every place the window system tells the window, also the one a
    // placement asked for (which moves the form no further).
    if (watched == m_toldBy) {
        if (event->type() == QEvent::Move)
            toldWhereItStands(static_cast<QMoveEvent*>(event)->pos());
        return false;
    }
    return Form::eventFilter(watched, event);
}

void KEIJO::shapeBoxFocused()
{
    hideLabels();
    clearDrawing();
    m_box->hide();
    m_circleSW = true;
    m_txtNo->selectAll();
    m_entry.shapeBoxFocused(m_txtNo->text());
    m_mes->setText(onLines(kShapeHint + QLatin1Char('\r') + (m_ctx.state.KeijoRenzokuSW ? kShapeKeysRun : kShapeKeys)));
    m_picture2->setVisible(vb::Val(m_txtNo->text()) == 0);
    m_picture2->clear();
    if (DADOR* f = entryForm()) {
        // A line read from a hand-written sheet shows its scanned sheet; a
        // missing or unreadable file leaves the box blank.
        const QString yobi6 = cellText(f, QStringLiteral("予備6"));
        if (!yobi6.isEmpty())
            if (const auto files = shared::list::scannedPictureFiles(m_ctx.session.SentakuDBMei, yobi6))
                if (const auto img = shared::list::loadPicture(files->shape))
                    m_picture2->setPixmap(QPixmap::fromImage(*img));
        if (f->KirisuJumpSW) {
            QPointer<KEIJO> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && self->isVisible())
                    self->Set_KeijouNo(true);
            });
        }
    }
}

void KEIJO::sunpoBoxFocused()
{
    if (m_entry.SizePosCnt < 10)
        m_txtSunpo->setText(QString::number(m_entry.sunpo(m_entry.SizePosCnt)));
    m_txtSunpo->selectAll();
    m_mes->setText(onLines(kSunpoHint));
}

void KEIJO::Set_KeijouNo(bool withEnter)
{
    const QString text = m_txtNo->text().trimmed();
    const std::optional<int32_t> no = m_entry.takeShapeNumber(text);
    if (!no) {
        m_txtNo->clear();
        return;
    }
    if (!text.isEmpty()) {
        m_txtNo->setText(QString::number(*no));
        m_sizePosSW = true;
        const ScreenShapeRows rows = readScreenShapeRows(m_ctx.session, *no, m_policy.masterShapesOnly);
        if (rows.found()) {
            ScreenShapeOutcome outcome;
            m_drawing = renderScreenShape(previewProfile(m_circleSW, m_sizePosSW, m_catalogue->RowHeight()), rows.rows,
                                          m_pic->size(), {}, &outcome);
            m_pic->setPixmap(QPixmap::fromImage(m_drawing));
            m_printed.clear();
            m_rows = rows.rows;
            m_entry.shapeFound(outcome.positions, rows.formula, withEnter);
            hideLabels();
            moveBox();
            m_box->show();
            m_txtSunpo->setFocus();
            sunpoBoxFocused();
            return;
        }
    }
    printOnDrawing(QStringLiteral("形状が在りません。"));
    m_txtNo->setFocus();
}

void KEIJO::moveBox()
{
    m_box->move(placeOnPicture(m_entry.position().value_or(QPoint(0, 0)), m_box->size(), m_pic->size()));
}

void KEIJO::showLabel(int i)
{
    if (i < 0 || i >= m_entry.positions().size())
        return;  // a derived dimension without a place of its own
    QLabel* l = m_lblSunpo[static_cast<size_t>(i)];
    const QPoint p = m_entry.positions()[i];
    l->setText(QString::number(m_entry.sunpo(i)));
    l->adjustSize();
    l->move(placeOnPicture(p, l->size(), m_pic->size()));
    l->show();
}

void KEIJO::hideLabels()
{
    for (QLabel* l : m_lblSunpo)
        l->hide();
}

void KEIJO::clearDrawing()
{
    m_drawing = QImage(m_pic->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_drawing.fill(Qt::white);
    m_pic->setPixmap(QPixmap::fromImage(m_drawing));
    m_printed.clear();
}

void KEIJO::printOnDrawing(const QString& text)
{
    {
        PrintContext p(makeImageBackend(&m_drawing));
        p.setFontName(QStringLiteral("ＭＳ ゴシック"));
        p.setFontSize(12);
        p.Print(text);
        p.EndDoc();
    }
    m_pic->setPixmap(QPixmap::fromImage(m_drawing));
    m_printed = text;
}

void KEIJO::Set_Sunpo()
{
    DADOR* f = entryForm();
    if (!f)
        return;
    entry::KeijoEntry::Settings settings;
    settings.plusNagasa = m_ctx.state.PlusNagasa;
    settings.tensRounding = m_ctx.session.IchiMarume == 1;
    settings.firstOnly = f->KirisuJumpSW != 0;
    if (m_policy.elongation && m_ctx.state.KeijoRenzokuSW != 1)
        settings.elongation = m_policy.elongation(m_entry.KeijoNo, m_entry.FutosaValue);
    const entry::KeijoEntry::Step step = m_entry.setSunpo(m_txtSunpo->text(), settings, m_evaluator);
    shared::showSikiMessages(step.messages);
    using Step = entry::KeijoEntry::Step;
    switch (step.kind) {
    case Step::Ask:
        MsgBox(entry::kAskDimension, Mb::OKOnly | Mb::Critical);
        m_txtNo->setFocus();
        return;
    case Step::Refused:
        MsgBox(entry::kBadValue, Mb::OKOnly | Mb::Critical);
        m_txtSunpo->clear();
        m_txtSunpo->setFocus();
        return;
    case Step::TooLong:
        MsgBox(entry::kTooLong, Mb::OKOnly | Mb::Critical);
        m_txtNo->setFocus();
        return;
    case Step::Next:
        for (int i : step.shown)
            showLabel(i);
        moveBox();
        m_txtSunpo->setFocus();
        sunpoBoxFocused();
        return;
    case Step::Completed:
        break;
    }
    hideLabels();
    clearDrawing();
    m_box->hide();
    KeijoAnswer a;
    a.keijoNo = m_entry.KeijoNo;
    a.sunpo = step.sunpo;
    a.kirisun = step.kirisun;
    m_txtNo->setText(QString::number(m_entry.KeijoNo));
    finishLine(a);
}

void KEIJO::complete(const KeijoAnswer& a)
{
    finishLine(a);
}

void KEIJO::finishLine(const KeijoAnswer& a)
{
    DADOR* f = entryForm();
    if (!f) {
        navigator().hide(QStringLiteral("KEIJO"));
        return;
    }
    entry::EntryState& d = m_ctx.state;
    const bool run = d.KeijoRenzokuSW == 1;
    ++d.NewKeijouCd;
    setCell(f, QStringLiteral("形状No"), a.keijoNo);
    setCell(f, QStringLiteral("形状Cd"), d.NewKeijouCd);
    for (int i = 0; i < 10; ++i)
        setCell(f, QStringLiteral("寸法%1").arg(i + 1), a.sunpo[static_cast<size_t>(i)]);
    // A line corrected in a continuous run keeps the cut length it had.
    if (!run)
        setCell(f, QStringLiteral("伸切寸"), a.kirisun);
    const ScreenShapeRows rows = readScreenShapeRows(m_ctx.session, a.keijoNo, m_policy.masterShapesOnly);
    if (rows.found()) {
        auto* box = f->control<QLabel>(QStringLiteral("picDador"));
        const QImage picture = renderScreenShape(valuesProfile(f->grid()->RowHeight()), rows.rows, box->size(), a.sunpo);
        box->setPixmap(QPixmap::fromImage(picture));
        f->setShapePicture(d.NewKeijouCd, picture);
    }
    navigator().hide(QStringLiteral("KEIJO"));
    if (!run) {
        const bool straight = m_policy.kirisunFollowsBox ? a.keijoNo == 1 : m_entry.KirisunMode;
        f->grid()->setCol(straight ? DADOR::PosHonsu : DADOR::PosKirisun);
        return;
    }
    if (m_policy.runWithoutPause) {
        continueRun();
        return;
    }
    ++d.KeijoRenzokuCnt;
    ++d.KeijoRenzokuTotal;
    if (d.KeijoRenzokuCnt >= d.ShokaiKensu) {
        // The pause: its button resumes the run through the entry form's
        // timer on the grid's current line, so the grid leaves the line just
        // completed first. On the shape column the run's own move opens
        // nothing.
        d.KeijoRenzokuCnt = std::max(d.ShokaiKensu - 60, 0);
        f->grid()->MoveNext();
        f->grid()->flush();
        f->grid()->setCol(DADOR::PosPageRow);
        f->grid()->Refresh();
        if (navigator().isRegistered(QStringLiteral("FrmKeijoPause")))
            navigator().showModal(QStringLiteral("FrmKeijoPause"));
        return;
    }
    continueRun();
}

void KEIJO::continueRun()
{
    // Windows never nest: the entry form moves on once this one is hidden,
    // and its column handler shows the window again for the next line.
    QPointer<DADOR> f(entryForm());
    QTimer::singleShot(0, f, [f] {
        if (!f)
            return;
        DataGrid* g = f->grid();
        g->MoveNext();
        // The run goes on while a line follows the new one: it ends on the
        // list's last line without opening it, and never opens the add-new row.
        const int at = g->currentPosition();
        if (at < 0 || at >= f->dataControl()->RecordCount() - 1) {
            g->setCol(DADOR::PosPageRow);
            g->Refresh();
            return;
        }
        g->setCol(DADOR::PosPageRow);
        g->setCol(DADOR::PosShape);
    });
}

void KEIJO::leaveTo(int col)
{
    navigator().hide(QStringLiteral("KEIJO"));
    if (DADOR* f = entryForm())
        f->grid()->setCol(col);
}

bool KEIJO::Form_KeyDown(int vbKey, int shift)
{
    if (vbKey == VbKey::PageDown || vbKey == VbKey::PageUp) {
        // The catalogue scrolls; PageUp also goes on to the focused box.
        pageKey(vbKey);
        return vbKey == VbKey::PageDown;
    }
    // Esc, and with it the window's close, leaves the window from wherever
    // its keyboard is, as from the shape box.
    if (vbKey == VbKey::Escape) {
        escape();
        return true;
    }
    QWidget* focus = focusWidget();
    // Tab and Shift+Tab go on and back as the boxes' own keys do, as in the
    // line's boxes of the entry form: the keyboard stays in the window's
    // boxes, and every value passes its box's step.
    if (const int tabKey = entry_panels::lineBoxTabKey(vbKey, shift)) {
        if (focus != m_txtNo && focus != m_txtSunpo)
            return true;
        vbKey = tabKey;
        shift = 0;
    }
    const bool modifier = shift & (VbKey::ShiftMask | VbKey::CtrlMask | VbKey::AltMask);
    if (focus == m_txtNo) {
        if ((vbKey == VbKey::Insert && modifier) || (vbKey == 'V' && (shift & VbKey::CtrlMask)))
            return true;  // nothing is pasted into the shape box
        switch (vbKey) {
        case VbKey::Return: {
            Set_KeijouNo(true);
            if (m_entry.KeijoKakuteiSW && m_entry.MotoKeijoNo != m_entry.KeijoNo)
                for (int i = 1; i <= 10; ++i)
                    m_lblSunpo[static_cast<size_t>(i)]->clear();
            return true;
        }
        case VbKey::Left:
        case VbKey::Up:
        case VbKey::Down:
            leaveTo(DADOR::PosFutosa);
            return true;
        case VbKey::Right: {
            DADOR* f = entryForm();
            if (f && cellText(f, QStringLiteral("形状Cd")).trimmed().isEmpty())
                Set_KeijouNo(false);
            else
                leaveTo(DADOR::PosKirisun);
            return true;
        }
        default:
            break;
        }
    }
    if (focus == m_txtSunpo) {
        switch (vbKey) {
        case VbKey::Left:
            if (m_entry.SizePosCnt < 11)
                m_lblSunpo[static_cast<size_t>(m_entry.SizePosCnt)]->hide();
            if (!m_entry.back()) {
                m_txtSunpo->clear();
                clearDrawing();
                m_box->hide();
                m_txtNo->setFocus();
                shapeBoxFocused();
            } else {
                moveBox();
                m_txtSunpo->setFocus();
                sunpoBoxFocused();
            }
            return true;
        case VbKey::Right:
            Set_Sunpo();
            return true;
        case VbKey::Return:
            m_entry.noteTyped(m_txtSunpo->text());
            Set_Sunpo();
            return true;
        default:
            break;
        }
    }
    return false;
}

void KEIJO::escape()
{
    if (DADOR* f = entryForm()) {
        f->KeijoESCF = -1;
        f->grid()->setCol(DADOR::PosPageRow);
    }
    navigator().hide(QStringLiteral("KEIJO"));
}

} // namespace qmv::shared
