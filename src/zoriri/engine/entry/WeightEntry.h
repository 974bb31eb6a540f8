#pragma once
// The weight-calculation entry JR without widgets: its opening (the project
// database of 選択ＤＢ名, made from the template when missing, the list's
// added columns, the project folder and the day log), the 43 columns of its
// grid dbgJR and their colour rules, the standard-length rules it chooses
// with, and the screen its end returns to.

#include "shared/OpeningLocks.h"
#include "shared/Session.h"
#include "shared/entry/DadorLayouts.h"
#include "shared/list/ListLine.h"
#include "shared/list/RowOperations.h"
#include "shared/list/StandardLength.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace qmv::zoriri::entry {

// Grid positions of dbgJR the events address.
enum JrCol : int {
    JrPageRow = 1, JrLabel = 2, JrTori = 3, JrFutosa = 4, JrKirisun = 6, JrHonsu = 7, JrKasho = 8,
    JrGoukei = 9, JrTeiHon = 10, JrSouKei = 11, JrAssetu = 12, JrYobi2 = 41, JrColumnCount = 43,
};

// The columns of dbgJR by position (both entry modes).
std::vector<shared::entry::DadorColumn> weightEntryColumns();
// The bold colour per diameter on 太さ and the cyan of a transferred 頁行.
std::vector<shared::entry::DadorColourRule> weightEntryColourRules(const std::array<quint32, 12>& keiColors);

// The rules of Calc_Teijyaku: the limits loaded with the form, allowance and
// priority as just read, no fixed table, the quantity as it is, the choice
// among the lengths the search tried.
shared::list::StandardLengthRules weightEntryRules(const Session& s, const shared::list::StandardLengthSettings& settings);

struct WeightEntryOpen {
    bool ok = false;
    QString message;                // shown before going back when !ok
    std::shared_ptr<Database> genba;
    // The opening's locks, held by the form until it ends (shared/OpeningLocks.h).
    std::shared_ptr<shared::OpeningHold> opening;
    QString lblKojNo;               // "000" + CurKojNo, last three characters
    QString lblKojNa;
};
// Opens the current project for the form. Nothing is written before the
// name is accepted as a project database of the data folder; a missing
// template or a database that cannot be opened gives the message.
WeightEntryOpen openWeightEntry(Session& s, const QDate& today);

// The form the end shows for ZIVARIR.INI [データ] 重量集計: "k" SUBMENU,
// "s" KOJSENTK, "j" and anything else MAINMENU.
QString weightEntryReturnForm();

// The row label of a floor copy: the source line's own member name, the
// target floor's text, its name and its mark.
QString floorCopyLabel(const QString& memberName, int32_t floor, const shared::list::ListLine& source);

// The log wordings of the form's deletions.
inline const QString kJrDeleteWording = QStringLiteral(" を削除(JR Delete) ");
inline const QString kJrEndWording = QStringLiteral(" を削除(JR Delete2) ");

} // namespace qmv::zoriri::entry
