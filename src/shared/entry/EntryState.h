#pragma once
// The processing-list entry's state for a whole run (zoriri, Dador and
// pellun alike): the switches the entry form, its pop-ups and the menus that
// open it share. Each program holds one in its state. Where older code knew
// one switch under two names, it is one member here.

#include "shared/list/ColumnChecks.h"
#include "shared/entry/PgGyoStepper.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/entry/ShapeClasses.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace qmv::shared::entry {

struct EntryState {
    // What the entry form does differently in this program.
    const entry::ProgramProfile* profile = &entry::zoririProfile();
    // 0 until the grid first gets the focus after the menu opened the form.
    int16_t DadorGridFirstSW = 0;
    // Shape corrections before the shape input pauses (KEIJO_UPDATE.INI).
    int32_t ShokaiKensu = 120;  // = SyokaiSyoriKensu
    // Continuous shape correction and its counters.
    int16_t KeijoRenzokuSW = 0;  // = RenzokuSyuseiSW
    int32_t KeijoRenzokuCnt = 0;
    int32_t KeijoRenzokuTotal = 0;
    // Shipping-date mode 1: the date "yyyy/mm/dd" and the remark; mode 3:
    // the processing date and the foreman.
    QString ShukkabiDate;
    QString ShukkaMemo;
    int32_t SyokuchoID = 0;  // = SyokutyoID
    // The arrow-key throttle of the page/row pop-up (PgGyoUpCnt = PgGyoKeyCount).
    entry::PgGyoThrottle PgGyoUpCnt;
    // Processing date "yy/mm/dd" and foreman stamped into confirmed lines
    // (= DadorDateText; DadorSyokuNo = SyokuchoNo). 9999: no foreman.
    QString DadorBiText;
    int32_t DadorSyokuNo = shared::list::kNoForeman;
    // Next free picture code 形状Cd (= KeijouCdCount).
    int32_t NewKeijouCd = 1;
    // 1 while the entry form is being closed.
    int32_t DadorEndSW = 0;
    // Millimetres a cut may pass 12000 (Dador/プラス/長さ).
    int16_t PlusNagasa = 0;
    // The steel class each shape code forces on its lines (0 = none); filled
    // when the form opens in a program whose profile asks for it.
    entry::ShapeClassTable KeijoSyurui{};
    // The defined size of 符号 in the project database: 8 once the mark column
    // was widened (every database made now), 5 in an older one.
    int16_t FugoSize = 8;
    // The shape input's dimensions of the line being begun.
    std::array<int32_t, 10> KeijouSunpo{};
    // The registered name whose lines the entry works on, under a profile of
    // one registered name; the 登録名 of every new line (0 elsewhere).
    int32_t TourokuAN = 0;
    // Where the entry goes when it ends, after its tidy-up, in a program that
    // returns elsewhere than the menus (empty: the second menu, or the
    // transfer menu in shipping-date mode 1).
    std::function<void()> leaveEntry;
    // The bending elongation a cut length from the shape formula takes before
    // its rounding, in a program with an elongation database (empty: none).
    std::function<int32_t(int32_t shapeNo, int32_t diameter)> elongation;
    // The processing date and foreman handed over at start, which every
    // activation of the entry takes up again under a profile that asks for it.
    QString DadorBiAtStart;
    int32_t DadorSyokuNoAtStart = shared::list::kNoForeman;
};

} // namespace qmv::shared::entry
