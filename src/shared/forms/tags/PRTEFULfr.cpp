/*
 * Lets the clerk pick one of five sheets for the free-layout tags, with its layout numbers, the
 * start position and the band colours. The answer builds up in a shared FreeLayoutState: Form_Load
 * resets the start position, Form_Activate loads the stored layout numbers, layoutEnter replaces
 * one once its paper fits, and choose records the key and unloads the form. After that, choice or
 * bothNumbers turns the state into an answer, or into none after Esc. A sheet, its two boxes and
 * its accepted papers are tied together by index alone, so the tables must keep one order.
 */
#include "shared/forms/tags/PRTEFULfr.h"

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/ModuleLookups.h"
#include "shared/Session.h"
#include "shared/forms/tags/TagPrinterChoice.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared::forms {

using namespace tags;

namespace {

const QString kFormName = QString::fromLatin1(PRTEFULfr::kName);

// One sheet on offer. `refusal` is the message for a layout number whose paper does not belong to
// the sheet.
struct Paper {
    int fKey;              // 1, 3, 5, 7, 9
    const char* name;      // the picture's control name
    const char* caption1;
    const char* caption2;
    int columns, rows;     // the labels drawn on the picture; 0: a continuous form
    const char* refusal;
};

// The order is fixed by arithmetic elsewhere: a key halves to its index (1 to 0, 5 to 2, 9 to 4),
// and the same index picks the sheet's boxes, its FreePaper and its set in the profile's accepted
// list.
const std::array<Paper, 5> kPapers{{
    {1, "Efu1", "用紙サイズ ： 連続紙", "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ専用", 0, 0, "「連続紙」のレイアウトNoを入力して下さい"},
    {3, "Efu3", "用紙サイズ ： A5", "ﾚｰｻﾞｰﾌﾟﾘﾝﾀｰ用紙", 1, 3, "「Ａ５」のレイアウトNoを入力して下さい"},
    {5, "Efu5", "用紙サイズ ： A4(8)", "ﾚｰｻﾞｰﾌﾟﾘﾝﾀｰ用紙", 2, 4, "「Ａ４　８枚」のレイアウトNoを入力して下さい"},
    {7, "Efu7", "用紙サイズ ： A4(10)", "タックシール用", 2, 5, "「Ａ４　１０枚」のレイアウトNoを入力して下さい"},
    {9, "Efu9", "用紙サイズ ： A4(10)", "ﾚｰｻﾞｰﾌﾟﾘﾝﾀｰ用紙", 2, 5, "「Ａ４　１０枚」のレイアウトNoを入力して下さい"},
}};

// Two names for each sheet, in the order of kPapers, so box 7 is "PREfu7K": sheet 3, second kind.
const std::array<const char*, 10> kBoxNames{{"PREfu1T", "PREfu1K", "PREfu3T", "PREfu3K", "PREfu5T", "PREfu5K",
                                             "PREfu7T", "PREfu7K", "PREfu9T", "PREfu9K"}};

// These two undo the index sheet * 2 + kind: box 5 is sheet 2 (F5) and kind 1.
FreePaper paperOf(int box) { return FreePaper(box / 2); }
FreeKind kindOf(int box) { return FreeKind(box % 2); }

// A schematic of the sheet: its label places with their numbers (left to
// right, then down); a continuous form as a strip with its feed holes.
QPixmap sheetPicture(const Paper& paper)
{
    QPixmap pm(84, 118);
    pm.fill(Qt::white);
    QPainter g(&pm);
    g.setPen(Qt::black);
    g.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    if (paper.columns == 0) {
        for (int y = 6; y < pm.height(); y += 12) {
            g.drawEllipse(QPoint(5, y), 2, 2);
            g.drawEllipse(QPoint(pm.width() - 6, y), 2, 2);
        }
        g.drawLine(12, pm.height() / 2, pm.width() - 13, pm.height() / 2);
        return pm;
    }
    // Leaves 4 pixels around the labels and 2 between them. For two columns by four rows a cell is
    // (84 - 8) / 2 = 38 wide and (118 - 8) / 4 = 27.5 high, so whole numbers would not do.
    const double w = double(pm.width() - 8) / paper.columns;
    const double h = double(pm.height() - 8) / paper.rows;
    QFont f = g.font();
    f.setPixelSize(9);
    g.setFont(f);
    for (int r = 0; r < paper.rows; ++r)
        for (int c = 0; c < paper.columns; ++c) {
            const QRectF slot(4 + c * w, 4 + r * h, w - 2, h - 2);
            g.drawRect(slot);
            // These are the numbers the start position box asks for: with two columns, row 2 and
            // column 1, both counted from 0, give 2 * 2 + 1 + 1 = 6.
            const int number = r * paper.columns + c + 1;
            g.drawText(slot.adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignBottom, QString::number(number));
        }
    return pm;
}

void paintSwatch(QPushButton* swatch, int32_t colour)
{
    swatch->setStyleSheet(QStringLiteral("background: %1").arg(QColor(vbColor(colour)).name()));
}

} // namespace

// One set for each sheet, in the order of kPapers, of the Get_EfuYoushi results its layout numbers
// may have. F7 and F9 take the same value, 3, so a number good for one is good for the other.
// `handed` decides which of a sheet's two numbers choice returns.
FreeLayoutProfile FreeLayoutProfile::dador()
{
    FreeLayoutProfile p;
    p.accepted = {{{1, 10}, {0, 6}, {2}, {3}, {3}}};
    p.handed = FreeKind::T;
    return p;
}

// Stricter than dador on the first two sheets, where just one value passes, and hands on the K
// number instead of the T number.
FreeLayoutProfile FreeLayoutProfile::pellun()
{
    FreeLayoutProfile p;
    p.accepted = {{{1}, {0}, {2}, {3}, {3}}};
    p.handed = FreeKind::K;
    return p;
}

// Gives an answer only for the odd keys 1 to 9. Esc leaves "0" in `key`, and a text that is no
// number converts to 0 as well, so both return nothing.
std::optional<FreeLayoutChoice> FreeLayoutState::choice(const FreeLayoutProfile& profile) const
{
    const int fKey = key.toInt();
    if (fKey < 1 || fKey > 9 || fKey % 2 == 0)
        return std::nullopt;
    FreeLayoutChoice c;
    // Halving and doubling do not cancel out, as the division drops the remainder: F7 gives 3 and
    // then 6, the start of its pair, and the handed kind picks the box within it.
    c.layoutNo = layoutNo[size_t((fKey / 2) * 2 + int(profile.handed))];
    c.startPosition = startPos;
    return c;
}

// Follows the same key rule as choice, but returns both numbers of the sheet whatever the profile
// hands on.
std::optional<FreeLayoutState::BothNumbers> FreeLayoutState::bothNumbers() const
{
    const int fKey = key.toInt();
    if (fKey < 1 || fKey > 9 || fKey % 2 == 0)
        return std::nullopt;
    const size_t paper = size_t(fKey / 2) * 2;
    return BothNumbers{layoutNo[paper + size_t(tags::FreeKind::T)], layoutNo[paper + size_t(tags::FreeKind::K)], startPos};
}

QString PRTEFULfr::normalMessage()
{
    return QStringLiteral("Ｆ1　～　Ｆ9　のキーで選択して下さい（マウスクリックでも可）");
}

PRTEFULfr::PRTEFULfr(Navigator& nav, Session& session, FreeLayoutProfile profile, std::shared_ptr<FreeLayoutState> state)
    : Form(nav, kFormName), m_s(session), m_profile(std::move(profile)), m_state(std::move(state))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("エフ印刷レイアウト選択"));
    build();
    setKeyPreview(true);
}

void PRTEFULfr::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("エフ印刷様式選択(ﾚｲｱｳﾄ)"), this));
    auto* panels = new QWidget(this);
    auto* grid = new QGridLayout(panels);
    for (size_t i = 0; i < kPapers.size(); ++i) {
        const Paper& p = kPapers[i];
        const int col = int(i);
        auto* keyLabel = new QPushButton(QStringLiteral("[F%1]").arg(p.fKey), panels);
        keyLabel->setObjectName(QString::fromLatin1(p.name) + QLatin1Char('t'));
        keyLabel->setFlat(true);
        auto* picture = new QPushButton(panels);
        picture->setObjectName(QString::fromLatin1(p.name));
        picture->setFlat(true);
        const QPixmap pm = sheetPicture(p);
        picture->setIcon(pm);
        picture->setIconSize(pm.size());
        // Neither the key label nor the picture takes the focus, so a click leaves it in the box
        // being edited.
        for (QPushButton* b : {keyLabel, picture}) {
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, k = p.fKey] { choose(k); });
        }
        grid->addWidget(keyLabel, 0, col);
        grid->addWidget(picture, 1, col);
        grid->addWidget(new QLabel(QString::fromUtf8(p.caption1), panels), 2, col);
        grid->addWidget(new QLabel(QString::fromUtf8(p.caption2), panels), 3, col);
        grid->addWidget(new QLabel(QStringLiteral("印刷方向　 ： 縦　"), panels), 4, col);
        grid->addWidget(new QLabel(QStringLiteral("レイアウトNo"), panels), 5, col);
        for (int kind = 0; kind < 2; ++kind) {
            const int index = int(i) * 2 + kind;
            auto* row = new QWidget(panels);
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(0, 0, 0, 0);
            auto* box = new TextBox(QString::fromLatin1(kBoxNames[size_t(index)]), row);
            box->setMaxLengthB(3);
            box->setAlignment(Qt::AlignRight);
            rl->addWidget(box);
            rl->addWidget(new QLabel(kind == 0 ? QStringLiteral(" : 通常用") : QStringLiteral(" : 形状別用"), row));
            grid->addWidget(row, 6 + kind, col);
            m_boxes[size_t(index)] = box;
            // The handler writes to m_message, which is created only near the end of build, so no
            // box may be given the focus before then.
            connect(box, &TextBox::gotFocus, this, [this, box, kind] {
                m_message->setText(kind == 0 ? QStringLiteral("頁行別エフ印刷に使うレイアウト番号を入力し　Enter を押して下さい。")
                                             : QStringLiteral("形状別エフ印刷に使うレイアウト番号を入力し　Enter を押して下さい。"));
                box->selectAll();
            });
        }
    }
    layout->addWidget(panels);

    auto* start = new QWidget(this);
    auto* sl = new QHBoxLayout(start);
    sl->addWidget(new QLabel(QStringLiteral("印刷開始位置："), start));
    m_start = new TextBox(QStringLiteral("EfuichiNotxt"), start);
    m_start->setMaxLengthB(3);
    m_start->setAlignment(Qt::AlignCenter);
    sl->addWidget(m_start);
    sl->addWidget(new QLabel(QStringLiteral("(エフ右下の番号で指定）"), start));
    layout->addWidget(start);
    connect(m_start, &TextBox::gotFocus, m_start, [this] { m_start->selectAll(); });
    connect(m_start, &QLineEdit::textChanged, this, [this] { startChanged(); });

    auto* colours = new QWidget(this);
    auto* cl = new QHBoxLayout(colours);
    cl->addWidget(new QLabel(QStringLiteral("右側の帯の色："), colours));
    m_right = new QPushButton(colours);
    m_right->setObjectName(QStringLiteral("Piciro2"));
    cl->addWidget(m_right);
    cl->addWidget(new QLabel(QStringLiteral("左側の帯の色："), colours));
    m_left = new QPushButton(colours);
    m_left->setObjectName(QStringLiteral("piciro"));
    cl->addWidget(m_left);
    for (QPushButton* b : {m_right, m_left})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_right, &QPushButton::clicked, this, [this] { chooseColour(BandSide::Right); });
    connect(m_left, &QPushButton::clicked, this, [this] { chooseColour(BandSide::Left); });
    layout->addWidget(colours);

    auto* printer = new QWidget(this);
    auto* pl = new QHBoxLayout(printer);
    layout->addWidget(printer);
    m_end = new QPushButton(QStringLiteral("終了(ESC)"), this);
    m_end->setObjectName(QStringLiteral("endprg"));
    connect(m_end, &QPushButton::clicked, this, [this] { choose(0); });
    layout->addWidget(m_end);
    m_message = new QLabel(normalMessage(), this);
    m_message->setObjectName(QStringLiteral("lblMes"));
    layout->addWidget(m_message);
    m_printer = new TagPrinterChoice(printer, pl, m_message);
}

void PRTEFULfr::Form_Load()
{
    // Every showing starts at the first position.
    m_state->startPos = 1;
    // The box is empty while the state holds 1, so printing starts at 1 if nothing is typed.
    m_start->clear();
    m_start->setFocus();
}

void PRTEFULfr::Form_Activate()
{
    m_printer->fill();
    showColours();
    for (int i = 0; i < 10; ++i) {
        // Read from the settings at each activation, which discards a number typed but not
        // confirmed with Enter.
        const int32_t n = readFreeLayoutNo(paperOf(i), kindOf(i));
        m_state->layoutNo[size_t(i)] = n;
        m_boxes[size_t(i)]->setText(QString::number(n));
    }
}

void PRTEFULfr::showColours()
{
    std::optional<ProjectBandColors> own;
    try {
        own = readProjectBandColors(m_s);
    } catch (const DbError&) {
        own.reset();  // read as a project without a row: both boxes white
    }
    // Returns before `take`, so without a row no colour is written to the project.
    if (!own) {
        paintSwatch(m_right, m_rightColour);
        paintSwatch(m_left, m_leftColour);
        return;
    }
    // A project without colours of its own takes the last chosen ones (or
    // white) and keeps them from now on.
    const auto take = [this](std::optional<int32_t> mine, std::optional<int32_t> last, BandSide side, int32_t& colour) {
        // Each side is settled by itself. The project's own colour wins and is not written again;
        // otherwise the last chosen colour, or the one already in the member, is stored. For a
        // project with only a right colour, only the left one is written.
        if (mine) {
            colour = *mine;
            return;
        }
        if (last)
            colour = *last;
        // A failed write is reported, yet the colour is still shown and the other side is still
        // tried.
        try {
            writeProjectBandColor(m_s, side, colour);
        } catch (const DbError& e) {
            shared::sayFailure(formName(), QStringLiteral("帯の色を工事に登録できませんでした。"), e);
        }
    };
    take(own->right, readBandColorRight(), BandSide::Right, m_rightColour);
    take(own->left, readBandColorLeft(), BandSide::Left, m_leftColour);
    paintSwatch(m_right, m_rightColour);
    paintSwatch(m_left, m_leftColour);
}

// Runs at each change of the text and keeps the last position in range: on the way to 12 the 1 is
// taken and the 12 ignored, so the start stays at 1.
void PRTEFULfr::startChanged()
{
    const int32_t n = leadingNumber(m_start->text());
    if (n >= 1 && n <= 10)
        m_state->startPos = n;
}

void PRTEFULfr::layoutEnter(int box)
{
    TextBox* b = m_boxes[size_t(box)];
    const int32_t n = leadingNumber(b->text());
    // A reference into the shared state, so the assignment further down changes the answer itself.
    int32_t& number = m_state->layoutNo[size_t(box)];
    // A number out of range puts the number in force back into the box, while one on the wrong
    // paper, below, stays there selected for correction.
    if (n < 1 || n > 999) {
        b->setText(QString::number(number));
        b->setFocus();
        b->selectAll();
        // Written after setFocus, because the box's gotFocus handler puts its own prompt into the
        // same label.
        m_message->setText(QStringLiteral("レイアウトNoは、数字で入力して下さい"));
        return;
    }
    const FreePaper paper = paperOf(box);
    bool fits = false;
    try {
        // What counts is the paper of the layout, not the number itself: under dador, F5 takes
        // only a layout for which Get_EfuYoushi gives 2.
        fits = m_profile.accepted[size_t(paper)].contains(Get_EfuYoushi(n));
    } catch (const std::exception&) {
        fits = false;  // a layout file that cannot be read confirms no number
    }
    if (!fits) {
        // The number in force stays the one handed on.
        b->setFocus();
        b->selectAll();
        m_message->setText(QString::fromUtf8(kPapers[size_t(paper)].refusal));
        return;
    }
    // Past both checks the number goes into the state for this print and into the settings, where
    // the next activation reads it.
    number = n;
    writeFreeLayoutNo(paper, kindOf(box), n);
    b->setText(QString::number(n));
    m_message->setText(normalMessage());
    // With the focus on the end button, another Enter is not taken as a layout entry, since
    // boxIndex finds no box there.
    m_end->setFocus();
}

void PRTEFULfr::chooseColour(BandSide side)
{
    int32_t& colour = side == BandSide::Right ? m_rightColour : m_leftColour;
    const std::optional<int32_t> chosen = ChooseColor(QStringLiteral("色選択"), colour);
    if (!chosen)
        return;  // cancelled: nothing is written
    colour = *chosen;
    paintSwatch(side == BandSide::Right ? m_right : m_left, colour);
    if (side == BandSide::Right)
        writeBandColorRight(colour);
    else
        writeBandColorLeft(colour);
    // Comes after the setting is written, so if the database fails the colour still holds as the
    // last chosen one.
    try {
        writeProjectBandColor(m_s, side, colour);
    } catch (const DbError& e) {
        shared::sayFailure(formName(), QStringLiteral("帯の色を工事に登録できませんでした。"), e);
    }
}

// Null or a widget that is no layout box gives -1. Any other result is the index that paperOf and
// kindOf take apart.
int PRTEFULfr::boxIndex(QWidget* w) const
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i] == w)
            return int(i);
    return -1;
}

void PRTEFULfr::choose(int fKey)
{
    // A second key or click while the form is closing must not overwrite the key already recorded.
    if (m_closing)
        return;
    m_closing = true;
    m_state->key = QString::number(fKey);
    // The cap waits until here because the sheet is known only with the key: a start position of
    // 10 becomes 8 for F5 and stays 10 for F7.
    if (fKey == 5 && m_state->startPos > 8)
        m_state->startPos = 8;  // the A4 sheet of eight
    navigator().unload(kFormName);
}

bool PRTEFULfr::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    switch (vbKey) {
    case VbKey::F1: choose(1); return true;
    case VbKey::F3: choose(3); return true;
    case VbKey::F5: choose(5); return true;
    case VbKey::F7: choose(7); return true;
    case VbKey::F9: choose(9); return true;
    case VbKey::Escape: choose(0); return true;
    case VbKey::Return: {
        // Enter confirms a number only in a layout box; with the focus elsewhere it is reported as
        // not handled.
        const int box = boxIndex(focusWidget());
        if (box < 0)
            return false;
        layoutEnter(box);
        return true;
    }
    default: return false;
    }
}

} // namespace qmv::shared::forms
