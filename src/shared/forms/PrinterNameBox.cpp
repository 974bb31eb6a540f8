/*
 * Builds a text box and a hidden list in the caller's layout and ties them by signals and an event
 * filter. fill() must run before names are judged, because updateMark() looks for the box's text
 * among the list's items. opened and closed fire only on a real change of state, as open() and
 * close() return early otherwise.
 */
#include "shared/forms/PrinterNameBox.h"

#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace qmv::shared::forms {

PrinterNameBox::PrinterNameBox(QWidget* parent, QLayout* into, const QString& boxName, const QString& listName,
                               const QString& markName)
    : QObject(parent)
{
    m_box = new TextBox(boxName, parent);
    into->addWidget(m_box);
    if (!markName.isEmpty()) {
        m_mark = new QLabel(QStringLiteral("（このコンピュータにはありません）"), parent);
        m_mark->setObjectName(markName);
        QPalette pal = m_mark->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        m_mark->setPalette(pal);
        m_mark->hide();
        into->addWidget(m_mark);
        // The machine's printers are the list's: a name it does not hold is
        // marked, whether stored so or typed.
        connect(m_box, &QLineEdit::textChanged, this, [this] { updateMark(); });
    }
    m_list = new QListWidget(parent);
    m_list->setObjectName(listName);
    m_list->hide();
    into->addWidget(m_list);
    m_box->installEventFilter(this);
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // Clearing the list drops its current row and reports an empty text, which must not wipe
        // the box.
        if (!name.isEmpty())
            m_box->setText(name);
    });
    // The null test on m_keepOpen matters: when focus goes to no widget, `now` is null too and
    // would match an unset m_keepOpen, leaving the list open.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == m_box && now != m_list && (!m_keepOpen || now != m_keepOpen) && isOpen())
            close();
    });
}

void PrinterNameBox::fill(const QString& stored)
{
    m_list->clear();
    m_list->addItems(Printers::names());
    showStored(stored);
    const QFontMetrics fm(m_box->font());
    int widest = fm.horizontalAdvance(m_box->text());
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(m_list->item(i)->text()));
    // Room for two digits and 8 pixels more: a widest name of 200 with digits 8 wide gives 224.
    m_box->setMinimumWidth(widest + 2 * fm.horizontalAdvance(QLatin1Char('0')) + 8);
    m_list->setMinimumWidth(widest + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
}

void PrinterNameBox::showStored(const QString& stored)
{
    m_box->setText(m_mark ? stored : Printers::installedOrCurrent(stored));
    // setText() signals nothing when the text is unchanged, yet the list may be new, so the mark
    // is worked out again.
    updateMark();
}

void PrinterNameBox::updateMark()
{
    if (!m_mark)
        return;
    const QString name = m_box->text().trimmed();
    m_mark->setVisible(!name.isEmpty() && m_list->findItems(name, Qt::MatchExactly).isEmpty());
}

bool PrinterNameBox::isOpen() const
{
    return !m_list->isHidden();
}

void PrinterNameBox::open()
{
    if (isOpen())
        return;
    m_list->show();
    if (opened)
        opened();
}

void PrinterNameBox::close()
{
    if (!isOpen())
        return;
    m_list->hide();
    if (closed)
        closed();
}

bool PrinterNameBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::MouseButtonPress)
        open();
    // The press is not consumed, so the box still places its cursor.
    return QObject::eventFilter(watched, event);
}

} // namespace qmv::shared::forms
