// The per-code classes of the design layer that the model owns: a support creates its influence
// area and its control perimeters through these tables, filled by the design layer's
// RegisterDesignClasses (design/design_registration.h). The program, each calculation library
// and each test main of a layer above parameter call it once at start-up, before any support is
// made; afterwards the tables are only read. With nothing registered for a code, a support holds
// the base objects, which answer no perimeter and no influence area.
#pragma once

#include <memory>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TCustomEinflussflaeche;
class TCustomRundschnitt;
class TPZWPosition;
struct TStahlpilzInfo;

using TEinflussflaecheFactory = std::unique_ptr<TCustomEinflussflaeche> (*)();
using TRundschnittFactory = std::unique_ptr<TCustomRundschnitt> (*)();
// Rebuilds the three control perimeters of the position's column for its code, each cut at the
// slab openings; the steel-head info is the one the code may use.
using TSchnitteBuilder = void (*)(TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo);
// The factor k_r of SIA 262:2013 for a position, a steel-head info and the design shear force
// aVdred (kN); 0 for a position that is not of the SIA 262:2013 kinds.
using TKrFunction = double (*)(const TPZWPosition& aPosition, const TStahlpilzInfo& aStahlPilzInfo,
                               double aVdred);

class TCodeClasses {
  public:
    // Registering again replaces the entry; nullptr removes it.
    static void RegisterEinflussflaeche(TBemessungsvorschriftPZW aCode, TEinflussflaecheFactory aFactory);
    static void RegisterRundschnitt(TBemessungsvorschriftPZW aCode, TRundschnittFactory aFactory);
    static void RegisterSchnitteBuilder(TBemessungsvorschriftPZW aCode, TSchnitteBuilder aBuilder);

    // A new influence area of the class registered for aCode; the base object, which answers
    // none, when there is none (also for a value outside the codes).
    static std::unique_ptr<TCustomEinflussflaeche> MakeEinflussflaeche(TBemessungsvorschriftPZW aCode);
    // A new perimeter of the builder class registered for aCode; none when there is none.
    static std::unique_ptr<TCustomRundschnitt> MakeRundschnitt(TBemessungsvorschriftPZW aCode);
    // The perimeter builder registered for aCode; null when there is none.
    static TSchnitteBuilder SchnitteBuilder(TBemessungsvorschriftPZW aCode);

    // The design layer's k_r of SIA 262:2013 (registering again replaces it; nullptr removes
    // it); null while none is registered.
    static void RegisterKr(TKrFunction aFunction);
    static TKrFunction Kr();
};

}  // namespace pzw
