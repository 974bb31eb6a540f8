#pragma once
// Program-wide state of pellun: the shared Session plus pellun's own switches
// and flags, which live for the whole run (the list form is unloaded and
// loaded again between commands; these survive it).

#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/entry/EntryContext.h"
#include "shared/registered/RegisteredNames.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qmv {
class Navigator;
}

namespace qmv::pellun {

struct PellunApp {
    PellunApp();
    PellunApp(const PellunApp&) = delete;
    PellunApp& operator=(const PellunApp&) = delete;

    Session session;
    // The day log of this session takes what went wrong in the run.
    shared::FailureLogSession failureLog{session};
    Navigator* nav = nullptr;

    // The command line as the run was started: the registered-name number to
    // open at once and the flag that hides the print and transfer buttons.
    int32_t ArgTourokuNo = 0;
    int32_t ArgHidePrt = 0;
    // How many values the command line held (a value of two blanks counts).
    int ArgCount = 0;

    // Run flags.
    int32_t TourokuArgFlag = 0;   // 1: the run works on the one name of its command line
    int32_t TourokuSumDone = 0;   // 1: the totals of this run are computed
    int32_t TourokuReShowF = 0;   // 1: the next load keeps the picks
    // The list form has loaded once this run, and the names it showed last:
    // what a later load shows when another program holds a file for a moment.
    bool TourokuShown = false;
    std::vector<shared::registered::RegisteredName> shownNames;
    int32_t CmdHidePrtF = 0;
    int16_t HanchiBtnF = 0;
    int32_t TeiToriKakikae = 0;   // Dador/重量集計/定尺取付書換
    int16_t GassanUmu = 0;        // Dador/zev/合算有無
    int16_t ReaderLayout = 0;     // Dador/ルクソン設定/定義体 (pellun's default 0, zoriri's 5)
    int16_t AutoDadorUmu = 0;     // Dador/zev/自動加工機有無
    int16_t EfuGyou = 0;          // Dador/エフ印字行/エフ行
    int16_t TeijyakuCheck = 0;    // Dador/定尺チェック/定尺
    QString EfuDriverName = QStringLiteral("EPSON VP-4200");  // Dador/プリンタ/エフ用ドライバ名
    int16_t OcrSelNo = 0;
    int16_t SyokuchoNo = 9999;    // ZAVUV.INI 職長No; 9999 none
    QString DadorBi;              // ZAVUV.INI 加工日
    int16_t HizukeHyouki = 1;     // Dador/重量集計/日付表記

    // The registered name being worked on and the pick counter. Registered
    // numbers are 32-bit everywhere.
    int32_t CurTourokuAN = 0;
    int32_t TourokuSelCount = 0;

    // The take-off database of the project (table 登録名) and the elongation
    // database.
    std::shared_ptr<Database> dbHiroi;
    std::shared_ptr<Database> dbNobi;

    // The day's deletion log of the project folder (Windows-style path),
    // fixed once per run.
    QString DeleLogPath;
    int32_t DeleLogOpen = 0;

    // The transfers: threaded bars too (Dador/在庫転送/ネジ含む), the stock
    // side's drive, the floor the floor transfer works on (0 until the
    // shipping-date mode chooses one; kept for the run) and the shipping date
    // last asked ("yyyy/mm/dd").
    int32_t NejiTensoFlg = 1;
    QString ZorezDrvName;
    int32_t TensoKai = 0;
    QString ShukkabiDate;

    // The processing-list entry pellun shows (the shared entry under pellun's
    // profile) over the lines of one registered name: its state for the run,
    // and what its forms read of this state, a switch the list sets included.
    shared::entry::EntryState entry;
    shared::entry::EntryContext entryContext();

    bool ending = false;
    // Closes the databases and ends the program (the navigator's end).
    void endProgram();
};

} // namespace qmv::pellun
