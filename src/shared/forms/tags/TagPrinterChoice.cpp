#include "shared/forms/tags/TagPrinterChoice.h"

#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace qmv::shared::forms {

namespace {

const QString kApp = QStringLiteral("Dador");
const QString kSection = QStringLiteral("プリンタ");
const QString kKey = QStringLiteral("エフ用ドライバ名");

} // namespace

QString registeredTagDriver()
{
    return Settings::GetSetting(kApp, kSection, kKey, QStringLiteral("EPSON VP-4200"));
}

TagPrinterChoice::TagPrinterChoice(QWidget* parent, QLayout* into, QLabel* message)
    : QObject(parent), m_message(message)
{
    into->addWidget(new QLabel(QStringLiteral("印刷するプリンタ名："), parent));
    m_box = new TextBox(QStringLiteral("EFUPRTNAM"), parent);
    into->addWidget(m_box);
    m_list = new QListWidget(parent);
    m_list->setObjectName(QStringLiteral("PRTLST"));
    m_list->hide();
    into->addWidget(m_list);
    m_register = new QPushButton(QStringLiteral("登録(F1)"), parent);
    m_register->setObjectName(QStringLiteral("PRTCHN"));
    m_register->hide();
    into->addWidget(m_register);
    m_box->installEventFilter(this);
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            m_box->setText(name);
    });
    connect(m_register, &QPushButton::clicked, this, [this] { registerPrinter(); });
    // The list goes when the box loses the focus to anything but the list
    // and its button.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == m_box && now != m_list && now != m_register && isOpen())
            close();
    });
}

void TagPrinterChoice::fill()
{
    m_list->clear();
    m_list->addItems(Printers::names());
    showRegistered();
    // The box and the list are as wide as the longest name they can show.
    const QFontMetrics fm(m_box->font());
    int widest = fm.horizontalAdvance(m_box->text());
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(m_list->item(i)->text()));
    m_box->setMinimumWidth(widest + 2 * fm.horizontalAdvance(QLatin1Char('0')) + 8);
    m_list->setMinimumWidth(widest + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
}

void TagPrinterChoice::showRegistered()
{
    // A registered name this machine has no printer of is not shown: the
    // tags go to the program's printer then, and the box says which.
    m_box->setText(Printers::installedOrCurrent(registeredTagDriver()));
}

bool TagPrinterChoice::isOpen() const
{
    return !m_register->isHidden();
}

void TagPrinterChoice::open()
{
    if (isOpen())
        return;
    m_savedMessage = m_message->text();
    m_message->setText(QStringLiteral("エフを印刷するプリンターをクリックして 登録ボタンをクリック"));
    m_list->show();
    m_register->show();
}

void TagPrinterChoice::close()
{
    m_list->hide();
    m_register->hide();
    m_message->setText(m_savedMessage);
}

QString TagPrinterChoice::notInstalledMessage(const QString& name)
{
    return QStringLiteral("プリンタ「%1」はこのコンピュータにありません。").arg(name) + QLatin1Char('\r')
           + QStringLiteral("一覧からプリンタを選んで下さい。");
}

void TagPrinterChoice::registerPrinter()
{
    const QString name = m_box->text().trimmed();
    if (!Printers::exists(name)) {
        close();
        MsgBox(notInstalledMessage(name), Mb::OKOnly | Mb::Exclamation);
        showRegistered();
        return;
    }
    const int answer = MsgBox(QStringLiteral("プリンタドライバを登録してもよろしいですか？"),
                              Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("確認"));
    close();
    if (answer == Mb::Yes)
        Settings::SaveSetting(kApp, kSection, kKey, name);
    showRegistered();
}

bool TagPrinterChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::MouseButtonPress)
        open();
    return QObject::eventFilter(watched, event);
}

} // namespace qmv::shared::forms
