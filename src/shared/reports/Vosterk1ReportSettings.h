#pragma once
// What vosterk1's reports read besides the tally figures and the header
// texts: the settings its material-detail screen loads at start, the header
// switches it keeps and the values its user typed into the grid. The
// layouts are the shared ones; these values pick vosterk1's variant.
//
// dorvan1's settings (DorvanReportSettings.h) have other meanings under
// similar names (a memo position that is a number, a 13.0 m row, a tally
// mode), so the two programs share the header settings they both hand to
// the shared steps (ReportSettings) rather than one struct.

#include "shared/reports/ReportTexts.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace qmv::shared::reports {

struct Vosterk1ReportSettings {
    // 重量集計明細: 1 picks the first layout of each paper (A4T, A4Y),
    // anything else the second (A4T2, A4Y2). Read by the screen's print
    // requests; the layouts themselves do not look at it.
    int32_t JyuuryoMeisai = 1;
    // 明細画面重量表示: 1 the screen's grid shows weights, else counts. The
    // landscape sheets mark their diameters by what that grid shows.
    int32_t Meisai_JyuuryoHyouji = 0;
    // 重量の無い太さの印字: 1 gives every diameter from D10 up to the last one
    // with weight a block, with or without figures.
    int16_t NaiFutosa_Insatu = 0;
    // 数量表タイトル: 1 合計数量表, any other value 材料明細表.
    int16_t Suuryou_Title = 1;
    // 日付表記: 1 western year, any other value the era year.
    int16_t Hizuke_Hyouki = 1;
    // 日付印字位置: 0 date at the top centre of the landscape sheets (with a
    // rule), any other value at the top right.
    int32_t Hizuke_InjiIchi = 0;
    // 明細書メモ印刷位置, read as a number: 1 the memo lines in the landscape
    // heading, 0 under the table, any other number (or none) nowhere.
    QString Memo_InsatuIchi = QStringLiteral("0");
    // The installed-weight switch of the print panel: 1 prints the 取重 row
    // and the 取付総重量 line on the landscape sheets.
    int32_t ToriJyuuryo_Inji = 0;
    // 工事名区切り文字数 of the current project: the formal name's characters
    // on the first of two heading lines; 50 prints it on one line.
    int32_t CurKojKugiriSu = 50;
    // The last coupler, anchor-plate and cut counts typed into the grid (0
    // when none was, and after 値戻し): a typed value shows its row even
    // when the tally has none.
    int32_t Nejisu_Nyuryoku = 0;
    int32_t Teityakuban_Nyuryoku = 0;
    int32_t Setudan_Nyuryoku = 0;
    // The era of a typed year is taken against this date; invalid = today.
    QDate today;

    // The header settings the shared steps read.
    ReportSettings shared() const
    {
        ReportSettings s;
        s.Hizuke_Hyouki = Hizuke_Hyouki;
        s.Suuryou_Title = Suuryou_Title;
        s.Insatu_ToriJyuu = ToriJyuuryo_Inji == 1 ? 1 : 0;
        s.Memo_InsatuIchi = Memo_InsatuIchi;
        s.today = today;
        return s;
    }
};

} // namespace qmv::shared::reports
