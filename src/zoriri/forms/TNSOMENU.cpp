#include "zoriri/forms/TNSOMENU.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/MessageService.h"
#include "zoriri/engine/MenuQueries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("TNSOMENU");
const QString kStockManagement = QStringLiteral("\\QMV\\DATA\\ZOREZ_KANRI.mdb");
const QStringList kTransferButtons = {QStringLiteral("cmdNonTenso"), QStringLiteral("cmdPgTenso"),
                                      QStringLiteral("cmdKeijoTenso"), QStringLiteral("cmdKeijoPgTenso"),
                                      QStringLiteral("Command1")};
const QStringList kShapeButtons = {QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("cmdKeijoTenso")};
} // namespace

QString TNSOMENU::gradesMissingMessage()
{
    return QStringLiteral("工事名登録で") + QStringLiteral("\r\r") + QStringLiteral("異形鉄筋のＳＤ及びメーカー名を")
           + QStringLiteral("\r\r") + QStringLiteral("登録してから転送して下さい！");
}

QString TNSOMENU::retransferWarning()
{
    return QStringLiteral("再転送を使うと在庫データがダブります！！！") + QStringLiteral("\r\r")
           + QStringLiteral("既に転送しているデータは、その本数を在庫管理メニューから、出庫登録でマイナスして下さい。")
           + QStringLiteral("\r\r")
           + QStringLiteral("マイナス出庫が終わっている場合は　はい　を　それ以外の場合は　いいえ　をクリックして下さい！");
}

TNSOMENU::TNSOMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("zev転送メニュー"))
{
    setStyleSheet(QStringLiteral("qmv--zoriri--TNSOMENU { background-color: #FFC0C0; }"));
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("zevデータの在庫への転送 メニュー"));
    auto* line = new QHBoxLayout;
    addLabel(line, QStringLiteral("Label1"), QStringLiteral("現在の作業入力は"));
    addLabel(line, QStringLiteral("Label2"), QStringLiteral("工事Ｎｏ"));
    m_lblKojNo = addLabel(line, QStringLiteral("lblKojno"), QString());
    m_lblKojNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblKojNo->setMinimumWidth(40);
    m_lblKojNa = addLabel(line, QStringLiteral("lblKojna"), QString());
    addLabel(line, QStringLiteral("Label3"), QStringLiteral("です。"));
    line->addStretch(1);
    m_body->addLayout(line);

    auto* grid = new QGridLayout;
    m_body->addLayout(grid, 1);
    addButton(grid, 0, 0, QStringLiteral("cmdNonTenso"), QStringLiteral("一  括   転  送 （F1）"),
              [this] { leaveFor(QStringLiteral("TNSO")); });
    addButton(grid, 1, 0, QStringLiteral("cmdPgTenso"), QStringLiteral("頁 行 別 転 送 （F3）"),
              [this] { leaveFor(QStringLiteral("PGTNSO")); });
    addButton(grid, 0, 1, QStringLiteral("cmdKeijoTenso"), QStringLiteral("形状別 一括転送 （F5）"),
              [this] { leaveFor(QStringLiteral("KEJOTNSO")); });
    addButton(grid, 1, 1, QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("形状別 頁行転送 （F7）"),
              [this] { leaveFor(QStringLiteral("PGKJTNSO")); });
    addButton(grid, 2, 0, QStringLiteral("Command1"), QStringLiteral("再 　　転 　　送 （F9）"),
              [this] { retransfer(); });
    addButton(grid, 2, 1, QStringLiteral("cmdExit"), QStringLiteral("タ  イ  ト  ル （Esc）"),
              [this] { leaveFor(QStringLiteral("SUBMENU")); });

    auto* frame = new QGroupBox(QStringLiteral(" ネジ鉄筋 "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame);
    m_neji = new QCheckBox(QStringLiteral("ネジ鉄筋も転送する"), frame);
    m_neji->setObjectName(QStringLiteral("NejiTenChk"));
    fl->addWidget(m_neji);
    connect(m_neji, &QCheckBox::clicked, this, [this] { threadedBarsClicked(); });
    m_body->addWidget(frame);

    m_allTransferred = new QLabel(QStringLiteral("☆　全て在庫転送した可能性のある現場です　☆"), this);
    m_allTransferred->setObjectName(QStringLiteral("ALLTENMES"));
    m_allTransferred->setStyleSheet(QStringLiteral("background-color: yellow;"));
    m_allTransferred->hide();
    m_body->addWidget(m_allTransferred);
}

void TNSOMENU::Form_Load()
{
    Session& s = m_app.session;
    m_lblKojNo->setText(QString::number(s.CurKojNo));
    m_lblKojNa->setText(s.CurKojNa);
    setKeyPreview(true);
    // On screen at once, behind any message of the checks below.
    setVisible(true);

    m_app.NejiTensoFlg =
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"), 1);
    m_neji->setChecked(m_app.NejiTensoFlg == 1);
    // Ticking the box here changes it from its unticked design state, which
    // saves the setting as a click does.
    if (m_neji->isChecked())
        threadedBarsClicked();

    if (DataRoot::isFile(kStockManagement)) {
        m_app.ZorezKanriFlg = 1;
        std::optional<bool> registered;
        try {
            if (s.dbTorvel)
                registered = gradesAndMakerRegistered(*s.dbTorvel, s.CurKojNo);
        } catch (const DbError& e) {
            MsgBox(QString::fromStdString(e.what()), Mb::OKOnly | Mb::Critical);
        }
        if (registered == false) {
            MsgBox(gradesMissingMessage(), Mb::OKOnly);
            // Until the grades and maker are registered, no transfer can be
            // opened from here; only the way back works.
            m_locked = true;
            setButtonsEnabled(kTransferButtons, false);
            return;
        }
    } else {
        m_app.ZorezKanriFlg = 0;
    }
    if (s.ShukkabiMode == 1)
        for (const QString& b : kShapeButtons)
            button(b)->hide();

    std::optional<int64_t> pending;
    try {
        s.dbGenba = DatabaseRegistry::open(DataRoot::dataFile(s.SentakuDBMei), false);
        pending = untransferredRowCount(*s.dbGenba);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("工事データベースを読めませんでした。") + QLatin1Char('\r') + QString::fromStdString(e.what()),
               Mb::OKOnly | Mb::Exclamation);
    }
    s.dbGenba.reset();
    m_allTransferred->setVisible(pending && *pending < 1);
    setButtonsEnabled({QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("cmdKeijoTenso"),
                       QStringLiteral("cmdNonTenso"), QStringLiteral("cmdPgTenso")},
                      true);
    if (m_app.ZorezKanriFlg == 1)
        for (const QString& b : kShapeButtons)
            button(b)->hide();
}

bool TNSOMENU::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    const bool shapesOff = m_app.ZorezKanriFlg == 1;
    switch (vbKey) {
    case VbKey::F1:
        if (!m_locked)
            click(QStringLiteral("cmdNonTenso"));
        return true;
    case VbKey::F3:
        if (!m_locked)
            click(QStringLiteral("cmdPgTenso"));
        return true;
    case VbKey::F5:
        if (!m_locked && !shapesOff)
            click(QStringLiteral("cmdKeijoTenso"));
        return true;
    case VbKey::F7:
        if (!m_locked && !shapesOff)
            click(QStringLiteral("cmdKeijoPgTenso"));
        return true;
    case VbKey::Escape:
        click(QStringLiteral("cmdExit"));
        return true;
    default:
        return false;
    }
}

void TNSOMENU::leaveFor(const QString& form)
{
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(form);
}

void TNSOMENU::retransfer()
{
    for (int i = 0; i < 3; ++i)
        Beep();
    if (MsgBox(retransferWarning(), Mb::YesNo) == Mb::Yes)
        leaveFor(QStringLiteral("STNSOMENU"));
}

void TNSOMENU::threadedBarsClicked()
{
    const bool on = m_neji->isChecked();
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"),
                          on ? QStringLiteral("1") : QStringLiteral("0"));
    m_app.NejiTensoFlg = on ? 1 : 0;
}

} // namespace qmv::zoriri
