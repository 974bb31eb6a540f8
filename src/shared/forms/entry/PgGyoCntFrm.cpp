#include "shared/forms/entry/PgGyoCntFrm.h"

#include "platform/core/SystemInfo.h"
#include "platform/gridtypes/GridTypes.h"
#include "platform/ui/ScreenFit.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTimer>

namespace qmv::shared {

namespace {

const QString kName = QStringLiteral("PgGyoCntFrm");

int pixels(const QWidget* w, int twips)
{
    return twips * w->logicalDpiX() / 1440;
}

int pixelsDown(const QWidget* w, int twips)
{
    return twips * w->logicalDpiY() / 1440;
}

} // namespace

PgGyoCntFrm::PgGyoCntFrm(Navigator& nav, const entry::EntryContext& context) : Form(nav, kName), m_ctx(context)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const QColor darkBlue = vbColor(0x00C00000);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, darkBlue);
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(pixels(this, 420), pixelsDown(this, 510));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("PgGyoLbl"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAutoFillBackground(true);
    // The page and row in white: the window's dark blue would swallow black.
    QPalette text = pal;
    text.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(text);
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPointSizeF(8.25);
    m_label->setFont(f);
    // The caption stands within the window (the layout's 615 twips reach
    // past its 510).
    m_label->setGeometry(pixels(this, 25), 0, pixels(this, 375), height());

    m_host.throttle = &m_ownThrottle;
    setFocusPolicy(Qt::StrongFocus);
    setKeyPreview(true);
}

void PgGyoCntFrm::setHost(PgGyoHost host)
{
    if (!host.throttle)
        host.throttle = &m_ownThrottle;
    m_host = std::move(host);
    m_named.reset();
    refreshCaption();
}

void PgGyoCntFrm::Form_Load()
{
    refreshCaption();
}

void PgGyoCntFrm::refreshCaption()
{
    if (!hostThere() || !m_host.pageRow)
        return;
    auto named = m_host.pageRow();
    if (m_named == named)
        return;
    // The caption keeps its CRs; the label breaks lines at LF.
    m_label->setText(entry::pgGyoCaption(named.first, named.second).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_named = std::move(named);
    // A longer number is fitted into the window as the first caption was.
    if (isVisible())
        fitCaptions(this);
}

void PgGyoCntFrm::refreshCaptionLater()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refreshCaption();
    });
}

bool PgGyoCntFrm::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (!hostThere()) {
        // The entry form it served has gone: nothing to step or hand back.
        goOnAKey();
        return true;
    }
    if (vbKey == VbKey::Up || vbKey == VbKey::Down) {
        if (m_host.throttle->press(SystemInfo::elapsedMs()) && m_host.position && m_host.rowCount && m_host.step) {
            switch (entry::pgGyoMove(vbKey, m_host.position(), m_host.rowCount())) {
            case entry::PgGyoMove::Previous:
                m_host.step(false);
                break;
            case entry::PgGyoMove::Next:
                m_host.step(true);
                break;
            case entry::PgGyoMove::None:
                break;
            }
        }
        refreshCaption();
        if (m_host.flush)
            m_host.flush();
        return true;
    }
    if (entry::pgGyoHandsBack(vbKey)) {
        goOnAKey();
        // The entry form handles the key once this handler has returned, as a
        // key typed into it would be; it never goes to the window system.
        if (m_host.handBack) {
            const auto handBack = m_host.handBack;
            QTimer::singleShot(0, this, [owner = m_host.owner, handBack, vbKey] {
                if (owner)
                    handBack(vbKey);
            });
        }
        return true;
    }
    return false;
}

void PgGyoCntFrm::goOnAKey()
{
    navigator().hide(formName());
    // From a pop-up that goes, the window manager hands the keyboard on as
    // it sees fit, at times to no window at all, and the clerk's next key
    // would be lost: the window in front takes it.
    if (Form* front = navigator().current())
        front->activateWindow();
}

void PgGyoCntFrm::placeBeside(const QWidget* lblKojNa)
{
    if (!lblKojNa)
        return;
    const QPoint topLeft = lblKojNa->mapToGlobal(QPoint(0, 0));
    move(topLeft.x() + lblKojNa->width(), topLeft.y() + pixelsDown(this, 200));
}

} // namespace qmv::shared
