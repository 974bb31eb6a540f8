#pragma once
// The registered-name screen: the names of the project's take-off database
// with their two weights, picked for the registered-name tallies by click,
// Enter or a range of numbers; the tally screens, the CSV export and the end.

#include "dorvan/DorvanApp.h"
#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace qmv {
class DataControl;
class DataGrid;
class Database;
class TextBox;
}

namespace qmv::dorvan {

class touroku : public Form {
    Q_OBJECT
public:
    touroku(Navigator& nav, DorvanApp& app, QString arguments);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Set_tourokumei();
    void Set_List1();
    void togglePick();
    void rangeStart();
    void rangeEnd();
    // Up and Down in the start box: the previous or next name, within the
    // first and last numbers.
    void stepGrid(bool down);
    void sortNames();
    void runTally(const QString& form, bool refresh);
    void storeTaihi();
    void endProgram();
    qint64 currentNumber() const;
    void rebind(const QString& order);

    DorvanApp& m_app;
    QString m_arguments;
    std::shared_ptr<Database> m_takeOff;
    DataControl* m_data = nullptr;
    DataGrid* m_grid = nullptr;
    QListWidget* m_list = nullptr;
    TextBox* m_start = nullptr;
    TextBox* m_end = nullptr;
    TextBox* m_taihi = nullptr;
    QLabel* m_msgb = nullptr;
    QLabel* m_act = nullptr;
    int m_meiflg = 0;
    qint64 m_min = 0;
    qint64 m_max = 0;
    qint64 m_last = 0;
};

} // namespace qmv::dorvan
