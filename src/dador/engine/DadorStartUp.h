#pragma once
// The steps of Dador's start and of each return to its start form, as plain
// functions over the program state; the start form runs them in its order
// and shows what they report.

#include "dador/DadorApp.h"
#include "platform/db/Database.h"
#include "shared/ListPass.h"
#include "shared/TeijyakuLimits.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace qmv::dador {

// Sibling programs, by the paths the program table knows them by.
inline const QString kStockProgram = QStringLiteral("\\QMV\\MERRIT\\MERRIT.exe");
inline const QString kReaderProgram = QStringLiteral("\\qmv\\fennix\\fennix.exe");
inline const QString kReaderComponent = QStringLiteral("\\QMV\\fennix\\Zuvano.dll");
inline const QString kOcrProgram = QStringLiteral("c:\\program files\\dynaeye\\dynaeye.exe");
inline const QString kMachineLink = QStringLiteral("\\qmv\\brandol\\brandol.exe");
inline const QString kPellun = QStringLiteral("\\qmv\\pellun.exe");
inline const QString kWeightTally = QStringLiteral("\\QMV\\dorvan1.exe");
inline const QString kCustomerSelection = QStringLiteral("\\QMV\\Vandrisel.exe");
inline const QString kShapeCopy = QStringLiteral("\\QMV\\Quendal.exe");
inline const QString kSuccessor = QStringLiteral("\\qmv\\dador\\Hovrin.exe");
// What the print programs are told to come back to (CALL PRG).
inline const QString kCallPrgSelf = QStringLiteral("\\qmv\\dador\\dador.exe");
// The sibling menu program names itself in CALL PRG from its 14th character.
inline const QString kPelmora = QStringLiteral("Pelmora");
inline const QString kCallPrgAfterPelmora = QStringLiteral("\\qmv\\torvel.exe");

inline const QString kNoPrinterMessage = QStringLiteral(
    "プリンターが一つも登録されていません\rプリンターを登録して下さい！\r　　終了します！！");
inline const QString kNoSiteNumberMessage = QStringLiteral(
    "現場番号が入っていません工事名選択の工事名修正画面で現場番号を入れなおしてください");
inline const QString kEntryModeQuestion =
    QStringLiteral("太さから入力しますか。（Enter 又は　はいをマウスでクリック）");
inline const QString kMakerTableMessage = QStringLiteral("メーカー名を追加しました一度プログラムを終了します");
inline const QString kCodeWidenedMessage = QStringLiteral(
    "符号の文字数を拡張しました\r\nデータ保護のためプログラムを一度終了します\r\n\r\nもう一度　ひろいメニューを起動して下さい");

// The first group of switches, read right after the single-copy check.
void readDadorStartSwitches(DadorApp& app);
// The switches each activation reads again.
void readDadorActivationSwitches(DadorApp& app);
// The closing month and day default to "12" and "31" in Dador, at start and
// wherever they are read again, and the closing year follows them.
void readDadorClosingDefaults(DadorApp& app, const QDate& today);
// What both menus read again as they load: the print settings, then the
// closing-day defaults over them.
void readMenuSettings(DadorApp& app, const QDate& today);

// バージョン of the take-off template Hiroikhn.mdb; 0 when it cannot be read.
int16_t readHiroikhnVer();

struct MasterStep {
    bool ends = false;  // the program ends after `message`
    QString message;    // "" = nothing to show
};
// The master database brought up to date (the landed upgrade with Dador's
// pattern rules): a table that needs a restart, a file that is no master
// database, or a layout that could not be completed end the program; other
// failures are reported and the start goes on.
MasterStep upgradeMaster(DadorApp& app);

struct SiteStep {
    bool ends = false;
    QString message;
    // The project database is of the successor program (version above 6)
    // and the successor is installed: it runs instead and Dador ends.
    bool successorDue = false;
    // Another program's step had the list: the pass was left, owed for the
    // next return to the menu (kSiteStartPass).
    bool left = false;
};
// The start's pass over the current project database: the successor check,
// the widened code column, the tag, shape and material tables and the
// steel-class fixes of screw and slit lines. A ListPass: left beside another
// program's step, and then owed.
inline const QString kSiteStartPass = QStringLiteral("Dador's start");
SiteStep prepareSiteDatabase(DadorApp& app);

// Project selection's weight-entry command: the master database and the
// chosen project's database brought up to date with the start's steps
// (ending the program where the start would), DadorTM.MDB made when missing.
SiteStep upgradeForWeightEntry(DadorApp& app);

// The project's grade per diameter into the processing list, maker 0 (one
// transaction). A 16 mm line with an empty class is a deformed bar. A
// ListPass: false when it was left beside another program's step, owed then
// (kGradesPass).
inline const QString kGradesPass = QStringLiteral("Dador's grades and makers");
bool fillGradesAndMakers(DadorApp& app);
void fillGradesAndMakers(shared::ListWrites& list, Database& torvel, int32_t slotNo);

// The start's passes owed for the current project database, done now (each
// again a ListPass): what they say (the program ends, the successor runs)
// is what the start would have said.
SiteStep finishOwedStart(DadorApp& app);

struct ActivationStep {
    bool ends = false;
    QString message;
    bool selectProject = false;    // the project database is unusable: choose another
    bool pelmoraHandOver = false;  // the sibling menu asked for the entry form
    bool successorDue = false;     // as SiteStep: the successor runs instead
};
// One return to the start form: the start's owed passes done, the project
// database opened and brought up to date, its derived fields rewritten, the
// tag marks cleared (shared::tags::kTagMarksPass), the Pelmora
// hand-over read and 重量集計 = "k" written; `hourglass` is up while the
// standard-length limits are read.
ActivationStep activate(DadorApp& app, const shared::Hourglass& hourglass = {});

// 番号 and 職長名 of 部位名２テーブル, by number.
QList<std::pair<int32_t, QString>> foremen(Database& torvel);

// ZAVUV.INI [データ] 加工日 and 職長No (a blank, then the digits) for pellun.
void writePellunHandOver(const QString& kakoubiDate, int32_t syokuchoNo);

} // namespace qmv::dador
