#pragma once
// A run of the actual-weight reports over the current project or over every
// project marked in the project pick (工事テーブル.予備 = "1", in slot order).
// Each marked project's database is taken only by a project database name;
// one that cannot be opened is skipped and named in the outcome. The current
// project (SentakuDBMei, dbGenba) is put back afterwards in every case, and no
// tally of a screen is touched: the reports are values of their own.

#include "shared/tally/ActualWeight.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qmv {
class Database;
struct Session;
}

namespace qmv::shared::tally {

enum class ActualWeightKind { Foreman, ProcessingDate };

// A processing date as the list stores it: "y/m/d" with one- or two-digit
// parts that make a real date (years 2000 to 2099), written "yy/mm/dd"
// ("3/12/31" gives "03/12/31"), since the reports compare 予備7 as text.
// Nothing for any other answer.
std::optional<QString> processingDate(const QString& answer);
// Today as the questions propose it, "yy/mm/dd".
QString processingDateProposal();

struct MarkedProject {
    int32_t slot = 0;
    QString dataPath;   // データパス as stored
    QString name;       // 工事名
};
// The marked slots in ascending 番号, read through the master handle.
std::vector<MarkedProject> markedProjects(Database& torvel);

struct ActualWeightAsk {
    QString start;           // "" = no start limit
    QString end;             // "" reports nothing
    int32_t foreman = 999;   // 999 = every foreman (foreman report only)
};

struct ActualWeightOutcome {
    int reported = 0;                 // projects whose report was made
    std::vector<int32_t> skipped;     // marked slots whose database could not be used
};

// Makes the report of each project and hands it to `print` with the
// project's name (the session then points at that project).
using ActualWeightPrint = std::function<void(const ActualWeightReport&, const QString& projectName)>;
ActualWeightOutcome runActualWeight(Session& s, ActualWeightKind kind, const ActualWeightAsk& ask, bool allMarked,
                                    const ActualWeightPrint& print);

} // namespace qmv::shared::tally
