#pragma once
// The load steps of the processing-list entry form that need no widgets: the
// databases it opens, the prompts of the shipping-date and processing-date
// modes with their checks, and the header labels of the processing date.

#include "zoriri/DadorState.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::zoriri::dador {

struct EntryLoadResult {
    bool ok = false;
    QString message;   // shown before going back to the menu
    int32_t DBVer = 0;
};

// Reads 選択ＤＢ名, checks it, opens the master and project databases and
// takes the current project from the master's row. Refused or unopenable:
// the message, nothing written.
EntryLoadResult openEntryDatabases(Session& s, DadorState& d);

// The project's site number (工事テーブル.現場番号) as text, "" for none.
QString siteNumberText(const Session& s);

// The answers of the mode prompts. `ask` is the input box (nullopt when
// cancelled); the defaults come from `today` and the list's last line.
using Ask = std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& def)>;
// Mode 1: eight digits forming a date from 2002-01-01 to 2499-12-31; asked
// until one is given. Returns "yyyy/mm/dd".
QString askShippingDate(const QDate& today, const Ask& ask = {});
bool isShippingDateAnswer(const QString& answer);
// Mode 3: "yyyy/mm/dd", a real date from 2002 to 2449; empty or cancelled
// gives "".
QString askProcessingDate(const QDate& today, const QString& lastYobi7, const Ask& ask = {});
bool isProcessingDateAnswer(const QString& answer);
// Mode 3: the foreman ID, a whole number up to 32767 (0 when empty or not a
// number); a larger number is asked again.
int32_t askForemanId(const QString& defaultText, const Ask& ask = {});

// The header labels of a processing date "yy/mm/dd": the widened year, month
// and day, or one blank each.
struct DateLabels {
    QString year, month, day;
};
DateLabels processingDateLabels(const QString& dadorBiText);

} // namespace qmv::zoriri::dador
