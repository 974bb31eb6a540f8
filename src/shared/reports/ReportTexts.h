#pragma once
// What a tally report prints besides the figures: the header texts as the
// form holds them and the print settings. The printers read nothing else.

#include <QDate>
#include <QString>

#include <cstdint>

namespace qmv::shared::reports {

struct HeaderTexts {
    QString customer;   // addressee, printed before 御中
    // A customer name of blanks, as a project without a customer may carry
    // one, is no customer: the heads leave out what they print only for one.
    bool hasCustomer() const { return !customer.trimmed().isEmpty(); }
    QString longName;   // formal project name
    QString shortName;  // project name when there is no formal one
    QString memo1, memo2, memo3;  // memo lines (the portrait reports print memo1 only)
    QString year, month, day;     // as typed
};

struct ReportSettings {
    int16_t Hizuke_Hyouki = 1;        // 1 western date, otherwise the era date
    int16_t Suuryou_Title = 1;        // 1 合計数量表, otherwise 材料明細表
    int32_t Insatu_ToriJyuu = 0;      // 1 prints the fitted weights
    QString Memo_InsatuIchi = QStringLiteral("0");  // "1" memo at the top, "0" under the table
    QDate today;                      // for the era of a typed year; invalid = the clock's date
};

} // namespace qmv::shared::reports
