#pragma once
// Holds a commit of stamps must not take for a step's hold of its list:
// one let go, one of another list, one of the other kind of step.

#include "shared/StampingHold.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qmv::test {

struct ForeignHold {
    const char* name;
    std::function<std::unique_ptr<shared::StampingHold>()> make;
};

// For a step of `step` on the list `database` ("GENBA001.MDB"); `other` is
// another list's database.
inline std::vector<ForeignHold> foreignHolds(shared::StampingStep step, const QString& database, const QString& other)
{
    const shared::StampingStep otherKind =
        step == shared::StampingStep::Transfer ? shared::StampingStep::TagPrint : shared::StampingStep::Transfer;
    return {
        {"let go",
         [=] {
             auto hold = std::make_unique<shared::StampingHold>(step, database, QString());
             hold->letGo();
             return hold;
         }},
        {"another list", [=] { return std::make_unique<shared::StampingHold>(step, other, QString()); }},
        {"another kind of step",
         [=] { return std::make_unique<shared::StampingHold>(otherKind, database, QString()); }},
    };
}

} // namespace qmv::test
