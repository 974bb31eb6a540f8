/*
 * Adapts the line model's standard-length choice to the tallies. A caller builds one rule set per
 * run, then passes it with each group's cut length and quantity; both entry points convert their
 * result through fromChoice.
 */
#include "shared/tally/TeijyakuChoice.h"

#include "shared/Session.h"
#include "shared/TeijyakuLimits.h"

namespace qmv::shared::tally {

namespace {

TeiChoice fromChoice(const list::StandardLength& r)
{
    TeiChoice c;
    // An unchosen result returns the defaults, so its figures stay zero.
    if (!r.chosen())
        return c;
    c.chosen = true;
    c.Tei_Honsu = r.bars;
    c.Tei_Torisu = r.piecesPerBar;
    c.lengthMm = r.lengthMm;
    c.Tei_Nagasa = r.metres();
    return c;
}

} // namespace

list::StandardLengthRules tallyRules(Session& s)
{
    // Must come before entryLineRules, so that the rules are built on freshly read limits.
    Read_KakouchoIni(s);
    const list::StandardLengthSettings settings = list::readStandardLengthSettings();
    list::StandardLengthRules r = list::entryLineRules(s, settings);
    r.absoluteQuantity = false;
    r.sizeGuard = false;
    return r;
}

list::StandardLengthRules pellunRules(Session& s)
{
    list::StandardLengthRules r = tallyRules(s);
    r.limitPiecesToQuantity = false;
    return r;
}

TeiChoice Teijyaku_Keisan(int32_t cutLength, vb::Currency quantity, int32_t size,
                          const list::StandardLengthRules& rules)
{
    return fromChoice(list::chooseStandardLength(cutLength, quantity, size, rules));
}

TeiChoice Teijyaku_Honsu_Keisan(int32_t cutLength, vb::Currency quantity, std::optional<vb::Currency> metres,
                                int32_t allowance)
{
    // A Null length ends here, because dereferencing an empty optional is undefined.
    if (!metres)
        return {};
    return fromChoice(list::standardLengthForKnownLength(cutLength, quantity, *metres, allowance));
}

} // namespace qmv::shared::tally
