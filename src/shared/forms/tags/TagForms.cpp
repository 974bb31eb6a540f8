/*
 * Joins the tag print forms to the navigator, the preview grid, the project database and the tag
 * engine. The layout screens hand their result back through a shared object: the registered
 * factory gives it to the form, and the close callback reads it. The preview and the project
 * opening meet in the session's dbGenba, which is null when the database could not be opened. Run
 * settings are gathered from the session, the form's context and the stored settings each time a
 * run is built.
 */
#include "shared/forms/tags/TagForms.h"

#include "shared/forms/tags/TagFormParts.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/CommandFailure.h"
#include "shared/DiameterColors.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ReportPrinter.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/schema/Schema.h"
#include "shared/shape/ScreenShapeRenderer.h"
#include "shared/tags/RowTagLayouts.h"
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagLookups.h"
#include "shared/tags/TagPictures.h"
#include "shared/tags/TagRows.h"
#include "shared/tags/TagTexts.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace qmv::shared::forms {

// The factory stays registered after this function returns, so it holds its own copy of the
// profile, a pointer to the session and a share of the state. The session must therefore outlive
// the registration. The state passed to `closed` is only lent for the call; a caller that needs it
// later must copy it.
void showFreeLayoutChoice(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                          const std::function<void(const FreeLayoutState&)>& closed)
{
    // The state the screen leaves; each showing gets a fresh one (a later
    // registration replaces the earlier).
    auto state = std::make_shared<FreeLayoutState>();
    const QString name = QString::fromLatin1(PRTEFULfr::kName);
    Session* session = &s;
    nav.registerForm(name, [session, profile, state](Navigator& n) -> Form* {
        return new PRTEFULfr(n, *session, profile, state);
    });
    nav.showModal(name, [state, closed] { closed(*state); });
}

// Reduces the screen's raw state to the print's answer. The same profile that set up the screen
// must interpret its state, so the callback carries a copy of it.
void chooseFreeLayout(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                      const TagFormContext::FreeLayoutAnswer& answer)
{
    showFreeLayoutChoice(nav, s, profile, [profile, answer](const FreeLayoutState& st) { answer(st.choice(profile)); });
}

namespace {

// The preview grid lent to the print forms. With tag columns, a double click or Return on a row
// toggles its print mark in the project database, and the grid is then read again so that it shows
// what was stored.
class GridListPreview : public ListPreview, public QObject {
public:
    GridListPreview(QWidget* form, QBoxLayout* layout, Session& s, bool tagColumns)
        : m_s(s),
          m_screen(form->objectName()),
          m_grid(new ListPreviewGrid(form, s, {QStringLiteral("行No"), QStringLiteral("追加No")}, form->objectName(),
                                     tagColumns ? &shape::tagPreviewProfile : &shape::printPreviewProfile,
                                     tagColumns ? ListPreviewGrid::Columns::Tags : ListPreviewGrid::Columns::List))
    {
        ListPreviewGrid* grid = m_grid;
        // The grid takes the focus only when no control of the form has it, so a box the form has
        // already focused keeps it.
        m_grid->prepared = [form, grid] {
            form->show();
            form->raise();
            if (!form->focusWidget())
                grid->grid()->setFocus();
        };
        layout->addWidget(m_grid->grid(), 1);
        if (tagColumns) {
            m_grid->grid()->DblClick = [this] { toggleMark(); };
            m_grid->grid()->installEventFilter(this);
        }
    }
    void open() override { m_grid->open(); }
    void moveBy(int rows) override { m_grid->moveBy(rows); }
    // With no visit the marks always count; with one, they count only while the visit says they
    // are its own. The visit is borrowed, not owned, so it must live as long as this preview can
    // toggle marks.
    void useVisit(tags::MarksVisit* visit) override
    {
        m_visit = visit;
        m_grid->setMarksCount(!visit || visit->own());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid->grid() && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            // Returning true keeps Return from the grid, which would otherwise act on the same key
            // as well. Other keys go on to the grid unchanged.
            toggleMark();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Does nothing without a current row or an open project database. A database error is reported
    // and the grid is still brought up to date, so it shows the stored marks and not the attempted
    // change.
    void toggleMark()
    {
        const QVariant row = m_grid->grid()->Bookmark();
        if (row.isNull() || !m_s.dbGenba)
            return;
        try {
            tags::toggleRowMark(*m_s.dbGenba, row.toLongLong(), m_visit);
        } catch (const DbError& e) {
            shared::sayFailure(m_screen, QStringLiteral("印刷する行に印を付けられませんでした。"), e);
        }
        // Asked again after each toggle because the toggle is given the visit and may change
        // whether the marks are its own.
        m_grid->setMarksCount(!m_visit || m_visit->own());
        DataControl* dc = m_grid->data();
        if (!dc->isOpen())
            return;
        // The order matters: read the rows again, drop the cached ones, then repaint. Painting
        // earlier could show the old mark.
        dc->Refresh();
        dc->invalidateCache();
        m_grid->grid()->Repaint();
    }

    Session& m_s;
    QString m_screen;
    ListPreviewGrid* m_grid;
    tags::MarksVisit* m_visit = nullptr;
};

} // namespace

std::unique_ptr<ListPreview> listPreview(QWidget* form, QBoxLayout* layout, Session& s, bool tagColumns)
{
    return std::make_unique<GridListPreview>(form, layout, s, tagColumns);
}

// The returned function keeps plain pointers, so the navigator and the session must outlive it. A
// screen that closes without writing a kind leaves 0, and that is what the answer receives.
std::function<void(TagFormContext::LayoutAnswer)> modalLayoutChoice(Navigator& nav, Session& session)
{
    Navigator* n = &nav;
    Session* s = &session;
    return [n, s](const TagFormContext::LayoutAnswer& answer) {
        // The kind this showing hands back, read when it has closed. Each
        // showing registers the choice afresh: a factory left from an earlier
        // print would write its kind where this print never reads it.
        auto kind = std::make_shared<int32_t>(0);
        n->registerForm(QString::fromLatin1(PRTEFULAY::kName),
                        [s, kind](Navigator& nn) -> Form* { return new PRTEFULAY(nn, *s, kind); });
        n->showModal(QString::fromLatin1(PRTEFULAY::kName), [kind, answer] { answer(*kind); });
    };
}

void registerTagForms(Navigator& nav, std::function<TagFormContext()> context)
{
    nav.registerForm(QString::fromLatin1(PRTEFU::kName), [context](Navigator& n) -> Form* {
        TagFormContext ctx = context();
        // Points at the session the context refers to, not at the local context, so the pointer
        // stays good after this factory returns.
        Session* s = &ctx.session;
        if (!ctx.chooseLayout)
            ctx.chooseLayout = modalLayoutChoice(n, ctx.session);
        // Only a choice the program left empty is filled in; one it supplied is kept.
        if (!ctx.chooseFreeLayout) {
            ctx.chooseFreeLayout = [&n, s](const TagFormContext::FreeLayoutAnswer& answer) {
                chooseFreeLayout(n, *s, FreeLayoutProfile::dador(), answer);
            };
        }
        return new PRTEFU(n, ctx);
    });
}

// Only the Dot set-up is given `offsetX`; the other two leave the caller's value as it was.
// Orientation and paper matter only for sheets.
void setUpTagPrinter(const TagFormContext& ctx, const tags::TagDispatch& d, double& offsetX)
{
    switch (d.setUp) {
    case tags::TagDispatch::SetUp::Dot:
        Set_EfuDotPrinter(ctx.session, ctx.efuDriverName, ctx.pageFeedCorrection, offsetX);
        break;
    case tags::TagDispatch::SetUp::Dot2: Set_EfuDotPrinter2(ctx.session, ctx.efuDriverName); break;
    case tags::TagDispatch::SetUp::Sheet:
        Set_EfuSheetPrinter(ctx.session, ctx.efuDriverName, d.orientation, d.paper);
        break;
    }
}

bool movePreview(ListPreview* preview, int vbKey)
{
    // Without a preview the key counts as unhandled, so the form can still use it.
    if (!preview)
        return false;
    switch (vbKey) {
    case VbKey::PageUp: preview->moveBy(-5); return true;
    case VbKey::PageDown: preview->moveBy(5); return true;
    case VbKey::Up: preview->moveBy(-1); return true;
    case VbKey::Down: preview->moveBy(1); return true;
    default: return false;
    }
}

QWidget* projectHeader(QWidget* form, QBoxLayout* layout, const char* captionName)
{
    auto* header = new QWidget(form);
    header->setObjectName(QStringLiteral("SSPanel1"));
    auto* hl = new QHBoxLayout(header);
    auto* caption = new QLabel(QStringLiteral("現在選択中の工事名"), header);
    if (captionName)
        caption->setObjectName(QString::fromLatin1(captionName));
    hl->addWidget(caption);
    for (const char* name : {"lblKojNo", "lblKojNa"}) {
        auto* l = new QLabel(header);
        l->setObjectName(QString::fromLatin1(name));
        hl->addWidget(l);
    }
    layout->addWidget(header);
    return header;
}

// The header from projectHeader must already exist under the form, since its two labels are looked
// up by name and used unchecked. They are filled even when the database did not open.
void openTagProject(Session& s, QWidget* form)
{
    try {
        s.dbGenba = DatabaseRegistry::open(shared::projectDatabasePath(s.SentakuDBMei), false);
    } catch (const std::exception& e) {
        // Drops any database held from before, so later code finds null instead of working on
        // another project's rows.
        s.dbGenba.reset();
        shared::sayFailure(form->objectName(), QStringLiteral("工事データベースを開けませんでした。"), e);
    }
    // Pads to three digits: 7 becomes "0007", and its last three characters give "007".
    form->findChild<QLabel*>(QStringLiteral("lblKojNo"))->setText(QStringLiteral("000%1").arg(s.CurKojNo).right(3));
    form->findChild<QLabel*>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
}

// The refusal text doubles as the result: empty means the print may begin.
bool tagPrintMayBegin(const Session& s)
{
    const QString why = refusalToBegin(s, StampingStep::TagPrint);
    if (!why.isEmpty())
        MsgBox(why, Mb::OKOnly | Mb::Exclamation);
    return why.isEmpty();
}

QWidget* pageRangePanel(QWidget* form, std::array<TextBox*, 4>& boxes, const std::function<void()>& run,
                        const std::function<void()>& end)
{
    QWidget* p = tagPanel(form, "picInputPage", QStringLiteral("【頁行入力：入力後 Enterキー、←キーで移動】"));
    // The order is fixed as start page, start row, end page, end row. pageRowBoxes gives even
    // positions five digits and odd ones two, and pageRowBoxKey walks the boxes in this order.
    pageRowBoxes(p, boxes, {"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"});
    tagButton(p, "cmDoPage", QStringLiteral("実行"), form, run);
    tagButton(p, "cmdEndInput", QStringLiteral("終了（ESC）"), form, end);
    return p;
}

QWidget* markRangePanel(QWidget* form, std::array<TextBox*, 4>& boxes, const std::function<void()>& mark,
                        const std::function<void()>& printMarked, const std::function<void()>& end)
{
    QWidget* p =
        tagPanel(form, "PicSelectP", QStringLiteral("【印刷頁行の範囲を入力後設定で、範囲指定（複数指定可）】"));
    pageRowBoxes(p, boxes, {"txtStapg", "txtStaln", "txtEndpg", "txtEndln"});
    tagButton(p, "cmdSelectPgBtn", QStringLiteral("設定"), form, mark);
    tagButton(p, "cmdSelectP", QStringLiteral("印刷開始 (F9)"), form, printMarked);
    tagButton(p, "cmdEndSelect", QStringLiteral("終了（ESC）"), form, end);
    return p;
}

bool pageRowBoxKey(const std::array<TextBox*, 4>& boxes, size_t index, int vbKey, int shift,
                   const std::function<void()>& fromLast, const std::function<void()>& fromFirst)
{
    // Covers Ctrl+V, and Insert with any modifier, which includes Shift+Insert. Reporting the key
    // as handled is what stops the paste, so the caller must then drop it.
    if ((vbKey == 'V' && (shift & VbKey::CtrlMask)) || (vbKey == VbKey::Insert && shift != 0))
        return true;  // nothing is pasted into the boxes
    if (vbKey == VbKey::Return) {
        if (index < 3)
            boxes[index + 1]->setFocus();
        else
            fromLast();
        return true;
    }
    // Left always changes box and never moves the cursor within the digits. From box 2 it goes to
    // box 1; from box 0 `fromFirst` decides.
    if (vbKey == VbKey::Left) {
        if (index > 0)
            boxes[index - 1]->setFocus();
        else
            fromFirst();
        return true;
    }
    return false;
}

// The run keeps references to the session and to `offsetX`, so both must outlive it; passing a
// temporary offset would leave it dangling.
tags::RowTagRun rowTagRun(const TagFormContext& ctx, tags::TagLayoutId layout, int16_t keijouSyousai, bool largeStyle,
                          reports::ShapeDrawings& shapes, const double& offsetX)
{
    Session& s = ctx.session;
    tags::RowTagRun run;
    run.settings = tagRunSettings(ctx);
    // tagRunSettings does not fill this field, so it has to be set after that call.
    run.settings.keijouSyousai = keijouSyousai;
    run.sentakuDbMei = s.SentakuDBMei;
    run.gradeOf = [&s](const list::ListLine& l) { return tags::gradeText(s, l); };
    tags::useTagPictures(run, shapes, tags::tagPictureOf(layout),
                         {keijouSyousai, run.settings.efuKeijouNoSize, largeStyle});
    // Read at each call, not copied, so an offset that setUpTagPrinter stores after the run was
    // built still takes effect.
    run.dotOffsetX = [&offsetX] { return offsetX; };
    // The colours are read once here and kept in the lambda, so rows do not read them again and
    // one run uses one set.
    run.diameterColor = [colors = readDiameterColors()](const list::ListLine& l) { return tags::diameterColorOf(colors, l); };
    run.bands = tags::bandColors(s);
    return run;
}

tags::TagSettings tagRunSettings(const TagFormContext& ctx)
{
    const Session& s = ctx.session;
    tags::TagSettings t;
    t.efuInji = tags::readInji();
    t.efuKeishiki = tags::readKeishiki();
    t.efuKeijouNoSize = tags::readKeijouNoSize();
    t.shukkabiMode = s.ShukkabiMode;
    t.tooriKaiInji = ctx.tooriKaiInji;
    t.efuGyo = ctx.efuGyo;
    t.readerLayout = ctx.readerLayout;
    t.customerName = s.CurTorihikiNa;
    t.projectName = s.CurKojNa;
    // The company name comes from the ini file on each call; a missing entry gives an empty name.
    t.ownCompanyName = Ini::GetPrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QString(),
                                                    QString::fromUtf8(schema::kZavuvIni), 80);
    return t;
}

} // namespace qmv::shared::forms
