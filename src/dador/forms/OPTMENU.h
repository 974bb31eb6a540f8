#pragma once
// Dador's option menu: zoriri's settings and master forms, the foreman and
// maker masters, the sibling maintenance programs; its end always returns to
// Dador's start form.

#include "dador/DadorApp.h"
#include "zoriri/forms/MenuForm.h"

namespace qmv::dador {

class OPTMENU : public zoriri::MenuForm {
    Q_OBJECT
public:
    OPTMENU(Navigator& nav, DadorApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    inline static const QString kRestoreQuestion =
        QStringLiteral("フロッピーからリストアする時は、フロッピーをセットして はい を左クリックするかEnter\r\r"
                       "ＣＤ等からリストアする時は、いいえ を左クリックして下さい。");
    inline static const QString kFloppyArchive = QStringLiteral("a:\\genba.lzh");

private:
    void openMaster(const QString& form, int16_t foremanFlag);
    void runMaximised(const QString& program, const QString& folder, bool hideFirst);
    void backUp();
    void restore();
    void exitMenu();

    DadorApp& m_dador;
};

} // namespace qmv::dador
