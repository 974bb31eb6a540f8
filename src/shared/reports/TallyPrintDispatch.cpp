#include "shared/reports/TallyPrintDispatch.h"

#include "shared/reports/WeightTables.h"

namespace qmv::shared::reports {

TallyPrinter tallyPrinter(TallyPaper paper, int16_t Taihi_Koumoku)
{
    const int item = Taihi_Koumoku == 1 ? 0 : Taihi_Koumoku == 2 ? 1 : 2;
    static const TallyPrinter table[3][3] = {
        {&Print_TaihiHyo_A4Y_A, &Print_TaihiHyo_A4Y_B, &Print_TaihiHyo_A4Y_C},
        {&Print_TaihiHyo_A4T_A, &Print_TaihiHyo_A4T_B, &Print_TaihiHyo_A4T_C},
        {&Print_TaihiHyo_B5Y_A, &Print_TaihiHyo_B5Y_B, &Print_TaihiHyo_B5Y_C},
    };
    return table[static_cast<int>(paper)][item];
}

} // namespace qmv::shared::reports
