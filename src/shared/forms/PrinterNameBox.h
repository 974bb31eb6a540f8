#pragma once
// A printer name box with the list of this machine's printers under it: a
// click in the box opens the list, a printer picked there goes into the box,
// and the list goes when the box loses the keyboard to anything but the list
// (and the controls it is told of). A stored name shows only while this
// machine has that printer; otherwise the box shows the printer a print would
// go to now. A box with a mark shows a stored name as it is instead, the mark
// beside it saying when this machine has no such printer: a settings screen
// that must not store the printer of the moment in its place.

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLayout;
class QListWidget;
class QWidget;

namespace qmv {
class TextBox;
}

namespace qmv::shared::forms {

class PrinterNameBox : public QObject {
    Q_OBJECT
public:
    // Makes the box and its hidden list in `parent`, added to `into`; with
    // a `markName`, also the mark, a label of that name under the box.
    PrinterNameBox(QWidget* parent, QLayout* into, const QString& boxName, const QString& listName,
                   const QString& markName = QString());

    // The installed printers into the list, the stored name into the box,
    // both as wide as the longest name they can show.
    void fill(const QString& stored);
    // The stored name as the box shows it.
    void showStored(const QString& stored);
    void open();
    void close();
    bool isOpen() const;
    // Focus moving from the box to `w` keeps the list open.
    void keepOpenFor(QWidget* w) { m_keepOpen = w; }
    // Called as the list opens and closes.
    std::function<void()> opened, closed;

    TextBox* box() const { return m_box; }
    QListWidget* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateMark();
    TextBox* m_box = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_mark = nullptr;
    QWidget* m_keepOpen = nullptr;
};

} // namespace qmv::shared::forms
