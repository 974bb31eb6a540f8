/*
 * Lays out two digits-only boxes above a picture grid and steers the keyboard between them.
 * Loading binds a table to the grid and then posts message 1, whose handler in the constructor
 * makes the pictures, so the table has to be bound first. Enter leads from the first box to the
 * second and from there out of the form. The keys and the button end in a hide through the
 * navigator, while the window frame's close unloads the form.
 */
#include "zoriri/forms/KEIJOIN.h"

#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"

#include "shared/forms/entry/ShapeFormLook.h"
#include <QLabel>
#include <QCloseEvent>
#include <QPushButton>

namespace qmv::zoriri {

using namespace shared::shape;

namespace {

const QString kName = QStringLiteral("KEIJOIN");

// Position and width are in twips and the height is fixed at 240 twips; the colour is a VB colour
// value that vbColor converts. The parent owns the label, so no caller deletes it.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, quint32 colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(shared::twipsPx(left), shared::twipsPx(top), shared::twipsPx(width), shared::twipsPx(240));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(vbColor(qint64(colour))));
    l->setPalette(p);
    return l;
}

} // namespace

KEIJOIN::KEIJOIN(Navigator& nav, ZoririApp& app) : Form(nav, kName), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("形状No選択"));
    resize(shared::twipsPx(9495), shared::twipsPx(7845));
    shared::setBackColour(this, 0x00FFFFC0);
    QFont f(mapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSizeF(screenPoints(12));
    f.setBold(true);
    setFont(f);

    label(this, "Label15", QStringLiteral("【形状番号選択：入力後 Enterキー】"), 120, 120, 3915, 0x00008000);
    label(this, "Label13", QStringLiteral("形状番号"), 600, 600, 1020, 0);
    label(this, "Label4", QStringLiteral("～"), 2670, 600, 270, 0);
    m_start = new TextBox(QStringLiteral("txtStartKeijouNo"), this);
    m_start->setGeometry(shared::twipsPx(1710), shared::twipsPx(555), shared::twipsPx(800), shared::twipsPx(360));
    m_start->setMaxLengthB(5);
    m_start->setDigitsOnly(true);
    m_end = new TextBox(QStringLiteral("txtEndKeijouNo"), this);
    m_end->setGeometry(shared::twipsPx(3150), shared::twipsPx(555), shared::twipsPx(852), shared::twipsPx(360));
    m_end->setMaxLengthB(3);
    m_end->setDigitsOnly(true);
    // Selecting the whole text on focus lets the first typed digit replace the number that was
    // there.
    for (TextBox* b : {m_start, m_end})
        connect(b, &TextBox::gotFocus, b, [b] { b->selectAll(); });
    auto* run = new QPushButton(QStringLiteral("実行（Enter）"), this);
    run->setObjectName(QStringLiteral("cmdEndKeijouNo"));
    run->setGeometry(shared::twipsPx(7320), shared::twipsPx(480), shared::twipsPx(1815), shared::twipsPx(495));
    // Enter on the button presses it, as Space does.
    run->setAutoDefault(true);
    connect(run, &QPushButton::clicked, this, [this] { close(); });

    m_catalogue = new DataGrid(this);
    m_catalogue->setObjectName(QStringLiteral("dbgKeijo"));
    m_catalogue->setGeometry(0, shared::twipsPx(1200), shared::twipsPx(9495), shared::twipsPx(6645));
    // Only message 1 is answered. The picture size follows the row height read at this moment, so
    // a row height set after the fill would not match the pictures.
    m_catalogue->PostEvent = [this](int msg) {
        if (msg != 1)
            return;
        fillCataloguePictures(*m_catalogue, m_app.session, pickerCellProfile(m_catalogue->RowHeight()));
        ++m_fills;
    };
    setKeyPreview(true);
}

void KEIJOIN::Form_Load()
{
    m_table = makeCatalogueTable();
    Set_dbgKeijo(*m_catalogue, m_table);
    m_catalogue->PostMsg(1);
}

void KEIJOIN::Form_Activate()
{
    CenterForm(this);
    m_start->setFocus();
    m_start->selectAll();
}

// Shadows QWidget::close(), so the calls inside this class ask the navigator to hide the form and
// do not start Qt's own close.
void KEIJOIN::close()
{
    navigator().hide(kName);
}

void KEIJOIN::closeEvent(QCloseEvent* event)
{
    // A spontaneous event comes from the window system, that is, from the frame. It is ignored as
    // a Qt close because the navigator does the unloading; a close started by the program takes
    // the base class path.
    if (!event->spontaneous()) {
        Form::closeEvent(event);
        return;
    }
    event->ignore();
    navigator().unload(kName);
}

bool KEIJOIN::Form_KeyDown(int vbKey, int shift)
{
    // Tested before the focus, so the list pages whichever control has the keyboard. The key
    // counts as handled even when the row cannot move.
    if (vbKey == VbKey::PageUp || vbKey == VbKey::PageDown) {
        // Five rows; at either end the current row stays.
        const QVariant to = Get_RelativeBookmark(m_catalogue->Bookmark(), vbKey == VbKey::PageUp ? -5 : 5);
        if (!to.isNull())
            m_catalogue->setBookmark(to);
        return true;
    }
    QWidget* focus = focusWidget();
    // Keys for the button or the grid go through untouched; Enter on the button relies on this.
    if (focus != m_start && focus != m_end)
        return false;
    if ((vbKey == VbKey::Insert && (shift & VbKey::ShiftMask)) || (vbKey == 'V' && (shift & VbKey::CtrlMask)))
        return true;  // nothing is pasted into the boxes
    if (focus == m_start) {
        switch (vbKey) {
        case VbKey::Return:
        case VbKey::Right:
            m_end->setFocus();
            m_end->selectAll();
            return true;
        case VbKey::Left:
            close();
            return true;
        default:
            return false;
        }
    }
    switch (vbKey) {
    case VbKey::Return:
        close();
        return true;
    case VbKey::Left:
        m_start->setFocus();
        m_start->selectAll();
        return true;
    case VbKey::Right:
        control<QWidget>(QStringLiteral("cmdEndKeijouNo"))->setFocus();
        return true;
    default:
        return false;
    }
}

} // namespace qmv::zoriri
