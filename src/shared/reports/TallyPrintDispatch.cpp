/*
 * Turns a paper and a 対比表項目 value into a pointer to the print function for that sheet; the caller
 * makes the call. Two tables of one shape, paper by row and kind of table by column, serve the
 * shared and the dorvan layouts.
 */
#include "shared/reports/TallyPrintDispatch.h"

#include "shared/reports/DorvanReports.h"
#include "shared/reports/WeightTables.h"

namespace qmv::shared::reports {

namespace {
// 対比表項目: 1 the comparison, 2 the standard-length weight, any other
// value the installed weight.
int columnSet(int16_t Taihi_Koumoku)
{
    return Taihi_Koumoku == 1 ? 0 : Taihi_Koumoku == 2 ? 1 : 2;
}
} // namespace

TallyPrinter tallyPrinter(TallyPaper paper, int16_t Taihi_Koumoku)
{
    const int item = columnSet(Taihi_Koumoku);
    // The rows stand in the order of TallyPaper, so A4T with item 2 reads table[1][1],
    // Print_TaihiHyo_A4T_B.
    static const TallyPrinter table[3][3] = {
        {&Print_TaihiHyo_A4Y_A, &Print_TaihiHyo_A4Y_B, &Print_TaihiHyo_A4Y_C},
        {&Print_TaihiHyo_A4T_A, &Print_TaihiHyo_A4T_B, &Print_TaihiHyo_A4T_C},
        {&Print_TaihiHyo_B5Y_A, &Print_TaihiHyo_B5Y_B, &Print_TaihiHyo_B5Y_C},
    };
    return table[static_cast<int>(paper)][item];
}

DorvanTallyPrinter dorvanTallyPrinter(TallyPaper paper, int16_t Taihi_Koumoku)
{
    using namespace dorvan;
    // The shared functions of the same names are visible here too; the pointer type picks the
    // overloads that take DorvanReportSettings.
    static const DorvanTallyPrinter table[3][3] = {
        {&Print_TaihiHyo_A4Y_A, &Print_TaihiHyo_A4Y_B, &Print_TaihiHyo_A4Y_C},
        {&Print_TaihiHyo_A4T_A, &Print_TaihiHyo_A4T_B, &Print_TaihiHyo_A4T_C},
        {&Print_TaihiHyo_B5Y_A, &Print_TaihiHyo_B5Y_B, &Print_TaihiHyo_B5Y_C},
    };
    return table[static_cast<int>(paper)][columnSet(Taihi_Koumoku)];
}

} // namespace qmv::shared::reports
