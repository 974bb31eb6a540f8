#pragma once
// Which buttons of the weight-tally menu show, by the command-line mode, the
// add-on programs found, the shipping-date mode and the reduced menu.

#include <QSet>
#include <QString>
#include <cstdint>

namespace qmv::dorvan {

struct MenuButtonInput {
    int32_t mode = -1;
    bool verede = false;   // the add-on programs present
    bool justal = false;
    bool duvaru = false;
    int16_t shukkabiMode = 0;
    bool reduced = false;  // ZIVARIR.INI [データ] 重量集計 = "j"
    bool couplerAlwaysShown = false;  // dorvan2
};

// The names of the visible buttons, and "FramCSV" when the frame shows.
QSet<QString> visibleMenuButtons(const MenuButtonInput& in);

// The hint line under the buttons.
QString menuHint(bool reduced);

} // namespace qmv::dorvan
