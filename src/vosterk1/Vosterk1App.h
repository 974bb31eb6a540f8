#pragma once
// Program-wide state of the material-detail program vosterk1: the suite's
// Session plus the switches its start reads, the tally of the work list and
// what the user typed into the coupler, anchor-plate and cut rows.

#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/tally/TallyResult.h"

#include <memory>

namespace qmv {
class Navigator;
}

namespace qmv::vosterk1 {

struct Vosterk1App {
    // The material table writes its era years in two digits, and its print
    // date proposes them so ("08").
    Vosterk1App() { session.EraYearTwoDigits = true; }

    Session session;
    // The day log of this session takes what went wrong in the run.
    shared::FailureLogSession failureLog{session};
    Navigator* nav = nullptr;

    // The work list (\QMV\DATA\WzoririMei.mdb), open from the start to the end.
    std::shared_ptr<Database> dbWzoririMei;

    // Settings of Dador read at start (defaults as the settings screens give).
    int16_t HozonFlag = 0;               // 集計保存/フラグ: tallies start from hozon.MDB
    int16_t JyuuryoMeisai = 1;           // zev/重量集計明細: 1 the layouts with weights
    int32_t Meisai_JyuuryoHyouji = 0;    // 重量集計/明細画面重量表示: 1 the 25-column grid
    int32_t Ichigyou_Irowake = 1;        // 重量集計/一行おきの色分け
    int32_t Gyou_HaikeiIro = 0xFFFFC0;   // ZAVUV.INI [zev] 行の背景色
    int32_t Moji_Iro = 0;                // ZAVUV.INI [zev] 文字の色
    int32_t NaiFutosa_Insatu = 0;        // 重量集計/重量の無い太さの印字
    int16_t Suuryou_Title = 1;           // 重量集計/数量表タイトル
    int16_t Hizuke_Hyouki = 1;           // 重量集計/日付表記: 1 western, 2 era
    int32_t Hizuke_InjiIchi = 0;         // 重量集計/日付印字位置: 0 top centre, 1 top right
    QString Memo_InsatuIchi = QStringLiteral("0");  // zev/明細書メモ印刷位置
    // ToriJyuP: the landscape layouts print installed weights; never stored.
    int32_t ToriJyuuryo_Inji = 0;
    // The last value typed into the coupler, anchor-plate and cut rows
    // (0 after 値戻し); the layouts print such a row when its total or
    // this value is not 0.
    int32_t Nejisu_Nyuryoku = 0;
    int32_t Teityakuban_Nyuryoku = 0;
    int32_t Setudan_Nyuryoku = 0;

    // The tally of the work list as the screen opens on it (with the store
    // while HozonFlag is on).
    std::shared_ptr<const shared::tally::TallyResult> tally;

    // True once the program has been asked to end.
    bool ending = false;
    // Closes the databases and ends the program.
    void endProgram();
};

} // namespace qmv::vosterk1
