/*
 * Chooses, for each design code, the factories that make its influence-area and control-perimeter
 * objects, and enters them in the model's class tables. Two selectors map a code to its family and
 * return a pointer to a template instance that makes that family's class. A code of no known
 * family yields null, which is registered as it stands.
 */
#include "design/design_registration.h"

#include <memory>

#include "design/einflussflaeche.h"
#include "design/helper_sia2013.h"
#include "design/position_schnitte.h"
#include "design/rundschnitt_ec2.h"
#include "design/rundschnitt_sia2003.h"
#include "design/rundschnitt_us.h"
#include "parameter/seams/code_classes.h"

namespace pzw {

namespace {

// Returning the base type gives every instance the same signature, so one factory pointer type can
// hold them all.
template <typename T>
std::unique_ptr<TCustomEinflussflaeche> NewEinflussflaeche() {
    return std::make_unique<T>();
}

// The influence-area class of each code family.
TEinflussflaecheFactory EinflussflaecheOf(TBemessungsvorschriftPZW aCode) {
    if (IsSIA2003Code(aCode)) return &NewEinflussflaeche<TEinflussflaecheSIA2003>;
    if (IsSIA2013Code(aCode)) return &NewEinflussflaeche<TEinflussflaecheSIA2013>;
    if (IsEC2Code(aCode)) return &NewEinflussflaeche<TEinflussflaecheEC2>;
    if (IsUSCode(aCode)) return &NewEinflussflaeche<TEinflussflaecheUS>;
    return nullptr;
}

template <typename T>
std::unique_ptr<TCustomRundschnitt> NewRundschnitt() {
    return std::make_unique<T>();
}

// The control-perimeter class of each code family.
TRundschnittFactory RundschnittOf(TBemessungsvorschriftPZW aCode) {
    if (IsEC2Code(aCode)) return &NewRundschnitt<TRundschnittEC2>;
    if (IsSIA2013Code(aCode)) return &NewRundschnitt<TRundschnittSIA2013>;
    if (IsSIA2003Code(aCode)) return &NewRundschnitt<TRundschnittSIA2003>;
    if (IsUSCode(aCode)) return &NewRundschnitt<TRundschnittUS>;
    return nullptr;
}

}  // namespace

void RegisterDesignClasses() {
    // The cast relies on the code ordinals running from 0 without gaps.
    for (std::size_t i = 0; i < EnumCount<TBemessungsvorschriftPZW>(); ++i) {
        const auto code = static_cast<TBemessungsvorschriftPZW>(i);
        TCodeClasses::RegisterEinflussflaeche(code, EinflussflaecheOf(code));
        TCodeClasses::RegisterRundschnitt(code, RundschnittOf(code));
        // The builder is entered only where a perimeter class exists, since a null factory tests
        // false.
        TCodeClasses::RegisterSchnitteBuilder(code, RundschnittOf(code) ? &BuildPositionSchnitte : nullptr);
    }
    TCodeClasses::RegisterKr(&THelperSIA2013::Calckr);
}

}  // namespace pzw
