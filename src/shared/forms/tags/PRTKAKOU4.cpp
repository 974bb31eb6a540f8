/*
 * Two panels, one of buttons and one of four page/row boxes, both end in handOff(), which gathers
 * the chosen rows, the filter and the reader layout into one run. The session carries the shared
 * state: pageRange() has the boxes checked and handOff() then takes the first and last row numbers
 * from it. Form_Load opens the project and leave() drops it, so the hand-off belongs between the
 * two. Where jidouKikaiUmu is 1, the filter buttons stand in place of the print buttons until one
 * is pressed. Keys go to the focused box first, then to the list preview, then to the form's own
 * keys.
 */
#include "shared/forms/tags/PRTKAKOU4.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/PageRangeCheck.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/Session.h"
#include "shared/forms/tags/TagFormParts.h"
#include "shared/tags/ReadSheetHandOff.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace qmv::shared::forms {

namespace {

// Registration, object name and unload all use this one string; leave() could not unload the form
// under another name.
const QString kFormName = QString::fromLatin1(PRTKAKOU4::kName);
// Paired by index with texts[] in build(), and used again by Form_Load to show the line, so both
// arrays keep the same five places in the same order.
const char* const kReaderLine[] = {"Label10", "Text1", "Label3", "Text2", "Label4"};

} // namespace

PRTKAKOU4::PRTKAKOU4(Navigator& nav, ReadSheetFormContext context) : Form(nav, kFormName), m_ctx(std::move(context))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("読み取り（ルクソン）zev印字"));
    // The list of lines takes the screen: as many lines as it can show.
    FillScreen(this);
    build();
    setKeyPreview(true);
}

void PRTKAKOU4::build()
{
    auto* layout = new QVBoxLayout(this);
    QWidget* header = projectHeader(this, layout, "Label1");
    // The print program writes the short name whatever this says.
    auto* longName = new QCheckBox(QStringLiteral("正式工事名で印字する"), header);
    longName->setObjectName(QStringLiteral("chkLongName"));
    longName->setChecked(true);
    header->layout()->addWidget(longName);
    // The preview factory is optional. Without one m_preview stays null, and later uses test for
    // that.
    if (m_ctx.preview)
        m_preview = m_ctx.preview(this, layout, m_ctx.session);

    m_rangePanel = tagPanel(this, "SSPanel2", QStringLiteral("【頁入力：入力後 Enterキー、←キーで移動】"));
    pageRowBoxes(m_rangePanel, m_boxes, {"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"});
    m_run = tagButton(m_rangePanel, "cmDoPage", QStringLiteral("手書読取zev 実行(F1)"), this, [this] { pageRange(); });
    m_endInput = tagButton(m_rangePanel, "cmdEndInput", QStringLiteral("終了（ESC）"), this, [this] { backToButtons(); });
    m_rangePanel->hide();

    m_buttonPanel = tagPanel(this, "SSPanel3", QStringLiteral("【zev印字】"));
    // The object names given to these five buttons are how showFilterButtons() and the F2 to F4
    // keys find them, so a name changed here must change there too.
    tagButton(m_buttonPanel, "cmdDadorIkatuPrint", QStringLiteral("手書読取zev 一括印字（F1）"), this,
              [this] { allPages(); });
    tagButton(m_buttonPanel, "cmdDadorPagePrint", QStringLiteral("手書読取zev 頁別印字（F5）"), this,
              [this] { rangeEntry(); });
    tagButton(m_buttonPanel, "EfuKKipan", QStringLiteral("自動機・通常加工混在  (F2)"), this, [this] { chooseFilter(1); });
    tagButton(m_buttonPanel, "EfuKKjidou", QStringLiteral("自動機加工分のみ     (F3)"), this, [this] { chooseFilter(2); });
    tagButton(m_buttonPanel, "EfuKKta", QStringLiteral("通常加工分のみ　　　 (F4)"), this, [this] { chooseFilter(3); });
    // A null entry makes a text box instead of a label: places 1 and 3 become Text1 (page) and
    // Text2 (row), with the words around them forming one sentence. All five stay hidden until
    // Form_Load has a reading to show.
    const char* texts[] = {"今回ルクソンで読み取った頁行は", nullptr, "頁", nullptr, "行からです"};
    for (size_t i = 0; i < 5; ++i) {
        QWidget* w = texts[i] ? static_cast<QWidget*>(new QLabel(QString::fromUtf8(texts[i]), m_buttonPanel))
                              : static_cast<QWidget*>(new TextBox(m_buttonPanel));
        w->setObjectName(QString::fromLatin1(kReaderLine[i]));
        m_buttonPanel->layout()->addWidget(w);
        w->hide();
    }
    tagButton(m_buttonPanel, "cmdExit", QStringLiteral("終了（ESC）"), this, [this] { leave(); });
    // Without a list the panels stand at the top.
    if (!m_preview)
        layout->addStretch(1);
}

void PRTKAKOU4::Form_Load()
{
    Session& s = m_ctx.session;
    if (m_ctx.readerRunFlg > 0) {
        const QString app = QStringLiteral("Dador"), section = QStringLiteral("ルクソン");
        const auto page = int16_t(Settings::GetSettingInt(app, section, QStringLiteral("読取最終頁"), 0));
        const auto row = int16_t(Settings::GetSettingInt(app, section, QStringLiteral("読取最終行"), 0));
        if (m_ctx.readerLastPage)
            *m_ctx.readerLastPage = page;
        if (m_ctx.readerLastGyo)
            *m_ctx.readerLastGyo = row;
        // The caller's page and row are overwritten even when the stored row is 0; the sentence on
        // the panel appears just for a row above 0.
        if (row > 0) {
            control<TextBox>(QStringLiteral("Text1"))->setText(QString::number(page));
            control<TextBox>(QStringLiteral("Text2"))->setText(QString::number(row));
            for (const char* name : kReaderLine)
                control<QWidget>(QString::fromLatin1(name))->show();
        }
    }
    // The project has to be opened first, since the preview reads its list only when dbGenba is
    // set.
    openTagProject(s, this);
    if (m_preview && s.dbGenba)
        m_preview->open();
}

void PRTKAKOU4::Form_Activate()
{
    showFilterButtons(m_ctx.jidouKikaiUmu == 1);
}

void PRTKAKOU4::showFilterButtons(bool filters)
{
    for (const char* name : {"cmdDadorIkatuPrint", "cmdDadorPagePrint"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(!filters);
    for (const char* name : {"EfuKKipan", "EfuKKjidou", "EfuKKta"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(filters);
}

// The choice goes to the program-wide filter when the context points to one, else to the form's
// own. handOff() makes the same choice when reading, so the two must stay alike.
void PRTKAKOU4::chooseFilter(int16_t f)
{
    (m_ctx.jidoukiFilter ? *m_ctx.jidoukiFilter : m_localFilter) = f;
    showFilterButtons(false);
}

void PRTKAKOU4::rangeEntry()
{
    m_ctx.session.PageRangeMode = -1;
    m_buttonPanel->hide();
    m_rangePanel->show();
    m_boxes[0]->setFocus();
}

void PRTKAKOU4::backToButtons()
{
    m_rangePanel->hide();
    m_buttonPanel->show();
}

void PRTKAKOU4::allPages()
{
    // No is the default button, so a stray Enter does not send the whole list to print.
    if (MsgBox(QStringLiteral("zevの全ページを印刷します。\r\n本当に良いですか?"), Mb::YesNo | Mb::DefaultButton2,
               QStringLiteral("印刷の確認"))
        != Mb::Yes)
        return;
    m_ctx.session.PageRangeMode = 0;
    // A false result needs no leave() here: with no rows handOff() has left already, and after an
    // error the form stays open for another try.
    if (handOff(false))
        leave();
}

void PRTKAKOU4::pageRange()
{
    // The boxes are resolved as they stand on every run.
    Session& s = m_ctx.session;
    s.PageRangeMode = -1;
    if (!checkPrintRange(s, {boxValue(m_boxes[0]), boxValue(m_boxes[1])}, {boxValue(m_boxes[2]), boxValue(m_boxes[3])})) {
        for (TextBox* b : m_boxes)
            b->clear();
        m_boxes[0]->setFocus();
        return;
    }
    // The mode goes back to 0 because the range now travels in run.rows, filled from the session's
    // first and last row numbers.
    s.PageRangeMode = 0;
    if (!handOff(true))
        return;
    // Unlike allPages(), the form stays open, so another range can follow.
    m_endInput->setFocus();
}

// True means that rows were handed over. With no rows it shows a message and calls leave() itself,
// so a caller that gets false should not go on using the form's controls.
bool PRTKAKOU4::handOff(bool range)
{
    Session& s = m_ctx.session;
    tags::ReadSheetRun run;
    if (range)
        run.rows = tally::GyoRange{s.PageRangeFirstGyoNo, s.PageRangeLastGyoNo};
    run.jidouKikaiUmu = m_ctx.jidouKikaiUmu;
    run.jidoukiFilter = m_ctx.jidoukiFilter ? *m_ctx.jidoukiFilter : m_localFilter;
    run.readerLayout = m_ctx.readerLayout;
    try {
        if (tags::handOffReadSheet(s, run, SystemInfo::now()) == 0) {
            MsgBox(QStringLiteral("データはありません"), Mb::OKOnly);
            leave();
            return false;
        }
    } catch (const tags::ReadSheetError& e) {
        shared::sayFailure(formName(), QString(), e);
        return false;
    }
    return true;
}

// Returns true when the key is used up. Right moves one box on and does nothing in the fourth;
// other keys go to the shared page/row handling, which can move focus to the run button or return
// to the buttons.
bool PRTKAKOU4::boxKey(int vbKey, int shift)
{
    QWidget* focus = focusWidget();
    const int i = boxIndex(m_boxes, focus);
    if (i < 0 || !m_rangePanel->isVisible())
        return false;
    const auto index = size_t(i);
    if (vbKey == VbKey::Right) {
        if (index < 3)
            m_boxes[index + 1]->setFocus();
        return true;
    }
    return pageRowBoxKey(m_boxes, index, vbKey, shift, [this] { m_run->setFocus(); }, [this] { backToButtons(); });
}

bool PRTKAKOU4::Form_KeyDown(int vbKey, int shift)
{
    if (m_leaving)
        return true;
    if (boxKey(vbKey, shift))
        return true;
    if (movePreview(m_preview.get(), vbKey))
        return true;
    // A key whose button is hidden counts as handled but does nothing, so F2 cannot change the
    // filter once the filter buttons have gone.
    const auto press = [this](const char* name) {
        auto* b = control<QPushButton>(QString::fromLatin1(name));
        if (b->isVisible())
            b->click();
        return true;
    };
    switch (vbKey) {
    case VbKey::Escape: leave(); return true;
    case VbKey::F1: {
        QString joined;
        // One filled box is enough to mean a range: a start page of 3 with the other three empty
        // goes to pageRange(), while four empty boxes mean all pages.
        for (const TextBox* b : m_boxes)
            joined += b->text();
        if (joined.isEmpty())
            allPages();
        else
            pageRange();
        return true;
    }
    case VbKey::F5: rangeEntry(); return true;
    // The filter keys press their buttons while these show, as the captions say.
    case VbKey::F2: return press("EfuKKipan");
    case VbKey::F3: return press("EfuKKjidou");
    case VbKey::F4: return press("EfuKKta");
    default: return false;
    }
}

void PRTKAKOU4::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    m_ctx.session.dbGenba.reset();
    // The navigator and the return name are taken out before the unload, so nothing after it reads
    // a member of a form that may be gone.
    Navigator& nav = navigator();
    const QString back = m_ctx.returnForm;
    nav.unload(kFormName);
    if (!back.isEmpty() && nav.isRegistered(back))
        nav.show(back);
}

// The context holds a reference to the session and bare pointers to the caller's filter and reader
// values; these must outlive each form opened from it.
void registerReadSheetForm(Navigator& nav, std::function<ReadSheetFormContext()> context)
{
    nav.registerForm(kFormName, [context](Navigator& n) -> Form* { return new PRTKAKOU4(n, context()); });
}

} // namespace qmv::shared::forms
