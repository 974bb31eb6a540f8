#pragma once
// The processing-list line the tag tests print: a D13 bar of shape 5, cut to
// 2500, 3 × 4 = 12 pieces, 2 a 5.0 m standard bar, 6 standard bars, on floor
// 3, member 柱, mark C1, grid lines X1, Y1 ～ Y2, at page 1 row n.

#include "shared/list/ListLine.h"

namespace qmv::test {

inline shared::list::ListLine sampleTagLine(int n)
{
    shared::list::ListLine l;
    l.rowId = n;
    l.page = 1;
    l.row = n;
    l.keijoNo = 5;
    l.futosa = 13;
    l.kirisun = 2500;
    l.honsu = 3;
    l.kasho = 4;
    l.goukei = 12;
    l.honTei = 2;
    l.teijyaku = vb::Currency::fromDouble(5.0);
    l.souKei = 6;
    l.kai = 3;
    l.buKaiMeiFu = "柱・3・C1";
    l.meisyo = "柱";
    l.fugo = "C1";
    l.tori1 = "X1";
    l.tori2 = "Y1";
    l.tori3 = "Y2";
    return l;
}

} // namespace qmv::test
