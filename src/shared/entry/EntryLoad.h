#pragma once
// The opening of the processing-list entry form DADOR, without widgets: the
// checks, the files it makes (project folder, day log, KEIJO_UPDATE.INI, the
// processing-day database), the databases it opens, the prompts of the
// shipping-date and processing-date modes, and the values the form shows.
//
// The form passes its input box as the `ask` callback and writes the result
// into its labels and program state. Nothing is written before the project
// name has been accepted and both databases have been opened, so a refusal
// leaves the data folder as it was.

#include "platform/db/Database.h"
#include "shared/NoProjectDatabase.h"
#include "shared/OpeningLocks.h"
#include "shared/Session.h"
#include "shared/ShippingDate.h"
#include "shared/entry/ProgramProfile.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qmv::shared::entry {

// The window system's input box: prompt, title, default text; nullopt when
// cancelled (which the form treats like an empty answer).
using AskFn = std::function<std::optional<QString>(const QString& prompt, const QString& title,
                                                     const QString& defaultText)>;

// ---- The answers of the mode prompts (pure checks) ----

// Mode 1: eight digits forming a real date from 2002-01-01 to 2499-12-31
// (blanks around them ignored). The date as "yyyy/mm/dd", or nullopt to ask again.
using shared::shippingDateAnswer;  // the one rule of every program

// Mode 3, processing date. Empty (or a cancelled box) ends the question with
// no date; "yyyy/mm/dd" forming a real date of the years 2002 to 2449 is
// taken; anything else is asked again.
struct ProcessingDateCheck {
    bool askAgain = false;
    QString date;  // "" = no date
};
ProcessingDateCheck processingDateAnswer(const std::optional<QString>& answer);

// Mode 3, foreman ID: the whole-number value of the answer (0 when empty or
// not a number); nullopt, to ask again, when it does not fit 16 bits.
std::optional<int16_t> foremanIdAnswer(const std::optional<QString>& answer);

// ---- The prompts ----

struct ShippingAnswers {
    QString ShukkabiDate;  // "yyyy/mm/dd"
    QString ShukkaMemo;    // as typed, "" when cancelled
};
// Mode 1: the date until it is accepted, then the remark when `remark`.
ShippingAnswers askShipping(const AskFn& ask, const QDate& today, bool remark = true);

struct ProcessingAnswers {
    QString ShukkabiDate;    // "yyyy/mm/dd" or ""
    int16_t SyokuchoID = 0;
};
// The last line of the list (in page and row order) as mode 3 takes its
// defaults from it; nullopt for an empty list.
struct LastLineStamps {
    QVariant yobi7;  // 予備7
    QVariant yobi4;  // 予備4
};
// Mode 3: the processing date (default: the last line's 予備7 when it starts
// with a year from 2002, else today), then the foreman ID (default the last
// line's 予備4).
ProcessingAnswers askProcessing(const AskFn& ask, const QDate& today, const std::optional<LastLineStamps>& last);

// ---- The whole load ----

struct EntryLoadInput {
    const ProgramProfile* profile = nullptr;
    Session* session = nullptr;  // ShukkabiMode read; project, databases and log written
    QDate today;
    AskFn ask;
    // The list's last line for mode 3; by default read from 加工テーブル of
    // the project database just opened.
    std::function<std::optional<LastLineStamps>(Database& genba)> lastLine;
};

struct EntryLoadResult {
    enum class Outcome {
        Opened,     // the form goes on
        NoDatabase, // no project database at all: message, start kCreationTool, end the program
        Refused,    // message, back to the menu; nothing was written (lock files aside)
    };
    Outcome outcome = Outcome::Opened;
    QString message;
    // Opened: the opening's locks (shared/OpeningLocks.h), for the form to hold
    // until it ends (BegunLines::open takes them).
    std::shared_ptr<OpeningHold> opening;

    // Values for the form and its program state.
    int32_t ShokaiKensu = 120;
    int32_t DBVer = 0;
    std::shared_ptr<Database> dbDadorTM;  // null when DadorTM.MDB could not be made
    bool projectFound = false;             // the 工事テーブル row of 選択ＤＢ名 exists
    QString lblKojNo;                      // "000" + CurKojNo, last three characters
    QString lblKojNa;
    QString ShukkabiDate;
    QString ShukkaMemo;
    int16_t SyokuchoID = 0;
    // Label2 / Label14 / Label15 / Label16, shown in modes 1 and 3.
    bool modeLabelsShown = false;
    QString Label2, Label14, Label15, Label16;
    // Mode 2: the member pick grid lists 部位名２テーブル and the processing-date
    // labels are shown.
    QString memberTable;
    bool processingDateLabelsShown = false;
};

inline const QString kDadorTM = QStringLiteral("\\QMV\\DATA\\DadorTM.MDB");
inline const QString kDadorTMTemplate = QStringLiteral("\\qmv\\data\\kakoutmm.mdb");
inline const QString kSteelIniTemplate = QStringLiteral("\\qmv\\data\\steel.ini");
inline const QString kKeijoUpdateIni = QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI");

EntryLoadResult runEntryLoad(const EntryLoadInput& in);

// Why the load refuses a project database it cannot write (the file or the
// data folder is read-only), naming the file.
QString readOnlyListMessage(const QString& file);
// The same refusal when the disk holding the list is full, naming its folder.
QString fullDiskListMessage(const QString& file, const QString& nativeFile);
// The refusal for a list whose write access is `access`; empty when the
// list can be written now (or another program holds it, which says nothing
// of later writes). A file replaced since it was opened is said as that,
// never as read-only.
QString unwritableListMessage(const QString& file, const QString& nativeFile, Database::WriteAccess access);

// Pieces of the load, usable on their own.

// The list `name` ("GENBA001.MDB"), open in `list`, taken for an entry's
// opening: `refused` says why it cannot be typed into (empty when it can),
// then the opening's list locks are taken (OpeningHold::take), so no
// restore or clearing begins while it is open, and a file one put in place
// since `list` was opened is opened afresh and asked again. Null, *refusal
// saying why, when the list is refused or its locks cannot be taken; a
// file that cannot be opened throws.
std::shared_ptr<OpeningHold> holdListForEntry(const QString& name, std::shared_ptr<Database>& list,
                                              const std::function<QString(Database&)>& refused, QString* refusal);

// The project folder "\QMV\DATA\" + the first 8 characters of the name; made
// with a copy of steel.ini when nothing of that name exists.
QString projectFolder(const QString& sentakuDBMei);
void ensureProjectFolder(const QString& sentakuDBMei);
// The day log "DadorLog" + yyyymmdd + ".txt" of the project folder.
QString dayLogPath(const QString& sentakuDBMei, const QDate& today);
// Opens the day log for the run (made empty when missing) unless it is open.
void openDayLog(Session& s, const QDate& today);
// 初回処理件数: read, put into 1..120 (else 120), written back.
int32_t readShokaiKensu();
// DadorTM.MDB from its template when missing; its handle, or null.
std::shared_ptr<Database> openDadorTM();

// ---- Activation in mode 2: the processing-date labels ----

struct ProcessingDateLabels {
    QString SyokuTC, DadorYC, DadorMC, DadorDC;
};
// From DadorBiText ("yy/mm/dd") and DadorSyokuNo (9999 = none).
ProcessingDateLabels processingDateLabels(const QString& dadorBiText, int32_t dadorSyokuNo);

// ---- Get_LastData ----

// The line before the one being entered, as Get_LastData takes it.
struct PreviousLine {
    QString Bui, Kai, Meisyo, Fugo, Tori1, Tori2, Tori3;  // 部位 階 名称 符号 通り1..3
    QString Honsu, Kasho, KeijouNo;                         // 本数 ヶ所 形状No
};
struct LastDataBoxes {
    QString txtBui, txtKai, txtMeisyoNo, txtMeisyo, txtFugoNo, txtFugo, txtTori1, txtTori2, txtTori3;
    std::optional<QString> txtHonsu, txtKasho;  // set only from a previous line
    PreviousLine prev;                          // PrevBui ... PrevTori3, PrevKeijouNo
};
struct LastDataSources {
    // The line with that 行No, nullopt when there is none.
    std::function<std::optional<PreviousLine>(int32_t gyoNo)> lineByNumber;
    // The number of a name in 名称名テーブル / 符号名テーブル, nullopt when not found.
    std::function<std::optional<int32_t>(const QString& name)> meisyoNo;
    std::function<std::optional<int32_t>(const QString& name)> fugoNo;
};
// n is the 行No of the grid's last row (after the form moved there).
LastDataBoxes lastDataBoxes(int32_t n, const LastDataSources& src);

} // namespace qmv::shared::entry
