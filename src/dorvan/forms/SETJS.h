#pragma once
// The weight-tally programs' print settings: date notation, the columns of
// the comparison table, the quantity tables' title, welded hoops as welds,
// alternate row colours, diameters without weight, the detail screen's
// weight columns. Each click stores its key and the program-wide value.

#include "dorvan/DorvanApp.h"
#include "platform/ui/Form.h"

class QAbstractButton;
class QRadioButton;
class QCheckBox;
class QPushButton;

namespace qmv {
class TextBox;
}

namespace qmv::dorvan {

class SETJS : public Form {
    Q_OBJECT
public:
    SETJS(Navigator& nav, DorvanApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

private:
    QRadioButton* option(const QString& name, const QString& caption, std::function<void()> click);
    void store(const QString& key, int value);
    void chooseTitle(int title);
    void close();

    DorvanApp& m_app;
    TextBox* m_title = nullptr;
    QPushButton* m_setColor = nullptr;
    QCheckBox* m_atsu = nullptr;
    bool m_loaded = false;
};

} // namespace qmv::dorvan
