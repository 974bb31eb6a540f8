#pragma once
// Program-wide state of the weight-tally programs dorvan1 and dorvan2: the
// suite's Session plus dorvan's switches and choices. Each state is one
// member, whatever names the screens give it.

#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/tally/TallyResult.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

// The navigator is only pointed to here: the engines that read this state
// reach no widget through it.
namespace qmv {
class Navigator;
}

namespace qmv::shared {
struct MemberTallyMemory;
}

namespace qmv::dorvan {

// What tells the two programs apart.
struct DorvanProfile {
    QString program;          // "dorvan1" or "dorvan2"
    QString startForm;        // JSMENU or touroku
    // dorvan2 shows its coupler-count button in every mode.
    bool couplerAlwaysShown = false;

    static DorvanProfile dorvan1() { return {QStringLiteral("dorvan1"), QStringLiteral("JSMENU"), false}; }
    static DorvanProfile dorvan2() { return {QStringLiteral("dorvan2"), QStringLiteral("touroku"), true}; }
    // dorvan2 starts on the registered names and tallies the picked ones.
    bool tallyPickedNames() const { return startForm == QLatin1String("touroku"); }
};

// The writes the programs make into a project database before their tallies
// read it (engine/ListPasses.h), each a bit, in the order they are made.
enum ListWorkPart : unsigned {
    kSavedTallyTables = 1u << 0,  // the saved-tally tables completed (dorvan1's start)
    kListColumns = 1u << 1,       // the list's later columns (both starts)
    kShapeMarkColumn = 1u << 2,   // 登録名形状別作業用 (dorvan2's start)
    kStartRewrite = 1u << 3,      // 予備3, 予備5, 予備2 and 圧接太さ (both starts)
    kActivationRewrite = 1u << 4, // 予備2 by size, the slit bars, 定着板数 (each menu's return)
    kFloorRepair = 1u << 5,       // empty floors and members (the floor screens' opening)
};

// Some of those writes, with the modes they are made in.
struct ListWork {
    unsigned parts = 0;
    int32_t startMode = -1;       // kStartRewrite's straight shapes
    bool weldDiameter = true;     // kStartRewrite writes 圧接太さ too
    int32_t activationMode = -1;  // kActivationRewrite's anchor plates
};

// The colours of the grids' alternate rows when ZAVUV.INI holds none.
inline constexpr int32_t kDefaultRowBackColor = 0xFFFFC0;
inline constexpr int32_t kDefaultRowTextColor = 0;

struct DorvanApp {
    // The tallies write their era years in two digits, and their print
    // dates propose them so ("08").
    DorvanApp() { session.EraYearTwoDigits = true; }

    Session session;
    // The day log of this session takes what went wrong in the run.
    shared::FailureLogSession failureLog{session};
    Navigator* nav = nullptr;
    DorvanProfile profile = DorvanProfile::dorvan1();

    // The command line: the first two values as read, -1 for mode without
    // any argument.
    std::array<int32_t, 11> CmdArgs{};
    int32_t SyukeiMode = -1;

    // The current tally kind: 0 whole list, 1 whole list by shape, 2 page
    // range, 3 page range by shape, 4 floor, 5 member, 6 registered names.
    int32_t SyukeiKubun = 0;
    // Material (予備3) and steel-class (予備2) bit sets; 15 = no filter.
    int16_t ZairyouSel = 15;
    int16_t ZaishituSel = 15;
    int16_t ZaishituSelOld = 15;     // = ZaishituSelPrev
    int16_t ZaishituType = 0;        // rows without a standard length: 0, 1, 2
    int16_t UrubonSel = 1;           // = UrubonUmu
    int32_t HoopSel = 0;             // = HoopMethod: 0 含む, 1 含まず, 2 のみ
    int32_t TeityakuSel = 0;         // = TeiSel = TeiMethod = TeityakubanSel
    bool TeityakuUmu = false;        // = TeiUmu = TeityakubanUmu
    bool HoopUmu = false;

    int16_t HozonFlag = 0;           // cumulative tally on
    int16_t TeijyakuTableUmu = 0;
    int16_t Teijyaku13 = 0;          // = Teijyaku13Umu
    int32_t TeiToriKakikae = 0;
    int16_t TeijyakuCheck = 0;
    int16_t Hizuke_Hyouki = 1;
    int16_t Taihi_Koumoku = 1;
    int16_t Suuryou_Title = 1;
    QString Suuryou_TitleText;
    int32_t MeisaiWeightShow = 0;    // = MeisaiJyuuryoHyouji
    int32_t PrintEmptySizes = 0;     // = JyuuryoNashiInji = JyuuryoNashiInsatu
    // The material table's landscape installed-weight row (ToriJyuP), kept
    // between openings of the table.
    int32_t ToriJyuuryo_Insatu = 0;  // = Insatu_ToriJyuuryo
    // The cut count last typed on the material table (0 after it opens,
    // loads or restores); the floor and member prints show their 切断 rows
    // while it is not 0.
    int32_t Syu_SetudanSyuusei = 0;

    // Grid colours.
    int32_t RowColorAlt = 1;         // = IchigyoIrowake
    int32_t RowBackColor = kDefaultRowBackColor;  // = GyouHaikeiIro
    int32_t RowTextColor = kDefaultRowTextColor;  // = MojiIro

    // The current project's register row.
    int32_t CurMakerNo = 0;          // = MakerNo
    QString HiroiNo;

    // The add-on tally programs found at start.
    int16_t VeredeExists = 0;
    int16_t JustalExists = 0;
    int16_t DuvaruExists = 0;

    // The key of a tally saved in this run.
    QString CurSakuseiBi;
    QString CurSakuseiJikan;
    // The memo lines of the saved tally loaded last, for the material
    // table's memo boxes.
    std::array<QString, 3> LoadedMemos{};

    // State of the floor and member tallies the menu resets.
    int32_t SavedTallyLoaded = 0;    // = YomikomiFlag = LoadFlag
    int32_t TotalsChanged = 0;       // = GoukeichiHenkou = GoukeiHenkou = GoukeiHenkouFlag
    int32_t SpecialFloorCode = 0;    // = TokubetuKai = TokusyuKaiSel
    int16_t RFloorIncl = 0;
    int16_t PHFloorIncl = 0;
    int16_t NoFloorIncl = 0;
    // The member tally screen's last run, kept across its openings (BUIJS).
    std::shared_ptr<shared::MemberTallyMemory> memberTally;

    // The registered-name screen.
    int32_t TourokuStartArg = 0;
    int16_t TourokuArgFlag = 0;
    int16_t TourokuSumDone = 0;
    int16_t TourokuSyukeiFlag = 0;

    // The last list tally of this run (what the cumulative store keeps);
    // null until a tally screen has run one.
    std::shared_ptr<const shared::tally::TallyResult> lastTally;

    // The list-tally screens (JS, PGJS, KEIJOJS, PKEIJOJS).
    // GoukeiFlag = Insatu_GoukeiFlag: 1 after 合計表印字, 0 after 異形印字.
    int16_t GoukeiFlag = 1;
    // KasanDBMei = HozonKojDBMei: the project the cumulative add picked;
    // cleared once it has been added and whenever a collection ends.
    QString KasanDBMei;
    // The last result the whole-list screen showed: what the menu's end
    // keeps while a collection is open.
    std::shared_ptr<const shared::tally::TallyResult> lastOverallTally;

    // What the start and the menus left of their writes into a list while
    // another program's step had it in hand, by the list's file (its native
    // path): owed to every tally of that list, which does it first
    // (engine/ListPasses.h).
    std::map<QString, ListWork> owedListWork;
    // The copy of the list a tally screen reads while that work cannot be
    // done yet, and what it needs done beyond the owed work; the screen's
    // handle (session.dbGenba) is it then.
    std::weak_ptr<Database> listCopy;
    QString listCopyOf;           // the list's file it copies (native path)
    unsigned listCopyAlso = 0;

    // True once the program has been asked to end (the forms stop acting).
    bool ending = false;

    // Closes the databases and ends the program; the caller returns right
    // after.
    void endProgram();
};

} // namespace qmv::dorvan
