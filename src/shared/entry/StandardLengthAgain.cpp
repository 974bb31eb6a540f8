#include "shared/entry/StandardLengthAgain.h"

namespace qmv::shared::entry {

bool choosesStandardLengthAgain(const KeptFigure& kept)
{
    switch (kept.way) {
    case FigureKept::Cell:
    case FigureKept::PiecesPerBarBoxReached: return kept.asked;
    case FigureKept::ShapeWindow:
        // A stored line's new cut length, or one completed by the window (a
        // straight bar's cut comes from its shape alone), takes its standard
        // length as a confirmed cut length does; so does a new line typed
        // whole and taken back to its shape, whose bars were chosen for the
        // old cut.
        if (kept.total <= 0)
            return false;
        return kept.after != kept.before ? kept.storedLine || kept.chosen : kept.storedLine && !kept.chosen;
    case FigureKept::CutLengthOrCountBox:
        // A line whose standard length was chosen already (typed whole, then
        // taken back to this box) chooses it again for its new figure: kept
        // from here it would carry the bars of the old one.
        return kept.asked || (kept.chosen && kept.after != kept.before);
    case FigureKept::PlacesBox: return true;
    case FigureKept::DiameterBox:
        // Bars chosen for the old diameter are chosen again for the new, as
        // Enter along the line chooses them at its places.
        return kept.chosen && kept.total > 0 && kept.after != kept.before;
    }
    return false;
}

} // namespace qmv::shared::entry
