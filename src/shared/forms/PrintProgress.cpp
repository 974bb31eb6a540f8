#include "shared/forms/PrintProgress.h"

#include "platform/print/PrintContext.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace qmv::shared {

namespace {

int twips(int t)
{
    return t * 96 / 1440;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setGeometry(twips(left), twips(top), twips(width), twips(255));
    return l;
}

} // namespace

PRINTDLG::PRINTDLG(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PRINTDLG"));
    setWindowTitle(QStringLiteral("印刷"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(twips(2400), twips(930));
    QFont f(mapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSizeF(9);
    setFont(f);
    label(this, QStringLiteral("Label1"), QStringLiteral("ただいま印刷中..."), 240, 240, 1900, Qt::AlignLeft);
    // "ページ：" ends at the page label, right-aligned against it.
    label(this, QStringLiteral("Label2"), QStringLiteral("ページ："), 480, 600, 840, Qt::AlignRight);
    m_page = label(this, QStringLiteral("lblPage"), QString(), 1332, 600, 900, Qt::AlignLeft);
}

void PRINTDLG::setPage(int32_t page)
{
    m_page->setText(QString::number(page));
    m_page->repaint();
}

namespace {

QPointer<PDFDONE>& notice()
{
    static QPointer<PDFDONE> n;
    return n;
}

void deleteNotice()
{
    delete notice().data();
}

} // namespace

PDFDONE::PDFDONE() : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("PDFDONE"));
    setWindowTitle(QStringLiteral("印刷"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont f(mapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSizeF(10);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    auto* mes = new QLabel(QStringLiteral("PDFファイルに印刷しました。"), this);
    mes->setObjectName(QStringLiteral("lblMes"));
    layout->addWidget(mes);
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("lblFile"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_file);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void PDFDONE::setFile(const QString& nativeFile)
{
    m_file->setText(QDir::toNativeSeparators(nativeFile));
    adjustSize();
}

namespace {

// The program's screen in front: the current form of the navigator of any
// screen it shows (a program has one navigator).
QWidget* frontScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible())
            return f->navigator().current();
    return nullptr;
}

} // namespace

void PDFDONE::belongToFrontScreen()
{
    // A box the print's command still shows is answered before its screen
    // moves on.
    if (QWidget* box = QApplication::activeModalWidget(); box && box != this && !qobject_cast<Form*>(box)) {
        QTimer::singleShot(100, this, &PDFDONE::belongToFrontScreen);
        return;
    }
    QWidget* owner = frontScreen();
    if (owner != m_owner || !isVisible()) {
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = owner;
        if (m_owner)
            m_owner->installEventFilter(this);
        // The window manager reads whose window it is as it maps it.
        hide();
        winId();
        windowHandle()->setTransientParent(m_owner ? m_owner->window()->windowHandle() : nullptr);
    }
    CenterForm(this);
    show();
    raise();
}

bool PDFDONE::eventFilter(QObject* watched, QEvent* event)
{
    // Its screen hidden, unloaded or gone with the program's end: the work
    // the file came from has moved on.
    if (watched == m_owner && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy))
        close();
    return QWidget::eventFilter(watched, event);
}

void showPdfWritten(const QString& nativeFile)
{
    if (!notice()) {
        // One window for the program run, gone with the application.
        static const bool cleanUp = [] {
            qAddPostRoutine(deleteNotice);
            return true;
        }();
        Q_UNUSED(cleanUp);
        notice() = new PDFDONE;
    }
    notice()->setFile(nativeFile);
    // Shown once the command that printed has finished: a print screen
    // closes after printing, and the screen it goes back to is where the
    // clerk reads the file's name.
    QTimer::singleShot(0, notice(), &PDFDONE::belongToFrontScreen);
}

PrintProgress::PrintProgress(QWidget* owner, PageShown shown) : m_owner(owner), m_shown(shown) {}

PrintProgress::~PrintProgress()
{
    close();
}

void PrintProgress::close()
{
    if (m_dialog) {
        m_dialog->hide();
        delete m_dialog.data();
    }
}

std::function<void(int32_t)> PrintProgress::callback()
{
    return [this](int32_t p) { page(p); };
}

void PrintProgress::setCounterCaption(const QString& caption)
{
    m_caption = caption;
    if (m_dialog) {
        auto* label = m_dialog->findChild<QLabel*>(QStringLiteral("Label2"));
        label->setText(caption);
        label->repaint();
    }
}

void PrintProgress::open()
{
    if (m_dialog)
        return;
    m_dialog = new PRINTDLG(m_owner);
    if (!m_caption.isEmpty())
        m_dialog->findChild<QLabel*>(QStringLiteral("Label2"))->setText(m_caption);
    if (m_shown == PageShown::No) {
        for (const char* name : {"Label2", "lblPage"})
            m_dialog->findChild<QLabel*>(QString::fromLatin1(name))->hide();
    }
    CenterForm(m_dialog);
    m_dialog->show();
}

void PrintProgress::showNow()
{
    open();
    m_dialog->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintProgress::page(int32_t page)
{
    ++m_pages;
    open();
    m_dialog->setPage(page);
    // The print runs on this thread: let the window show its page.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qmv::shared
