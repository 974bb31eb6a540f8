/*
 * Deletes daily production entries, either those of one project number or all of them, after
 * counting the rows and asking. The project list comes from the stock database and serves to find
 * a number and its name, while the entries are counted and deleted in the session's dbTorvel.
 * Enter in the number box runs lookUp, which marks the row and moves on to the delete button; F1,
 * F5 and Esc click the three buttons. Both delete methods lock the number box while they work and
 * give it back through finish.
 */
#include "zoriri/forms/NIPO_GOWASAN.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/schema/Schema.h"
#include "shared/tally/DailyEntries.h"
#include "zoriri/engine/project/Registration.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace qmv::zoriri {

using namespace project;
using shared::tally::DailyEntries;

NIPO_GOWASAN::NIPO_GOWASAN(Navigator& nav, ZoririApp& app) : PickListForm(nav, app, QStringLiteral("NIPO_GOWASAN"))
{
    setWindowTitle(QStringLiteral("ごわさん"));
    fillScreen();
    setBackground(QColor(0xC0, 0xC0, 0xC0));
    buildScreen();
    setKeyPreview(true);
}

void NIPO_GOWASAN::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblHeader"),
                               QStringLiteral("日報・月報データ ごわさん")));
    makeList(QStringLiteral("datKoj"), QStringLiteral("dbgKoj"), this);
    root->addWidget(m_grid, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bl = new QHBoxLayout(bottom);
    bl->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("工事NO"), bottom));
    bl->addWidget(makeNumberBox(QStringLiteral("txtNo"), bottom, 4));
    auto* hints = new QVBoxLayout;
    hints->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("工事ＮＯを入力してＥｎｔｅｒキーを押して下さい"), bottom));
    hints->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("その後で、Ｆ１キーを押して下さい"), bottom));
    hints->addWidget(makeLabel(QStringLiteral("Label4"), QStringLiteral(" [↑・↓・PageUp・PageDown] = 選択"), bottom));
    bl->addLayout(hints, 1);
    bl->addWidget(makeButton(QStringLiteral("cmdNIPOGowasan"), QStringLiteral("ごわさん(F1)"), bottom, [this] { clearProject(); }));
    bl->addWidget(makeButton(QStringLiteral("cmdNIPOAllGowasan"), QStringLiteral("一括ごわさん(F5)"), bottom, [this] { clearAll(); }));
    bl->addWidget(makeButton(QStringLiteral("cmdNIPOExit"), QStringLiteral("終了（ESC）"), bottom, [this] { exitForm(); }));
    root->addWidget(bottom);

    highlightOnRowChange(m_data, m_grid, m_number, QStringLiteral("工事No"), true);
}

void NIPO_GOWASAN::Form_Load()
{
    CenterForm(this);
    try {
        m_data->setDatabase(DatabaseRegistry::open(QString::fromLatin1(schema::kZorez), false));
        m_data->setRecordSource(QStringLiteral("T_工事"), {QStringLiteral("工事No")});
        m_grid->setDataSource(m_data);
    } catch (const std::exception& ex) {
        // The list only helps to find a number; clearing works without it.
        qWarning() << "stock project list not available:" << ex.what();
    }
    setListFont(m_grid, 16);
    m_grid->setHeadLines(1.5);
    // Each column is given as caption, field and width, so the column headed "No" shows the field
    // 工事No.
    setColumns(m_grid, {{"No", "工事No", 1200}, {"工事名", "工事名", 7500}});
    m_grid->ReBind();
    m_number->setFocus();
}

bool NIPO_GOWASAN::Form_KeyDown(int vbKey, int)
{
    // The three button keys are tried first; only a key that is none of them goes on to step the
    // list.
    return clickForKey(vbKey, {{VbKey::F1, "cmdNIPOGowasan"}, {VbKey::F5, "cmdNIPOAllGowasan"}, {VbKey::Escape, "cmdNIPOExit"}})
        || stepListOnKey(vbKey);
}

bool NIPO_GOWASAN::numberKeyDown(int vbKey, int)
{
    // A number that is not in the list makes lookUp return false, so that Enter is not reported as
    // handled.
    return vbKey == VbKey::Return && lookUp();
}

bool NIPO_GOWASAN::lookUp()
{
    // The earlier mark is taken off before the search, so that it does not stay beside the newly
    // found row.
    SelBookmarkList& sel = m_grid->SelBookmarks();
    if (sel.Count() > 0)
        sel.Remove(0);
    const bool found = findRecord(m_data, m_grid, QStringLiteral("工事No"), boxNumber(m_number->text()));
    // The text is selected whether or not the number was found, so the next digits typed replace
    // it.
    m_number->selectAll();
    if (!found) {
        Beep();
        return false;
    }
    control(QStringLiteral("cmdNIPOGowasan"))->setFocus();
    return true;
}

// The order matters: a disabled box cannot take the focus, so it is enabled first.
void NIPO_GOWASAN::finish()
{
    m_number->setEnabled(true);
    m_number->setFocus();
}

// The lock on the number box has to be undone on each way out, which is why the empty-number
// return and the normal end both call finish, and failures in the database step are caught before
// it.
void NIPO_GOWASAN::clearProject()
{
    m_number->setEnabled(false);
    // The result only decides which name the questions show. A number missing from the stock list
    // is still counted and deleted, since entries can exist for it.
    const bool found = lookUp();
    if (m_number->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("工事Noを入力して下さい"));
        finish();
        return;
    }
    const int n = boxNumber(m_number->text());
    // The field is read only after a hit; otherwise the current record could be another project's
    // and its name would stand in the question. Number 12 without a name is shown as "工事NO : 12 ".
    QString name = found ? m_data->field(QStringLiteral("工事名")).toString().trimmed() : QString();
    if (name.isEmpty())
        name = QStringLiteral("工事NO : ") + m_number->text() + QStringLiteral(" ");
    try {
        DailyEntries entries(*session().dbTorvel);
        const int count = entries.count(n);
        // With no rows there is nothing to ask. Otherwise the question names the number of rows
        // and has its second button, No, as the default, so a stray Enter deletes nothing.
        if (count == 0) {
            MsgBox(QStringLiteral("現在、工事[ ") + name + QStringLiteral(" ]には\r\rデータが登録されていません"));
        } else if (MsgBox(QStringLiteral("現在、工事[ ") + name + QStringLiteral(" ]は\r") + QString::number(count)
                              + QStringLiteral("行のデータが登録されています\rこのデータを削除してもよいですか？"),
                          Mb::YesNo + Mb::Question + Mb::DefaultButton2, QString())
                   == Mb::Yes) {
            entries.deleteProject(n);
            MsgBox(QStringLiteral("データを削除しました"));
        }
    } catch (const std::exception& ex) {
        shared::sayFailure(formName(), QStringLiteral("日報データを削除できませんでした。"), ex);
    }
    finish();
}

// The number typed in the box plays no part here: the count, the question and the deletion cover
// the entries of every project.
void NIPO_GOWASAN::clearAll()
{
    m_number->setEnabled(false);
    try {
        DailyEntries entries(*session().dbTorvel);
        const int count = entries.countAll();
        if (count == 0) {
            MsgBox(QStringLiteral("現在、データが登録されていません"));
        } else if (MsgBox(QStringLiteral("現在、全体で ") + QString::number(count)
                              + QStringLiteral("行のデータが登録されています\r\r全てのデータを削除してもよいですか？"),
                          Mb::YesNo + Mb::Question + Mb::DefaultButton2, QString())
                   == Mb::Yes) {
            entries.deleteAll();
            MsgBox(QStringLiteral("全てのデータを削除しました"));
        }
    } catch (const std::exception& ex) {
        shared::sayFailure(formName(), QStringLiteral("日報データを削除できませんでした。"), ex);
    }
    finish();
}

void NIPO_GOWASAN::exitForm()
{
    // The navigator is fetched before the unload, so that nothing of this form is needed
    // afterwards.
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("NIPOMENU"));
}

} // namespace qmv::zoriri
