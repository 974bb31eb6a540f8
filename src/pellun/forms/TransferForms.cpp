/*
 * Builds the transfer menu, decides from the project database which buttons can be used, and
 * supplies the callbacks the shared transfer screens run with. One table, transferScreens(),
 * drives the two transfer buttons, their keys and the registration of their screens, so these stay
 * in step. Form_Load reads the threaded-bar setting before it looks for rows left to transfer,
 * because that flag decides which rows count. The menu and the callbacks share their state through
 * PellunApp and its Session, which must outlive them.
 */
#include "pellun/forms/TransferForms.h"

#include "pellun/engine/NameTransfer.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "shared/CommandFailure.h"
#include "shared/HandOff.h"
#include "shared/ModuleLookups.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ShippingDate.h"
#include "shared/forms/transfer/TransferVariants.h"
#include "shared/tally/TransferInput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace qmv::pellun {

namespace {

const QString kList = QStringLiteral("TOUROKUKAKOU");
// Switched off together when nothing is left to transfer. cmdKeijoTenso is not among them, so that
// case leaves it alone.
const QStringList kTransferButtons = {QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("cmdNonTenso"),
                                      QStringLiteral("cmdPgTenso")};

// The floor of the floor transfer in shipping-date mode: a whole number
// from -3 to 78; a cancelled box declines the transfer.
std::optional<int32_t> askFloor()
{
    // Asks again until the answer is usable: "abc", an empty answer and "79" bring the box back,
    // while " -3 " is trimmed and gives -3.
    for (;;) {
        const auto answer = InputBox(QStringLiteral("階をいれてください。"), QStringLiteral("階"), QStringLiteral("0"));
        if (!answer)
            return std::nullopt;
        bool ok = false;
        const int floor = answer->trimmed().toInt(&ok);
        if (ok && floor >= -3 && floor <= 78)
            return floor;
    }
}

} // namespace

QString TNSOMENU::nothingLeftMessage()
{
    return QStringLiteral("この工事NOには、未転送のデータは有りません") + QStringLiteral("\r\r") + QStringLiteral("終了して下さい");
}

const std::vector<TNSOMENU::TransferScreenEntry>& TNSOMENU::transferScreens()
{
    // Button and form names are read as Latin-1 and captions as UTF-8, so the names must stay
    // ASCII. Each form needs a variant in registeredNameTransferVariant(), because
    // registerTransferForms() dereferences its result.
    static const std::vector<TransferScreenEntry> entries = {
        {"cmdNonTenso", VbKey::F1, 0, "登 録 名  転  送 （F1）", "TNSO", false},
        {"cmdPgTenso", VbKey::F3, 1, "登録名階別 転 送 （F3）", "PGTNSO", true},
    };
    return entries;
}

TNSOMENU::TNSOMENU(Navigator& nav, PellunApp& app)
    : MenuForm(nav, app.session, QStringLiteral("TNSOMENU"), QStringLiteral("zev転送メニュー")), m_app(app)
{
    setStyleSheet(QStringLiteral("qmv--pellun--TNSOMENU { background-color: #FFC0C0; }"));
    addTitle(QStringLiteral("SSPanel1"), QString());
    addProjectBoxes();

    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    for (const TransferScreenEntry& e : transferScreens())
        addButton(grid, e.row, 0, QString::fromLatin1(e.button), QString::fromUtf8(e.caption),
                  [this, form = QString::fromLatin1(e.form)] { open(form); });
    addButton(grid, 0, 1, QStringLiteral("cmdKeijoTenso"), QStringLiteral("出荷日修正 （F5）"),
              [this] { open(QStringLiteral("NIPPOSYUSEI")); });
    // Its caption names a transfer by shape and page, which this program
    // does not have: the menu only closes.
    addButton(grid, 1, 1, QStringLiteral("cmdKeijoPgTenso"), QStringLiteral("形状別 頁行転送 （F7）"),
              [this] { navigator().unload(formName()); });
    addButton(grid, 2, 1, QStringLiteral("cmdExit"), QStringLiteral("タ  イ  ト  ル （Esc）"), [this] {
        m_app.TourokuSumDone = 0;
        open(kList);
    });
    // Hiding a button does not disable it in Qt, so the isEnabled() tests below can still pass for
    // these.
    for (const char* hidden : {"cmdPgTenso", "cmdKeijoTenso", "cmdKeijoPgTenso"})
        button(QString::fromLatin1(hidden))->hide();

    auto* frame = new QGroupBox(QStringLiteral(" ネジ鉄筋 "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame);
    m_neji = new QCheckBox(QStringLiteral("ネジ鉄筋も転送する"), frame);
    m_neji->setObjectName(QStringLiteral("NejiTenChk"));
    m_neji->setFont(font());
    fl->addWidget(m_neji);
    // clicked is emitted for the user's action but not for setChecked(), so Form_Load can set the
    // box without writing the setting back.
    connect(m_neji, &QCheckBox::clicked, this, [this] {
        const bool on = m_neji->isChecked();
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"),
                              on ? QStringLiteral("1") : QStringLiteral("0"));
        // The saved setting carries the choice to the next Form_Load, which overwrites this flag
        // from it.
        m_app.NejiTensoFlg = on ? 1 : 0;
    });
    m_body->addWidget(frame);

    // A key whose button is disabled does nothing; F5 and Esc always work.
    const auto enabled = [this](const QString& b) { return [this, b] { return button(b)->isEnabled(); }; };
    // The test looks up the button's state when it is called, not here, so it follows what
    // Form_Load later switches on or off.
    for (const TransferScreenEntry& e : transferScreens())
        bindKey(e.key, QString::fromLatin1(e.button), enabled(QString::fromLatin1(e.button)));
    bindKey(VbKey::F5, QStringLiteral("cmdKeijoTenso"));
    bindKey(VbKey::F7, QStringLiteral("cmdKeijoPgTenso"), enabled(QStringLiteral("cmdKeijoPgTenso")));
    bindKey(VbKey::Escape, QStringLiteral("cmdExit"));
}

void TNSOMENU::Form_Load()
{
    Session& s = m_app.session;
    control<QLabel>(QStringLiteral("lblKojno"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojna"))->setText(s.CurKojNa);
    setKeyPreview(true);
    setVisible(true);
    // The default of 1 includes threaded bars until the user clears the box. The flag must be set
    // before somethingToTransfer(), which skips the threaded rows when it is 0.
    m_app.NejiTensoFlg =
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("在庫転送"), QStringLiteral("ネジ含む"), 1);
    m_neji->setChecked(m_app.NejiTensoFlg == 1);

    const std::optional<bool> pending = somethingToTransfer();
    // An empty optional does not equal false, so after a failed read the buttons are enabled
    // below; only a definite "nothing left" disables them.
    if (pending == false) {
        MsgBox(nothingLeftMessage(), Mb::OKOnly);
        setButtonsEnabled(kTransferButtons, false);
        button(QStringLiteral("cmdExit"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    setButtonsEnabled(kTransferButtons + QStringList{QStringLiteral("cmdKeijoTenso")}, true);
}

std::optional<bool> TNSOMENU::somethingToTransfer()
{
    Session& s = m_app.session;
    if (!shared::handoff::openCurrentProjectDatabase(s))
        return std::nullopt;
    std::optional<bool> out;
    try {
        // Threaded rows are looked up only when the first count is 0 and the flag is on. With
        // count 0 and an untransferred threaded row, flag 1 gives true and flag 0 gives false.
        out = shared::tally::untransferredRowCount(*s.dbGenba, m_app.CurTourokuAN) > 0
              || (m_app.NejiTensoFlg != 0 && shared::tally::hasUntransferredThreadedRows(*s.dbGenba, m_app.CurTourokuAN));
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("工事データベース %1 を読めませんでした。").arg(s.SentakuDBMei.trimmed()), e);
    }
    // Reached after a good read and after a caught exception alike, so the session does not keep
    // the project database behind the menu. If the read threw, out is still empty.
    s.dbGenba.reset();
    return out;
}

void TNSOMENU::open(const QString& form)
{
    leaveFor(form, Leave::Unload);
}

shared::forms::TransferContext pellunTransferContext(PellunApp& app, bool byFloor)
{
    // The callbacks outlive this call and read the app when they run, so a date or switch changed
    // after registration is seen by the next transfer.
    PellunApp* a = &app;
    shared::forms::TransferContext c;
    c.session = &app.session;
    c.switches = [a] { return nameTransferSwitches(*a); };
    c.shippingDate = [a] { return a->ShukkabiDate; };
    c.askShippingDate = [a]() -> std::optional<QString> {
        const auto date = shared::askShippingDate(SystemInfo::now().date(), true);
        // A cancelled box leaves ShukkabiDate as it was and passes the empty answer on.
        if (date)
            a->ShukkabiDate = *date;
        return date;
    };
    c.openProject = [a] { return shared::handoff::openCurrentProjectDatabase(a->session); };
    c.guard = [a](const QString& screen, const std::function<void()>& command) {
        if (a->ending)
            return false;
        return runReported(screen, command);
    };
    if (byFloor)
        c.beforePlan = [a] {
            // Outside mode 1 the TensoKai already set is used. In mode 1 the typed floor replaces
            // it, and a cancelled box returns false with TensoKai unchanged.
            if (a->session.ShukkabiMode != 1)
                return true;
            const auto floor = askFloor();
            if (!floor)
                return false;
            a->TensoKai = *floor;
            return true;
        };
    c.adjustRequest = [a, byFloor](shared::tally::TransferRequest& r) { applyNamePolicy(*a, r, byFloor); };
    return c;
}

void registerTransferForms(Navigator& nav, PellunApp& app)
{
    PellunApp* a = &app;
    nav.registerForm(QStringLiteral("TNSOMENU"), [a](Navigator& n) -> Form* { return new TNSOMENU(n, *a); });
    for (const TNSOMENU::TransferScreenEntry& e : TNSOMENU::transferScreens())
        shared::forms::registerTransferScreen(
            nav, pellunTransferContext(app, e.byFloor),
            *shared::forms::registeredNameTransferVariant(QString::fromLatin1(e.form)));
}

} // namespace qmv::pellun
