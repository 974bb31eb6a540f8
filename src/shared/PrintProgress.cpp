/*
 * Shows that a print is running and, once a PDF is written, where it went. PrintProgress makes its
 * dialog on first need: a page report or showNow() opens it, later reports reuse it, and close()
 * or the destructor deletes it. The print occupies the thread that also draws the windows, so
 * updates are painted at once or pushed through the event loop. The PDF notice is independent of
 * this: one window at a time, held by a guarded pointer and refilled for each new file.
 */
#include "shared/PrintProgress.h"

#include "platform/print/PrintContext.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared {

namespace {

// Twips (1440 to the inch) to pixels at 96 to the inch. The integer division drops the fraction:
// 255 gives 17, and 1332 gives 88, not 89.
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
    // Closing only hides the dialog; PrintProgress keeps pointing at it and deletes it itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(twips(2400), twips(930));
    QFont f(mapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSizeF(9);
    setFont(f);
    label(this, QStringLiteral("Label1"), QStringLiteral("ただいま印刷中..."), 240, 240, 1900, Qt::AlignLeft);
    // "ページ：" ends at the page label, right-aligned against it.
    label(this, QStringLiteral("Label2"), QStringLiteral("ページ："), 480, 600, 840, Qt::AlignRight);
    // In pixels Label2 ends at 32 + 56 = 88, exactly where this label starts, so caption and
    // number read as one text.
    m_page = label(this, QStringLiteral("lblPage"), QString(), 1332, 600, 900, Qt::AlignLeft);
}

void PRINTDLG::setPage(int32_t page)
{
    m_page->setText(QString::number(page));
    // Paints now; a queued update would wait until the print returns to the event loop.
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
    // A notice the user has closed is already deleted and its pointer null, which makes this
    // delete do nothing.
    delete notice().data();
}

} // namespace

PDFDONE::PDFDONE() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PDFDONE"));
    setWindowTitle(QStringLiteral("印刷"));
    // Closing deletes the window and thereby nulls the pointer in notice(), so the next PDF gets a
    // new one.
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

void showPdfWritten(const QString& nativeFile)
{
    if (!notice()) {
        // One window for the program run, gone with the application.
        static const bool cleanUp = [] {
            // The static's initialiser runs once, so the routine is registered a single time
            // however often a closed notice is made again.
            qAddPostRoutine(deleteNotice);
            return true;
        }();
        Q_UNUSED(cleanUp);
        notice() = new PDFDONE;
    }
    notice()->setFile(nativeFile);
    // Centred only after setFile(), because its adjustSize() changes the window's size with the
    // length of the path.
    CenterForm(notice());
    notice()->show();
    notice()->raise();
}

PrintProgress::PrintProgress(QWidget* owner, PageShown shown) : m_owner(owner), m_shown(shown) {}

PrintProgress::~PrintProgress()
{
    close();
}

void PrintProgress::close()
{
    // The dialog is a child of the owner, which may have deleted it first; the pointer is then
    // null and nothing is deleted twice.
    if (m_dialog) {
        m_dialog->hide();
        delete m_dialog.data();
    }
}

// The function captures this object, so it must not be called after the PrintProgress is gone.
std::function<void(int32_t)> PrintProgress::callback()
{
    return [this](int32_t p) { page(p); };
}

void PrintProgress::setCounterCaption(const QString& caption)
{
    // Remembered so that a caption set before the dialog exists is applied by open().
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
        // The labels are hidden, not removed, so setPage() can go on writing to lblPage.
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
    // User input stays queued, so a click or key cannot start other work in the middle of the
    // print.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintProgress::page(int32_t page)
{
    // Counts reports, not page numbers: the same page reported twice adds two.
    ++m_pages;
    open();
    m_dialog->setPage(page);
    // The print runs on this thread: let the window show its page.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qmv::shared
