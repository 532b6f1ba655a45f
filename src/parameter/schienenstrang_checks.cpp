/*
 * Supplies the spacing limits of the design codes, each a multiple of the effective depth d and so
 * in the unit of d. The string lists override only the limits that their code sets, and the wall
 * list inherits those of Eurocode 2. Both assessment-report variants take their area C factor from
 * GutachtenFaktorK, so a change there affects both.
 */
#include "parameter/schienenstrang_checks.h"

namespace pzw {

PZW_PERSIST_REGISTER(TSchienenstrangListSIA2003, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2003") {}
PZW_PERSIST_REGISTER(TSchienenstrangListSIA2003Gutachten, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2003Gutachten") {}
PZW_PERSIST_REGISTER(TSchienenstrangListSIA2013, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2013") {}
PZW_PERSIST_REGISTER(TSchienenstrangListSIA2013Gutachten, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListSIA2013Gutachten") {}
PZW_PERSIST_REGISTER(TSchienenstrangListEC2, TCustomSchienenstrangList,
                     "SchienenstrangList.TSchienenstrangListEC2") {}
PZW_PERSIST_REGISTER(TSchienenstrangListECWand, TSchienenstrangListEC2,
                     "SchienenstrangList.TSchienenstrangListECWand") {}

// The slope meets both end values, since 1.7 - 0.001 * 700 = 1.0, so the limit has no jump. A slab
// of h = 500 gets 1.5, which with d = 450 permits 675 mm.
double GutachtenFaktorK(double h) {
    if (h <= 300.0) return 1.7;
    if (h >= 1000.0) return 1.0;
    return 1.7 - 0.001 * (h - 300.0);
}

double TSchienenstrangListSIA2003::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 2.0 * d;
}

double TSchienenstrangListSIA2003Gutachten::GetZulAbstandC(TBauteilposition, double d, double h) const {
    return GutachtenFaktorK(h) * d;
}
double TSchienenstrangListSIA2003Gutachten::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 4.0 * d;
}

double TSchienenstrangListSIA2013::GetZulAbstandC(TBauteilposition, double d, double) const {
    return 1.5 * d;
}
double TSchienenstrangListSIA2013::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 3.0 * d;
}

double TSchienenstrangListSIA2013Gutachten::GetZulAbstandC(TBauteilposition, double d, double h) const {
    return GutachtenFaktorK(h) * d;
}
double TSchienenstrangListSIA2013Gutachten::GetZulAbstandD(TBauteilposition, double d, double) const {
    return 4.0 * d;
}

double TSchienenstrangListEC2::GetZulAbstandC(TBauteilposition aBauteilposition, double d, double) const {
    return (aBauteilposition == btFundamentPlatte || aBauteilposition == btEinzelfundament ? 1.5 : 1.7) * d;
}
double TSchienenstrangListEC2::GetZulAbstandD(TBauteilposition aBauteilposition, double d, double) const {
    // Single footings have the stricter factor only in area C: with d = 400 they get 600 and 1400
    // mm, foundation plates 600 and 800 mm.
    return (aBauteilposition == btFundamentPlatte ? 2.0 : 3.5) * d;
}

}  // namespace pzw
