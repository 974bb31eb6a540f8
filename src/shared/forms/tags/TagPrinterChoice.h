#pragma once
// The tag printer of the tag choices: the box "印刷するプリンタ名："
// (EFUPRTNAM), the list of installed printers (PRTLST) and 登録(F1)
// (PRTCHN). A click in the box opens the list; a printer picked there goes
// into the box; 登録 asks, stores the name (registry Dador/プリンタ/
// エフ用ドライバ名) on Yes and shows the stored name either way. Only
// printers this machine has are registered and shown: a stored name of
// another machine's printer shows as the printer the tags go to instead.
// The layout choice and the free-layout choice place one each.

#include <QObject>
#include <QString>

class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace qmv {
class TextBox;
}

namespace qmv::shared::forms {

class PrinterNameBox;

// The registered tag printer ("EPSON VP-4200" until one is registered).
QString registeredTagDriver();

class TagPrinterChoice : public QObject {
    Q_OBJECT
public:
    // Makes the three controls in `parent`, added to `into`; `message` is
    // the form's message line, which the open list borrows.
    TagPrinterChoice(QWidget* parent, QLayout* into, QLabel* message);

    // At each activation: the installed printers into the list, the box
    // from the registry.
    void fill();
    // What a click in the box does (also F1 of the layout choice while the
    // button is hidden).
    void open();
    // 登録(F1).
    void registerPrinter();
    bool isOpen() const;

    TextBox* box() const;

    // 登録 of a name this machine has no printer of.
    static QString notInstalledMessage(const QString& name);

private:
    void close();
    void showRegistered();
    PrinterNameBox* m_choice = nullptr;
    QPushButton* m_register = nullptr;
    QLabel* m_message = nullptr;
    QString m_savedMessage;
};

} // namespace qmv::shared::forms
