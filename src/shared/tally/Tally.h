#pragma once
// The weight tallies by diameter and standard length over a project's
// processing list: the plain tally (Jyuuryo_Syukei, Page_Jyuuryo_Syukei),
// the classified tally (Jyuuryo_Syukei_Bunrui, Page_Jyuuryo_Syukei_Bunrui)
// and the classification that stamps 予備3 and 予備5.
//
// A row is routed by its steel class first: a ウルボン row (予備2 = 2, or a
// size without a diameter index) counts in its ウルボン slot whether or not
// it has a standard length; a deformed row passes the steel-class filter
// (with or without a standard length, so it counts in exactly one view) and
// then counts in its standard-length cell, or, without a standard length,
// with its fitted weight in the 3.5 m cell of its diameter and the warning.
// A row that has no cell for what it must add is listed, never indexed at -1.
//
// The tallies show nothing: a refused range comes back as a message.

#include "shared/list/ListRepository.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/TallyResult.h"

#include <QList>
#include <array>
#include <optional>
#include <cstdint>

namespace qmv {
class Database;
struct Session;
}

namespace qmv::shared::tally {

// What the steel-class filter means to the caller.
enum class SteelClassMeaning {
    // The tally forms: 0 deformed bars without NXW (予備2 Null or below 2),
    // 1 NXW (予備2 = 3); ウルボン rows count under either.
    TallyForms,
    // The floor and member tallies: 0 deformed, 1 ウルボン, 2 NXW.
    FloorMember,
    // The weight-tally program's choice: TallyPolicy::steelBits, read by
    // the statement; ウルボン rows pass every choice.
    ChoiceBits,
};

// Rows of one kind of shape in a run: all rows, without them, or only them
// (the screens' 含む, 含まず, のみ).
enum class ShapeRows { Include, Exclude, Only };

// The anchor-plate shapes: 138, 140, 143–147, 161, 164–169, 175, 176.
bool isPlateShape(int64_t shape);
// The same as an SQL list, "(138, 140, …)".
QString plateShapeList();

// The bit-set choices (TallyPolicy::materialBits, steelBits) as conditions
// " AND (…)" of a statement over 加工テーブル; empty for 0, 15 and any value
// outside 1 to 14.
QString materialCondition(int16_t bits);
QString steelCondition(int16_t bits);

// Where the cuts (切断) of a row count.
enum class CutRule {
    // The row's own size (whole list) or its weld size (page range).
    ByForm,
    // Member 2 (部位 = 2) under its partner's size whenever it has one, any
    // other member under its own size.
    MemberTwoPartner,
    // Member 2 under the weld size (the thicker of the two), any other
    // member under its own size.
    MemberTwoWeld,
    // Only members 5 and 2 have cuts: member 5 under its partner when the
    // partner is at least as thick, member 2 under any partner, both
    // otherwise under their own size (the shape-wise tallies).
    MembersFiveAndTwo,
    // Always under the weld size (the material-detail program's whole list).
    AtWeld,
    // Member 2 under its partner's size whenever it has one, any other
    // member under its weld size (dorvan1's floor tally).
    MemberTwoPartnerElseWeld,
};

// The size index a row's cuts count under by `rule`: d the row's own size, w
// its weld size, `partner` its 圧接太さ, `member2` a member-2 row the rule
// treats as such (a ウルボン row never is), `wholeList` the whole list rather
// than a page range. A partner that is no deformed size leaves the cuts at d.
int cutSizeIndex(CutRule rule, bool wholeList, bool member2, const QVariant& partner, int d, int w);

// What a deformed row without a standard length counts beside its fitted
// weight in the 3.5 m column: nothing, or its welds, couplers, plates and
// cuts when its steel class suits (ZaishituType 0, 1, 2) or always.
enum class NoLengthCounts { None, Deformed, HighStrength, Both, Any };

// Under which bar a weld counts.
enum class WeldPartner { Thicker, Thinner };

struct TallyPolicy {
    SteelClassMeaning steelMeaning = SteelClassMeaning::TallyForms;
    WeldPartner weld = WeldPartner::Thicker;
    // dorvan1: 13.0 m as standard-length slot 18 (Teijyaku13); zoriri's and
    // Dador's reports print 3.5 to 12.0 m only.
    bool slot13 = false;
    // pellun / dorvan: the rows of one registered name.
    list::RowScope scope = list::RowScope::all();

    // The weight-tally program's choices and counting rules. The defaults
    // are the plain tally's own rules, so a caller that sets none of them
    // gets the tally above.
    //
    // Processing classes (予備3) and steel classes (予備2) as bit sets:
    // 1 生, 2 生加, 4 切, 8 切加; 1 異形 (予備2 Null or ≤ 1), 2 ネジ (4),
    // 4 高強度 (3), 8 スリット (5). 1 to 14 select; any other value (15, 0)
    // adds no condition. steelBits acts with SteelClassMeaning::ChoiceBits.
    int16_t materialBits = 15;
    int16_t steelBits = 15;
    // Shape 87 (welded closed hoops) and the anchor-plate shapes.
    ShapeRows hoop = ShapeRows::Include;
    ShapeRows anchor = ShapeRows::Include;
    // Whether the tally asks if the rows hold hoops / anchor plates (the
    // program's start modes 1 and 3 do not); unasked, the flag is false.
    bool probeHoop = false;
    bool probeAnchor = false;
    // The hoop option's conditions (のみ; 含まず where the statement holds
    // it) and the plate option's apply only while the rows hold such shapes
    // (the flag above is true).
    bool hoopNeedsPresence = true;
    bool anchorNeedsPresence = false;
    // 含まず of the hoops leaves shape 87 out of the statement (rows without
    // a shape number go too) instead of leaving out their bar part row by
    // row (their couplers, plates and cuts then still count). The shape-wise
    // tallies always leave them out in the statement.
    bool hoopExcludedInStatement = false;
    // 溶接フープの圧接数: 0 leaves the welds of shape 87 uncounted.
    bool hoopWelds = true;
    // UrubonSel: ウルボン rows with a standard length count.
    bool urubonWithLength = true;
    // ウルボン rows add their couplers and anchor plates.
    bool urubonFittings = true;
    // Couplers and plates of a deformed row under its own size rather than
    // its weld size; couplers only from threaded rows (予備2 = 4) among the
    // rows with a standard length.
    bool fittingsAtOwnSize = false;
    bool couplersThreadedOnly = false;
    CutRule cuts = CutRule::ByForm;
    NoLengthCounts noLength = NoLengthCounts::None;
    // The couplers of a row without a standard length under its weld size.
    bool noLengthCouplersAtWeld = false;
    // A weld partner that is no size of the row's class leaves the welds and
    // cuts under the row's own size instead of leaving the row out.
    bool partnerFallsBackToOwnSize = false;
    // 13.0 m kept as slot 18 but left out of every figure (and listed) while
    // the program's 13 m switch is off; false: 13.0 m is no standard length.
    bool slot13Listed = false;
    // TeiToriKakikae: a diameter's installed weight is capped at its
    // standard-length weight.
    bool capInstalled = false;
    // Without a standard length only rows of the ウルボン class (予備2 = 2)
    // count as ウルボン; any other size there must be a deformed diameter
    // (its fitted weight in the 3.5 m column) or the row is listed.
    bool urubonNeedsClassWithoutLength = false;
    // ウルボン rows without a standard length add their welds.
    bool urubonWeldsWithoutLength = true;
    // The ウルボン cut lengths in metres (Σ 伸切寸 × 合計 ÷ 1000) go to
    // Syu_UTeiJyuuryo, as the cumulative store keeps them.
    bool urubonLengths = false;
};

struct TallyRequest {
    int16_t Zaisitu_Kubun = 0;   // steel-class filter
    int16_t Zairyou_Kubun = 0;   // processing-class filter 0..4 (classified)
    TallyPolicy policy;
};

// Plain tally, whole list. Writes nothing.
TallyResult Jyuuryo_Syukei(Database& db, const TallyRequest& request = {});
Outcome<TallyResult> Page_Jyuuryo_Syukei(Database& db, PagePosition start, PagePosition end,
                                         const TallyRequest& request = {});

// Classified tally: rewrites 予備3 and 予備5 of the whole list first.
TallyResult Jyuuryo_Syukei_Bunrui(Database& db, const TallyRequest& request = {});
Outcome<TallyResult> Page_Jyuuryo_Syukei_Bunrui(Database& db, PagePosition start, PagePosition end,
                                                const TallyRequest& request = {});

// 予備3 (processing class 0..4) and 予備5 (the dimension list) of every row,
// in one transaction, writing only rows whose value changes. The detail sheet
// and the floor and member tallies call this as well. `straightShapes` are
// the shapes a bar of a non-standard cut length (or a whole standard bar)
// counts as straight with: {1} in the main program, more in the weight-tally
// program's ordinary modes.
void rewriteClassesAndDimensions(Database& db, const QList<int>& straightShapes = {1});
// The same inside the caller's transaction (a rewrite of more columns).
void rewriteClassesAndDimensionsIn(Database& db, const QList<int>& straightShapes);
// The older raw-bar classification the tag print form carries, which no
// screen runs: 予備3 is 1 for a whole standard bar of shape 1, 2 for one of
// another shape, 3 for a cut length that is no standard length or gives more
// than one piece a bar, 4 where a Null leaves it open; 予備5 as above. One
// transaction, writing only rows whose value changes.
void Find_NamazaiYuusenOld(Database& db);
// 予備5 alone (the shape-wise tallies).
void rewriteDimensionLists(Database& db);
// 予備5 of every row in one statement, inside the caller's transaction
// (the shape transfers as they open).
void rewriteDimensionListsIn(Database& db);

// Syu_SDMei: the grade names of the current project's register row (SD10 to
// SD51), as the tally forms set them before they fill their grids; all empty
// when the master database is closed or the project has no row. True when the
// register row was found (the grids write their row labels only then).
bool setGradeNames(const Session& s, TallyResult& result);
// The grade codes (SD10 to SD51, 0 for Null) of the current project's
// register row; none when the master database is closed or has no row.
std::optional<std::array<int32_t, 12>> projectGradeCodes(const Session& s);

// The weight of one standard bar of diameter index d at length index t
// (Get_TeijyakuZoriri; with slot13, t = 18 is 13.0 m: the unit mass × 13 m
// to three significant figures, halves to even, as the table is made).
vb::Currency standardBarWeight(int d, int t);
// Standard-length index of a length in metres; 18 for 13.0 m with slot13.
int standardLengthIndex(double metres, bool slot13);

} // namespace qmv::shared::tally
