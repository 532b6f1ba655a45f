// The per-code classes of the design layer that the model owns: a support creates its influence
// area and its control perimeters through these tables, filled by the design layer's
// RegisterDesignClasses (design/design_registration.h). The program, each calculation library
// and each test main of a layer above parameter call it once at start-up, before any support is
// made; afterwards the tables are only read. A support of a code with nothing registered is not
// made: ENoDesignClasses names the code, so a forgotten registration cannot pass for a position
// without perimeters. Programs of the model alone (its tests and benchmarks) register the base
// classes, which answer no perimeter and no influence area, with RegisterBaseClasses.
#pragma once

#include <memory>
#include <stdexcept>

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

// No design classes are registered for the code (or the value is no code): raised where a support
// of it is made or its perimeters are rebuilt.
class ENoDesignClasses : public std::logic_error {
  public:
    explicit ENoDesignClasses(TBemessungsvorschriftPZW aCode);
};

class TCodeClasses {
  public:
    // Registering again replaces the entry; nullptr removes it.
    static void RegisterEinflussflaeche(TBemessungsvorschriftPZW aCode, TEinflussflaecheFactory aFactory);
    static void RegisterRundschnitt(TBemessungsvorschriftPZW aCode, TRundschnittFactory aFactory);
    static void RegisterSchnitteBuilder(TBemessungsvorschriftPZW aCode, TSchnitteBuilder aBuilder);

    // For every code the base classes, which answer no influence area and no perimeter, and a
    // perimeter builder that builds nothing: the set-up of programs of the model alone.
    static void RegisterBaseClasses();

    // A new influence area of the class registered for aCode. Raises ENoDesignClasses when
    // none is registered (also for a value outside the codes).
    static std::unique_ptr<TCustomEinflussflaeche> MakeEinflussflaeche(TBemessungsvorschriftPZW aCode);
    // A new perimeter of the builder class registered for aCode; raises as MakeEinflussflaeche.
    static std::unique_ptr<TCustomRundschnitt> MakeRundschnitt(TBemessungsvorschriftPZW aCode);
    // The perimeter builder registered for aCode; raises as MakeEinflussflaeche.
    static TSchnitteBuilder SchnitteBuilder(TBemessungsvorschriftPZW aCode);

    // The design layer's k_r of SIA 262:2013 (registering again replaces it; nullptr removes
    // it); null while none is registered.
    static void RegisterKr(TKrFunction aFunction);
    static TKrFunction Kr();
};

}  // namespace pzw
