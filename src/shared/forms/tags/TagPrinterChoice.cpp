/*
 * Lets the user pick the printer for the tags and keeps the choice as one stored setting. The name
 * box and its list do the picking; opening the list borrows the form's message line and brings out
 * the register button, and closing undoes both. Registering reads the box, checks that the printer
 * exists on this machine, asks, and then reloads the box from the setting.
 */
#include "shared/forms/tags/TagPrinterChoice.h"

#include "shared/forms/PrinterNameBox.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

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
    m_choice = new PrinterNameBox(parent, into, QStringLiteral("EFUPRTNAM"), QStringLiteral("PRTLST"));
    m_register = new QPushButton(QStringLiteral("登録(F1)"), parent);
    m_register->setObjectName(QStringLiteral("PRTCHN"));
    m_register->hide();
    into->addWidget(m_register);
    connect(m_register, &QPushButton::clicked, this, [this] { registerPrinter(); });
    // The list goes when the box loses the focus to anything but the list
    // and its button.
    m_choice->keepOpenFor(m_register);
    // The line's text is saved before the prompt overwrites it, since close() puts the saved text
    // back.
    m_choice->opened = [this] {
        m_savedMessage = m_message->text();
        m_message->setText(QStringLiteral("エフを印刷するプリンターをクリックして 登録ボタンをクリック"));
        m_register->show();
    };
    m_choice->closed = [this] { close(); };
}

TextBox* TagPrinterChoice::box() const
{
    return m_choice->box();
}

void TagPrinterChoice::fill()
{
    m_choice->fill(registeredTagDriver());
}

void TagPrinterChoice::showRegistered()
{
    // A registered name this machine has no printer of is not shown: the
    // tags go to the program's printer then, and the box says which.
    m_choice->showStored(registeredTagDriver());
}

bool TagPrinterChoice::isOpen() const
{
    return m_choice->isOpen();
}

void TagPrinterChoice::open()
{
    m_choice->open();
}

void TagPrinterChoice::close()
{
    m_choice->close();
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
    // Read before showRegistered() runs, because that reloads the box from the setting and the
    // picked name would be gone.
    const QString name = box()->text().trimmed();
    if (!Printers::exists(name)) {
        close();
        MsgBox(notInstalledMessage(name), Mb::OKOnly | Mb::Exclamation);
        showRegistered();
        return;
    }
    // No is the default button, so a stray Enter stores nothing. Whichever answer is given, the
    // list closes and the box is reloaded.
    const int answer = MsgBox(QStringLiteral("プリンタドライバを登録してもよろしいですか？"),
                              Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("確認"));
    close();
    if (answer == Mb::Yes)
        Settings::SaveSetting(kApp, kSection, kKey, name);
    showRegistered();
}

} // namespace qmv::shared::forms
