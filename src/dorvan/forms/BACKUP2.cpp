#include "dorvan/forms/BACKUP2.h"

#include "dorvan/engine/TallyRuns.h"
#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/CommandGuard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace qmv::dorvan {

namespace {
const QString kZivarir = QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI");
const QString kData = QStringLiteral("データ");
constexpr int kPageRows = 22;
} // namespace

BACKUP2::BACKUP2(Navigator& nav, DorvanApp& app) : Form(nav, QStringLiteral("BACKUP2")), m_app(app)
{
    setObjectName(QStringLiteral("BACKUP2"));
    setWindowTitle(QStringLiteral("集計選択"));
    auto* layout = new QVBoxLayout(this);
    m_data = new DataControl(this);
    m_data->setObjectName(QStringLiteral("datKoj"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgKoj"));
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* hint = new QLabel(
        QStringLiteral("工事名を選択して、F1キーを押して下さい。　[PageUp・PageDown・↑↓] =  選択"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    bottom->addWidget(hint, 1);
    auto* caption = new QLabel(QStringLiteral("工事ＮＯ＝"), this);
    caption->setObjectName(QStringLiteral("Label4"));
    bottom->addWidget(caption);
    m_number = new TextBox(QStringLiteral("txtKojNo"), this);
    m_number->setMaxLengthB(3);
    m_number->setDigitsOnly(true);
    m_number->setAlignment(Qt::AlignRight);
    bottom->addWidget(m_number);
    auto* msg = new QLabel(this);
    msg->setObjectName(QStringLiteral("MSGTXT"));
    msg->setStyleSheet(QStringLiteral("background: yellow; color: red;"));
    bottom->addWidget(msg);
    const struct {
        const char* name;
        const char* caption;
        void (BACKUP2::*action)();
    } buttons[] = {{"cmdBackUp", "実行(F1)", &BACKUP2::cmdBackUp_Click},
                   {"cmdExit", "終了（ESC）", &BACKUP2::cmdExit_Click}};
    for (const auto& b : buttons) {
        auto* pb = new QPushButton(QString::fromUtf8(b.caption), this);
        pb->setObjectName(QString::fromLatin1(b.name));
        pb->setAutoDefault(false);
        const auto action = b.action;
        connect(pb, &QPushButton::clicked, this, [this, action] {
            shared::runGuarded(formName(), [this, action] { (this->*action)(); });
        });
        bottom->addWidget(pb);
    }
    layout->addLayout(bottom);

    m_grid->Click = [this] {
        shared::runGuarded(formName(), [this] {
            takeCurrentRow();
            m_number->setFocus();
        });
    };
    m_number->installEventFilter(this);
}

void BACKUP2::Form_Load()
{
    m_kasankoj = 0;
    // A project number handed over goes into the box; nothing runs before
    // the user does.
    const QString handed = Ini::GetPrivateProfileString(kData, QStringLiteral("KOJNO"), QString(), kZivarir);
    Ini::WritePrivateProfileString(kData, QStringLiteral("KOJNO"), QStringLiteral("0"), kZivarir);
    Ini::WritePrivateProfileString(kData, QStringLiteral("ひろい・加工スイッチ"), QStringLiteral("hiroi"), kZivarir);
    if (vb::Val(handed) != 0)
        m_number->setText(QString::number(static_cast<int32_t>(vb::Val(handed))));

    if (m_app.session.dbTorvel) {
        m_data->setDatabase(m_app.session.dbTorvel);
        m_data->setQuerySource(QStringLiteral("SELECT 番号, 工事名, データパス FROM 工事テーブル ORDER BY 番号"));
        m_data->Refresh();
    }
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->clearColumns();
    const struct {
        const char* caption;
        const char* field;
        int width;
        GridAlign align;
    } cols[] = {{"No", "番号", 1500, GridAlign::Center}, {"工事名", "工事名", 13250, GridAlign::Left}};
    for (const auto& c : cols) {
        GridColumn& col = m_grid->addColumn();
        col.setCaption(QString::fromUtf8(c.caption));
        col.setDataField(QString::fromUtf8(c.field));
        col.setWidth(c.width);
        col.setAlignment(c.align);
        col.setHeadAlignment(GridAlign::Center);
        col.setLocked(true);
    }
    m_grid->setDataSource(m_data);
    CenterForm(this);
    setKeyPreview(true);
    m_number->setFocus();
    m_number->selectAll();
}

bool BACKUP2::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey == VbKey::F1) {
        shared::runGuarded(formName(), [this] { cmdBackUp_Click(); });
        return true;
    }
    if (vbKey == VbKey::Escape) {
        shared::runGuarded(formName(), [this] { cmdExit_Click(); });
        return true;
    }
    if (vbKey == VbKey::Return && m_number->hasFocus()) {
        shared::runGuarded(formName(), [this] { numberKey(VbKey::Return); });
        return true;
    }
    return false;
}

bool BACKUP2::eventFilter(QObject* watched, QEvent* event)
{
    if (Form::eventFilter(watched, event))
        return true;
    if (watched != m_number || event->type() != QEvent::KeyPress)
        return false;
    const int code = vbKeyCode(static_cast<QKeyEvent*>(event));
    bool consumed = false;
    shared::runGuarded(formName(), [&] { consumed = numberKey(code); });
    return consumed;
}

bool BACKUP2::numberKey(int vbKey)
{
    switch (vbKey) {
    case VbKey::Return:
        findTyped();
        control<QPushButton>(QStringLiteral("cmdBackUp"))->setFocus();
        return true;
    case VbKey::Left:
        findTyped();
        control<QPushButton>(QStringLiteral("cmdExit"))->setFocus();
        return true;
    case VbKey::Down: step(1); return true;
    case VbKey::Up: step(-1); return true;
    case VbKey::PageDown: step(kPageRows); return true;
    case VbKey::PageUp: step(-kPageRows); return true;
    default: return false;
    }
}

void BACKUP2::findTyped()
{
    if (!m_data->isOpen() || m_data->RecordCount() == 0)
        return;
    const int32_t n = static_cast<int32_t>(vb::Val(m_number->text()));
    const auto match = [n](const RecordView& r) { return r.value(QStringLiteral("番号")).toInt() == n; };
    if (!m_data->FindNext(match))
        m_data->FindFirst(match);
    m_number->selectAll();
}

void BACKUP2::step(int rows)
{
    if (!m_data->isOpen() || m_data->RecordCount() == 0)
        return;
    // Within the list: past its end the last row, before its start the first.
    const int last = m_data->RecordCount() - 1;
    if (m_data->AbsolutePosition() < 0)
        m_data->MoveFirst();
    for (int i = 0; i < std::abs(rows); ++i) {
        const int at = m_data->AbsolutePosition();
        if (rows > 0 && at < last)
            m_data->MoveNext();
        else if (rows < 0 && at > 0)
            m_data->MovePrevious();
    }
    takeCurrentRow();
}

void BACKUP2::takeCurrentRow()
{
    if (!m_data->isOpen() || m_data->Bookmark().isNull())
        return;
    m_number->setText(QString::number(m_data->field(QStringLiteral("番号")).toInt()));
    m_number->selectAll();
}

void BACKUP2::cmdBackUp_Click()
{
    m_kasankoj = static_cast<int32_t>(vb::Val(m_number->text()));
    // A pick that names no project is refused; the pick stays open.
    if (const auto refused = pickCollectionProject(m_app, m_kasankoj)) {
        MsgBox(*refused, Mb::OKOnly | Mb::Exclamation, QStringLiteral("集計選択"));
        m_kasankoj = 0;
        m_number->setFocus();
        m_number->selectAll();
        return;
    }
    cmdExit_Click();
}

void BACKUP2::cmdExit_Click()
{
    if (m_kasankoj == 0 && m_app.HozonFlag == 1)
        endCollection(m_app);
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("JS"));
}

} // namespace qmv::dorvan
