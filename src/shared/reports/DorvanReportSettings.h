#pragma once
// What dorvan1's tally reports read besides the tally figures and the header
// texts: the settings its start-up and settings screens load and the values
// the calling screen hands over. The layouts are the shared ones; these
// values pick dorvan's variant of each.

#include "shared/reports/ReportTexts.h"

#include <QString>

#include <cstdint>

namespace qmv::shared::reports {

struct DorvanReportSettings {
    // 1 合計数量表, 2 材料明細表, 3 the own title Suuryou_TitleText spread over
    // 3,500 twips; any other value prints no title.
    int16_t Suuryou_Title = 1;
    QString Suuryou_TitleText;
    // JyuuryoNashiInsatu: every diameter up to the last one with weight gets
    // a block, with or without data of its own.
    bool PrintEmptySizes = false;
    // Teijyaku13Umu: the 13.0 m standard length is in use. Any value but 0
    // reads as on.
    int16_t Teijyaku13Umu = 0;
    bool teijyaku13() const { return Teijyaku13Umu != 0; }
    // 1 western year in the date lines, otherwise the era year.
    int16_t Hizuke_Hyouki = 1;
    // The first value of the command line; modes 1 and 3 print no cuts.
    int32_t SyukeiMode = -1;
    bool cutsPrinted() const { return SyukeiMode != 1 && SyukeiMode != 3; }
    // CurKojKugiriSu: the formal name's characters on the first of two
    // heading lines; 50 prints it on one line.
    int32_t CurKojKugiriSu = 50;
    // Insatu_GoukeiFlag: the full total table, ウルボン and spiral totals
    // in rows of their own and in the total weight.
    int32_t Insatu_GoukeiFlag = 0;
    // MemoInsatuIchi: 1 memo lines at the top of the landscape sheet,
    // otherwise in the bottom block.
    int16_t MemoInsatuIchi = 0;
    // HizukeInsatuIchi: 0 date at the top centre of the landscape sheet
    // (with a rule under it), otherwise top right.
    int16_t HizukeInsatuIchi = 0;
    // Insatu_ToriJyuuryo: the landscape sheet's installed-weight row.
    int16_t Insatu_ToriJyuuryo = 0;
    // What the material-detail screen's user typed: cut, coupler and
    // anchor-plate counts (0 when nothing was typed). A typed value shows its
    // row even when the tally has none.
    int32_t Zaimei_SetudanNyuryoku = 0;
    int32_t Hosei_Nejisu = 0;
    int32_t Hosei_Teityakuban = 0;
    // The era of a typed year is taken against this date; invalid = today.
    QDate today;

    // The zoriri-shaped settings the shared header steps read.
    ReportSettings shared() const
    {
        ReportSettings s;
        s.Hizuke_Hyouki = Hizuke_Hyouki;
        s.Suuryou_Title = Suuryou_Title;
        s.Insatu_ToriJyuu = Insatu_ToriJyuuryo == 1 ? 1 : 0;
        s.Memo_InsatuIchi = MemoInsatuIchi == 1 ? QStringLiteral("1") : QStringLiteral("0");
        s.today = today;
        return s;
    }
};

} // namespace qmv::shared::reports
