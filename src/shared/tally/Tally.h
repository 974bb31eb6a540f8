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
};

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
// 予備5 alone (the shape-wise tallies).
void rewriteDimensionLists(Database& db);

// Syu_SDMei: the grade names of the current project's register row (SD10 to
// SD51), as the tally forms set them before they fill their grids; all empty
// when the master database is closed or the project has no row. True when the
// register row was found (the grids write their row labels only then).
bool setGradeNames(const Session& s, TallyResult& result);

// The weight of one standard bar of diameter index d at length index t
// (Get_TeijyakuZoriri; with slot13, t = 18 is 13.0 m: the unit mass × 13 m
// to three significant figures, halves to even, as the table is made).
vb::Currency standardBarWeight(int d, int t);
// Standard-length index of a length in metres; 18 for 13.0 m with slot13.
int standardLengthIndex(double metres, bool slot13);

} // namespace qmv::shared::tally
