#pragma once
// Program-wide state of the main program. Dador reuses the main program's
// forms with the same state (PrgMode empty there).

#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/tally/TallyResult.h"
#include "shared/entry/EntryContext.h"

#include <QString>
#include <cstdint>
#include <memory>

// The navigator is only pointed to here: the engines that read this state
// reach no widget through it.
namespace qmv {
class Navigator;
}

namespace qmv::shared {
struct MemberTallyMemory;
}

namespace qmv::zoriri {

struct ZoririApp {
    Session session;
    // The day log of this session takes what went wrong in the run.
    shared::FailureLogSession failureLog{session};
    Navigator* nav = nullptr;

    // Switches read by the start form (per-user settings, defaults as listed).
    int16_t ReaderLayout = 5;       // Dador/ルクソン設定/定義体
    int16_t ReaderGamen = 0;        // Dador/ルクソン設定/画面
    int16_t KakouchoJyuuryo = 0;    // Dador/zev重量/重量
    int16_t TooriKaiInji = 0;       // Dador/通り階印字/通り階
    int16_t TeijyakuCheck = 0;      // Dador/定尺チェック/定尺
    int16_t EfuGyou = 0;            // Dador/エフ印字行/エフ行
    int16_t EfuHouhou = 0;          // Dador/エフ方法/エフ方法
    int16_t AutoDadorUmu = 0;       // Dador/zev/自動加工機有無
    int16_t Teijyaku13Umu = 0;      // Zoriri/定尺/定尺13有無
    QString EfuDriverName = QStringLiteral("EPSON VP-4200");  // Dador/プリンタ/エフ用ドライバ名
    QString TeiToriKubun = QStringLiteral("1");              // Nippo/印刷/定尺取付区分
    QString Nengou = QStringLiteral("平成");                  // Zorez/日付/年号
    QString ShimeNen;                                        // Zorez/日付/締年
    // No 締年 stored: ShimeNen is the year that holds today, worked out again
    // whenever a report asks for it, so a program left running past the
    // closing day counts the new business year.
    bool ShimeNenFromToday = false;
    QString ShimeTsuki = QStringLiteral("1");                // Zorez/日付/締月
    QString ShimeBi = QStringLiteral("1");                   // Zorez/日付/締日
    int16_t Hizuke_Hyouki = 1;      // Dador/重量集計/日付表記
    int16_t Taihi_Koumoku = 1;      // Dador/重量集計/対比表項目
    int16_t Suuryou_Title = 1;      // Dador/重量集計/数量表タイトル

    // Set by the menus' activations.
    int32_t ZoririFlag = 0;         // 1 once the start form has been active
    int16_t ToriAddFlag = 0;        // 1 while registration has the customer master open
    int16_t EfuKeijouSyousai = 2;   // Dador/zev/エフ形状詳細寸法
    int16_t TeijyakuToritsuke = 0;  // Dador/加工日集計/定尺／取付

    // Loaded and set by the miscellaneous settings form.
    int16_t ZoririSyukeiMeisai = 1;   // Dador/zev/重量集計明細
    int16_t GassanUmu = 0;            // Dador/zev/合算有無
    int16_t HanchiUmu = 0;            // Dador/zev/土木ハンチ有無
    int16_t NouhinUchiwakeUmu = 0;    // Dador/zev/納品・受領・内訳書
    int16_t TeijyakuToriKakikae = 0;  // Dador/重量集計/定尺取付書換
    int16_t KaiPageInch = 0;          // Dador/改ページ補正/インチ
    int16_t PlanLinkUmu = 0;          // Dador/平面/平面
    int16_t LossYuusen = 0;           // Dador/定尺計算/ロス優先
    QString ZorezDrvName;             // Dador/在庫転送先/ドライブ名 (not loaded by this program)

    // Transfer switches (transfer menu) and tally filters (tally menu).
    int32_t NejiTensoFlg = 1;
    int32_t ZorezKanriFlg = 0;
    int16_t Zaisitu_Kubun = 0;
    int16_t Zairyou_Kubun = 0;
    // Fitted weights on the landscape material table (ZAIMEI's print panel):
    // the last value entered in this run, stored nowhere.
    int32_t ToriJyuuryo_Insatu = 0;

    // The processing-list print form's machine filter (= JidoukiKubun,
    // JidoukiFilter): 1 every line, 2 the automatic machine's, 3 normal
    // processing; 0 until a filter button has been pressed in this run.
    int16_t EfuKKMode = 0;
    // The hand-written sheet reader: above 0 once it has run in this run
    // (Dador's start menu sets it, zoriri never does), and the page and row
    // where its last reading began (read by the print form).
    int16_t ReaderRunFlg = 0;
    int16_t ReaderLastPage = 0;
    int16_t ReaderLastGyo = 0;

    // The last tally of this run, handed over from the tally form to the
    // grids, the material table (which edits a copy of it) and the report
    // printers; null until a tally has run. Each result says which tally and
    // which rows it holds.
    std::shared_ptr<const shared::tally::TallyResult> lastTally;
    // The member tally screen's last run, kept across its openings (BUIJS).
    std::shared_ptr<shared::MemberTallyMemory> memberTally;

    // The processing-list entry's state for the run (its form and pop-ups).
    shared::entry::EntryState entry;

    // The project database whose layout has been checked in this run; the
    // activations check a database's tables and columns once per opening.
    std::weak_ptr<Database> genbaSchemaChecked;

    // True once the program has been asked to end (the forms stop acting).
    bool ending = false;

    // Closes the databases, drops the log state and ends the program; the
    // caller returns right after.
    void endProgram();

    // What the entry forms read of this state (Dador's too: it holds one).
    shared::entry::EntryContext entryContext();
};

} // namespace qmv::zoriri
