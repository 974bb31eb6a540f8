#include "dador/forms/KTSearch.h"

#include "dador/engine/ProjectSearch.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qmv::dador {

namespace {
const QString kName = QStringLiteral("KTSearch");
}

KTSearch::KTSearch(Navigator& nav, zoriri::ZoririApp& app) : ProjectForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("工事名・取引先検索"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("工事名"), this));
    m_text = new TextBox(QStringLiteral("SrKojinam"), this);
    row->addWidget(m_text, 1);
    row->addWidget(new QLabel(QStringLiteral("取引先名"), this));
    row->addWidget(new TextBox(QStringLiteral("SrKyknam"), this), 1);
    root->addLayout(row);
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("dbgKoj"));
    m_list->setHorizontalHeaderLabels(
        {QStringLiteral("番号"), QStringLiteral("工事名"), QStringLiteral("データパス"), QStringLiteral("取引先")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setStretchLastSection(true);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { pick(r); });
    root->addWidget(m_list, 1);
    m_msg = makeLabel(QStringLiteral("Meslbl"), kSearchHint, this);
    root->addWidget(m_msg);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton(QStringLiteral("cmdSearch"), QStringLiteral("検　索　開　始      (F1)"), this,
                                  [this] { runSearch(); }));
    buttons->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("終了 (ESC)"), this, [this] { close(); }));
    root->addLayout(buttons);
    const double scale = screenScale(this).uniform();
    resize(qRound(900 * scale), qRound(600 * scale));
}

void KTSearch::Form_Load()
{
    CenterForm(this);
    if (session().dbTorvel) {
        try {
            showSlots(zoriri::project::ProjectRegister(*session().dbTorvel).all());
        } catch (const std::exception& e) {
            sayFailure(e);
        }
    }
    setKeyPreview(true);
    m_text->setFocus();
}

bool KTSearch::Form_KeyDown(int vbKey, int)
{
    return clickForKey(vbKey, {{VbKey::F1, "cmdSearch"}, {VbKey::Escape, "cmdExit"}});
}

bool KTSearch::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    if (control == m_text && vbKey == VbKey::Return) {
        runSearch();
        return true;
    }
    return ProjectForm::controlKeyDown(control, vbKey, shift);
}

void KTSearch::runSearch()
{
    if (m_text->text().isEmpty()) {
        m_msg->setText(kSearchEmpty);
        m_text->setFocus();
        return;
    }
    if (!session().dbTorvel)
        return;
    try {
        const auto found = searchProjects(*session().dbTorvel, m_text->text());
        showSlots(found);
        m_msg->setText(found.empty() ? kSearchNone : kSearchDone);
    } catch (const std::exception& e) {
        sayFailure(e);
    }
}

void KTSearch::showSlots(const std::vector<zoriri::project::ProjectSlot>& rows)
{
    m_list->setRowCount(0);
    for (const auto& slot : rows) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        const QString customer = slot.customerOr0() > 0 ? customerName(slot.customerOr0()) : QString();
        const QStringList cells = {QString::number(slot.number), slot.name.value_or(QString()), slot.dataPath, customer};
        for (int c = 0; c < cells.size(); ++c)
            m_list->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Every column as wide as what it shows.
    m_list->resizeColumnsToContents();
    if (m_list->rowCount() > 0)
        m_list->setCurrentCell(0, 0);
}

void KTSearch::pick(int row)
{
    const QTableWidgetItem* item = m_list->item(row, 0);
    if (!item)
        return;
    if (Form* selection = navigator().form(QStringLiteral("KOJSENTK")))
        if (auto* box = selection->control<TextBox>(QStringLiteral("txtKojNo")))
            box->setText(item->text());
    close();
}

void KTSearch::close()
{
    navigator().unload(kName);
}

} // namespace qmv::dador
