/*
 * Works out which menu buttons are visible as a set of control names, and the key hint that goes
 * with the menu. The start mode gives a base set, then the input's flags add or remove names.
 * Later steps override earlier ones, so their order matters.
 */
#include "dorvan/engine/MenuButtons.h"

namespace qmv::dorvan {

QSet<QString> visibleMenuButtons(const MenuButtonInput& in)
{
    QSet<QString> shown = {QStringLiteral("Command1"), QStringLiteral("cmdExit")};
    const auto show = [&shown](std::initializer_list<const char*> names) {
        for (const char* n : names)
            shown.insert(QString::fromLatin1(n));
    };
    const auto hide = [&shown](std::initializer_list<const char*> names) {
        for (const char* n : names)
            shown.remove(QString::fromLatin1(n));
    };
    // A mode other than these and -1 starts from the two common buttons alone; mode 2, say, gains
    // only what the flags below add.
    const bool listModes = in.mode == 1 || in.mode == 3 || in.mode == 4;
    if (listModes) {
        show({"cmdShuukei", "cmdPGShuukei", "cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS"});
    } else if (in.mode == -1) {
        show({"cmdShuukei", "cmdPGShuukei", "cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS", "cmdKaiShuukei",
              "cmdBuiShuukei", "cmdKaiBuiK", "cmdVeredeS", "cmdDuvaruS", "cmdJustalS", "cmdVozarez", "cmdMeiEfu",
              "cmdLindrow", "cmdElbquin", "cmdKjKWXLFB", "FramCSV"});
    }
    if (in.verede)
        show({"cmdVeredeS"});
    else
        hide({"cmdVeredeS"});
    // Modes 1 and 3 skip both flags, so neither button appears there through them; mode 4 can
    // still gain cmdJustalS but not cmdDuvaruS.
    if (in.mode != 1 && in.mode != 3) {
        if (in.justal)
            show({"cmdJustalS"});
        else
            hide({"cmdJustalS"});
        if (!in.duvaru || in.mode == 4)
            hide({"cmdDuvaruS"});
        else
            show({"cmdDuvaruS"});
    }
    // dorvan2 offers its coupler count whatever the mode and the file say.
    if (in.couplerAlwaysShown)
        show({"cmdJustalS"});
    if (in.shukkabiMode == 0)
        hide({"cmdKaiBuiK"});
    // Must follow every show: it takes cmdJustalS away even when couplerAlwaysShown has just added
    // it. Removing FramCSV here also makes the next check drop both CSV buttons, as in mode -1.
    if (in.reduced)
        hide({"cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS", "cmdDuvaruS", "cmdJustalS", "cmdVozarez",
              "cmdMeiEfu", "FramCSV", "cmdLindrow"});
    // The two CSV buttons show only with their frame.
    if (!shown.contains(QStringLiteral("FramCSV")))
        hide({"cmdElbquin", "cmdKjKWXLFB"});
    return shown;
}

QString menuHint(bool reduced)
{
    return reduced ? QStringLiteral("F1 ～ F10　キーで選択して下さい（マウスクリックでも可）　　　　ESC：終了")
                   : QStringLiteral("F1 ～ F12 ・ 0　キーで選択して下さい（マウスクリックでも可）　　　　ESC：終了");
}

} // namespace qmv::dorvan
